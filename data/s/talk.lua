-- What every stage's conversations share: the crew's portraits and inks,
-- who speaks for the crew, and whose portrait is up.
--
-- A stage loads it once with dofile("s/talk.lua"), calls Talk.load() from
-- stage_OnStart (with the portrait file of its machine), and then writes
-- its conversations with Talk.crew(...) and Talk.machine(...):
--
--   function talk_before()
--       local who = Talk.begin()
--       Talk.crew(who, "First line of the crew's", "second line.")
--       setWait(200)
--       coroutine.yield()
--       Talk.machine("The machine answers.", "", true)  -- its angry face
--       coroutine.yield()
--   end
--
-- Whoever drives for player 1 (else player 2, else Hazel) speaks for the
-- crew; Talk.begin() returns that character (1-based, as in the tables).

Talk = {}

-- Portraits, in character order. Each sheet holds two faces side by side:
-- calm, then strong feeling.
Talk.CREW_FACES = {
    "img/face/hazel.gfx", "img/face/juniper.gfx", "img/face/rowan.gfx", "img/face/tansy.gfx",
    "img/face/bryony.gfx", "img/face/yarrow.gfx", "img/face/linden.gfx", "img/face/myrtle.gfx",
}
Talk.NAMES = {"Hazel", "Juniper", "Rowan", "Tansy", "Bryony", "Yarrow", "Linden", "Myrtle"}
Talk.CREW_INK = {
    {255, 230, 160}, {170, 240, 255}, {255, 180, 170}, {255, 245, 150},
    {180, 255, 180}, {255, 255, 255}, {160, 240, 225}, {225, 190, 255},
}

Talk.faces = {}         -- [character] = {calm, strong}
Talk.machineFace = {}   -- {calm, angry}
Talk.machineInk = {255, 255, 255}

local function cutFace(path)
    local sheet = loadGraphic(path)
    return {cutGraphic(0, 0, 192, 256, sheet), cutGraphic(192, 0, 192, 256, sheet)}
end

-- Loads the crew's portraits and the machine's (path) and sets the
-- machine's ink ({r, g, b}).
function Talk.load(machinePath, machineInk)
    for i, path in ipairs(Talk.CREW_FACES) do Talk.faces[i] = cutFace(path) end
    Talk.machineFace = cutFace(machinePath)
    Talk.machineInk = machineInk or Talk.machineInk
end

-- The character who speaks for the crew (1-based).
function Talk.speaker()
    for p = 0, 1 do
        local c = getPlayerCharacter(p)
        if c >= 0 and c < 8 then return c + 1 end
    end
    return 1
end

-- Puts the speaker's calm face on the left and the machine's (calm, or
-- angry when `angry`) on the right, both down; returns the speaker.
function Talk.begin(angry)
    local who = Talk.speaker()
    setActor(0, Talk.faces[who][1])
    setActor(1, Talk.machineFace[angry and 2 or 1])
    return who
end

-- A line of the crew with the left portrait up; `strong` shows the
-- speaker's strong face from this line on.
function Talk.crew(who, a, b, strong)
    if strong ~= nil then setActor(0, Talk.faces[who][strong and 2 or 1]) end
    bringUp(0)
    bringDown(1)
    local ink = Talk.CREW_INK[who]
    say(a, b or "", ink[1], ink[2], ink[3])
end

-- A line of the machine with the right portrait up; `angry` shows its
-- angry face from this line on.
function Talk.machine(a, b, angry)
    if angry ~= nil then setActor(1, Talk.machineFace[angry and 2 or 1]) end
    bringDown(0)
    bringUp(1)
    local ink = Talk.machineInk
    say(a, b or "", ink[1], ink[2], ink[3])
end
