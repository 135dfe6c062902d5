-- Linden: unhurried and generous. A wavering stream of sugar lumps, steam
-- jets to the sides and a spell card that fills the air in every direction.

dofile("s/kit/const.lua")

local HUE = TEAL
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Steam Jets", "steam")
    playerAddSubWeapon("Saucer Spin", "saucer")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: a short stream that sways from side to side.
local shotFrame = 0
local function lump()
    local a = facing() + 6 * math.sin(shotFrame * 0.9)
    createSimpleBullet(cell(ORB, HUE), 0, 0, a, 9, 0, "lump", 1.0)
end

function fireA_OnStart(how)
    shotFrame = 0
    playSound(0)
    lump()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if math.mod(shotFrame, 2) == 0 and shotFrame <= 8 then lump() end
    if shotFrame >= 11 then release() end
end

-- FireB 1: two jets of steam, angled out, three times.
local steamFrame = 0
local function jets()
    local a = facing()
    playSound(24)
    for _, side in ipairs({-15, 15}) do
        local id = createSimpleLaser(cell(THINBEAM, MINT), 0, 0, 6, 1.0, a + side, 0.25)
        addMoverTo(id, 24, 0, 17)
    end
end

function steam_OnStart(how)
    steamFrame = 0
    jets()
end

function steam_OnStep()
    steamFrame = steamFrame + 1
    if steamFrame == 15 or steamFrame == 30 then jets() end
    if steamFrame >= 50 then release() end
end

-- FireB 2: four saucers that spiral outward.
local saucerFrame = 0
function saucer_OnStart(how)
    saucerFrame = 0
    playSound(1)
    local a = facing()
    for i = 0, 3 do
        createBullet(cell(RINGED, HUE), 0, 0, a + i * 90, 2, 0, "spin")
    end
end

function saucer_OnStep()
    saucerFrame = saucerFrame + 1
    if saucerFrame >= 40 then release() end
end

function spin_OnStart() end

function spin_OnStep()
    turn(4)
    accel(0.06)
end

function spin_OnVanish(reason) end

-- Spell card "Teatime Barrage": turning rings in two colours.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(260)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 4) == 0 then
        local hue = TEAL
        if math.mod(cardFrame, 8) == 0 then hue = MINT end
        local turnBy = cardFrame * 2.5
        for i = 0, 9 do
            createSimpleBullet(cell(ORB, hue), 0, 0, turnBy + i * 36, 5, 0, "barrage", 1.0)
        end
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 200 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\linden_name.gfx")
pictureImage = loadGraphic("img\\spell\\linden_pic.gfx")
