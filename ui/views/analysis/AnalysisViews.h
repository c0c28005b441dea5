#pragma once
// The views of the Analysis node's family, entered into the view factory by
// node kind: 2 the analysis start page, 5 a response's fit summary, 7 its
// Diagnostics step, 4, 38 and 39 its effects steps, 6 and 40 to 42 its ANOVA, 9 the design's
// constraints, 11 the evaluation's results, 12 its graphs, 29 its model, 22 a response's
// transformation step, 28 its model step, 32 to 34 the road map's pages (no tree node has these
// kinds: they are opened through the view factory by kind). The program's
// window main calls RegisterAnalysisViews once, before the first node opens,
// with the factory's RegisterViewCreator, as it does RegisterDesignViews; the
// views name no part of the shell.
#include "ui/views/design/DesignViews.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter);
