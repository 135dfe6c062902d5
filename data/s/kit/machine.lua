-- Machines: set-up once, the write-off of machines that leave the field,
-- traits, and machine kinds defined from a table of named settings.
--
-- The enemy count. Every machine of the timetable counts. The engine lowers
-- the count for a destroyed machine; a machine that leaves the field is
-- written off instead: it goes through its _OnDead with no life left, which
-- the engine counts like a destruction but pays to nobody. So the count
-- reaches the clear whether the machines are destroyed or get away, and a
-- stage never waits on a machine that has gone.

-- Script variables the kit keeps on every machine: 60 to 63 (the engine
-- keeps 64 for the creation parameter and 70, 71 for bullets). A machine's
-- own state is best kept in locals of its task, or in its fields().
local V_SETUP, V_FIELDS, V_WRITTEN_OFF = 60, 62, 63

-- Named fields of actors. An actor's table is found through a serial
-- number kept in its own variables, not through its id: a new actor may
-- get the id of one that has gone, but its variables start at 0, so it
-- never sees the old one's fields. (Its creator may fill them before its
-- _OnStart comes.)
local fieldsBySerial = {}
local lastSerial = 0

local function fieldsSerial(id)
    if id then return receivev(id, V_FIELDS) end
    return getv(V_FIELDS)
end

--- True the first time it is called for the current actor (_OnStart comes twice; set up once).
function firstStart()
    if getv(V_SETUP) ~= 0 then return false end
    setv(V_SETUP, 1)
    return true
end

--- The named fields of the current actor (or of the one given): a table of its own, empty when the actor is made and dropped when a defineMachine machine leaves the world (an id that names no actor gives an empty table that keeps nothing).
--- @param id number an actor id (default: the current actor)
function fields(id)
    local serial = fieldsSerial(id)
    if serial == 0 then
        lastSerial = lastSerial + 1
        serial = lastSerial
        if id then sendv(id, V_FIELDS, serial) else setv(V_FIELDS, serial) end
        if fieldsSerial(id) ~= serial then return {} end
    end
    local t = fieldsBySerial[serial]
    if not t then
        t = {}
        fieldsBySerial[serial] = t
    end
    return t
end

--- True when the current actor is more than margin pixels off the field.
--- @param margin number pixels beyond the edges (the top allows 40 more, where machines come in)
function offField(margin)
    local x, y = getX(), getY()
    return x < -margin or x > 384 + margin or y < -margin - 40 or y > 480 + margin
end

--- Writes the current machine off: it leaves quietly (no score, no blast) and still lowers the enemy count.
function writeOff()
    if getv(V_WRITTEN_OFF) ~= 0 then return end
    setv(V_WRITTEN_OFF, 1)
    setRaiseOnDeadEvent(true)
    setLife(0)
end

--- True once the current machine (or the one given) has been written off.
--- @param id number an actor id (default: the current actor)
function writtenOff(id)
    if id then return receivev(id, V_WRITTEN_OFF) ~= 0 end
    return getv(V_WRITTEN_OFF) ~= 0
end

--- Writes the current machine off once it has flown more than margin pixels off the field (not in its first second).
--- @param margin number pixels beyond the edges
function leaveWhenOff(margin)
    if getUptime() > 60 and offField(margin) then writeOff() end
end

--- Removes the current actor; the _OnDead of a machine that is written off.
function gone() vanish() end

--- Does nothing; for events a machine has no use for.
function nothing() end

--- Gives a prefix the events of a plain machine: _OnDead removes it, _OnVanish does nothing.
--- @param prefix string the machine's event prefix
function plainMachine(prefix)
    _G[prefix .. "_OnDead"] = gone
    _G[prefix .. "_OnVanish"] = nothing
end

---------------------------------------------------------------------------
-- Traits: how one machine of the timetable moves and fires. A stage makes
-- them at load time; the machine finds its own through its parameter.

local allTraits = {}

--- Registers a table of traits and returns the number to give a machine as its parameter.
--- @param t table the machine's settings
function traits(t)
    table.insert(allTraits, t)
    return table.getn(allTraits)
end

--- The traits of the current machine (or of the one given): an empty table when it has none.
--- @param id number an actor id (default: the current actor)
function traitsOf(id)
    local n
    if id then n = receivev(id, 64) else n = getv(64) end
    return allTraits[n] or {}
end

--- The parameter the current machine (or the one given) was made with: machine()'s and createEnemy()'s param.
--- @param id number an actor id (default: the current actor)
function param(id)
    if id then return receivev(id, 64) end
    return getv(64)
end

--- Drops the fields of the current actor; the _OnVanish of an actor with fields that defineMachine did not make.
function forgetFields()
    fieldsBySerial[getv(V_FIELDS)] = nil
end

---------------------------------------------------------------------------
-- Machine kinds.

--- Defines the events of a machine kind from named settings.
--- @param prefix string the event prefix the machines are created with
--- @param kind table settings: score, radius (hit circle), start() once at set-up, run(s) a task from its first step on (s: what start returned), step() every frame until written off, destroyed() when shot down, gone() whenever it leaves the world, hit(id) to take its hits itself
function defineMachine(prefix, kind)
    _G[prefix .. "_OnStart"] = function()
        if not firstStart() then return end
        if kind.score then setScore(kind.score) end
        if kind.radius then body(kind.radius) end
        if kind.hit then setRaiseOnHitEvent(true) end
        local s
        if kind.start then s = kind.start() end
        -- The task's first line runs in the machine's first step, where
        -- getUptime() is 0; after wait(n) it is n.
        if kind.run then
            local run = kind.run
            task(function() run(s) end, true)
        end
    end
    _G[prefix .. "_OnStep"] = function()
        if writtenOff() then return end
        if kind.run then runTasks() end
        if kind.step then kind.step() end
    end
    _G[prefix .. "_OnDead"] = gone
    _G[prefix .. "_OnVanish"] = function(reason)
        if kind.run then endTasks() end
        if reason == 2 and not writtenOff() and kind.destroyed then kind.destroyed() end
        if kind.gone then kind.gone(reason) end
        forgetFields()
    end
    if kind.hit then _G[prefix .. "_OnHit"] = kind.hit end
end
