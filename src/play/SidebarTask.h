#pragma once
// The panel right of the play field (x 384..639): one score board per
// player, the roster of the eight characters and four counters. Its update
// also runs the players' joining and selection.

#include "shell/Task.h"

class SidebarTask : public Task {
public:
    // Loads the panel images and becomes sidebarTask; shown at once.
    SidebarTask();
    ~SidebarTask() override;
    SidebarTask(const SidebarTask&) = delete;
    SidebarTask& operator=(const SidebarTask&) = delete;

    bool update() override;
    void draw() override;
    bool close() override;

    int closed = 0;
    int blinkFrame = 0;      // 0..119
    int helpFrame = 0;       // 0..359; restarts when a status changes
    int rosterFrame = 0;     // 0..39
    int stateFrames[2] = {}; // frames since each player's status changed
    int sideImage = -1;
    int boards[2] = {-1, -1};
    int icons[16];
    int markers[4]; // roster marks of character states 2..5
    int lastStatus[2] = {};

private:
    void drawPanel(int player);
    void drawRoster();
    void drawCounters();
};
