-- Yarrow: the crew's guardian. Modest firepower, but her chime wards her
-- for a moment and her spell card silences every enemy bullet on the field.

dofile("s/kit/const.lua")

local HUE = WHITE
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Toll", "toll")
    playerAddSubWeapon("Warding Chime", "ward")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: two three-way volleys of rings.
local shotFrame = 0
local function rings()
    local a = facing()
    playSound(0)
    createSimpleBullet(cell(RING, HUE), 0, 0, a - 10, 9, 0, "ring", 1.0)
    createSimpleBullet(cell(RING, HUE), 0, 0, a, 9, 0, "ring", 1.0)
    createSimpleBullet(cell(RING, HUE), 0, 0, a + 10, 9, 0, "ring", 1.0)
end

function fireA_OnStart(how)
    shotFrame = 0
    rings()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 6 then rings() end
    if shotFrame >= 12 then release() end
end

-- FireB 1: a slow bell that rings out pellets as it goes.
local tollFrame = 0
function toll_OnStart(how)
    tollFrame = 0
    playSound(1)
    createBullet(cell(LARGE, ORANGE), 0, 0, facing(), 2.5, 0, "bell")
end

function toll_OnStep()
    tollFrame = tollFrame + 1
    if tollFrame >= 60 then release() end
end

function bell_OnStart()
    setPower(6)
end

function bell_OnStep()
    local t = getUptime()
    if t > 0 and math.mod(t, 12) == 0 then
        for i = 0, 7 do
            createSimpleBullet(cell(PELLET, PINK), 0, 0, t * 5 + i * 45, 5, 0, "peal", 0.8)
        end
    end
end

function bell_OnVanish(reason) end

-- FireB 2: a ring of pellets, and half a second of safety.
local wardFrame = 0
function ward_OnStart(how)
    wardFrame = 0
    playSound(1)
    setImmortalTime(30)
    for i = 0, 23 do
        createSimpleBullet(cell(PELLET, HUE), 0, 0, i * 15, 6, 0, "ward", 1.0)
    end
end

function ward_OnStep()
    wardFrame = wardFrame + 1
    if wardFrame >= 90 then release() end
end

-- Spell card "Mercy Bell": every enemy bullet melts away, again and again,
-- while rings of bells spread from the tank.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(240)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 30) == 0 then
        deleteAllEnemyBullets()
        for i = 0, 11 do
            createSimpleBullet(cell(LARGE, ORANGE), 0, 0, cardFrame + i * 30, 3, 0, "bell", 2.0)
        end
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 180 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\yarrow_name.gfx")
pictureImage = loadGraphic("img\\spell\\yarrow_pic.gfx")
