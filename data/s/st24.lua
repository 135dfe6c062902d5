-- Round 2, stage 4: the weir.
--
-- The crew come up against the great weir. Across the top of the field lie
-- the upper pool, the weir crest and the white water of its steps: no tank
-- can go there, and machines come over the weir at will. Below it the
-- apron is cut into three bays by two stone training walls, standing high
-- enough to stop shots from both sides: cover, if one uses it. The way out
-- is a culvert in the left edge of the left bay.
--
-- The timetable:
--    0 s  quiet
--    3 s  skimmers come over the weir in flights
--    9 s  gate guns wake on the weir crest (they shut down at about 38 s)
--   12 s  Myrtle waits in the right bay: bring her round the training
--         walls to the culvert on the far side
--   16 s  eels swim across the upper pool
--   24 s  pumpjacks walk into the side bays and work them until destroyed
--   32 s  buoys drift over the weir and down across the apron
--   42 s  skimmers from the sides, down into the bays
--   50 s  eels come over the weir and down the field
--   60 s  the gate guns wake again (until about 86 s)
--   72 s  the rush: skimmers, buoys and an eel
--   90 s  pumpjacks in the bays again, lobbing; eels circling the pool
-- Destroying the last machine clears the stage.

dofile("s/sluices.lua")
Sluices.setLevel(4)

---------------------------------------------------------------------------
-- The map (img/bg/round2_weir.gfx draws these same rectangles).

local POOL = {0, 0, 384, 144}
local CREST = {0, 144, 384, 24}
local STEPS = {0, 168, 384, 56}
local WALLS = {{120, 224, 16, 112}, {248, 224, 16, 112}}
-- 0.4: above tanks, walkers and everything that rides the water (0.3), so
-- the walls stop shots from either side.
local WALL_HEIGHT = 4
local CULVERT = {0, 236, 16, 48}

local function buildMap()
    for _, b in ipairs({POOL, CREST, STEPS}) do createObstacle(b[1], b[2], b[3], b[4], 1) end
    for _, w in ipairs(WALLS) do setMapHeight(w[1], w[2], w[3], w[4], WALL_HEIGHT) end
    createObstacle(CULVERT[1], CULVERT[2], CULVERT[3], CULVERT[4], 16)
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND
local CREST_Y = 156

-- Skimmers over the weir.
for w = 0, 2 do
    for i = 0, 3 do
        local f = 3 * S + w * 4 * S + i * 16
        local x = 72 + i * 80 + (w == 1 and 40 or 0)
        machine(f, Sluices.SKIMMER, x, -20, 90, 2.0, 9, "skimmer",
                {volleys = 2, n = 4, spread = 13, shot = 1.7, twin = (w == 2), low = 280}, AFLOAT)
    end
end

-- Gate guns on the crest.
for i, x in ipairs({96, 288}) do
    machine(9 * S, Sluices.GATEGUN, x, CREST_Y, 90, 0, 75, "gategun",
            {wake = 60, done = 1700, period = 30, rows = 5, rest = 150, width = 160,
             gap = 62, drift = 0.3, speed = 1.45, phase = (i - 1) * 150, jets = 2}, AFLOAT)
end

at(12 * S, function() createCaptive(7, 324, 250) end)

-- Eels across the pool.
machine(16 * S, Sluices.EELHEAD, 414, 50, 180, 1.2, 30, "eel",
        {segments = 9, spacing = 7, sway = 40, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 110}, AFLOAT)
machine(19 * S, Sluices.EELHEAD, -30, 105, 0, 1.2, 30, "eel",
        {segments = 9, spacing = 7, sway = 40, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 110}, AFLOAT)

-- Pumpjacks working the side bays.
machine(24 * S, Sluices.PUMPJACK, -24, 280, 0, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 3, n = 8, up = 2.4, spread = 1.2, patrol = {24, 96}})
machine(26 * S, Sluices.PUMPJACK, 408, 280, 180, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 3, n = 8, up = 2.4, spread = 1.2, patrol = {288, 360}})

-- Buoys over the weir.
for i = 0, 4 do
    machine(32 * S + i * 50, Sluices.BUOY, 60 + math.mod(i * 113, 264), -20, 90, 0.6, 14, "buoy",
            {period = 110, n = 12, shot = 1.2, sway = 30, spite = 6}, AFLOAT)
end

-- Skimmers from the sides, down into the bays.
for i = 0, 5 do
    local f = 42 * S + i * 40
    local traits = {volleys = 3, n = 4, spread = 13, shot = 1.7, twin = true, low = 320}
    if math.mod(i, 2) == 0 then
        machine(f, Sluices.SKIMMER, -16, 200 + i * 10, 20, 2.0, 9, "skimmer", traits, AFLOAT)
    else
        machine(f, Sluices.SKIMMER, 400, 200 + i * 10, 160, 2.0, 9, "skimmer", traits, AFLOAT)
    end
end

-- Eels over the weir and down the field.
machine(50 * S, Sluices.EELHEAD, 140, -30, 90, 1.1, 30, "eel",
        {segments = 8, spacing = 8, sway = 35, period = 170, shotEvery = 100, needles = 4,
         bubbleEvery = 120}, AFLOAT)
machine(54 * S, Sluices.EELHEAD, 244, -30, 90, 1.1, 30, "eel",
        {segments = 8, spacing = 8, sway = 35, period = 170, shotEvery = 100, needles = 4,
         bubbleEvery = 120}, AFLOAT)

-- The gate guns wake again.
for i, x in ipairs({96, 288}) do
    machine(60 * S, Sluices.GATEGUN, x, CREST_Y, 90, 0, 75, "gategun",
            {wake = 60, done = 1500, period = 28, rows = 5, rest = 140, width = 160,
             gap = 60, drift = 0.34, speed = 1.5, phase = (i - 1) * 140, jets = 2}, AFLOAT)
end

-- The rush.
for i = 0, 5 do
    machine(72 * S + i * 35, Sluices.SKIMMER, 50 + math.mod(i * 131, 284), -20, 90, 2.1, 9, "skimmer",
            {volleys = 2, n = 5, spread = 12, shot = 1.8, low = 260}, AFLOAT)
end
for i = 0, 2 do
    machine(74 * S + i * 60, Sluices.BUOY, 100 + i * 92, -20, 90, 0.6, 14, "buoy",
            {period = 100, n = 12, shot = 1.25, sway = 30, spite = 8}, AFLOAT)
end
machine(76 * S, Sluices.EELHEAD, 414, 80, 180, 1.2, 30, "eel",
        {segments = 9, spacing = 7, sway = 45, period = 140, shotEvery = 90, needles = 4,
         bubbleEvery = 100}, AFLOAT)

-- The last stand: pumpjacks in the bays, eels circling the pool.
machine(90 * S, Sluices.PUMPJACK, -24, 300, 0, 0.55, 44, "pumpjack",
        {walk = 120, pumps = 3, n = 8, up = 2.5, spread = 1.2, lobs = 3, patrol = {24, 96}})
machine(90 * S, Sluices.PUMPJACK, 408, 300, 180, 0.55, 44, "pumpjack",
        {walk = 120, pumps = 3, n = 8, up = 2.5, spread = 1.2, lobs = 3, patrol = {288, 360}})
machine(92 * S, Sluices.EELHEAD, 268, -30, 90, 1.2, 32, "eel",
        {segments = 8, spacing = 7, sway = 20, period = 120, turn = 0.9, turnFrom = 80, leaveAfter = 1500,
         shotEvery = 100, needles = 4, bubbleEvery = 120}, AFLOAT)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round2_weir.gfx"))
    Sluices.loadMachines()
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(10, 260)
    setGlobalTimer(190)
    startTimetable()
    playMusic("bgm/st24.ogg", "ROUND 2  The Weir", "♪ Over the Weir", true)
end

stage_OnStep = runTimetable
