function stage_OnStart() setGlobalTimer(600) setEnemyCount(1) end
function stage_OnStep() end
function stage_OnVanish() end
