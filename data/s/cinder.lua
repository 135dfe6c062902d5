-- The Cinderworks: the machines and helpers round 3's five stages share
-- (st31 to st35). A stage runs this file first:
--
--     dofile("s/cinder.lua")
--
-- then calls setPace (how fast its shots fly; the round starts well above
-- the heath's and the sluices' pace) and sets Cinder.level (1 to 5: later stages
-- fire denser patterns), describes its machines with traits, builds its
-- timetable with machine and at, calls Cinder.loadMachines and startTimetable
-- from its stage_OnStart and Cinder.step from its stage_OnStep.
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

Cinder = {}

dofile("s/kit/kit.lua")

setPace(1.3)
Cinder.level = 1

-- Walk-pattern slots of the round's machines; stages use 12 and up.
Cinder.CART, Cinder.CRAWLER, Cinder.POURER, Cinder.BELLOWS, Cinder.TUYERE, Cinder.WISP = 0, 1, 2, 3, 4, 5

---------------------------------------------------------------------------
-- Paths. traits.path is a list of points {x, y[, hold]}; the machine runs to
-- each at traits.speed. Cinder.followPath returns, while the machine stands at a
-- point with a hold, the frames it has stood there (0 on arrival), and nil
-- while it moves. After the last point it keeps its heading.
--
-- A machine that gets no nearer its next point for three seconds (a wall
-- or a heap in its way) is written off rather than left to stand there,
-- so the stage can still reach its clear.

local STALL_LIMIT = 180

-- A machine's fields on its path: point (the last point reached), held
-- (frames stood there, from 2), nearest (the least squared distance to the
-- next point so far) and stalled (frames without getting nearer).

local function watchProgress(my, d2)
    local nearest = my.nearest or 0
    if nearest == 0 or d2 < nearest - 0.01 then
        my.nearest = d2
        my.stalled = 0
        return
    end
    local stalled = (my.stalled or 0) + 1
    my.stalled = stalled
    if stalled >= STALL_LIMIT then writeOff() end
end

function Cinder.followPath(traits)
    local my = fields()
    local path = traits.path or {}
    local n = (my.point or 0) + 1
    local held = my.held or 0
    if held > 0 then
        -- Standing at point n - 1.
        local point = path[n - 1]
        local hold = point[3] or 0
        if held <= hold then
            my.held = held + 1
            return held - 1
        end
        my.held = 0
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
        my.point = n
        my.nearest = 0
        if (point[3] or 0) > 0 then
            setSpeed(0)
            my.held = 2
            return 0
        end
        return nil
    end
    watchProgress(my, dx * dx + dy * dy)
    setAngle(math.deg(math.atan2(dy, dx)))
    setSpeed(speed)
    return nil
end

-- Which stop of its path the machine stands at (1 for the first point).
function Cinder.pointIndex() return fields().point or 0 end

---------------------------------------------------------------------------
-- Ore carts: run along a rail to each stop, brake, fire, run on. The traits
-- picks the volley: "fan" (aimed darts), "ore" (a ring of lumps and an
-- aimed spray) or "stream" (aimed rice in a line).

local function cartVolley(traits, k)
    local shot = traits.shot or "fan"
    if shot == "fan" then
        if k == 16 or k == 46 then
            playSound(SND_FIRE4)
            fan(cell(DART, YELLOW), 3 + Cinder.level, 12, 2.0, 10)
        end
    elseif shot == "ore" then
        if k == 16 then
            playSound(SND_FIRE2)
            ring(cell(ORB, ORANGE), 8 + 2 * Cinder.level, 1.15, math.random(0, 359), 12)
        elseif k == 46 then
            playSound(SND_FIRE3)
            local a = aimAtCrew()
            for i = 0, 2 do
                createSimpleBullet(cell(BIGORB, RED), a, pace(1.4 + i * 0.35), 12)
            end
        end
    elseif shot == "stream" then
        if k == 12 then fields().aim = aimAtCrew() end
        if k >= 12 and k < 12 + 6 * (4 + Cinder.level) and math.mod(k - 12, 6) == 0 then
            if math.mod(k - 12, 18) == 0 then playSound(SND_FIRE1) end
            createSimpleBullet(cell(RICE, YELLOW), fields().aim or 0, pace(2.2), 8)
        end
    end
end

local function cartStep()
    local traits = traitsOf()
    local k = Cinder.followPath(traits)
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
    local k = Cinder.followPath(traits)
    local u = getUptime()
    if not k then
        local every = traits.trail or 14
        if u > 30 and math.mod(u, every) == 0 and not offField(0) then
            createBullet(cell(ORB, ORANGE), 0, 0, 0, 0, 20, "cinder")
        end
    elseif k == 10 or (Cinder.level >= 3 and k == 50) then
        playSound(SND_FIRE2)
        fan(cell(BIGORB, RED), 3 + math.floor(Cinder.level / 2) * 2, 14, 1.5, 12)
    elseif k == 30 then
        playSound(SND_FIRE1)
        ring(cell(PELLET, ORANGE), 6 + Cinder.level, 1.2, math.random(0, 359), 10)
    end
    leaveWhenOff(24)
end

defineMachine("crawler", {
    score = 400,
    radius = 10,
    step = crawlerStep,
})

defineMachine("cinder", {
    start = function()
        addMover(CINDER_BURN - 30, 29, 14, -8)   -- it cools and fades
        addMover(CINDER_BURN, 0, 17)             -- and is gone
    end,
    -- A cinder that lies on a moving belt rides along with it.
    step = function()
        local dx = Cinder.beltAt(getY())
        if dx ~= 0 then setPos(getX() + dx, getY()) end
    end,
})

---------------------------------------------------------------------------
-- Crucible pourers: glide along an overhead gantry to each stop and pour
-- a stream of molten drops; a drop falls until it reaches the row it was
-- meant for (traits.splash, else some way below the crew's row) and splashes.

local function pour(traits, k)
    local from, length = 20, 40 + 4 * Cinder.level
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
        fields(id).row = row
    end
end

local function pourerStep()
    local traits = traitsOf()
    local k = Cinder.followPath(traits)
    if k then pour(traits, k) end
    leaveWhenOff(32)
end

defineMachine("pourer", {
    score = 600,
    radius = 13,
    step = pourerStep,
})

-- A drop falls to the row its pourer gave it (fields().row) and splashes.
defineMachine("drop", {
    start = function()
        addMover(0, 90, 4, pace(0.025))     -- it falls faster and faster
    end,
    run = function()
        local row = fields().row or 0
        waitUntil(function() return getY() >= row end)
        local n = 3 + Cinder.level
        local offset = math.random(0, 359)
        for i = 0, n - 1 do
            createSimpleBullet(cell(PELLET, YELLOW), offset + i * 360 / n, pace(0.9), 4)
        end
        vanish()
    end,
})

---------------------------------------------------------------------------
-- Bellows drones: fly to a point, hover, draw breath and blow a cone of
-- sparks at the crew, twice; then fly on.

local function blow()
    playSound(SND_FIRE4)
    local a = aimAtCrew()
    local n = 6 + Cinder.level
    for i = 0, n - 1 do
        local spread = (i - (n - 1) / 2) * 50 / (n - 1)
        createSimpleBullet(cell(SPARK, ORANGE), a + spread + math.random(-2, 2),
            pace(1.5 + 0.1 * math.random(0, 5)), 8)
    end
end

local function bellowsStep()
    local traits = traitsOf()
    local k = Cinder.followPath(traits)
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
Cinder.TUYERE_PERIOD = 250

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
        local dir = fields().dir or 0
        if dir == 0 then dir = (to > from) and 1 or -1 end
        at = at + dir * (traits.slide or 0.3)
        if at >= math.max(from, to) then dir = -1 elseif at <= math.min(from, to) then dir = 1 end
        fields().dir = dir
        if across then setPos(at, getY()) else setPos(getX(), at) end
    end
    if u < 60 then return end
    local k = math.mod(u - 60 + (traits.beat or 0), Cinder.TUYERE_PERIOD)
    if k == 0 then
        playSound(SND_LASER)
        local id = createLaser(cell(MEDIUMBEAM, ORANGE), 0, 0, 12.5, 0.15, getAngle(), "blast")
        fields(id).nozzle = iSelf()
    elseif k == BLAST_WARN + BLAST_OPEN + 30 or (Cinder.level >= 3 and k == BLAST_WARN + BLAST_OPEN + 70) then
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
    local nozzle = fields().nozzle or -1
    if not isAlive(nozzle) or writtenOff(nozzle) then
        vanish()
        return
    end
    setPos(getX(nozzle), getY(nozzle))
end

blast_OnVanish = forgetFields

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
function Cinder.loadMachines()
    loadWalkPattern(Cinder.CART, "img/enemy/cart32.gfx", 4, 32, 32)
    loadWalkPattern(Cinder.CRAWLER, "img/enemy/crawler32.gfx", 4, 32, 32)
    loadWalkPattern(Cinder.POURER, "img/enemy/pourer48.gfx", 1, 48, 48)
    loadWalkPattern(Cinder.BELLOWS, "img/enemy/bellows32.gfx", 1, 32, 32)
    loadWalkPattern(Cinder.TUYERE, "img/enemy/tuyere32.gfx", 4, 32, 32)
    loadWalkPattern(Cinder.WISP, "img/enemy/wisp24.gfx", 1, 24, 24)
end

-- Conveyor belts: bands across the field, {top, bottom, dx}: what lies on
-- one (a tank, a cinder) is carried dx pixels a frame. A stage that has
-- belts sets them before its stage_OnStart ends.
Cinder.belts = {}

function Cinder.beltAt(y)
    for _, b in ipairs(Cinder.belts) do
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
            local dx = Cinder.beltAt(y)
            local nx = math.max(12, math.min(372, x + dx))
            if nx ~= x then addMoverTo(id, 0, 0, 6, nx, y) end
        end
    end
end

-- From stage_OnStep: what is due this frame.
function Cinder.step()
    if table.getn(Cinder.belts) > 0 then carryTanks() end
    runTimetable()
end

---------------------------------------------------------------------------
-- Timetable helpers for the round's usual waves.

-- A stream of wisps: n of them from (x, y) at angle, one every `gap`
-- frames, with the traits given.
function Cinder.wispStream(frame, n, gap, x, y, angle, speed, traits)
    for i = 0, n - 1 do
        machine(frame + i * gap, Cinder.WISP, x, y, angle, speed, 3, "wisp", traits, HOVER)
    end
end
