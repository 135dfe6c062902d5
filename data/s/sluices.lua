-- The Sluices: what the five stages of round 2 share.
--
-- A stage script of the round runs this file first:
--     dofile("s/sluices.lua")
-- and then lays out its map, fills its timetable with the helpers below
-- and calls them from its stage events:
--     stage_OnStart: Sluices.loadMachines(), then startTimetable() after the map
--     stage_OnStep:  runTimetable()
--
-- The machines of the Sluices (each has its own sheet in img/enemy/):
--   skimmer    a water-strider machine: dashes across the water, brakes,
--              turns on the crew and throws a spray, dashes on
--   eel        a long swimmer: the head weaves and spits needles, its
--              armoured segments follow its wake and drop bubbles
--   buoy       a drifting float that breathes out rings of droplets
--   gategun    a sluice-gate gun: drops curtains of water with a gap that
--              wanders, and between curtains aimed jets
--   pumpjack   a walking pump: stops and throws fountains (and, in the
--              lower sluices, lobs that fall where a tank stands)
-- Each timetable entry gives its machine a table of traits (how it moves and
-- shoots); one kind looks and acts differently from stage to stage.

Sluices = {}

dofile("s/kit/kit.lua")

-- Walk-pattern slots of the round's machines; stages use 0..9 for their own.
Sluices.SKIMMER, Sluices.EELHEAD, Sluices.EELBODY, Sluices.BUOY, Sluices.GATEGUN, Sluices.PUMPJACK =
    10, 11, 12, 13, 14, 15

-- Swimmers and skimmers ride on the water, AFLOAT (the water stops what
-- stands on the ground).

function Sluices.loadMachines()
    loadWalkPattern(Sluices.SKIMMER, "img/enemy/skimmer32.gfx", 4, 32, 32)
    loadWalkPattern(Sluices.EELHEAD, "img/enemy/eelhead32.gfx", 8, 32, 32)
    loadWalkPattern(Sluices.EELBODY, "img/enemy/eelbody24.gfx", 1, 24, 24)
    loadWalkPattern(Sluices.BUOY, "img/enemy/buoy32.gfx", 1, 32, 32)
    loadWalkPattern(Sluices.GATEGUN, "img/enemy/gategun.gfx", 1, 64, 32)
    loadWalkPattern(Sluices.PUMPJACK, "img/enemy/pumpjack48.gfx", 4, 48, 48)
end

-- How hard the round has become: shots of later stages fly faster.
function Sluices.setLevel(level)
    setPace(1.0 + 0.07 * (level - 1))
end

-- A shot that falls: it leaves with velocity (vx, vy) and gains `g` of
-- downward speed every frame, like water thrown into the air.
function Sluices.lob(image, dx, dy, vx, vy, g, appear)
    local id = createSimpleBullet(image, dx, dy, math.atan2(vy, vx) * DEG, math.sqrt(vx * vx + vy * vy), appear)
    addMoverTo(id, 0, 600, 8, 0, g)
    return id
end

-- A lob that comes down on (tx, ty) after `frames` frames.
function Sluices.lobAt(image, tx, ty, frames, g, appear)
    local vx = (tx - getX()) / frames
    local vy = (ty - getY() - 0.5 * g * frames * frames) / frames
    return Sluices.lob(image, 0, 0, vx, vy, g, appear)
end


---------------------------------------------------------------------------
-- Skimmers. traits: volleys (how many sprays before it leaves), dash (dash
-- speed), n / spread / shot (the spray fan), hue, shape, hold (frames it
-- waits between braking and spraying), low (lowest y it dashes to),
-- twin (a second, slower spray with each), surface (it rises out of the
-- water where it is made).

defineMachine("skimmer", {
    start = function()
        setScore(150)
        body(8)
        if traitsOf().surface then
            -- comes up out of the water
            addMover(0, 0, 13, 0)
            addMover(0, 24, 14, 10)
        end
    end,
    run = function()
        local s = traitsOf()
        local image = cell(s.shape or RICE, s.hue or AZURE)
        local volleys = 0
        -- Running in (its first step counts), then braking.
        wait(math.max(s.enter or 40, 1) - 1)
        while true do
            while true do
                setSpeed(getSpeed() * 0.88)
                if getSpeed() < 0.08 then break end
                wait(1)
            end
            setSpeed(0)
            wait(s.hold or 24)
            playSound(SND_FIRE1)
            local n = s.n or 3
            fan(image, n, s.spread or 14, s.shot or 1.6, 10)
            if s.twin then
                fan(image, n, s.spread or 14, (s.shot or 1.6) * 0.7, 10)
            end
            volleys = volleys + 1
            wait(math.max(s.after or 16, 1))
            if volleys >= (s.volleys or 3) then break end
            -- dash to a point across the water, not too low, braking for
            -- the last quarter of the way
            local tx = getX() + (math.random(90, 170)) * (getX() < 192 and 1 or -1)
            tx = math.max(24, math.min(360, tx))
            local ty = math.max(30, math.min(s.low or 220, getY() + math.random(-40, 50)))
            local dx, dy = tx - getX(), ty - getY()
            setAngle(math.atan2(dy, dx) * DEG)
            local speed = s.dash or 1.8
            setSpeed(speed)
            wait(math.max(math.floor(math.sqrt(dx * dx + dy * dy) / speed * 0.75), 1))
        end
        -- away over the nearer side
        if getX() < 192 then setAngle(200) else setAngle(-20) end
        setSpeed(pace(2.0))
        while true do
            wait(1)
            leaveWhenOff(24)
        end
    end,
})

---------------------------------------------------------------------------
-- Eels. The head weaves along its course and spits needles; its segments
-- are armoured (shots glance off them) and follow the head's wake,
-- dropping slow bubbles. Shooting the head breaks the whole eel.
-- traits: segments, spacing (frames of wake between segments), sway
-- (degrees), period (frames of one weave), turn (degrees its course turns
-- each frame from frame turnFrom on: an eel that circles), leaveAfter
-- (frames: a circling eel straightens out and swims off), shotEvery,
-- needles, bubbleEvery (0: none), bubble (speed).

local wakes = {}     -- head id -> its wake: positions in a ring
local wakeSerial = 0

defineMachine("eel", {
    start = function()
        local s = traitsOf()
        setScore(600)
        body(9)
        fields().course = getAngle()
        wakeSerial = wakeSerial + 1
        local n, spacing = s.segments or 6, s.spacing or 8
        local size = n * spacing + 2
        local wake = {serial = wakeSerial, count = 0, size = size, spacing = spacing, xs = {}, ys = {}}
        wakes[iSelf()] = wake
        for i = 1, n do
            local seg = createEnemy(Sluices.EELBODY, getX(), getY(), 90, 0, 100, "eelseg", i, getZ())
            fields(seg).head = iSelf()
            fields(seg).serial = wake.serial
        end
    end,
    step = function()
        local s = traitsOf()
        local u = getUptime()
        local period = s.period or 160
        if s.turn and u >= (s.turnFrom or 0) and not (s.leaveAfter and u >= s.leaveAfter) then
            fields().course = fields().course + s.turn
        end
        setAngle(fields().course + (s.sway or 40) * math.sin(u * 6.283185307 / period))
        local wake = wakes[iSelf()]
        if wake then
            wake.count = wake.count + 1
            local k = math.mod(wake.count, wake.size) + 1
            wake.xs[k], wake.ys[k] = getX(), getY()
        end
        local every = s.shotEvery or 100
        local k = math.mod(u, every)
        if u > 50 and k < 3 * (s.needles or 3) and math.mod(k, 3) == 0 then
            if k == 0 then playSound(SND_FIRE4) end
            local n = k / 3
            createSimpleBullet(cell(NEEDLE, ORANGE), aimAtCrew(), pace(2.0 + 0.25 * n), 8)
        end
        leaveWhenOff(60)
    end,
    gone = function()
        wakes[iSelf()] = nil
    end,
})

-- Segments: uncounted, unhurt by shots.
function eelseg_OnStart()
    if not firstStart() then return end
    setNoEnemyCountFlag(true)
    setDamageFactor(0, 0)
    body(7)
end

-- Each follows its head's wake (fields head and serial) at its own place
-- along it (its param).
function eelseg_OnStep()
    local my = fields()
    local wake = wakes[my.head or -1]
    if not wake or wake.serial ~= my.serial then
        createEffect(FX_FLASH, getX(), getY() - 10 * getZ())
        vanish()
        return
    end
    local back = wake.count - param() * wake.spacing
    if back >= 1 then
        local k = math.mod(back, wake.size) + 1
        setPos(wake.xs[k], wake.ys[k])
    end
    local s = traitsOf(my.head)
    local every = s.bubbleEvery or 0
    if every > 0 and back > 60 and math.mod(getUptime() + param() * 17, every) == 0
        and getY() > 0 and getY() < 400 then
        createSimpleBullet(cell(ORB, CYAN), aimAtCrew() + math.random(-25, 25), pace(s.bubble or 0.9), 14)
    end
end

eelseg_OnVanish = forgetFields

---------------------------------------------------------------------------
-- Buoys drift with the current and breathe out rings. traits: period, n,
-- shot, hue, shape, sway (degrees of drift either way), spite (a last
-- slow ring when shot down).

defineMachine("buoy", {
    start = function()
        setScore(250)
        body(9)
        fields().course = getAngle()
        fields().beat = math.random(0, 59)
    end,
    step = function()
        local s = traitsOf()
        local u = getUptime()
        setAngle(fields().course + (s.sway or 25) * math.sin((u + fields().beat) * 0.025))
        local period = s.period or 120
        if u > 40 and math.mod(u + fields().beat, period) == 0 then
            playSound(SND_FIRE2)
            local n = s.n or 10
            ring(cell(s.shape or ORB, s.hue or CYAN), n, s.shot or 1.2, math.random(0, 359), 14)
        end
        leaveWhenOff(24)
    end,
    destroyed = function()
        local s = traitsOf()
        if s.spite then
            ring(cell(PELLET, CYAN), s.spite, 0.9, math.random(0, 359), 16)
        end
    end,
})

---------------------------------------------------------------------------
-- Gate guns stand on the gates. They drop curtains: rows of water with a
-- gap that wanders from row to row; every few rows, a jet of needles at
-- the crew. They shut down (and stop counting) after `done` frames.
-- traits: wake, done, period, rows (rows in a curtain), rest (frames
-- between curtains), width, gap, drift (radians the gap moves per row),
-- speed, phase (frames of delay, so two guns take turns), hue, jets (aimed
-- jets after each curtain, 0 to 2).

defineMachine("gategun", {
    start = function()
        setScore(1200)
        body(14)
    end,
    step = function()
        local s = traitsOf()
        local u = getUptime() - (s.wake or 60)
        if u >= (s.done or 1500) then
            createEffect(FX_BURST, getX(), getY() - 10 * getZ())
            writeOff()
            return
        end
        if u < 0 then return end
        u = u - (s.phase or 0)
        if u < 0 then return end
        local period, rows = s.period or 32, s.rows or 5
        local cycle = rows * period + (s.rest or 120)
        local k = math.mod(u, cycle)
        local curtain = math.floor(u / cycle)
        if k < rows * period then
            if math.mod(k, period) == 0 then
                local row = curtain * rows + k / period
                playSound(SND_FIRE2)
                local width, gap = s.width or 176, s.gap or 52
                local gx = math.sin(row * (s.drift or 0.3) + curtain) * (width - gap) / 2
                local image = cell(RICE, s.hue or AZURE)
                local speed = pace(s.speed or 1.4)
                local dx = -width / 2
                while dx <= width / 2 do
                    if math.abs(dx - gx) > gap / 2 then
                        createSimpleBullet(image, dx, 8, 90, speed, 12)
                    end
                    dx = dx + 11
                end
            end
        elseif (k == rows * period + 40 and (s.jets or 2) > 0) or (k == rows * period + 70 and (s.jets or 2) > 1) then
            playSound(SND_FIRE4)
            local a = aimAtCrew()
            for i = 0, 4 do
                createSimpleBullet(cell(NEEDLE, s.jet or WHITE), a, pace(1.6 + i * 0.25), 10)
            end
        end
    end,
})

---------------------------------------------------------------------------
-- Pumpjacks walk the quays. They stop, pump and throw fountains; with
-- `lobs` they also throw water that comes down where a tank stands. A
-- pumpjack with `patrol` never leaves: it turns at the ends of its beat
-- (x from patrol[1] to patrol[2]); with `turnAt` one that walks down the
-- field turns onto its beat at that y. traits: walk (frames between stops),
-- pumps (fountains per stop), n, up (upward speed), spread, lobs, hue.

local GRAVITY = 0.045
local LOB_GRAVITY = 0.03

local function fountain(s)
    playSound(SND_FIRE3)
    local n = s.n or 7
    local up = pace(s.up or 2.3)
    local spread = s.spread or 1.1
    local image = cell(s.shape or ORB, s.hue or AZURE)
    for i = 0, n - 1 do
        local vx = spread * (2 * i / (n - 1) - 1) + (math.random() - 0.5) * 0.3
        local vy = -up * (0.85 + 0.15 * math.random())
        Sluices.lob(image, 0, -10, vx, vy, GRAVITY, 10)
    end
end

local function lobs(s)
    playSound(SND_FIRE3)
    local p = iNearestPlayer()
    local tx, ty = 192, 440
    if p >= 0 then tx, ty = getX(p), getY(p) end
    for i = 0, s.lobs - 1 do
        local spreadX = (i - (s.lobs - 1) / 2) * 22
        Sluices.lobAt(cell(BIGORB, s.lobHue or BLUE), tx + spreadX, ty, 76 + i * 10, LOB_GRAVITY, 10)
    end
end

defineMachine("pumpjack", {
    start = function()
        setScore(500)
        body(12)
        fields().walkSpeed = getSpeed()
        fields().phase = 0
        fields().timer = traitsOf().walk or 120
    end,
    step = function()
        local s = traitsOf()
        local phase, t = (fields().phase or 0), (fields().timer or 0) - 1
        fields().timer = t
        local across = math.cos(getAngle() / DEG)
        if s.turnAt and math.abs(across) < 0.5 and getY() >= s.turnAt then
            -- down far enough: turn onto the beat, toward the middle
            if getX() > 192 then setAngle(180) else setAngle(0) end
        elseif s.patrol and math.abs(across) >= 0.5 then
            local x = getX()
            if x < s.patrol[1] and across < 0 then setAngle(0) end
            if x > s.patrol[2] and across > 0 then setAngle(180) end
        end
        if phase == 0 then
            if t <= 0 then
                setSpeed(0)
                fields().phase = 1
                fields().count = 0
                fields().timer = 20
            end
        else
            if t == 0 then
                local c = (fields().count or 0)
                if s.lobs and math.mod(c, 2) == 1 then lobs(s) else fountain(s) end
                fields().count = c + 1
                if c + 1 < (s.pumps or 3) then
                    fields().timer = 30
                else
                    fields().timer = -1
                end
            elseif t == -30 then
                setSpeed(fields().walkSpeed)
                fields().phase = 0
                fields().timer = s.walk or 120
            end
        end
        if not s.patrol then leaveWhenOff(30) end
    end,
})

