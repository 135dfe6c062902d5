-- Beneath the Veil: what the two stages of the extra game share.
--
-- A stage script of the extra game runs this file first:
--     dofile("s/veil.lua")
-- and then lays out its map, fills its timetable with the helpers below
-- and calls them from its stage events:
--     stage_OnStart: Veil.loadMachines(), then startTimetable() after the map
--     stage_OnStep:  runTimetable()
--
-- The machines under the moor (each has its own sheet in img/enemy/):
--   wisp      a mist-lamp: hangs still, breathes a ring, then fades out of
--             sight (nothing can touch it) and comes back somewhere else
--   weaver    a loom-spider that lets itself down on a thread, lays
--             strands of silk that hang still and then open like shears,
--             and climbs back up
--   drifter   a pale float that swims down the field in pulses; each
--             pulse sheds motes that hang, then fall as mist
-- Each timetable entry gives its machine a table of traits (how it moves and
-- shoots); one kind looks and acts differently from wave to wave.
--
-- Down here the crew are eight and have come a long way: the shots are the
-- fastest and the thickest of the whole game.

Veil = {}

dofile("s/kit/kit.lua")

-- Walk-pattern slots of the Veil's machines; stages use 0..9 for their own.
Veil.WISP, Veil.WEAVER, Veil.DRIFTER = 10, 11, 12

-- Everything down here floats a little (HOVER); its shots fly as high as
-- it does, which still reaches a tank but not over a ledge.

function Veil.loadMachines()
    loadWalkPattern(Veil.WISP, "img/enemy/wisp32.gfx", 1, 32, 32)
    loadWalkPattern(Veil.WEAVER, "img/enemy/weaver48.gfx", 1, 48, 48)
    loadWalkPattern(Veil.DRIFTER, "img/enemy/drifter32.gfx", 1, 32, 32)
end

-- Shot speeds of the extra game: a step above the last stages of the moor.
setPace(1.3)

-- A mote: a shot that leaves at `speed`, slows to a stop over `settle`
-- frames, hangs, and after `hang` frames falls straight down the field at
-- `fall` (mist settling).
function Veil.mote(image, dx, dy, angle, speed, settle, hang, fall, appear)
    local id = createSimpleBullet(image, dx, dy, angle, speed, appear)
    addMoverTo(id, 0, settle, 4, -speed / settle)
    addMoverTo(id, settle, 0, 2, 0)
    addMoverTo(id, settle + hang, 0, 1, 90 + math.random(-6, 6))
    addMoverTo(id, settle + hang, 0, 2, fall)
    return id
end

-- A strand of silk: `n` shots laid in a line from the shooter along
-- `angle`, `spacing` apart, hanging still; after `hold` frames each opens
-- away from the line (every other one to either side, by `open` degrees)
-- at `speed`, the far end first.
function Veil.strand(image, n, angle, spacing, hold, open, speed, appear)
    local rad = angle / DEG
    for k = 1, n do
        local d = 14 + k * spacing
        local id = createSimpleBullet(image, d * math.cos(rad), d * math.sin(rad), angle, 0, appear)
        local side = math.mod(k, 2) == 0 and 1 or -1
        local wait = hold + (n - k) * 3
        addMoverTo(id, wait, 0, 1, angle + side * open)
        addMoverTo(id, wait, 0, 2, speed)
    end
end


---------------------------------------------------------------------------
-- Wisps. They come in, stop, and then hop: visible for `stay` frames
-- (a ring of `n` orbs at `shot`, and `aimed` needles at the crew), then
-- fade out and cannot be touched while they move unseen to a new spot in
-- the upper field (between y 40 and `low`), and fade back in. After `hops`
-- hops they drift off the top. traits: enter (frames before stopping),
-- hops, stay (50 frames or more), n, shot, hue, aimed, low, twin (a second
-- ring, slower and turned by half a gap).

local WISP_FADE = 18

defineMachine("wisp", {
    start = function()
        setScore(300)
        body(9)
    end,
    run = function()
        local s = traitsOf()
        local stay = s.stay or 100
        local aimedAt = stay - math.floor(stay / 2)
        -- Coming in (its first step counts), then it stops.
        wait(math.max(s.enter or 50, 1) - 1)
        setSpeed(0)
        for hop = 1, s.hops or 3 do
            if hop > 1 then
                -- fade out; untouchable until it is back
                addMover(0, WISP_FADE, 14, -255 / WISP_FADE)
                addMover(0, 0, 16, 2 * WISP_FADE + 30)
                wait(WISP_FADE)
                -- unseen: to a new spot, not straight over a tank
                local x = math.random(40, 344)
                local p = iNearestPlayer()
                if p >= 0 and math.abs(getX(p) - x) < 40 then x = math.mod(x + 150, 304) + 40 end
                setPos(x, math.random(40, s.low or 200))
                wait(30)
                addMover(0, WISP_FADE, 14, 255 / WISP_FADE)
                addMover(WISP_FADE, 0, 13, 255)
            end
            -- seen: breathes, then goes
            wait(24)
            playSound(SND_FIRE2)
            local n = s.n or 12
            local offset = math.random(0, 359)
            ring(cell(ORB, s.hue or VIOLET), n, s.shot or 1.2, offset, 14)
            if s.twin then
                ring(cell(PELLET, s.hue or VIOLET), n, (s.shot or 1.2) * 0.7, offset + 180 / n, 14)
            end
            wait(aimedAt - 24)
            if (s.aimed or 0) > 0 then
                playSound(SND_FIRE4)
                local a = aimAtCrew()
                for i = 0, s.aimed - 1 do
                    createSimpleBullet(cell(NEEDLE, WHITE), a, pace(1.8 + 0.3 * i), 8)
                end
            end
            wait(stay - aimedAt)
        end
        setAngle(270 + math.random(-30, 30))
        setSpeed(pace(1.4))
        while true do
            wait(1)
            leaveWhenOff(24)
        end
    end,
    destroyed = function()
        local s = traitsOf()
        if s.spite then
            ring(cell(PELLET, WHITE), s.spite, 0.9, math.random(0, 359), 16)
        end
    end,
})

---------------------------------------------------------------------------
-- Weavers. A weaver lets itself down on its thread to `drop` (y), lays
-- `strands` strands of silk at the crew (each `len` shots, opening by
-- `open` degrees at `shot`), `gap` frames apart, with a fan of darts
-- between them when `darts` is set; then it climbs back up out of sight.
-- traits: drop, strands, len, spacing, open, shot, hue, gap, darts,
-- fan (the strands come as a fan of this many lines).

defineMachine("weaver", {
    start = function()
        setScore(700)
        body(13)
    end,
    run = function()
        local s = traitsOf()
        -- letting down: slows as it nears its mark
        while true do
            local left = (s.drop or 110) - getY()
            setAngle(90)
            setSpeed(math.max(0.3, math.min(1.6, left * 0.03)))
            if left <= 1 then break end
            wait(1)
        end
        setSpeed(0)
        local gap = s.gap or 90
        local laid = 0
        for t = 1, math.huge do
            wait(1)
            local k = math.mod(t, gap)
            local done = laid
            if k == 30 then
                playSound(SND_FIRE3)
                local lines = s.fan or 1
                local a = aimAtCrew()
                for l = 0, lines - 1 do
                    Veil.strand(cell(RICE, s.hue or PINK), s.len or 8, a + (l - (lines - 1) / 2) * 24,
                           s.spacing or 16, 40, s.open or 35, pace(s.shot or 1.3), 12)
                end
                laid = done + 1
            elseif k == 70 and s.darts then
                playSound(SND_FIRE1)
                fan(cell(DART, s.dartHue or GOLD), s.darts, 11, 1.9, 10)
            end
            if done >= (s.strands or 3) and k == gap - 1 then break end
        end
        -- climbing away
        while true do
            wait(1)
            setAngle(270)
            setSpeed(pace(1.1))
            leaveWhenOff(30)
        end
    end,
    destroyed = function()
        local s = traitsOf()
        if s.spite then
            ring(cell(RICE, s.hue or PINK), s.spite, 1.0, math.random(0, 359), 16)
        end
    end,
})

---------------------------------------------------------------------------
-- Drifters swim down (or across) the field in pulses: a push every
-- `period` frames that dies away. Each pulse sheds a ring of `n` motes that
-- hang for `hang` frames and then fall as mist at `fall`; every third pulse
-- a short aimed burst. After `pulses` pulses it swims on and off the field.
-- traits: period, pulses, n, push, hang, fall, hue, burst, heading
-- (degrees it swims along; 90 is down the field), sway.

defineMachine("drifter", {
    start = function()
        setScore(450)
        body(10)
        return {heading = traitsOf().heading or getAngle(), beat = math.random(0, 40)}
    end,
    run = function(my)
        local s = traitsOf()
        local period = s.period or 100
        local pulses = 0
        while true do
            local u = getUptime() + my.beat
            setAngle(my.heading + (s.sway or 20) * math.sin(u * 0.02))
            if pulses >= (s.pulses or 4) then
                setSpeed(pace(0.9))
                leaveWhenOff(30)
            else
                if math.mod(u, period) == 0 then
                    setSpeed(s.push or 1.6)
                    playSound(SND_FIRE2)
                    local n = s.n or 10
                    local offset = math.random(0, 359)
                    for i = 0, n - 1 do
                        Veil.mote(cell(ORB, s.hue or CYAN), 0, 0, offset + i * 360 / n, pace(1.6), 40,
                             s.hang or 50, pace(s.fall or 1.1), 12)
                    end
                    if s.burst and math.mod(pulses, 3) == 1 then
                        local a = aimAtCrew()
                        for i = 0, 2 do
                            createSimpleBullet(cell(BIGORB, s.burstHue or MAGENTA), a, pace(1.5 + 0.3 * i), 10)
                        end
                    end
                    pulses = pulses + 1
                else
                    setSpeed(getSpeed() * 0.965)
                end
                leaveWhenOff(40)
            end
            wait(1)
        end
    end,
    destroyed = function()
        local s = traitsOf()
        if s.spite then
            ring(cell(PELLET, s.hue or CYAN), s.spite, 0.9, math.random(0, 359), 16)
        end
    end,
})

