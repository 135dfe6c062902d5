/*
 * Gives a fresh prompt one frame of buttons per case and checks whether it has decided and what it
 * chose: FireA or Start alone takes yes, while FireB gives no even when it comes together with
 * either of them.
 */
#include "frontend/ContinuePrompt.h"
#include "frontend/FrontEndTestSupport.h"

namespace {

class ContinuePromptTest : public FrontEndTest {};

// What one frame's buttons decide, from the prompt's first choice (yes).
TEST_F(ContinuePromptTest, BackWinsOverConfirmInTheSameFrame)
{
    const struct Case {
        const char* what;
        std::initializer_list<Key> held;
        int state, choice;
    } cases[] = {
        {"nothing", {}, ContinuePrompt::choosing, ContinuePrompt::yes},
        {"FireA continues", {p1(BtnFireA)}, ContinuePrompt::decided, ContinuePrompt::yes},
        {"Start continues", {p2(BtnStart)}, ContinuePrompt::decided, ContinuePrompt::yes},
        {"FireB ends", {p1(BtnFireB)}, ContinuePrompt::decided, ContinuePrompt::no},
        {"FireA and FireB together end", {p1(BtnFireA), p1(BtnFireB)}, ContinuePrompt::decided, ContinuePrompt::no},
        {"one player's FireA, the other's FireB", {p1(BtnFireA), p2(BtnFireB)}, ContinuePrompt::decided,
            ContinuePrompt::no},
        {"Start and FireB together end", {p1(BtnStart), p1(BtnFireB)}, ContinuePrompt::decided, ContinuePrompt::no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContinuePrompt prompt({});
        // The input state outlives a case, so a frame with nothing held releases the previous
        // case's buttons and the next frame's count as new presses.
        input({});
        input(c.held);
        prompt.update();
        EXPECT_EQ(prompt.state, c.state);
        EXPECT_EQ(prompt.choice, c.choice);
    }
}

} // namespace
