/*
 * Holds a cairo surface with its context and offers pixel access, whole-image effects, PNG output,
 * colour helpers, extra path and gradient helpers, a small random generator and a main() wrapper
 * for generators. Pixels are stored with colour premultiplied by alpha, while Rgba holds plain
 * colour; setRgba() and getRgba() convert between them. Direct pixel access needs flush() before
 * touching the data and mark() after writing, or cairo may work from stale contents. The effects
 * that edit in place first copy the alpha they depend on, where neighbouring pixels matter.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace art {

Rgba rgb(int hex, double alpha)
{
    // Reads 0xRRGGBB and ignores higher bits: 0xff8000 gives 1.0, about 0.502 and 0.
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}
Rgba mix(const Rgba& a, const Rgba& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target carries c's own alpha, so mixing changes the colour but not the opacity.
Rgba lighten(const Rgba& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darken(const Rgba& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }

Image::Image(int width, int height, bool alpha) : w_(width), h_(height), alpha_(alpha)
{
    s_ = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w_, h_);
    if (cairo_surface_status(s_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create surface");
    cr_ = cairo_create(s_);
    clear();
}

Image::Image(Image&& o) noexcept : w_(o.w_), h_(o.h_), alpha_(o.alpha_), s_(o.s_), cr_(o.cr_)
{
    // Emptying the source keeps its destructor from releasing the handles now owned here. A
    // moved-from image must not be drawn on.
    o.s_ = nullptr;
    o.cr_ = nullptr;
}

Image::~Image()
{
    if (cr_) cairo_destroy(cr_);
    if (s_) cairo_surface_destroy(s_);
}

void Image::flush() const { cairo_surface_flush(s_); }
void Image::mark() { cairo_surface_mark_dirty(s_); }

uint32_t Image::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    flush();
    const unsigned char* d = cairo_image_surface_get_data(s_);
    int stride = cairo_image_surface_get_stride(s_);
    uint32_t v = reinterpret_cast<const uint32_t*>(d + y * stride)[x];
    // Cairo leaves the top byte of an RGB24 pixel undefined, so it is forced to opaque here.
    return alpha_ ? v : (v | 0xff000000u);
}

void Image::set(int x, int y, uint32_t argb)
{
    // Writes outside the image are dropped silently. argb must already be premultiplied; setRgba()
    // does that for plain colours.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    flush();
    unsigned char* d = cairo_image_surface_get_data(s_);
    int stride = cairo_image_surface_get_stride(s_);
    reinterpret_cast<uint32_t*>(d + y * stride)[x] = argb;
    mark();
}

static uint8_t to8(double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

void Image::setRgba(int x, int y, const Rgba& c)
{
    // Alpha is clamped before it scales the colour: red 1.0 at alpha 0.5 is stored as alpha 128
    // and red 128. An image without alpha stores full opacity whatever c.a says.
    double a = alpha_ ? std::clamp(c.a, 0.0, 1.0) : 1.0;
    uint32_t A = to8(a), R = to8(c.r * a), G = to8(c.g * a), B = to8(c.b * a);
    set(x, y, (A << 24) | (R << 16) | (G << 8) | B);
}

Rgba Image::getRgba(int x, int y) const
{
    uint32_t v = get(x, y);
    double a = (v >> 24) / 255.0;
    if (a <= 0) return {0, 0, 0, 0};
    // Dividing by alpha undoes the premultiplying: alpha 128 with red 128 gives red 1.0 again.
    // Faint pixels lose colour precision in 8 bits, and fully clear ones return above to avoid
    // dividing by zero.
    return {((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a, a};
}

void Image::clear()
{
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Image::fill(const Rgba& c)
{
    cairo_save(cr_);
    // SOURCE replaces the pixels, alpha included, where the default operator would blend a
    // translucent colour over them.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setColor(cr_, c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Image::blit(Image& src, int x, int y, double alpha)
{
    src.flush();
    cairo_save(cr_);
    cairo_set_source_surface(cr_, src.surface(), x, y);
    // Nearest sampling keeps pixels crisp if the context is scaled. x and y are in the context's
    // current user space, and the clip limits the paint to the source's rectangle.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, x, y, src.width(), src.height());
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Image::outline(const Rgba& ink, bool diagonal, int threshold)
{
    // The solid mask is taken before any ink is written. Otherwise new ink would count as solid
    // and the outline would keep spreading instead of staying one pixel wide. Art touching the
    // border gets no ink beyond it.
    std::vector<uint8_t> solid(size_t(w_) * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) solid[size_t(y) * w_ + x] = alphaAt(x, y) >= threshold;
    auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && solid[size_t(y) * w_ + x];
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (solid[size_t(y) * w_ + x]) continue;
            bool edge = isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1);
            if (!edge && diagonal)
                edge = isSolid(x - 1, y - 1) || isSolid(x + 1, y - 1) || isSolid(x - 1, y + 1) || isSolid(x + 1, y + 1);
            if (!edge) continue;
            // ink goes under whatever soft edge is already there
            Rgba top = getRgba(x, y);
            Rgba out = ink;
            // The existing pixel stays on top of the ink. With top.a 0.25 and opaque ink the
            // result is opaque, a quarter old colour and three quarters ink.
            double a = top.a + ink.a * (1 - top.a);
            if (a > 0) {
                out.r = (top.r * top.a + ink.r * ink.a * (1 - top.a)) / a;
                out.g = (top.g * top.a + ink.g * ink.a * (1 - top.a)) / a;
                out.b = (top.b * top.a + ink.b * ink.a * (1 - top.a)) / a;
            }
            out.a = a;
            setRgba(x, y, out);
        }
}

void Image::dropShadow(const Rgba& shade, int dx, int dy)
{
    // Copied first so the shadow is cast by the original art and not by shadow pixels already
    // written.
    std::vector<uint8_t> al(size_t(w_) * h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) al[size_t(y) * w_ + x] = alphaAt(x, y);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
            // The pixel looks back along the offset: with dx and dy 2, (10, 10) takes its shadow
            // from (8, 8). Past the check below, a is above zero and can divide.
            double sa = al[size_t(sy) * w_ + sx] / 255.0 * shade.a;
            if (sa <= 0) continue;
            Rgba top = getRgba(x, y);
            double a = top.a + sa * (1 - top.a);
            Rgba out{(top.r * top.a + shade.r * sa * (1 - top.a)) / a, (top.g * top.a + shade.g * sa * (1 - top.a)) / a,
                (top.b * top.a + shade.b * sa * (1 - top.a)) / a, a};
            setRgba(x, y, out);
        }
}

void Image::hardenAlpha(int cut)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba c = getRgba(x, y);
            // With cut 128, alpha 100 becomes clear and alpha 200 opaque. getRgba() has already
            // undone the premultiplying, so a kept edge pixel does not darken.
            if (c.a * 255 < cut) set(x, y, 0);
            else {
                c.a = 1;
                setRgba(x, y, c);
            }
        }
}

void Image::save(const std::string& path) const
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    flush();
    // The black adjustment works on a copy, so saving leaves the image itself unchanged. Just
    // 0x000000 becomes 0x010101; the mask ignores the unused top byte.
    if (!alpha_) {
        // Grid loads key pure black out of images without alpha; opaque art keeps
        // its darkest black one step above it so nothing turns into a hole.
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w_, h_);
        cairo_t* c = cairo_create(copy);
        cairo_set_source_surface(c, s_, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(copy);
        unsigned char* d = cairo_image_surface_get_data(copy);
        int stride = cairo_image_surface_get_stride(copy);
        for (int y = 0; y < h_; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
            for (int x = 0; x < w_; ++x)
                if ((row[x] & 0xffffff) == 0) row[x] |= 0x010101;
        }
        cairo_surface_mark_dirty(copy);
        cairo_status_t st = cairo_surface_write_to_png(copy, path.c_str());
        // Released before the status check, so a failed write does not leak the copy when it
        // throws.
        cairo_surface_destroy(copy);
        if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
        return;
    }
    if (cairo_surface_write_to_png(s_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Caps the radius so opposite corners cannot overlap: a 40 x 10 box with r 8 uses 5 and gets
    // fully round ends. cairo_arc joins the corners with straight sides.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void vgradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context keeps its own reference, so the pattern lives on as its source. Beyond y0 and y1
    // the end colours simply continue.
    cairo_pattern_destroy(p);
}

void hgradient(cairo_t* cr, double x0, double x1, const Rgba& c, std::initializer_list<std::pair<double, double>> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    // The stops are pairs of offset and alpha over one colour; c.a itself is not used.
    for (const auto& [offset, alpha] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void rgradient(cairo_t* cr, double cx, double cy, double r, const Rgba& inner, const Rgba& outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c, double halfway)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // halfway is a share of c.a: 0.25 with c.a 0.8 gives 0.2 at half the radius. A negative value
    // leaves out the middle stop for an even fade.
    if (halfway >= 0) cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, c.a * halfway);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void cogPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int teeth, double phase)
{
    cairo_new_sub_path(cr);
    int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        double a0 = phase + 2 * M_PI * i / steps;
        // A tooth takes four steps, two outside and two inside. Eight teeth make 32 steps of 11.25
        // degrees, and the taper pulls the two outer corners in by about 1.7 degrees apiece.
        double r = (i % 4 == 0 || i % 4 == 1) ? rOuter : rInner;
        // slight taper on each tooth
        double a = a0 + ((i % 4 == 0) ? 0.15 : (i % 4 == 1) ? -0.15
                                                            : 0) *
                            (2 * M_PI / steps);
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

uint64_t Rng::next()
{
    // The state moves on by a fixed step and the mixing touches just the returned copy, so equal
    // starting states give equal sequences.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd: the
// result can be 0 but stays below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// For n of 0 or less this returns 0 without calling next(), so the sequence does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }

int runGenerator(int argc, char** argv, const char* name, void (*generate)(const std::string&))
{
    // Exit code 2 means wrong arguments, 1 an exception from the generator, such as a failed
    // save(), and 0 success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    return 0;
}

} // namespace art
