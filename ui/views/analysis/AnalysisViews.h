#pragma once
// The views of a response's analysis steps, entered into the view factory by
// node kind: 28 the model step. The program's window main calls
// RegisterAnalysisViews once, before the first node opens, with the
// factory's RegisterViewCreator, as it does RegisterDesignViews.
#include "ui/views/design/DesignViews.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter);
