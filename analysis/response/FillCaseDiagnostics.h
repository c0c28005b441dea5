#pragma once
// The case diagnostics an analysis' diagnostics need before they are shown
// or exported.
class OoAnalysisData;

// The case diagnostics of the fit in use and, when the other curvature
// setting was fitted too, of that fit, unless the analysis holds them
// already.
void FillCaseDiagnostics(OoAnalysisData& analysis);
