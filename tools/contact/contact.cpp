// Contact sheets: one PNG per image group of tools/assets.txt, every cell
// shown on a checkerboard (so transparency shows) and labelled with its
// index, for reviewing the art side by side.
//   qtr_contact_sheets RUNDIR OUTDIR CATALOGUE
#include "Image.h"
#include "Palette.h"
#include "Sprites.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {
using namespace art;

// One image line of the catalogue. The path is relative to RUNDIR, and the sizes are what the
// catalogue claims, not what the PNG holds: w and h for the whole image, cw and ch for one cell.
struct Entry {
    std::string group, path;
    int w = 0, h = 0, cw = 0, ch = 0;
};

// Splits each line at white space into group, path, four sizes and a last word. Lines that stop
// short or hold something other than a number among the sizes are dropped silently, and the file's
// order is kept.
std::vector<Entry> readCatalogue(const std::string& file)
{
    std::vector<Entry> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        std::string alpha;
        if (!(ss >> e.group >> e.path)) continue;
        // The last word is read and thrown away, but it has to be there: a line that ends after
        // the four numbers is skipped as well.
        if (!(ss >> e.w >> e.h >> e.cw >> e.ch >> alpha)) continue; // sounds and music
        out.push_back(e);
    }
    return out;
}

void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are drawn whole, so the last ones can overrun. A width of 20 draws squares at 0, 8
    // and 16, the last reaching 24, and the clip cuts it at 20.
    cairo_clip(cr);
    for (int yy = 0; yy < h; yy += 8)
        for (int xx = 0; xx < w; xx += 8) {
            // Both offsets are multiples of 8, so the sum over 8 is column plus row, and its
            // parity flips from each square to the next in both directions.
            setColor(cr, ((xx + yy) / 8) % 2 ? rgb(0x3a3f4a) : rgb(0x2a2e38));
            cairo_rectangle(cr, x + xx, y + yy, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

struct Block {
    int w = 0, h = 0;
};

// Lays out one file's cells at (left, top); returns the block's size.
Block layoutFile(Image* page, const Entry& e, cairo_surface_t* src, int left, int top, int maxW)
{
    // Whole cells only: a strip at the right or bottom narrower than a cell is left out. Both cell
    // sizes must be nonzero, since they divide here.
    int cols = e.w / e.cw, rows = e.h / e.ch, cells = cols * rows;
    int scale = e.cw <= 8 ? 3 : (e.cw <= 32 && e.ch <= 32 && cells > 1) ? 2
                                                                        : 1;
    // Overrides the choice above for single pictures: up to 160 wide they are doubled, even where
    // a cell 8 or less wide had asked for 3.
    if (cells == 1 && e.w <= 160) scale = 2;
    int gapX = 6, labelH = cells > 1 ? 10 : 0;
    int cellW = e.cw * scale, cellH = e.ch * scale;
    // Keeps the sheet's own columns when they fit. Sixteen 32 px cells at scale 2 take 70 px each
    // with the gap; 1264 / 70 allows 18, so 16 stay in a row. The outer max keeps a cell wider
    // than maxW from giving 0, which would break the divisions below.
    int perRow = std::max(1, std::min(cols, maxW / (cellW + gapX)));
    std::string title = e.path + " " + std::to_string(e.w) + "x" + std::to_string(e.h);
    if (cells > 1) title += " /" + std::to_string(e.cw) + "x" + std::to_string(e.ch);
    if (page) pixelLabel(*page, title, left, top, 1, pal::brassLight, pal::brass);
    int y = top + 12;
    // Without a page the loop ends at once, and only the size is worked out. It comes from the
    // same values as the drawing, so measuring and drawing agree.
    for (int i = 0; i < cells && page; ++i) {
        int cx = left + (i % perRow) * (cellW + gapX);
        int cy = y + (i / perRow) * (cellH + labelH + 4);
        cairo_t* cr = page->cr();
        checker(cr, cx, cy + labelH, cellW, cellH);
        cairo_save(cr);
        cairo_rectangle(cr, cx, cy + labelH, cellW, cellH);
        cairo_clip(cr);
        cairo_translate(cr, cx, cy + labelH);
        cairo_scale(cr, scale, scale);
        // Shifts the sheet so that cell i has its corner at the origin, with the clip hiding its
        // neighbours. With 16 columns, cell 18 shifts by 2 cells left and 1 up. This has to follow
        // the translate and scale, because cairo fixes a source to the transform in force when it
        // is set.
        cairo_set_source_surface(cr, src, -(i % cols) * e.cw, -(i / cols) * e.ch);
        // The filter belongs to the pattern just made by the line above, so it must be set after
        // it. Nearest keeps enlarged pixels hard-edged.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        if (cells > 1) pixelLabel(*page, std::to_string(i), cx, cy + 1, 1, pal::white, pal::steel);
    }
    // Rounds up: 17 cells at 16 per row give (17 + 15) / 16 = 2 rows.
    int usedRows = (cells + perRow - 1) / perRow;
    Block b;
    // Allows 6 px per title character, so a long title over a small picture widens the block.
    b.w = std::max(perRow * (cellW + gapX), int(title.size()) * 6 + 6);
    b.h = 12 + usedRows * (cellH + labelH + 4) + 10;
    return b;
}

// Flows the blocks left to right, wrapping at the page width.
int flow(Image* page, const std::vector<Entry>& es, const std::vector<cairo_surface_t*>& srcs, int pageW)
{
    // Starts at 30 to leave the top of the page to the group heading that main draws.
    int x = 8, y = 30, rowH = 0;
    for (size_t i = 0; i < es.size(); ++i) {
        if (cairo_surface_status(srcs[i]) != CAIRO_STATUS_SUCCESS) {
            if (page) pixelLabel(*page, es[i].path + ": missing or not a PNG", 8, y + rowH, 1, rgb(0xff8080), rgb(0xff4040));
            rowH += 14;
            continue;
        }
        // Measured before it is drawn, because the wrap below needs the width first. The size does
        // not depend on the position, so 0, 0 will do.
        Block b = layoutFile(nullptr, es[i], srcs[i], 0, 0, pageW - 16);
        // The x > 8 test lets a block too wide for the page stay at the start of its row; wrapping
        // it would gain nothing.
        if (x > 8 && x + b.w > pageW - 8) {
            x = 8;
            y += rowH;
            rowH = 0;
        }
        if (page) layoutFile(page, es[i], srcs[i], x, y, pageW - 16);
        x += b.w + 12;
        rowH = std::max(rowH, b.h);
    }
    return y + rowH + 8;
}

// ---- screen mock-ups: the art composed where the game draws it ----

struct Sheet {
    cairo_surface_t* s = nullptr;
    // When loading fails, cairo returns a surface in an error state, not null, so ok() and the
    // destructor work either way. The struct owns the surface; a copy would destroy it a second
    // time.
    explicit Sheet(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Sheet() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
};

// Draw the (sx, sy, w, h) part of a sheet with its top-left at (x, y).
void part(cairo_t* cr, const Sheet& sh, int sx, int sy, int w, int h, double x, double y, bool mirror = false,
    bool additive = false, double alpha = 1)
{
    // A sheet that did not load draws nothing, so the rest of the mock-up still comes out.
    if (!sh.ok()) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (mirror) {
        // Flipping alone would throw the part to the left of x. Moving by w first keeps it in the
        // same rectangle: with w = 32, column 0 lands at the right edge and column 32 at the left.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sh.s, -sx, -sy);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}
// Same as part, but placed by its middle; dividing by 2.0 keeps the half pixel of odd sizes.
void centred(cairo_t* cr, const Sheet& sh, int sx, int sy, int w, int h, double cx, double cy, bool mirror = false,
    bool additive = false, double alpha = 1)
{
    part(cr, sh, sx, sy, w, h, cx - w / 2.0, cy - h / 2.0, mirror, additive, alpha);
}
// The font sheet holds 16 glyphs per row in order of character code: 'R' is 82, so column 2, row
// 5. The cast keeps bytes above 127 from turning into negative columns.
void text(cairo_t* cr, const Sheet& font, int cw, int ch, const std::string& t, int x, int y)
{
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned c = static_cast<unsigned char>(t[i]);
        part(cr, font, int(c % 16) * cw, int(c / 16) * ch, cw, ch, x + int(i) * cw, y + 1);
    }
}
// Draws from the last digit leftwards, each step being 16 - tighten wide. For 12 with right = 608
// and tighten = 1, the 2 goes at 593 and the 1 at 578. The value must not be negative; the do loop
// makes 0 show one digit.
void number(cairo_t* cr, const Sheet& digits, long v, int right, int row, int y, int tighten)
{
    int x = right;
    do {
        x += tighten - 16;
        part(cr, digits, int(v % 10) * 16, row * 16, 16, 16, x, y);
        v /= 10;
    } while (v > 0);
}

// Writes mockups.png, talk.png and bullets_on_grounds.png. Each screen is moved into place by a
// translate between save and restore, so the coordinates inside count from that screen's own
// corner.
void mockups(const std::string& run, const std::string& out)
{
    Image page(1300, 500, false);
    page.fill(rgb(0x181c24));
    cairo_t* cr = page.cr();
    // title screen
    {
        Sheet bg(run + "/img/title.gfx"), parts(run + "/img/title_parts.gfx");
        cairo_save(cr);
        cairo_translate(cr, 8, 10);
        part(cr, bg, 0, 0, 640, 480, 0, 0);
        centred(cr, parts, 0, 64, 512, 128, 260, 180);
        centred(cr, parts, 0, 480, 512, 32, 384, 448);
        centred(cr, parts, 128, 32, 128, 32, 64, 448);
        centred(cr, parts, 256, 32, 32, 32, 144, 448);
        centred(cr, parts, 288, 32, 128, 32, 224, 448);
        centred(cr, parts, 416, 32, 32, 32, 304, 448);
        centred(cr, parts, 0, 0, 512, 32, 256, 250);
        centred(cr, parts, 0, 32, 128, 32, 576, 250);
        centred(cr, parts, 0, 192, 256, 32, 144, 250);
        centred(cr, parts, 256, 192, 256, 32, 144, 288);
        centred(cr, parts, 448, 32, 32, 32, 224, 249, false, true);
        centred(cr, parts, 448, 32, 32, 32, 16, 249, true, true);
        cairo_restore(cr);
    }
    // play screen: field background, sidebar with both boards, roster and counters
    {
        Sheet side(run + "/img/sidebar.gfx"), boards(run + "/img/scorebrd.gfx"), icons(run + "/img/charaicons.gfx"),
            digits(run + "/img/scorefonts.gfx"), f16(run + "/img/font16.gfx"), bg(run + "/img/bg/round1.gfx"),
            bul(run + "/img/ebullets.gfx");
        cairo_save(cr);
        cairo_translate(cr, 656, 10);
        part(cr, bg, 0, 0, 384, 480, 0, 0);
        // Sixteen sheet rows, with k picking the even columns 0, 2, 4, 6, 8 and 10 of each.
        for (int i = 0; i < 16; ++i)
            for (int k = 0; k < 6; ++k) centred(cr, bul, 32 * (k * 2 % 16), 32 * i, 32, 32, 30 + 22 * k, 30 + 28 * i);
        part(cr, side, 0, 0, 256, 480, 384, 0);
        for (int p = 0; p < 2; ++p) {
            int t = 128 * p;
            part(cr, boards, 0, 128 * p, 256, 128, 384, t);
            // Adding p makes the two scores end in different digits, so the boards can be told
            // apart.
            number(cr, digits, 1234560 + p, 608, 7, t + 16, 1);
            number(cr, digits, 12, 608, 7, t + 32, 1);
            text(cr, f16, 16, 16, p ? "-----" : "READY", 528, t + 64);
            part(cr, icons, 32 * (p * 3), 0, 32, 64, 412, t + 32);
        }
        for (int c = 0; c < 8; ++c) {
            part(cr, icons, 32 * c, 0, 32, 64, 416 + 53 * (c % 4), 320 + 64 * (c / 4));
            // The lower four icons get a second picture added on top, from columns 1 to 4 of the
            // sheet's next row.
            if (c >= 4) part(cr, icons, 32 * (1 + c % 4), 64, 32, 64, 416 + 53 * (c % 4), 320 + 64 * (c / 4), false, true);
        }
        number(cr, digits, 87, 496, 7, 266, 0);
        number(cr, digits, 24, 608, 7, 266, 0);
        number(cr, digits, 3, 480, 7, 442, 0);
        number(cr, digits, 2, 608, 6, 442, 0);
        cairo_restore(cr);
    }
    page.save(out + "/mockups.png");

    // conversations: two portraits over a field where the talk puts them,
    // a speaker raised (opaque) and a listener lowered (faint), the text box
    struct Talk {
        const char *ground, *left, *right;
        int leftCell, rightCell;
        // A raised portrait is drawn opaque and nearer the middle; a lowered one is centred on the
        // field's edge, further down, at 96/255 opacity.
        bool leftUp, rightUp;
    } talks[] = {{"round1_heath", "hazel", "gearwarden", 0, 0, true, false},
        {"round1", "juniper", "lampwright", 1, 1, false, true}, {"round2", "bryony", "tidegauge", 1, 0, true, true},
        {"round3", "rowan", "furnacequeen", 0, 1, true, false}, {"round4", "tansy", "clockheart", 1, 0, false, true},
        {"extra", "yarrow", "veilengine", 0, 1, true, true}};
    Image talkPage(6 * 392 + 8, 496, false);
    talkPage.fill(rgb(0x181c24));
    for (int i = 0; i < 6; ++i) {
        const Talk& t = talks[i];
        Sheet bg(run + "/img/bg/" + t.ground + ".gfx"), l(run + "/img/face/" + t.left + ".gfx"),
            r(run + "/img/face/" + t.right + ".gfx");
        cairo_t* c = talkPage.cr();
        cairo_save(c);
        cairo_translate(c, 8 + 392 * i, 8);
        // Lowered portraits hang half outside the field, so without this clip they would spill
        // into the neighbouring picture.
        cairo_rectangle(c, 0, 0, 384, 480);
        cairo_clip(c);
        part(c, bg, 0, 0, 384, 480, 0, 0);
        centred(c, r, 192 * t.rightCell, 0, 192, 256, t.rightUp ? 272 : 384, t.rightUp ? 346 : 370, false, false,
            t.rightUp ? 1 : 96 / 255.0);
        centred(c, l, 192 * t.leftCell, 0, 192, 256, t.leftUp ? 112 : 0, t.leftUp ? 346 : 370, false, false,
            t.leftUp ? 1 : 96 / 255.0);
        brassPanel(c, 32, 408, 320, 56, 6, withAlpha(pal::panelDeep, 0.85), false);
        cairo_restore(c);
    }
    talkPage.save(out + "/talk.png");

    // every bullet cell over every ground, spread out as in play
    Sheet bul(run + "/img/ebullets.gfx");
    const char* grounds[5] = {"round1", "round2", "round3", "round4", "extra"};
    Image over(5 * 392 + 8, 496, false);
    over.fill(rgb(0x181c24));
    for (int g = 0; g < 5; ++g) {
        Sheet bg(run + "/img/bg/" + grounds[g] + ".gfx");
        cairo_t* c = over.cr();
        cairo_save(c);
        cairo_translate(c, 8 + 392 * g, 8);
        part(c, bg, 0, 0, 384, 480, 0, 0);
        // Cells are 32 px but stand 24 px apart across, so neighbours overlap. Sheet columns 10 to
        // 15 except 13 are drawn additively.
        for (int cell = 0; cell < 256; ++cell)
            centred(c, bul, 32 * (cell % 16), 32 * (cell / 16), 32, 32, 12 + 24 * (cell % 16), 16 + 29.5 * (cell / 16),
                false, (cell % 16) >= 10 && (cell % 16) != 13);
        cairo_restore(c);
    }
    over.save(out + "/bullets_on_grounds.png");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNDIR OUTDIR CATALOGUE\n", argv[0]);
        return 2;
    }
    std::string run = argv[1], out = argv[2];
    std::map<std::string, std::vector<Entry>> groups;
    // The map sorts by name, so this list keeps the groups in the order the catalogue first
    // mentions them.
    std::vector<std::string> order;
    for (auto& e : readCatalogue(argv[3])) {
        if (!groups.count(e.group)) order.push_back(e.group);
        groups[e.group].push_back(e);
    }
    const int pageW = 1280;
    for (auto& g : order) {
        std::vector<cairo_surface_t*> srcs;
        // Filled in the order of the group's entries, because flow pairs the two lists by index.
        for (auto& e : groups[g]) srcs.push_back(cairo_image_surface_create_from_png((run + "/" + e.path).c_str()));
        // The first flow only measures and its result becomes the page height. The second must get
        // the same entries, surfaces and width, or the drawing would not match the page.
        Image page(pageW, flow(nullptr, groups[g], srcs, pageW), false);
        page.fill(rgb(0x181c24));
        pixelLabel(page, "group " + g, 8, 8, 2, pal::white, pal::steel);
        flow(&page, groups[g], srcs, pageW);
        for (auto* s : srcs) cairo_surface_destroy(s);
        page.save(out + "/" + g + ".png");
    }
    mockups(run, out);
    return 0;
}
