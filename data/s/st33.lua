-- Round 3, stage 3: the furnace row.
--
-- Three blast furnaces stand along the top of the casting floor, and from
-- each a runnel of iron runs down into the floor. The furnaces stop tanks,
-- crawlers and every shot; the runnels stop whatever walks (shots fly over
-- the glow), so the floor below is cut into lanes. What flies comes over
-- the furnaces; what walks comes down the gaps between them. The way out
-- is the gap between the middle and the right furnace.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  wisps over the furnaces
--    8 s  crawlers down the gaps
--   16 s  bellows
--   24 s  a pourer along the gantry below the furnaces
--   34 s  tuyeres on both walls
--   44 s  wisps and crawlers again
--   54 s  bellows in threes
--   66 s  the great ladle walks down the left gap and holds the floor (the
--         timetable waits while it stands)
--  then   two pourers, wisps, a crawler and bellows
--  last   two tuyeres wake on the walls: they burn until they are put out
-- The ladle has two life bars: walking and pouring, then tipping. If it
-- outlasts its time it walks back up into the works.

dofile("s/cinder.lua")
setPace(1.4)
Cinder.level = 3

local LADLE = 12

---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round3_furnaces.gfx) draws these.

local FURNACES = {{20, 0, 76, 70}, {154, 0, 76, 70}, {288, 0, 76, 70}}
local RUNNELS = {{50, 70, 16, 90}, {184, 70, 16, 60}, {318, 70, 16, 90}}
local MOULDS = {{60, 330, 50, 16}, {274, 330, 50, 16}}
local EXIT = {236, 0, 46, 20}
local LEFT_GAP, RIGHT_GAP = 125, 259

local function buildMap()
    for _, f in ipairs(FURNACES) do createObstacle(f[1], f[2], f[3], f[4], 3) end
    for _, r in ipairs(RUNNELS) do createObstacle(r[1], r[2], r[3], r[4], 1) end
    for _, m in ipairs(MOULDS) do createObstacle(m[1], m[2], m[3], m[4], 3) end
    createObstacle(EXIT[1], EXIT[2], EXIT[3], EXIT[4], 16)
end

---------------------------------------------------------------------------
-- The great ladle.

local ladle = {}   -- what barBoss keeps

local LADLE_LIFE1, LADLE_LIFE2 = 230, 270
local LADLE_TIME1, LADLE_TIME2 = 34, 38
local LADLE_ROW = 200

-- A molten drop poured from the ladle's lip; it splashes where it lands.
local function pourDrop(spread)
    local id = createBullet(cell(BIGORB, ORANGE), math.random(-spread, spread), 20, 90, pace(0.8), 6, "drop")
    local p = iNearestPlayer()
    local row = 400
    if p >= 0 then row = getY(p) - 30 end
    fields(id).row = math.max(getY() + 70, math.min(440, row)) + math.random(-40, 20)
end

-- Bar 1: it walks along its row, turning before the walls. Every few
-- seconds it pours as it walks; between pours, rings of slag and an aimed
-- spray.
local function walkAndPour()
    local function turnAtWalls() turnBetween(70, 314) end
    while true do
        during(24, turnAtWalls)
        for pour = 1, 7 do
            turnAtWalls()
            pourDrop(10)
            wait(1)
            during(7, turnAtWalls)
        end
        during(20, turnAtWalls)
        turnAtWalls()
        playSound(SND_FIRE2)
        local offset = math.random(0, 359)
        ring(cell(BIGORB, RED), 18, 0.95, offset, 14)
        ring(cell(ORB, ORANGE), 18, 1.35, offset + 10, 14)
        wait(1)
        during(34, turnAtWalls)
        for spray = 1, 2 do
            turnAtWalls()
            playSound(SND_FIRE4)
            fan(cell(RICE, YELLOW), 5, 9, 2.0, 10)
            wait(1)
            if spray == 1 then during(14, turnAtWalls) else during(19, turnAtWalls) end
        end
    end
end

-- Bar 2: it stands in the middle and tips: a spray of iron swings from
-- side to side across the floor like a sprinkler, in bursts with gaps
-- between them, with aimed needles through it and now and then a ring.
local function tipping()
    local function settle() easeTo(192, LADLE_ROW, 0.03) end
    during(40, settle)
    for c = 40, math.huge do
        settle()
        if math.mod(c, 6) == 0 and math.mod(c, 48) < 30 then
            if math.mod(c, 24) == 0 then playSound(SND_FIRE1) end
            local sweep = 70 * math.sin(c * 0.017)
            createSimpleBullet(cell(ORB, ORANGE), 90 + sweep, pace(1.4), 8)
            createSimpleBullet(cell(ORB, ORANGE), 90 + sweep + 180, pace(1.1), 8)
        end
        local k = math.mod(c, 120)
        if k == 60 or k == 72 then
            playSound(SND_FIRE4)
            fan(cell(NEEDLE, WHITE), 3, 6, 2.3, 8)
        elseif k == 0 then
            playSound(SND_FIRE2)
            ring(cell(BIGORB, RED), 18, 0.9, math.mod(c, 240) * 0.08, 14)
        end
        wait(1)
    end
end

barBoss{
    prefix = "ladle",
    state = ladle,
    score = 8000,
    radius = 22,
    home = {LEFT_GAP, LADLE_ROW},
    bars = {
        {life = LADLE_LIFE1, time = LADLE_TIME1, run = walkAndPour},
        {life = LADLE_LIFE2, time = LADLE_TIME2, run = tipping},
    },
    onBar = function(b, n)
        if n == 1 then
            setAngle(0)
            setSpeed(0.5)
        end
    end,
    barSound = SND_BLAST,
    -- If it outlasts its second bar it walks back up into the works: gone,
    -- though nobody broke it, and the timetable goes on at once.
    onWithdraw = function(b)
        setDamageFactor(0, 0)
        b.alive = false
    end,
    leaving = function()
        -- Along its row to the gap it came down, then up it.
        local dx = LEFT_GAP - getX()
        if math.abs(dx) > 1.5 then
            if dx > 0 then setAngle(0) else setAngle(180) end
        else
            setPos(LEFT_GAP, getY())
            setAngle(270)
        end
        if getY() < -50 then writeOff() end
    end,
    blast = function() bigBlast() end,
}

---------------------------------------------------------------------------
-- Traits.

local function downGap(x, points)
    local path = {{x, 190, 40}}
    for _, p in ipairs(points) do table.insert(path, p) end
    return traits{speed = 0.6, path = path}
end

local crawlLeft = downGap(LEFT_GAP, {{110, 280, 60}, {20, 280, 50}, {-40, 280}})
local crawlRight = downGap(RIGHT_GAP, {{274, 280, 60}, {364, 280, 50}, {424, 280}})
local crawlFloor = downGap(RIGHT_GAP, {{192, 250, 60}, {192, 400, 60}, {40, 420, 40}, {-40, 420}})

local function bellowsTo(x, y, outX)
    return traits{speed = 1.5, path = {{x, y, 170}, {outX, -60}}}
end

local pourLR = traits{speed = 1.0, path = {{110, 92, 110}, {270, 92, 110}, {440, 92}}}
local pourRL = traits{speed = 1.0, path = {{280, 92, 110}, {120, 92, 110}, {-60, 92}}}

local wispR = traits{curve = 0.9, fire = {36, 90}}
local wispL = traits{curve = -0.9, fire = {36, 90}}
local wispDown = traits{fire = {30, 70, 110}}

local tuyereL = traits{from = 200, to = 320, stay = 1300}
local tuyereR = traits{from = 320, to = 200, stay = 1300, beat = 125}
local lastL = traits{from = 220, to = 300}
local lastR = traits{from = 330, to = 250, beat = 125}

---------------------------------------------------------------------------
-- The timetable.

Cinder.wispStream(3 * SECOND, 6, 18, 60, -20, 80, 1.6, wispR)
Cinder.wispStream(5 * SECOND, 6, 18, 324, -20, 100, 1.6, wispL)

machine(8 * SECOND, Cinder.CRAWLER, LEFT_GAP, -20, 90, 0.6, 26, "crawler", crawlLeft)
machine(10 * SECOND, Cinder.CRAWLER, RIGHT_GAP, -20, 90, 0.6, 26, "crawler", crawlRight)

machine(16 * SECOND, Cinder.BELLOWS, 60, -20, 90, 1.5, 16, "bellows", bellowsTo(90, 190, 20), HOVER)
machine(17 * SECOND, Cinder.BELLOWS, 324, -20, 90, 1.5, 16, "bellows", bellowsTo(294, 200, 364), HOVER)

machine(24 * SECOND, Cinder.POURER, -30, 92, 0, 1.0, 32, "pourer", pourLR, HOVER)
Cinder.wispStream(28 * SECOND, 5, 24, 192, -20, 90, 1.8, wispDown)

machine(34 * SECOND, Cinder.TUYERE, 16, 200, 0, 0, 34, "tuyere", tuyereL)
machine(35 * SECOND, Cinder.TUYERE, 368, 320, 180, 0, 34, "tuyere", tuyereR)

Cinder.wispStream(44 * SECOND, 6, 18, -12, 120, 0, 1.8, wispR)
machine(46 * SECOND, Cinder.CRAWLER, RIGHT_GAP, -20, 90, 0.6, 26, "crawler", crawlFloor)
machine(48 * SECOND, Cinder.CRAWLER, LEFT_GAP, -20, 90, 0.6, 26, "crawler", crawlLeft)

for i = 0, 2 do
    machine(54 * SECOND + i * 30, Cinder.BELLOWS, 60 + i * 132, -20, 90, 1.5, 16, "bellows",
        bellowsTo(70 + i * 122, 180 + math.mod(i, 2) * 50, 20 + i * 170), HOVER)
end

-- The ladle. The timetable stands still while it stands.
machine(66 * SECOND, LADLE, LEFT_GAP, -40, 90, 0.8, LADLE_LIFE1, "ladle")
at(66 * SECOND + 1, function()
    holdTimetable(function() return ladle.alive end)
end)

-- After it.
machine(68 * SECOND, Cinder.POURER, -30, 92, 0, 1.0, 32, "pourer", pourLR, HOVER)
machine(70 * SECOND, Cinder.POURER, 414, 92, 180, 1.0, 32, "pourer", pourRL, HOVER)
Cinder.wispStream(72 * SECOND, 6, 18, 396, 110, 180, 1.8, wispL)
machine(76 * SECOND, Cinder.CRAWLER, RIGHT_GAP, -20, 90, 0.6, 26, "crawler", crawlRight)
machine(80 * SECOND, Cinder.BELLOWS, 120, -20, 90, 1.5, 16, "bellows", bellowsTo(130, 210, 30), HOVER)
machine(81 * SECOND, Cinder.BELLOWS, 264, -20, 90, 1.5, 16, "bellows", bellowsTo(254, 190, 354), HOVER)
machine(84 * SECOND, Cinder.TUYERE, 16, 220, 0, 0, 34, "tuyere", lastL)
machine(85 * SECOND, Cinder.TUYERE, 368, 330, 180, 0, 34, "tuyere", lastR)

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round3_furnaces.gfx"))
    Cinder.loadMachines()
    loadWalkPattern(LADLE, "img/enemy/ladle64.gfx", 1, 64, 64)
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(259, 12)
    startTimetable(200)
    playMusic("bgm/st33.ogg", "ROUND 3  The Furnace Row", "♪ Bellows and Coal", true)
end

stage_OnStep = Cinder.step
