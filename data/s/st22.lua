-- Round 2, stage 2: the reservoir.
--
-- Above the dam lies the reservoir. The crew drive on the dam crest and the
-- apron below it; everything above the crest is water, except a pier that
-- runs up the middle to the valve tower (the way out is the hatch on the
-- tower) and a jetty on the left that ends at a landing. Machines ride the
-- open water where no tank can follow; pumpjacks walk the crest itself.
--
-- The timetable:
--    0 s  quiet
--    3 s  a line of buoys drifts across the reservoir
--   10 s  skimmers come down in flights of five
--   15 s  Myrtle waits on the jetty's landing: bring her down the jetty,
--         along the crest and up the pier to the tower
--   20 s  pumpjacks walk the crest from both ends
--   31 s  eels cross the reservoir
--   43 s  skimmers from both sides with twin sprays, buoys behind them
--   56 s  pumpjacks again, now also lobbing water where the tanks stand
--   66 s  eels and skimmer pairs
--   78 s  a convoy of buoys drifts down onto the dam
--   88 s  two pumpjacks hold the crest until destroyed; two eels circle
-- Destroying the last machine clears the stage.

dofile("s/sluices.lua")
Sluices.setLevel(2)

---------------------------------------------------------------------------
-- The map (img/bg/round2_reservoir.gfx draws these same rectangles).

-- The water: everything above the crest (y 300) except the tower
-- (144..239 x 8..63), the pier (176..207 x 64..299), the landing
-- (24..87 x 172..203) and the jetty (40..71 x 204..299).
local WATER = {
    {0, 0, 384, 8},
    {0, 8, 144, 56}, {240, 8, 144, 56},
    {0, 64, 176, 108}, {208, 64, 176, 108},
    {0, 172, 24, 32}, {88, 172, 88, 32}, {208, 172, 176, 32},
    {0, 204, 40, 96}, {72, 204, 104, 96}, {208, 204, 176, 96},
}
local EXIT = {168, 8, 48, 24}
local CREST_Y = 320    -- the middle of the dam crest (300..339)

local function buildMap()
    for _, w in ipairs(WATER) do createObstacle(w[1], w[2], w[3], w[4], 1) end
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- A line of buoys drifting across.
for i = 0, 4 do
    machine(3 * S + i * 40, Sluices.BUOY, -20, 70 + i * 36, 0, 0.5, 14, "buoy",
            {period = 140, n = 9, shot = 1.15, sway = 15}, AFLOAT)
end

-- Skimmers in flights of five, spread across the top.
for w = 0, 1 do
    for i = 0, 4 do
        local f = 10 * S + w * 6 * S + i * 14
        local x = 64 + i * 64
        machine(f, Sluices.SKIMMER, x, -20, 90, 1.8, 8, "skimmer",
                {volleys = 2, n = 3, spread = 15, shot = 1.6, low = 240}, AFLOAT)
    end
end

at(15 * S, function() createCaptive(7, 56, 186) end)

-- Pumpjacks along the crest.
machine(20 * S, Sluices.PUMPJACK, -24, CREST_Y, 0, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 2, n = 7, up = 2.3, spread = 1.1})
machine(22 * S, Sluices.PUMPJACK, 408, CREST_Y, 180, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 2, n = 7, up = 2.3, spread = 1.1})

-- Eels crossing the reservoir.
machine(31 * S, Sluices.EELHEAD, 410, 90, 180, 1.1, 30, "eel",
        {segments = 7, spacing = 8, sway = 40, period = 170, shotEvery = 100, needles = 3,
         bubbleEvery = 140}, AFLOAT)
machine(34 * S, Sluices.EELHEAD, -30, 210, 0, 1.1, 30, "eel",
        {segments = 7, spacing = 8, sway = 40, period = 170, shotEvery = 100, needles = 3,
         bubbleEvery = 140}, AFLOAT)

-- Skimmers from both sides, throwing two sprays at once.
for i = 0, 5 do
    local f = 43 * S + i * 50
    local traits = {volleys = 2, n = 3, spread = 16, shot = 1.6, twin = true, low = 250}
    if math.mod(i, 2) == 0 then
        machine(f, Sluices.SKIMMER, -16, 110 + i * 16, 15, 1.9, 9, "skimmer", traits, AFLOAT)
    else
        machine(f, Sluices.SKIMMER, 400, 110 + i * 16, 165, 1.9, 9, "skimmer", traits, AFLOAT)
    end
end
for i = 0, 2 do
    machine(47 * S + i * 60, Sluices.BUOY, 80 + i * 112, -20, 90, 0.45, 14, "buoy",
            {period = 130, n = 10, shot = 1.2, sway = 20}, AFLOAT)
end

-- Pumpjacks that lob.
machine(56 * S, Sluices.PUMPJACK, -24, CREST_Y, 0, 0.55, 42, "pumpjack",
        {walk = 120, pumps = 3, n = 7, up = 2.3, spread = 1.1, lobs = 3})
machine(58 * S, Sluices.PUMPJACK, 408, CREST_Y, 180, 0.55, 42, "pumpjack",
        {walk = 120, pumps = 3, n = 7, up = 2.3, spread = 1.1, lobs = 3})

-- Eels and skimmer pairs.
machine(66 * S, Sluices.EELHEAD, 410, 130, 180, 1.2, 30, "eel",
        {segments = 8, spacing = 8, sway = 45, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 130}, AFLOAT)
for i = 0, 2 do
    local f = 68 * S + i * 90
    local traits = {volleys = 2, n = 4, spread = 13, shot = 1.7, low = 240}
    machine(f, Sluices.SKIMMER, 120, -20, 90, 1.9, 9, "skimmer", traits, AFLOAT)
    machine(f + 20, Sluices.SKIMMER, 264, -20, 90, 1.9, 9, "skimmer", traits, AFLOAT)
end

-- A convoy of buoys drifting down onto the dam.
for i = 0, 5 do
    machine(78 * S + i * 45, Sluices.BUOY, 100 + math.mod(i * 71, 184), -20, 90, 0.5, 14, "buoy",
            {period = 120, n = 10, shot = 1.2, sway = 30}, AFLOAT)
end

-- The last stand.
machine(88 * S, Sluices.PUMPJACK, -24, CREST_Y, 0, 0.55, 46, "pumpjack",
        {walk = 130, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 3, patrol = {24, 170}})
machine(88 * S, Sluices.PUMPJACK, 408, CREST_Y, 180, 0.55, 46, "pumpjack",
        {walk = 130, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 3, patrol = {214, 360}})
machine(91 * S, Sluices.EELHEAD, 410, 80, 180, 1.1, 32, "eel",
        {segments = 8, spacing = 8, sway = 40, period = 170, shotEvery = 100, needles = 4,
         bubbleEvery = 140}, AFLOAT)
machine(94 * S, Sluices.EELHEAD, -30, 220, 0, 1.1, 32, "eel",
        {segments = 8, spacing = 8, sway = 40, period = 170, shotEvery = 100, needles = 4,
         bubbleEvery = 140}, AFLOAT)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round2_reservoir.gfx"))
    Sluices.loadMachines()
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(192, 20)
    setGlobalTimer(180)
    startTimetable()
    playMusic("bgm/st22.ogg", "ROUND 2  The Reservoir", "♪ Still Water, Deep Water", true)
end

stage_OnStep = runTimetable
