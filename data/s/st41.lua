-- Round 4, stage 1: the clockwork streets.
--
-- The clockmakers' quarter at the foot of the Spire. Four blocks of
-- workshops stand either side of the avenue that climbs to the Spire gate;
-- their walls stop tanks, walkers and every shot fired on the ground, so
-- they are cover, but what flies passes over the roofs. A cross street runs
-- between the blocks and a lower street below them, where loose cogs roll.
-- Cuckoo clocks hang on brackets at the blocks' avenue corners: they never leave,
-- so the crew must silence them. The way out is the gate at the top of the
-- avenue.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    4 s  flights of clockwork sparrows
--   14 s  cogs roll along the cross street
--   22 s  escapement walkers come down the avenue
--   30 s  bell ringers float over the roofs
--   38 s  two cuckoo clocks wake at the upper corners
--   50 s  sparrows; cogs along the lower street
--   62 s  sparrows that stoop on the crew
--   72 s  walkers and bells together
--   88 s  the cog run and a sparrow flight
--   98 s  two more cuckoos at the lower corners
--  108 s  the last bells and stoops

dofile("s/spire.lua")
setPace(1.3)
Spire.level = 1


---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round4_streets.gfx) draws the blocks,
-- the brackets and the gate on exactly these cells.

-- Workshop blocks (x, y, width, height): stop tanks, walkers and shots.
local BLOCKS = {
    {0, 56, 124, 96}, {260, 56, 124, 96},
    {0, 236, 104, 80}, {280, 236, 104, 80},
}
-- The Spire wall along the top, either side of the gate.
local WALLS = {{0, 0, 164, 28}, {220, 0, 164, 28}}
-- The cuckoo clocks' brackets: stop tanks and walkers, not shots.
local CUCKOOS = {{142, 104}, {242, 104}, {118, 272}, {266, 272}}
local GATE = {164, 0, 56, 24}

local function buildMap()
    for _, b in ipairs(BLOCKS) do createObstacle(b[1], b[2], b[3], b[4], 3) end
    for _, w in ipairs(WALLS) do createObstacle(w[1], w[2], w[3], w[4], 3) end
    for _, c in ipairs(CUCKOOS) do createObstacle(c[1] - 18, c[2] - 14, 36, 28, 1) end
    createObstacle(GATE[1], GATE[2], GATE[3], GATE[4], 16)
end

local CROSS_STREET, LOWER_STREET = 194, 350

---------------------------------------------------------------------------
-- The timetable.

-- Sparrow flights from the top.
Spire.flight(4 * SECOND, 4, 60, 30, 14)
Spire.flight(7 * SECOND, 4, 234, 30, 14)
Spire.flight(10 * SECOND, 4, 130, 40, 12)

-- Cogs along the cross street, from both ends.
for i = 0, 2 do
    machine(14 * SECOND + i * 50, Spire.COG, -16, CROSS_STREET, 0, 1.1, 12, "cog", 1)
    machine(16 * SECOND + i * 50, Spire.COG, 400, CROSS_STREET, 180, 1.1, 12, "cog", 1)
end

-- Walkers down the avenue to the cross street and the rows above it.
machine(22 * SECOND, Spire.WALKER, 192, -20, 90, 0.9, 16, "walker", 180)
machine(24 * SECOND, Spire.WALKER, 176, -20, 90, 0.9, 16, "walker", 120)
machine(26 * SECOND, Spire.WALKER, 208, -20, 90, 0.9, 16, "walker", 200)

-- Bell ringers over the roofs.
machine(30 * SECOND, Spire.BELL, 62, -30, 90, 1.0, 26, "bell", 100, HOVER)
machine(32 * SECOND, Spire.BELL, 322, -30, 90, 1.0, 26, "bell", 110, HOVER)

-- The upper cuckoo clocks.
machine(38 * SECOND, Spire.CUCKOO, CUCKOOS[1][1], CUCKOOS[1][2], 270, 0, 36, "cuckoo", 0)
machine(38 * SECOND, Spire.CUCKOO, CUCKOOS[2][1], CUCKOOS[2][2], 270, 0, 36, "cuckoo", 125)

-- Sparrows, then cogs along the lower street.
Spire.flight(50 * SECOND, 5, 40, 28, 12)
for i = 0, 1 do
    machine(53 * SECOND + i * 60, Spire.COG, -16, LOWER_STREET, 0, 1.0, 12, "cog", 0)
    machine(54 * SECOND + i * 60, Spire.COG, 400, LOWER_STREET - 20, 180, 1.0, 12, "cog", 0)
end

-- Stooping sparrows.
for i = 0, 3 do
    machine(62 * SECOND + i * 45, Spire.SPARROW, 70 + i * 80, -20, 90, 1.6, 5, "stoop", 70 + 20 * math.mod(i, 2), HOVER)
end

-- Walkers and bells together.
machine(72 * SECOND, Spire.WALKER, 184, -20, 90, 0.9, 16, "walker", 190)
machine(74 * SECOND, Spire.WALKER, 200, -20, 90, 0.9, 16, "walker", 130)
machine(76 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 28, "bell", 96, HOVER)

-- The cog run and a flight.
for i = 0, 3 do
    machine(88 * SECOND + i * 36, Spire.COG, -16, CROSS_STREET, 0, 1.2, 12, "cog", 0)
end
Spire.flight(90 * SECOND, 5, 220, 30, 12)

-- The lower cuckoo clocks.
machine(98 * SECOND, Spire.CUCKOO, CUCKOOS[3][1], CUCKOOS[3][2], 270, 0, 36, "cuckoo", 60)
machine(98 * SECOND, Spire.CUCKOO, CUCKOOS[4][1], CUCKOOS[4][2], 270, 0, 36, "cuckoo", 185)

-- The last bells and stoops.
machine(108 * SECOND, Spire.BELL, 100, -30, 90, 1.0, 28, "bell", 110, HOVER)
machine(110 * SECOND, Spire.BELL, 284, -30, 90, 1.0, 28, "bell", 100, HOVER)
for i = 0, 2 do
    machine(112 * SECOND + i * 50, Spire.SPARROW, 120 + i * 72, -20, 90, 1.6, 5, "stoop", 80, HOVER)
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round4_streets.gfx"))
    Spire.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 12)
    startTimetable(190)
    playMusic("bgm/stage4.ogg", "ROUND 4  The Clockwork Streets", "♪ Storm at the Clockspire", true)
end

stage_OnStep = Spire.step
