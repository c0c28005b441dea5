#pragma once
// The three graphs of the effects view entered into CreateEffectsGraph's
// table by plot kind: 0 the normal plot, 1 the half-normal plot, 2 the
// Pareto chart. The program calls it once at start.
void InstallEffectsGraphs();
