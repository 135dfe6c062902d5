-- Myrtle: the slowest tank and the heaviest guns. Her cogs grind through
-- whatever they meet; she has to plan her route, not dodge on reflex.

dofile("s/kit/const.lua")

local HUE = VIOLET
local function facing() return getAngle() end
local COG = -(16 * 8 + 14)           -- the large cog of the bullet sheet

local nameImage, pictureImage = -1, -1

function player_OnLoad()
    playerAddSubWeapon("Gear Drill", "drill")
    playerAddSubWeapon("Cog Scatter", "cogs")
end

function player_OnStart() end
function player_OnVanish() end
function player_OnDispose() end

-- FireA: three volleys of three strong needles.
local shotFrame = 0
local function volley()
    local a = facing()
    playSound(0)
    for i = -1, 1 do
        createSimpleBullet(cell(NEEDLE, HUE), 0, 0, a + i * 6, 10, 0, "needle", 1.3)
    end
end

function fireA_OnStart(how)
    shotFrame = 0
    volley()
end

function fireA_OnStep()
    shotFrame = shotFrame + 1
    if shotFrame == 5 or shotFrame == 10 then volley() end
    if shotFrame >= 16 then release() end
end

-- FireB 1: a large cog that drills through everything in its path.
local drillFrame = 0
function drill_OnStart(how)
    drillFrame = 0
    playSound(1)
    createBullet(COG, 0, 0, facing(), 4, 0, "drillcog")
end

function drill_OnStep()
    drillFrame = drillFrame + 1
    if drillFrame >= 50 then release() end
end

function drillcog_OnStart()
    setImmortalTime(100000)          -- not used up by a hit
    setPower(0.5)
    setHeadSync(false)
end

function drillcog_OnStep()
    turnHeading(12)
end

function drillcog_OnVanish(reason) end

-- FireB 2: eight orbs burst out, slow down, then hunt the nearest enemy.
local cogsFrame = 0
function cogs_OnStart(how)
    cogsFrame = 0
    playSound(1)
    for i = 0, 7 do
        createBullet(cell(RINGED, MAGENTA), 0, 0, i * 45, 5, 0, "hunter")
    end
end

function cogs_OnStep()
    cogsFrame = cogsFrame + 1
    if cogsFrame >= 45 then release() end
end

function hunter_OnStart() end

function hunter_OnStep()
    local t = getUptime()
    if t < 15 then
        accel(-0.3)
    elseif t == 15 then
        local target = iNearestEnemy()
        local a = facing()
        if target >= 0 then a = aim(target) end
        setAngle(a)
        setSpeed(8)
    end
end

function hunter_OnVanish(reason) end

-- Spell card "Violet Gearstorm": large cogs thrown out ahead, grinding.
local cardFrame = 0
function spellcard_OnStart()
    startSpellCard(nameImage, pictureImage)
    setImmortalTime(270)
    cardFrame = 0
end

function spellcard_OnStep()
    if math.mod(cardFrame, 5) == 0 then
        local a = facing()
        createBullet(COG, 0, 0, a + math.random(-50, 50), 4 + math.random() * 3, 0, "drillcog")
        createBullet(COG, 0, 0, a + math.random(-50, 50), 4 + math.random() * 3, 0, "drillcog")
    end
    cardFrame = cardFrame + 1
    if cardFrame >= 210 then release() end
end

function spellcard_OnVanish(reason)
    endSpellCard()
end

nameImage = loadGraphic("img\\spell\\myrtle_name.gfx")
pictureImage = loadGraphic("img\\spell\\myrtle_pic.gfx")
