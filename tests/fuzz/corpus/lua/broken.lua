function stage_OnStart(
  x = = 1
