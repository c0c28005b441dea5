#pragma once
// The case diagnostics attached to an analysis computed again after its fit
// was refreshed: each of the two slots (the fit in use and the alternative
// fit) that holds diagnostics gets new ones; an empty slot stays empty.
class OoAnalysisData;

void RecomputeDiagnostics(OoAnalysisData& analysis);
