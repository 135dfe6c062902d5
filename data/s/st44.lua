-- Round 4, stage 4: the escapement works.
--
-- High in the Spire, the floor of the great clock's works: iron plates
-- over turning gear trains, housings that stop tanks and shots alike, and
-- in the middle the well of the escapement wheel, which tanks and walkers
-- must drive round. A housing stands square in front of the way on (the
-- climb at the top), so a team leaving early must go round it by a side.
-- Everything the Spire has comes here at once, and fires faster.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  sparrow flights from both sides
--    8 s  walkers come down among the housings
--   14 s  two pendulums swing over the works
--   20 s  cuckoo clocks wake below the side housings
--   26 s  bell ringers
--   34 s  cogs along the rows between the machinery
--   42 s  stooping sparrows
--   50 s  walkers and a bell
--   60 s  three pendulums
--   70 s  a cuckoo clock under the top housing; cogs
--   86 s  three bells
--   96 s  flights and stoops
--  104 s  the last pendulums and walkers

dofile("s/spire.lua")
setPace(1.55)
Spire.level = 4


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round4_works.gfx) draws the housings
-- and the well on exactly these cells.

local HOUSINGS = {{0, 140, 88, 56}, {296, 140, 88, 56}, {150, 56, 84, 40}, {16, 300, 56, 40}, {312, 300, 56, 40}}
-- The escapement wheel's well (centre x, y, radius): stops tanks and
-- walkers, not shots; the play map holds it as the square inside its rim.
local WELL = {192, 224, 44}
local CLIMB = {164, 0, 56, 24}

local function buildMap()
    for _, h in ipairs(HOUSINGS) do createObstacle(h[1], h[2], h[3], h[4], 3) end
    local r = WELL[3] * 0.85
    createObstacle(WELL[1] - r, WELL[2] - r, 2 * r, 2 * r, 1)
    createObstacle(CLIMB[1], CLIMB[2], CLIMB[3], CLIMB[4], 16)
end

local MIDDLE_ROW, LOW_ROW = 282, 410

local function pendulum(frame, x, length)
    machine(frame, Spire.PENDULUM, x, -70, 90, 0, 34, "pendulum", length, HOVER)
end

---------------------------------------------------------------------------
-- The timetable.

Spire.flight(3 * SECOND, 4, 40, 30, 12)
Spire.flight(4 * SECOND, 4, 254, 30, 12)
Spire.flight(7 * SECOND, 4, 120, 48, 10)

machine(8 * SECOND, Spire.WALKER, 120, -20, 90, 0.9, 20, "walker", 110)
machine(9 * SECOND, Spire.WALKER, 264, -20, 90, 0.9, 20, "walker", 110)
machine(10 * SECOND, Spire.WALKER, 110, -20, 90, 0.9, 20, "walker", 250)

pendulum(14 * SECOND, 110, 230)
pendulum(15 * SECOND, 274, 230)

machine(20 * SECOND, Spire.CUCKOO, 104, 214, 270, 0, 44, "cuckoo", 0)
machine(20 * SECOND, Spire.CUCKOO, 280, 214, 270, 0, 44, "cuckoo", 125)

machine(26 * SECOND, Spire.BELL, 80, -30, 90, 1.0, 32, "bell", 100, HOVER)
machine(28 * SECOND, Spire.BELL, 304, -30, 90, 1.0, 32, "bell", 100, HOVER)

for i = 0, 2 do
    machine(34 * SECOND + i * 40, Spire.COG, -16, MIDDLE_ROW, 0, 1.2, 14, "cog", 1)
    machine(35 * SECOND + i * 40, Spire.COG, 400, LOW_ROW, 180, 1.2, 14, "cog", 1)
end

for i = 0, 4 do
    machine(42 * SECOND + i * 30, Spire.SPARROW, 50 + i * 71, -20, 90, 1.7, 6, "stoop", 160 + 30 * math.mod(i, 2), HOVER)
end

machine(50 * SECOND, Spire.WALKER, 120, -20, 90, 0.9, 20, "walker", 112)
machine(51 * SECOND, Spire.WALKER, 264, -20, 90, 0.9, 20, "walker", 112)
machine(52 * SECOND, Spire.WALKER, 270, -20, 90, 0.9, 20, "walker", 250)
machine(54 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 34, "bell", 130, HOVER)

pendulum(60 * SECOND, 80, 220)
pendulum(60 * SECOND + 40, 192, 250)
pendulum(60 * SECOND + 80, 304, 220)

machine(70 * SECOND, Spire.CUCKOO, 192, 112, 270, 0, 44, "cuckoo", 60)
for i = 0, 3 do
    machine(74 * SECOND + i * 36, Spire.COG, -16, MIDDLE_ROW, 0, 1.3, 14, "cog", 0)
    machine(76 * SECOND + i * 36, Spire.COG, 400, LOW_ROW, 180, 1.3, 14, "cog", 0)
end

machine(86 * SECOND, Spire.BELL, 70, -30, 90, 1.0, 34, "bell", 110, HOVER)
machine(87 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 34, "bell", 140, HOVER)
machine(88 * SECOND, Spire.BELL, 314, -30, 90, 1.0, 34, "bell", 110, HOVER)

Spire.flight(96 * SECOND, 5, 40, 30, 10)
Spire.flight(97 * SECOND, 5, 224, 30, 10)
for i = 0, 2 do
    machine(100 * SECOND + i * 36, Spire.SPARROW, 100 + i * 92, -20, 90, 1.7, 6, "stoop", 180, HOVER)
end

pendulum(104 * SECOND, 140, 230)
pendulum(105 * SECOND, 244, 230)
machine(106 * SECOND, Spire.WALKER, 128, -20, 90, 0.9, 20, "walker", 112)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round4_works.gfx"))
    Spire.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 12)
    startTimetable(200)
    playMusic("bgm/st44.ogg", "ROUND 4  The Escapement Works", "♪ Tick, Catch, Release", true)
end

stage_OnStep = Spire.step
