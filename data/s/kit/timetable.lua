-- The timetable: a list of (frame, action), run in frame order and, within
-- a frame, in the order written. A stage fills it at load time with at()
-- and machine(), calls startTimetable() from its stage_OnStart and
-- runTimetable() from its stage_OnStep.

local timetable = {}
local nextEntry = 1
local clock = 0
local sorted = false
local planned = 0     -- machines of the timetable: the stage's enemy count

-- While this returns true the timetable's clock stands still (a stage
-- holds its next waves back while a large machine is fighting).
local holding = nil

--- Adds an action to the timetable at a frame of the stage.
--- @param frame number the stage's frame (60 a second)
--- @param action function what happens then
function at(frame, action)
    table.insert(timetable, {frame = frame, order = table.getn(timetable), action = action})
    sorted = false
end

--- Adds a machine to the timetable: created at the frame, it counts toward the stage's enemy count.
--- @param frame number the stage's frame
--- @param slot number its walk pattern
--- @param x number where it comes in
--- @param y number where it comes in
--- @param angle number its heading
--- @param speed number its speed
--- @param life number its life
--- @param prefix string its event prefix
--- @param param any its parameter (param()); a table is registered with traits() and read back with traitsOf()
--- @param z number its height (default 0)
function machine(frame, slot, x, y, angle, speed, life, prefix, param, z)
    planned = planned + 1
    if type(param) == "table" then param = traits(param) end
    at(frame, function()
        return createEnemy(slot, x, y, angle, speed, life, prefix, param or 0, z or 0)
    end)
end

--- How many machines the timetable holds so far.
function plannedMachines() return planned end

local function putInOrder()
    table.sort(timetable, function(a, b)
        if a.frame ~= b.frame then return a.frame < b.frame end
        return a.order < b.order
    end)
    sorted = true
end

--- The stage's vanish event, for a stage that has nothing to do as it ends (a stage may define its own).
function stage_OnVanish() end

--- From stage_OnStart: puts the timetable in order and sets the stage's enemy count (and its time, if given).
--- @param seconds number the stage's time (default: leave the timer alone)
function startTimetable(seconds)
    putInOrder()
    if seconds then setGlobalTimer(seconds) end
    setEnemyCount(planned)
end

--- Holds the timetable's clock while pred() returns true (nil lets it run).
--- @param pred function the condition, checked every frame
function holdTimetable(pred) holding = pred end

--- From stage_OnStep: runs what is due this frame.
function runTimetable()
    if not sorted then putInOrder() end
    if holding and holding() then return end
    clock = clock + 1
    local e = timetable[nextEntry]
    while e and e.frame <= clock do
        e.action()
        nextEntry = nextEntry + 1
        e = timetable[nextEntry]
    end
end

--- The timetable's clock: frames run so far (held frames not counted).
function stageClock() return clock end

--- Brings the rest of the timetable forward so that its next entry comes at the given frame (when a boss falls early).
--- @param frame number the frame the next entry moves to
function advanceTimetable(frame)
    local e = timetable[nextEntry]
    if not e or e.frame <= frame then return end
    local shift = e.frame - frame
    for i = nextEntry, table.getn(timetable) do
        timetable[i].frame = timetable[i].frame - shift
    end
end
