-- A boss of several bars: the Gearwarden, the Lampwright, the Tidegauge,
-- the Furnace Queen, the Clockheart, the Veil Engine and the large
-- machines met on the way.
--
-- It arrives, then fights one bar after another; a bar with a card shows
-- its banner and keeps its bonus for whoever survives it. A bar is over
-- when its life is gone (beaten) or its time runs out (the card's bonus is
-- lost); the next bar starts with a burst. Beaten on its last bar, the boss
-- is destroyed. If the last bar's time runs out it leaves without being
-- destroyed: it then still counts, so the crew must leave by the way out,
-- unless it `escapes` (written off once out of sight or sunk).
--
-- barBoss(def) writes the events of the machine `def.prefix` and returns
-- its state b: b.id, b.alive, b.bar, b.clock (frames into the bar), b.phase
-- ("enter", "fight", "withdraw", "sink", "gone"). def holds:
--   prefix, score, radius
--   bars       one per life bar: {life, time (seconds), card (a function
--              returning the card's name image, or nil), and its attack:
--              either run (function(b), a task started with the bar and
--              ended with it: straight-line code that waits, its first line
--              in the bar's first step) or attack (function(c, b), every
--              frame of the bar with its clock)}
--   picture    a function returning the cards' picture
--   bonus, bonusStep   the cards' bonus and how fast it falls
--   home       {x, y}: where it stops coming down and the fight starts
--   arriveAfter  frames after it appears that the fight starts (instead of
--              when it reaches home's y, for a boss that rises where it is)
--   perCrew, crews  share of its life added for each tank beyond the first,
--              and a function giving the tanks in play
--   burstLift  pixels per unit of height the burst between bars shows above
--              its ground point (default 0)
--   barSound   a sound played as a bar gives way to the next
--   backHome   true: set back at home at every new bar
--   exit       "withdraw" (default: up and away, at withdrawSpeed, 1.0 by
--              default, out of sight above goneAbove, -80 by default) or
--              "sink" (fades where it stands) or "writeOff" (gone at once,
--              written off: a large machine met on the way)
--   leaving    function(b, c): steers it every frame of its withdrawal
--              instead, c counting from 0 (it sets off at withdrawSpeed and
--              keeps its heading)
--   escapes    see above
--   blast      function(): the blast as it is destroyed (default: a wide
--              bigBlast)
--   talk       a talk event started (with the music fading) when it falls
--   start(b), onEnter(b), onBar(b, n), onWithdraw(b), onDefeat(b),
--              onGone(b): optional hooks (start: once, as it joins the field;
--              onGone: whenever it leaves the world, beaten or not)

-- A bar's life: def.perCrew (if given) is added for each tank in play
-- beyond the first when the bar starts, so a machine meant to be the
-- hardest fight stays one for two tanks as for one.
local function barLife(def, bar)
    if not def.perCrew then return bar.life end
    local extra = 0
    if def.crews then extra = def.crews() - 1 end
    if extra < 0 then extra = 0 end
    return bar.life * (1 + def.perCrew * extra)
end

--- Writes the events of a boss of several bars and returns its state; see the head of kit/boss.lua for every setting.
--- @param def table prefix, score, radius, bars ({life, time, card, attack or run}), picture, bonus, bonusStep, home, and the optional arriveAfter, perCrew, crews, burstLift, barSound, backHome, exit, withdrawSpeed, goneAbove, leaving, escapes, blast, talk and hooks
function barBoss(def)
    local b = def.state or {}
    b.id, b.alive, b.bar, b.clock, b.phase = -1, false, 0, 0, "enter"
    local prefix = def.prefix
    local bars = def.bars

    local function startBar(n)
        local bar = bars[n]
        if n > 1 then
            deleteAllEnemyBullets()
            createEffect(FX_BURST, getX(), getY() - (def.burstLift or 0) * getZ())
            if def.barSound then playSound(def.barSound) end
        end
        setLife(barLife(def, bar))
        if n > 1 then resetLifeGauge() end
        setTimer(bar.time)
        if bar.card then
            startSpellCard(bar.card(), def.picture(), def.bonus, def.bonusStep, 0)
        end
        b.bar = n
        b.phase = "fight"
        b.clock = 0
        if n > 1 and def.backHome then setPos(def.home[1], def.home[2]) end
        setSpeed(0)
        if def.onBar then def.onBar(b, n) end
        endTasks()
        -- Its first line runs in the bar's first step, as attack's clock 0.
        if bar.run then task(function() bar.run(b) end, true) end
    end

    local function leave()
        endTasks()
        hideLifeGauge()
        deleteAllEnemyBullets()
        b.clock = 0
        if def.exit == "sink" or def.exit == "writeOff" then
            b.phase = "sink"
            if def.exit == "writeOff" then
                writeOff()
            else
                setDamageFactor(0, 0)
                addMover(0, 60, 14, -4)
            end
        else
            b.phase = "withdraw"
            if not def.leaving then setAngle(270) end
            setSpeed(def.withdrawSpeed or 1.0)
        end
        if def.onWithdraw then def.onWithdraw(b) end
    end

    local function endBar(beaten)
        local bar = bars[b.bar]
        if bar.card then
            if not beaten then lostSpellCard() end
            endSpellCard()
        end
        if b.bar < table.getn(bars) then
            startBar(b.bar + 1)
        elseif beaten then
            vanish()
        else
            leave()
        end
    end

    _G[prefix .. "_OnStart"] = function()
        if not firstStart() then return end
        setScore(def.score)
        body(def.radius)
        setRaiseOnDeadEvent(true)
        setDamageFactor(0, 0)   -- untouchable while it comes in
        b.id = iSelf()
        b.alive = true
        b.phase = "enter"
        if def.start then def.start(b) end
    end

    _G[prefix .. "_OnStep"] = function()
        local c = b.clock
        b.clock = c + 1
        if b.phase == "enter" then
            local arrived
            if def.arriveAfter then arrived = c == def.arriveAfter else arrived = getY() >= def.home[2] end
            if arrived then
                setSpeed(0)
                setDamageFactor(1.0, 0.5)   -- the crew's spell cards do half
                setLife(barLife(def, bars[1]))
                setLifeGauge(table.getn(bars))
                if def.onEnter then def.onEnter(b) end
                startBar(1)
            end
        elseif b.phase == "fight" then
            if getTimer() <= 0 then
                endBar(false)
            elseif bars[b.bar].run then
                runTasks()
            else
                bars[b.bar].attack(c, b)
            end
        elseif b.phase == "withdraw" then
            if def.leaving then
                def.leaving(b, c)
            elseif getY() < (def.goneAbove or -80) then
                if def.escapes then writeOff() else vanish() end
            end
        elseif b.phase == "sink" then
            if c == 64 then
                if def.escapes then writeOff() else vanish() end
            end
        end
    end

    _G[prefix .. "_OnDead"] = function()
        if b.phase == "fight" then endBar(true) else vanish() end
    end

    _G[prefix .. "_OnVanish"] = function(reason)
        endTasks()
        local beaten = reason == 2 and b.phase ~= "withdraw" and b.phase ~= "sink"
        b.alive = false
        b.id = -1
        b.phase = "gone"
        hideLifeGauge()
        if beaten then
            deleteAllEnemyBullets()
            playSound(SND_BIG_BLAST)
            if def.blast then def.blast() else bigBlast(0, true) end
            if def.onDefeat then def.onDefeat(b) end
            if def.talk then
                fadeMusic(0.8)
                startTalkEvent(def.talk, true)
            end
        end
        if def.onGone then def.onGone(b) end
    end

    return b
end

--- True while the boss b is fighting bar n.
--- @param b table the state barBoss returned
--- @param n number a bar
function fightingBar(b, n)
    return b.alive and b.phase == "fight" and b.bar == n
end
