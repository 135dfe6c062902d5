-- A stage calling a few engine functions from its events.
local n = 0
function stage_OnStart()
  setStartPoint(0, 100, 400)
  setGlobalTimer(600)
  local e = createEnemy(0, 192, 100, 10, "foe")
  createSimpleBullet(0, 10, 20, 90, 2, 0)
  createBullet(0, 30, 40, 45, 1.5, 0, "shot")
  LOG("started", e, iPlayer(0), getGlobalVar(1))
end
function stage_OnStep()
  n = n + 1
  if n % 7 == 0 then createEffect(1, 50, 50) end
  setGlobalVar(1, n)
end
function stage_OnVanish() LOG("gone", n) end
function foe_OnStart() setLife(5) addMover(0, 1, 90) end
function foe_OnStep() if getUptime() > 3 then createSimpleBullet(0, aim(iNearestPlayer()), 2, 0) end end
function foe_OnHit(id) return true end
function foe_OnVanish(reason) end
function foe_OnDead() end
function shot_OnStart() end
function shot_OnStep() setZ(getY() / 10) end
function shot_OnVanish() end
