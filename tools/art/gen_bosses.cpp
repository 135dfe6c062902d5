// The machines on the field:
//   img/enemy/boss_<name>.gfx  one row of 4 animation frames, facing down
//                              the field; cells of 64 x 64, or 96 x 96 for
//                              the Clockheart and the Veil Engine
#include "Characters.h"
#include "Palette.h"

namespace {
using namespace art;

int cellSize(int boss) { return boss >= 4 ? 96 : 64; }

void generate(const std::string& out)
{
    for (int b = 0; b < 6; ++b) {
        const int size = cellSize(b);
        Image img(size * 4, size);
        for (int f = 0; f < 4; ++f) {
            Image cell(size, size);
            drawBossSprite(cell.cr(), b, f, 0, 0, size);
            cell.outline(pal::ink);
            img.blit(cell, f * size, 0);
        }
        img.save(out + "/img/enemy/boss_" + kBossNames[b] + ".gfx");
    }
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_bosses", generate); }
