#include "shell/MusicPlayer.h"

#include "platform/Audio.h"
#include "platform/Kit.h"
#include "shell/FileIO.h"

#include <set>
#include <string>

namespace {

// A track that is not there is named once in AppLog.txt: a game that starts
// silent says why, and a stage that asks again every loop does not flood the log.
void noteMissingTrack(const char* path)
{
    static std::set<std::string> named;
    if (!path || !*path) return;
    const std::string file = NormalizePath(path);
    if (readRegularFile(file, 1).status != FileRead::Missing) return;
    if (!named.insert(file).second) return;
    AppLog(("music file missing: " + file).c_str());
}

} // namespace

MusicPlayer* musicPlayer = nullptr;

void MusicPlayer::playMusic(bool loop, const char* path, const char* newCaption, const char* newCaptionTop)
{
    // A track that ended by itself is still a stream: free it too.
    if (stream) close();
    stream = StreamCreateFile(path ? NormalizePath(path).c_str() : "", loop);
    if (!stream) noteMissingTrack(path);
    ChannelSetVolume(stream, volume);
    StreamPlay(stream, loop);
    caption.reset();
    captionTop.reset();
    if (newCaption) caption = newCaption;
    if (newCaptionTop) captionTop = newCaptionTop;
    level = 100.0;
    frames = 0;
    fading = false;
}

void MusicPlayer::fadeOut(double step)
{
    level = 100.0;
    fadeStep = step;
    fading = true;
}

void MusicPlayer::setVolume(int newVolume)
{
    volume = newVolume;
    ChannelSetVolume(stream, static_cast<int>(volume * level * 0.01));
}

bool MusicPlayer::update()
{
    ++frames;
    if (fading) {
        level -= fadeStep;
        if (level <= 0) {
            level = 0;
            fading = false;
            close();
        }
    }
    ChannelSetVolume(stream, static_cast<int>(volume * level * 0.01));
    return false;
}

void MusicPlayer::draw()
{
    if (frames >= 240) return;
    const int top = 432 - captionLift;
    if (captionTop) {
        DrawTextWithFont(1, top + 1, captionTop->c_str(), ColorOf(0, 0, 0), font);
        DrawTextWithFont(0, top, captionTop->c_str(), ColorOf(192, 255, 192), font);
    }
    if (caption) {
        DrawTextWithFont(1, top + 17, caption->c_str(), ColorOf(0, 0, 0), font);
        DrawTextWithFont(0, top + 16, caption->c_str(), ColorOf(192, 255, 192), font);
    }
}

bool MusicPlayer::close()
{
    caption.reset();
    captionTop.reset();
    ChannelStop(stream);
    StreamFree(stream);
    // The freed handle is stale; forget it so later calls touch nothing.
    stream = 0;
    return false;
}
