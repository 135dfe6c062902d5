-- The heath's machines, which the round's stages share (st11 to st15). A
-- stage runs this file first:
--
--     dofile("s/heath.lua")
--
-- then calls setPace (how fast its shots fly, 1.0 = the first stage's pace)
-- and sets Heath.level (1 to 5: later stages fire denser patterns), builds its
-- timetable with machine and at, calls Heath.loadMachines and startTimetable
-- from its stage_OnStart and runTimetable from its stage_OnStep.

Heath = {}

dofile("s/kit/kit.lua")

Heath.level = 2

-- Walk-pattern slots of the kit's machines; stages use 12 and up.
Heath.SCOUT, Heath.BEETLE, Heath.IRONCLAD, Heath.LANCER, Heath.GOLEM, Heath.BEACON, Heath.DELVER, Heath.MOTH =
    0, 1, 2, 3, 4, 5, 6, 7

---------------------------------------------------------------------------
-- Scouts: small drones that come down in pairs and swing toward the far
-- side. param: +1 swings to the right, -1 to the left. Later stages give
-- them a second, spread shot.

defineMachine("scout", {
    score = 100,
    radius = 8,
    start = function()
        addMover(40, 99, 3, -0.6 * param())
    end,
    run = function()
        wait(50)
        playSound(SND_FIRE1)
        createSimpleBullet(cell(ORB, RED), aimAtCrew(), pace(1.6), 12)
        wait(60)
        playSound(SND_FIRE1)
        if Heath.level >= 3 then
            fan(cell(ORB, RED), 3, 14, 1.6, 12)
        else
            createSimpleBullet(cell(ORB, RED), aimAtCrew(), pace(1.6), 12)
        end
    end,
    step = function() leaveWhenOff(24) end,
})

---------------------------------------------------------------------------
-- Beetles: crawl across, stop, spit a fan, crawl on. param shifts their
-- beat so that a row of them does not fire as one.

local function beetleStep()
    local phase = math.mod(getUptime() + param(), 160)
    if phase == 100 then
        setSpeed(0)
    elseif phase == 112 then
        playSound(SND_FIRE2)
        local n = 3
        if Heath.level >= 4 then n = 5 end
        fan(cell(RICE, ORANGE), n, 15, 1.4, 10)
    elseif phase == 130 then
        setSpeed(1.0)
    end
    leaveWhenOff(24)
end

defineMachine("beetle", {
    score = 200,
    radius = 8,
    step = beetleStep,
})

---------------------------------------------------------------------------
-- Ironclads: armoured tanks that come down a road, stop, fire bursts and
-- drive off to the side that is further from the crew.

defineMachine("ironclad", {
    score = 300,
    radius = 8,
    run = function()
        wait(150)
        setSpeed(0)
        for burst = 1, 3 do
            wait(burst == 1 and 40 or 60)
            playSound(SND_FIRE4)
            local a = aimAtCrew()
            local n = 3
            if Heath.level >= 3 then n = 4 end
            for i = 0, n - 1 do
                createSimpleBullet(cell(SPARK, PINK), a, pace(1.7 + i * 0.25), 10)
            end
        end
        wait(40)
        local p = iNearestPlayer()
        if p >= 0 and getX(p) > getX() then setAngle(180) else setAngle(0) end
        setSpeed(0.9)
    end,
    step = function() leaveWhenOff(24) end,
})

---------------------------------------------------------------------------
-- Lancers: large drones that stop near the top and hang a beam straight
-- down. The beam first shows as a thin harmless line, then opens, and
-- drifts after the crew more slowly than any tank can drive; it dies with
-- its lancer. Between beams they throw fans of orbs.

local BEAM_WARN, BEAM_OPEN, BEAM_DRIFT = 50, 110, 0.35

defineMachine("lancer", {
    score = 500,
    radius = 12,
    run = function()
        wait(70)
        setSpeed(0)
        wait(30)
        for beam = 1, 2 do
            playSound(SND_LASER)
            fields(createLaser(cell(MEDIUMBEAM, MAGENTA), 0, 6, 16, 0.15, 90, "lancebeam")).lancer = iSelf()
            wait(BEAM_WARN)          -- the beam opens: it drifts after the crew
            local p = iNearestPlayer()
            if p >= 0 and getX(p) < getX() then setAngle(180) else setAngle(0) end
            setSpeed(BEAM_DRIFT)
            wait(90)                 -- a fan while it drifts
            playSound(SND_FIRE3)
            fan(cell(BIGORB, VIOLET), 5, 18, 1.4, 14)
            wait(BEAM_OPEN - 90)     -- the beam goes out
            setSpeed(0)
            if beam == 1 then wait(40) end
        end
        wait(20)                     -- and it leaves the way it came
        setAngle(270)
        setSpeed(1.2)
    end,
    step = function() leaveWhenOff(24) end,
})

function lancebeam_OnStart()
    addMover(0, 0, 16, BEAM_WARN)                -- harmless while it warns
    addMover(BEAM_WARN, 0, 10, 16, 1.1)          -- then it opens
    addMover(BEAM_WARN + BEAM_OPEN, 0, 17)       -- and goes out
end

-- The beam hangs from its lancer.
function lancebeam_OnStep()
    local lancer = fields().lancer or -1
    if not isAlive(lancer) then
        vanish()
        return
    end
    setPos(getX(lancer), getY(lancer) + 6)
end

lancebeam_OnVanish = forgetFields

---------------------------------------------------------------------------
-- Swarm drones: small drones that cross the field on a slant and fire once.

defineMachine("swarm", {
    score = 100,
    radius = 8,
    run = function()
        wait(40)
        playSound(SND_FIRE1)
        createSimpleBullet(cell(PELLET, CYAN), aimAtCrew(), pace(1.9), 10)
    end,
    step = function() leaveWhenOff(24) end,
})

---------------------------------------------------------------------------
-- Golems: big walking boilers. One walks down to the row in param, then
-- paces sideways, breathing out rings of large orbs with aimed rice between
-- them; after a while it walks off along its row to the right (the rows the
-- stages give them are clear to the right edge).

local GOLEM_STAY = 900

defineMachine("golem", {
    score = 800,
    radius = 14,
    run = function()
        local row = param()
        waitUntil(function() return getY() >= row end)
        if getX() < 192 then setAngle(0) else setAngle(180) end
        setSpeed(0.4)
        for c = 1, GOLEM_STAY do
            wait(1)
            -- Turn round before the edges.
            if (getX() < 48 and getAngle() > 90) or (getX() > 336 and getAngle() < 90) then
                setAngle(180 - getAngle())
            end
            if math.mod(c, 150) == 40 then
                playSound(SND_FIRE3)
                local n = 10 + 2 * Heath.level
                ring(cell(BIGORB, GOLD), n, 1.0, math.mod(c, 300) * 0.1 + aimAtCrew(), 16)
            elseif math.mod(c, 150) == 115 then
                playSound(SND_FIRE2)
                fan(cell(RICE, YELLOW), 3, 10, 1.8, 10)
            end
        end
        setAngle(0)
        setSpeed(0.7)
        while true do
            wait(1)
            leaveWhenOff(24)
        end
    end,
})

---------------------------------------------------------------------------
-- Beacon posts: lanterns that rise out of the heather and, once lit, turn
-- slow spirals of flame, now and then throwing an aimed ember. They never
-- move and never leave: the crew must put them out. param: +1 or -1, the
-- way their spiral turns.

local BEACON_LIGHT, BEACON_VOLLEY, BEACON_CYCLE, BEACON_REST = 90, 8, 300, 70

local function beaconStep()
    local u = getUptime() - BEACON_LIGHT
    if u < 0 then return end
    local k = math.mod(u, BEACON_CYCLE)
    if k >= BEACON_CYCLE - BEACON_REST then return end
    if math.mod(k, BEACON_VOLLEY) == 0 then
        local arms = 2
        if Heath.level >= 4 then arms = 3 end
        local turn = param() * 9 * (u / BEACON_VOLLEY)
        if math.mod(k, 4 * BEACON_VOLLEY) == 0 then playSound(SND_FIRE1) end
        for arm = 0, arms - 1 do
            createSimpleBullet(cell(RICE, ORANGE), turn + arm * 360 / arms, pace(1.15), 10)
        end
    end
    if k == 100 or (Heath.level >= 3 and k == 180) then
        playSound(SND_FIRE3)
        createSimpleBullet(cell(BIGORB, RED), aimAtCrew(), pace(1.5), 14)
    end
end

defineMachine("beacon", {
    score = 600,
    radius = 14,
    start = function()
        -- It rises out of the ground: faint at first.
        addMover(0, 0, 13, 60)
        addMover(0, 48, 14, 4)
    end,
    step = beaconStep,
    destroyed = function() createEffect(FX_BURST, getX(), getY()) end,
})

---------------------------------------------------------------------------
-- Peat delvers: diggers that travel under the ground, where nothing can
-- touch them and they touch nothing, surface some way from the crew, throw
-- a ring of clods and an aimed spread, and dig down again. After their
-- surfacings they dig off the field. param: how many times they surface.

local DELVER_DEPTH = 0.25      -- under the banks: walls and low ground pass over it
local DELVER_TRAVEL, DELVER_HOLD = 150, 110

local function delverTarget()
    -- Some way in front of the crew, never on top of a tank.
    local p = iNearestPlayer()
    local tx, ty = 192, 200
    if p >= 0 then
        tx = getX(p) + math.random(-90, 90)
        ty = getY(p) - math.random(120, 190)
    else
        tx = math.random(60, 324)
        ty = math.random(120, 260)
    end
    tx = math.max(40, math.min(344, tx))
    ty = math.max(90, math.min(300, ty))
    return tx, ty
end

-- Down into the peat, toward the next place it comes up (or off the
-- field when it has no surfacing left).
local function delverDig(surfacings)
    setZ(DELVER_DEPTH)
    addMover(0, 0, 9, 0)          -- nothing touches it down there
    addMover(0, 0, 13, 70)        -- a faint shape moving in the peat
    if surfacings <= 0 then
        -- Off the field by the nearest side.
        if getX() < 192 then setAngle(180) else setAngle(0) end
    else
        local tx, ty = delverTarget()
        setAngle(math.deg(math.atan2(ty - getY(), tx - getX())))
    end
    setSpeed(1.3)
end

local function delverSurface()
    setSpeed(0)
    setZ(0)
    addMover(0, 0, 9, 9)
    addMover(0, 0, 13, 255)
    addMover(0, 0, 16, 30)        -- it cannot run a tank over as it comes up
    createEffect(FX_BURST, getX(), getY())
end

defineMachine("delver", {
    score = 300,
    start = function()
        delverDig(param())
    end,
    run = function()
        local surfacings = param()
        while surfacings > 0 do
            wait(DELVER_TRAVEL - 1)   -- this step is the first of the journey
            delverSurface()
            surfacings = surfacings - 1
            wait(20)
            playSound(SND_FIRE2)
            local n = 8 + 2 * Heath.level
            ring(cell(ORB, ORANGE), n, 1.0, math.random(0, 359), 14)
            wait(40)
            playSound(SND_FIRE4)
            fan(cell(DART, YELLOW), 3, 12, 1.9, 10)
            wait(DELVER_HOLD - 60)
            delverDig(surfacings)
            wait(1)
        end
        while true do
            leaveWhenOff(16)
            wait(1)
        end
    end,
})

---------------------------------------------------------------------------
-- Heath moths: cloth-winged gliders that ride the wind across the field in
-- a slow wave, dropping seed pods that burst into pellets as they fall.
-- param: the height of the wave in pixels (its sign picks the first swing).

local SEED_FALL = 50

defineMachine("moth", {
    score = 200,
    radius = 9,
    start = function()
        return getY()               -- the line it glides along
    end,
    run = function(line)
        local wave = param()
        while true do
            local u = getUptime()
            -- Rides the wave: the height follows a sine of the distance flown.
            setPos(getX(), line + wave * math.sin(u * 0.035))
            local every = 56
            if Heath.level >= 4 then every = 44 end
            if u > 30 and math.mod(u, every) == 0 and getX() > 16 and getX() < 368 then
                playSound(SND_FIRE1)
                createBullet(cell(BIGORB, LIME), 90, pace(0.8), 10, "seed")
            end
            leaveWhenOff(24)
            wait(1)
        end
    end,
})

defineMachine("seed", {
    start = function()
        addMover(0, SEED_FALL, 4, -0.012)   -- the pod slows as it falls
    end,
    run = function()
        waitUntil(function() return getUptime() >= SEED_FALL end)
        local n = 5 + Heath.level
        local offset = math.random(0, 359)
        for i = 0, n - 1 do
            createSimpleBullet(cell(PELLET, LIME), offset + i * 360 / n, pace(1.3), 4)
        end
        vanish()
    end,
})

-- The kit's walk patterns.
function Heath.loadMachines()
    loadWalkPattern(Heath.SCOUT, "img/enemy/drone32.gfx", 1, 32, 32)
    loadWalkPattern(Heath.BEETLE, "img/enemy/beetle32.gfx", 4, 32, 32)
    loadWalkPattern(Heath.IRONCLAD, "img/enemy/irontank32.gfx", 8, 32, 32)
    loadWalkPattern(Heath.LANCER, "img/enemy/drone48.gfx", 1, 48, 48)
    loadWalkPattern(Heath.GOLEM, "img/enemy/golem48.gfx", 4, 48, 48)
    loadWalkPattern(Heath.BEACON, "img/enemy/beacon48.gfx", 1, 48, 48)
    loadWalkPattern(Heath.DELVER, "img/enemy/delver32.gfx", 4, 32, 32)
    loadWalkPattern(Heath.MOTH, "img/enemy/moth32.gfx", 1, 32, 32)
end
