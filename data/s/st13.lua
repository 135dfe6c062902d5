-- Round 1, stage 3: the peat cuttings.
--
-- Three cut banks of peat cross the moor, each with one gap, left and right
-- in turn: tanks and walkers have to wind through the gaps, while shots fly
-- over the banks and delvers dig under them. The way out is at the top
-- left, behind all three banks. Bryony, lost on the heath road, is seen in
-- the middle cutting: a second chance to bring her home.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    4 s  scout drones in pairs
--   10 s  delvers dig in from the top
--   18 s  beetles crawl along both cuttings
--   26 s  Bryony is seen in the middle cutting
--   28 s  moths glide across
--   36 s  ironclads come down to the top bank
--   44 s  beacon posts rise in the cuttings
--   56 s  a golem walks down into the upper cutting
--   70 s  the menhir: a standing stone on iron legs walks out of the mist
--         and holds the moor (the timetable waits while it stands)
--  then   lancers, delvers and a drone stream; the last beacons
-- The menhir has two life bars: striding, then stamping. If it outlasts
-- its time it sinks back into the peat.

dofile("s/heath.lua")
setPace(1.1)
Heath.level = 3

local MENHIR = 12

---------------------------------------------------------------------------
-- The menhir.

local menhir = {}   -- what barBoss keeps

local MENHIR_LIFE1, MENHIR_LIFE2 = 170, 210
local MENHIR_TIME1, MENHIR_TIME2 = 35, 40
local MENHIR_ROW = 64

local function stamp()
    -- A shock ring that starts slow and spreads faster.
    playSound(SND_BLAST)
    local n = 22
    local offset = math.random(0, 359)
    for i = 0, n - 1 do
        createBullet(cell(PELLET, CYAN), offset + i * 360 / n, pace(0.5), 10, "shock")
    end
end

-- Side to side along its row, turning before the ends: rings of big orbs,
-- then a fan of rice, every 100 frames.
local function stride()
    local function turnAtEnds() turnBetween(80, 304) end
    for c = 20, math.huge, 100 do
        during(20, turnAtEnds)
        turnAtEnds()
        playSound(SND_FIRE3)
        local offset = math.mod(c, 200) * 0.09
        ring(cell(BIGORB, WHITE), 14, 0.9, offset, 16)
        ring(cell(BIGORB, WHITE), 14, 1.3, offset + 180 / 14, 16)
        wait(1)
        during(49, turnAtEnds)
        turnAtEnds()
        playSound(SND_FIRE2)
        fan(cell(RICE, AZURE), 5, 11, 1.8, 10)
        wait(1)
        during(29, turnAtEnds)
    end
end

-- Back to the middle, then stamp; two shards of stone between stamps.
local function stomp()
    local function drift()
        local x = getX()
        setPos(x + (192 - x) * 0.03, getY())
    end
    while true do
        during(30, drift)
        drift()
        stamp()
        wait(1)
        during(29, drift)
        for shard = 1, 2 do
            drift()
            playSound(SND_FIRE4)
            fan(cell(DART, WHITE), 3, 16, 2.0, 10)
            wait(1)
            during(14, drift)
        end
    end
end

barBoss{
    prefix = "menhir",
    state = menhir,
    score = 6000,
    radius = 20,
    home = {192, MENHIR_ROW},
    bars = {
        {life = MENHIR_LIFE1, time = MENHIR_TIME1, run = stride},
        {life = MENHIR_LIFE2, time = MENHIR_TIME2, run = stomp},
    },
    onBar = function(b, n)
        -- Striding: side to side along its row.
        if n == 1 then
            setSpeed(0.5)
            setAngle(0)
        end
    end,
    barSound = SND_BLAST,
    -- If it outlasts its second bar it sinks back into the peat: gone,
    -- though nobody broke it.
    exit = "writeOff",
    onWithdraw = function() createEffect(FX_BURST, getX(), getY()) end,
    blast = function() bigBlast(0) end,
}

defineMachine("shock", {
    start = function() addMover(20, 60, 4, pace(0.025)) end,   -- it spreads faster
})

---------------------------------------------------------------------------
-- The timetable.

-- Scouts: three pairs.
for i = 0, 2 do
    local f = 4 * SECOND + i * 90
    local dx = 70 + i * 20
    machine(f, Heath.SCOUT, dx, -20, 90, 1.4, 4, "scout", 1, HOVER)
    machine(f + 20, Heath.SCOUT, 384 - dx, -20, 90, 1.4, 4, "scout", -1, HOVER)
end

-- Delvers dig in from the top.
machine(10 * SECOND, Heath.DELVER, 100, -16, 90, 0, 16, "delver", 2)
machine(12 * SECOND, Heath.DELVER, 284, -16, 90, 0, 16, "delver", 2)

-- Beetles along both cuttings (between the banks).
for i = 0, 2 do
    local f = 18 * SECOND + i * 90
    machine(f, Heath.BEETLE, -16, 166, 0, 1.0, 7, "beetle", i * 53)
    machine(f + 45, Heath.BEETLE, 400, 256, 180, 1.0, 7, "beetle", 80 + i * 53)
end

-- Bryony, in the middle cutting.
at(26 * SECOND, function() createCaptive(4, 40, 258) end)

-- Moths along the top.
for i = 0, 3 do
    machine(28 * SECOND + i * 36, Heath.MOTH, -16, 70, 0, 1.0, 5, "moth", 20, HOVER)
end

-- Ironclads come down to the top bank and fire across the cuttings.
machine(36 * SECOND, Heath.IRONCLAD, 120, -20, 90, 0.7, 14, "ironclad")
machine(38 * SECOND, Heath.IRONCLAD, 264, -20, 90, 0.7, 14, "ironclad")
machine(40 * SECOND, Heath.IRONCLAD, 192, -20, 90, 0.7, 14, "ironclad")

-- Beacon posts in the cuttings.
machine(44 * SECOND, Heath.BEACON, 330, 166, 90, 0, 34, "beacon", -1)
machine(46 * SECOND, Heath.BEACON, 200, 256, 90, 0, 34, "beacon", 1)

-- A golem through the top gap into the upper cutting.
machine(56 * SECOND, Heath.GOLEM, 280, -30, 90, 0.6, 60, "golem", 166)
for i = 0, 3 do
    machine(60 * SECOND + i * 40, Heath.MOTH, 400, 90, 180, 1.0, 5, "moth", -20, HOVER)
end

-- The menhir. The timetable stands still while it stands.
machine(70 * SECOND, MENHIR, 192, -40, 90, 0.8, MENHIR_LIFE1, "menhir")
at(70 * SECOND + 1, function()
    holdTimetable(function() return menhir.alive end)
end)

-- After it: lancers over the banks, delvers, a drone stream, beacons.
machine(73 * SECOND, Heath.LANCER, 96, -30, 90, 1.3, 16, "lancer", 0, HOVER)
machine(75 * SECOND, Heath.LANCER, 288, -30, 90, 1.3, 16, "lancer", 0, HOVER)
machine(76 * SECOND, Heath.DELVER, 192, -16, 90, 0, 16, "delver", 2)
for i = 0, 9 do
    local f = 78 * SECOND + i * 32
    if math.mod(i, 2) == 0 then
        machine(f, Heath.SCOUT, -16, 60 + math.mod(i, 3) * 24, 22, 1.7, 3, "swarm", 0, HOVER)
    else
        machine(f, Heath.SCOUT, 400, 60 + math.mod(i, 3) * 24, 158, 1.7, 3, "swarm", 0, HOVER)
    end
end
machine(84 * SECOND, Heath.BEACON, 50, 166, 90, 0, 34, "beacon", 1)
machine(85 * SECOND, Heath.BEACON, 330, 256, 90, 0, 34, "beacon", -1)
machine(90 * SECOND, Heath.DELVER, 60, -16, 90, 0, 16, "delver", 1)
machine(91 * SECOND, Heath.DELVER, 324, -16, 90, 0, 16, "delver", 1)

---------------------------------------------------------------------------
-- The map.

-- The banks (x, y, width, height); the ground image
-- (img/bg/round1_cuttings.gfx) draws them on these cells.
local BANKS = {
    {0, 300, 230, 14}, {290, 300, 94, 14}, -- the lowest cutting, gap on the right
    {0, 210, 90, 14}, {150, 210, 234, 14}, -- the middle one, gap on the left
    {0, 120, 250, 14}, {310, 120, 74, 14}, -- the top one, gap on the right
}

local function buildMap()
    for _, b in ipairs(BANKS) do
        createObstacle(b[1], b[2], b[3], b[4], 1)   -- stops tanks and walkers only
    end
    createObstacle(16, 0, 56, 22, 16)              -- the way out
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round1_cuttings.gfx"))
    Heath.loadMachines()
    loadWalkPattern(MENHIR, "img/enemy/menhir64.gfx", 1, 64, 64)
    buildMap()
    setStartPoint(0, 140, 446)
    setStartPoint(1, 244, 446)
    setExitMarker(44, 12)
    startTimetable(190)
    playMusic("bgm/st13.ogg", "ROUND 1  The Peat Cuttings", "♪ Smoke on the Peat", true)
end

stage_OnStep = runTimetable
