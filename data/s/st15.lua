-- Round 1, final stage: the lamp ring.
--
-- Night on the moor. A ring of standing stones, open to the south, holds
-- the Lampwright's great lamp; the crew come in through the open side.
-- The stones stop tanks and ground shots, so they are cover for whoever
-- works round the ring's sides; the way out is the gap at the top of the
-- ring. Bryony and Yarrow, if the crew has not found them yet, are held
-- at the foot of the ring: a captive still in tow when the Lampwright
-- falls is brought home with the crew.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  moths over the ring
--    8 s  scout drones in pairs
--   14 s  three beacon posts rise inside the ring
--   20 s  delvers dig in
--   24 s  the last captives are seen
--   28 s  lancers and a drone stream
--   38 s  moths from the right
--   46 s  the music changes
--   48 s  a talk in the ring (the stage stands still while it runs)
--   49 s  the Lampwright comes down to its lamp
-- The Lampwright has four life bars: a plain attack, its card "Lantern
-- Procession", a second plain attack and its card "Trimming the Dark".
-- Surviving a card without a loss and without a spell card of one's own
-- keeps its bonus. If the last card's time runs out the Lampwright
-- withdraws and the crew must leave through the gap in the ring.

dofile("s/heath.lua")
setPace(1.2)
Heath.level = 5

local LAMPWRIGHT = 12

---------------------------------------------------------------------------
-- The Lampwright.

local cardName1, cardName2, cardPicture = -1, -1, -1
local lamp = {}   -- what barBoss keeps

-- One entry per life bar: its life, its seconds, its card (if any).
local BARS = {
    {life = 240, time = 35},
    {life = 300, time = 45, card = function() return cardName1 end},
    {life = 260, time = 35},
    {life = 340, time = 50, card = function() return cardName2 end},
}
local CARD_BONUS, CARD_BONUS_STEP = 80000, 12
local HOME_X, HOME_Y = 192, 104

-- Bar 1: six lamp arms turn, shedding flame; between turns, aimed fans
-- while it shifts toward the crew. A five-second cycle.
local function lampArms()
    local spin = 0
    local function home() easeTo(HOME_X, HOME_Y, 0.04) end
    while true do
        for k = 0, 140, 10 do
            home()
            if math.mod(k, 30) == 0 then playSound(SND_FIRE1) end
            spin = spin + 6
            for arm = 0, 5 do
                createSimpleBullet(cell(RICE, ORANGE), spin + arm * 60, pace(1.25), 8)
            end
            wait(1)
            during(9, home)
        end
        wait(10)
        local tx = nearestCrewX(96, 288, HOME_X)
        wait(1)
        local function toward() easeTo(tx, HOME_Y, 0.03) end
        during(19, toward)
        for fans = 1, 3 do
            toward()
            playSound(SND_FIRE2)
            fan(cell(BIGORB, RED), 7, 13, 1.7, 12)
            wait(1)
            if fans < 3 then during(39, toward) else during(19, toward) end
        end
        wait(20)
    end
end

-- Card 1, "Lantern Procession": lanterns walk round the ring of stones,
-- each dropping flames toward the crew in turn; the Lampwright breathes
-- out slow rings. In the second half more lanterns walk a wider round.
local LANTERNS = 8

local function procession()
    for c = 0, math.huge do
        easeTo(HOME_X + 40 * math.sin(c * 0.012), HOME_Y, 0.05)
        if c == 1 then
            for i = 0, LANTERNS - 1 do
                fields(createBullet(cell(LARGE, ORANGE), 0, 0, i * 360 / LANTERNS, 0, 30, "lantern")).turn = i
            end
        end
        local period = 110
        if c > 22 * SECOND then period = 90 end
        if math.mod(c, period) == 50 then
            playSound(SND_FIRE3)
            local n = 20
            ring(cell(ORB, YELLOW), n, 1.0, math.mod(math.floor(c / period), 2) * (180 / n), 16)
        end
        wait(1)
    end
end

-- The lanterns of the procession: they circle the ring's middle; each
-- drops an aimed pair of flames when its turn (fields().turn) comes round.
defineMachine("lantern", {
    start = function() setSpeed(0) end,
    run = function()
        local from, turn = getAngle(), fields().turn
        while lamp.id >= 0 and isAlive(lamp.id) and fightingBar(lamp, 2) do
            local u = getUptime()
            local radius = 120
            if lamp.clock > 22 * SECOND then radius = 140 end
            local theta = from + u * 0.45
            local rad = theta * 0.017453292519943295
            setPos(192 + radius * math.cos(rad), 150 + 0.8 * radius * math.sin(rad))
            if u > 40 and math.mod(u + turn * 15, 120) == 0 then
                fan(cell(SPARK, ORANGE), 2, 10, 1.5, 8)
            end
            wait(1)
        end
        vanish()
    end,
})

-- Bar 3: wick flares thrown up that fall back like sparks, and turning
-- rings aimed at the crew, while it drifts from side to side.
local function wickFlares()
    for c = 0, math.huge do
        easeTo(HOME_X + 70 * math.sin(c * 0.009), HOME_Y + 10 * math.sin(c * 0.02), 0.05)
        if math.mod(c, 36) == 0 then
            playSound(SND_FIRE1)
            for i = 0, 4 do
                createBullet(cell(SPARK, YELLOW), 250 + i * 10 + math.random(-4, 4),
                    pace(1.9), 6, "flare")
            end
        end
        if math.mod(c, 120) == 60 then
            playSound(SND_FIRE3)
            ring(cell(ORB, PINK), 16, 1.5, aimAtCrew() + 180 / 16, 14)
        end
        wait(1)
    end
end

defineMachine("flare", {
    start = function() addMover(0, 239, 8, 0, 0.032) end,   -- it falls back down
})

-- Card 2, "Trimming the Dark": two beams frame the crew, and between them
-- the Lampwright trims with a stream of needles. The frame narrows in the
-- second half.
local TRIM_PERIOD, TRIM_WARN, TRIM_OPEN = 170, 50, 80

local function trimming()
    for c = 0, math.huge do
        easeTo(HOME_X, HOME_Y - 10, 0.05)
        local k = math.mod(c, TRIM_PERIOD)
        local open = 20
        if c > 25 * SECOND then open = 15 end
        if k == 0 then
            playSound(SND_LASER)
            local a = aimAtCrew()
            for side = -1, 1, 2 do
                createLaser(cell(MEDIUMBEAM, WHITE), 0, 0, 18, 0.2, a + side * open, "trimbeam")
            end
        elseif k >= TRIM_WARN and k < TRIM_WARN + TRIM_OPEN and math.mod(k, 6) == 0 then
            if math.mod(k, 18) == 0 then playSound(SND_FIRE4) end
            createSimpleBullet(cell(NEEDLE, AZURE), aimAtCrew(), pace(2.3), 6)
        end
        if math.mod(c, 120) == 100 then
            playSound(SND_FIRE2)
            ring(cell(RICE, VIOLET), 18, 1.1, math.mod(c, 240) * 0.4, 14)
        end
        wait(1)
    end
end

function trimbeam_OnStart()
    addMover(0, 0, 16, TRIM_WARN)                  -- harmless while it warns
    addMover(TRIM_WARN, 0, 10, 18, 1.0)            -- then it opens
    addMover(TRIM_WARN + TRIM_OPEN, 0, 17)         -- and goes out
end

function trimbeam_OnStep()
    if lamp.id < 0 or not isAlive(lamp.id) then vanish() end
end

trimbeam_OnVanish = nothing

BARS[1].run, BARS[2].run, BARS[3].run, BARS[4].run = lampArms, procession, wickFlares, trimming

barBoss{
    prefix = "lampwright",
    state = lamp,
    score = 30000,
    radius = 18,
    home = {HOME_X, HOME_Y},
    bonus = CARD_BONUS,
    bonusStep = CARD_BONUS_STEP,
    picture = function() return cardPicture end,
    bars = BARS,
    -- Out of time on the last card: it withdraws, still counted.
    goneAbove = -60,
    blast = function() bigBlast(0) end,
    onDefeat = function() startTalkEvent("talk_guttered", true) end,
}

---------------------------------------------------------------------------
-- The talks in the ring: one as the Lampwright comes down to its lamp,
-- one when its flame gutters. Both can be cut short with FireA.

dofile("s/talk.lua")

-- Each one's answer when the Lampwright calls the crew the dark.
local ANSWER = {
    {"Item three, then: put out one", "fussy lantern. Carefully."},
    {"Dark? I'm the quickest thing your", "light has never caught."},
    {"Your lamp smells like toast. Sorry,", "I'm hungry. Let's get this done."},
    {"I'm naming you Wick. Wick, your", "glass is cracked, by the way."},
    {"Trim me, then. I'll be the last", "thing you ever trim."},
    {"Never argue with a lamp at night,", "my gran said. Sorry, Gran."},
    {"I've baked by worse light than", "yours. Let's see it flicker."},
    {"Your lamps show where you stand.", "That's all we need to know."},
}

local pause = coroutine.yield

function talk_ring()
    local who = Talk.begin()
    Talk.crew(who, "The lamp ring. Every beacon on the", "moor is lit from here.")
    setWait(200)
    pause()
    showCaption("Keeper of the Beacons", "LAMPWRIGHT")
    Talk.machine("Mind the wicks! Mind the glass! Oh,", "you are smudging my lovely light.")
    pause()
    Talk.crew(who, "We're only passing. Our friends were", "carried off past your lamps.")
    pause()
    Talk.machine("Nothing passes in the dark, dears.", "And you, I am told, are the dark.")
    pause()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    pause()
    Talk.machine("The dark must be trimmed! Snip, snip,", "until only the light is left!", true)
    setWait(150)
    pause()
end

function talk_guttered()
    local who = Talk.begin(true)
    Talk.machine("My flame... gutters... who will light", "the beacons when the hour comes?")
    setWait(200)
    pause()
    Talk.crew(who, "Who told you we were the dark?", "")
    pause()
    Talk.machine("The hour comes down from the Spire.", "The Clockheart says so. So we shine.")
    pause()
    Talk.crew(who, "Then the Spire is where we go next.", "Down through the Sluices, first.", true)
    setWait(160)
    pause()
end

---------------------------------------------------------------------------
-- The timetable.

-- Moths over the ring.
for i = 0, 3 do
    machine(3 * SECOND + i * 36, Heath.MOTH, -16, 70, 0, 1.0, 5, "moth", 20, HOVER)
end

-- Scouts: three pairs.
for i = 0, 2 do
    local f = 8 * SECOND + i * 70
    local dx = 60 + i * 24
    machine(f, Heath.SCOUT, dx, -20, 90, 1.5, 4, "scout", 1, HOVER)
    machine(f + 20, Heath.SCOUT, 384 - dx, -20, 90, 1.5, 4, "scout", -1, HOVER)
end

-- Beacon posts inside the ring.
machine(14 * SECOND, Heath.BEACON, 128, 150, 90, 0, 36, "beacon", 1)
machine(15 * SECOND, Heath.BEACON, 256, 150, 90, 0, 36, "beacon", -1)
machine(16 * SECOND, Heath.BEACON, 192, 214, 90, 0, 36, "beacon", 1)

-- Delvers.
machine(20 * SECOND, Heath.DELVER, 90, -16, 90, 0, 18, "delver", 2)
machine(22 * SECOND, Heath.DELVER, 294, -16, 90, 0, 18, "delver", 2)

-- The last captives, at the foot of the ring.
at(24 * SECOND, function()
    createCaptive(4, 40, 300)
    createCaptive(5, 344, 300)
end)

-- Lancers and a drone stream.
machine(28 * SECOND, Heath.LANCER, 110, -30, 90, 1.3, 18, "lancer", 0, HOVER)
machine(30 * SECOND, Heath.LANCER, 274, -30, 90, 1.3, 18, "lancer", 0, HOVER)
for i = 0, 7 do
    local f = 29 * SECOND + i * 30
    if math.mod(i, 2) == 0 then
        machine(f, Heath.SCOUT, -16, 56 + math.mod(i, 3) * 22, 20, 1.8, 3, "swarm", 0, HOVER)
    else
        machine(f, Heath.SCOUT, 400, 56 + math.mod(i, 3) * 22, 160, 1.8, 3, "swarm", 0, HOVER)
    end
end

-- Moths from the right.
for i = 0, 2 do
    machine(38 * SECOND + i * 36, Heath.MOTH, 400, 96, 180, 1.0, 5, "moth", -24, HOVER)
end

-- The music changes and the Lampwright comes down to its lamp.
at(46 * SECOND, function() fadeMusic(1.0) end)
at(48 * SECOND, function()
    playMusic("bgm/lampwright.ogg", "Lampwright", "♪ Wick and Wire", true)
end)
at(48 * SECOND + 30, function() startTalkEvent("talk_ring", true) end)
machine(49 * SECOND, LAMPWRIGHT, HOME_X, -40, 90, 1.0, BARS[1].life, "lampwright", 0, HOVER)

---------------------------------------------------------------------------
-- The map.

-- The ring's stones (x, y, width, height); the ground image
-- (img/bg/round1_ring.gfx) draws a stone on each.
local STONES = {
    {71, 205, 16, 20}, {54, 140, 16, 20}, {71, 75, 16, 20}, {119, 27, 16, 20},
    {249, 27, 16, 20}, {297, 75, 16, 20}, {314, 140, 16, 20}, {297, 205, 16, 20},
}

local function buildMap()
    for _, s in ipairs(STONES) do
        createObstacle(s[1], s[2], s[3], s[4], 3)   -- stops tanks, walkers and shots
    end
    createObstacle(168, 0, 48, 20, 16)             -- the way out: the gap at the top
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round1_ring.gfx"))
    Heath.loadMachines()
    loadWalkPattern(LAMPWRIGHT, "img/enemy/boss_lampwright.gfx", 1, 64, 64)
    cardName1 = loadGraphic("img/spell/lampwright_name.gfx")
    cardName2 = loadGraphic("img/spell/lampwright_name2.gfx")
    cardPicture = loadGraphic("img/spell/lampwright_pic.gfx")
    Talk.load("img/face/lampwright.gfx", {255, 214, 120})
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 12)
    startTimetable(200)
    playMusic("bgm/st15.ogg", "ROUND 1  The Lamp Ring", "♪ Circle of Lamps", true)
end

stage_OnStep = runTimetable
