// Drawing with height and the bullet's appear phase, read back from the
// headless render target; shapes from real image sizes.

#include "platform/Kit.h"
#include "support/GameGlobals.h"
#include "support/Pixels.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/EnemyActor.h"
#include "world/WalkPattern.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Draws actors into a headless render target and reads single pixels back to check where, how
// large and at what heading they appear. Each test makes plain white images with solid(), builds
// an actor on one, calls draw() and probes points with lit(), which looks at the red channel
// alone. SetUp() stops a test at once if the pixel target did not start. Nothing clears the target
// between two draws inside a test, so what one draw leaves lit is still there for the next probe.
class ActorDraw : public GameGlobalsTest {
protected:
    void SetUp() override { ASSERT_TRUE(px.started); }
    int solid(int w, int h) { return px.solid(w, h, {255, 255, 255}); }
    bool lit(int x, int y) { return px.at(x, y).r > 0; }

    Pixels px;
};
} // namespace

TEST_F(ActorDraw, HeightLiftsTheImageAndTheHitCircle)
{
    const int image = solid(8, 8);
    Actor ground(100, 100, 0, 0, image);
    EXPECT_EQ(ground.shape.width, 8);
    EXPECT_EQ(ground.shape.radius, 4.0);
    ground.draw();
    EXPECT_TRUE(lit(100, 100));
    EXPECT_FALSE(lit(100, 80));

    // Paints the target black again; the ground copy's white pixels at (100, 100) would otherwise
    // make the next check fail.
    FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    Actor high(100, 100, 0, 0, image);
    // A z of 2.0 raises the image by 20 px, from y 100 to 80, and scales it by 1.4. The 8 px
    // square becomes 11.2 px, spanning about 74.4 to 85.6 in y, so row 75 is lit and row 73 is
    // not.
    high.z = 2.0;
    high.draw();
    EXPECT_FALSE(lit(100, 100));
    EXPECT_TRUE(lit(100, 80));
    // 8 px grown by 0.4: about 11 px across, where the ground copy is 8.
    EXPECT_TRUE(lit(100, 75));
    EXPECT_TRUE(lit(95, 80));
    EXPECT_FALSE(lit(100, 73));
    EXPECT_EQ(high.worldShape().centerDy, 80);
}

TEST_F(ActorDraw, EnemyBulletFadesInDuringItsAppearPhase)
{
    const int image = solid(8, 8);
    Actor bullet(100, 100, 0, 0, image);
    bullet.kind = KindEnemyBullet;
    bullet.vars[kVarAppearTime] = 30;
    bullet.vars[kVarAppearImage] = image;
    bullet.draw();
    EXPECT_FALSE(lit(100, 100)) << "blend parameter 0 at the start";
    bullet.uptime = 30;
    // No clearing is needed here, because the first draw at uptime 0 left the pixel dark.
    bullet.draw();
    EXPECT_TRUE(lit(100, 100));
}

// The renderer keeps one turned copy per picture and heading: two headings
// that share a copy are drawn alike.
TEST_F(ActorDraw, BulletsAreDrawnAtTheirHeadingRoundedToTwoDegrees)
{
    const int image = solid(12, 4);
    struct Case {
        const char* what;
        int kind;
        double first, second;
        bool shared;
    } cases[] = {
        {"enemy bullet", KindEnemyBullet, 37.3, 38.9, true},
        {"player bullet, a turn apart", KindPlayerBullet, 52.6, 412.4, true},
        {"either side of a whole turn", KindEnemyBullet, -0.2, 359.8, true},
        {"rounded to different steps", KindEnemyBullet, 10.9, 11.1, false},
        {"other actors keep their heading", KindEnemy, 71.3, 71.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same image serves all cases and copies pile up, so each case counts from its own
        // start. The headings of different cases must not round to the same step, or a copy made
        // earlier would be reused and the difference would come out too small.
        const int before = TurnedCopyCount();
        for (double heading : {c.first, c.second}) {
            Actor a(100, 100, heading, 0, image);
            a.kind = c.kind;
            a.draw(); // the first sight only marks the picture
            a.draw();
            EXPECT_EQ(a.heading, heading) << "drawing leaves the heading exact";
        }
        // For bullets, 37.3 and 38.9 both round to 38, while 10.9 goes to 10 and 11.1 to 12. 412.4
        // rounds to 412, which is 52 after a whole turn, the same as 52.6.
        EXPECT_EQ(TurnedCopyCount() - before, c.shared ? 1 : 2);
    }
}

TEST_F(ActorDraw, InvisibleActorsDrawNothing)
{
    Actor a(100, 100, 0, 0, solid(8, 8));
    a.visible = false;
    a.draw();
    EXPECT_FALSE(lit(100, 100));
}

TEST_F(ActorDraw, EnemyRadiusIsAQuarterOfTheCell)
{
    WalkPattern pattern;
    pattern.directionCount = 1;
    pattern.cells[0] = solid(64, 64);
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    // A quarter of 64 is 16, whereas a plain actor takes half its image, as the 8 px one with
    // radius 4 does.
    EXPECT_EQ(e.shape.radius, 16.0);
    HitShape bullet;
    bullet.radius = 3;
    bullet.centerDx = 118;
    bullet.centerDy = 100;
    EXPECT_TRUE(shapesOverlap(e.worldShape(), bullet)) << "18 px apart: closer than 19";
    bullet.centerDx = 119;
    // At exactly 16 + 3 = 19 px the circles touch, and touching does not count as overlap.
    EXPECT_FALSE(shapesOverlap(e.worldShape(), bullet));
}
