-- Round 1, stage 2: the stone row.
--
-- An old row of standing stones crosses the moor in a wide V, open in the
-- middle. The stones stop tanks, walkers and every shot fired on the
-- ground; what hovers flies over them. The way out is the old track at the
-- top left, between two gateposts, and Yarrow waits at a cairn on the right
-- where the machines left her: a careful crew fetches her, then crosses
-- the row to the gate.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    4 s  scout drones in pairs
--   12 s  heath moths glide across, dropping seed pods that burst
--   22 s  beetles crawl along the top of the field
--   30 s  Yarrow is seen at the cairn
--   34 s  two beacon posts rise above the row and light
--   40 s  ironclads come down through the gap in the row
--   55 s  peat delvers dig in under the row and surface near the crew
--   66 s  moths again, from both sides, with scouts
--   76 s  lancers hang beams over the gap while a drone stream crosses
--   92 s  a golem walks in; two more beacons rise; the last delvers

dofile("s/heath.lua")
setPace(1.05)
Heath.level = 2


---------------------------------------------------------------------------
-- The timetable.

-- Scouts: four pairs, swinging toward the middle.
for i = 0, 3 do
    local f = 4 * SECOND + i * 90
    local dx = 60 + i * 20
    machine(f, Heath.SCOUT, dx, -20, 90, 1.4, 4, "scout", 1, HOVER)
    machine(f + 20, Heath.SCOUT, 384 - dx, -20, 90, 1.4, 4, "scout", -1, HOVER)
end

-- Moths: three from the left along the top, then three from the right.
for i = 0, 2 do
    machine(12 * SECOND + i * 40, Heath.MOTH, -16, 80, 0, 0.9, 5, "moth", 18, HOVER)
    machine(15 * SECOND + i * 40, Heath.MOTH, 400, 120, 180, 0.9, 5, "moth", -18, HOVER)
end

-- Beetles: three from each side above the row.
for i = 0, 2 do
    local f = 22 * SECOND + i * 100
    machine(f, Heath.BEETLE, -16, 100 + i * 14, 0, 1.0, 7, "beetle", i * 53)
    machine(f + 50, Heath.BEETLE, 400, 108 + i * 14, 180, 1.0, 7, "beetle", 80 + i * 53)
end

-- Yarrow, at the cairn.
at(30 * SECOND, function() createCaptive(5, 322, 308) end)

-- Beacon posts above the row.
machine(34 * SECOND, Heath.BEACON, 110, 104, 90, 0, 30, "beacon", 1)
machine(35 * SECOND, Heath.BEACON, 274, 104, 90, 0, 30, "beacon", -1)

-- Ironclads down through the gap.
for i = 0, 2 do
    machine(40 * SECOND + i * 190, Heath.IRONCLAD, 192, -20, 90, 0.7, 14, "ironclad")
end

-- Delvers: two surfacings each.
machine(55 * SECOND, Heath.DELVER, 60, -16, 90, 0, 16, "delver", 2)
machine(57 * SECOND, Heath.DELVER, 324, -16, 90, 0, 16, "delver", 2)
machine(60 * SECOND, Heath.DELVER, 192, -16, 90, 0, 16, "delver", 2)

-- Moths from both sides, with scouts between.
for i = 0, 3 do
    machine(66 * SECOND + i * 50, Heath.MOTH, -16, 70 + i * 20, 0, 1.0, 5, "moth", 22, HOVER)
    machine(66 * SECOND + 25 + i * 50, Heath.MOTH, 400, 150 - i * 20, 180, 1.0, 5, "moth", -22, HOVER)
end
for i = 0, 1 do
    machine(70 * SECOND + i * 60, Heath.SCOUT, 120, -20, 90, 1.4, 4, "scout", 1, HOVER)
    machine(70 * SECOND + 30 + i * 60, Heath.SCOUT, 264, -20, 90, 1.4, 4, "scout", -1, HOVER)
end

-- Lancers over the gap and a drone stream across the top.
machine(76 * SECOND, Heath.LANCER, 150, -30, 90, 1.3, 16, "lancer", 0, HOVER)
machine(78 * SECOND, Heath.LANCER, 234, -30, 90, 1.3, 16, "lancer", 0, HOVER)
for i = 0, 9 do
    local f = 77 * SECOND + i * 34
    if math.mod(i, 2) == 0 then
        machine(f, Heath.SCOUT, -16, 60 + math.mod(i, 3) * 22, 20, 1.7, 3, "swarm", 0, HOVER)
    else
        machine(f, Heath.SCOUT, 400, 60 + math.mod(i, 3) * 22, 160, 1.7, 3, "swarm", 0, HOVER)
    end
end

-- The last push: a golem, two more beacons, two delvers.
machine(92 * SECOND, Heath.GOLEM, 192, -30, 90, 0.6, 60, "golem", 80)
machine(95 * SECOND, Heath.BEACON, 40, 240, 90, 0, 30, "beacon", 1)
machine(96 * SECOND, Heath.BEACON, 344, 240, 90, 0, 30, "beacon", -1)
machine(100 * SECOND, Heath.DELVER, 100, -16, 90, 0, 16, "delver", 1)
machine(102 * SECOND, Heath.DELVER, 284, -16, 90, 0, 16, "delver", 1)

---------------------------------------------------------------------------
-- The map.

-- The stones' footprints (x, y, width, height); the ground image
-- (img/bg/round1_stones.gfx) draws a stone on each.
local STONES = {
    {36, 150, 16, 22}, {90, 176, 14, 20}, {142, 200, 18, 22},   -- the row, left arm
    {236, 206, 16, 22}, {290, 182, 14, 20}, {342, 156, 16, 22}, -- the row, right arm
    {74, 36, 14, 18}, {22, 66, 16, 18},                         -- gateposts of the old track
    {286, 292, 12, 16}, {346, 296, 12, 16}, {316, 330, 14, 16}, -- the cairn
}

local function buildMap()
    for _, s in ipairs(STONES) do
        createObstacle(s[1], s[2], s[3], s[4], 3)   -- stops tanks, walkers and shots
    end
    -- The way out: the old track where it leaves the top left corner.
    createObstacle(8, 0, 56, 24, 16)
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round1_stones.gfx"))
    Heath.loadMachines()
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(36, 14)
    startTimetable(180)
    playMusic("bgm/st12.ogg", "ROUND 1  The Stone Row", "♪ Standing Stones March", true)
end

stage_OnStep = runTimetable
