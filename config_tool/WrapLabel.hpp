#pragma once

#include <FL/Fl_Box.H>

#include <string>
#include <vector>

namespace qtrcfg {

// A static text that wraps at the widget's width between any two characters,
// as Japanese text needs (FLTK wraps only at spaces), and between words in
// text with spaces. A line never starts with closing punctuation such as
// "。" or "」".
class WrapLabel : public Fl_Box {
public:
    WrapLabel(int x, int y, int w, int h, const char* text);

    // The lines the text is drawn in, with the current font, for `width`.
    std::vector<std::string> wrappedLines(int width) const;

protected:
    void draw() override;
};

} // namespace qtrcfg
