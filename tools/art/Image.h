#pragma once
// A drawing surface for the asset generators: a cairo image surface with a
// persistent context, pixel access and the few pixel passes the style guide
// asks for (outline, drop shadow), written out as PNG bytes.
#include <cairo.h>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace art {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
Rgba rgb(int hex, double alpha = 1.0);            // 0xRRGGBB
Rgba mix(const Rgba& a, const Rgba& b, double t); // linear blend
Rgba lighten(const Rgba& c, double t);            // towards white
Rgba darken(const Rgba& c, double t);             // towards black
inline Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

class Image {
public:
    Image(int width, int height, bool alpha = true);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;

    int width() const { return w_; }
    int height() const { return h_; }
    bool hasAlpha() const { return alpha_; }
    cairo_t* cr() { return cr_; }
    cairo_surface_t* surface() { return s_; }

    // Premultiplied ARGB pixel; out-of-range reads give 0, writes are dropped.
    uint32_t get(int x, int y) const;
    void set(int x, int y, uint32_t argb);
    void setRgba(int x, int y, const Rgba& c); // straight alpha in
    Rgba getRgba(int x, int y) const;          // straight alpha out
    uint8_t alphaAt(int x, int y) const { return uint8_t(get(x, y) >> 24); }

    void clear(); // all transparent (or black)
    void fill(const Rgba& c);
    void blit(Image& src, int x, int y, double alpha = 1.0); // src OVER this
    // Ink outline: every transparent pixel touching a pixel whose alpha is at
    // least `threshold` gets `ink` under it (4- or 8-neighbourhood).
    void outline(const Rgba& ink, bool diagonal = false, int threshold = 96);
    // A copy of the shape's silhouette in `shade`, offset and drawn under it.
    void dropShadow(const Rgba& shade, int dx, int dy);
    // Alpha below `cut` becomes 0 and at or above becomes 255 (crisp 1x art).
    void hardenAlpha(int cut = 128);

    void save(const std::string& path) const; // creates the directories
private:
    void flush() const;
    void mark();
    int w_, h_;
    bool alpha_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};

// Cairo helpers used everywhere.
void setColor(cairo_t* cr, const Rgba& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// Vertical linear gradient source from top colour to bottom colour.
void vgradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
// Horizontal linear gradient of one colour from x0 to x1 through
// (offset, alpha) stops, as the source.
void hgradient(cairo_t* cr, double x0, double x1, const Rgba& c, std::initializer_list<std::pair<double, double>> stops);
// Radial gradient (centre to edge) as the source.
void rgradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer);
// A soft round light of `c`, brightest at the centre, gone at r. With a
// `halfway` share the light at half the radius is c's alpha times it (a
// brighter core, quicker fall); without one it fades evenly.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c, double halfway = -1);
// A toothed wheel outline (the game's recurring cog motif) as the current path.
void cogPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int teeth, double phase = 0);

// Small deterministic generator (SplitMix64): the same seed gives the same art.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    double uniform();                   // [0, 1)
    double range(double lo, double hi); // [lo, hi)
    int below(int n);                   // [0, n)
private:
    uint64_t s_;
};

// Command-line frame of a generator: `prog OUTDIR`; prints what failed.
int runGenerator(int argc, char** argv, const char* name, void (*generate)(const std::string& outDir));

} // namespace art
