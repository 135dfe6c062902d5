-- Extra game, stage 2: the Engine's Breath.
--
-- The deepest hall under the moor, where the Veil Engine breathes the mist
-- out through the rock. Its dais stands against the back wall; banks of
-- pipes run down both sides of the hall (no tank gets past them, shots
-- fly over), with two vent grates between them that a tank can cross. The
-- only way out is the old shaft in the upper left corner, above the left
-- pipes, beside the Engine's dais: needed only if the Engine gets away.
--
-- The timetable:
--    0 s  quiet
--    3 s  drifters in a line across the hall, pulsing down
--    9 s  wisps hop about the dais
--   16 s  weavers on both sides, fanning their silk; drifters cross
--   27 s  the hall's last guard: wisps with double rings, a weaver in the
--         middle and drifters with bursts
--   38 s  the Veil Engine wakes on its dais and speaks (the play stands
--         still while it talks). Five bars:
--           1. breathing: the Engine draws the mist in and lets it out
--              in rings; its three lenses fire needles at the crew
--           2. spell card "Mistfall Lattice": mist falls from the whole
--              roof in two slanting sheets that cross
--           3. spell card "Ten Thousand Cogs": rings that wind into cogs,
--              turning one way and then the other
--           4. spell card "Sleepwalkers' Waltz": the Engine glides about
--              the hall in threes, leaving motes that wake and wander
--           5. spell card "The Veil Breathes Out": two spirals that turn
--              against each other, ever faster, and the mist closing in
--         A bar whose time runs out gives way to the next (a card's bonus
--         is then lost); if the last one runs out the Engine sinks into
--         its mist, and the crew must leave by the shaft.
-- Destroying the Veil Engine clears the stage, after its last words.

dofile("s/veil.lua")
dofile("s/talk.lua")
setPace(1.5)

---------------------------------------------------------------------------
-- The map (img/bg/extra_engine.gfx draws these same shapes).

local DAIS = {128, 0, 128, 56}
local PIPES = {{0, 56, 40, 140}, {0, 252, 40, 148}, {344, 56, 40, 140}, {344, 252, 40, 188}}
local SHAFT = {0, 0, 40, 56}

local function box(b, flags) createObstacle(b[1], b[2], b[3], b[4], flags) end

local function buildMap()
    box(DAIS, 1)
    for _, b in ipairs(PIPES) do box(b, 1) end
    box(SHAFT, 16)
end

---------------------------------------------------------------------------
-- The Veil Engine.

local ENGINE = 0
local ENGINE_X, ENGINE_Y = 192, 96
local cards = {names = {-1, -1, -1, -1}, picture = -1}

-- Life and time (seconds) of each bar; which card name it shows.
local BARS = {
    {life = 260, time = 24},
    {life = 380, time = 26, card = function() return cards.names[1] end},
    {life = 390, time = 26, card = function() return cards.names[2] end},
    {life = 260, time = 30, card = function() return cards.names[3] end},
    {life = 480, time = 32, card = function() return cards.names[4] end},
}
local CARD_BONUS, CARD_BONUS_STEP = 120000, 20

local engine = {}   -- what barBoss keeps

-- Where the three lenses are, from the Engine's middle.
local LENSES = {{0, 6}, {-30, -10}, {30, -10}}

-- 1. Breathing. For a second and a half the mist is drawn in (motes
-- appear on a wide circle and close on the Engine), then it breathes out
-- two rings, the second turned by half a gap; the lenses fire needles in
-- turn.
local function breathing()
    for c = 0, math.huge do
        setPos(ENGINE_X + 30 * math.sin(c * 0.01), ENGINE_Y)
        local k = math.mod(c, 220)
        if k < 90 and math.mod(k, 6) == 0 then
            local r = 160
            for j = 0, 1 do
                local theta = c * 4.3 + j * 180
                local rad = theta / DEG
                local id = createSimpleBullet(cell(ORB, WHITE), r * math.cos(rad), r * math.sin(rad),
                                              theta + 180, pace(1.2), 20)
                addMoverTo(id, math.floor(r / pace(1.2)) - 14, 0, 17)
            end
        elseif k == 110 or k == 130 then
            playSound(SND_FIRE3)
            local n = 24
            ring(cell(BIGORB, VIOLET), n, 1.1, math.random(0, 14) + (k == 130 and 180 / n or 0), 14)
        end
        if math.mod(c, 50) == 25 then
            playSound(SND_FIRE4)
            local lens = LENSES[math.mod(math.floor(c / 50), 3) + 1]
            local p = iNearestPlayer()
            local a = aimAtCrew()
            if p >= 0 then
                a = math.atan2(getY(p) - getY() - lens[2], getX(p) - getX() - lens[1]) * DEG
            end
            for i = 0, 3 do
                createSimpleBullet(cell(NEEDLE, GOLD), lens[1], lens[2], a, pace(1.7 + 0.3 * i), 8)
            end
        end
        wait(1)
    end
end

-- 2. Mistfall Lattice: mist falls from along the whole roof in two sheets,
-- one slanting left and one right, so that the falling drops make a moving
-- lattice; every few seconds a slow ring from the Engine.
local function mistfallLattice()
    for c = 0, math.huge do
        setPos(ENGINE_X, ENGINE_Y - 10 + 8 * math.sin(c * 0.02))
        local every = 9
        if c > 15 * SECOND then every = 7 end
        if math.mod(c, every) == 0 then
            local drift = math.mod(math.floor(c / every), 2) == 0 and 1 or -1
            local x = math.mod(c * 37, 400) - 8
            local lean = 90 + drift * 24
            createSimpleBullet(cell(RICE, drift > 0 and CYAN or MAGENTA), x - getX(), 4 - getY(), lean,
                               pace(1.15), 16)
            createSimpleBullet(cell(RICE, drift > 0 and CYAN or MAGENTA), 384 - x - getX(), 4 - getY(),
                               180 - lean, pace(1.15), 16)
        end
        if math.mod(c, 160) == 80 then
            playSound(SND_FIRE2)
            ring(cell(BIGORB, WHITE), 16, 0.85, math.random(0, 22), 16)
        end
        if math.mod(c, 160) == 0 then
            playSound(SND_FIRE4)
            fan(cell(NEEDLE, GOLD), 5, 10, 1.9, 8)
        end
        wait(1)
    end
end

-- 3. Ten Thousand Cogs: rings of pellets leave the Engine, stop, and then
-- turn as they go, so that each ring winds into a cog; every other ring
-- turns the other way.
local function tenThousandCogs()
    local turn = 1
    for c = 0, math.huge do
        setPos(ENGINE_X + 44 * math.sin(c * 0.008), ENGINE_Y)
        local k = math.mod(c, 70)
        if k == 0 then
            playSound(SND_FIRE3)
            turn = -turn
            local n = 20
            local offset = math.random(0, 17)
            for i = 0, n - 1 do
                local id = createSimpleBullet(cell(ORB, GOLD), offset + i * 360 / n, pace(1.6), 12)
                addMoverTo(id, 0, 30, 4, -pace(1.6) / 32)
                addMoverTo(id, 34, 120, 3, turn * 0.9)
                addMoverTo(id, 34, 50, 4, pace(1.3) / 50)
            end
        elseif k == 35 then
            playSound(SND_FIRE1)
            fan(cell(PELLET, RED), 3, 14, 1.8, 10)
        end
        wait(1)
    end
end

-- 4. Sleepwalkers' Waltz: the Engine glides from point to point about the
-- upper hall in threes (one long glide, two short); where it passes it
-- leaves motes that wake after a while and wander off in the direction
-- it was going, and on each first beat it throws a ring.
local WALTZ_SPOTS = {{96, 90}, {192, 140}, {288, 90}, {240, 190}, {144, 190}, {192, 80}}

local function waltz()
    local tx, ty = ENGINE_X, ENGINE_Y
    for c = 0, math.huge do
        local beat = 50
        local k = math.mod(c, beat)
        local step = math.floor(c / beat)
        if k == 0 then
            local spot = WALTZ_SPOTS[math.mod(step, table.getn(WALTZ_SPOTS)) + 1]
            tx, ty = spot[1], spot[2]
            if math.mod(step, 3) == 0 then
                playSound(SND_FIRE3)
                ring(cell(BIGORB, MAGENTA), 18, 1.0, math.random(0, 19), 14)
            end
        end
        local x, y = getX(), getY()
        setPos(x + (tx - x) * 0.07, y + (ty - y) * 0.07)
        if math.mod(c, 4) == 0 then
            local heading = math.atan2(ty - y, tx - x) * DEG
            local id = createSimpleBullet(cell(PELLET, WHITE), math.random(-20, 20), math.random(-12, 12),
                                          heading, 0, 14)
            addMoverTo(id, 70, 0, 1, heading + 180 + math.random(-50, 50))
            addMoverTo(id, 70, 40, 4, pace(1.0) / 40)
        end
        if math.mod(c, 150) == 75 then
            playSound(SND_FIRE4)
            local a = aimAtCrew()
            for i = 0, 4 do
                createSimpleBullet(cell(NEEDLE, GOLD), a, pace(1.6 + 0.25 * i), 8)
            end
        end
        wait(1)
    end
end

-- 5. The Veil Breathes Out: two spirals from the Engine turn against
-- each other, faster as the card goes on; every few seconds the mist
-- closes in from the walls of the hall as a ring of slow drops.
local function veilBreathesOut()
    local spin = 0
    for c = 0, math.huge do
        setPos(ENGINE_X + 20 * math.sin(c * 0.013), ENGINE_Y)
        local rising = math.min(1, c / (30 * SECOND))
        local every = 6
        if rising > 0.5 then every = 5 end
        if math.mod(c, every) == 0 then
            if math.mod(c, 24) == 0 then playSound(SND_FIRE1) end
            spin = spin + 5 + 3 * rising
            for arm = 0, 2 do
                createSimpleBullet(cell(RICE, VIOLET), spin + arm * 120, pace(1.2 + 0.4 * rising), 6)
                createSimpleBullet(cell(RICE, AZURE), -spin + arm * 120 + 60, pace(1.0 + 0.3 * rising), 6)
            end
        end
        if math.mod(c, 200) == 100 then
            playSound(SND_FIRE2)
            -- the mist closes in: drops on a wide circle round the crew's side
            -- of the hall, all moving toward the Engine, gone before they reach it
            local r = 230
            local n = 28
            for i = 0, n - 1 do
                local theta = i * 360 / n + math.random(0, 6)
                local rad = theta / DEG
                local id = createSimpleBullet(cell(ORB, WHITE), r * math.cos(rad), r * math.sin(rad),
                                              theta + 180, pace(0.8), 24)
                addMoverTo(id, math.floor((r - 60) / pace(0.8)), 0, 17)
            end
        end
        wait(1)
    end
end

local ATTACKS = {breathing, mistfallLattice, tenThousandCogs, waltz, veilBreathesOut}

for i, attack in ipairs(ATTACKS) do BARS[i].run = attack end

barBoss{prefix = "engine", state = engine, score = 50000, radius = 26,
        bars = BARS, picture = function() return cards.picture end,
        bonus = CARD_BONUS, bonusStep = CARD_BONUS_STEP,
        home = {ENGINE_X, ENGINE_Y}, arriveAfter = 90, burstLift = 0, barSound = SND_CHARGE, backHome = true,
        exit = "sink", blast = function() bigBlast() end, talk = "talk_stilled",
        start = function()
            -- it wakes out of the mist
            addMover(0, 0, 13, 0)
            addMover(0, 51, 14, 5)
        end}

---------------------------------------------------------------------------
-- The talks in the Engine's hall: one while it wakes on its dais, one
-- after it falls. Both can be cut short with FireA.

-- Each one's answer when the Engine says it breathes the moor's memory.
local ANSWER = {
    {"Item one: the mist goes. Item two:", "we all go home. In that order."},
    {"Forget this: we're faster than your", "fog, and we're not done racing."},
    {"You're a big lovely kettle, you.", "Sorry in advance about the dents."},
    {"I'm calling you Misty. Misty, why", "does all you touch fall asleep?"},
    {"I've been carried off once this year.", "Nobody files me twice."},
    {"Gran said: never whistle underground.", "I'm humming. That's different."},
    {"I left scones in the oven for this,", "so let's keep it short, dear."},
    {"Plan: we clear the air.", "You're the air."},
}

function talk_wake()
    local who = Talk.begin()
    Talk.crew(who, "So that's the hum under the moor.", "It's breathing. The whole hall is.")
    setWait(180)
    coroutine.yield()
    showCaption("Breath Under the Moor", "VEIL ENGINE")
    Talk.machine("...wound... the great clock... wound", "it... so the moor... keeps... time...")
    coroutine.yield()
    Talk.crew(who, "You wound the Clockheart? Then the", "Schedule, the Veil... it's all you.")
    coroutine.yield()
    Talk.machine("...the moor... forgets... unmisted...", "I remember... for it... breathe... in")
    coroutine.yield()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    coroutine.yield()
    Talk.machine("...then... be... forgotten... too...", "", true)
    setWait(150)
    coroutine.yield()
end

function talk_stilled()
    local who = Talk.begin(true)
    Talk.machine("...the mist... thins... stars...", "through it... is this... late...?")
    setWait(200)
    coroutine.yield()
    Talk.crew(who, "It's nearly morning. Morning's allowed", "to be a bit late. Go back to sleep.")
    coroutine.yield()
    Talk.machine("...sleep... no schedule... only...", "breath... in... and... out...", false)
    coroutine.yield()
    Talk.crew(who, "Right, all eight of us: home, and the", "kettle on. Nobody's late for that.", true)
    setWait(160)
    coroutine.yield()
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- Drifters in a line across the hall.
for i = 0, 4 do
    machine(3 * S + i * 20, Veil.DRIFTER, 64 + i * 64, -24, 90, 0, 16, "drifter",
            {period = 110, pulses = 4, n = 10, push = 1.2, hang = 50, fall = 1.05, hue = CYAN, sway = 15},
            HOVER)
end

-- Wisps about the dais.
for i = 0, 3 do
    machine(9 * S + i * 30, Veil.WISP, 100 + i * 60, -20, 90, 1.5, 12, "wisp",
            {enter = 40, hops = 3, stay = 90, n = 14, shot = 1.2, hue = VIOLET, aimed = 3, low = 170},
            HOVER)
end

-- Weavers on both sides; drifters cross.
machine(16 * S, Veil.WEAVER, 84, -30, 90, 1.0, 34, "weaver",
        {drop = 130, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.3, hue = PINK, gap = 100,
         fan = 2}, HOVER)
machine(16 * S + 40, Veil.WEAVER, 300, -30, 90, 1.0, 34, "weaver",
        {drop = 150, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.3, hue = PINK, gap = 100,
         fan = 2}, HOVER)
for i = 0, 3 do
    local left = math.mod(i, 2) == 0
    machine(19 * S + i * 55, Veil.DRIFTER, left and -20 or 404, 200 + i * 20, 0, 0, 16, "drifter",
            {period = 90, pulses = 5, n = 10, push = 1.5, hang = 45, fall = 1.1, hue = AZURE,
             heading = left and 20 or 160, sway = 10, burst = true}, HOVER)
end

-- The hall's last guard.
for i = 0, 1 do
    machine(27 * S + i * 40, Veil.WISP, i == 0 and 70 or 314, -20, 90, 1.5, 12, "wisp",
            {enter = 50, hops = 3, stay = 95, n = 14, shot = 1.2, hue = MAGENTA, twin = true, low = 190,
             spite = 8}, HOVER)
end
machine(29 * S, Veil.WEAVER, 192, -30, 90, 1.0, 36, "weaver",
        {drop = 100, strands = 4, len = 9, spacing = 15, open = 40, shot = 1.35, hue = PINK, gap = 90,
         darts = 5}, HOVER)
for i = 0, 2 do
    machine(31 * S + i * 60, Veil.DRIFTER, 96 + i * 96, -24, 90, 0, 18, "drifter",
            {period = 95, pulses = 4, n = 12, push = 1.3, hang = 45, fall = 1.15, hue = CYAN, sway = 25,
             burst = true}, HOVER)
end

-- The Veil Engine.
at(36 * S, function() fadeMusic(1.0) end)
at(37 * S, function()
    playMusic("bgm/lastboss.ogg", "The Veil Engine", "♪ The Veil Engine", true)
end)
machine(38 * S, ENGINE, ENGINE_X, ENGINE_Y, 90, 0, BARS[1].life, "engine", {}, HOVER)
at(38 * S + 60, function() startTalkEvent("talk_wake", true) end)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/extra_engine.gfx"))
    Veil.loadMachines()
    loadWalkPattern(ENGINE, "img/enemy/boss_veilengine.gfx", 1, 96, 96)
    cards.names[1] = loadGraphic("img/spell/veilengine_name2.gfx")
    cards.names[2] = loadGraphic("img/spell/veilengine_name.gfx")
    cards.names[3] = loadGraphic("img/spell/veilengine_name3.gfx")
    cards.names[4] = loadGraphic("img/spell/veilengine_name4.gfx")
    cards.picture = loadGraphic("img/spell/veilengine_pic.gfx")
    Talk.load("img/face/veilengine.gfx", {215, 200, 255})
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(20, 26)
    -- The bars take at most 138 seconds: if the Engine gets away there is
    -- time left to reach the shaft.
    setGlobalTimer(185)
    startTimetable()
    playMusic("bgm/stx2.ogg", "EXTRA  The Engine's Breath", "♪ Breath of the Engine", true)
end

stage_OnStep = runTimetable
