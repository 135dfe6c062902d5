#pragma once
// Decides which implementation every port gets: each interface a lower
// layer declares for reaching up is connected here, once, before anything
// runs. The game, the headless runner, the tests and the
// benchmarks all call it.

void connectLayers();
