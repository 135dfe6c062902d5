/*
 * Looks for each known name inside the renderer string, whatever its case.
 */
#include "platform/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace {

// Mesa's rasterisers on the processor, by the names their GL_RENDERER holds.
constexpr std::string_view kSoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};

bool containsIgnoringCase(std::string_view text, std::string_view word)
{
    // Tests equality, despite its name; the casts matter because tolower is undefined for negative
    // char values.
    const auto lower = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // An empty text has no match, so it counts as not software.
    return std::search(text.begin(), text.end(), word.begin(), word.end(), lower) != text.end();
}

} // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer)
{
    for (std::string_view name : kSoftwareRasterisers)
        if (containsIgnoringCase(glRenderer, name)) return true;
    return false;
}
