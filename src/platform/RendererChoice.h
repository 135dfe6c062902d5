#pragma once
// Which renderer the game window draws with. Where the accelerated
// renderer's OpenGL is a software rasteriser (a machine or VM without GPU
// drivers), it draws the busy field several times slower than SDL's own
// software renderer, which also keeps turned copies of sprites: the kit
// then takes the software renderer. SDL_RENDER_DRIVER still decides when set.

#include <string_view>

// Is this OpenGL renderer string (GL_RENDERER) a software rasteriser?
bool IsSoftwareRasteriser(std::string_view glRenderer);
