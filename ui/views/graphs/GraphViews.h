#pragma once
// The views of the design's graph nodes, entered into the view factory by
// node kind: 30 the Graph Columns view. The program's window main calls
// RegisterGraphViews once, before the first node opens, with the factory's
// RegisterViewCreator, as it does RegisterDesignViews.
#include "ui/views/design/DesignViews.h"

void RegisterGraphViews(const OoViewRegistrar& enter);
