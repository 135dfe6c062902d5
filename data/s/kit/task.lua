-- Tasks: straight-line code that waits. task(fn) starts fn as a coroutine
-- owned by the current actor (or by the stage, outside any actor's event);
-- runTasks() from the owner's _OnStep resumes its tasks once a frame, and
-- endTasks() from its _OnVanish drops them, so a task never outlives its
-- actor. Inside a task, wait(frames) and waitUntil(pred) give the frame
-- back; everything else, local variables included, carries on where it was.
-- Machines made by defineMachine with a run() setting do all this by
-- themselves.

local owned = {}      -- owner key -> list of coroutines, in start order
local running = nil   -- the task being resumed, if any

-- A task's error is raised again outside it, with the frames inside the
-- task (where it failed and what called it there) that the report would
-- otherwise lose; the engine adds the frames that resumed it.
local function resume(co)
    local outer = running
    running = co
    local ok, err = coroutine.resume(co)
    running = outer
    if not ok then
        if type(err) == "string" then
            if string.find(err, "\nstack traceback:", 1, true) then
                -- From a task started inside this one: its frames come first.
                err = err .. string.gsub(debug.traceback(co), "^stack traceback:", "")
            else
                err = debug.traceback(co, err)
            end
        end
        error(err, 0)
    end
end

-- Outside an actor's event (the stage's own events) iSelf() raises.
local function ownerKey()
    local ok, id = pcall(iSelf)
    if not ok or id == nil or id < 0 then return "stage" end
    return id
end

--- Starts fn as a task of the current actor (or of the stage); it runs at once up to its first wait.
--- @param fn function the task's body, called with no arguments
--- @param later boolean true: it first runs at the owner's next runTasks() instead
function task(fn, later)
    if type(fn) ~= "function" then error("task() needs a function, got " .. type(fn), 2) end
    local key = ownerKey()
    local list = owned[key]
    if not list then
        list = {}
        owned[key] = list
    end
    local co = coroutine.create(fn)
    table.insert(list, co)
    if later then return co end
    resume(co)
    if coroutine.status(co) == "dead" then
        -- Done without waiting: nothing to keep.
        for i = table.getn(list), 1, -1 do
            if list[i] == co then table.remove(list, i) end
        end
    end
    return co
end

--- Resumes every task of the current actor (or of the stage) once; call it once a frame from its step event.
function runTasks()
    local key = ownerKey()
    local list = owned[key]
    if not list then return end
    local i = 1
    while list[i] do
        local co = list[i]
        if coroutine.status(co) == "suspended" then
            resume(co)
        end
        if coroutine.status(co) == "dead" then
            table.remove(list, i)
        else
            i = i + 1
        end
    end
    if owned[key] == list and table.getn(list) == 0 then owned[key] = nil end
end

--- Drops every task of the current actor (or of the one given); call it from its vanish event.
--- @param id number an actor id (default: the current actor)
function endTasks(id)
    owned[id or ownerKey()] = nil
end

--- The number of tasks the current actor (or the one given) still runs.
--- @param id number an actor id (default: the current actor, or the stage)
function taskCount(id)
    local list = owned[id or ownerKey()]
    if not list then return 0 end
    return table.getn(list)
end

--- Inside a task: gives back the frame and carries on after the given number of frames (1 by default).
--- @param frames number frames to wait; 0 or less does not wait
function wait(frames)
    frames = frames or 1
    if frames > 0 and (running == nil or coroutine.running() ~= running) then
        error("wait() is only for tasks: start the code with task(fn)", 2)
    end
    for i = 1, frames do coroutine.yield() end
end

--- Inside a task: waits until pred() returns true (checked at once, then once a frame), and returns the frames waited.
--- @param pred function the condition
--- @param limit number the most frames to wait (default: no limit)
function waitUntil(pred, limit)
    if type(pred) ~= "function" then error("waitUntil() needs a function, got " .. type(pred), 2) end
    local n = 0
    while not pred() do
        if limit and n >= limit then return n end
        if running == nil or coroutine.running() ~= running then
            error("waitUntil() is only for tasks: start the code with task(fn)", 2)
        end
        coroutine.yield()
        n = n + 1
    end
    return n
end

--- Inside a task: calls fn(k) for k = 0, 1, ... once a frame for the given number of frames.
--- @param frames number how many frames
--- @param fn function called with the frame's number from 0
function during(frames, fn)
    for k = 0, frames - 1 do
        fn(k)
        coroutine.yield()
    end
end
