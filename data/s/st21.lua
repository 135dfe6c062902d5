-- Round 2, stage 1: the upper lock.
--
-- Below the moor the road ends at the Sluices. A canal runs down the upper
-- field between two stone towpaths and goes under the lower quay, where
-- the crew come in. Tanks cannot drive on water, but shots fly over it,
-- and the machines of the Sluices ride on it. Two ways cross the canal:
-- the walkway on the upper lock gate (between the piers where the gate
-- guns stand) and the walkway on the lower gate. The way out is at the top
-- of the left towpath.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  skimmers come down the canal in pairs and spray
--   11 s  buoys drift down the lock, breathing rings
--   13 s  Linden waits by the lock-keeper's hut (right towpath): carry her
--         over a gate walkway and up the left towpath to the way out
--   20 s  the gate guns wake on their piers: curtains of water with a
--         wandering gap
--   27 s  skimmers cut in from both sides
--   36 s  pumpjacks walk in and throw fountains
--   48 s  the first eel swims down the canal
--   58 s  the rush: eels, skimmers and buoys together
--   61 s  the gate guns shut down
--   72 s  pumpjacks walk along the lower quay, among the crew
--   88 s  two pumpjacks take up a beat on the towpaths and stay until they
--         are destroyed; a last flight of skimmers
-- Destroying the last machine clears the stage (machines that leave stop
-- counting).

dofile("s/sluices.lua")
Sluices.setLevel(1)

---------------------------------------------------------------------------
-- The map (img/bg/round2_lock.gfx draws these same rectangles).

local CANAL_X, CANAL_W, CANAL_END = 144, 96, 336   -- then the culvert
local UPPER_GATE_Y, LOWER_GATE_Y, GATE_H = 96, 296, 16
local PIERS = {{112, 64}, {240, 64}}     -- 32 x 32 each
local HUT = {296, 16, 64, 48}
local EXIT = {16, 0, 96, 20}

local function buildMap()
    -- The canal, except where the two gate walkways cross it.
    createObstacle(CANAL_X, 0, CANAL_W, UPPER_GATE_Y, 1)
    createObstacle(CANAL_X, UPPER_GATE_Y + GATE_H, CANAL_W, LOWER_GATE_Y - UPPER_GATE_Y - GATE_H, 1)
    createObstacle(CANAL_X, LOWER_GATE_Y + GATE_H, CANAL_W, CANAL_END - LOWER_GATE_Y - GATE_H, 1)
    for _, p in ipairs(PIERS) do createObstacle(p[1], p[2], 32, 32, 1) end
    createObstacle(HUT[1], HUT[2], HUT[3], HUT[4], 1)
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- Skimmers down the canal in pairs.
for i = 0, 2 do
    local f = 3 * S + i * 100
    local traits = {volleys = 2, n = 3, spread = 14, shot = 1.5, low = 200}
    machine(f, Sluices.SKIMMER, 176, -20, 90, 1.7, 7, "skimmer", traits, AFLOAT)
    machine(f + 24, Sluices.SKIMMER, 208, -20, 90, 1.7, 7, "skimmer", traits, AFLOAT)
end

-- Buoys drifting down the lock.
for i = 0, 3 do
    local x = 168 + math.mod(i, 2) * 48
    machine(11 * S + i * 70, Sluices.BUOY, x, -20, 90, 0.45, 11, "buoy",
            {period = 150, n = 8, shot = 1.1, sway = 20}, AFLOAT)
end

-- Linden, lost on an earlier patrol, waits by the hut.
at(13 * S, function() createCaptive(6, 328, 96) end)

-- The gate guns, taking turns.
for i, p in ipairs(PIERS) do
    machine(20 * S, Sluices.GATEGUN, p[1] + 16, p[2] + 16, 90, 0, 60, "gategun",
            {wake = 60, done = 2400, period = 36, rows = 3, rest = 170, width = 150,
             gap = 70, drift = 0.28, speed = 1.35, phase = (i - 1) * 139, jets = 0}, AFLOAT)
end

-- Skimmers from the sides.
for i = 0, 3 do
    local f = 27 * S + i * 60
    local traits = {volleys = 2, n = 3, spread = 16, shot = 1.5, low = 240}
    if math.mod(i, 2) == 0 then
        machine(f, Sluices.SKIMMER, -16, 150 + i * 12, 10, 1.8, 7, "skimmer", traits, AFLOAT)
    else
        machine(f, Sluices.SKIMMER, 400, 150 + i * 12, 170, 1.8, 7, "skimmer", traits, AFLOAT)
    end
end

-- Pumpjacks: one down the left towpath, one in from the right edge.
machine(36 * S, Sluices.PUMPJACK, 60, -24, 90, 0.5, 30, "pumpjack",
        {walk = 140, pumps = 2, n = 6, up = 2.2, spread = 1.0})
machine(39 * S, Sluices.PUMPJACK, 408, 200, 180, 0.5, 30, "pumpjack",
        {walk = 110, pumps = 2, n = 6, up = 2.2, spread = 1.0})

-- The first eel.
machine(48 * S, Sluices.EELHEAD, 192, -30, 90, 1.0, 24, "eel",
        {segments = 6, spacing = 8, sway = 30, period = 180, shotEvery = 110, needles = 3}, AFLOAT)

-- The rush.
machine(58 * S, Sluices.EELHEAD, -30, 170, 0, 1.1, 24, "eel",
        {segments = 7, spacing = 8, sway = 35, period = 160, shotEvery = 100, needles = 3,
         bubbleEvery = 150}, AFLOAT)
machine(62 * S, Sluices.EELHEAD, 192, -30, 90, 1.0, 24, "eel",
        {segments = 6, spacing = 8, sway = 30, period = 180, shotEvery = 110, needles = 3}, AFLOAT)
for i = 0, 5 do
    local f = 59 * S + i * 45
    local x = 60 + math.mod(i * 97, 264)
    machine(f, Sluices.SKIMMER, x, -20, 90, 1.9, 7, "skimmer",
            {volleys = 1, n = 3, spread = 14, shot = 1.6, low = 200}, AFLOAT)
end
for i = 0, 2 do
    machine(64 * S + i * 80, Sluices.BUOY, 180 + i * 12, -20, 90, 0.5, 11, "buoy",
            {period = 130, n = 9, shot = 1.15, sway = 25}, AFLOAT)
end

-- Pumpjacks come along the lower quay, where the crew are.
machine(72 * S, Sluices.PUMPJACK, -24, 372, 0, 0.5, 30, "pumpjack",
        {walk = 150, pumps = 2, n = 4, up = 2.2, spread = 1.0})
machine(74 * S, Sluices.PUMPJACK, 408, 392, 180, 0.5, 30, "pumpjack",
        {walk = 150, pumps = 2, n = 4, up = 2.2, spread = 1.0})
for i = 0, 1 do
    machine(73 * S + i * 90, Sluices.BUOY, 176 + i * 32, -20, 90, 0.5, 11, "buoy",
            {period = 130, n = 9, shot = 1.15, sway = 25}, AFLOAT)
end

-- The last stand: two pumpjacks walk their beats until destroyed.
machine(88 * S, Sluices.PUMPJACK, 72, -24, 90, 0.5, 36, "pumpjack",
        {walk = 150, pumps = 3, n = 7, up = 2.3, spread = 1.1, patrol = {36, 112}, turnAt = 170})
machine(90 * S, Sluices.PUMPJACK, 372, -24, 90, 0.5, 36, "pumpjack",
        {walk = 150, pumps = 3, n = 7, up = 2.3, spread = 1.1, patrol = {268, 350}, turnAt = 170})
for i = 0, 3 do
    machine(92 * S + i * 50, Sluices.SKIMMER, 176 + math.mod(i, 2) * 32, -20, 90, 1.8, 7, "skimmer",
            {volleys = 2, n = 3, spread = 14, shot = 1.6, low = 220}, AFLOAT)
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round2_lock.gfx"))
    Sluices.loadMachines()
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(64, 12)
    setGlobalTimer(170)
    startTimetable()
    playMusic("bgm/stage2.ogg", "ROUND 2  The Upper Lock", "♪ Reedbank Patrol", true)
end

stage_OnStep = runTimetable
