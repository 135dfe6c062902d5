-- Extra game, stage 1: the Pale Hollow.
--
-- Under the moor, where the old mine workings open into a cavern full of
-- mist. Pale stone pillars stand on the floor (no tank gets past them,
-- shots fly over); a ledge of rock runs down each side wall, too high for
-- a tank, and the back wall closes the top of the field except for one
-- passage in the upper right, the way on. The chasm under the back wall
-- is where the Mist Loom hangs.
--
-- The timetable:
--    0 s  quiet: the crew, eight now, two tanks at a time, say a word on
--         the way in
--    3 s  wisps come down and start to hop about the upper hollow
--   11 s  drifters swim down the field in pulses, shedding mist
--   19 s  weavers let themselves down from the roof and lay silk
--   27 s  wisps and drifters together; drifters cross from the sides
--   37 s  a weaver in the middle, wisps with double rings around it
--   47 s  the Mist Loom comes down out of the chasm: two bars,
--           1. warp and weft: curtains of falling threads with gaps that
--              shift, and lines of silk that open across them
--           2. tangled skein: a three-armed spiral that turns back and
--              forth, and fans of strands at the crew
--         if its time runs out it draws back up into the dark and is gone
--         then the hollow's last wave: weavers that fan their silk,
--         drifters with bursts, wisps that spite; the stage is clear when
--         all are gone
-- (The last wave comes a little after the Loom falls, however soon that
-- is.)

dofile("s/veil.lua")
dofile("s/talk.lua")
setPace(1.4)

---------------------------------------------------------------------------
-- The map (img/bg/extra_hollow.gfx draws these same shapes).

local BACK_WALL = {{0, 0, 300, 24}, {348, 0, 36, 24}}
local PASSAGE = {300, 0, 48, 24}
local LEDGES = {{0, 96, 28, 232}, {356, 112, 28, 216}}
local PILLARS = {{72, 176, 32, 40}, {276, 208, 32, 40}, {168, 300, 40, 32}}
local LEDGE_HEIGHT = 2

local function box(b, flags) createObstacle(b[1], b[2], b[3], b[4], flags) end

local function buildMap()
    for _, b in ipairs(BACK_WALL) do setMapHeight(b[1], b[2], b[3], b[4], LEDGE_HEIGHT) end
    for _, b in ipairs(LEDGES) do setMapHeight(b[1], b[2], b[3], b[4], LEDGE_HEIGHT) end
    for _, b in ipairs(PILLARS) do box(b, 1) end
    box(PASSAGE, 16)
end

---------------------------------------------------------------------------
-- The Mist Loom.
--
-- A great loom hung over the chasm. It comes down untouchable, then fights
-- with two bars; emptying the second destroys it.

local LOOM = 0
local LOOM_LIFE1, LOOM_LIFE2 = 300, 420
local LOOM_TIME1, LOOM_TIME2 = 30, 35
local LOOM_X, LOOM_Y = 192, 92

local loom = {}   -- what barBoss keeps

-- 1. Warp and weft. Six heddles across the loom drop threads straight
-- down; which three are working changes every so often, so the gaps move.
-- Every two seconds a line of silk is laid across the field from the loom
-- and opens downward.
local function warpAndWeft()
    for c = 0, math.huge do
        setPos(LOOM_X + 40 * math.sin(c * 0.009), LOOM_Y)
        if math.mod(c, 7) == 0 then
            local shift = math.mod(math.floor(c / 56), 3)
            for k = 0, 5 do
                if math.mod(k + shift, 3) ~= 0 then
                    createSimpleBullet(cell(RICE, MAGENTA), -45 + k * 18, 24, 90, pace(1.7), 8)
                end
            end
        end
        local k = math.mod(c, 120)
        if k == 60 then
            playSound(SND_FIRE3)
            Veil.strand(cell(RICE, WHITE), 9, 0, 18, 30, 75, pace(1.2), 12)
            Veil.strand(cell(RICE, WHITE), 9, 180, 18, 30, 75, pace(1.2), 12)
        elseif k == 100 then
            playSound(SND_FIRE4)
            fan(cell(NEEDLE, GOLD), 3, 16, 2.1, 8)
        end
        wait(1)
    end
end

-- 2. Tangled skein: a three-armed spiral that winds one way and then the
-- other; fans of strands at the crew.
local function tangledSkein()
    local spin, turn = 0, 1
    for c = 0, math.huge do
        setPos(LOOM_X + 56 * math.sin(c * 0.011), LOOM_Y + 16 * math.sin(c * 0.023))
        local k = math.mod(c, 150)
        if k == 0 then turn = -turn end
        if math.mod(c, 5) == 0 then
            if math.mod(c, 20) == 0 then playSound(SND_FIRE1) end
            spin = spin + turn * 6.5
            for arm = 0, 2 do
                createSimpleBullet(cell(ORB, VIOLET), spin + arm * 120, pace(1.35), 8)
            end
        end
        if math.mod(c, 110) == 55 then
            playSound(SND_FIRE3)
            local a = aimAtCrew()
            for l = -1, 1 do
                Veil.strand(cell(RICE, PINK), 7, a + l * 28, 16, 36, 30, pace(1.3), 12)
            end
        end
        wait(1)
    end
end

barBoss{
    prefix = "loom",
    state = loom,
    score = 12000,
    radius = 30,
    home = {LOOM_X, LOOM_Y},
    bars = {
        {life = LOOM_LIFE1, time = LOOM_TIME1, run = warpAndWeft},
        {life = LOOM_LIFE2, time = LOOM_TIME2, run = tangledSkein},
    },
    barSound = SND_CHARGE,
    -- Out of time, it is drawn back up into the mist, fading: gone, though
    -- nobody broke it.
    withdrawSpeed = 1.4,
    onWithdraw = function()
        setDamageFactor(0, 0)
        addMover(0, 50, 14, -5)
        setAngle(270)
    end,
    leaving = function(b, c)
        if c >= 60 then writeOff() end
    end,
    blast = function() bigBlast() end,
    -- the last wave need not wait for the time the Loom might have had
    onGone = function() advanceTimetable(stageClock() + 150) end,
}

---------------------------------------------------------------------------
-- The talk on the way in (it can be cut short with FireA).

function talk_arrive()
    -- only the crew speak: the right-hand portrait stays empty
    local who = Talk.speaker()
    setActor(0, Talk.faces[who][1])
    Talk.crew(who, "Under the heather, under the mines...", "that hum the moor folk talk about.")
    setWait(200)
    coroutine.yield()
    Talk.crew(who, "All eight of us, two tanks at a time.", "Stay close. The mist bites down here.", true)
    setWait(180)
    coroutine.yield()
end

---------------------------------------------------------------------------
-- The timetable.

local S = SECOND

-- after the stage's own captions have gone
at(170, function() startTalkEvent("talk_arrive", true) end)

-- Wisps come down and hop about the upper hollow.
for i = 0, 3 do
    machine(3 * S + i * 40, Veil.WISP, 70 + i * 80, -20, 90, 1.5, 10, "wisp",
            {enter = 40 + i * 6, hops = 3, stay = 100, n = 12, shot = 1.2, hue = VIOLET, aimed = 2, low = 180},
            HOVER)
end

-- Drifters swim down the field.
for i = 0, 2 do
    machine(11 * S + i * 70, Veil.DRIFTER, 96 + i * 96, -24, 90, 0, 16, "drifter",
            {period = 100, pulses = 4, n = 10, push = 1.3, hang = 50, fall = 1.0, hue = CYAN, sway = 25},
            HOVER)
end

-- Weavers from the roof.
machine(19 * S, Veil.WEAVER, 112, -30, 90, 1.0, 30, "weaver",
        {drop = 120, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.3, hue = PINK, gap = 100}, HOVER)
machine(20 * S + 30, Veil.WEAVER, 272, -30, 90, 1.0, 30, "weaver",
        {drop = 140, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.3, hue = PINK, gap = 100}, HOVER)

-- Wisps and drifters together; drifters cross from the sides.
for i = 0, 2 do
    machine(27 * S + i * 45, Veil.WISP, 60 + i * 130, -20, 90, 1.5, 10, "wisp",
            {enter = 45, hops = 3, stay = 90, n = 14, shot = 1.25, hue = MAGENTA, aimed = 3, low = 200},
            HOVER)
end
for i = 0, 3 do
    local left = math.mod(i, 2) == 0
    machine(29 * S + i * 60, Veil.DRIFTER, left and -20 or 404, 80 + i * 30, 0, 0, 16, "drifter",
            {period = 90, pulses = 5, n = 10, push = 1.5, hang = 45, fall = 1.1, hue = AZURE,
             heading = left and 25 or 155, sway = 10, burst = true}, HOVER)
end

-- A weaver in the middle, wisps with double rings round it.
machine(37 * S, Veil.WEAVER, 192, -30, 90, 1.0, 34, "weaver",
        {drop = 110, strands = 4, len = 9, spacing = 15, open = 40, shot = 1.35, hue = PINK, gap = 90,
         darts = 5}, HOVER)
for i = 0, 1 do
    machine(38 * S + i * 50, Veil.WISP, i == 0 and 60 or 324, -20, 90, 1.5, 12, "wisp",
            {enter = 50, hops = 3, stay = 100, n = 12, shot = 1.2, hue = VIOLET, twin = true, low = 190,
             spite = 8}, HOVER)
end

-- The Mist Loom.
at(45 * S, function() fadeMusic(1.0) end)
at(46 * S, function()
    playMusic("bgm/mistloom.ogg", "The Mist Loom", "♪ Threads of Mist", true)
end)
machine(47 * S, LOOM, LOOM_X, -50, 90, 1.0, LOOM_LIFE1, "loom", {}, HOVER)

-- The last wave (brought forward when the Loom falls).
local LAST = 47 * S + 70 * S
at(LAST, function()
    playMusic("bgm/extra.ogg", "EXTRA  The Pale Hollow", "♪ Beyond the Veil", true)
end)
machine(LAST + 30, Veil.WEAVER, 96, -30, 90, 1.0, 34, "weaver",
        {drop = 110, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.35, hue = PINK, gap = 110,
         fan = 2, spite = 10}, HOVER)
machine(LAST + 90, Veil.WEAVER, 288, -30, 90, 1.0, 34, "weaver",
        {drop = 130, strands = 3, len = 8, spacing = 16, open = 35, shot = 1.35, hue = PINK, gap = 110,
         fan = 2, spite = 10}, HOVER)
for i = 0, 3 do
    machine(LAST + 200 + i * 50, Veil.DRIFTER, 60 + i * 88, -24, 90, 0, 18, "drifter",
            {period = 90, pulses = 4, n = 12, push = 1.4, hang = 45, fall = 1.15, hue = CYAN, sway = 25,
             burst = true}, HOVER)
end
for i = 0, 3 do
    machine(LAST + 420 + i * 35, Veil.WISP, 50 + i * 95, -20, 90, 1.6, 12, "wisp",
            {enter = 40, hops = 3, stay = 90, n = 14, shot = 1.3, hue = MAGENTA, aimed = 3, low = 200,
             spite = 8}, HOVER)
end
machine(LAST + 640, Veil.WEAVER, 192, -30, 90, 1.0, 36, "weaver",
        {drop = 100, strands = 4, len = 9, spacing = 15, open = 40, shot = 1.4, hue = PINK, gap = 90,
         darts = 5, fan = 2}, HOVER)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/extra_hollow.gfx"))
    Veil.loadMachines()
    loadWalkPattern(LOOM, "img/enemy/mistloom96.gfx", 1, 96, 96)
    -- Only the crew speak here; the Engine's face waits for stx2.
    Talk.load("img/face/veilengine.gfx")
    buildMap()
    setStartPoint(0, 120, 446)
    setStartPoint(1, 264, 446)
    setExitMarker(324, 14)
    setGlobalTimer(190)
    startTimetable()
    playMusic("bgm/extra.ogg", "EXTRA  The Pale Hollow", "♪ Beyond the Veil", true)
end

stage_OnStep = runTimetable
