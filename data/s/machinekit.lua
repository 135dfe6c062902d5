-- What the round kits share (sluices.lua for round 2, veil.lua for the
-- extra game): the per-machine variables and traits, the enemy count that
-- machines leaving the field still bring to a clear, machine kinds defined
-- from a table of functions, a few shot shapes, the big blast, a boss of
-- several bars, and the timetable. A round kit runs it first with
-- dofile("s/machinekit.lua").

---------------------------------------------------------------------------
-- Per-machine variables (0..63 are the script's; 64 holds the traits number).

V_READY, V_LEAVING, V_PHASE, V_TIMER, V_COUNT, V_A, V_B = 0, 1, 2, 3, 4, 5, 6
V_TRAITS = 64

traitTables = {}
function traitsOf() return traitTables[getv(V_TRAITS)] or {} end

---------------------------------------------------------------------------
-- The enemy count. Every machine of the timetable counts. A machine that
-- leaves the field dies quietly (no score, no blast) through its _OnDead,
-- so that the engine's own count falls and the last machine gone, shot or
-- not, clears the stage.

local planned = 0

function startCount()
    setEnemyCount(planned)
end

function leaveQuietly()
    if getv(V_LEAVING) ~= 0 then return end
    setv(V_LEAVING, 1)
    setRaiseOnDeadEvent(true)
    setLife(0)
end

function isLeaving() return getv(V_LEAVING) ~= 0 end

function offField(margin)
    local x, y = getX(), getY()
    return x < -margin or x > 384 + margin or y < -margin - 40 or y > 480 + margin
end

function leaveWhenOff(margin)
    if getUptime() > 60 and offField(margin) then leaveQuietly() end
end

-- Hit circles are set here rather than taken from the walk cells.
function body(radius)
    addMover(0, 0, 9, radius)
end

-- Defines the events of a machine kind from a table of functions:
--   start()        once (the engine raises _OnStart twice)
--   step()         every frame until it leaves
--   destroyed()    when the crew shot it down (optional)
--   gone()         whenever it leaves the world (optional)
function defineMachine(prefix, kind)
    _G[prefix .. "_OnStart"] = function()
        if getv(V_READY) ~= 0 then return end
        setv(V_READY, 1)
        kind.start()
    end
    _G[prefix .. "_OnStep"] = function()
        if getv(V_LEAVING) == 0 then kind.step() end
    end
    _G[prefix .. "_OnDead"] = function()
        vanish()
    end
    _G[prefix .. "_OnVanish"] = function(reason)
        if reason == 2 and getv(V_LEAVING) == 0 and kind.destroyed then kind.destroyed() end
        if kind.gone then kind.gone() end
    end
end

---------------------------------------------------------------------------
-- Shots. Every enemy shot fades in for a few frames (it cannot hit while
-- it appears), so nothing is fired point-blank.

function aimAtCrew()
    -- aim() of a missing tank (-1) points straight down.
    return aim(iNearestPlayer())
end

function fan(image, n, spread, speed, appear, centre)
    centre = centre or aimAtCrew()
    local first = centre - spread * (n - 1) / 2
    for i = 0, n - 1 do
        createSimpleBullet(image, first + i * spread, speed, appear)
    end
end

function ring(image, n, speed, offset, appear)
    for i = 0, n - 1 do
        createSimpleBullet(image, offset + i * 360 / n, speed, appear)
    end
end

function bigBlast()
    local x, y = getX(), getY() - 10 * getZ()
    createEffect(FX_BLAST, x, y)
    createEffect(FX_BLAST, x - 20, y - 12)
    createEffect(FX_BLAST, x + 18, y + 10)
    createEffect(FX_BLAST, x + 6, y - 22)
end

---------------------------------------------------------------------------
-- A boss of several bars, as the Sluices and the Veil end. It comes to its
-- place, then fights one bar after another (a bar with a card shows its
-- banner); beaten, a bar gives way to the next with a burst, and the boss is
-- set back at its place. If the last bar's time runs out it sinks away
-- without being destroyed: it still counts, so the crew must leave by the
-- way out. `def` holds:
--   state      the boss's table: phase (its first phase, e.g. "rise"), bar,
--              clock, spin, turn (set here at every bar) and whatever else
--              the attacks keep
--   bars       {life =, time = seconds, card = n or nil} per bar
--   attacks    one function(clock) per bar
--   cards      {names = {image per card}, picture = image}, filled in when
--              the stage loads its pictures
--   bonus, bonusStep   the cards' bonus and how fast it falls
--   home       {x, y}: where it stands between bars
--   burstLift  how many of its heights above its middle the burst shows
--   talk       the talk event started when it falls
-- Returns the functions for its _OnStep, _OnDead and _OnVanish events.
function barBoss(def)
    local state, bars = def.state, def.bars
    local arriving = state.phase

    local function startBar(n)
        local bar = bars[n]
        state.bar = n
        state.clock = 0
        state.spin = 0
        state.turn = 1
        setLife(bar.life)
        setTimer(bar.time)
        if bar.card then
            startSpellCard(def.cards.names[bar.card], def.cards.picture, def.bonus, def.bonusStep, 0)
        end
    end

    local function nextBar()
        if bars[state.bar].card then endSpellCard() end
        deleteAllEnemyBullets()
        createEffect(FX_BURST, getX(), getY() - def.burstLift * getZ())
        playSound(SND_CHARGE)
        startBar(state.bar + 1)
        resetLifeGauge()
        setPos(def.home[1], def.home[2])
        setSpeed(0)
    end

    local function sinkAway()
        if bars[state.bar].card then
            lostSpellCard()
            endSpellCard()
        end
        hideLifeGauge()
        deleteAllEnemyBullets()
        setDamageFactor(0, 0)
        addMover(0, 60, 14, -4)
        state.phase = "sinking"
        state.clock = 0
    end

    local events = {}
    function events.step()
        local c = state.clock
        state.clock = c + 1
        if state.phase == arriving then
            if c == 90 then
                -- Spell cards of the crew do half damage to it.
                setDamageFactor(1.0, 0.5)
                setLifeGauge(table.getn(bars))
                state.phase = "fight"
                startBar(1)
            end
        elseif state.phase == "fight" then
            if getTimer() <= 0 then
                if state.bar < table.getn(bars) then
                    if bars[state.bar].card then lostSpellCard() end
                    nextBar()
                else
                    sinkAway()
                end
            else
                def.attacks[state.bar](c)
            end
        elseif state.phase == "sinking" then
            if c == 64 then vanish() end
        end
    end

    function events.dead()
        if state.phase == "fight" and state.bar < table.getn(bars) then
            nextBar()
        elseif state.phase == "fight" or state.phase == arriving then
            vanish()
        end
    end

    function events.vanish(reason)
        if reason == 2 then
            if bars[state.bar] and bars[state.bar].card then endSpellCard() end
            hideLifeGauge()
            deleteAllEnemyBullets()
            playSound(SND_BIG_BLAST)
            bigBlast()
            fadeMusic(0.8)
            startTalkEvent(def.talk, true)
        end
    end

    return events
end

---------------------------------------------------------------------------
-- The timetable: a list of (frame, action), run in frame order and, within
-- a frame, in the order written.

local timetable = {}
local sorted = false

function at(frame, action)
    table.insert(timetable, {frame = frame, order = table.getn(timetable), action = action})
    sorted = false
end

-- A machine of the timetable: it counts. `traits` is its table of settings.
function machine(frame, slot, x, y, angle, speed, life, prefix, traits, z)
    planned = planned + 1
    table.insert(traitTables, traits or {})
    local number = table.getn(traitTables)
    at(frame, function()
        return createEnemy(slot, x, y, angle, speed, life, prefix, number, z or 0)
    end)
end

local clock = 0
local nextEntry = 1

function stageClock() return clock end

-- Brings the rest of the timetable forward so that its next entry comes
-- at `frame` (when a boss falls early, the next wave need not wait).
function advanceTimetable(frame)
    local e = timetable[nextEntry]
    if not e or e.frame <= frame then return end
    local shift = e.frame - frame
    for i = nextEntry, table.getn(timetable) do
        timetable[i].frame = timetable[i].frame - shift
    end
end

function runTimetable()
    if not sorted then
        table.sort(timetable, function(a, b)
            if a.frame ~= b.frame then return a.frame < b.frame end
            return a.order < b.order
        end)
        sorted = true
    end
    clock = clock + 1
    local e = timetable[nextEntry]
    while e and e.frame <= clock do
        e.action()
        nextEntry = nextEntry + 1
        e = timetable[nextEntry]
    end
end
