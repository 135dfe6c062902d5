#pragma once
// The eight playable characters' walk cells, loaded once at start-up; their
// tanks and their captives walk with them.

struct WalkPattern;

constexpr int kCharacterCount = 8;
extern WalkPattern characterWalk[kCharacterCount];
