-- Juniper: the fastest driver, with the widest hit circle. Everything she
-- fires spreads out, so she covers the field by moving, not by aiming.

dofile("s/kit/const.lua")

local HUE = CYAN
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Icicle Lance", "lance")
    playerAddSubWeapon("Snow Flurry", "flurry")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: two fans of five ice shards.
local shotFrame = 0
local function fan()
    local a = facing()
    playSound(0)
    for i = -2, 2 do
        createSimpleBullet(cell(RICE, HUE), 0, 0, a + i * 12, 9, 0, "shard", 1.0)
    end
end

function fireA_OnStart(how)
    shotFrame = 0
    fan()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 6 then fan() end
    if shotFrame >= 12 then release() end
end

-- FireB 1: a beam straight ahead that rides along with the tank.
local lanceFrame = 0
function lance_OnStart(how)
    lanceFrame = 0
    playSound(24)
    createLaser(cell(MEDIUMBEAM, AZURE), 0, 0, 12, 0.8, facing(), "beam")
end

function lance_OnStep()
    lanceFrame = lanceFrame + 1
    if lanceFrame >= 50 then release() end
end

function beam_OnStart()
    setPower(0.2)
end

function beam_OnStep()
    local tank = iMaster()
    if isAlive(tank) then
        setPos(getX(tank), getY(tank))
        setAngle(getAngle(tank))
    end
    if getUptime() >= 45 then vanish() end
end

function beam_OnVanish(reason) end

-- FireB 2: a loose flurry of pellets in front of the tank.
local flurryFrame = 0
function flurry_OnStart(how)
    flurryFrame = 0
    playSound(1)
end

function flurry_OnStep()
    local a = facing() + math.random(-35, 35)
    createSimpleBullet(cell(PELLET, AZURE), 0, 0, a, 6 + math.random() * 3, 0, "flake", 0.7)
    flurryFrame = flurryFrame + 1
    if flurryFrame >= 30 then release() end
end

-- Spell card "Frost Lattice": beams across the whole field, first upright,
-- then level, in turn.
local cardFrame = 0
local function lattice(upright)
    local x, y = getX(), getY()
    for k = 0, 3 do
        local id
        if upright then
            id = createSimpleLaser(cell(WIDEBEAM, HUE), 48 + 96 * k - x, -y, 15, 0.7, 90, 0.15)
        else
            id = createSimpleLaser(cell(WIDEBEAM, HUE), -x, 60 + 120 * k - y, 12, 0.7, 0, 0.15)
        end
        addMoverTo(id, 16, 0, 17)
    end
end

function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(260)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 20) == 0 then
        playSound(24)
        lattice(math.mod(cardFrame, 40) == 0)
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 200 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\juniper_name.gfx")
pictureImage = loadGraphic("img\\spell\\juniper_pic.gfx")
