-- Tansy: her sparks find their own way to the nearest enemy, so she can
-- keep her eyes on the bullets instead of on her aim.

dofile("s/kit/const.lua")

local HUE = YELLOW
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

-- Turn the running bullet toward the nearest enemy by at most `rate`
-- degrees a frame.
local function homeIn(rate)
    local target = iNearestEnemy()
    if target < 0 then return end
    local diff = math.mod(aim(target) - getAngle() + 540, 360) - 180
    if diff > rate then diff = rate end
    if diff < -rate then diff = -rate end
    turn(diff)
end

function player_OnLoad()
    playerAddSubWeapon("Sun Ring", "ring")
    playerAddSubWeapon("Flare Rain", "rain")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

function spark_OnStart() end
function spark_OnStep()
    if getUptime() >= 4 then homeIn(5) end
end
function spark_OnVanish(reason) end

-- FireA: two pairs of homing sparks thrown out to the sides.
local shotFrame = 0
local function sparks()
    local a = facing()
    playSound(0)
    createBullet(cell(SPARK, HUE), 0, 0, a - 30, 7, 0, "spark")
    createBullet(cell(SPARK, HUE), 0, 0, a + 30, 7, 0, "spark")
end

function fireA_OnStart(how)
    shotFrame = 0
    sparks()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 6 then sparks() end
    if shotFrame >= 12 then release() end
end

-- FireB 1: a ring of twelve sparks that all go hunting.
local ringFrame = 0
function ring_OnStart(how)
    ringFrame = 0
    playSound(1)
    for i = 0, 11 do
        createBullet(cell(SPARK, ORANGE), 0, 0, i * 30, 5, 0, "spark")
    end
end

function ring_OnStep()
    ringFrame = ringFrame + 1
    if ringFrame >= 40 then release() end
end

-- FireB 2: straight flares from a wide front.
local rainFrame = 0
function rain_OnStart(how)
    rainFrame = 0
    playSound(1)
end

function rain_OnStep()
    if math.mod(rainFrame, 3) == 0 then
        local a = facing()
        local side = math.random(-40, 40)
        local r = (a + 90) * 3.1415926535 / 180
        createSimpleBullet(cell(NEEDLE, HUE), side * math.cos(r), side * math.sin(r), a, 10, 0, "flare", 1.0)
    end
    rainFrame = rainFrame + 1
    if rainFrame >= 36 then release() end
end

-- Spell card "Sunspark Cascade": a turning spiral of homing sparks.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(240)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 3) == 0 then
        local a = cardFrame * 7
        createBullet(cell(RINGED, ORANGE), 0, 0, a, 4, 0, "spark")
        createBullet(cell(RINGED, ORANGE), 0, 0, a + 180, 4, 0, "spark")
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 180 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\tansy_name.gfx")
pictureImage = loadGraphic("img\\spell\\tansy_pic.gfx")
