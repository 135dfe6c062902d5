-- Round 4, stage 2: the gear bridges.
--
-- Inside the Spire's lower works, three iron landings hang over two pits
-- where the great gears turn. Tanks and walkers cannot cross a pit except
-- by its bridges (two on the upper pit, at the sides; one on the lower, in
-- the middle); shots and whatever flies pass over them. The crew come in
-- on the lowest landing and the way on is the gate at the top, so a team
-- that wants to leave early must cross by the middle bridge, round the
-- gear housing and take a side bridge, under the pendulums that swing
-- over the upper pit.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  sparrow flights
--   10 s  the first pendulums swing over the upper pit
--   18 s  walkers come onto the top and middle landings
--   26 s  cogs roll along the middle and lowest landings
--   34 s  bell ringers over the pits
--   44 s  stooping sparrows; two cuckoo clocks wake beside the housing
--   56 s  the pendulums again, three at once, and walkers
--   70 s  bells and a sparrow flight
--   82 s  cogs on every landing
--   92 s  the last pendulums, stoops and bells
--  108 s  a flight, walkers on the middle landing, two bells

dofile("s/spire.lua")
setPace(1.4)
Spire.level = 2


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round4_bridges.gfx) draws the pits,
-- bridges and housing on exactly these cells.

-- The gear pits: stop tanks and walkers, not shots.
local PITS = {
    {0, 92, 40, 100}, {84, 92, 216, 100}, {344, 92, 40, 100},
    {0, 272, 166, 108}, {218, 272, 166, 108},
}
-- The gear housing on the middle landing: stops tanks and shots.
local HOUSING = {164, 208, 56, 44}
local GATE = {164, 0, 56, 24}

local function buildMap()
    for _, p in ipairs(PITS) do createObstacle(p[1], p[2], p[3], p[4], 1) end
    createObstacle(HOUSING[1], HOUSING[2], HOUSING[3], HOUSING[4], 3)
    createObstacle(GATE[1], GATE[2], GATE[3], GATE[4], 16)
end

-- The landings' rows for machines that roll or walk along them.
local TOP_ROW, MIDDLE_ROW, LOW_ROW = 56, 262, 420

-- A pendulum hung from a pivot above the field; length reaches into the
-- upper pit.
local function pendulum(frame, x, length)
    machine(frame, Spire.PENDULUM, x, -70, 90, 0, 30, "pendulum", length, HOVER)
end

---------------------------------------------------------------------------
-- The timetable.

Spire.flight(3 * SECOND, 4, 50, 30, 14)
Spire.flight(6 * SECOND, 4, 244, 30, 14)

pendulum(10 * SECOND, 120, 210)
pendulum(13 * SECOND, 264, 210)

-- Walkers onto the top landing, from above; and onto the middle landing
-- from its ends.
machine(18 * SECOND, Spire.WALKER, 110, -20, 90, 0.9, 18, "walker", TOP_ROW)
machine(19 * SECOND, Spire.WALKER, 274, -20, 90, 0.9, 18, "walker", TOP_ROW)
machine(21 * SECOND, Spire.WALKER, -16, 226, 0, 0.9, 18, "walker", 0)
machine(22 * SECOND, Spire.WALKER, 400, 226, 180, 0.9, 18, "walker", 0)

-- Cogs along the middle and the lowest landings.
for i = 0, 2 do
    machine(26 * SECOND + i * 50, Spire.COG, -16, MIDDLE_ROW, 0, 1.1, 12, "cog", 1)
    machine(28 * SECOND + i * 50, Spire.COG, 400, LOW_ROW, 180, 1.1, 12, "cog", 1)
end

-- Bells over the pits.
machine(34 * SECOND, Spire.BELL, 60, -30, 90, 1.0, 28, "bell", 130, HOVER)
machine(36 * SECOND, Spire.BELL, 324, -30, 90, 1.0, 28, "bell", 140, HOVER)
machine(38 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 28, "bell", 320, HOVER)

-- Stoops, and two cuckoo clocks hung on the housing's sides.
for i = 0, 3 do
    machine(44 * SECOND + i * 40, Spire.SPARROW, 60 + i * 88, -20, 90, 1.6, 5, "stoop", 200 + 30 * math.mod(i, 2), HOVER)
end
machine(46 * SECOND, Spire.CUCKOO, 140, 230, 270, 0, 40, "cuckoo", 0)
machine(46 * SECOND, Spire.CUCKOO, 244, 230, 270, 0, 40, "cuckoo", 125)

-- Three pendulums at once, and walkers on the top landing.
pendulum(56 * SECOND, 80, 200)
pendulum(56 * SECOND + 50, 192, 220)
pendulum(56 * SECOND + 100, 304, 200)
machine(60 * SECOND, Spire.WALKER, 150, -20, 90, 0.9, 18, "walker", TOP_ROW)
machine(62 * SECOND, Spire.WALKER, 234, -20, 90, 0.9, 18, "walker", TOP_ROW)

-- Bells and a flight.
machine(70 * SECOND, Spire.BELL, 100, -30, 90, 1.0, 28, "bell", 140, HOVER)
machine(72 * SECOND, Spire.BELL, 284, -30, 90, 1.0, 28, "bell", 150, HOVER)
Spire.flight(74 * SECOND, 5, 60, 64, 10)

-- Cogs on every landing.
for i = 0, 2 do
    machine(82 * SECOND + i * 40, Spire.COG, -16, TOP_ROW, 0, 1.2, 12, "cog", 0)
    machine(83 * SECOND + i * 40, Spire.COG, 400, MIDDLE_ROW, 180, 1.2, 12, "cog", 0)
    machine(84 * SECOND + i * 40, Spire.COG, -16, LOW_ROW, 0, 1.2, 12, "cog", 0)
end

-- The last pendulums, stoops and bells.
pendulum(92 * SECOND, 140, 210)
pendulum(93 * SECOND, 244, 210)
for i = 0, 2 do
    machine(96 * SECOND + i * 40, Spire.SPARROW, 100 + i * 92, -20, 90, 1.6, 5, "stoop", 220, HOVER)
end
machine(102 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 30, "bell", 120, HOVER)

-- A last push: a flight, walkers onto the middle landing and two bells.
Spire.flight(108 * SECOND, 5, 40, 76, 10)
machine(110 * SECOND, Spire.WALKER, -16, 226, 0, 0.9, 18, "walker", 0)
machine(111 * SECOND, Spire.WALKER, 400, 226, 180, 0.9, 18, "walker", 0)
machine(114 * SECOND, Spire.BELL, 80, -30, 90, 1.0, 30, "bell", 140, HOVER)
machine(115 * SECOND, Spire.BELL, 304, -30, 90, 1.0, 30, "bell", 140, HOVER)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round4_bridges.gfx"))
    Spire.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 12)
    startTimetable(190)
    playMusic("bgm/st42.ogg", "ROUND 4  The Gear Bridges", "♪ Bridges of Turning Teeth", true)
end

stage_OnStep = Spire.step
