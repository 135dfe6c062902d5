-- The script kit every stage starts from:
--
--     dofile("s/kit/kit.lua")
--
-- const.lua    names for the engine's numbers (hues, shapes, sounds, effects)
-- shots.lua    shot shapes at the stage's pace, aiming, the big blast
-- machine.lua  set-up once, write-off, traits, defineMachine
-- task.lua     task(fn), wait(frames), waitUntil(pred)
-- timetable.lua  at(), machine(), startTimetable(), runTimetable()
-- boss.lua     barBoss: a boss of several bars
-- Loading it a second time does nothing (a round file and its stage may
-- both ask for it).

if KIT_LOADED then return end
KIT_LOADED = true

dofile("s/kit/const.lua")
dofile("s/kit/shots.lua")
dofile("s/kit/machine.lua")
dofile("s/kit/task.lua")
dofile("s/kit/timetable.lua")
dofile("s/kit/boss.lua")
