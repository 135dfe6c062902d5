-- Round 3, final stage: the Queen's forge.
--
-- The heart of the Cinderworks: a round iron floor before the dais where
-- the Furnace Queen keeps her fires. Two quench troughs flank the floor
-- and stop tanks (shots fly over the water); two anvils stand in the
-- middle and stop tanks and every shot on the ground, but the Queen's
-- shots come down from above them. The way out is the door at the top left
-- (needed only if the Queen gets away).
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  wisps
--    8 s  bellows
--   14 s  crawlers round the floor
--   20 s  tuyeres on both walls
--   26 s  a pourer over the floor
--   29 s  wisps and bellows in threes
--   38 s  the music changes; a talk before the dais (the stage stands
--         still while it runs)
--   41 s  the Furnace Queen comes down before her dais. Five bars:
--           1. royal sparks: turning arms of flame and aimed fans
--           2. spell card "Slag Crown": the stacks of her crown circle
--              her and spit slag that rains back down
--           3. tapping: four beams down the floor, swinging, and aimed
--              rice between them
--           4. spell card "Crucible Decree": crucibles hung across the
--              top pour curtains of iron, the gaps moving
--           5. spell card "Recasting the World": spokes of flame turn
--              round her while rings of slag spread
--         A bar whose time runs out gives way to the next (a card's bonus
--         is then lost); if the last one runs out the Queen withdraws to
--         her fires, and the crew must leave by the door.
-- Destroying the Queen clears the stage, after a last talk.

dofile("s/cinder.lua")
setPace(1.5)
Cinder.level = 5

local QUEEN = 12

---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round3_forge.gfx) draws these.

local DAIS = {150, 16, 84, 40}
local TROUGHS = {{30, 200, 24, 70}, {330, 200, 24, 70}}
local ANVILS = {{120, 300, 26, 18}, {238, 300, 26, 18}}
local EXIT = {0, 0, 44, 24}

local function buildMap()
    createObstacle(DAIS[1], DAIS[2], DAIS[3], DAIS[4], 3)
    for _, t in ipairs(TROUGHS) do createObstacle(t[1], t[2], t[3], t[4], 1) end
    for _, a in ipairs(ANVILS) do createObstacle(a[1], a[2], a[3], a[4], 3) end
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- The Furnace Queen.

local cardNames, cardPicture = {-1, -1, -1}, -1
local queen = {}   -- what barBoss keeps

-- One entry per life bar: its life, its seconds, its card (if any).
local BARS = {
    {life = 280, time = 28},
    {life = 320, time = 36, card = function() return cardNames[1] end},
    {life = 280, time = 28},
    {life = 340, time = 38, card = function() return cardNames[2] end},
    {life = 380, time = 42, card = function() return cardNames[3] end},
}
local CARD_BONUS, CARD_BONUS_STEP = 100000, 15
local HOME_X, HOME_Y = 192, 104

-- Bar 1, royal sparks: five arms of flame turn from her crown, the turn
-- reversing every cycle; between turns she drifts toward the crew and
-- throws aimed fans. A cycle of 320 frames.
local function royalSparks()
    local spin, step = 0, 7
    local function home() easeTo(HOME_X, HOME_Y, 0.04) end
    while true do
        for k = 0, 154, 7 do
            home()
            if math.mod(k, 28) == 0 then playSound(SND_FIRE1) end
            spin = spin + step
            for arm = 0, 4 do
                createSimpleBullet(cell(RICE, ORANGE), spin + arm * 72, pace(1.2), 8)
            end
            wait(1)
            if k < 154 then during(6, home) else during(5, home) end
        end
        wait(10)
        local tx = nearestCrewX(96, 288, HOME_X)
        wait(1)
        local function toward() easeTo(tx, HOME_Y, 0.03) end
        during(19, toward)
        for volley = 1, 3 do
            toward()
            playSound(SND_FIRE2)
            fan(cell(BIGORB, RED), 7, 12, 1.6, 12)
            wait(1)
            during(19, toward)
            toward()
            playSound(SND_FIRE4)
            fan(cell(DART, YELLOW), 3, 6, 2.4, 8)
            wait(1)
            during(19, toward)
        end
        during(10, toward)
        step = -step
    end
end

-- Card 1, "Slag Crown": the five stacks of her crown circle her; each in
-- its turn spits a spray of slag upward that rains back down over the
-- floor. She breathes slow rings between. In the second half the crown
-- circles wider and spits more often.
local STACKS = 5

local function crown()
    for c = 0, math.huge do
        easeTo(HOME_X + 50 * math.sin(c * 0.01), HOME_Y, 0.05)
        if c == 1 then
            for i = 0, STACKS - 1 do
                fields(createBullet(cell(LARGE, ORANGE), 0, 0, i * 360 / STACKS, 0, 30, "stack")).place = i
            end
        end
        local period = 130
        if c > 18 * SECOND then period = 100 end
        if math.mod(c, period) == 60 then
            playSound(SND_FIRE3)
            local n = 18
            ring(cell(ORB, RED), n, 0.95, math.mod(math.floor(c / period), 2) * (180 / n), 14)
        end
        wait(1)
    end
end

defineMachine("stack", {
    start = function() setSpeed(0) end,
    run = function()
        local from, place = getAngle(), fields().place
        while fightingBar(queen, 2) and isAlive(queen.id) do
            local u = getUptime()
            local wide = queen.clock > 18 * SECOND
            local radius = wide and 84 or 60
            local theta = from + u * 0.7
            local rad = theta * 0.017453292519943295
            setPos(getX(queen.id) + radius * math.cos(rad), getY(queen.id) + 0.8 * radius * math.sin(rad))
            setHeading(theta)
            local beat = math.mod(u + place * 28, wide and 112 or 140)
            if u > 40 and beat == 0 then
                playSound(SND_FIRE2)
                for i = 0, 3 do
                    createBullet(cell(SPARK, ORANGE), 0, 0, 236 + i * 22 + math.random(-5, 5),
                        pace(1.5 + 0.1 * math.random(0, 5)), 6, "slag")
                end
            end
            wait(1)
        end
        vanish()
    end,
})

-- Slag thrown up falls back down.
defineMachine("slag", {
    start = function() addMover(0, 299, 8, 0, 0.03) end,
})

-- Bar 3, tapping: she opens four beams down the floor, warns, then lets
-- them swing slowly to one side and back; aimed rice between them.
local TAP_PERIOD, TAP_WARN, TAP_OPEN = 220, 50, 110
-- The beams, in degrees either side of straight down: the floor right
-- under her stays open (the crew must come close to her to be safe from the
-- beams, and there her aimed rice is thickest).
local TAP_ANGLES = {-64, -28, 28, 64}

local function tapping()
    for c = 0, math.huge do
        easeTo(HOME_X, HOME_Y + 6, 0.04)
        local k = math.mod(c, TAP_PERIOD)
        if k == 0 then
            playSound(SND_LASER)
            local swing = (math.mod(math.floor(c / TAP_PERIOD), 2) == 0) and 1 or -1
            for _, a in ipairs(TAP_ANGLES) do
                -- The side it swings to first: 1 or -1.
                fields(createLaser(cell(MEDIUMBEAM, ORANGE), 0, 0, 13, 0.15, 90 + a, "tap")).swing = swing
            end
        end
        if k >= TAP_WARN and math.mod(k, 14) == 0 then
            if math.mod(k, 28) == 0 then playSound(SND_FIRE4) end
            fan(cell(RICE, YELLOW), 2, 14, 2.2, 8)
        end
        if k == 190 then
            playSound(SND_FIRE2)
            ring(cell(BIGORB, RED), 16, 1.0, math.random(0, 359), 14)
        end
        wait(1)
    end
end

function tap_OnStart()
    addMover(0, 0, 16, TAP_WARN)                   -- harmless while it warns
    addMover(TAP_WARN, 0, 10, 13, 1.1)             -- then it opens
    addMover(TAP_WARN + TAP_OPEN, 0, 17)           -- and goes out
end

function tap_OnStep()
    if queen.id < 0 or not isAlive(queen.id) or queen.bar ~= 3 then
        vanish()
        return
    end
    setPos(getX(queen.id), getY(queen.id))
    local u = getUptime()
    if u > TAP_WARN then
        -- Out to one side over the first half, back over the second.
        local dir = (u < TAP_WARN + TAP_OPEN / 2) and 1 or -1
        turn(0.22 * dir * (fields().swing or 0))
    end
end

tap_OnVanish = forgetFields

-- Card 2, "Crucible Decree": she hangs crucibles across the top of the
-- floor; they pour in turn, so the curtain of iron has gaps that move.
-- Aimed needles from her between the pours.
local CRUCIBLES = 6

local function decree()
    for c = 0, math.huge do
        easeTo(HOME_X, HOME_Y - 20, 0.05)
        if c == 1 then
            for i = 0, CRUCIBLES - 1 do
                fields(createBullet(cell(LARGE, RED), 0, 0, 0, 0, 30, "crucible")).place = i
            end
        end
        local k = math.mod(c, 90)
        if k == 40 or k == 55 then
            playSound(SND_FIRE4)
            fan(cell(NEEDLE, WHITE), 3, 7, 2.5, 8)
        end
        wait(1)
    end
end

defineMachine("crucible", {
    start = function() setSpeed(0) end,
    run = function()
        local i = fields().place
        local x = 32 + i * 64
        while queen.id >= 0 and isAlive(queen.id) and queen.bar == 4 do
            local u = getUptime()
            -- Out to its place along the top, then it hangs there.
            easeTo(x, 44, 0.05)
            if u >= 60 then
                -- Crucibles pour in a wave that runs along the row and back:
                -- each pours for a while, then rests; the rests make the gaps.
                local cycle = 300
                if queen.clock > 19 * SECOND then cycle = 240 end
                local phase = math.mod(u - 60 + i * 40, cycle)
                if phase < cycle * 2 / 5 and math.mod(phase, 8) == 0 then
                    local id = createBullet(cell(BIGORB, ORANGE), math.random(-6, 6), 12, 90, pace(0.7), 6, "iron")
                    fields(id).row = 300 + math.random(0, 150)
                end
            end
            wait(1)
        end
        vanish()
    end,
})

-- Poured iron falls faster and faster to its row and splashes in three.
defineMachine("iron", {
    start = function() addMover(0, 90, 4, pace(0.025)) end,
    run = function()
        local row = fields().row
        waitUntil(function() return getY() >= row end)
        local offset = math.random(0, 119)
        for i = 0, 2 do
            createSimpleBullet(cell(PELLET, YELLOW), offset + i * 120, pace(0.9), 4)
        end
        vanish()
    end,
})

-- Card 3, "Recasting the World": four spokes of flame turn round her,
-- reaching out over the upper floor; rings of slag spread between them.
-- In the second half the spokes turn the other way, faster, and the rings
-- come closer together.
local SPOKES, SPOKE_WARN = 4, 60

local function recasting()
    for c = 0, math.huge do
        easeTo(HOME_X, HOME_Y + 20, 0.04)
        if c == 1 or c == 21 * SECOND then
            -- A new set of spokes; the old set goes out.
            queen.spokes = (queen.spokes or 0) + 1
            playSound(SND_LASER)
            for i = 0, SPOKES - 1 do
                fields(createLaser(cell(MEDIUMBEAM, RED), 0, 0, 7.5, 0.15, i * 90 + 45, "spoke")).set = queen.spokes
            end
        end
        local period = 100
        if c > 21 * SECOND then period = 80 end
        if math.mod(c, period) == 30 then
            playSound(SND_FIRE3)
            local n = 24
            local offset = math.mod(math.floor(c / period), 2) * (180 / n)
            ring(cell(BIGORB, ORANGE), n, 0.9, offset, 14)
        end
        if math.mod(c, 150) == 100 then
            playSound(SND_FIRE4)
            fan(cell(DART, YELLOW), 5, 8, 2.3, 8)
        end
        wait(1)
    end
end

function spoke_OnStart()
    if firstStart() then
        addMover(0, 0, 16, SPOKE_WARN)              -- harmless while it warns
        addMover(SPOKE_WARN, 0, 10, 7.5, 1.1)       -- then it opens
    end
end

function spoke_OnStep()
    local set = fields().set
    if queen.id < 0 or not isAlive(queen.id) or queen.bar ~= 5 or queen.phase ~= "fight"
        or set ~= queen.spokes then
        vanish()
        return
    end
    setPos(getX(queen.id), getY(queen.id))
    if getUptime() > SPOKE_WARN then
        if set > 1 then turn(-0.32) else turn(0.24) end
    end
end

spoke_OnVanish = forgetFields

BARS[1].run, BARS[2].run, BARS[3].run = royalSparks, crown, tapping
BARS[4].run, BARS[5].run = decree, recasting

barBoss{
    prefix = "queen",
    state = queen,
    score = 50000,
    radius = 20,
    home = {HOME_X, HOME_Y},
    bonus = CARD_BONUS,
    bonusStep = CARD_BONUS_STEP,
    picture = function() return cardPicture end,
    bars = BARS,
    burstLift = 10,
    barSound = SND_CHARGE,
    -- Out of time on the last card: she withdraws to her fires, still
    -- counted, and nothing touches her on the way.
    withdrawSpeed = 0.8,
    goneAbove = -60,
    onWithdraw = function() setDamageFactor(0, 0) end,
    blast = function() bigBlast() end,
    onDefeat = function() startTalkEvent("talk_banked", true) end,
}

---------------------------------------------------------------------------
-- The talks before the Queen's dais: one as she comes down, one when her
-- fires are banked. Whoever drives for player 1 (else player 2, else
-- Hazel) speaks for the crew. Both can be cut short with FireA.

dofile("s/talk.lua")

local QUEEN_INK = {255, 168, 96}

-- Each one's answer when the Queen says she recasts what is filed better
-- than it was.
local ANSWER = {
    {"Item one: your fires. Item two:", "your crown. In that order."},
    {"Better? You melted a lovely kettle", "into a worse kettle."},
    {"Is that a bread oven up there? Shame", "to waste heat like that on a fight."},
    {"Can I call you Your Hotness? No?", "Your Sootiness, then."},
    {"I wasn't filed when I was caught.", "I won't be melted now."},
    {"Your sparks fly widdershins.", "That never ends well for a fire."},
    {"My gran said never trust an oven", "that talks back. Let's bank you."},
    {"The new world can wait.", "Your fire goes out first."},
}

local pause = coroutine.yield

function talk_dais()
    local who = Talk.begin()
    Talk.crew(who, "The heat comes up through the treads.", "Everything they filed ends up here.")
    setWait(200)
    pause()
    showCaption("Forge of the Works", "FURNACE QUEEN")
    Talk.machine("Kneel, little kettles. You stand in", "the forge of a new world.")
    pause()
    Talk.crew(who, "We've come for what your machines", "took. And to put your fires out.")
    pause()
    Talk.machine("All that is filed is MINE to melt.", "I recast it better than it was.")
    pause()
    Talk.crew(who, ANSWER[who][1], ANSWER[who][2], true)
    pause()
    Talk.machine("Insolent scrap! I shall pour", "the lot of you into horseshoes!", true)
    setWait(150)
    pause()
end

function talk_banked()
    local who = Talk.begin(true)
    Talk.machine("My fires... banked? By kettles?", "")
    setWait(200)
    pause()
    Talk.crew(who, "Who told you to melt the moor down?", "Who keeps this Schedule?")
    pause()
    Talk.machine("The Clockheart wound us all. Its", "Schedule woke every furnace I have.", false)
    pause()
    Talk.crew(who, "The Clockheart. Up in the Spire?", "")
    pause()
    Talk.machine("Go, then. Up there it is always", "almost noon. It never strikes.")
    pause()
    Talk.crew(who, "Then we'll go and help it strike.", "Everyone, roll out. To the Spire.", true)
    setWait(160)
    pause()
end

---------------------------------------------------------------------------
-- Traits.

local crawlRoundL = traits{speed = 0.6, path = {{80, 150, 50}, {80, 290, 60}, {100, 340, 50}, {-40, 340}}}
local crawlRoundR = traits{speed = 0.6, path = {{304, 150, 50}, {304, 290, 60}, {284, 340, 50}, {424, 340}}}

local function bellowsTo(x, y, outX)
    return traits{speed = 1.6, path = {{x, y, 170}, {outX, -60}}}
end

local pourLR = traits{speed = 1.1, path = {{110, 80, 110}, {270, 80, 110}, {440, 80}}}

local wispR = traits{curve = 1.0, fire = {30, 80}}
local wispL = traits{curve = -1.0, fire = {30, 80}}

local tuyereL = traits{from = 150, to = 380, stay = 760, slide = 0.4}
local tuyereR = traits{from = 380, to = 150, stay = 760, slide = 0.4, beat = 125}

---------------------------------------------------------------------------
-- The timetable.

Cinder.wispStream(3 * SECOND, 6, 16, -12, 80, 15, 1.9, wispR)
Cinder.wispStream(4 * SECOND, 6, 16, 396, 110, 165, 1.9, wispL)

machine(8 * SECOND, Cinder.BELLOWS, 90, -20, 90, 1.6, 18, "bellows", bellowsTo(100, 200, 20), HOVER)
machine(9 * SECOND, Cinder.BELLOWS, 294, -20, 90, 1.6, 18, "bellows", bellowsTo(284, 200, 364), HOVER)

machine(14 * SECOND, Cinder.CRAWLER, 80, -20, 90, 0.6, 28, "crawler", crawlRoundL)
machine(16 * SECOND, Cinder.CRAWLER, 304, -20, 90, 0.6, 28, "crawler", crawlRoundR)

machine(20 * SECOND, Cinder.TUYERE, 16, 150, 0, 0, 36, "tuyere", tuyereL)
machine(21 * SECOND, Cinder.TUYERE, 368, 380, 180, 0, 36, "tuyere", tuyereR)

machine(26 * SECOND, Cinder.POURER, -30, 80, 0, 1.1, 34, "pourer", pourLR, HOVER)

Cinder.wispStream(29 * SECOND, 6, 16, -12, 60, 20, 1.9, wispR)
for i = 0, 2 do
    machine(31 * SECOND + i * 24, Cinder.BELLOWS, 70 + i * 122, -20, 90, 1.6, 18, "bellows",
        bellowsTo(76 + i * 116, 190 + math.mod(i, 2) * 40, 20 + i * 170), HOVER)
end

-- The music changes and the Queen comes down before her dais.
at(38 * SECOND, function() fadeMusic(1.0) end)
at(40 * SECOND, function()
    playMusic("bgm/furnacequeen.ogg", "Furnace Queen", "♪ Crowned in Cinders", true)
end)
-- The talk waits for a tank in play to speak for the crew (the timetable
-- stands still until one rolls in).
local talkDue = false
at(40 * SECOND + 30, function() talkDue = true end)
holdTimetable(function()
    if not talkDue then return false end
    if getPlayerCountInPlay() == 0 then return true end
    talkDue = false
    startTalkEvent("talk_dais", true)
    return false
end)
machine(41 * SECOND, QUEEN, HOME_X, -40, 90, 1.0, BARS[1].life, "queen", 0, HOVER)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round3_forge.gfx"))
    Cinder.loadMachines()
    loadWalkPattern(QUEEN, "img/enemy/boss_furnacequeen.gfx", 1, 64, 64)
    cardNames[1] = loadGraphic("img/spell/furnacequeen_name.gfx")
    cardNames[2] = loadGraphic("img/spell/furnacequeen_name2.gfx")
    cardNames[3] = loadGraphic("img/spell/furnacequeen_name3.gfx")
    cardPicture = loadGraphic("img/spell/furnacequeen_pic.gfx")
    Talk.load("img/face/furnacequeen.gfx", QUEEN_INK)
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(22, 12)
    startTimetable(200)
    playMusic("bgm/st35.ogg", "ROUND 3  The Queen's Forge", "♪ Court of Molten Brass", true)
end

stage_OnStep = Cinder.step
