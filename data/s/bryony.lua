-- Bryony: quick and close-range. Her darts alternate from both sides of
-- the tank, her whip sweeps a wide arc, and her spell card keeps a wheel of
-- thorns turning around her.

dofile("s/kit/const.lua")

local HUE = GREEN
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Bramble Whip", "whip")
    playerAddSubWeapon("Seed Pods", "pods")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: four darts, left and right in turn.
local shotFrame = 0
local function dart(side)
    local a = facing()
    local r = (a + 90) * 3.1415926535 / 180
    createSimpleBullet(cell(DART, HUE), side * 8 * math.cos(r), side * 8 * math.sin(r), a, 10, 0, "dart", 1.0)
end

function fireA_OnStart(how)
    shotFrame = 0
    playSound(0)
    dart(-1)
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 3 then dart(1) end
    if shotFrame == 6 then dart(-1) end
    if shotFrame == 9 then dart(1) end
    if shotFrame >= 11 then release() end
end

-- FireB 1: a beam that sweeps across the front of the tank.
local whipFrame = 0
function whip_OnStart(how)
    whipFrame = 0
    playSound(25)
    createLaser(cell(WIDEBEAM, HUE), 0, 0, 4, 1.0, facing() - 60, "lash")
end

function whip_OnStep()
    whipFrame = whipFrame + 1
    if whipFrame >= 50 then release() end
end

function lash_OnStart()
    setPower(0.3)
end

function lash_OnStep()
    local tank = iMaster()
    if isAlive(tank) then setPos(getX(tank), getY(tank)) end
    turn(3)
    if getUptime() >= 40 then vanish() end
end

function lash_OnVanish(reason) end

-- FireB 2: two pods that stop and shoot darts at the nearest enemy.
local podFrame = 0
function pods_OnStart(how)
    podFrame = 0
    playSound(1)
    createBullet(cell(RINGED, HUE), 0, 0, facing() - 25, 4, 0, "pod")
    createBullet(cell(RINGED, HUE), 0, 0, facing() + 25, 4, 0, "pod")
end

function pods_OnStep()
    podFrame = podFrame + 1
    if podFrame >= 40 then release() end
end

function pod_OnStart() end

function pod_OnStep()
    local t = getUptime()
    if t == 20 then setSpeed(0) end
    if t >= 26 and math.mod(t, 6) == 2 then
        local target = iNearestEnemy()
        local a = 270
        if target >= 0 then a = aim(target) end
        createSimpleBullet(cell(DART, HUE), 0, 0, a, 9, 0, "dart", 1.0)
    end
    if t >= 62 then vanish() end
end

function pod_OnVanish(reason) end

-- Spell card "Thornwheel": six thorns circle the tank and shoot outward.
local cardFrame = 0
wheelTurning = false

function thorn_OnStart()
    setImmortalTime(100000)          -- the wheel is not used up by hits
    setPower(0.3)
end

function thorn_OnStep()
    local tank = iMaster()
    if not wheelTurning or not isAlive(tank) then
        vanish()
        return
    end
    local a = getAngle() + 4
    local r = a * 3.1415926535 / 180
    setAngle(a)
    setSpeed(0)
    setPos(getX(tank) + 40 * math.cos(r), getY(tank) + 40 * math.sin(r))
    if math.mod(getUptime(), 8) == 0 then
        createSimpleBullet(cell(DART, HUE), 0, 0, a, 8, 0, "dart", 1.0)
    end
end

function thorn_OnVanish(reason) end

function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(260)
    cardFrame = 0
    wheelTurning = true
    for i = 0, 5 do
        local a = i * 60
        local r = a * 3.1415926535 / 180
        createBullet(cell(RINGED, LIME), 40 * math.cos(r), 40 * math.sin(r), a, 0, 0, "thorn")
    end
end

function spellcard_OnStep()
    cardFrame = cardFrame + 1
    if cardFrame >= 240 then release() end
end

function spellcard_OnVanish(reason)
    wheelTurning = false
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\bryony_name.gfx")
pictureImage = loadGraphic("img\\spell\\bryony_pic.gfx")
