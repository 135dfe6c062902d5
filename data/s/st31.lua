-- Round 3, stage 1: the slag yards.
--
-- The crew come down off the moor into the yards of the Cinderworks at
-- dusk. A rail line crosses the yard from side to side; below it lie the
-- heaps of slag tipped from the furnaces, which stop tanks, crawlers and
-- every shot fired on the ground (what flies passes over them). The yard
-- wall closes the top of the field; the way out is its gate at the top
-- right, past the rail.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  wisps blown off the furnaces, curving across
--    9 s  ore carts run the rail and stop to fire
--   18 s  a slag crawler comes round the heaps, leaving cinders
--   27 s  bellows drones hover and blow sparks
--   36 s  carts again, throwing ore; wisps
--   45 s  a crucible pourer glides over the yard and pours
--   56 s  two crawlers round the heaps; a cart streams rice
--   68 s  tuyeres on both walls: beams across the floor
--   82 s  bellows in threes, carts between them
--   98 s  two pourers and a crawler
--  112 s  the last tuyeres wake: they burn until they are put out

dofile("s/cinder.lua")
setPace(1.3)
Cinder.level = 1


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round3_yard.gfx) draws the rail, the
-- heaps and the wall on exactly these cells.

local RAIL_Y = 132
-- Heaps: centre x, centre y, half width, half height (ellipses, raised in
-- strips of 4 rows).
local HEAPS = {
    {86, 262, 44, 24},
    {292, 228, 40, 22},
    {196, 330, 30, 18},
}
local HEAP_HEIGHT = 2        -- 0.2: stops what is on the ground only
local WALL_H = 26            -- the yard wall along the top
local GATE_FROM, GATE_TO = 300, 352

local function buildMap()
    for _, h in ipairs(HEAPS) do
        local cx, cy, rx, ry = h[1], h[2], h[3], h[4]
        for top = cy - ry, cy + ry - 1, 4 do
            local t = (top + 2 - cy) / ry
            local half = math.floor(rx * math.sqrt(math.max(0, 1 - t * t)) + 0.5)
            if half > 0 then setMapHeight(cx - half, top, 2 * half, 4, HEAP_HEIGHT) end
        end
    end
    -- The wall stops tanks, walkers and shots; the gate in it is the way out.
    createObstacle(0, 0, GATE_FROM, WALL_H, 3)
    createObstacle(GATE_TO, 0, 384 - GATE_TO, WALL_H, 3)
    createObstacle(GATE_FROM, 0, GATE_TO - GATE_FROM, WALL_H - 4, 16)
end

---------------------------------------------------------------------------
-- Traits.

-- Carts along the rail: from the left they stop at the left and middle of
-- the yard, from the right at the right and middle.
local cartL = traits{speed = 1.6, shot = "fan", path = {{110, RAIL_Y, 70}, {250, RAIL_Y, 70}, {420, RAIL_Y}}}
local cartR = traits{speed = 1.6, shot = "fan", path = {{274, RAIL_Y, 70}, {134, RAIL_Y, 70}, {-40, RAIL_Y}}}
local oreL = traits{speed = 1.7, shot = "ore", path = {{160, RAIL_Y, 70}, {420, RAIL_Y}}}
local oreR = traits{speed = 1.7, shot = "ore", path = {{224, RAIL_Y, 70}, {-40, RAIL_Y}}}
local streamL = traits{speed = 1.5, shot = "stream", path = {{192, RAIL_Y, 80}, {420, RAIL_Y}}}
local streamR = traits{speed = 1.5, shot = "stream", path = {{192, RAIL_Y, 80}, {-40, RAIL_Y}}}

-- Crawlers: in from a side below the rail, round the heaps, and out at
-- the other side.
local crawlIn = traits{speed = 0.5, path = {{60, 180, 70}, {196, 196, 70}, {360, 190, 50}, {420, 190}}}
local crawlLeft = traits{speed = 0.5, path = {{340, 300, 70}, {250, 300}, {150, 284, 70}, {20, 320, 70}, {-40, 320}}}
local crawlRight = traits{speed = 0.5, path = {{40, 330, 70}, {130, 380, 70}, {260, 290, 70}, {420, 290}}}

-- Bellows: fly in to a spot, blow twice, fly on down and away.
local function bellowsTo(x, y, outX)
    return traits{speed = 1.4, path = {{x, y, 170}, {outX, -60}}}
end

-- Pourers on the overhead gantry along the wall.
local pourLR = traits{speed = 0.9, path = {{110, 60, 110}, {270, 60, 110}, {440, 60}}}
local pourRL = traits{speed = 0.9, path = {{290, 60, 110}, {150, 60, 110}, {-60, 60}}}

-- Wisps.
local wispCurveR = traits{curve = 0.9, fire = {40}}
local wispCurveL = traits{curve = -0.9, fire = {40}}
local wispTwice = traits{fire = {30, 80}}

-- Tuyeres: one on each wall, sliding along part of it.
local tuyereL1 = traits{from = 190, to = 300, stay = 1500}
local tuyereR1 = traits{from = 320, to = 210, stay = 1500, beat = 125}
local tuyereL2 = traits{from = 170, to = 260, beat = 0}
local tuyereR2 = traits{from = 360, to = 270, beat = 125}

---------------------------------------------------------------------------
-- The timetable.

-- Wisps curving across.
Cinder.wispStream(3 * SECOND, 5, 24, -12, 60, 20, 1.6, wispCurveR)
Cinder.wispStream(6 * SECOND, 5, 24, 396, 80, 160, 1.6, wispCurveL)

-- Carts along the rail.
machine(9 * SECOND, Cinder.CART, -20, RAIL_Y, 0, 1.6, 14, "cart", cartL)
machine(12 * SECOND, Cinder.CART, 404, RAIL_Y, 180, 1.6, 14, "cart", cartR)

-- A crawler down through the yard.
machine(18 * SECOND, Cinder.CRAWLER, -20, 180, 0, 0.5, 24, "crawler", crawlIn)
Cinder.wispStream(21 * SECOND, 4, 30, 396, 50, 170, 1.7, wispTwice)

-- Bellows.
machine(27 * SECOND, Cinder.BELLOWS, 80, -20, 90, 1.4, 14, "bellows", bellowsTo(100, 190, 40), HOVER)
machine(28 * SECOND, Cinder.BELLOWS, 304, -20, 90, 1.4, 14, "bellows", bellowsTo(284, 170, 344), HOVER)

-- Carts with ore; wisps.
machine(36 * SECOND, Cinder.CART, -20, RAIL_Y, 0, 1.7, 16, "cart", oreL)
machine(38 * SECOND, Cinder.CART, 404, RAIL_Y, 180, 1.7, 16, "cart", oreR)
Cinder.wispStream(40 * SECOND, 6, 20, -12, 50, 15, 1.7, wispCurveR)

-- A pourer over the yard.
machine(45 * SECOND, Cinder.POURER, -30, 60, 0, 0.9, 28, "pourer", pourLR, HOVER)

-- Crawlers round the heaps, a cart streaming rice.
machine(56 * SECOND, Cinder.CRAWLER, 404, 300, 180, 0.5, 24, "crawler", crawlLeft)
machine(58 * SECOND, Cinder.CRAWLER, -20, 330, 0, 0.5, 24, "crawler", crawlRight)
machine(62 * SECOND, Cinder.CART, -20, RAIL_Y, 0, 1.5, 16, "cart", streamL)

-- Tuyeres on both walls; wisps.
machine(68 * SECOND, Cinder.TUYERE, 16, 190, 0, 0, 30, "tuyere", tuyereL1)
machine(69 * SECOND, Cinder.TUYERE, 368, 320, 180, 0, 30, "tuyere", tuyereR1)
Cinder.wispStream(72 * SECOND, 5, 26, 396, 60, 165, 1.7, wispCurveL)

-- Bellows in threes with carts between.
for i = 0, 2 do
    machine(82 * SECOND + i * 30, Cinder.BELLOWS, 70 + i * 120, -20, 90, 1.4, 14, "bellows",
        bellowsTo(80 + i * 112, 150 + math.mod(i, 2) * 40, 40 + i * 150), HOVER)
end
machine(86 * SECOND, Cinder.CART, 404, RAIL_Y, 180, 1.6, 16, "cart", cartR)
machine(90 * SECOND, Cinder.CART, -20, RAIL_Y, 0, 1.6, 16, "cart", cartL)

-- Two pourers and a crawler.
machine(98 * SECOND, Cinder.POURER, -30, 60, 0, 0.9, 28, "pourer", pourLR, HOVER)
machine(100 * SECOND, Cinder.POURER, 414, 60, 180, 0.9, 28, "pourer", pourRL, HOVER)
machine(103 * SECOND, Cinder.CRAWLER, -20, 180, 0, 0.5, 24, "crawler", crawlIn)
Cinder.wispStream(106 * SECOND, 6, 22, -12, 70, 20, 1.7, wispCurveR)

-- The last tuyeres burn until they are put out; a cart and bellows with them.
machine(112 * SECOND, Cinder.TUYERE, 16, 170, 0, 0, 34, "tuyere", tuyereL2)
machine(113 * SECOND, Cinder.TUYERE, 368, 360, 180, 0, 34, "tuyere", tuyereR2)
machine(116 * SECOND, Cinder.CART, 404, RAIL_Y, 180, 1.7, 16, "cart", oreR)
machine(120 * SECOND, Cinder.BELLOWS, 192, -20, 90, 1.4, 14, "bellows", bellowsTo(192, 180, 300), HOVER)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round3_yard.gfx"))
    Cinder.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(326, 12)
    startTimetable(200)
    playMusic("bgm/stage3.ogg", "ROUND 3  The Slag Yards", "♪ Foundry Thunder", true)
end

stage_OnStep = Cinder.step
