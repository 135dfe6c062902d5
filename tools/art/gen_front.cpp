// Front-end screens: img/notice.gfx (eight 512 x 16 lines), img/logos.gfx
// (two 512 x 128 logos shown on white), img/title.gfx and img/title2.gfx
// (640 x 480 backgrounds, the second once the extra game is unlocked),
// img/title_parts.gfx and img/title2_parts.gfx (512 x 512 sheets of the
// title's cut cells), img/result_bg.gfx and img/result_parts.gfx (the result,
// continue and name entry screens) and img/grad.gfx (the ending's shade
// behind the staff roll).
#include "Palette.h"
#include "Scenery.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

const char* const kSerif = "DejaVu Serif Bold";
const char* const kJapanese = "IPAPGothic";

// Outlined, brass-filled display text (logo and big headings).
void brassText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align a,
    double outline, const Rgba& top, const Rgba& bottom, double yTop, double yBottom)
{
    cairo_save(cr);
    cairo_new_path(cr);
    textPath(cr, text, font, x + 2, y + 2, a);
    setColor(cr, rgb(0x000000, 0.45));
    cairo_fill(cr);
    textPath(cr, text, font, x, y, a);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline);
    setColor(cr, pal::ink);
    cairo_stroke_preserve(cr);
    vgradient(cr, yTop, yBottom, top, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- notice ----
void notice(const std::string& out)
{
    const char* lines[8] = {
        "このゲームは qtr プロジェクトが一から作った自由な創作物です。",
        "登場する人物・団体・機械は、すべて架空のものです。",
        "長い時間遊ぶときは、ときどき休憩をとってください。",
        "部屋を明るくして、画面から少し離れてお楽しみください。",
        "画面やキーの設定は CONFIG か qtr_config で変えられます。",
        "ESC キーで、いつでもゲームを終えることができます。",
        "ハイスコアとエクストラの記録は rank.dat に残ります。",
        "それでは、ヴェイルムーアの旅をお楽しみください。",
    };
    Image img(512, 128);
    for (int i = 0; i < 8; ++i) {
        smoothLabel(img.cr(), lines[i], std::string(kJapanese) + " 14px", 256, 16 * i, Align::Centre,
            i == 7 ? pal::brassLight : pal::parchment, pal::textShadow);
    }
    img.save(out + "/img/notice.gfx");
}

// ---- logos, drawn over white ----
void logos(const std::string& out)
{
    Image img(512, 256);
    // entry 0: what the game is built with
    {
        Image cell(512, 128);
        cairo_t* cr = cell.cr();
        drawText(cr, "BUILT WITH", "DejaVu Sans Bold 12px", 256, 22, Align::Centre, pal::steelDark);
        drawText(cr, "SDL2 · LuaJIT · cairo · libvorbis · FluidSynth", "DejaVu Sans Bold 16px", 256, 48,
            Align::Centre, rgb(0x2a3040));
        cairo_move_to(cr, 96, 84.5);
        cairo_line_to(cr, 416, 84.5);
        setColor(cr, pal::brass);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        drawText(cr, "free software, with thanks to their makers", "DejaVu Sans 12px", 256, 92, Align::Centre,
            pal::steelDark);
        img.blit(cell, 0, 0);
    }
    // entry 1: the project's mark
    {
        Image cell(512, 128);
        cairo_t* cr = cell.cr();
        cogPath(cr, 150, 64, 44, 36, 12, 0.1);
        circle(cr, 150, 64, 16);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        rgradient(cr, 140, 50, 60, pal::brassLight, pal::brassDark);
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        brassText(cr, "qtr", std::string(kSerif) + " 64px", 206, 14, Align::Left, 4, rgb(0x5a6a88), rgb(0x1c2438), 30,
            90);
        drawText(cr, "PROJECT", "DejaVu Sans Bold 16px", 210, 92, Align::Left, pal::copper);
        img.blit(cell, 0, 128);
    }
    img.save(out + "/img/logos.gfx");
}

// ---- title backgrounds ----
void titleBackground(const std::string& path, bool night)
{
    Image img(640, 480, false);
    cairo_t* cr = img.cr();
    if (night) skyGradient(cr, 640, 480, rgb(0x0a0a24), rgb(0x4a2a5a));
    else skyGradient(cr, 640, 480, rgb(0x20305a), rgb(0xe09a60));
    if (night) {
        stars(cr, 640, 300, 220, 9);
        rgradient(cr, 520, 80, 60, rgb(0xfff4d0, 0.9), rgb(0xfff4d0, 0));
        circle(cr, 520, 80, 60);
        cairo_fill(cr);
        circle(cr, 520, 80, 26);
        setColor(cr, rgb(0xfff6dc));
        cairo_fill(cr);
    } else {
        stars(cr, 640, 140, 60, 3);
        rgradient(cr, 470, 330, 200, rgb(0xffd890, 0.7), rgb(0xffd890, 0));
        circle(cr, 470, 330, 200);
        cairo_fill(cr);
    }
    Rgba far = night ? rgb(0x2a2040) : rgb(0x6a4a5a);
    Rgba mid = night ? rgb(0x1c1630) : rgb(0x3a2c40);
    Rgba nearC = night ? rgb(0x100c1c) : rgb(0x1c1624);
    hills(cr, 640, 330, 30, far, 11, 480);
    machineSkyline(cr, 640, 360, mid, night ? rgb(0xc080ff) : rgb(0xffc060), 12);
    hills(cr, 640, 390, 22, mid, 13, 480);
    hills(cr, 640, 430, 14, nearC, 14, 480);
    // lantern posts along the road
    for (int i = 0; i < 6; ++i) {
        double x = 40 + i * 112, y = 430 - 6 * std::sin(i * 1.3);
        cairo_rectangle(cr, x - 1.5, y - 40, 3, 40);
        setColor(cr, nearC);
        cairo_fill(cr);
        rgradient(cr, x, y - 44, 14, night ? rgb(0xd0a0ff, 0.8) : rgb(0xffe090, 0.8), rgb(0xffe090, 0));
        circle(cr, x, y - 44, 14);
        cairo_fill(cr);
    }
    grain(img, 0.025, night ? 21 : 20);
    img.save(path);
}

// ---- title parts ----
struct TitleTheme {
    Rgba bar, accent;
};

void menuBar(Image& sheet, const TitleTheme& th)
{
    Image bar(512, 32), end(128, 32);
    for (Image* im : {&bar, &end}) {
        cairo_t* cr = im->cr();
        double w = im->width();
        cairo_rectangle(cr, 0, 4, w, 24);
        vgradient(cr, 4, 28, withAlpha(th.bar, 0.85), withAlpha(darken(th.bar, 0.5), 0.85));
        cairo_fill(cr);
        for (double y : {3.5, 28.5}) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        setColor(cr, pal::brass);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // the end cap: the rail ends in a cog at the right screen edge
    cairo_t* cr = end.cr();
    cogPath(cr, 110, 16, 15, 12, 10, 0);
    circle(cr, 110, 16, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rgradient(cr, 106, 12, 18, pal::brassLight, pal::brassDark);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    sheet.blit(bar, 0, 0);
    sheet.blit(end, 0, 32);
}

void footerPieces(Image& sheet)
{
    Image a(128, 32), b(32, 32), c(128, 32), d(32, 32);
    monoLabel(a, "< >  SELECT", fontfile::sansBold, 13, 120, 9, pal::white, pal::steel, Align::Right);
    // the A button
    circle(b.cr(), 16, 16, 10);
    rgradient(b.cr(), 13, 12, 12, rgb(0xff9090), rgb(0xa02020));
    cairo_fill_preserve(b.cr());
    setColor(b.cr(), pal::ink);
    cairo_stroke(b.cr());
    monoLabel(b, "A", fontfile::sansBold, 13, 16, 9, pal::white, rgb(0xffe0e0), Align::Centre);
    monoLabel(c, "DECIDE", fontfile::sansBold, 13, 6, 9, pal::white, pal::steel);
    cogPath(d.cr(), 16, 16, 9, 7, 8, 0.2);
    circle(d.cr(), 16, 16, 3);
    cairo_set_fill_rule(d.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    setColor(d.cr(), pal::brass);
    cairo_fill(d.cr());
    sheet.blit(a, 128, 32);
    sheet.blit(b, 256, 32);
    sheet.blit(c, 288, 32);
    sheet.blit(d, 416, 32);
}

void arrow(Image& sheet)
{
    Image a(32, 32);
    cairo_t* cr = a.cr();
    cairo_move_to(cr, 26, 16);
    cairo_line_to(cr, 10, 5);
    cairo_line_to(cr, 14, 16);
    cairo_line_to(cr, 10, 27);
    cairo_close_path(cr);
    rgradient(cr, 16, 16, 14, rgb(0xfff0c0), rgb(0xd08020));
    cairo_fill(cr);
    sheet.blit(a, 448, 32);
}

void logo(Image& sheet, const TitleTheme& th)
{
    Image l(512, 128);
    cairo_t* cr = l.cr();
    cogPath(cr, 60, 58, 50, 42, 14, 0);
    circle(cr, 60, 58, 18);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, withAlpha(th.accent, 0.55));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    brassText(cr, "VEILMOOR", std::string(kSerif) + " 40px", 60, 0, Align::Left, 5, rgb(0xe8eef8), rgb(0x8898b8), 6,
        44);
    brassText(cr, "COGSAGA", std::string(kSerif) + " 54px", 150, 30, Align::Left, 6, pal::brassLight, pal::copper, 40,
        90);
    drawText(cr, "- Tipsyturrets Battle in the Hinterfold. -", "DejaVu Sans Bold 12px", 257, 99, Align::Centre,
        pal::ink);
    drawText(cr, "- Tipsyturrets Battle in the Hinterfold. -", "DejaVu Sans Bold 12px", 256, 98, Align::Centre,
        pal::parchment);
    sheet.blit(l, 0, 64);
}

void menuItems(Image& sheet, bool extraOpen)
{
    const char* labels[6] = {"GAME START", "EXTRA START", "TRAINING", "RANKING", "CONFIG", "QUIT"};
    const char* texts[6] = {"仲間と出撃し、全20ステージに挑む", "解放されたエクストラステージへ",
        "(準備中)", "これまでのハイスコアを見る", "画面・音・操作を設定する",
        "ゲームを終了する"};
    for (int i = 0; i < 6; ++i) {
        Image lab(256, 32), txt(256, 32);
        bool dim = i == 2 || (i == 1 && !extraOpen);
        monoLabel(lab, labels[i], fontfile::sansBold, 18, 128, 7, dim ? pal::steel : pal::white,
            dim ? pal::steelDark : pal::brassLight, Align::Centre, true);
        smoothLabel(txt.cr(), texts[i], std::string(kJapanese) + " 13px", 128, 9, Align::Centre,
            dim ? pal::steel : pal::cyanText, pal::textShadow);
        sheet.blit(lab, 0, 192 + 32 * i);
        sheet.blit(txt, 256, 192 + 32 * i);
    }
}

void footerStrip(Image& sheet, const TitleTheme& th)
{
    Image s(512, 32);
    cairo_t* cr = s.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 512, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, th.bar.r, th.bar.g, th.bar.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.4, th.bar.r, th.bar.g, th.bar.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, th.bar.r, th.bar.g, th.bar.b, 0.8);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 6, 512, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    monoLabel(s, "QTR PROJECT  VERSION 040819", fontfile::sansBold, 11, 500, 10, pal::parchment, pal::brass,
        Align::Right);
    sheet.blit(s, 0, 480);
}

void titleParts(const std::string& path, bool extraOpen)
{
    TitleTheme th = extraOpen ? TitleTheme{rgb(0x2a1a48), rgb(0xa070e0)} : TitleTheme{rgb(0x1a2848), pal::brass};
    Image sheet(512, 512);
    menuBar(sheet, th);
    footerPieces(sheet);
    arrow(sheet);
    logo(sheet, th);
    menuItems(sheet, extraOpen);
    footerStrip(sheet, th);
    sheet.save(path);
}

// ---- result screen ----
void resultBackground(const std::string& out)
{
    Image img(640, 480, false);
    cairo_t* cr = img.cr();
    skyGradient(cr, 640, 480, rgb(0x141c34), rgb(0x0a0e18));
    Rng rng(31);
    for (int i = 0; i < 7; ++i) {
        double r = rng.range(40, 110);
        cogPath(cr, rng.range(440, 660), rng.range(-20, 500), r, r * 0.84, int(r / 6), rng.range(0, 1));
        circle(cr, 0, 0, 0);
        setColor(cr, rgb(0x2a3858, 0.35));
        cairo_fill(cr);
    }
    brassPanel(cr, 6, 20, 420, 448, 8, rgb(0x121a2e), true);
    grain(img, 0.02, 32);
    img.save(out + "/img/result_bg.gfx");
}

void resultParts(const std::string& out)
{
    Image sheet(512, 256);
    {
        Image c(256, 32);
        brassText(c.cr(), "CONTINUE?", std::string(kSerif) + " 24px", 128, 0, Align::Centre, 3, pal::brassLight,
            pal::copper, 4, 28);
        sheet.blit(c, 0, 0);
    }
    const char* yn[2] = {"YES", "NO"};
    for (int i = 0; i < 2; ++i) {
        Image c(128, 32);
        monoLabel(c, yn[i], fontfile::sansBold, 20, 64, 6, pal::white, i ? rgb(0xffb0b0) : rgb(0xb0ffc0),
            Align::Centre, true);
        sheet.blit(c, 256 + 128 * i, 0);
    }
    auto twoLines = [&](const char* a, const char* b, int y0) {
        Image c(512, 64);
        smoothLabel(c.cr(), a, std::string(kJapanese) + " 15px", 256, 10, Align::Centre, pal::cyanText, pal::textShadow);
        smoothLabel(c.cr(), b, std::string(kJapanese) + " 15px", 256, 36, Align::Centre, pal::cyanText, pal::textShadow);
        sheet.blit(c, 0, y0);
    };
    twoLines("上下で選んで Aボタンで決定", "Bボタンで あきらめる", 32);
    {
        Image c(512, 32);
        smoothLabel(c.cr(), "ランキング入り、おめでとう！ 名前を残そう", std::string(kJapanese) + " 16px", 256, 6,
            Align::Centre, pal::brassLight, pal::textShadow);
        sheet.blit(c, 0, 96);
    }
    twoLines("方向キーで文字を選び Aボタンで入力", "Bボタンで一文字もどる  STARTで登録", 128);
    const Rgba cursors[2] = {rgb(0x60a0ff), rgb(0xff6080)};
    for (int i = 0; i < 2; ++i) {
        Image c(32, 32);
        roundedRect(c.cr(), 5, 6, 22, 22, 3);
        setColor(c.cr(), withAlpha(cursors[i], 0.35));
        cairo_fill_preserve(c.cr());
        setColor(c.cr(), lighten(cursors[i], 0.3));
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
        sheet.blit(c, 32 * i, 192);
    }
    sheet.save(out + "/img/result_parts.gfx");
}

// The ending's shade: clear on the left (the picture and the conversation),
// deepening to the right where the staff roll scrolls.
void gradient(const std::string& out)
{
    Image img(512, 480);
    cairo_t* cr = img.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 512, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.03, 0.04, 0.09, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 0.03, 0.04, 0.09, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.03, 0.04, 0.09, 0.82);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.03, 0.04, 0.09, 0.88);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    img.save(out + "/img/grad.gfx");
}

void generate(const std::string& out)
{
    notice(out);
    logos(out);
    titleBackground(out + "/img/title.gfx", false);
    titleBackground(out + "/img/title2.gfx", true);
    titleParts(out + "/img/title_parts.gfx", false);
    titleParts(out + "/img/title2_parts.gfx", true);
    resultBackground(out);
    resultParts(out);
    gradient(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_front", generate); }
