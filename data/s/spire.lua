-- The Hinterfold Spire's machines and the helpers round 4 shares (st41 to
-- st45). A stage runs this file first:
--
--     dofile("s/spire.lua")
--
-- then sets S.heat (how fast its shots fly; 1.0 is the heath's first pace)
-- and S.level (1 to 5: later stages fire denser patterns), builds its
-- timetable with S.machine and S.at, calls S.loadMachines and S.begin from
-- its stage_OnStart and S.step from its stage_OnStep. Large machines with
-- life bars are made with S.boss.
--
-- The enemy count. Every machine of the timetable counts. The engine lowers
-- the count for a destroyed machine; a machine that leaves the field is
-- written off instead: it goes through its _OnDead with no life left, which
-- the engine counts like a destruction but pays to nobody. So the count
-- reaches the clear whether the machines are destroyed or get away. The
-- cuckoo clocks never leave: the crew must silence them.

S = {}

S.heat = 1.3
S.level = 1

-- Walk-pattern slots of the Spire's machines; stages use 12 and up.
S.SPARROW, S.BELL, S.WALKER, S.PENDULUM, S.CUCKOO, S.COG = 0, 1, 2, 3, 4, 5

-- Bullet sheet: rows are hues, columns are shapes.
S.RED, S.ORANGE, S.YELLOW, S.LIME, S.GREEN, S.TEAL, S.CYAN, S.AZURE = 0, 1, 2, 3, 4, 5, 6, 7
S.BLUE, S.VIOLET, S.MAGENTA, S.PINK, S.WHITE, S.GOLD, S.SILVER = 8, 9, 10, 11, 12, 13, 14
S.PELLET, S.RING, S.SPARK, S.ORB, S.BIGORB, S.RINGED, S.RICE, S.NEEDLE, S.DART, S.HUGE =
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9
S.THINBEAM, S.MEDIUMBEAM, S.WIDEBEAM, S.LARGE = 10, 11, 12, 14
function S.cell(shape, hue) return -(16 * hue + shape) end
local cell = S.cell
-- The large cogs of the sheet (large cell 2, 5, 8 and 11 are cogs).
S.COG_GOLD, S.COG_TEAL, S.COG_BLUE, S.COG_PINK = S.cell(14, 2), S.cell(14, 5), S.cell(14, 8), S.cell(14, 11)

-- Sound effects loaded by the game.
S.SND_FIRE1, S.SND_FIRE2, S.SND_FIRE3, S.SND_FIRE4, S.SND_LASER = 32, 33, 34, 35, 36
S.SND_BLAST, S.SND_BIG_BLAST, S.SND_SWING, S.SND_CHARGE = 19, 20, 25, 26

-- Effects: 0 an enemy explosion, 3 a shrinking burst.
S.FX_BLAST, S.FX_BURST = 0, 3

S.SECOND = 60
local SECOND = S.SECOND

-- Machines that fly pass over gear housings, rails and parapets. Their
-- shots fly as high as they do, which still reaches a tank (0 to 0.3).
S.HOVER = 0.3

-- Script variables of the kit's machines: 56 to 63 (the engine keeps 64
-- for the creation parameter and 70, 71 for bullets).
local V_A, V_B, V_C = 56, 57, 58
local V_SETUP, V_STATE, V_CLOCK, V_WRITTEN_OFF = 60, 61, 62, 63

local DEG = 0.017453292519943295

---------------------------------------------------------------------------
-- Shots. Every enemy shot fades in for a few frames (it cannot hit while it
-- appears), so nothing is fired point-blank.

function S.v(speed) return speed * S.heat end

function S.aimAtCrew()
    -- aim() of a missing tank (-1) points straight down.
    return aim(iNearestPlayer())
end

function S.fan(image, n, spread, speed, appear, centre)
    centre = centre or S.aimAtCrew()
    local first = centre - spread * (n - 1) / 2
    for i = 0, n - 1 do
        createSimpleBullet(image, first + i * spread, S.v(speed), appear)
    end
end

function S.ring(image, n, speed, offset, appear)
    for i = 0, n - 1 do
        createSimpleBullet(image, offset + i * 360 / n, S.v(speed), appear)
    end
end

-- A ring fired from a point beside the machine.
function S.ringAt(image, dx, dy, n, speed, offset, appear)
    for i = 0, n - 1 do
        createSimpleBullet(image, dx, dy, offset + i * 360 / n, S.v(speed), appear)
    end
end

function S.bigBlast()
    local x, y = getX(), getY()
    createEffect(S.FX_BLAST, x, y)
    createEffect(S.FX_BLAST, x - 22, y - 12)
    createEffect(S.FX_BLAST, x + 20, y + 10)
    createEffect(S.FX_BLAST, x + 6, y - 24)
    createEffect(S.FX_BURST, x, y)
end

-- Hit circles are set here rather than taken from the walk cells, so the
-- machines fight the same whether or not their pictures could be loaded.
function S.body(radius)
    addMover(0, 0, 9, radius)
end

-- _OnStart comes twice; a machine sets itself up once.
function S.firstStart()
    if getv(V_SETUP) ~= 0 then return false end
    setv(V_SETUP, 1)
    return true
end

-- Eases toward (x, y) by a share of the way each frame.
function S.easeTo(x, y, share)
    setPos(getX() + (x - getX()) * share, getY() + (y - getY()) * share)
end

function S.clamp(v, lo, hi)
    if v < lo then return lo end
    if v > hi then return hi end
    return v
end

-- The x of the nearest tank, or the field's middle when none is in.
function S.crewX()
    local p = iNearestPlayer()
    if p >= 0 then return getX(p) end
    return 192
end

---------------------------------------------------------------------------
-- Leaving the field.

function S.offField(margin)
    local x, y = getX(), getY()
    return x < -margin or x > 384 + margin or y < -margin - 40 or y > 480 + margin
end

-- Written off: the next update raises _OnDead with no life left, and the
-- machine's _OnDead (S.gone) removes it through the engine's count.
function S.writeOff()
    if getv(V_WRITTEN_OFF) ~= 0 then return end
    setv(V_WRITTEN_OFF, 1)
    setRaiseOnDeadEvent(true)
    setLife(0)
end

function S.leaveWhenOff(margin)
    if getUptime() > 60 and S.offField(margin) then S.writeOff() end
end

function S.gone() vanish() end
function S.nothing() end

local function plainMachine(prefix)
    _G[prefix .. "_OnDead"] = S.gone
    _G[prefix .. "_OnVanish"] = S.nothing
end

-- Shots that only decorate: the harmless cells of the sheet (radius 0).
function S.nothingHit() end

---------------------------------------------------------------------------
-- Clockwork sparrows: wind-up birds that come down in flights, bank away
-- to one side and peck at the crew with needles. param: +1 banks right,
-- -1 left.

function sparrow_OnStart()
    setScore(120)
    S.body(8)
    if S.firstStart() then addMover(26, 59, 3, -1.1 * getv(64)) end
end

function sparrow_OnStep()
    local u = getUptime()
    if u == 36 or u == 84 then
        playSound(S.SND_FIRE1)
        local n = 2
        if S.level >= 3 then n = 3 end
        S.fan(cell(S.NEEDLE, S.CYAN), n, 9, 2.0, 10)
    end
    S.leaveWhenOff(24)
end

plainMachine("sparrow")

-- Diving sparrows: they hover at their row, pick a tank, and stoop on it
-- in a straight line, dropping a ring where they pull out. param: the row.

function stoop_OnStart()
    setScore(150)
    S.body(8)
end

function stoop_OnStep()
    local u = getUptime()
    local state = getv(V_STATE)
    if state == 0 then
        if getY() >= getv(64) then
            setSpeed(0)
            setv(V_STATE, 1)
            setv(V_CLOCK, 0)
        end
    elseif state == 1 then
        local c = getv(V_CLOCK) + 1
        setv(V_CLOCK, c)
        if c == 30 then
            playSound(S.SND_FIRE1)
            S.fan(cell(S.NEEDLE, S.CYAN), 3, 14, 1.8, 10)
        elseif c == 70 then
            -- The stoop: toward where the crew is now, fast, then away.
            setAngle(S.aimAtCrew())
            setSpeed(S.v(2.4))
            setv(V_STATE, 2)
            setv(V_CLOCK, 0)
        end
    else
        local c = getv(V_CLOCK) + 1
        setv(V_CLOCK, c)
        if c == 50 then
            playSound(S.SND_FIRE2)
            S.ring(cell(S.PELLET, S.AZURE), 6 + 2 * S.level, 1.2, math.random(0, 359), 12)
            -- Pull out upward, away from the tanks.
            if getAngle() > 90 then setAngle(225) else setAngle(315) end
            setSpeed(S.v(2.0))
        end
    end
    S.leaveWhenOff(24)
end

plainMachine("stoop")

---------------------------------------------------------------------------
-- Bell ringers: bronze bells that float down to their row and toll. Each
-- toll is a peal of rings, one after another, every ring turned half a gap
-- from the last, so the peal spreads as a lattice. After their tolls they
-- rise away. param: the row.

local BELL_TOLL, BELL_TOLLS = 170, 3

function bell_OnStart()
    setScore(600)
    S.body(14)
end

function bell_OnStep()
    local state = getv(V_STATE)
    if state == 0 then
        if getY() >= getv(64) then
            setSpeed(0)
            setv(V_STATE, 1)
            setv(V_CLOCK, 0)
        end
        return
    end
    if state == 2 then
        S.leaveWhenOff(24)
        return
    end
    local c = getv(V_CLOCK) + 1
    setv(V_CLOCK, c)
    local k = math.mod(c, BELL_TOLL)
    local rings = 2 + math.floor(S.level / 2)
    if k >= 40 and k < 40 + rings * 12 and math.mod(k - 40, 12) == 0 then
        local r = (k - 40) / 12
        if r == 0 then playSound(S.SND_FIRE3) end
        local n = 10 + 2 * S.level
        local base = getv(V_A) + r * 180 / n
        S.ring(cell(S.ORB, S.GOLD), n, 0.8 + r * 0.18, base, 14)
    elseif k == 120 and S.level >= 2 then
        playSound(S.SND_FIRE2)
        S.fan(cell(S.RICE, S.YELLOW), 3, 12, 1.7, 10)
    elseif k == 0 then
        setv(V_A, getv(V_A) + 11)
        if c >= BELL_TOLL * BELL_TOLLS then
            setv(V_STATE, 2)
            setAngle(270)
            setSpeed(0.9)
        end
    end
end

plainMachine("bell")

---------------------------------------------------------------------------
-- Escapement walkers: two-legged machines that walk like a clock ticks, a
-- step and a stop. They walk down to their row, then step along it toward
-- the crew; on every stop they fire, an aimed spread and a ring in turn.
-- After a while they walk off by the nearer side. param: the row.

local WALK_STEP, WALK_STAY = 26, 840

function walker_OnStart()
    setScore(300)
    S.body(9)
end

function walker_OnStep()
    local state = getv(V_STATE)
    local c = getv(V_CLOCK) + 1
    setv(V_CLOCK, c)
    if state == 0 then
        if getY() >= getv(64) then
            setv(V_STATE, 1)
            setv(V_CLOCK, 0)
        elseif c > WALK_STAY then
            -- Held up on its way down by a wall: it winds down.
            S.writeOff()
        end
        return
    end
    if state == 2 then
        -- One that a wall keeps from walking off winds down instead.
        if c > WALK_STAY + 480 then S.writeOff() end
        S.leaveWhenOff(24)
        return
    end
    local k = math.mod(c, 2 * WALK_STEP)
    if k == 0 then
        -- tick: step toward the crew's column
        local tx = S.crewX()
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
            playSound(S.SND_FIRE4)
            S.fan(cell(S.DART, S.ORANGE), 3, 13, 1.8, 10)
        elseif S.level >= 2 then
            playSound(S.SND_FIRE2)
            S.ring(cell(S.PELLET, S.ORANGE), 6 + S.level, 1.3, beat * 17, 12)
        end
    end
    if c >= WALK_STAY then
        setv(V_STATE, 2)
        if getX() < 192 then setAngle(180) else setAngle(0) end
        setSpeed(1.0)
    end
end

plainMachine("walker")

---------------------------------------------------------------------------
-- Pendulum blades: a blade on a long rod hangs from a pivot above the
-- field and swings across it. At each end of the swing it flings a spray
-- of rice along its path; after its swings it is drawn back up. The rod is
-- a harmless beam cell, stretched. param: the rod's length. The pivot is
-- where the blade is created.

local PEND_SWING, PEND_SWINGS, PEND_LOWER = 200, 5, 60
local PEND_AMPLITUDE = 58

function pendulum_OnStart()
    setScore(500)
    S.body(13)
    if S.firstStart() then
        setv(V_A, getX())         -- pivot
        setv(V_B, getY())
        setSpeed(0)
    end
end

-- Its rod: a harmless stretched beam that follows it, hung once the blade
-- is down (a shot whose middle is above the field would be swept away).
local V_ROD = 59
local function hangRod()
    if getv(V_ROD) ~= 0 then return end
    setv(V_ROD, 1)
    local rod = createBullet(cell(S.THINBEAM, S.SILVER), 0, 0, 90, 0, 0, "rod")
    sendv(rod, 0, iSelf())
end

-- The swing angle (degrees from straight down) at clock c.
local function swingAngle(c)
    return PEND_AMPLITUDE * math.sin(c * 2 * math.pi / PEND_SWING)
end

function pendulum_OnStep()
    local c = getUptime()
    local length = getv(64)
    local total = PEND_SWING * PEND_SWINGS
    -- Lowered at first, drawn up at the end.
    local reach = length
    if c < PEND_LOWER then
        reach = length * c / PEND_LOWER
    elseif c > total + PEND_LOWER then
        reach = length - (c - total - PEND_LOWER) * 2.5
        if reach < -40 then
            S.writeOff()
            return
        end
    end
    local swing = 0
    if c >= PEND_LOWER and c <= total + PEND_LOWER then swing = swingAngle(c - PEND_LOWER) end
    local a = (90 + swing) * DEG
    setPos(getv(V_A) + reach * math.cos(a), getv(V_B) + reach * math.sin(a))
    setv(V_C, swing)
    if c == PEND_LOWER then hangRod() end
    if c < PEND_LOWER or c > total + PEND_LOWER then return end
    -- The ends of the swing: a quarter and three quarters of the period.
    local k = math.mod(c - PEND_LOWER, PEND_SWING)
    if k == PEND_SWING / 4 or k == 3 * PEND_SWING / 4 then
        playSound(S.SND_SWING)
        local out = 90 + swing * 1.6          -- outward along its path
        local n = 3 + S.level
        for i = 0, n - 1 do
            createSimpleBullet(cell(S.RICE, S.SILVER), out - 40 + i * 80 / (n - 1),
                S.v(1.1 + 0.15 * math.mod(i, 2)), 8)
        end
    elseif (k == 0 or k == PEND_SWING / 2) and S.level >= 3 then
        playSound(S.SND_FIRE1)
        S.fan(cell(S.ORB, S.WHITE), 2, 16, 1.6, 10)
    end
end

plainMachine("pendulum")

function rod_OnStart()
    if getv(1) == 0 then
        setv(1, 1)
        S.body(0)
    end
end

function rod_OnStep()
    local blade = getv(0)
    if not isAlive(blade) then
        vanish()
        return
    end
    local px, py = receivev(blade, V_A), receivev(blade, V_B)
    local bx, by = getX(blade), getY(blade)
    local len = math.sqrt((bx - px) * (bx - px) + (by - py) * (by - py))
    setPos((px + bx) / 2, (py + by) / 2)
    setHeading(90 + receivev(blade, V_C))
    addMover(0, 0, 10, len / 32 + 0.01, 0.7)
end

function rod_OnVanish(reason) end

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
    S.body(16)
    if S.firstStart() then
        setAngle(CUCKOO_SHUT)
        setSpeed(0)
        setDamageFactor(0.3, 0.5)
    end
end

function cuckoo_OnStep()
    local c = getUptime() - 60 - getv(64)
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
        playSound(S.SND_FIRE3)
        S.fan(cell(S.BIGORB, S.RED), 3 + S.level, 11, 1.5, 12)
    elseif k == 176 then
        playSound(S.SND_FIRE3)
        S.fan(cell(S.ORB, S.PINK), 5 + S.level, 10, 1.2, 12)
        if S.level >= 4 then S.ring(cell(S.PELLET, S.RED), 16, 0.9, math.random(0, 359), 12) end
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
    if reason == 2 then createEffect(S.FX_BURST, getX(), getY()) end
end

cuckoo_OnDead = S.gone

---------------------------------------------------------------------------
-- Loose cogs: cog wheels rolling along the Spire's floors, throwing a
-- spiral of pellets as they turn. They roll off a wall and back across,
-- then roll away. param: how many times they turn back.

local COG_RUN = 1500

function cog_OnStart()
    setScore(250)
    S.body(11)
end

function cog_OnStep()
    local u = getUptime()
    if getv(64) > 0 and ((getX() < 22 and getAngle() > 90) or (getX() > 362 and getAngle() < 90)) then
        setAngle(180 - getAngle())
        setv(64, getv(64) - 1)
    end
    local every = 12
    if S.level >= 3 then every = 9 end
    if u > 20 and math.mod(u, every) == 0 then
        if math.mod(u, 4 * every) == 0 then playSound(S.SND_FIRE1) end
        local turn = u * 7
        if getAngle() > 90 then turn = -turn end
        createSimpleBullet(cell(S.PELLET, S.GOLD), turn, S.v(1.2), 8)
        createSimpleBullet(cell(S.PELLET, S.GOLD), turn + 180, S.v(1.2), 8)
    end
    -- One that a wall holds up runs down instead.
    if u > COG_RUN then S.writeOff() end
    S.leaveWhenOff(24)
end

plainMachine("cog")

---------------------------------------------------------------------------
-- Large machines with life bars.
--
-- S.boss(def) makes the events of the machine `def.prefix`. def holds:
--   bars     one entry per life bar: {life, time (seconds), card (name
--            image, or nil), attack (function(c, b) called every frame of
--            the bar with its clock)}
--   home     {x, y}: where it stops coming down and the fight starts
--   score, radius, picture (the cards' picture), bonus, bonusStep
--   onEnter(b), onBar(b, n), onDefeat(b), onWithdraw(b): optional hooks
--   perCrew  share of its life added for a second tank in play
--   escapes  true: a machine that withdraws is written off once out of
--            sight, so the count still reaches the clear (a large machine
--            met on the way); otherwise it stays counted
-- It returns the state table b: b.id, b.alive, b.bar, b.clock, b.phase
-- ("enter", "fight", "withdraw", "gone").
-- When the last bar's time runs out the machine withdraws upward; unless
-- it escapes, the crew must then leave by the exit.

function S.boss(def)
    local b = {id = -1, alive = false, bar = 0, clock = 0, phase = "enter", def = def}
    local prefix = def.prefix

    local function startBar(n)
        local bar = def.bars[n]
        setLife(S.barLife(def, bar))
        if n > 1 then
            deleteAllEnemyBullets()
            createEffect(S.FX_BURST, getX(), getY())
            resetLifeGauge()
        end
        setTimer(bar.time)
        if bar.card then
            startSpellCard(bar.card(), def.picture(), def.bonus, def.bonusStep, 0)
        end
        b.bar = n
        b.phase = "fight"
        b.clock = 0
        setSpeed(0)
        if def.onBar then def.onBar(b, n) end
    end

    local function endBar(beaten)
        local bar = def.bars[b.bar]
        if bar.card then
            if not beaten then lostSpellCard() end
            endSpellCard()
        end
        if b.bar < table.getn(def.bars) then
            startBar(b.bar + 1)
        elseif beaten then
            vanish()
        else
            hideLifeGauge()
            deleteAllEnemyBullets()
            b.phase = "withdraw"
            setAngle(270)
            setSpeed(1.0)
            if def.onWithdraw then def.onWithdraw(b) end
        end
    end

    _G[prefix .. "_OnStart"] = function()
        setScore(def.score)
        S.body(def.radius)
        setRaiseOnDeadEvent(true)
        if S.firstStart() then
            setDamageFactor(0, 0)   -- untouchable while it comes in
            b.id = iSelf()
            b.alive = true
            b.phase = "enter"
        end
    end

    _G[prefix .. "_OnStep"] = function()
        local c = b.clock
        b.clock = c + 1
        if b.phase == "enter" then
            if getY() >= def.home[2] then
                setSpeed(0)
                setDamageFactor(1.0, 0.5)   -- the crew's spell cards do half
                setLife(S.barLife(def, def.bars[1]))
                setLifeGauge(table.getn(def.bars))
                if def.onEnter then def.onEnter(b) end
                startBar(1)
            end
        elseif b.phase == "fight" then
            if getTimer() <= 0 then
                endBar(false)
            else
                def.bars[b.bar].attack(c, b)
            end
        elseif b.phase == "withdraw" then
            if getY() < -80 then
                if def.escapes then S.writeOff() else vanish() end
            end
        end
    end

    _G[prefix .. "_OnDead"] = function()
        if b.phase == "fight" then endBar(true) else vanish() end
    end

    _G[prefix .. "_OnVanish"] = function(reason)
        local beaten = reason == 2 and b.phase ~= "withdraw"
        b.alive = false
        b.id = -1
        b.phase = "gone"
        hideLifeGauge()
        if beaten then
            deleteAllEnemyBullets()
            playSound(S.SND_BIG_BLAST)
            S.bigBlast()
            if def.onDefeat then def.onDefeat(b) end
        end
    end

    return b
end

-- A bar's life: def.perCrew (if given) is added for each tank in play
-- beyond the first when the bar starts, so a machine meant to be the
-- hardest fight stays one for two tanks as for one.
function S.barLife(def, bar)
    local extra = S.crews - 1
    if extra < 0 then extra = 0 end
    return bar.life * (1 + (def.perCrew or 0) * extra)
end

-- True while the boss b is fighting bar n.
function S.onBar(b, n)
    return b.alive and b.phase == "fight" and b.bar == n
end

---------------------------------------------------------------------------
-- The timetable.

S.timetable = {}
S.planned = 0     -- machines of the timetable: the stage's enemy count
S.frame = 0
local nextEntry = 1

function S.at(frame, action)
    table.insert(S.timetable, {frame = frame, order = table.getn(S.timetable), action = action})
end

-- A machine of the timetable: it counts.
function S.machine(frame, slot, x, y, angle, speed, life, prefix, param, z)
    S.planned = S.planned + 1
    S.at(frame, function()
        return createEnemy(slot, x, y, angle, speed, life, prefix, param or 0, z or 0)
    end)
end

-- A flight of sparrows from the top: n birds from x, dx apart, each
-- banking toward the far side.
function S.flight(frame, n, x, dx, gap, life)
    for i = 0, n - 1 do
        local bx = x + i * dx
        local bank = 1
        if bx > 192 then bank = -1 end
        S.machine(frame + i * gap, S.SPARROW, bx, -20, 90, S.v(1.8), life or 4, "sparrow", bank, S.HOVER)
    end
end

function S.loadMachines()
    loadWalkPattern(S.SPARROW, "img/enemy/sparrow32.gfx", 1, 32, 32)
    loadWalkPattern(S.BELL, "img/enemy/bell48.gfx", 1, 48, 48)
    loadWalkPattern(S.WALKER, "img/enemy/escapement32.gfx", 4, 32, 32)
    loadWalkPattern(S.PENDULUM, "img/enemy/pendulum48.gfx", 1, 48, 48)
    loadWalkPattern(S.CUCKOO, "img/enemy/cuckoo48.gfx", 4, 48, 48)
    loadWalkPattern(S.COG, "img/enemy/cogwheel32.gfx", 1, 32, 32)
end

function S.begin(seconds)
    table.sort(S.timetable, function(a, b)
        if a.frame ~= b.frame then return a.frame < b.frame end
        return a.order < b.order
    end)
    setGlobalTimer(seconds)
    setEnemyCount(S.planned)
end

-- While this returns true the timetable's clock stands still (a stage
-- holds its next waves back while a large machine is fighting).
S.holding = nil

-- Tanks in play, kept by S.step (machines read it).
S.crews = 1

function S.step()
    S.crews = getPlayerCountInPlay()
    if S.holding and S.holding() then return end
    S.frame = S.frame + 1
    local e = S.timetable[nextEntry]
    while e and e.frame <= S.frame do
        e.action()
        nextEntry = nextEntry + 1
        e = S.timetable[nextEntry]
    end
end

-- Crew lost earlier in the game turn up where the Spire files what it
-- keeps. createCaptive does nothing for a crew member who is free.
function S.filedCrew(places)
    for i, p in ipairs(places) do createCaptive(p[1], p[2], p[3]) end
end
