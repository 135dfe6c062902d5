/*
 * Paints a group box by hand: background, engraved frame, then the caption over a gap in the
 * frame's top edge, and the children last.
 */
#include "GroupFrame.hpp"

#include <FL/fl_draw.H>

namespace qtrcfg {

GroupFrame::GroupFrame(int x, int y, int w, int h, const char* caption)
    : Fl_Group(x, y, w, h, caption)
{
    box(FL_FLAT_BOX);
    // Drawn by draw() below, so the parent must not draw it outside.
    align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
}

void GroupFrame::draw()
{
    // When only a child needs redrawing, the frame stays as it is and draw_children() does the
    // rest.
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_color(color());
        fl_rectf(x(), y(), w(), h());
        fl_font(labelfont(), labelsize());
        const int textHeight = fl_height();
        const int top = y() + textHeight / 2;
        // The frame starts halfway down the caption and loses that much height, so its bottom
        // stays on the widget's edge: with a text height of 16 it starts at y() + 8 and is h() - 8
        // high.
        fl_draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), color());
        if (label() && *label()) {
            const int textX = x() + 8;
            const int textWidth = static_cast<int>(fl_width(label())) + 4;
            fl_color(color());
            fl_rectf(textX, y(), textWidth, textHeight);
            fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
            fl_draw(label(), textX + 2, y() + textHeight - fl_descent());
        }
    }
    draw_children();
}

} // namespace qtrcfg
