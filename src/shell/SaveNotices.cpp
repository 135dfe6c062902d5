/*
 * Builds the texts about damaged or unsaved files and queues those waiting to be shown.
 * postSaveNotice adds at the back, drawSaveNotices shows the front, and updateSaveNotices counts
 * its frames and removes it. The counter belongs to the front notice alone, so it returns to zero
 * when that notice leaves.
 */
#include "shell/SaveNotices.h"

#include "platform/Kit.h"
#include "shell/CommonAssets.h"

#include <algorithm>
#include <cstdio>

namespace {
std::vector<std::string> notices;
int shownFrames = 0;
// Six seconds at 60 frames a second.
constexpr int kNoticeFrames = 6 * 60;
} // namespace

std::string damagedFileNotice(const std::string& file, const std::string& reason, const std::string& keptAs)
{
    return file + " was damaged (" + reason + ") and has been started again; the old file is kept as " + keptAs;
}

std::string damagedFileKeptNotice(const std::string& file, const std::string& reason)
{
    return file + " could not be used nor moved aside (" + reason + "); it is left as it is and nothing is saved in it";
}

std::string rankingUnsavableNotice(const std::string& reason)
{
    return "the ranking cannot be saved: rank.dat cannot be read (" + reason + ")";
}

std::string saveFailedNotice(const std::string& writerMessage)
{
    return "not saved: " + writerMessage;
}

void postSaveNotice(const std::string& text)
{
    AppLog(text.c_str());
    std::fprintf(stderr, "qtr: %s\n", text.c_str());
    // Only the queue is searched, so a text that has been shown and dropped can be queued again;
    // the log gets every repeat.
    if (std::find(notices.begin(), notices.end(), text) == notices.end()) notices.push_back(text);
}

const std::vector<std::string>& pendingSaveNotices()
{
    return notices;
}

void clearSaveNotices()
{
    notices.clear();
    shownFrames = 0;
}

void drawSaveNotices()
{
    if (notices.empty()) return;
    SetBrightness(255, 255, 255);
    SetBlend(1, 192);
    DrawFilledBox(0, 0, 640, 16, ColorOf(0, 0, 0), true);
    SetBlend(1, 255);
    DrawTextWithFont(4, 2, notices.front().c_str(), ColorOf(255, 224, 96), uiFont12);
}

void updateSaveNotices()
{
    if (notices.empty()) return;
    if (++shownFrames < kNoticeFrames) return;
    notices.erase(notices.begin());
    shownFrames = 0;
}
