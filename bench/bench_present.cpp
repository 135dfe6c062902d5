// Showing a frame on the software renderer: the 640 x 480 frame scaled and
// letterboxed into a full-screen window, in both colour depths. Colour
// depth 16 is measured both ways: "cut" draws into the 32-bit frame and
// cuts its colours to 5-6-5 once at present (the game's way), "direct"
// draws into an RGB565 frame (the earlier way), so one run shows before and
// after side by side. The draw column is a busy frame's blended sprites.

#include "BenchSupport.h"

#include "platform/Kit.h"
#include "platform/KitTesting.h"

#include <ctime>
#include <vector>

namespace {

double cpuSeconds(std::clock_t a, std::clock_t b)
{
    return double(b - a) / CLOCKS_PER_SEC;
}

// A 32 x 32 ball with a soft edge and a 640 x 480 opaque backdrop.
void writePictures()
{
    std::vector<uint8_t> ball(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &ball[(y * 32 + x) * 4];
            const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            p[0] = 255;
            p[1] = static_cast<uint8_t>(128 + x * 4);
            p[2] = static_cast<uint8_t>(64 + y * 4);
            p[3] = static_cast<uint8_t>(d2 >= 256 ? 0 : 255 - d2);
        }
    WriteTestImage("ball.png", 32, 32, ball.data(), "png", true);
    std::vector<uint8_t> back(640 * 480 * 4);
    for (int i = 0; i < 640 * 480; ++i) {
        back[i * 4] = static_cast<uint8_t>(i % 640 / 3);
        back[i * 4 + 1] = static_cast<uint8_t>(i / 640 / 2);
        back[i * 4 + 2] = 90;
        back[i * 4 + 3] = 255;
    }
    WriteTestImage("back.png", 640, 480, back.data(), "png", false);
}

// Args: window width, height, colour depth, 1 for the direct RGB565 frame.
void PresentFrame(benchmark::State& state)
{
    BenchDir dir;
    writePictures();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    PlatformSetHeadless(true);
    SetScreenMode(640, 480, static_cast<int>(state.range(2)), 60);
    KitSetDirect16Frame(state.range(3) != 0);
    if (PlatformInit() != 0) {
        KitSetDirect16Frame(false);
        state.SkipWithError("no kit");
        return;
    }
    ResizeWindowForTest(w, h, nullptr, nullptr, nullptr, nullptr);
    const int ball = ImageLoad("ball.png");
    const int back = ImageLoad("back.png");
    FrameShare share(state);
    double drawTotal = 0;
    long frames = 0;
    for (auto _ : state) {
        const std::clock_t c0 = std::clock();
        SetBlend(1, 255);
        DrawSprite(0, 0, back, false);
        for (int i = 0; i < 400; ++i) {
            SetBlend(i % 3 == 0 ? 2 : 1, 128 + i % 128);
            DrawSprite((i * 37 + frames) % 620, (i * 53) % 460, ball, true);
        }
        const std::clock_t c1 = std::clock();
        FlipScreen();
        const std::clock_t c2 = std::clock();
        drawTotal += cpuSeconds(c0, c1);
        ++frames;
        share.add(cpuSeconds(c1, c2));
        state.SetIterationTime(cpuSeconds(c1, c2));
    }
    state.counters["draw_ms"] = frames ? drawTotal / frames * 1000.0 : 0.0;
    state.counters["draw_share"] = frames ? drawTotal / frames / kFrameSeconds : 0.0;
    ImageDelete(ball);
    ImageDelete(back);
    PlatformEnd();
    KitSetDirect16Frame(false);
    SetScreenMode(640, 480, 32, 60);
}
BENCHMARK(PresentFrame)
    ->ArgNames({"w", "h", "depth", "direct"})
    ->Args({1280, 1024, 32, 0})
    ->Args({1280, 1024, 16, 0})
    ->Args({1280, 1024, 16, 1})
    ->Args({1920, 1080, 32, 0})
    ->Args({1920, 1080, 16, 0})
    ->Args({1920, 1080, 16, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace
