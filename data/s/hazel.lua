-- Hazel: a careful engineer with the smallest hit circle of the crew. Her
-- shots are a tight brass stream that rewards precise driving; her sub
-- weapons trade reach for patience.

dofile("s/kit/const.lua")

local HUE = GOLD
local function facing() return getAngle() end

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Rivet Stream", "rivet")
    playerAddSubWeapon("Seed Mine", "seed")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: three pairs of needles, close together.
local shotFrame = 0
local function needles()
    local a = facing()
    playSound(0)
    createSimpleBullet(cell(NEEDLE, HUE), 0, 0, a - 2, 11, 0, "needle", 1.0)
    createSimpleBullet(cell(NEEDLE, HUE), 0, 0, a + 2, 11, 0, "needle", 1.0)
end

function fireA_OnStart(how)
    shotFrame = 0
    needles()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 3 or shotFrame == 6 then needles() end
    if shotFrame >= 8 then release() end
end

-- FireB 1: a stream of darts that turns toward the nearest enemy.
local rivetFrame = 0
function rivet_OnStart(how)
    rivetFrame = 0
    playSound(1)
end

function rivet_OnStep()
    rivetFrame = rivetFrame + 1
    if math.mod(rivetFrame, 2) == 0 then
        local target = iNearestEnemy()
        local a = facing()
        if target >= 0 then a = aim(target) end
        createSimpleBullet(cell(DART, HUE), 0, 0, a, 12, 0, "rivet", 0.8)
    end
    if rivetFrame >= 24 then release() end
end

-- FireB 2: three slow seeds that burst into rings of pellets.
local seedFrame = 0
function seed_OnStart(how)
    local a = facing()
    seedFrame = 0
    playSound(1)
    createBullet(cell(BIGORB, HUE), 0, 0, a - 20, 1.5, 0, "mine")
    createBullet(cell(BIGORB, HUE), 0, 0, a, 1.5, 0, "mine")
    createBullet(cell(BIGORB, HUE), 0, 0, a + 20, 1.5, 0, "mine")
end

function seed_OnStep()
    seedFrame = seedFrame + 1
    if seedFrame >= 30 then release() end
end

function mine_OnStart() end

function mine_OnStep()
    if getUptime() >= 40 then
        for i = 0, 11 do
            createSimpleBullet(cell(PELLET, HUE), 0, 0, i * 30, 6, 0, "pellet", 1.0)
        end
        vanish()
    end
end

function mine_OnVanish(reason) end

-- Spell card "Brass Bloom": rings of orbs open around her for three seconds.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(240)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 6) == 0 then
        local turnBy = cardFrame * 3
        for i = 0, 15 do
            createSimpleBullet(cell(ORB, HUE), 0, 0, turnBy + i * 22.5, 4 + math.mod(cardFrame, 12) * 0.25, 0, "bloom", 1.5)
        end
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 180 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

-- Last, so that everything above is defined whatever happens here.
nameImage = loadGraphic("img\\spell\\hazel_name.gfx")
pictureImage = loadGraphic("img\\spell\\hazel_pic.gfx")
