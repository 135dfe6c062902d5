-- The Cinderworks: the machines and helpers round 3's five stages share
-- (st31 to st35). A stage runs this file first:
--
--     dofile("s/cinder.lua")
--
-- then calls setPace (how fast its shots fly; the round starts well above
-- the heath's and the sluices' pace) and sets C.level (1 to 5: later stages
-- fire denser patterns), describes its machines with traits, builds its
-- timetable with machine and at, calls C.loadMachines and startTimetable
-- from its stage_OnStart and C.step from its stage_OnStep.
--
-- The machines of the Cinderworks (each has its own sheet in img/enemy/):
--   cart     an ore cart on the rails: runs to its stops, brakes, fires,
--            runs on
--   crawler  a lump of live slag on tracks: crawls its round slowly and
--            leaves a trail of cinders that burn for a while
--   pourer   a crucible on an overhead trolley: stops above the crew and
--            pours; the drops splash where they land
--   bellows  a flying bellows: hovers, draws breath and blows a cone of
--            sparks
--   tuyere   a blast nozzle that slides on a rail along the wall and throws
--            a beam of flame across the floor
--   wisp     an ember blown off the furnaces: small, quick, in streams
-- Most machines follow a path of points (traits.path, each {x, y[, hold]});
-- at a point with a hold they stop and do their work for that many frames,
-- and after the last point they carry on the way they were going until
-- they leave the field.
--
-- A tuyere without traits.stay never shuts down: a stage that ends on them
-- is not cleared until the crew has put them out.

C = {}

dofile("s/kit/kit.lua")

setPace(1.3)
C.level = 1

-- Walk-pattern slots of the round's machines; stages use 12 and up.
C.CART, C.CRAWLER, C.POURER, C.BELLOWS, C.TUYERE, C.WISP = 0, 1, 2, 3, 4, 5

-- Script variables of the round's paths: 56 to 59 (the kit keeps 60 to
-- 63, the engine 64 for the traits and 70, 71 for bullets).
local V_NEAREST, V_STALLED, V_HELD, V_POINT = 56, 57, 58, 59

---------------------------------------------------------------------------
-- Paths. traits.path is a list of points {x, y[, hold]}; the machine runs to
-- each at traits.speed. C.followPath returns, while the machine stands at a
-- point with a hold, the frames it has stood there (0 on arrival), and nil
-- while it moves. After the last point it keeps its heading.
--
-- A machine that gets no nearer its next point for three seconds (a wall
-- or a heap in its way) is written off rather than left to stand there,
-- so the stage can still reach its clear.

local STALL_LIMIT = 180

local function watchProgress(d2)
    local nearest = getv(V_NEAREST)
    if nearest == 0 or d2 < nearest - 0.01 then
        setv(V_NEAREST, d2)
        setv(V_STALLED, 0)
        return
    end
    local stalled = getv(V_STALLED) + 1
    setv(V_STALLED, stalled)
    if stalled >= STALL_LIMIT then writeOff() end
end

function C.followPath(traits)
    local path = traits.path or {}
    local n = getv(V_POINT) + 1
    local held = getv(V_HELD)
    if held > 0 then
        -- Standing at point n - 1.
        local point = path[n - 1]
        local hold = point[3] or 0
        if held <= hold then
            setv(V_HELD, held + 1)
            return held - 1
        end
        setv(V_HELD, 0)
    end
    local point = path[n]
    if not point then
        if getSpeed() == 0 then setSpeed(traits.speed or 1) end
        return nil
    end
    local dx, dy = point[1] - getX(), point[2] - getY()
    local speed = traits.speed or 1
    if dx * dx + dy * dy <= speed * speed then
        setPos(point[1], point[2])
        setv(V_POINT, n)
        setv(V_NEAREST, 0)
        if (point[3] or 0) > 0 then
            setSpeed(0)
            setv(V_HELD, 2)
            return 0
        end
        return nil
    end
    watchProgress(dx * dx + dy * dy)
    setAngle(math.deg(math.atan2(dy, dx)))
    setSpeed(speed)
    return nil
end

-- Which stop of its path the machine stands at (1 for the first point).
function C.pointIndex() return getv(V_POINT) end

---------------------------------------------------------------------------
-- Ore carts: run along a rail to each stop, brake, fire, run on. The traits
-- picks the volley: "fan" (aimed darts), "ore" (a ring of lumps and an
-- aimed spray) or "stream" (aimed rice in a line).

local function cartVolley(traits, k)
    local shot = traits.shot or "fan"
    if shot == "fan" then
        if k == 16 or k == 46 then
            playSound(SND_FIRE4)
            fan(cell(DART, YELLOW), 3 + C.level, 12, 2.0, 10)
        end
    elseif shot == "ore" then
        if k == 16 then
            playSound(SND_FIRE2)
            ring(cell(ORB, ORANGE), 8 + 2 * C.level, 1.15, math.random(0, 359), 12)
        elseif k == 46 then
            playSound(SND_FIRE3)
            local a = aimAtCrew()
            for i = 0, 2 do
                createSimpleBullet(cell(BIGORB, RED), a, pace(1.4 + i * 0.35), 12)
            end
        end
    elseif shot == "stream" then
        if k == 12 then setv(V_STATE, aimAtCrew()) end
        if k >= 12 and k < 12 + 6 * (4 + C.level) and math.mod(k - 12, 6) == 0 then
            if math.mod(k - 12, 18) == 0 then playSound(SND_FIRE1) end
            createSimpleBullet(cell(RICE, YELLOW), getv(V_STATE), pace(2.2), 8)
        end
    end
end

local function cartStep()
    local traits = traitsOf()
    local k = C.followPath(traits)
    if k then cartVolley(traits, k) end
    leaveWhenOff(24)
end

defineMachine("cart", {
    score = 300,
    radius = 9,
    step = cartStep,
})

---------------------------------------------------------------------------
-- Slag crawlers: crawl their path slowly, dropping a cinder every few
-- frames that burns where it lies for a while; at each stop they turn on
-- the crew and spit lumps.

local CINDER_BURN = 150

local function crawlerStep()
    local traits = traitsOf()
    local k = C.followPath(traits)
    local u = getUptime()
    if not k then
        local every = traits.trail or 14
        if u > 30 and math.mod(u, every) == 0 and not offField(0) then
            createBullet(cell(ORB, ORANGE), 0, 0, 0, 0, 20, "cinder")
        end
    elseif k == 10 or (C.level >= 3 and k == 50) then
        playSound(SND_FIRE2)
        fan(cell(BIGORB, RED), 3 + math.floor(C.level / 2) * 2, 14, 1.5, 12)
    elseif k == 30 then
        playSound(SND_FIRE1)
        ring(cell(PELLET, ORANGE), 6 + C.level, 1.2, math.random(0, 359), 10)
    end
    leaveWhenOff(24)
end

defineMachine("crawler", {
    score = 400,
    radius = 10,
    step = crawlerStep,
})

function cinder_OnStart()
    if getv(0) == 0 then
        setv(0, 1)
        addMover(CINDER_BURN - 30, 29, 14, -8)   -- it cools and fades
        addMover(CINDER_BURN, 0, 17)             -- and is gone
    end
end

-- A cinder that lies on a moving belt rides along with it.
function cinder_OnStep()
    local dx = C.beltAt(getY())
    if dx ~= 0 then setPos(getX() + dx, getY()) end
end
function cinder_OnVanish(reason) end

---------------------------------------------------------------------------
-- Crucible pourers: glide along an overhead gantry to each stop and pour
-- a stream of molten drops; a drop falls until it reaches the row it was
-- meant for (traits.splash, else some way below the crew's row) and splashes.

local function pour(traits, k)
    local from, length = 20, 40 + 4 * C.level
    if k == from then playSound(SND_FIRE3) end
    if k >= from and k < from + length and math.mod(k - from, 6) == 0 then
        local id = createBullet(cell(BIGORB, ORANGE), math.random(-5, 5), 16, 90, pace(0.7), 6, "drop")
        local row = traits.splash
        if not row then
            local p = iNearestPlayer()
            row = 380
            if p >= 0 then row = getY(p) - 40 end
            row = math.max(getY() + 100, math.min(440, row)) + math.random(-30, 30)
        end
        sendv(id, 0, row)
    end
end

local function pourerStep()
    local traits = traitsOf()
    local k = C.followPath(traits)
    if k then pour(traits, k) end
    leaveWhenOff(32)
end

defineMachine("pourer", {
    score = 600,
    radius = 13,
    step = pourerStep,
})

function drop_OnStart()
    if getv(1) == 0 then
        setv(1, 1)
        addMover(0, 90, 4, pace(0.025))     -- it falls faster and faster
    end
end

function drop_OnStep()
    if getY() >= getv(0) then
        local n = 3 + C.level
        local offset = math.random(0, 359)
        for i = 0, n - 1 do
            createSimpleBullet(cell(PELLET, YELLOW), offset + i * 360 / n, pace(0.9), 4)
        end
        vanish()
    end
end

function drop_OnVanish(reason) end

---------------------------------------------------------------------------
-- Bellows drones: fly to a point, hover, draw breath and blow a cone of
-- sparks at the crew, twice; then fly on.

local function blow()
    playSound(SND_FIRE4)
    local a = aimAtCrew()
    local n = 6 + C.level
    for i = 0, n - 1 do
        local spread = (i - (n - 1) / 2) * 50 / (n - 1)
        createSimpleBullet(cell(SPARK, ORANGE), a + spread + math.random(-2, 2),
            pace(1.5 + 0.1 * math.random(0, 5)), 8)
    end
end

local function bellowsStep()
    local traits = traitsOf()
    local k = C.followPath(traits)
    if k and (k == 50 or k == 130) then blow() end
    leaveWhenOff(24)
end

defineMachine("bellows", {
    score = 300,
    radius = 10,
    step = bellowsStep,
})

---------------------------------------------------------------------------
-- Tuyeres: blast nozzles on a rail along a wall. One slides to and fro
-- along its rail (traits.from to traits.to) and throws a beam of flame straight
-- across the floor: a thin harmless line first, then the blast. Between
-- blasts it fires aimed needles. After traits.stay frames (if given) it
-- shuts down; without traits.stay it burns until the crew puts it out.
-- traits.beat offsets its cycle so that a pair does not fire as one.

local BLAST_WARN, BLAST_OPEN = 56, 70
C.TUYERE_PERIOD = 250

-- A tuyere on a side wall slides up and down; one in the top wall
-- (traits.face 90) slides from side to side and fires down.
local function tuyereAcross(traits) return traits.face == 90 end

local function tuyereStep()
    local traits = traitsOf()
    local u = getUptime()
    if writtenOff() then return end
    if traits.stay and u >= traits.stay then
        createEffect(FX_BURST, getX(), getY())
        writeOff()
        return
    end
    -- Slide along the rail, turning at its ends.
    local across = tuyereAcross(traits)
    local at = across and getX() or getY()
    local from, to = traits.from or at, traits.to or at
    if from ~= to then
        local dir = getv(V_CLOCK)
        if dir == 0 then dir = (to > from) and 1 or -1 end
        at = at + dir * (traits.slide or 0.3)
        if at >= math.max(from, to) then dir = -1 elseif at <= math.min(from, to) then dir = 1 end
        setv(V_CLOCK, dir)
        if across then setPos(at, getY()) else setPos(getX(), at) end
    end
    if u < 60 then return end
    local k = math.mod(u - 60 + (traits.beat or 0), C.TUYERE_PERIOD)
    if k == 0 then
        playSound(SND_LASER)
        local id = createLaser(cell(MEDIUMBEAM, ORANGE), 0, 0, 12.5, 0.15, getAngle(), "blast")
        sendv(id, 0, iSelf())
    elseif k == BLAST_WARN + BLAST_OPEN + 30 or (C.level >= 3 and k == BLAST_WARN + BLAST_OPEN + 70) then
        playSound(SND_FIRE1)
        fan(cell(NEEDLE, YELLOW), 3, 9, 2.3, 8)
    end
end

defineMachine("tuyere", {
    score = 800,
    radius = 12,
    start = function()
        local traits = traitsOf()
        -- It faces into the field.
        if traits.face then
            setAngle(traits.face)
        elseif getX() < 192 then
            setAngle(0)
        else
            setAngle(180)
        end
        setSpeed(0)
    end,
    step = tuyereStep,
})

function blast_OnStart()
    addMover(0, 0, 16, BLAST_WARN)                -- harmless while it warns
    addMover(BLAST_WARN, 0, 10, 12.5, 1.2)        -- then it opens
    addMover(BLAST_WARN + BLAST_OPEN, 0, 17)      -- and goes out
end

-- The beam comes out of its nozzle and dies with it.
function blast_OnStep()
    local nozzle = getv(0)
    if not isAlive(nozzle) or receivev(nozzle, V_WRITTEN_OFF) ~= 0 then
        vanish()
        return
    end
    setPos(getX(nozzle), getY(nozzle))
end

function blast_OnVanish(reason) end

---------------------------------------------------------------------------
-- Wisps: embers blown off the furnaces in streams. One flies straight,
-- curving by traits.curve degrees a frame after a short while, and fires an
-- aimed pellet at the uptimes in traits.fire.

defineMachine("wisp", {
    score = 100,
    radius = 7,
    start = function()
        local traits = traitsOf()
        if traits.curve then addMover(30, 89, 3, traits.curve) end
    end,
    -- traits.fire: the frames of its life it fires at, in order.
    run = function()
        for _, f in ipairs(traitsOf().fire or {40}) do
            waitUntil(function() return getUptime() >= f end)
            playSound(SND_FIRE1)
            createSimpleBullet(cell(PELLET, RED), aimAtCrew(), pace(1.8), 10)
        end
    end,
    step = function() leaveWhenOff(24) end,
})

---------------------------------------------------------------------------
-- The round's walk patterns, belts and step.

-- The kit's walk patterns.
function C.loadMachines()
    loadWalkPattern(C.CART, "img/enemy/cart32.gfx", 4, 32, 32)
    loadWalkPattern(C.CRAWLER, "img/enemy/crawler32.gfx", 4, 32, 32)
    loadWalkPattern(C.POURER, "img/enemy/pourer48.gfx", 1, 48, 48)
    loadWalkPattern(C.BELLOWS, "img/enemy/bellows32.gfx", 1, 32, 32)
    loadWalkPattern(C.TUYERE, "img/enemy/tuyere32.gfx", 4, 32, 32)
    loadWalkPattern(C.WISP, "img/enemy/wisp24.gfx", 1, 24, 24)
end

-- Conveyor belts: bands across the field, {top, bottom, dx}: what lies on
-- one (a tank, a cinder) is carried dx pixels a frame. A stage that has
-- belts sets them before its stage_OnStart ends.
C.belts = {}

function C.beltAt(y)
    for _, b in ipairs(C.belts) do
        if y >= b[1] and y < b[2] then return b[3] end
    end
    return 0
end

-- The tanks on a belt ride along, up to the field's side edges. The push is
-- a position mover: the tank still drives (and faces) as its player steers.
local function carryTanks()
    for slot = 0, 1 do
        local id = iPlayer(slot)
        if id >= 0 then
            local x, y = getX(id), getY(id)
            local dx = C.beltAt(y)
            local nx = math.max(12, math.min(372, x + dx))
            if nx ~= x then addMoverTo(id, 0, 0, 6, nx, y) end
        end
    end
end

-- From stage_OnStep: what is due this frame.
function C.step()
    if table.getn(C.belts) > 0 then carryTanks() end
    runTimetable()
end

---------------------------------------------------------------------------
-- Timetable helpers for the round's usual waves.

-- A stream of wisps: n of them from (x, y) at angle, one every `gap`
-- frames, with the traits given.
function C.wispStream(frame, n, gap, x, y, angle, speed, traits)
    for i = 0, n - 1 do
        machine(frame + i * gap, C.WISP, x, y, angle, speed, 3, "wisp", traits, HOVER)
    end
end
