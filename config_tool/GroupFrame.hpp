#pragma once

#include <FL/Fl_Group.H>

namespace qtrcfg {

// A group box: an engraved border with the caption set into its top edge,
// the way a dialog frame looks, rather than FLTK's caption above the box.
class GroupFrame : public Fl_Group {
public:
    GroupFrame(int x, int y, int w, int h, const char* caption);

protected:
    void draw() override;
};

} // namespace qtrcfg
