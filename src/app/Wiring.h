#pragma once
// The one place that connects the layers: every interface a lower layer
// declares for reaching up gets its implementation here, once, before
// anything runs. The game, the headless runner, the tests and the
// benchmarks all call it.

void connectLayers();
