#pragma once
// A watcher of the kit-font texts drawn, for layout checks.

// Told of every kit-font text drawn, with the box it fills; nullptr for none.
using TextDrawObserver = void (*)(int x, int y, int w, int h, const char* utf8);
void SetTextDrawObserver(TextDrawObserver observer);
