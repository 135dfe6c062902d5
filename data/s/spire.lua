-- The Hinterfold Spire's machines and the helpers round 4 shares (st41 to
-- st45). A stage runs this file first:
--
--     dofile("s/spire.lua")
--
-- then calls setPace (how fast its shots fly; 1.0 is the heath's first
-- pace) and sets Spire.level (1 to 5: later stages fire denser patterns),
-- builds its timetable with machine and at, calls Spire.loadMachines and
-- startTimetable from its stage_OnStart and Spire.step from its stage_OnStep.
-- Large machines with life bars are made with the kit's barBoss.
--
-- The cuckoo clocks never leave: the crew must silence them.

Spire = {}

dofile("s/kit/kit.lua")

setPace(1.3)
Spire.level = 1

-- Walk-pattern slots of the Spire's machines; stages use 12 and up.
Spire.SPARROW, Spire.BELL, Spire.WALKER, Spire.PENDULUM, Spire.CUCKOO, Spire.COG = 0, 1, 2, 3, 4, 5

local RAD = 0.017453292519943295

---------------------------------------------------------------------------
-- The x of the nearest tank, or the field's middle when none is in.
function Spire.crewX()
    local p = iNearestPlayer()
    if p >= 0 then return getX(p) end
    return 192
end

-- Shots that only decorate: the harmless cells of the sheet (radius 0).
function Spire.nothingHit() end

---------------------------------------------------------------------------
-- Clockwork sparrows: wind-up birds that come down in flights, bank away
-- to one side and peck at the crew with needles. param: +1 banks right,
-- -1 left.

defineMachine("sparrow", {
    score = 120,
    radius = 8,
    start = function()
        addMover(26, 59, 3, -1.1 * param())
    end,
    run = function()
        for peck = 1, 2 do
            wait(peck == 1 and 36 or 48)
            playSound(SND_FIRE1)
            local n = 2
            if Spire.level >= 3 then n = 3 end
            fan(cell(NEEDLE, CYAN), n, 9, 2.0, 10)
        end
    end,
    step = function() leaveWhenOff(24) end,
})

-- Diving sparrows: they hover at their row, pick a tank, and stoop on it
-- in a straight line, dropping a ring where they pull out. param: the row.

defineMachine("stoop", {
    score = 150,
    radius = 8,
    run = function()
        waitUntil(function() return getY() >= param() end)
        setSpeed(0)
        wait(30)
        playSound(SND_FIRE1)
        fan(cell(NEEDLE, CYAN), 3, 14, 1.8, 10)
        wait(40)
        -- The stoop: toward where the crew is now, fast, then away.
        setAngle(aimAtCrew())
        setSpeed(pace(2.4))
        wait(50)
        playSound(SND_FIRE2)
        ring(cell(PELLET, AZURE), 6 + 2 * Spire.level, 1.2, math.random(0, 359), 12)
        -- Pull out upward, away from the tanks.
        if getAngle() > 90 then setAngle(225) else setAngle(315) end
        setSpeed(pace(2.0))
    end,
    step = function() leaveWhenOff(24) end,
})

---------------------------------------------------------------------------
-- Bell ringers: bronze bells that float down to their row and toll. Each
-- toll is a peal of rings, one after another, every ring turned half a gap
-- from the last, so the peal spreads as a lattice. After their tolls they
-- rise away. param: the row.

local BELL_TOLL, BELL_TOLLS = 170, 3

defineMachine("bell", {
    score = 600,
    radius = 14,
    run = function()
        local row = param()
        waitUntil(function() return getY() >= row end)
        setSpeed(0)
        local turn = 0
        for toll = 1, BELL_TOLLS do
            local rings = 2 + math.floor(Spire.level / 2)
            local n = 10 + 2 * Spire.level
            wait(40)
            playSound(SND_FIRE3)
            for r = 0, rings - 1 do
                ring(cell(ORB, GOLD), n, 0.8 + r * 0.18, turn + r * 180 / n, 14)
                if r < rings - 1 then wait(12) end
            end
            wait(120 - 40 - 12 * (rings - 1))
            if Spire.level >= 2 then
                playSound(SND_FIRE2)
                fan(cell(RICE, YELLOW), 3, 12, 1.7, 10)
            end
            wait(BELL_TOLL - 120)
            turn = turn + 11
        end
        setAngle(270)
        setSpeed(0.9)
        while true do
            wait(1)
            leaveWhenOff(24)
        end
    end,
})

---------------------------------------------------------------------------
-- Escapement walkers: two-legged machines that walk like a clock ticks, a
-- step and a stop. They walk down to their row, then step along it toward
-- the crew; on every stop they fire, an aimed spread and a ring in turn.
-- After a while they walk off by the nearer side. param: the row.

local WALK_STEP, WALK_STAY = 26, 840

defineMachine("walker", {
    score = 300,
    radius = 9,
    run = function()
        local row = param()
        local c = 1
        while getY() < row do
            if c > WALK_STAY then
                -- Held up on its way down by a wall: it winds down.
                writeOff()
                return
            end
            wait(1)
            c = c + 1
        end
        for c = 1, WALK_STAY do
            wait(1)
            local k = math.mod(c, 2 * WALK_STEP)
            if k == 0 then
                -- tick: step toward the crew's column
                local tx = Spire.crewX()
                if math.abs(tx - getX()) < 12 then
                    setAngle(90)
                    setSpeed(0)
                else
                    if tx < getX() then setAngle(180) else setAngle(0) end
                    setSpeed(0.9)
                end
            elseif k == WALK_STEP then
                -- tock: stop and fire
                setSpeed(0)
                local beat = math.floor(c / (2 * WALK_STEP))
                if math.mod(beat, 2) == 0 then
                    playSound(SND_FIRE4)
                    fan(cell(DART, ORANGE), 3, 13, 1.8, 10)
                elseif Spire.level >= 2 then
                    playSound(SND_FIRE2)
                    ring(cell(PELLET, ORANGE), 6 + Spire.level, 1.3, beat * 17, 12)
                end
            end
        end
        if getX() < 192 then setAngle(180) else setAngle(0) end
        setSpeed(1.0)
        for c = 1, math.huge do
            wait(1)
            -- One that a wall keeps from walking off winds down instead.
            if c > 480 then writeOff() end
            leaveWhenOff(24)
        end
    end,
})

---------------------------------------------------------------------------
-- Pendulum blades: a blade on a long rod hangs from a pivot above the
-- field and swings across it. At each end of the swing it flings a spray
-- of rice along its path; after its swings it is drawn back up. The rod is
-- a harmless beam cell, stretched. param: the rod's length. The pivot is
-- where the blade is created.

local PEND_SWING, PEND_SWINGS, PEND_LOWER = 200, 5, 60
local PEND_AMPLITUDE = 58

-- Its rod: a harmless stretched beam that follows it, hung once the blade
-- is down (a shot whose middle is above the field would be swept away).
local function hangRod()
    local my = fields()
    if my.rod then return end
    my.rod = createBullet(cell(THINBEAM, SILVER), 0, 0, 90, 0, 0, "rod")
    fields(my.rod).blade = iSelf()
end

-- The swing angle (degrees from straight down) at clock c.
local function swingAngle(c)
    return PEND_AMPLITUDE * math.sin(c * 2 * math.pi / PEND_SWING)
end

local function pendulumStep()
    local c = getUptime()
    local length = param()
    local total = PEND_SWING * PEND_SWINGS
    -- Lowered at first, drawn up at the end.
    local reach = length
    if c < PEND_LOWER then
        reach = length * c / PEND_LOWER
    elseif c > total + PEND_LOWER then
        reach = length - (c - total - PEND_LOWER) * 2.5
        if reach < -40 then
            writeOff()
            return
        end
    end
    local swing = 0
    if c >= PEND_LOWER and c <= total + PEND_LOWER then swing = swingAngle(c - PEND_LOWER) end
    local a = (90 + swing) * RAD
    local my = fields()
    setPos(my.pivotX + reach * math.cos(a), my.pivotY + reach * math.sin(a))
    my.swing = swing
    if c == PEND_LOWER then hangRod() end
    if c < PEND_LOWER or c > total + PEND_LOWER then return end
    -- The ends of the swing: a quarter and three quarters of the period.
    local k = math.mod(c - PEND_LOWER, PEND_SWING)
    if k == PEND_SWING / 4 or k == 3 * PEND_SWING / 4 then
        playSound(SND_SWING)
        local out = 90 + swing * 1.6          -- outward along its path
        local n = 3 + Spire.level
        for i = 0, n - 1 do
            createSimpleBullet(cell(RICE, SILVER), out - 40 + i * 80 / (n - 1),
                pace(1.1 + 0.15 * math.mod(i, 2)), 8)
        end
    elseif (k == 0 or k == PEND_SWING / 2) and Spire.level >= 3 then
        playSound(SND_FIRE1)
        fan(cell(ORB, WHITE), 2, 16, 1.6, 10)
    end
end

defineMachine("pendulum", {
    score = 500,
    radius = 13,
    start = function()
        local my = fields()
        my.pivotX, my.pivotY = getX(), getY()
        setSpeed(0)
    end,
    step = pendulumStep,
})

function rod_OnStart()
    if firstStart() then body(0) end
end

function rod_OnStep()
    local blade = fields().blade or -1
    if not isAlive(blade) then
        vanish()
        return
    end
    local px, py = fields(blade).pivotX or 0, fields(blade).pivotY or 0
    local bx, by = getX(blade), getY(blade)
    local len = math.sqrt((bx - px) * (bx - px) + (by - py) * (by - py))
    setPos((px + bx) / 2, (py + by) / 2)
    setHeading(90 + (fields(blade).swing or 0))
    addMover(0, 0, 10, len / 32 + 0.01, 0.7)
end

rod_OnVanish = forgetFields

---------------------------------------------------------------------------
-- Cuckoo clocks: clock houses on brackets along the walls. Shut, they are
-- armoured; every few seconds the door opens, the cuckoo comes out and
-- calls twice, an aimed fan of orbs and then a wider one, and then the
-- door shuts. They never leave: the crew must silence them. Their walk
-- cells are kept in four rows, one per state of the door, so the row is
-- chosen by pointing the machine (it never moves). param: a delay in
-- frames so that neighbours do not call together.

local CUCKOO_CYCLE = 250
local CUCKOO_SHUT, CUCKOO_OPENING, CUCKOO_OUT, CUCKOO_CLOSING = 270, 0, 90, 180

function cuckoo_OnStart()
    setScore(1200)
    body(16)
    if firstStart() then
        setAngle(CUCKOO_SHUT)
        setSpeed(0)
        setDamageFactor(0.3, 0.5)
    end
end

function cuckoo_OnStep()
    local c = getUptime() - 60 - param()
    if c < 0 then return end
    local k = math.mod(c, CUCKOO_CYCLE)
    if k == 130 then
        setAngle(CUCKOO_OPENING)
        setSpeed(0)
    elseif k == 146 then
        setAngle(CUCKOO_OUT)
        setSpeed(0)
        setDamageFactor(1.0, 1.0)
    elseif k == 150 then
        playSound(SND_FIRE3)
        fan(cell(BIGORB, RED), 3 + Spire.level, 11, 1.5, 12)
    elseif k == 176 then
        playSound(SND_FIRE3)
        fan(cell(ORB, PINK), 5 + Spire.level, 10, 1.2, 12)
        if Spire.level >= 4 then ring(cell(PELLET, RED), 16, 0.9, math.random(0, 359), 12) end
    elseif k == 220 then
        setAngle(CUCKOO_CLOSING)
        setSpeed(0)
    elseif k == 236 then
        setAngle(CUCKOO_SHUT)
        setSpeed(0)
        setDamageFactor(0.3, 0.5)
    end
end

function cuckoo_OnVanish(reason)
    if reason == 2 then createEffect(FX_BURST, getX(), getY()) end
end

cuckoo_OnDead = gone

---------------------------------------------------------------------------
-- Loose cogs: cog wheels rolling along the Spire's floors, throwing a
-- spiral of pellets as they turn. They roll off a wall and back across,
-- then roll away. param: how many times they turn back.

local COG_RUN = 1500

local function cogStep()
    local u = getUptime()
    local my = fields()
    local turns = my.turns or param()
    if turns > 0 and ((getX() < 22 and getAngle() > 90) or (getX() > 362 and getAngle() < 90)) then
        setAngle(180 - getAngle())
        my.turns = turns - 1
    end
    local every = 12
    if Spire.level >= 3 then every = 9 end
    if u > 20 and math.mod(u, every) == 0 then
        if math.mod(u, 4 * every) == 0 then playSound(SND_FIRE1) end
        local turn = u * 7
        if getAngle() > 90 then turn = -turn end
        createSimpleBullet(cell(PELLET, GOLD), turn, pace(1.2), 8)
        createSimpleBullet(cell(PELLET, GOLD), turn + 180, pace(1.2), 8)
    end
    -- One that a wall holds up runs down instead.
    if u > COG_RUN then writeOff() end
    leaveWhenOff(24)
end

defineMachine("cog", {
    score = 250,
    radius = 11,
    step = cogStep,
})

---------------------------------------------------------------------------
-- The round's waves, walk patterns and step.

-- A flight of sparrows from the top: n birds from x, dx apart, each
-- banking toward the far side.
function Spire.flight(frame, n, x, dx, gap, life)
    for i = 0, n - 1 do
        local bx = x + i * dx
        local bank = 1
        if bx > 192 then bank = -1 end
        machine(frame + i * gap, Spire.SPARROW, bx, -20, 90, pace(1.8), life or 4, "sparrow", bank, HOVER)
    end
end

function Spire.loadMachines()
    loadWalkPattern(Spire.SPARROW, "img/enemy/sparrow32.gfx", 1, 32, 32)
    loadWalkPattern(Spire.BELL, "img/enemy/bell48.gfx", 1, 48, 48)
    loadWalkPattern(Spire.WALKER, "img/enemy/escapement32.gfx", 4, 32, 32)
    loadWalkPattern(Spire.PENDULUM, "img/enemy/pendulum48.gfx", 1, 48, 48)
    loadWalkPattern(Spire.CUCKOO, "img/enemy/cuckoo48.gfx", 4, 48, 48)
    loadWalkPattern(Spire.COG, "img/enemy/cogwheel32.gfx", 1, 32, 32)
end

-- Tanks in play, kept by Spire.step (machines read it).
Spire.crews = 1

function Spire.step()
    Spire.crews = getPlayerCountInPlay()
    runTimetable()
end

-- Crew lost earlier in the game turn up where the Spire files what it
-- keeps. createCaptive does nothing for a crew member who is free.
function Spire.filedCrew(places)
    for i, p in ipairs(places) do createCaptive(p[1], p[2], p[3]) end
end
