-- Round 4, final stage: the clock face.
--
-- The top of the Spire, behind the great dial. The crew come up onto the
-- platform under the glass; the dial's hub stands in the middle (tanks
-- drive round it, shots fly over) and four numeral blocks stand round its
-- rim (tanks drive round them too). Whoever of the crew the machines have
-- filed is kept here, on the platform's edges: a captive still in tow when
-- the Clockheart stops is brought home. The way out is the small door at
-- the top of the dial.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  sparrow flights
--    8 s  walkers come down the dial
--   12 s  the filed crew are seen on the platform
--   14 s  bell ringers
--   20 s  pendulums swing across the dial
--   26 s  stooping sparrows; cuckoo clocks wake on two numeral blocks
--   36 s  the music stops; the Clockheart comes down to its dial
--   38 s  a talk under the dial (the stage stands still while it runs)
-- The Clockheart has five life bars: the hands, its card "The Stopped
-- Hour", the swing, its card "Twelve Strokes of Noon" and its last card
-- "Always Almost Noon". Surviving a card without a loss and without a
-- spell card of one's own keeps its bonus. If the last card's time runs
-- out the Clockheart withdraws into its works and the crew must leave by
-- the door in the dial.

dofile("s/spire.lua")
dofile("s/talk.lua")
setPace(1.6)
Spire.level = 5

local CLOCKHEART = 12
local HOME_X, HOME_Y = 192, 104

local cardNames, cardPicture = {}, -1
local pause = coroutine.yield

---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round4_face.gfx) draws the hub and the
-- numeral blocks on exactly these cells.

local HUB = {172, 180, 40, 40}
local NUMERALS = {{339, 115}, {339, 285}, {45, 285}, {45, 115}}
local DOOR = {168, 0, 48, 22}

local function buildMap()
    createObstacle(HUB[1], HUB[2], HUB[3], HUB[4], 1)
    for _, n in ipairs(NUMERALS) do createObstacle(n[1] - 14, n[2] - 14, 28, 28, 1) end
    createObstacle(DOOR[1], DOOR[2], DOOR[3], DOOR[4], 16)
end

---------------------------------------------------------------------------
-- Stopped shots: a card's shots that fly out, stand still where the hour
-- stops them, and then all set off together toward the crew: fields
-- stopAt and goAt (frames), goSpeed.

defineMachine("stopped", {
    run = function()
        local plan = fields()
        waitUntil(function() return getUptime() == plan.stopAt end)
        setSpeed(0)
        waitUntil(function() return getUptime() == plan.goAt end)
        setAngle(aimAtCrew() + (math.random() - 0.5) * 10)
        setSpeed(plan.goSpeed)
    end,
})

local function stoppedShot(image, dx, dy, angle, speed, stopAt, goAt, goSpeed)
    local id = createBullet(image, dx, dy, angle, pace(speed), 12, "stopped")
    local plan = fields(id)
    plan.stopAt, plan.goAt, plan.goSpeed = stopAt, goAt, pace(goSpeed)
end

---------------------------------------------------------------------------
-- The Clockheart's attacks, one per life bar, each a task; c counts the
-- bar's frames.

-- The hands: an hour hand and a minute hand of shots turning at their own
-- paces, and an aimed spread of darts every second and a half.
local function hands()
    for c = 0, math.huge do
        easeTo(HOME_X + 50 * math.sin(c / 140), HOME_Y, 0.04)
        if c >= 30 then
            if math.mod(c, 4) == 0 then
                local hour, minute = c * 0.9, -c * 2.6
                createSimpleBullet(cell(RICE, GOLD), hour, pace(1.5), 8)
                createSimpleBullet(cell(RICE, GOLD), hour + 180, pace(1.5), 8)
                createSimpleBullet(cell(NEEDLE, AZURE), minute, pace(2.0), 8)
            end
            if math.mod(c, 90) == 45 then
                playSound(SND_FIRE2)
                fan(cell(DART, RED), 5, 12, 1.9, 10)
            end
        end
        wait(1)
    end
end

-- "The Stopped Hour": rings that stop and then all turn on the crew at
-- once, between them a slow ring turning the other way. It turns its
-- face slowly after the crew.
local function stoppedHour()
    for c = 0, math.huge do
        easeTo(clamp(Spire.crewX(), 130, 254), HOME_Y, 0.012)
        local k = math.mod(c, 150)
        if k == 20 then
            playSound(SND_CHARGE)
            local n = 22
            local turn = math.floor(c / 150) * 8
            for i = 0, n - 1 do
                stoppedShot(cell(ORB, CYAN), 0, 0, turn + i * 360 / n, 2.2, 36, 100, 1.5)
            end
        elseif k == 60 then
            for i = 0, 15 do
                stoppedShot(cell(PELLET, WHITE), 0, 0, i * 22.5 + 11, 1.4, 40, 80, 1.8)
            end
        elseif k == 125 then
            playSound(SND_FIRE3)
            ring(cell(BIGORB, BLUE), 14, 0.9, -c * 0.7, 12)
        end
        wait(1)
    end
end

-- The swing: it swings across the dial like a pendulum, shedding rice at
-- each end of the swing and tolling rings at the bottom.
local function swing()
    for c = 0, math.huge do
        local a = math.sin(c * 2 * math.pi / 180)
        setPos(HOME_X + 110 * a, HOME_Y + 20 - 20 * math.abs(a))
        if c >= 40 then
            local k = math.mod(c, 90)
            if k == 45 then
                playSound(SND_SWING)
                local out = 90 - a * 50
                for i = 0, 9 do
                    createSimpleBullet(cell(RICE, SILVER), out - 54 + i * 12, pace(1.3 + 0.2 * math.mod(i, 2)), 8)
                end
            elseif k == 0 then
                playSound(SND_FIRE3)
                ring(cell(ORB, GOLD), 18, 1.1, c * 0.3, 12)
                fan(cell(BIGORB, RED), 3, 18, 1.7, 12)
            end
        end
        wait(1)
    end
end

-- "Twelve Strokes of Noon": twelve tolls, each a ring turned half a gap
-- from the last, faster stroke by stroke; after the twelfth, an aimed
-- burst and a pause to breathe.
local function twelveStrokes()
    for c = 0, math.huge do
        easeTo(clamp(Spire.crewX(), 120, 264), HOME_Y, 0.015)
        local k = math.mod(c, 260)
        if k >= 20 and k < 20 + 12 * 14 and math.mod(k - 20, 14) == 0 then
            local stroke = (k - 20) / 14
            playSound(SND_FIRE3)
            local n = 16
            ring(cell(ORB, ORANGE), n, 0.9 + stroke * 0.06, stroke * 180 / n + math.floor(c / 260) * 5, 12)
        elseif k == 200 then
            playSound(SND_FIRE4)
            fan(cell(BIGORB, RED), 7, 8, 2.0, 12)
        elseif k == 214 then
            fan(cell(BIGORB, RED), 6, 8, 1.8, 12)
        end
        wait(1)
    end
end

-- "Always Almost Noon": the hands never reach twelve. Two streams sweep
-- to and fro short of noon, twelve great shots stand round it like the
-- hours of a dial and turn on the crew together, and rings of pellets
-- cross between them. It leans slowly after the crew.
local function almostNoon()
    for c = 0, math.huge do
        easeTo(clamp(Spire.crewX(), 110, 274), HOME_Y, 0.01)
        if c >= 40 then
            if math.mod(c, 5) == 0 then
                local sweep = 60 * math.sin(c / 70)
                createSimpleBullet(cell(RICE, GOLD), 90 + sweep, pace(1.8), 8)
                createSimpleBullet(cell(RICE, GOLD), 90 - sweep, pace(1.8), 8)
            end
            local k = math.mod(c, 200)
            if k == 30 then
                playSound(SND_CHARGE)
                -- Twelve great shots, one for each hour, flung out to stand
                -- round it like a dial, then turned on the crew together.
                for i = 0, 11 do
                    stoppedShot(cell(BIGORB, VIOLET), 0, 0, i * 30 + 15, 2.4, 40, 110, 1.3)
                end
            elseif k == 140 then
                playSound(SND_FIRE2)
                ring(cell(PELLET, PINK), 30, 1.2, c * 0.5, 12)
            end
        end
        wait(1)
    end
end

---------------------------------------------------------------------------
-- The Clockheart.

local clockheart
clockheart = barBoss({
    prefix = "clockheart",
    home = {HOME_X, HOME_Y},
    score = 50000,
    radius = 24,
    bonus = 120000,
    bonusStep = 14,
    perCrew = 0.8,
    crews = function() return Spire.crews end,
    picture = function() return cardPicture end,
    bars = {
        {life = 170, time = 30, run = hands},
        {life = 170, time = 35, card = function() return cardNames[1] end, run = stoppedHour},
        {life = 150, time = 25, run = swing},
        {life = 190, time = 35, card = function() return cardNames[2] end, run = twelveStrokes},
        {life = 210, time = 50, card = function() return cardNames[3] end, run = almostNoon},
    },
    onDefeat = function(b) startTalkEvent("talk_stopped", true) end,
})

-- Nothing more comes while it fights.
holdTimetable(function() return clockheart.alive end)

---------------------------------------------------------------------------
-- The talks under the dial: one as the Clockheart comes down, one when it
-- stops. Both can be cut short with FireA.

-- Each one's answer when the Clockheart says they are late.
local ANSWER = {
    {"Item one: we're late. Item two: that", "is allowed. Item three: stop."},
    {"Late? I'm never late. I just", "arrive when I'm good and ready."},
    {"Being late's how you get the last", "cake. Everyone knows that."},
    {"I'll call you Tick. Tick, what does", "a clock do when nobody's late?"},
    {"You filed me in a cupboard. I am", "not filing quietly, clock."},
    {"Gran's clock ran slow for forty", "years. She was happy every day."},
    {"Bread needs time. It can't be", "hurried, and it's never on time."},
    {"Your Schedule is a bad plan. We", "are here to cancel it."},
}

function talk_dial()
    local who = Talk.begin()
    Talk.crew(who, "The back of the great dial. It's", "nearly noon. It has been for weeks.")
    setWait(200)
    pause()
    showCaption("The Great Clock of the Spire", "CLOCKHEART")
    Talk.machine("You are late. Everyone is always late.", "So I woke the Works to keep the hour.")
    pause()
    Talk.crew(who, "You woke the machines? They carried", "off our friends and half the moor!")
    pause()
    Talk.machine("I kept them safe from being late.", "Filed, wound, and never behind time.")
    pause()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    pause()
    Talk.machine("Then you must be wound as well.", "Hold still. It is almost noon.", true)
    setWait(150)
    pause()
end

function talk_stopped()
    local who = Talk.begin(true)
    Talk.machine("My chime... will not strike. Then it", "is late. Everything is late...")
    setWait(200)
    pause()
    Talk.crew(who, "It's all right. Late is allowed.", "The moor will still be there after.")
    pause()
    Talk.machine("Is it? Then... I may rest, a little.", "Tell the Works they may sleep.")
    pause()
    Talk.crew(who, "Come on, everyone. Up to the face,", "and then home.", true)
    setWait(160)
    pause()
end

---------------------------------------------------------------------------
-- The timetable.

Spire.flight(3 * SECOND, 4, 50, 30, 12)
Spire.flight(5 * SECOND, 4, 244, 30, 12)

machine(8 * SECOND, Spire.WALKER, 110, -20, 90, 0.9, 20, "walker", 150)
machine(9 * SECOND, Spire.WALKER, 274, -20, 90, 0.9, 20, "walker", 150)

-- Whoever of the crew is still filed waits on the platform's edges.
at(12 * SECOND, function()
    Spire.filedCrew({
        {0, 24, 420}, {1, 360, 420}, {2, 24, 460}, {3, 360, 460},
        {4, 56, 440}, {5, 328, 440}, {6, 88, 460}, {7, 296, 460},
    })
end)

machine(14 * SECOND, Spire.BELL, 80, -30, 90, 1.0, 34, "bell", 110, HOVER)
machine(16 * SECOND, Spire.BELL, 304, -30, 90, 1.0, 34, "bell", 110, HOVER)

machine(20 * SECOND, Spire.PENDULUM, 130, -70, 90, 0, 34, "pendulum", 230, HOVER)
machine(21 * SECOND, Spire.PENDULUM, 254, -70, 90, 0, 34, "pendulum", 230, HOVER)

for i = 0, 3 do
    machine(26 * SECOND + i * 30, Spire.SPARROW, 60 + i * 88, -20, 90, 1.7, 6, "stoop", 170, HOVER)
end
machine(28 * SECOND, Spire.CUCKOO, NUMERALS[1][1], NUMERALS[1][2] - 6, 270, 0, 44, "cuckoo", 0)
machine(28 * SECOND, Spire.CUCKOO, NUMERALS[4][1], NUMERALS[4][2] - 6, 270, 0, 44, "cuckoo", 125)

-- The music stops, the Clockheart comes down and speaks.
at(36 * SECOND, function() fadeMusic(1.0) end)
at(38 * SECOND, function()
    playMusic("bgm/clockheart.ogg", "Clockheart", "♪ The Hour That Never Strikes", true)
end)
at(38 * SECOND + 30, function() startTalkEvent("talk_dial", true) end)
machine(39 * SECOND, CLOCKHEART, HOME_X, -60, 90, 1.0, 170, "clockheart", 0, HOVER)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round4_face.gfx"))
    Spire.loadMachines()
    loadWalkPattern(CLOCKHEART, "img/enemy/boss_clockheart.gfx", 1, 96, 96)
    cardNames[1] = loadGraphic("img/spell/clockheart_name.gfx")
    cardNames[2] = loadGraphic("img/spell/clockheart_name2.gfx")
    cardNames[3] = loadGraphic("img/spell/clockheart_name3.gfx")
    cardPicture = loadGraphic("img/spell/clockheart_pic.gfx")
    Talk.load("img/face/clockheart.gfx", {255, 226, 160})
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 12)
    startTimetable(200)
    playMusic("bgm/st45.ogg", "ROUND 4  The Clock Face", "♪ The Last Quarter Hour", true)
end

stage_OnStep = Spire.step
