// Images and walk patterns as stage scripts handle them: handles, cut
// rectangles, slots that free what they held, and bad input.

#include "bind/FunctionSets.h"
#include "platform/KitFixture.h"
#include "play/PlayTestSupport.h"
#include "bind/ApiTestSupport.h"
#include "shell/Language.h"
#include "world/EnemyActor.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Runs the image and walk pattern functions in a PlayTask's script host and checks the outcome in
// the image and texture counts, the image sizes and the drawn pixels. eval and exec return a value
// or an error as text, so a failed call reads "error: ...". An image cut from another shares its
// texture, which is why images and textures are counted apart. Scripts name files by bare name,
// relative to the working directory that SetUp changes and TearDown puts back.
class GraphicsApi : public KitFixture {
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        clearActorTable();
        currentActor = nullptr;
        stage = std::make_unique<PlayTask>(playFixture("quiet.lua").c_str());
        // Scripts name files inside the game's folder: the pictures' folder
        // is the working directory here.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(path(""));
    }
    void TearDown() override
    {
        // Leaves the pictures' folder before the base class cleans up, since Windows does not
        // delete a process's current directory. The stage goes next, while the base fixture still
        // stands, because destroying it frees its script's images.
        std::filesystem::current_path(previous);
        stage.reset();
        clearActorTable();
        KitFixture::TearDown();
    }
    std::string eval(const std::string& expr) { return evalLua(*stage->script, expr); }
    std::string exec(const std::string& source) { return execLua(*stage->script, source); }
    static std::string quoted(const std::string& path)
    {
        // Drops the folder and adds Lua quotes. The name is not escaped, so it must hold no
        // apostrophe or backslash.
        return "'" + std::filesystem::path(path).filename().string() + "'";
    }
    std::filesystem::path previous;

    // A 256 x 64 picture, red above and blue below.
    std::string twoHalves()
    {
        std::vector<uint8_t> px = solid(256, 64, {255, 0, 0});
        for (int y = 32; y < 64; ++y)
            for (int x = 0; x < 256; ++x) setPixel(px, 256, x, y, {0, 0, 255});
        return writeImage("halves.png", 256, 64, px);
    }
    // A walk sheet of `rows` rows of four 32 x 32 cells.
    std::string sheet(const char* name, int rows)
    {
        return writeImage(name, 128, 32 * rows, solid(128, 32 * rows, {0, 255, 0}));
    }

    // Declared before the stage, so it is destroyed after it.
    FatalTrap trap;
    std::unique_ptr<PlayTask> stage;
};

TEST_F(GraphicsApi, CutGraphicTakesARectangleOfTheSourceGivenLast)
{
    const std::string path = twoHalves();
    ASSERT_EQ(exec("h = loadGraphic(" + quoted(path) + ")"), "");
    // The arguments are x, y, width, height and source: from row 32 on, 32 rows, which is the blue
    // half.
    ASSERT_EQ(exec("lower = cutGraphic(0, 32, 256, 32, h)"), "");
    const int lower = std::stoi(eval("lower"));
    int w = 0, hgt = 0;
    ASSERT_TRUE(ImageSize(lower, &w, &hgt));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(hgt, 32);
    clear({0, 0, 0});
    DrawSprite(0, 0, lower, false);
    // Row 10 on the screen is row 32 + 10 = 42 of the picture, which is blue. Row 40 lies past the
    // cut's 32 rows and keeps the cleared black.
    EXPECT_EQ(pixel(10, 10), (Rgb{0, 0, 255})) << "the lower half";
    EXPECT_EQ(pixel(10, 40), (Rgb{0, 0, 0})) << "only 32 rows";

    ASSERT_EQ(exec("deleteGraphic(lower)"), "");
    // ImageSize fails for a freed handle; the tests below use this to tell whether an image still
    // exists.
    EXPECT_FALSE(ImageSize(lower, &w, &hgt));
}

// In Japanese "x.ja.gfx" stands in for "x.gfx" where there is one; other
// images, and everything in English, load as named.
TEST_F(GraphicsApi, InJapaneseTheJapaneseImageBesideOneStandsInForIt)
{
    // The three pictures differ in width, so the width alone tells which file was loaded.
    writeImage("card.gfx", 8, 8, solid(8, 8, {255, 0, 0}));
    writeImage("card.ja.gfx", 16, 8, solid(16, 8, {0, 0, 255}));
    writeImage("plain.gfx", 4, 4, solid(4, 4, {0, 255, 0}));
    struct Case {
        Language language;
        const char* file;
        int width;
    };
    // The third case has no Japanese file beside it and falls back to the named one. The last
    // names the Japanese file itself, which loads as it is.
    const Case cases[] = {
        {Language::English, "card.gfx", 8},
        {Language::Japanese, "card.gfx", 16},
        {Language::Japanese, "plain.gfx", 4},
        {Language::Japanese, "card.ja.gfx", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)) + " " + c.file);
        language = c.language;
        ASSERT_EQ(exec(std::string("h = loadGraphic('") + c.file + "')"), "");
        int w = 0, h = 0;
        ASSERT_TRUE(ImageSize(std::stoi(eval("h")), &w, &h));
        EXPECT_EQ(w, c.width);
    }
    // The language is a global, so it is put back for the tests that follow.
    language = Language::English;
}

TEST_F(GraphicsApi, LoadsThatFailGiveMinusOneAndWrongArgumentsGiveNothing)
{
    {
        std::ofstream garbage(path("garbage.gfx"), std::ios::binary);
        garbage << "this is not a picture\x01\x02";
    }
    // select('#', ...) counts the results, which tells a call that returns nothing from one that
    // returns nil. Lua accepts a number where a string is wanted, so loadGraphic(12) counts as a
    // file name that fails to load and gives -1, while a table gives no result. Numbers come back
    // with ten decimals because evalLua formats them so.
    const std::string cases[][2] = {
        {"loadGraphic(" + quoted(path("nothere.gfx")) + ")", "-1.0000000000"},
        {"loadGraphic(" + quoted(path("garbage.gfx")) + ")", "-1.0000000000"},
        {"loadGraphic(12)", "-1.0000000000"},
        {"select('#', loadGraphic())", "0.0000000000"},
        {"select('#', loadGraphic(nil, 'x'))", "0.0000000000"},
        {"select('#', loadGraphic({}))", "0.0000000000"},
        {"select('#', cutGraphic(0, 0, 8, 8))", "0.0000000000"},
        {"select('#', cutGraphic(0, 0, 8, 8, 'h'))", "0.0000000000"},
        {"cutGraphic(0, 0, 8, 8, -1)", "-1.0000000000"},
        {"cutGraphic(0, 0, 8, 8, 1e308)", "-1.0000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c[0]), c[1]) << c[0];
    // Numbers that name no image are passed over in silence, while a text that is no number is an
    // error. Neither may change the count.
    const int before = ImageCount();
    EXPECT_EQ(exec("deleteGraphic(-1) deleteGraphic(123456) deleteGraphic(0.5)"), "");
    EXPECT_EQ(exec("deleteGraphic('x')"), "error: bad argument #1 to `deleteGraphic' (bad argument)");
    EXPECT_EQ(ImageCount(), before);
}

// A whole game loads every stage's pictures: what the stage's script made
// and kept goes with the stage; another host's images stay.
TEST_F(GraphicsApi, TheStageScriptsImagesGoWithTheStage)
{
    const std::string path = twoHalves();
    const int baseImages = ImageCount();
    const int baseTextures = ImageTextureCount();
    std::unique_ptr<ScriptHost, ScriptHostDeleter> other(createScriptHost(StageApi));
    ASSERT_EQ(execLua(*other, "kept = loadGraphic(" + quoted(path) + ")"), "");
    // c is deleted before the stage ends, so it must not be counted or freed again. d is loaded
    // inside a coroutine, which has a Lua state of its own, yet it must still go with the stage's
    // host. setBackGround leaves the stage using a handle that is about to be freed.
    ASSERT_EQ(exec("a = loadGraphic(" + quoted(path) + ") b = cutGraphic(0, 0, 8, 8, a)\n"
                   "c = loadGraphic(" + quoted(path) + ") deleteGraphic(c)\n"
                   "co = coroutine.wrap(function() d = loadGraphic(" + quoted(path) + ") end) co()\n"
                   "setBackGround(a)"),
        "");
    // The four images are a, b, d and the other host's kept. The textures are three, because b is
    // a cut of a.
    EXPECT_EQ(ImageCount(), baseImages + 4);
    EXPECT_EQ(ImageTextureCount(), baseTextures + 3);
    int made[3] = {};
    // The handles are copied out as numbers now, because the script that holds them goes with the
    // stage.
    for (int i = 0; i < 3; ++i) made[i] = std::stoi(eval(i == 0 ? "a" : i == 1 ? "b" : "d"));
    const int kept = std::stoi(evalLua(*other, "kept"));
    stage.reset();
    int w = 0, h = 0;
    for (int handle : made) EXPECT_FALSE(ImageSize(handle, &w, &h)) << handle;
    EXPECT_TRUE(ImageSize(kept, &w, &h));
    // Counted from zero, not from baseTextures: no other texture is left once the stage has gone.
    EXPECT_EQ(ImageTextureCount(), 1) << "the other host's picture only";
    other.reset();
}

TEST_F(GraphicsApi, WalkPatternsFillAndEmptyTheirSlots)
{
    const std::string four = sheet("four.png", 4);
    const std::string eight = sheet("eight.png", 8);
    const int baseImages = ImageCount();
    const int baseTextures = ImageTextureCount();

    ASSERT_EQ(exec("loadWalkPattern(5, " + quoted(four) + ", 4, 32, 32)"), "");
    ASSERT_TRUE(stage->walkPatterns[5]);
    // This refers into the pattern that the second load frees. The sheet's handle is therefore
    // copied out beforehand, and the reference must not be used after that load.
    const WalkPattern& first = *stage->walkPatterns[5];
    EXPECT_EQ(first.directionCount, 4);
    int w = 0, h = 0;
    // The sheet is 128 wide, so it holds four cells of 32 to a row; four rows make 16 cells.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(ImageSize(first.cells[i], &w, &h)) << i;
        EXPECT_EQ(w, 32);
    }
    EXPECT_EQ(first.cells[16], 0) << "cells past the rows stay clear";
    // The sheet and its 16 cells are images of their own, but they share one texture.
    EXPECT_EQ(ImageCount(), baseImages + 1 + 16);
    EXPECT_EQ(ImageTextureCount(), baseTextures + 1);

    // Into the occupied slot: the old sheet and cells are freed first.
    const int oldSheet = first.sheet;
    EnemyActor user(10, 10, 90, 0, stage->walkPatterns[5].get(), nullptr, nullptr);
    // The extra argument at the end does not stop the call from fitting.
    ASSERT_EQ(exec("loadWalkPattern(5, " + quoted(eight) + ", 8, 32, 32, 'ignored')"), "");
    EXPECT_FALSE(ImageSize(oldSheet, &w, &h));
    EXPECT_EQ(stage->walkPatterns[5]->directionCount, 8);
    // Eight rows of four give 32 cells and one sheet. Had the old pattern's 17 images stayed, the
    // count would be 50 above the base instead of 33.
    EXPECT_EQ(ImageCount(), baseImages + 1 + 32);
    EXPECT_EQ(ImageTextureCount(), baseTextures + 1);
    EXPECT_EQ(user.walkPattern, nullptr) << "an enemy of the freed pattern loses it instead of reading freed memory";
    // An enemy that has lost its pattern must still get through an update.
    user.update(false);

    // Emptying a slot twice, or one that was never filled, is no error.
    ASSERT_EQ(exec("deleteWalkPattern(5) deleteWalkPattern(5) deleteWalkPattern(6)"), "");
    EXPECT_FALSE(stage->walkPatterns[5]);
    EXPECT_EQ(ImageCount(), baseImages);
    EXPECT_EQ(ImageTextureCount(), baseTextures);

    // A missing file still makes a pattern, of -1 images, that enemies can use.
    ASSERT_EQ(exec("loadWalkPattern(0, 'nothere.gfx', 1, 32, 32)"), "");
    ASSERT_TRUE(stage->walkPatterns[0]);
    EXPECT_EQ(stage->walkPatterns[0]->sheet, -1);
}

TEST_F(GraphicsApi, WalkPatternArgumentsAndSlots)
{
    const std::string four = sheet("four.png", 4);
    // 0/0 is NaN in Lua, for which ordinary range comparisons are false, so it needs refusing like
    // 64 and -1. -0.5 truncates to 0 and is accepted. Slot 99 with a table for the file name gives
    // no index error: the argument types are checked before the slot.
    const std::string cases[][2] = {
        {"loadWalkPattern(64, 'x', 1, 32, 32)", "error: index out of range @ loadWalkPattern"},
        {"loadWalkPattern(-1, 'x', 1, 32, 32)", "error: index out of range @ loadWalkPattern"},
        {"loadWalkPattern(0/0, 'x', 1, 32, 32)", "error: index out of range @ loadWalkPattern"},
        {"deleteWalkPattern(64)", "error: index out of range @ deleteWalkPattern"},
        {"deleteWalkPattern(-0.5)", ""},
        {"deleteWalkPattern()", "error: bad argument #1 to `deleteWalkPattern' (bad argument)"},
        // Argument lists that do not fit do nothing.
        {"loadWalkPattern(1, " + quoted(four) + ", 4, 32)", ""},
        {"loadWalkPattern(1, nil, 4, 32, 32)", ""},
        {"loadWalkPattern('1', " + quoted(four) + ", 4, 32, 32)", ""},
        {"loadWalkPattern(99, {}, 4, 32, 32)", ""},
        // Sizes no picture has stay defined.
        {"loadWalkPattern(2, " + quoted(four) + ", 1e308, -1e308, 1e308)", ""},
        {"loadWalkPattern(3, " + quoted(four) + ", -3, 32, 32)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exec(c[0]), c[1]) << c[0];
    // The calls with ill-fitting arguments aimed at slot 1 and left it empty.
    EXPECT_FALSE(stage->walkPatterns[1]);
    ASSERT_TRUE(stage->walkPatterns[2]);
    EXPECT_EQ(stage->walkPatterns[2]->directionCount, 0) << "rows out of reach clamp to none";
    ASSERT_TRUE(stage->walkPatterns[3]);
    EXPECT_EQ(stage->walkPatterns[3]->directionCount, 0);
}

TEST_F(GraphicsApi, OutsideAStageSlotsAreStillChecked)
{
    ScriptHost* host = createScriptHost(StageApi);
    PlayTask* saved = playTask;
    // The functions find the stage through this global, so null stands for a host running outside
    // a stage. It is put back before TearDown destroys the stage.
    playTask = nullptr;
    EXPECT_EQ(execLua(*host, "loadWalkPattern(1, 'x', 1, 32, 32) deleteWalkPattern(1)"), "");
    // A slot out of range is an error even with no stage, while slot 1 above passes and does
    // nothing.
    EXPECT_EQ(execLua(*host, "deleteWalkPattern(70)"), "error: index out of range @ deleteWalkPattern");
    playTask = saved;
    destroyScriptHost(host);
    // The fixture's stage existed all along, and the load for slot 1 did not reach it.
    EXPECT_FALSE(stage->walkPatterns[1]);
}

} // namespace
