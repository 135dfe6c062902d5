-- Round 2, final stage: the great sluice.
--
-- The heart of the Sluices: the Tidegauge's round gauge basin, with its
-- level marks, fed by two side channels. The basin and the channels are
-- water; a footbridge crosses the left channel, and the way out is in the
-- top left corner beyond it (needed only if the Tidegauge gets away).
--
-- The timetable:
--    0 s  quiet; Linden and Myrtle, if the machines still hold them, wait
--         on either side of the floor, and so does any of the crew lost
--         on the way (the Sluices file what they take here): a tank that
--         carries one when the Tidegauge falls brings them home
--    3 s  skimmers in flights round the basin
--    9 s  buoys float out of the basin
--   13 s  gate guns wake at the mouths of the side channels
--   19 s  eels circle the basin
--   27 s  pumpjacks cross the floor, lobbing
--   43 s  a talk at the basin (the stage stands still while it runs)
--   44 s  the Tidegauge rises from the basin. Four bars:
--           1. level reading: graduated rings and aimed readings
--           2. spell card "Floodgate Spiral": four gate arms that turn,
--              stop and turn back, and slow bubbles
--           3. draining: rain from the top of the field, drain jets
--           4. spell card "Overflow at 100%": the basin overflows its rim
--              faster and faster as the level climbs
--         A bar whose time runs out gives way to the next (a card's bonus
--         is then lost); if the last one runs out the Tidegauge sinks
--         away, and the crew must leave by the way out.
-- Destroying the Tidegauge clears the stage.

dofile("s/sluices.lua")
Sluices.setLevel(5)

---------------------------------------------------------------------------
-- The map (img/bg/round2_sluice.gfx draws these same shapes).

local BASIN_X, BASIN_Y, BASIN_R = 192, 150, 112
local CHANNELS = {{0, 140, 24, 24}, {40, 140, 44, 24}, {300, 140, 84, 24}}   -- the bridge: 24..39
local EXIT = {0, 0, 40, 32}

local function buildMap()
    -- The basin, row by row.
    for y = BASIN_Y - BASIN_R, BASIN_Y + BASIN_R do
        local dy = y - BASIN_Y
        local half = math.floor(math.sqrt(BASIN_R * BASIN_R - dy * dy))
        createObstacle(BASIN_X - half, y, 2 * half + 1, 1, 1)
    end
    for _, c in ipairs(CHANNELS) do createObstacle(c[1], c[2], c[3], c[4], 1) end
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- The Tidegauge.

local GAUGE = 0
local cards = {names = {-1, -1}, picture = -1}

-- Life and time (seconds) of each bar; the cards' bonuses.
local BARS = {
    {life = 300, time = 32},
    {life = 340, time = 36, card = function() return cards.names[1] end},
    {life = 300, time = 32},
    {life = 400, time = 44, card = function() return cards.names[2] end},
}
local CARD_BONUS, CARD_BONUS_STEP = 80000, 10

local gauge = {}   -- what barBoss keeps

-- 1. Level reading: rings graduated like the basin's rim (every fourth
-- drop left out), turning a little each time; between them, readings: aimed
-- strings of needles. It drifts from side to side over the basin.
local function levelReading()
    for c = 0, math.huge do
        setPos(BASIN_X + 64 * math.sin(c * 0.008), BASIN_Y - 20 + 12 * math.sin(c * 0.013))
        local k = math.mod(c, 200)
        if k == 0 or k == 50 then
            playSound(SND_FIRE2)
            local n = 28
            local offset = c * 0.7
            for i = 0, n - 1 do
                if math.mod(i, 4) ~= 0 then
                    createSimpleBullet(cell(ORB, AZURE), offset + i * 360 / n, pace(1.25), 12)
                end
            end
        elseif k == 100 or k == 125 or k == 150 then
            playSound(SND_FIRE4)
            local a = aimAtCrew()
            for side = -1, 1 do
                for i = 0, 2 do
                    createSimpleBullet(cell(NEEDLE, WHITE), a + side * 14, pace(1.9 + 0.3 * i), 8)
                end
            end
        elseif k == 170 then
            playSound(SND_FIRE1)
            fan(cell(RICE, CYAN), 9, 9, 1.6, 10)
        end
        wait(1)
    end
end

-- 2. Floodgate Spiral: four gate arms pour streams that turn, stop and turn
-- back as the gates swing; now and then a ring of slow bubbles.
local function floodgateSpiral()
    local spin, turn = 0, 1
    for c = 0, math.huge do
        local k = math.mod(c, 240)
        if k == 0 then turn = -turn end
        if k < 200 and math.mod(c, 4) == 0 then
            if math.mod(c, 16) == 0 then playSound(SND_FIRE1) end
            spin = spin + turn * 5.5
            for arm = 0, 3 do
                local a = spin + arm * 90
                createSimpleBullet(cell(RICE, AZURE), a, pace(1.6), 6)
                createSimpleBullet(cell(RICE, CYAN), a + 45, pace(1.1), 6)
            end
        end
        if math.mod(c, 150) == 75 then
            playSound(SND_FIRE3)
            ring(cell(BIGORB, BLUE), 14, 0.8, math.random(0, 25), 16)
        end
        wait(1)
    end
end

-- 3. Draining: rain falls from the top of the field, leaning with the
-- drain; the Tidegauge throws jets of heavy water at the crew.
local function draining()
    for c = 0, math.huge do
        setPos(BASIN_X + 48 * math.sin(c * 0.01), BASIN_Y - 30)
        if math.mod(c, 3) == 0 then
            local x = math.random(4, 380)
            local lean = 90 + 12 * math.sin(c * 0.004)
            createSimpleBullet(cell(RICE, CYAN), x - getX(), 6 - getY(), lean, pace(1.3 + math.random() * 0.6), 16)
        end
        local k = math.mod(c, 120)
        if k == 60 or k == 72 or k == 84 then
            playSound(SND_FIRE3)
            local a = aimAtCrew()
            for i = 0, 3 do
                createSimpleBullet(cell(BIGORB, BLUE), a, pace(1.4 + 0.35 * i), 12)
            end
        end
        wait(1)
    end
end

-- 4. Overflow at 100%: the basin spills over its rim, all round its lower
-- half, the water falling away down the field; the level (and the rate)
-- climbs from 10 % to 100 % over the card. Pressure jets now and then.
local function overflow()
    for c = 0, math.huge do
        local level = math.min(1, 0.1 + c / (30 * SECOND))
        local every = math.floor(12 - 8 * level)
        if math.mod(c, every) == 0 then
            for k = 1, 2 do
                local theta = math.random(15, 165)      -- the lower half of the rim
                local rad = theta / DEG
                local rx = BASIN_X + (BASIN_R + 4) * math.cos(rad)
                local ry = BASIN_Y + (BASIN_R + 4) * math.sin(rad)
                local id = createSimpleBullet(cell(ORB, CYAN), rx - getX(), ry - getY(), theta,
                                              pace(0.5 + 0.5 * math.random()), 16)
                addMoverTo(id, 0, 600, 8, 0, 0.012)
            end
        end
        if math.mod(c, 90) == 0 then playSound(SND_FIRE2) end
        if math.mod(c, 200) == 100 then
            playSound(SND_FIRE4)
            local a = aimAtCrew()
            for i = 0, 5 do
                createSimpleBullet(cell(NEEDLE, WHITE), a, pace(1.6 + 0.25 * i), 10)
            end
        end
        if math.mod(c, 300) == 150 then
            ring(cell(BIGORB, AZURE), 18, 0.9, math.random(0, 19), 16)
        end
        wait(1)
    end
end

local ATTACKS = {levelReading, floodgateSpiral, draining, overflow}

for i, attack in ipairs(ATTACKS) do BARS[i].run = attack end

barBoss{prefix = "tidegauge", state = gauge, score = 30000, radius = 20,
        bars = BARS, picture = function() return cards.picture end,
        bonus = CARD_BONUS, bonusStep = CARD_BONUS_STEP,
        home = {BASIN_X, BASIN_Y}, arriveAfter = 90, burstLift = 10, barSound = SND_CHARGE, backHome = true,
        exit = "sink", blast = function() bigBlast() end, talk = "talk_drained",
        start = function()
            addMover(0, 0, 13, 0)
            addMover(0, 84, 14, 3)
        end}

---------------------------------------------------------------------------
-- The talks at the great sluice: one as the Tidegauge rises from the
-- basin, one when its pressure is gone. Both can be cut short with FireA.

dofile("s/talk.lua")

-- Each one's answer when the Tidegauge calls the crew overflow.
local ANSWER = {
    {"Item four: drain the Tidegauge.", "Everyone else, mind the gates."},
    {"Measure this, then: how fast I'm", "about to get past you."},
    {"Aw, a big kettle with a dial on.", "I'll try to only dent you."},
    {"You're Gaugey now. Gaugey, how high", "does a tank float? Don't answer!"},
    {"I've been filed once this spring.", "I'm not getting drained as well."},
    {"Water remembers everything, they", "say. It will remember this."},
    {"My bread rises better than your", "water, and it never drowned anyone."},
    {"Your gates have hinges. Hinges", "break. That's the whole plan."},
}

local pause = coroutine.yield

function talk_basin()
    local who = Talk.begin()
    Talk.crew(who, "Every gate in the Sluices just shut", "at once. Listen to that water.")
    setWait(200)
    pause()
    showCaption("Master of the Gates", "TIDEGAUGE")
    Talk.machine("LEVEL: 94 PERCENT. INFLOW: YOU.", "YOU ARE OVERFLOW.")
    pause()
    Talk.crew(who, "We're a crew going home, not a flood.", "Open the gates and we'll be gone.")
    pause()
    Talk.machine("OVERFLOW IS RELEASED DOWNSTREAM.", "ALL OF IT. AT ONCE.")
    pause()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    pause()
    Talk.machine("DEVIATION DETECTED. CORRECTING", "LEVEL TO 100 PERCENT.", true)
    setWait(150)
    pause()
end

function talk_drained()
    local who = Talk.begin(true)
    Talk.machine("PRESSURE... 12 PERCENT... 3...", "LEVEL... NOT... NOMINAL...")
    setWait(200)
    pause()
    Talk.crew(who, "Who sets your levels, gauge?", "")
    pause()
    Talk.machine("THE LEVEL IS SET BY THE SCHEDULE,", "FROM THE SPIRE. IT IS ALWAYS SET.")
    pause()
    Talk.crew(who, "Then the Spire's Schedule is about", "to run late. Come on, everyone.", true)
    setWait(160)
    pause()
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- The last two still held by the machines wait on the floor, with any of
-- the crew lost on the way (createCaptive leaves out whoever is free).
at(30, function()
    createCaptive(6, 48, 300)
    createCaptive(7, 336, 300)
    local filed = {{0, 96, 350}, {1, 288, 350}, {2, 48, 390}, {3, 336, 390}, {4, 150, 380}, {5, 234, 380}}
    for _, f in ipairs(filed) do createCaptive(f[1], f[2], f[3]) end
end)

-- Skimmers in flights round the basin.
for w = 0, 2 do
    for i = 0, 3 do
        local f = 3 * S + w * 3 * S + i * 14
        local left = math.mod(i + w, 2) == 0
        machine(f, Sluices.SKIMMER, left and -16 or 400, 40 + i * 40, left and 20 or 160, 2.1, 9, "skimmer",
                {volleys = 2, n = 5, spread = 12, shot = 1.8, twin = (w > 0), low = 300}, AFLOAT)
    end
end

-- Buoys out of the basin.
for i = 0, 3 do
    machine(9 * S + i * 40, Sluices.BUOY, BASIN_X - 60 + i * 40, BASIN_Y, 90, 0.35, 15, "buoy",
            {period = 90, n = 14, shot = 1.3, sway = 45, spite = 8}, AFLOAT)
end

-- Gate guns at the mouths of the side channels.
for i, x in ipairs({48, 336}) do
    machine(13 * S, Sluices.GATEGUN, x, 152, 90, 0, 75, "gategun",
            {wake = 40, done = 1100, period = 28, rows = 5, rest = 130, width = 140,
             gap = 60, drift = 0.35, speed = 1.55, phase = (i - 1) * 130, jets = 2}, AFLOAT)
end

-- Eels circling the basin, then away.
machine(19 * S, Sluices.EELHEAD, BASIN_X + BASIN_R, -30, 90, 1.3, 32, "eel",
        {segments = 9, spacing = 7, sway = 15, period = 120, turn = 0.66, turnFrom = 130,
         leaveAfter = 900, shotEvery = 90, needles = 4, bubbleEvery = 100}, AFLOAT)
machine(21 * S, Sluices.EELHEAD, BASIN_X - BASIN_R, -30, 90, 1.3, 32, "eel",
        {segments = 9, spacing = 7, sway = 15, period = 120, turn = -0.66, turnFrom = 130,
         leaveAfter = 900, shotEvery = 90, needles = 4, bubbleEvery = 100}, AFLOAT)

-- Pumpjacks across the floor.
machine(27 * S, Sluices.PUMPJACK, -24, 330, 0, 0.6, 44, "pumpjack",
        {walk = 100, pumps = 3, n = 9, up = 2.5, spread = 1.3, lobs = 3})
machine(29 * S, Sluices.PUMPJACK, 408, 360, 180, 0.6, 44, "pumpjack",
        {walk = 100, pumps = 3, n = 9, up = 2.5, spread = 1.3, lobs = 3})

-- The Tidegauge.
-- A breath after the pumpjacks before the basin stirs.
at(42 * S, function() fadeMusic(1.0) end)
at(43 * S, function()
    playMusic("bgm/tidegauge.ogg", "The Tidegauge", "♪ The Level Is Rising", true)
end)
at(43 * S + 30, function() startTalkEvent("talk_basin", true) end)
machine(44 * S, GAUGE, BASIN_X, BASIN_Y, 90, 0, BARS[1].life, "tidegauge", {}, AFLOAT)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round2_sluice.gfx"))
    Sluices.loadMachines()
    loadWalkPattern(GAUGE, "img/enemy/boss_tidegauge.gfx", 1, 64, 64)
    cards.names[1] = loadGraphic("img/spell/tidegauge_name.gfx")
    cards.names[2] = loadGraphic("img/spell/tidegauge_name2.gfx")
    cards.picture = loadGraphic("img/spell/tidegauge_pic.gfx")
    Talk.load("img/face/tidegauge.gfx", {150, 220, 255})
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(20, 16)
    -- The bars take at most 144 seconds: if the Tidegauge gets away there
    -- is time left to reach the way out.
    setGlobalTimer(200)
    startTimetable()
    playMusic("bgm/st25.ogg", "ROUND 2  The Great Sluice", "♪ Sluicegates Open", true)
end

stage_OnStep = runTimetable
