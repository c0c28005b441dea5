#pragma once
// The graph views entered into the view factory by node kind: 8 a
// response's Model Graphs, 30 the design's Graph Columns. The program's
// window main calls RegisterGraphViews once, before the first node opens,
// with the factory's RegisterViewCreator, as it does RegisterDesignViews;
// the views name no part of the shell.
#include "ui/views/design/DesignViews.h"

void RegisterGraphViews(const OoViewRegistrar& enter);
