/*
 * Turns text into pixels by two routes. The crisp route has FreeType render each glyph to 1-bit
 * pixels, stamps those into a Mask and leaves all colour to inkMask, which paints the mask onto an
 * Image. The smooth route lays text out with pango against a private font map, then measures it,
 * draws it or adds it to a cairo path. Each route keeps its library state in function-local
 * statics built on first use, so callers need no set-up call.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace art {

namespace fontfile {
const char* const sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const sansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const monoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
const char* const serifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
const char* const gothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const char* const pgothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
} // namespace fontfile

// ---- FreeType mono rasterising ----

namespace {
FT_Library ftLibrary()
{
    static FT_Library lib = [] {
        FT_Library l;
        if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType init failed");
        return l;
    }();
    return lib;
}

// Faces are cached by path alone, so all sizes of a font share one FT_Face. The size is set again
// on each call, and the result holds that size only until the next call for the same file.
FT_Face ftFace(const char* file, int pixelSize)
{
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(file);
    FT_Face face;
    if (it == faces.end()) {
        if (FT_New_Face(ftLibrary(), file, 0, &face)) throw std::runtime_error(std::string("cannot open font ") + file);
        faces[file] = face;
    } else {
        face = it->second;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    return face;
}

struct RenderedGlyph {
    Mask mask;
    int left = 0, top = 0, advance = 0;
};

// Copies the bitmap out of the face, because the next load into that face overwrites its glyph
// slot.
RenderedGlyph renderMono(const char* file, int pixelSize, unsigned cp)
{
    FT_Face face = ftFace(file, pixelSize);
    RenderedGlyph g;
    // A failed load gives an empty mask with zero advance, which stamp then draws as nothing.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return g;
    FT_Bitmap& bm = face->glyph->bitmap;
    g.mask.w = int(bm.width);
    g.mask.h = int(bm.rows);
    g.mask.bits.assign(size_t(g.mask.w) * g.mask.h, 0);
    for (int y = 0; y < g.mask.h; ++y)
        for (int x = 0; x < g.mask.w; ++x) {
            const unsigned char* row = bm.buffer + y * bm.pitch;
            // Eight pixels share a byte, leftmost in the high bit: x = 10 reads byte 1 and shifts
            // by 5.
            g.mask.bits[size_t(y) * g.mask.w + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    // FreeType advances are in 64ths of a pixel, so 448 becomes 7.
    g.advance = int(face->glyph->advance.x >> 6);
    return g;
}

// Only sets bits and never clears them, so overlapping glyphs merge. Pixels outside dst are
// dropped.
void stamp(Mask& dst, const Mask& src, int ox, int oy)
{
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (src.bits[size_t(y) * src.w + x]) {
                int dx = ox + x, dy = oy + y;
                if (dx >= 0 && dy >= 0 && dx < dst.w && dy < dst.h) dst.bits[size_t(dy) * dst.w + dx] = 1;
            }
}
} // namespace

Mask monoGlyph(const char* fontFile, int pixelSize, unsigned cp, int boxW, int boxH, int baseline, bool centre)
{
    Mask out;
    out.w = boxW;
    out.h = boxH;
    out.bits.assign(size_t(boxW) * boxH, 0);
    RenderedGlyph g = renderMono(fontFile, pixelSize, cp);
    // Centring uses the bitmap's width and ignores its bearing: 7 pixels in a box of 16 start at
    // column 4.
    int ox = centre ? (boxW - g.mask.w) / 2 : g.left;
    // top counts upwards from the baseline while rows count down, so baseline 12 and top 9 start
    // at row 3.
    stamp(out, g.mask, ox, baseline - g.top);
    return out;
}

Mask monoText(const char* fontFile, int pixelSize, const std::string& text, int height, int baseline, int spacing)
{
    std::vector<RenderedGlyph> gs;
    int width = 0;
    // Reading bytes as unsigned keeps 128 to 255 as those code points; a UTF-8 sequence would give
    // one glyph per byte.
    for (unsigned char c : text) {
        gs.push_back(renderMono(fontFile, pixelSize, c));
        width += gs.back().advance + spacing;
    }
    Mask out;
    // Empty text still yields a mask one pixel wide.
    out.w = std::max(1, width);
    out.h = height;
    out.bits.assign(size_t(out.w) * out.h, 0);
    int pen = 0;
    for (auto& g : gs) {
        stamp(out, g.mask, pen + g.left, baseline - g.top);
        pen += g.advance + spacing;
    }
    return out;
}

Mask scaleMask(const Mask& m, int sx, int sy)
{
    Mask out;
    out.w = m.w * sx;
    out.h = m.h * sy;
    out.bits.assign(size_t(out.w) * out.h, 0);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.bits[size_t(y) * out.w + x] = m.at(x / sx, y / sy);
    return out;
}

Mask pixelText(const std::string& text, int advance)
{
    Mask out;
    out.w = std::max(1, int(text.size()) * advance);
    out.h = 8;
    out.bits.assign(size_t(out.w) * out.h, 0);
    int pen = 0;
    for (unsigned char c : text) {
        stamp(out, pixelGlyph(c), pen, 0);
        pen += advance;
    }
    return out;
}

void inkMask(Image& img, const Mask& m, int x, int y, const InkStyle& st)
{
    auto paint = [&](int dx, int dy, const Rgba* flat) {
        for (int yy = 0; yy < m.h; ++yy)
            for (int xx = 0; xx < m.w; ++xx) {
                if (!m.bits[size_t(yy) * m.w + xx]) continue;
                // With 8 rows the blend factor runs from 0 at row 0 to 7/7 at the last; a single
                // row uses 0, avoiding a division by zero.
                Rgba c = flat ? *flat : mix(st.top, st.bottom, m.h > 1 ? double(yy) / (m.h - 1) : 0);
                int px = x + xx + dx, py = y + yy + dy;
                if (c.a >= 1) img.setRgba(px, py, c);
                else {
                    Rgba under = img.getRgba(px, py);
                    // Source-over blending on colours not premultiplied by alpha, hence the
                    // division by a. Two alphas of 0.5 give 0.75, with the new colour weighing two
                    // thirds.
                    double a = c.a + under.a * (1 - c.a);
                    Rgba o{(c.r * c.a + under.r * under.a * (1 - c.a)) / a, (c.g * c.a + under.g * under.a * (1 - c.a)) / a,
                        (c.b * c.a + under.b * under.a * (1 - c.a)) / a, a};
                    img.setRgba(px, py, o);
                }
            }
    };
    // The outline takes precedence over the drop shadow and uses its colour. Either is painted
    // before the face, which must cover it.
    if (st.outline) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) paint(dx, dy, &st.shadow);
    } else if (st.shadowDx || st.shadowDy) {
        paint(st.shadowDx, st.shadowDy, &st.shadow);
    }
    paint(0, 0, nullptr);
}

// ---- pango with a pinned font map ----

namespace {
PangoFontMap* fontMap()
{
    static PangoFontMap* map = [] {
        // A newly created config holds no system fonts, so pango can choose only from the files
        // added below.
        FcConfig* cfg = FcConfigCreate();
        const char* files[] = {fontfile::sans, fontfile::sansBold, fontfile::mono, fontfile::monoBold,
            fontfile::serifBold, fontfile::gothic, fontfile::pgothic};
        for (const char* f : files)
            if (!FcConfigAppFontAddFile(cfg, reinterpret_cast<const FcChar8*>(f)))
                throw std::runtime_error(std::string("missing font file ") + f);
        PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), cfg);
        // The font map holds its own reference to the config, so this releases just the local one.
        FcConfigDestroy(cfg);
        return m;
    }();
    return map;
}

// The caller owns the returned layout and must unref it. cr may be null when only measuring.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const std::string& font)
{
    PangoContext* ctx = pango_font_map_create_context(fontMap());
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(ctx, fo);
    cairo_font_options_destroy(fo);
    // Brings in the target's transform and resolution before the layout is made from this context.
    if (cr) pango_cairo_update_context(cr, ctx);
    PangoLayout* layout = pango_layout_new(ctx);
    g_object_unref(ctx);
    PangoFontDescription* d = pango_font_description_from_string(font.c_str());
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

double alignedX(PangoLayout* layout, double x, Align align, TextBox* box)
{
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (box) *box = {double(w), double(h)};
    // For x = 100 and w = 41, Centre gives 79.5 and Right gives 59.
    return align == Align::Left ? x : align == Align::Centre ? x - w / 2.0
                                                             : x - w;
}
} // namespace

TextBox measureText(const std::string& text, const std::string& font)
{
    PangoLayout* l = makeLayout(nullptr, text, font);
    TextBox b;
    alignedX(l, 0, Align::Left, &b);
    g_object_unref(l);
    return b;
}

void drawText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
    const Rgba& colour)
{
    cairo_save(cr);
    PangoLayout* l = makeLayout(cr, text, font);
    cairo_move_to(cr, alignedX(l, x, align, nullptr), y);
    setColor(cr, colour);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
    cairo_restore(cr);
}

// Adds to whatever path is already there and leaves filling or stroking to the caller.
void textPath(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align)
{
    PangoLayout* l = makeLayout(cr, text, font);
    cairo_move_to(cr, alignedX(l, x, align, nullptr), y);
    pango_cairo_layout_path(cr, l);
    g_object_unref(l);
}

} // namespace art
