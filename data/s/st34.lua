-- Round 3, stage 4: the conveyor hall.
--
-- Two belts carry the castings across the hall, the upper one to the
-- right, the lower one to the left. They carry whatever lies on them: a
-- tank that stops on a belt rides along, and so do the cinders the
-- crawlers drop. Casting boxes stand between and below the belts and stop
-- tanks, crawlers and every shot fired on the ground. Tuyeres in the walls
-- throw their beams across the hall, and two in the top wall throw them
-- down it. The way out is the door at the top right.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  wisps
--    8 s  a crawler rides the lower belt, dropping cinders that ride too
--   16 s  tuyeres on both walls
--   26 s  a pourer over the belts
--   36 s  bellows and wisps
--   46 s  two crawlers on the upper belt
--   58 s  tuyeres in the top wall, a pourer
--   72 s  bellows in threes
--   84 s  wisps and a crawler
--   94 s  two pourers, tuyeres on the walls again
--  110 s  the last tuyeres, bellows and a crawler: the tuyeres burn until
--         they are put out

dofile("s/cinder.lua")
setPace(1.45)
Cinder.level = 4


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round3_belts.gfx) draws these.

-- The belts: top, height, pixels a frame.
local BELTS = {{140, 32, 0.4}, {280, 32, -0.4}}
local BOXES = {{80, 205, 40, 30}, {264, 205, 40, 30}, {172, 352, 40, 26}}
local WALL_H = 24
local EXIT = {330, 0, 54, 20}

local function buildMap()
    for _, b in ipairs(BOXES) do createObstacle(b[1], b[2], b[3], b[4], 3) end
    createObstacle(0, 0, EXIT[1], WALL_H, 3)
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

for _, b in ipairs(BELTS) do table.insert(Cinder.belts, {b[1], b[1] + b[2], b[3]}) end

---------------------------------------------------------------------------
-- Traits.

local UPPER, LOWER = 156, 296     -- the belts' middles

local crawlLower = traits{speed = 0.5, trail = 12, path = {{300, LOWER, 40}, {120, LOWER, 60}, {-40, LOWER}}}
local crawlUpperL = traits{speed = 0.5, trail = 12, path = {{90, UPPER, 50}, {230, UPPER, 60}, {420, UPPER}}}
local crawlUpperR = traits{speed = 0.5, trail = 12, path = {{300, UPPER, 50}, {160, UPPER, 60}, {-40, UPPER}}}
local crawlDown = traits{speed = 0.55, trail = 12, path = {{192, 100, 30}, {192, 250, 60}, {40, 250, 40},
    {40, 420, 60}, {-40, 420}}}

local function bellowsTo(x, y, outX)
    return traits{speed = 1.6, path = {{x, y, 170}, {outX, -60}}}
end

local pourLR = traits{speed = 1.0, path = {{100, 60, 110}, {280, 60, 110}, {440, 60}}}
local pourRL = traits{speed = 1.0, path = {{284, 60, 110}, {104, 60, 110}, {-60, 60}}}

local wispR = traits{curve = 0.9, fire = {36, 90}}
local wispL = traits{curve = -0.9, fire = {36, 90}}

local wallL1 = traits{from = 190, to = 260, stay = 1400}
local wallR1 = traits{from = 330, to = 240, stay = 1400, beat = 125}
local topL = traits{face = 90, from = 40, to = 170, stay = 1400, slide = 0.35}
local topR = traits{face = 90, from = 344, to = 214, stay = 1400, slide = 0.35, beat = 125}
local wallL2 = traits{from = 360, to = 200, stay = 1200, slide = 0.4}
local wallR2 = traits{from = 200, to = 360, stay = 1200, slide = 0.4, beat = 125}
local lastL = traits{from = 190, to = 420, slide = 0.4}
local lastTop = traits{face = 90, from = 150, to = 234, slide = 0.2, beat = 125}

---------------------------------------------------------------------------
-- The timetable.

Cinder.wispStream(3 * SECOND, 6, 18, -12, 70, 18, 1.8, wispR)

machine(8 * SECOND, Cinder.CRAWLER, 404, LOWER, 180, 0.5, 28, "crawler", crawlLower)
Cinder.wispStream(11 * SECOND, 6, 18, 396, 90, 162, 1.8, wispL)

machine(16 * SECOND, Cinder.TUYERE, 16, 190, 0, 0, 34, "tuyere", wallL1)
machine(17 * SECOND, Cinder.TUYERE, 368, 330, 180, 0, 34, "tuyere", wallR1)

machine(26 * SECOND, Cinder.POURER, -30, 60, 0, 1.0, 32, "pourer", pourLR, HOVER)

machine(36 * SECOND, Cinder.BELLOWS, 80, -20, 90, 1.6, 18, "bellows", bellowsTo(96, 226, 20), HOVER)
machine(37 * SECOND, Cinder.BELLOWS, 304, -20, 90, 1.6, 18, "bellows", bellowsTo(288, 226, 364), HOVER)
Cinder.wispStream(40 * SECOND, 6, 18, -12, 60, 20, 1.8, wispR)

machine(46 * SECOND, Cinder.CRAWLER, -20, UPPER, 0, 0.5, 28, "crawler", crawlUpperL)
machine(49 * SECOND, Cinder.CRAWLER, 404, UPPER, 180, 0.5, 28, "crawler", crawlUpperR)

machine(58 * SECOND, Cinder.TUYERE, 40, 34, 90, 0, 34, "tuyere", topL)
machine(59 * SECOND, Cinder.TUYERE, 344, 34, 90, 0, 34, "tuyere", topR)
machine(62 * SECOND, Cinder.POURER, 414, 60, 180, 1.0, 32, "pourer", pourRL, HOVER)

for i = 0, 2 do
    machine(72 * SECOND + i * 30, Cinder.BELLOWS, 60 + i * 132, -20, 90, 1.6, 18, "bellows",
        bellowsTo(70 + i * 122, 110 + math.mod(i, 2) * 130, 20 + i * 170), HOVER)
end

Cinder.wispStream(84 * SECOND, 6, 16, 396, 80, 165, 1.9, wispL)
machine(86 * SECOND, Cinder.CRAWLER, 192, -20, 90, 0.55, 28, "crawler", crawlDown)

machine(94 * SECOND, Cinder.POURER, -30, 60, 0, 1.0, 32, "pourer", pourLR, HOVER)
machine(96 * SECOND, Cinder.POURER, 414, 60, 180, 1.0, 32, "pourer", pourRL, HOVER)
machine(98 * SECOND, Cinder.TUYERE, 16, 360, 0, 0, 34, "tuyere", wallL2)
machine(99 * SECOND, Cinder.TUYERE, 368, 200, 180, 0, 34, "tuyere", wallR2)

machine(110 * SECOND, Cinder.TUYERE, 16, 190, 0, 0, 38, "tuyere", lastL)
machine(111 * SECOND, Cinder.TUYERE, 150, 34, 90, 0, 32, "tuyere", lastTop)
machine(113 * SECOND, Cinder.BELLOWS, 120, -20, 90, 1.6, 18, "bellows", bellowsTo(130, 220, 20), HOVER)
machine(114 * SECOND, Cinder.BELLOWS, 264, -20, 90, 1.6, 18, "bellows", bellowsTo(254, 230, 364), HOVER)
machine(118 * SECOND, Cinder.CRAWLER, 404, LOWER, 180, 0.5, 28, "crawler", crawlLower)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round3_belts.gfx"))
    Cinder.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(356, 12)
    startTimetable(200)
    playMusic("bgm/st34.ogg", "ROUND 3  The Conveyor Hall", "♪ Endless Belt", true)
end

stage_OnStep = Cinder.step
