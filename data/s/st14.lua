-- Round 1, stage 4: beacon hill.
--
-- A heather hill stands on the right of the moor at dusk, with the hearth
-- of an old beacon on its crown. It stops tanks and walkers and every shot
-- fired on the ground, so it is cover from the walking machines, but what
-- hovers fires over it. The way out is the road at the top right, behind
-- the hill: the crew must go round it. Yarrow waits at the foot of the
-- hill, a second chance for a crew that missed her at the stone row.
-- The machines are lighting the beacons along the moor: the posts rise in
-- a chain across the top of the field.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    4 s  scout drones in pairs
--   10 s  moths glide across the top
--   18 s  ironclads come down the road on the left
--   24 s  Yarrow is seen at the foot of the hill
--   28 s  two beacon posts rise
--   36 s  delvers dig in
--   46 s  a golem walks down the left; moths from the right; beetles
--         crawl along below the hill
--   60 s  lancers and a drone stream
--   76 s  the beacon chain: four posts rise across the top
--   92 s  the last golem and delvers

dofile("s/heath.lua")
setPace(1.15)
Heath.level = 4


---------------------------------------------------------------------------
-- The timetable.

-- Scouts: three pairs.
for i = 0, 2 do
    local f = 4 * SECOND + i * 80
    local dx = 50 + i * 26
    machine(f, Heath.SCOUT, dx, -20, 90, 1.5, 4, "scout", 1, HOVER)
    machine(f + 20, Heath.SCOUT, 384 - dx, -20, 90, 1.5, 4, "scout", -1, HOVER)
end

-- Moths across the top from the left.
for i = 0, 3 do
    machine(10 * SECOND + i * 36, Heath.MOTH, -16, 76, 0, 1.0, 5, "moth", 22, HOVER)
end

-- Ironclads down the road on the left.
for i = 0, 2 do
    machine(18 * SECOND + i * 150, Heath.IRONCLAD, 110, -20, 90, 0.7, 14, "ironclad")
end

-- Yarrow, at the foot of the hill.
at(24 * SECOND, function() createCaptive(5, 336, 292) end)

-- Two beacon posts.
machine(28 * SECOND, Heath.BEACON, 150, 150, 90, 0, 36, "beacon", 1)
machine(29 * SECOND, Heath.BEACON, 56, 270, 90, 0, 36, "beacon", -1)

-- Delvers.
machine(36 * SECOND, Heath.DELVER, 80, -16, 90, 0, 18, "delver", 2)
machine(38 * SECOND, Heath.DELVER, 200, -16, 90, 0, 18, "delver", 2)
machine(40 * SECOND, Heath.DELVER, 140, -16, 90, 0, 18, "delver", 2)

-- A golem down the left, moths from the right, beetles below the hill.
machine(46 * SECOND, Heath.GOLEM, 100, -30, 90, 0.6, 64, "golem", 110)
for i = 0, 3 do
    machine(48 * SECOND + i * 36, Heath.MOTH, 400, 110, 180, 1.0, 5, "moth", -24, HOVER)
end
for i = 0, 2 do
    machine(52 * SECOND + i * 70, Heath.BEETLE, 400, 296 + i * 12, 180, 1.0, 7, "beetle", i * 53)
end

-- Lancers and a drone stream.
machine(60 * SECOND, Heath.LANCER, 80, -30, 90, 1.3, 18, "lancer", 0, HOVER)
machine(62 * SECOND, Heath.LANCER, 200, -30, 90, 1.3, 18, "lancer", 0, HOVER)
for i = 0, 11 do
    local f = 61 * SECOND + i * 30
    if math.mod(i, 2) == 0 then
        machine(f, Heath.SCOUT, -16, 60 + math.mod(i, 3) * 22, 20, 1.8, 3, "swarm", 0, HOVER)
    else
        machine(f, Heath.SCOUT, 400, 60 + math.mod(i, 3) * 22, 160, 1.8, 3, "swarm", 0, HOVER)
    end
end

-- The beacon chain across the top, with moths weaving through it.
local CHAIN = {{40, 92, 1}, {112, 100, -1}, {184, 92, 1}, {214, 316, -1}}
for i, b in ipairs(CHAIN) do
    machine(76 * SECOND + i * 40, Heath.BEACON, b[1], b[2], 90, 0, 36, "beacon", b[3])
end
for i = 0, 2 do
    machine(82 * SECOND + i * 50, Heath.MOTH, -16, 60, 0, 0.9, 5, "moth", 30, HOVER)
end

-- The last golem and delvers.
machine(92 * SECOND, Heath.GOLEM, 200, -30, 90, 0.6, 64, "golem", 90)
machine(96 * SECOND, Heath.DELVER, 60, -16, 90, 0, 18, "delver", 1)
machine(98 * SECOND, Heath.DELVER, 180, -16, 90, 0, 18, "delver", 1)

---------------------------------------------------------------------------
-- The map.

-- The hill: raised ground in strips of 4 rows whose half widths follow an
-- ellipse. The ground image (img/bg/round1_hill.gfx) draws it on the same
-- strips, computed the same way.
local HILL_X, HILL_Y, HILL_RX, HILL_RY = 300, 190, 60, 44
-- 0.2: stops everything on the ground, tanks, walkers and their shots,
-- but not what hovers at 0.3.
local HILL_HEIGHT = 2

local function buildMap()
    for top = HILL_Y - HILL_RY, HILL_Y + HILL_RY - 1, 4 do
        local t = (top + 2 - HILL_Y) / HILL_RY
        local half = math.floor(HILL_RX * math.sqrt(1 - t * t) + 0.5)
        setMapHeight(HILL_X - half, top, 2 * half, 4, HILL_HEIGHT)
    end
    createObstacle(316, 0, 60, 22, 16)   -- the way out: the road behind the hill
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round1_hill.gfx"))
    Heath.loadMachines()
    buildMap()
    setStartPoint(0, 130, 446)
    setStartPoint(1, 214, 446)
    setExitMarker(346, 12)
    startTimetable(190)
    playMusic("bgm/st14.ogg", "ROUND 1  Beacon Hill", "♪ Beacon Fires Rising", true)
end

stage_OnStep = runTimetable
