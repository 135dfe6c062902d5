#pragma once
// Ogg Vorbis output for the music: stereo float samples, a TITLE comment
// and, for a looping track, the LOOPSTART/LOOPLENGTH comments SDL_mixer
// reads. Written to a temporary file and renamed into place.
#include "Measure.h"

#include <cstdint>
#include <string>

namespace measure {

// loopLength 0 writes no loop comments. `serial` is the Ogg stream serial:
// fixed by the caller so the same samples give the same bytes. Throws
// std::runtime_error when the file cannot be written.
void writeOgg(const Stereo& pcm, int rate, long loopStart, long loopLength, const std::string& title,
    const std::string& path, uint32_t serial);

} // namespace measure
