// Software rasterisers are told from graphics processors by their
// OpenGL renderer string.

#include "platform/RendererChoice.h"

#include <gtest/gtest.h>

// Feeds fixed OpenGL renderer strings to IsSoftwareRasteriser and compares each verdict: a
// graphics processor's string that merely mentions LLVM must stay false, while a capitalised
// LLVMPIPE nested inside zink must be true.
TEST(RendererChoice, SoftwareRasterisersByName)
{
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"zink (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3070)", false},
        {"", false},
    };
    // Streaming the string names the failing row.
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}
