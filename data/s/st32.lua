-- Round 3, stage 2: the rail sidings.
--
-- Three rail lines cross the sidings where the works sort their ore and
-- their pig iron; stacks of ingots stand between them, and stop tanks,
-- crawlers and every shot fired on the ground: cover for whoever stands
-- behind them, walls for whoever is caught between. The carts come in
-- trains. The fence closes the top; the way out is the siding that runs
-- off at the left, above the first line.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  wisps
--    8 s  a train of three carts on the top line
--   16 s  a train on the middle line, throwing ore
--   24 s  bellows and wisps
--   32 s  a crawler between the lines
--   40 s  a pourer along the gantry
--   50 s  tuyeres on both walls
--   62 s  trains on the top and bottom lines at once
--   76 s  bellows in threes, a crawler
--   90 s  two pourers, a train on the middle line
--  104 s  wisps from both sides, carts
--  116 s  the last tuyeres, a crawler and a train: the tuyeres burn until
--         they are put out

dofile("s/cinder.lua")
setPace(1.35)
Cinder.level = 2


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round3_sidings.gfx) draws the rails,
-- the stacks and the fence on exactly these cells.

local RAILS = {96, 196, 296}
local STACKS = {
    {40, 138, 44, 22}, {170, 142, 44, 22}, {300, 138, 44, 22},
    {100, 238, 44, 22}, {240, 238, 44, 22},
    {34, 344, 40, 20}, {310, 344, 40, 20},
}
local FENCE_H = 20
local EXIT = {0, 36, 22, 40}

local function buildMap()
    for _, s in ipairs(STACKS) do
        createObstacle(s[1], s[2], s[3], s[4], 3)   -- stops tanks, walkers and shots
    end
    createObstacle(0, 0, 384, FENCE_H, 3)
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- Traits.

-- A train of n carts on a rail from one side: the cars keep their places
-- behind the first, so each stops a car's length short of the one ahead.
local function train(frame, n, rail, fromLeft, stops, shot, life)
    local y = RAILS[rail]
    for i = 0, n - 1 do
        local path = {}
        local back = (fromLeft and -1 or 1) * 30 * i
        for _, x in ipairs(stops) do table.insert(path, {x + back, y, 90}) end
        table.insert(path, {fromLeft and 440 or -56, y})
        local s = traits{speed = 1.8, shot = shot, path = path}
        local x0 = fromLeft and -20 or 404
        machine(frame + i * 17, Cinder.CART, x0, y, fromLeft and 0 or 180, 1.8, life or 16, "cart", s)
    end
end

local crawlAcross = traits{speed = 0.55, path = {{330, 226, 60}, {192, 226, 70}, {60, 226, 60}, {-40, 226}}}
local crawlLow = traits{speed = 0.55, path = {{60, 330, 60}, {192, 330, 70}, {330, 400, 60}, {420, 400}}}

local function bellowsTo(x, y, outX)
    return traits{speed = 1.5, path = {{x, y, 170}, {outX, -60}}}
end

local pourLR = traits{speed = 1.0, path = {{100, 50, 110}, {280, 50, 110}, {440, 50}}}
local pourRL = traits{speed = 1.0, path = {{284, 50, 110}, {104, 50, 110}, {-60, 50}}}

local wispR = traits{curve = 0.8, fire = {36, 90}}
local wispL = traits{curve = -0.8, fire = {36, 90}}

local tuyereL1 = traits{from = 250, to = 330, stay = 1500}
local tuyereR1 = traits{from = 330, to = 250, stay = 1500, beat = 125}
local tuyereL2 = traits{from = 120, to = 320, slide = 0.4}
local tuyereR2 = traits{from = 320, to = 120, slide = 0.4, beat = 125}

---------------------------------------------------------------------------
-- The timetable.

Cinder.wispStream(3 * SECOND, 6, 20, -12, 60, 18, 1.7, wispR)

train(8 * SECOND, 3, 1, true, {120, 250}, "fan")
train(16 * SECOND, 3, 2, false, {140}, "ore")

machine(24 * SECOND, Cinder.BELLOWS, 90, -20, 90, 1.5, 16, "bellows", bellowsTo(100, 160, 30), HOVER)
machine(25 * SECOND, Cinder.BELLOWS, 294, -20, 90, 1.5, 16, "bellows", bellowsTo(284, 170, 354), HOVER)
Cinder.wispStream(27 * SECOND, 6, 20, 396, 70, 162, 1.7, wispL)

machine(32 * SECOND, Cinder.CRAWLER, 404, 226, 180, 0.55, 26, "crawler", crawlAcross)

machine(40 * SECOND, Cinder.POURER, -30, 50, 0, 1.0, 30, "pourer", pourLR, HOVER)
Cinder.wispStream(44 * SECOND, 5, 24, 396, 60, 165, 1.7, wispL)

machine(50 * SECOND, Cinder.TUYERE, 16, 250, 0, 0, 32, "tuyere", tuyereL1)
machine(51 * SECOND, Cinder.TUYERE, 368, 330, 180, 0, 32, "tuyere", tuyereR1)

train(62 * SECOND, 3, 1, false, {270, 140}, "stream")
train(64 * SECOND, 3, 3, true, {250}, "fan")

for i = 0, 2 do
    machine(76 * SECOND + i * 30, Cinder.BELLOWS, 70 + i * 120, -20, 90, 1.5, 16, "bellows",
        bellowsTo(72 + i * 120, 150 + math.mod(i, 2) * 50, 20 + i * 170), HOVER)
end
machine(80 * SECOND, Cinder.CRAWLER, -20, 330, 0, 0.55, 26, "crawler", crawlLow)

machine(90 * SECOND, Cinder.POURER, -30, 50, 0, 1.0, 30, "pourer", pourLR, HOVER)
machine(92 * SECOND, Cinder.POURER, 414, 50, 180, 1.0, 30, "pourer", pourRL, HOVER)
train(96 * SECOND, 3, 2, true, {250}, "ore")

Cinder.wispStream(104 * SECOND, 6, 18, -12, 50, 20, 1.8, wispR)
Cinder.wispStream(105 * SECOND, 6, 18, 396, 90, 160, 1.8, wispL)
train(108 * SECOND, 2, 3, false, {130}, "stream")

machine(116 * SECOND, Cinder.TUYERE, 16, 120, 0, 0, 36, "tuyere", tuyereL2)
machine(117 * SECOND, Cinder.TUYERE, 368, 320, 180, 0, 36, "tuyere", tuyereR2)
machine(119 * SECOND, Cinder.CRAWLER, 404, 226, 180, 0.55, 26, "crawler", crawlAcross)
train(122 * SECOND, 3, 1, true, {130, 260}, "fan")

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round3_sidings.gfx"))
    Cinder.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(12, 56)
    startTimetable(200)
    playMusic("bgm/st32.ogg", "ROUND 3  The Rail Sidings", "♪ Sparks on the Rails", true)
end

stage_OnStep = Cinder.step
