-- Rowan: slow and heavy-handed. Few shots, each one hits hard; the mortar
-- goes through everything in its way.

dofile("s/kit/const.lua")

local HUE = RED
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Mortar", "mortar")
    playerAddSubWeapon("Scatter Volley", "scatter")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: two heavy shells.
local shotFrame = 0
local function shell()
    playSound(0)
    createSimpleBullet(cell(BIGORB, HUE), 0, 0, facing(), 7, 0, "shell", 2.5)
end

function fireA_OnStart(how)
    shotFrame = 0
    shell()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 7 then shell() end
    if shotFrame >= 14 then release() end
end

-- FireB 1: one huge, slow shell that passes through what it hits.
local mortarFrame = 0
function mortar_OnStart(how)
    mortarFrame = 0
    playSound(1)
    createBullet(cell(HUGE, HUE), 0, 0, facing(), 3.5, 0, "bigshell")
end

function mortar_OnStep()
    mortarFrame = mortarFrame + 1
    if mortarFrame >= 45 then release() end
end

function bigshell_OnStart()
    setImmortalTime(100000)          -- not used up by a hit
    setPower(0.6)
end

function bigshell_OnStep() end
function bigshell_OnVanish(reason) end

-- FireB 2: three quick, wide volleys of pellets.
local scatterFrame = 0
local function volley()
    local a = facing()
    for i = 1, 7 do
        createSimpleBullet(cell(PELLET, HUE), 0, 0, a + math.random(-30, 30), 7 + math.random() * 2, 0, "scatter", 1.0)
    end
end

function scatter_OnStart(how)
    scatterFrame = 0
    playSound(1)
    volley()
end

function scatter_OnStep()
    scatterFrame = scatterFrame + 1
    if scatterFrame == 6 or scatterFrame == 12 then volley() end
    if scatterFrame >= 24 then release() end
end

-- Spell card "Crimson Volley": fans of large red orbs, one after another.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(210)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 10) == 0 then
        local a = facing()
        playSound(0)
        for i = -4, 4 do
            createSimpleBullet(cell(LARGE, HUE), 0, 0, a + i * 9, 6, 0, "volley", 3.0)
        end
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 150 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\rowan_name.gfx")
pictureImage = loadGraphic("img\\spell\\rowan_pic.gfx")
