-- Round 2, stage 3: the pump-house.
--
-- Inside the great pump-house. An iron floor; the great sump in the middle
-- of the back wall, two side sumps and two pump beds, none of which a tank
-- can drive over (shots pass over all of them). The way out is the door in
-- the right wall.
--
-- The timetable:
--    0 s  quiet
--    3 s  pumpjacks walk in from both sides
--   10 s  skimmers surface in the side sumps
--   10 s  Linden waits between the left pump bed and the left sump: carry
--         her across the floor to the door in the right wall
--   16 s  gate guns wake on the back wall (they shut down at about 42 s)
--   26 s  eels wriggle across from one side sump to the other
--   36 s  buoys float out of the great sump
--   43 s  pumpjacks that lob, skimmers surfacing
--   53 s  the rush: eels and skimmers
--   65 s  the Bellows Engine rises out of the great sump: two bars, a
--         breathing attack and then rising pressure; if its time runs out
--         it sinks back and is gone
--         then pumpjacks take up their beats for good, with buoys,
--         skimmers and eels round them: the stage is clear when all are
--         destroyed
-- (The last wave comes a little after the Bellows Engine falls, however
-- soon that is.)

dofile("s/sluices.lua")
Sluices.setLevel(3)

---------------------------------------------------------------------------
-- The map (img/bg/round2_pumphouse.gfx draws these same rectangles).

local BACK_WALL = {0, 0, 384, 16}
local GREAT_SUMP = {136, 40, 112, 96}
local SIDE_SUMPS = {{24, 176, 80, 64}, {280, 176, 80, 64}}
local PUMP_BEDS = {{32, 72, 64, 40}, {288, 72, 64, 40}}
local DOOR = {368, 248, 16, 56}

local function box(b, flags) createObstacle(b[1], b[2], b[3], b[4], flags) end

local function buildMap()
    box(BACK_WALL, 1)
    box(GREAT_SUMP, 1)
    for _, b in ipairs(SIDE_SUMPS) do box(b, 1) end
    for _, b in ipairs(PUMP_BEDS) do box(b, 1) end
    box(DOOR, 16)
end

---------------------------------------------------------------------------
-- The Bellows Engine.
--
-- It rises from the great sump untouchable, then fights with two bars:
--   1. breathing: it draws water in (a ring of drops closing on it from
--      all round), then blows it out of its four nozzles and in a ring
--   2. pressure rising: the nozzles turn as a spiral that speeds up, and
--      every few seconds it blows a valve that bursts where it lands
-- Emptying the second bar destroys it; if its time runs out, it sinks back
-- into the sump and is gone.

local BELLOWS = 0
local BELLOWS_LIFE1, BELLOWS_LIFE2 = 300, 360
local BELLOWS_TIME1, BELLOWS_TIME2 = 30, 35
local SUMP_X, SUMP_Y = 192, 88

local bellows = {spin = 0}   -- and what barBoss keeps

-- Drops appear on a wide circle and close on the engine.
local function inhale(c)
    local r = 150
    for k = 0, 1 do
        local theta = c * 3.7 + k * 180
        local rad = theta / DEG
        local id = createSimpleBullet(cell(ORB, CYAN), r * math.cos(rad), r * math.sin(rad),
                                      theta + 180, pace(1.3), 20)
        addMoverTo(id, math.floor(r / pace(1.3)) - 12, 0, 17)
    end
end

-- It breathes in, breathes out a four-armed spiral of rice, then a ring
-- and a fan: a cycle of 260 frames.
local function breathing()
    while true do
        for k = 0, 95, 5 do
            inhale(k)
            wait(5)
        end
        wait(20)
        for k = 120, 164, 4 do
            if math.mod(k, 16) == 0 then playSound(SND_FIRE1) end
            bellows.spin = bellows.spin + 3
            for n = 0, 3 do
                createSimpleBullet(cell(RICE, AZURE), 45 + n * 90 + bellows.spin, pace(2.0), 6)
            end
            wait(4)
        end
        wait(22)
        playSound(SND_FIRE3)
        ring(cell(BIGORB, BLUE), 22, 1.25, math.random(0, 17), 14)
        wait(25)
        playSound(SND_FIRE2)
        fan(cell(ORB, WHITE), 5, 12, 1.8, 10)
        wait(45)
    end
end

local function pressure()
    for c = 0, math.huge do
        -- the spiral gets faster as the pressure climbs
        local rising = math.min(1, c / (25 * SECOND))
        if math.mod(c, 5) == 0 then
            if math.mod(c, 20) == 0 then playSound(SND_FIRE1) end
            bellows.spin = bellows.spin + 7 + 4 * rising
            for n = 0, 3 do
                createSimpleBullet(cell(RICE, CYAN), 45 + n * 90 + bellows.spin, pace(1.5 + 0.6 * rising), 6)
            end
        end
        if math.mod(c, 150) == 75 then
            playSound(SND_FIRE3)
            createBullet(cell(HUGE, BLUE), 0, 0, aimAtCrew(), pace(1.4), 14, "valve")
        end
        -- a slow sway over the sump
        setPos(SUMP_X + 36 * math.sin(c * 0.012), SUMP_Y)
        wait(1)
    end
end

barBoss{
    prefix = "bellows",
    state = bellows,
    score = 8000,
    radius = 28,
    home = {SUMP_X, SUMP_Y},
    arriveAfter = 90,
    start = function()
        -- rises out of the water
        addMover(0, 0, 13, 0)
        addMover(0, 84, 14, 3)
    end,
    bars = {
        {life = BELLOWS_LIFE1, time = BELLOWS_TIME1, run = breathing},
        {life = BELLOWS_LIFE2, time = BELLOWS_TIME2, run = pressure},
    },
    burstLift = 10,
    barSound = SND_CHARGE,
    -- Out of time, it sinks back into the sump: gone, though nobody broke it.
    exit = "sink",
    escapes = true,
    blast = function() bigBlast() end,
    -- the last wave need not wait for the time the engine might have had
    onGone = function() advanceTimetable(stageClock() + 150) end,
}

-- A valve blown off the engine: it slows, then bursts.
defineMachine("valve", {
    run = function()
        wait(31)
        during(39, function() setSpeed(getSpeed() * 0.97) end)   -- it slows, then bursts
        playSound(SND_FIRE2)
        ring(cell(PELLET, WHITE), 16, 1.3, math.random(0, 22), 6)
        ring(cell(PELLET, CYAN), 16, 0.9, math.random(0, 22), 6)
        vanish()
    end,
})

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- Pumpjacks walk in.
machine(3 * S, Sluices.PUMPJACK, -24, 300, 0, 0.55, 38, "pumpjack",
        {walk = 100, pumps = 2, n = 8, up = 2.3, spread = 1.2})
machine(5 * S, Sluices.PUMPJACK, 408, 330, 180, 0.55, 38, "pumpjack",
        {walk = 100, pumps = 2, n = 8, up = 2.3, spread = 1.2})

-- Skimmers surface in the side sumps.
for i = 0, 3 do
    local sump = SIDE_SUMPS[math.mod(i, 2) + 1]
    machine(10 * S + i * 50, Sluices.SKIMMER, sump[1] + 40, sump[2] + 32, 90, 0, 8, "skimmer",
            {volleys = 3, n = 3, spread = 14, shot = 1.6, low = 240, surface = true, enter = 1}, AFLOAT)
end

at(10 * S, function() createCaptive(6, 64, 140) end)

-- Gate guns on the back wall.
for i, x in ipairs({64, 320}) do
    machine(16 * S, Sluices.GATEGUN, x, 30, 90, 0, 70, "gategun",
            {wake = 60, done = 1500, period = 36, rows = 3, rest = 180, width = 150,
             gap = 72, drift = 0.3, speed = 1.4, phase = (i - 1) * 144, jets = 0}, AFLOAT)
end

-- Eels from sump to sump.
machine(26 * S, Sluices.EELHEAD, 64, 208, 0, 1.1, 28, "eel",
        {segments = 7, spacing = 8, sway = 50, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 130}, AFLOAT)
machine(30 * S, Sluices.EELHEAD, 320, 208, 180, 1.1, 28, "eel",
        {segments = 7, spacing = 8, sway = 50, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 130}, AFLOAT)

-- Buoys float out of the great sump.
for i = 0, 2 do
    machine(36 * S + i * 40, Sluices.BUOY, 160 + i * 32, 70, 90, 0.3, 14, "buoy",
            {period = 120, n = 10, shot = 1.2, sway = 40, spite = 6}, AFLOAT)
end

-- Pumpjacks that lob, skimmers surfacing.
machine(43 * S, Sluices.PUMPJACK, -24, 320, 0, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 3})
machine(45 * S, Sluices.PUMPJACK, 408, 350, 180, 0.55, 40, "pumpjack",
        {walk = 110, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 3})
for i = 0, 3 do
    local sump = SIDE_SUMPS[math.mod(i + 1, 2) + 1]
    machine(47 * S + i * 45, Sluices.SKIMMER, sump[1] + 24 + math.mod(i, 2) * 32, sump[2] + 32, 90, 0, 8,
            "skimmer", {volleys = 2, n = 4, spread = 14, shot = 1.7, twin = true, low = 260,
                        surface = true, enter = 1}, AFLOAT)
end

-- The rush.
machine(53 * S, Sluices.EELHEAD, -30, 150, 0, 1.2, 28, "eel",
        {segments = 8, spacing = 8, sway = 40, period = 160, shotEvery = 90, needles = 4,
         bubbleEvery = 120}, AFLOAT)
machine(55 * S, Sluices.EELHEAD, 414, 260, 180, 1.2, 28, "eel",
        {segments = 8, spacing = 8, sway = 40, period = 160, shotEvery = 90, needles = 4,
         bubbleEvery = 120}, AFLOAT)
for i = 0, 4 do
    machine(54 * S + i * 40, Sluices.SKIMMER, 40 + i * 76, -20, 90, 2.0, 8, "skimmer",
            {volleys = 2, n = 3, spread = 14, shot = 1.8, low = 240}, AFLOAT)
end

-- The Bellows Engine.
at(63 * S, function() fadeMusic(1.0) end)
at(64 * S, function()
    playMusic("bgm/bellows.ogg", "The Bellows Engine", "♪ Lungs of Iron", true)
end)
machine(65 * S, BELLOWS, SUMP_X, SUMP_Y, 90, 0, BELLOWS_LIFE1, "bellows", {}, AFLOAT)

-- The last wave (brought forward when the engine falls).
local LAST = 65 * S + 70 * S
at(LAST, function()
    playMusic("bgm/st23.ogg", "ROUND 2  The Pump-House", "♪ Pistons in the Reeds", true)
end)
machine(LAST + 30, Sluices.PUMPJACK, -24, 300, 0, 0.55, 42, "pumpjack",
        {walk = 120, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 2, patrol = {30, 170}})
machine(LAST + 30, Sluices.PUMPJACK, 408, 300, 180, 0.55, 42, "pumpjack",
        {walk = 120, pumps = 3, n = 8, up = 2.4, spread = 1.2, lobs = 2, patrol = {214, 354}})
for i = 0, 1 do
    machine(LAST + 200 + i * 60, Sluices.BUOY, 176 + i * 32, 70, 90, 0.3, 14, "buoy",
            {period = 120, n = 10, shot = 1.2, sway = 40, spite = 6}, AFLOAT)
end
for i = 0, 3 do
    local sump = SIDE_SUMPS[math.mod(i, 2) + 1]
    machine(LAST + 300 + i * 50, Sluices.SKIMMER, sump[1] + 40, sump[2] + 32, 90, 0, 8, "skimmer",
            {volleys = 3, n = 4, spread = 14, shot = 1.7, low = 250, surface = true, enter = 1}, AFLOAT)
end
machine(LAST + 480, Sluices.EELHEAD, 64, 208, 0, 1.2, 30, "eel",
        {segments = 8, spacing = 8, sway = 50, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 120}, AFLOAT)
machine(LAST + 600, Sluices.EELHEAD, 320, 208, 180, 1.2, 30, "eel",
        {segments = 8, spacing = 8, sway = 50, period = 150, shotEvery = 90, needles = 4,
         bubbleEvery = 120}, AFLOAT)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round2_pumphouse.gfx"))
    Sluices.loadMachines()
    loadWalkPattern(BELLOWS, "img/enemy/bellows96.gfx", 1, 96, 96)
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(374, 276)
    setGlobalTimer(200)
    startTimetable()
    playMusic("bgm/st23.ogg", "ROUND 2  The Pump-House", "♪ Pistons in the Reeds", true)
end

stage_OnStep = runTimetable
