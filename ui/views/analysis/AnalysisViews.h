#pragma once
// The views of a response's analysis steps, entered into the view factory by
// node kind: 7 the Diagnostics view. The program's window main calls
// RegisterAnalysisViews once, before the first node opens, with the
// factory's RegisterViewCreator; the views name no part of the shell.
#include "ui/views/design/DesignViews.h"

void RegisterAnalysisViews(const OoViewRegistrar& enter);
