-- Round 1, stage 1: the heath road.
--
-- The crew drive in at the foot of the road and leave where it runs off the
-- top of the moor. A low bank closes the top edge on both sides of the road;
-- hovering machines float over it, ground machines have to use the road.
--
-- The stage is a timetable of waves that build up:
--    0 s  quiet: time to choose and roll in
--    4 s  scout drones in pairs, one slow aimed shot each
--   12 s  beetles crawl across the upper field and spit small fans
--   21 s  two gun emplacements wake beside the road and throw rings;
--         armoured tanks come down the road and fire short bursts
--   35 s  the rush: lancer drones hang beams over the field while a
--         stream of drones crosses it, the emplacements still firing
--   46 s  the emplacements shut down, the music changes
--   48 s  a talk at the gate (the stage stands still while it runs)
--   49 s  the Gearwarden: a plain attack, then its spell card
--         "Grinding Orbit" with a bonus for whoever survives it
-- Destroying the Gearwarden (a last word from it) clears the stage once
-- every other machine is gone (machines that leave the field stop
-- counting); if it gets away, the crew have to leave by the road.

-- The round's machines (scouts, beetles, ironclads, lancers, drones) come
-- from heath.lua at the round's first pace and level; the emplacements and
-- the Gearwarden are this stage's own.
dofile("s/heath.lua")
Heath.level = 1

-- Walk-pattern slots of this stage's own machines.
local TURRET, WARDEN = 12, 13

---------------------------------------------------------------------------
-- Gun emplacements beside the road: they throw rings that turn a little
-- with every volley, and now and then a short aimed stream. param offsets
-- the two so that they take turns. They shut down before the Gearwarden
-- arrives.

local TURRET_WAKE, TURRET_PERIOD, TURRET_DONE = 90, 96, 1470

function turret_OnStart()
    setScore(1000)
    body(16)
end

function turret_OnStep()
    local u = getUptime()
    if u >= TURRET_DONE then
        if u == TURRET_DONE then createEffect(FX_BURST, getX(), getY()) end
        writeOff()
        return
    end
    if u < TURRET_WAKE then return end
    local k = u - TURRET_WAKE + param() * TURRET_PERIOD / 2
    if math.mod(k, TURRET_PERIOD) ~= 0 then return end
    local volley = k / TURRET_PERIOD
    if math.mod(volley, 3) == 2 then
        playSound(SND_FIRE3)
        local a = aimAtCrew()
        for i = 0, 3 do
            createSimpleBullet(cell(BIGORB, GOLD), a, 1.4 + i * 0.3, 12)
        end
    else
        playSound(SND_FIRE2)
        ring(cell(ORB, YELLOW), 10, 1.1, volley * 9 + param() * 18, 14)
    end
end

plainMachine("turret")

---------------------------------------------------------------------------
-- The Gearwarden.
--
-- Two life bars. The first is a plain attack (a three-armed spiral, then
-- aimed fans while it shifts sideways). When it is emptied, or its time
-- runs out, the spell card "Grinding Orbit" starts: two cogs circle it and
-- shed rice, and it breathes out slow rings. Surviving the card without a
-- loss and without a spell card of one's own keeps its bonus. If the card's
-- time runs out the bonus is lost and the Gearwarden withdraws.

local wardenName, wardenPicture = -1, -1
local warden = {spin = 0}   -- and what barBoss keeps

local WARDEN_LIFE1, WARDEN_LIFE2 = 200, 260
local WARDEN_TIME1, WARDEN_TIME2 = 40, 45
local CARD_BONUS, CARD_BONUS_STEP = 60000, 10

-- The plain attack, a six-second cycle: a three-armed spiral of pellets,
-- a shift toward the crew under three fans of orbs, and back to the middle.
local function plainAttack()
    while true do
        for k = 0, 149, 6 do
            if math.mod(k, 24) == 0 then playSound(SND_FIRE1) end
            warden.spin = warden.spin + 7
            for arm = 0, 2 do
                createSimpleBullet(cell(PELLET, GOLD), warden.spin + arm * 120, 1.5, 8)
            end
            wait(6)
        end
        wait(30)
        -- Shift toward the crew, but not off the road's middle third.
        local tx = nearestCrewX(110, 274, 192)
        if tx < getX() then setAngle(180) else setAngle(0) end
        setSpeed(math.abs(tx - getX()) / 90)
        wait(20)
        playSound(SND_FIRE2)
        fan(cell(ORB, RED), 7, 12, 1.7, 12)
        wait(40)
        playSound(SND_FIRE2)
        fan(cell(ORB, RED), 7, 12, 1.7, 12)
        wait(30)
        setSpeed(0)
        wait(10)
        playSound(SND_FIRE2)
        fan(cell(ORB, RED), 7, 12, 1.7, 12)
        wait(50)
        -- Back to the middle for the next spiral.
        if getX() > 192 then setAngle(180) else setAngle(0) end
        setSpeed(math.abs(192 - getX()) / 29)
        wait(29)
        setSpeed(0)
        wait(1)
    end
end

-- The spell card: the cogs do most of the work; the Gearwarden sways and
-- breathes out a slow ring every two seconds, denser in the second half.
local function cardAttack()
    for c = 0, math.huge do
        -- Ease toward a point that sways about the middle.
        local x = getX()
        setPos(x + (192 + 48 * math.sin(c * 0.011) - x) * 0.05, getY())
        local period, n = 120, 18
        if c > 15 * SECOND then period, n = 96, 22 end
        if math.mod(c, period) == 60 then
            playSound(SND_FIRE3)
            -- Every other ring is turned by half a gap.
            ring(cell(ORB, AZURE), n, 1.05, math.mod(math.floor(c / period), 2) * (180 / n), 16)
        end
        wait(1)
    end
end

barBoss{
    prefix = "warden",
    state = warden,
    score = 10000,
    radius = 16,
    home = {192, 112},
    bonus = CARD_BONUS,
    bonusStep = CARD_BONUS_STEP,
    picture = function() return wardenPicture end,
    bars = {
        {life = WARDEN_LIFE1, time = WARDEN_TIME1, run = plainAttack},
        {life = WARDEN_LIFE2, time = WARDEN_TIME2, card = function() return wardenName end, run = cardAttack},
    },
    onBar = function(b, n)
        if n ~= 2 then return end
        -- The card: the cogs come out.
        b.spin = 0
        setAngle(0)
        for i = 0, 1 do
            createBullet(cell(LARGE, YELLOW), 0, 0, i * 180, 0, 30, "cog")
        end
    end,
    -- A Gearwarden that withdrew still counts: the crew must leave by road.
    withdrawSpeed = 1.2,
    goneAbove = -60,
    blast = function() bigBlast(0) end,
    onDefeat = function() startTalkEvent("talk_fallen", true) end,
}

-- The two cogs of the card. Each circles the Gearwarden from the angle it
-- was made with; the circle widens in the second half of the card.
defineMachine("cog", {
    start = function() setSpeed(0) end,
    run = function()
        local from = getAngle()
        while true do
            local id = warden.id
            if id < 0 or not isAlive(id) or not fightingBar(warden, 2) then
                vanish()
                return
            end
            local u = getUptime()
            local radius = 64
            if warden.clock > 15 * SECOND then radius = 88 end
            local theta = from + u * 1.1
            local rad = theta * 0.017453292519943295
            setPos(getX(id) + radius * math.cos(rad), getY(id) + radius * math.sin(rad))
            setHeading(theta * 2)
            if u > 30 and math.mod(u, 9) == 0 then
                -- Rice flung outward and a little backward along the turn.
                createSimpleBullet(cell(RICE, GOLD), theta + 60, 1.3, 6)
                createSimpleBullet(cell(RICE, GOLD), theta + 120, 1.0, 6)
            end
            wait(1)
        end
    end,
})

---------------------------------------------------------------------------
-- The talks at the heath gate: one before the Gearwarden comes down the
-- road, one after it falls. Whoever drives for player 1 (else player 2,
-- else Hazel) speaks for the crew. Both can be cut short with FireA.

dofile("s/talk.lua")

-- Each one's answer when the Gearwarden says they are not on the Schedule.
local ANSWER = {
    {"Noted. Item one: get past you.", "Item two: find our friends."},
    {"Closed? I'll be through before", "you finish saying so."},
    {"Aw, you've got lovely teeth. Shame", "we'll have to knock a few loose."},
    {"I'm calling you Clanky. Clanky,", "what's a Schedule?"},
    {"I didn't crawl out of one cage", "to queue at another."},
    {"Three crows on the gatepost...", "I knew today would hum wrong."},
    {"My gran had an oven door like you.", "It opened in the end, too."},
    {"Plan: you move,", "or we move you."},
}

local function loadFaces()
    Talk.load("img/face/gearwarden.gfx", {255, 196, 128})
end

local pause = coroutine.yield

function talk_gate()
    local who = Talk.begin()
    Talk.crew(who, "The road ends at a gate of iron teeth.", "Something big is grinding behind it.")
    setWait(200)
    pause()
    showCaption("Gatekeeper of the Road", "GEARWARDEN")
    Talk.machine("HALT. THE ROAD IS CLOSED", "BY ORDER OF THE WORKS.")
    pause()
    Talk.crew(who, "Your machines carried our friends off", "this way. We want them back.")
    pause()
    Talk.machine("ALL THAT IS CARRIED IS FILED. ALL", "THAT IS FILED IS ON THE SCHEDULE.")
    pause()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    pause()
    Talk.machine("YOU ARE NOT ON THE SCHEDULE.", "YOU WILL BE REMOVED.", true)
    setWait(150)
    pause()
end

function talk_fallen()
    local who = Talk.begin(true)
    Talk.machine("EXCEPTION... EXCEPTION... THE GATE", "IS... TEMPORARILY... OPEN.")
    setWait(200)
    pause()
    Talk.crew(who, "Who writes this Schedule of yours?", "")
    pause()
    Talk.machine("THE SCHEDULE IS KEPT. IT IS ALWAYS", "KEPT. CLICK. CLICK...")
    pause()
    Talk.crew(who, "Then we'll find whoever keeps it.", "Come on, the moor road's open.", true)
    setWait(160)
    pause()
end

---------------------------------------------------------------------------
-- The timetable.

-- Scouts: five pairs, each swinging toward the middle.
for i = 0, 4 do
    local f = 4 * SECOND + i * 90
    local dx = 40 + i * 14
    machine(f, Heath.SCOUT, dx, -20, 90, 1.4, 4, "scout", 1, HOVER)
    machine(f + 20, Heath.SCOUT, 384 - dx, -20, 90, 1.4, 4, "scout", -1, HOVER)
end

-- Beetles: three from each side, on staggered rows.
for i = 0, 2 do
    local f = 12 * SECOND + i * 100
    machine(f, Heath.BEETLE, -16, 96 + i * 26, 0, 1.0, 7, "beetle", i * 53)
    machine(f + 50, Heath.BEETLE, 400, 110 + i * 26, 180, 1.0, 7, "beetle", 80 + i * 53)
end

-- The emplacements, one on each side of the road.
local TURRET_SPOTS = {{84, 212}, {312, 196}}
for i, spot in ipairs(TURRET_SPOTS) do
    machine(21 * SECOND, TURRET, spot[1], spot[2], 90, 0, 40, "turret", i - 1)
end

-- Ironclads down the road (x 212 stays inside the road's gap in the bank).
for i = 0, 2 do
    machine(23 * SECOND + i * 190, Heath.IRONCLAD, 212, -20, 90, 0.7, 14, "ironclad")
end

-- The rush: three lancers and a stream of twelve drones.
machine(35 * SECOND, Heath.LANCER, 96, -30, 90, 1.3, 16, "lancer", 0, HOVER)
machine(37 * SECOND, Heath.LANCER, 288, -30, 90, 1.3, 16, "lancer", 0, HOVER)
machine(39 * SECOND + 30, Heath.LANCER, 192, -30, 90, 1.3, 16, "lancer", 0, HOVER)
for i = 0, 11 do
    local f = 36 * SECOND + i * 32
    if math.mod(i, 2) == 0 then
        machine(f, Heath.SCOUT, -16, 70 + math.mod(i, 3) * 24, 22, 1.7, 3, "swarm", 0, HOVER)
    else
        machine(f, Heath.SCOUT, 400, 70 + math.mod(i, 3) * 24, 158, 1.7, 3, "swarm", 0, HOVER)
    end
end

-- A crew member lost on an earlier patrol waits beside the road.
at(13 * SECOND, function() createCaptive(4, 318, 330) end)

-- The music changes and the Gearwarden comes down the road.
at(46 * SECOND, function() fadeMusic(1.0) end)
at(48 * SECOND, function()
    playMusic("bgm/boss.ogg", "Gearwarden", "♪ Iron Heart Awakens", true)
end)
at(48 * SECOND + 30, function() startTalkEvent("talk_gate", true) end)
machine(49 * SECOND, WARDEN, 192, -40, 90, 1.2, WARDEN_LIFE1, "warden", 0, HOVER)

---------------------------------------------------------------------------
-- The map.

-- The bank along the top edge, left and right of the road. The road runs
-- off the top of the ground image between these columns; the ground image
-- (img/bg/round1_heath.gfx) draws the bank on exactly these cells.
local BANK = {
    -- rows,   road from, road to
    {0, 15,   168, 220},
    {16, 31,  178, 238},
    {32, 43,  198, 254},
}
-- 0.2: stops everything on the ground, tanks, walkers and their shots,
-- but not what hovers at 0.3.
local BANK_HEIGHT = 2

local function buildMap()
    for _, band in ipairs(BANK) do
        local top, bottom, roadFrom, roadTo = band[1], band[2], band[3], band[4]
        local h = bottom - top + 1
        setMapHeight(0, top, roadFrom, h, BANK_HEIGHT)
        setMapHeight(roadTo + 1, top, 384 - roadTo - 1, h, BANK_HEIGHT)
    end
    -- The way out: the road where it leaves the field.
    createObstacle(176, 0, 44, 28, 16)
    -- The emplacements' plinths keep tanks and walkers off the guns; shots
    -- pass over them.
    for _, spot in ipairs(TURRET_SPOTS) do
        createObstacle(spot[1] - 20, spot[2] - 20, 40, 40, 1)
    end
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round1_heath.gfx"))
    Heath.loadMachines()
    loadWalkPattern(TURRET, "img/enemy/turret64.gfx", 1, 64, 64)
    loadWalkPattern(WARDEN, "img/enemy/boss_gearwarden.gfx", 1, 64, 64)
    wardenName = loadGraphic("img/spell/gearwarden_name.gfx")
    wardenPicture = loadGraphic("img/spell/gearwarden_pic.gfx")
    loadFaces()

    buildMap()
    setStartPoint(0, 140, 446)
    setStartPoint(1, 200, 446)
    setExitMarker(198, 20)

    startTimetable(160)
    playMusic("bgm/stage1.ogg", "ROUND 1  The Heath Road", "♪ Lanterns over the Moor", true)
end

stage_OnStep = runTimetable
