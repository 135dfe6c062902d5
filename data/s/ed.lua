-- The ending: the Tipsyturret Company at the top of the Hinterfold Spire,
-- the machines asleep, everyone going home, the drive back at dawn, and a
-- hum under the moor.
--
-- The game runs main() as one conversation that nobody can cut short; the
-- staff roll starts beside it after about 47 seconds. Each line stays for
-- its wait (frames) before the next. Crew members who were rescued on the
-- way talk as part of the company; those who were never reached are found
-- in the Spire.

-- Portraits, in character order.
local CREW_FACES = {
    "img/face/hazel.gfx", "img/face/juniper.gfx", "img/face/rowan.gfx", "img/face/tansy.gfx",
    "img/face/bryony.gfx", "img/face/yarrow.gfx", "img/face/linden.gfx", "img/face/myrtle.gfx",
}
local HAZEL, JUNIPER, ROWAN, TANSY, BRYONY, YARROW, LINDEN, MYRTLE = 1, 2, 3, 4, 5, 6, 7, 8

-- Text colours, one per crew member, and the narrator's parchment.
local INK = {
    {255, 230, 160}, {170, 240, 255}, {255, 180, 170}, {255, 245, 150},
    {180, 255, 180}, {255, 255, 255}, {160, 240, 225}, {225, 190, 255},
}
local NARRATOR = {242, 230, 198}
local CLOCK_INK = {255, 214, 150}

-- Left or right portrait for each of them.
local SIDE = {0, 1, 0, 1, 0, 1, 0, 1}

local faces = {}       -- [who] = {calm, strong}
local clockFace = {}   -- the Clockheart's portrait: {calm, strong}
local pictures = {}    -- the five ending pictures
local sheets = {}      -- every image loaded, freed in OnVanish

local function keep(handle)
    table.insert(sheets, handle)
    return handle
end

local function cutFace(path)
    local sheet = keep(loadGraphic(path))
    return {keep(cutGraphic(0, 0, 192, 256, sheet)), keep(cutGraphic(192, 0, 192, 256, sheet))}
end

for i, path in ipairs(CREW_FACES) do faces[i] = cutFace(path) end
clockFace = cutFace("img/face/clockheart.gfx")
for i, path in ipairs({"img/ending/ed1.gfx", "img/ending/ed2.gfx", "img/ending/ed3.gfx", "img/ending/ed4.gfx",
                        "img/ending/ed5.gfx"}) do
    pictures[i] = keep(loadGraphic(path))
end

---------------------------------------------------------------------------
-- Who is along. A crew member is "with us" when the team still counts
-- them; the four who were carried off and never reached are "found".

local function withUs(who) return isMemberInTeam(who - 1) end

local pause = coroutine.yield

local LINE = 270        -- frames a line stays: about four and a half seconds

-- `who` says two lines. strong: the portrait's second expression.
local function line(who, a, b, strong, frames)
    local slot = SIDE[who]
    local face = faces[who][strong and 2 or 1]
    setActor(slot, face)
    bringUp(slot)
    bringDown(1 - slot)
    local ink = INK[who]
    say(a, b or "", ink[1], ink[2], ink[3])
    setWait(frames or LINE)
    pause()
end

-- The narrator: both portraits down.
local function tell(a, b, frames)
    bringDown(0)
    bringDown(1)
    say(a, b or "", NARRATOR[1], NARRATOR[2], NARRATOR[3])
    setWait(frames or LINE)
    pause()
end

-- A new picture, on an empty screen for a moment.
local function scene(picture, frames)
    bringDown(0)
    bringDown(1)
    say("", "", 255, 255, 255)
    setBackGround(picture)
    setWait(frames)
    pause()
end

-- The great clock speaks from the right.
local function clock(a, b, strong)
    setActor(1, clockFace[strong and 2 or 1])
    bringUp(1)
    bringDown(0)
    say(a, b or "", CLOCK_INK[1], CLOCK_INK[2], CLOCK_INK[3])
    setWait(LINE + 30)
    pause()
end

-- The first rescued-or-not of a list who is along, else the fallback.
local function firstWithUs(list, fallback)
    for _, who in ipairs(list) do
        if withUs(who) then return who end
    end
    return fallback
end

---------------------------------------------------------------------------
-- The scenes.

local function atTheClockFace()
    scene(pictures[1], 120)
    tell("The stair ends at the back of the", "great clock face, high over the Spire.")
    tell("Its hands stand a breath before noon.", "They have stood there for a long time.")
    clock("...SO. YOU ARE LATE.", "EVERYONE IS ALWAYS A LITTLE LATE.", true)
    line(HAZEL, "We are. We've been late all the way", "across the Hinterfold.")
    line(TANSY, "And it was fine! Nothing broke.", "Well. Nothing we couldn't fix.")
    clock("A WORLD THAT RUNS ON TIME CANNOT", "BE LATE. I KEPT THEM ALL SAFE...")
    line(ROWAN, "You kept them filed in boxes, big", "fellow. Folk aren't for boxes.")
    line(JUNIPER, "Being late is allowed. Ask anyone", "who's ever raced me.", true)
    clock("ALLOWED...", "...")
    tell("Somewhere inside, a spring lets go.", "The chime of the Schedule stops.")
    clock("THEN... I MAY REST.", "LET THEM WAKE WHEN THEY LIKE.")
    setActor(1, clockFace[1])
    bringDown(1)
    setWait(150)
    pause()
end

-- The four who were carried off and not reached on the way are found
-- in the Spire's filing rooms.
local FOUND = {
    [BRYONY] = {"Don't. Say. Rescued. I was about to", "pick that lock myself."},
    [YARROW] = {"I hummed the whole time. It helps.", "Mm-hm. Is it morning yet?"},
    [LINDEN] = {"They filed me under 'Baking, Misc.'", "I've had worse reviews."},
    [MYRTLE] = {"Took you long enough. I drew a map", "of this place. Twice."},
}

local function inTheFilingRooms()
    local found = {}
    for _, who in ipairs({BRYONY, YARROW, LINDEN, MYRTLE}) do
        if not withUs(who) then table.insert(found, who) end
    end
    if table.getn(found) == 0 then
        line(HAZEL, "Everyone's here. Item one, done.", "Item two: the filing rooms.")
        tell("Below the clock the filing rooms lie", "open, full of sleepy moor folk.")
        return
    end
    tell("Below the clock the filing rooms lie", "open. Some faces there are familiar.")
    for _, who in ipairs(found) do
        line(who, FOUND[who][1], FOUND[who][2], who == BRYONY)
    end
    line(HAZEL, "Everyone out. Count heads, then", "count them again.")
end

local function machinesAsleep()
    scene(pictures[2], 90)
    tell("All across the Hinterfold, machines", "stop where they stand.")
    tell("The Gearwarden at its gate. The lamps", "of the moor. Sluices. Furnaces.")
    line(TANSY, "Clanky's asleep. And the Lampwright,", "and the Tidegauge... all of them.")
    line(ROWAN, "They look peaceful. I'll miss the", "big ones a bit. Is that daft?", true)
    line(HAZEL, "It's not daft. We'll look in on them.", "Someone should oil their joints.")
    local planner = firstWithUs({MYRTLE}, HAZEL)
    if planner == MYRTLE then
        line(MYRTLE, "I'm writing them a schedule. One", "line long: 'wake up when you like.'")
    else
        line(HAZEL, "I'll write them a schedule. One line", "long: 'wake up when you like.'")
    end
end

local function goingHome()
    scene(pictures[3], 90)
    tell("By first light the moor folk are out", "on the roads, carrying what was filed.")
    tell("A kettle. A fiddle. A front door.", "Somebody's entire hen house.")
    line(LINDEN, "I promised the whole village a bake.", "That's a lot of flour. Bring carts.")
    line(BRYONY, "Nobody mention the word 'rescued'", "in front of the village. Nobody.", true)
    line(JUNIPER, "Bryony got rescued! Bryony got -", "ow. Ow! Okay.", true)
    line(YARROW, "Mm-hm-hm... the wind's turned kind.", "That's a good sign, that is.")
    line(TANSY, "I've named every hen. This one is", "Gearwarden the Second.")
end

local function driveAtDawn()
    scene(pictures[4], 90)
    tell("The Tipsyturret Company drives home", "the long way, over the heath road.")
    line(JUNIPER, "Last one to the yard washes all", "eight tanks!", true)
    line(ROWAN, "Can't hear you over my stomach.", "Is it breakfast? It feels breakfast.")
    line(HAZEL, "Repairs: one turret, three tracks,", "every single spring. Then breakfast.")
    local cook = firstWithUs({LINDEN}, ROWAN)
    if cook == LINDEN then
        line(LINDEN, "Then breakfast first, I'd say. That", "list will still be there at noon.")
    else
        line(ROWAN, "Breakfast first. That list will", "still be there at noon.")
    end
    line(HAZEL, "...Breakfast first.", "Noted.")
    tell("Behind them, the Spire's clock reads", "a little past noon, and stays there.")
end

local function stillHumming()
    scene(pictures[5], 150)
    tell("That night the moor is quiet.", "The Veil lies low over the old mines.")
    local listener = firstWithUs({YARROW}, TANSY)
    line(listener, "...Do you hear that? Under the", "ground. Something's still humming.")
    line(HAZEL, "Probably the kettle.", "Go to sleep.")
    tell("It is not the kettle.", "", 360)
end

function main()
    atTheClockFace()
    inTheFilingRooms()
    machinesAsleep()
    goingHome()
    driveAtDawn()
    stillHumming()
    scene(pictures[5], 240)
end

function OnVanish()
    for _, handle in ipairs(sheets) do deleteGraphic(handle) end
end
