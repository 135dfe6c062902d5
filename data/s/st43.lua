-- Round 4, stage 3: the bell loft.
--
-- Halfway up the Spire, the loft where its bells hang. The floor is
-- planked; three square pits drop to the bells below (tanks and walkers
-- cannot cross them, shots fly over), and two beams run in from the walls
-- at the loft's waist (they stop tanks and shots alike: cover, with a gap
-- in the middle to drive through). Cuckoo clocks hang at the beams' ends.
-- The way on is the stair at the top of the loft.
--
-- The timetable:
--    0 s  quiet: time to choose and roll in
--    3 s  sparrow flights
--    8 s  walkers along the top of the loft
--   14 s  two bell ringers
--   20 s  cuckoo clocks wake at the beams' ends
--   28 s  cogs roll below the beams
--   36 s  pendulums swing over the upper pits
--   44 s  stooping sparrows
--   52 s  walkers and a bell
--   62 s  the Great Carillon swings down from the rafters and holds the
--         loft (the timetable waits while it rings)
--  then   sparrows, bells, cogs and pendulums; two more cuckoos
-- The Great Carillon has two life bars: its peal, then its change ringing.
-- If it outlasts its time it is hauled back up into the rafters.

dofile("s/spire.lua")
setPace(1.45)
Spire.level = 3

local CARILLON = 12

---------------------------------------------------------------------------
-- The map. The ground image (img/bg/round4_loft.gfx) draws the pits and
-- beams on exactly these cells.

local PITS = {{40, 120, 72, 72}, {272, 120, 72, 72}, {156, 300, 72, 64}}
local BEAMS = {{0, 232, 84, 16}, {300, 232, 84, 16}}
local STAIR = {160, 0, 64, 30}

local function buildMap()
    for _, p in ipairs(PITS) do createObstacle(p[1], p[2], p[3], p[4], 1) end
    for _, b in ipairs(BEAMS) do createObstacle(b[1], b[2], b[3], b[4], 3) end
    createObstacle(STAIR[1], STAIR[2], STAIR[3], STAIR[4], 16)
end

---------------------------------------------------------------------------
-- The Great Carillon: a yoke of three bells. Its bells are at these
-- offsets from its centre; every ring comes from one of them.

local BELL_LEFT, BELL_MIDDLE, BELL_RIGHT = {-26, 30}, {0, 40}, {26, 30}

local function peal(bell, n, speed, offset, hue)
    ringAt(cell(ORB, hue), bell[1], bell[2], n, speed, offset, 14)
end

local carillon
carillon = barBoss({
    prefix = "carillon",
    home = {192, 96},
    score = 20000,
    radius = 28,
    escapes = true,
    bars = {
        {life = 280, time = 35, run = function()
            -- The peal: left, right, then the great bell twice, and an
            -- aimed fan of rice while the loft still rings. It sways.
            for c = 0, math.huge do
                easeTo(192 + 70 * math.sin(c / 110), 96, 0.05)
                local k = math.mod(c, 110)
                local turn = math.floor(c / 110) * 7
                if k == 10 then
                    playSound(SND_FIRE3)
                    peal(BELL_LEFT, 14, 1.1, turn, GOLD)
                elseif k == 30 then
                    playSound(SND_FIRE3)
                    peal(BELL_RIGHT, 14, 1.1, turn + 6, GOLD)
                elseif k == 50 or k == 62 then
                    playSound(SND_FIRE3)
                    peal(BELL_MIDDLE, 20, 0.9 + (k - 50) * 0.03, turn + (k - 50) * 0.75, ORANGE)
                elseif k == 85 then
                    playSound(SND_FIRE1)
                    fan(cell(RICE, YELLOW), 5, 10, 2.0, 10)
                end
                wait(1)
            end
        end},
        {life = 340, time = 40, run = function()
            -- Change ringing: the great bell throws a two-armed spiral
            -- while the side bells ring in turn; it follows the crew.
            local function follow() easeTo(clamp(Spire.crewX(), 110, 274), 90, 0.01) end
            during(40, follow)
            for c = 40, math.huge do
                follow()
                if math.mod(c, 5) == 0 then
                    local a = c * 5.3
                    for arm = 0, 2 do
                        createSimpleBullet(cell(ORB, GOLD), BELL_MIDDLE[1], BELL_MIDDLE[2],
                            a + arm * 120, pace(1.15), 10)
                    end
                end
                local k = math.mod(c, 80)
                if k == 0 then
                    playSound(SND_FIRE3)
                    peal(BELL_LEFT, 12, 1.3, c * 0.37, RED)
                elseif k == 40 then
                    playSound(SND_FIRE3)
                    peal(BELL_RIGHT, 12, 1.3, c * 0.37, RED)
                end
                wait(1)
            end
        end},
    },
})

-- The loft's next waves wait while the Carillon rings.
holdTimetable(function() return carillon.alive end)

---------------------------------------------------------------------------
-- The timetable.

Spire.flight(3 * SECOND, 4, 60, 30, 14)
Spire.flight(6 * SECOND, 4, 234, 30, 14)

machine(8 * SECOND, Spire.WALKER, 150, -20, 90, 0.9, 18, "walker", 60)
machine(9 * SECOND, Spire.WALKER, 234, -20, 90, 0.9, 18, "walker", 80)

machine(14 * SECOND, Spire.BELL, 76, -30, 90, 1.0, 30, "bell", 90, HOVER)
machine(16 * SECOND, Spire.BELL, 308, -30, 90, 1.0, 30, "bell", 100, HOVER)

machine(20 * SECOND, Spire.CUCKOO, 102, 240, 270, 0, 40, "cuckoo", 0)
machine(20 * SECOND, Spire.CUCKOO, 282, 240, 270, 0, 40, "cuckoo", 125)

for i = 0, 2 do
    machine(28 * SECOND + i * 45, Spire.COG, -16, 276, 0, 1.1, 12, "cog", 1)
    machine(30 * SECOND + i * 45, Spire.COG, 400, 276, 180, 1.1, 12, "cog", 1)
end

machine(36 * SECOND, Spire.PENDULUM, 76, -70, 90, 0, 30, "pendulum", 200, HOVER)
machine(36 * SECOND + 60, Spire.PENDULUM, 308, -70, 90, 0, 30, "pendulum", 200, HOVER)

for i = 0, 3 do
    machine(44 * SECOND + i * 36, Spire.SPARROW, 70 + i * 82, -20, 90, 1.6, 5, "stoop", 150 + 30 * math.mod(i, 2), HOVER)
end

machine(52 * SECOND, Spire.WALKER, 192, -20, 90, 0.9, 18, "walker", 70)
machine(53 * SECOND, Spire.WALKER, 120, -20, 90, 0.9, 18, "walker", 90)
machine(55 * SECOND, Spire.BELL, 192, -30, 90, 1.0, 30, "bell", 110, HOVER)

-- The Great Carillon.
machine(62 * SECOND, CARILLON, 192, -60, 90, 1.0, 280, "carillon", 0, HOVER)

-- After it: the loft wakes again.
Spire.flight(64 * SECOND, 5, 40, 30, 12)
Spire.flight(66 * SECOND, 5, 224, 30, 12)
machine(70 * SECOND, Spire.BELL, 90, -30, 90, 1.0, 30, "bell", 100, HOVER)
machine(72 * SECOND, Spire.BELL, 294, -30, 90, 1.0, 30, "bell", 100, HOVER)
for i = 0, 3 do
    machine(76 * SECOND + i * 40, Spire.COG, -16, 276, 0, 1.2, 12, "cog", 0)
end
machine(80 * SECOND, Spire.PENDULUM, 192, -70, 90, 0, 32, "pendulum", 220, HOVER)
machine(84 * SECOND, Spire.CUCKOO, 102, 240, 270, 0, 40, "cuckoo", 40)
machine(84 * SECOND, Spire.CUCKOO, 282, 240, 270, 0, 40, "cuckoo", 165)
for i = 0, 2 do
    machine(90 * SECOND + i * 40, Spire.SPARROW, 110 + i * 82, -20, 90, 1.6, 5, "stoop", 160, HOVER)
end

---------------------------------------------------------------------------
-- Stage events.

function stage_OnStart()
    setBackGround(loadGraphic("img/bg/round4_loft.gfx"))
    Spire.loadMachines()
    loadWalkPattern(CARILLON, "img/enemy/carillon96.gfx", 1, 96, 96)
    buildMap()
    setStartPoint(0, 150, 446)
    setStartPoint(1, 234, 446)
    setExitMarker(192, 14)
    startTimetable(200)
    playMusic("bgm/st43.ogg", "ROUND 4  The Bell Loft", "♪ Bells Out of Time", true)
end

stage_OnStep = Spire.step
