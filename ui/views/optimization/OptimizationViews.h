#pragma once
// The views of the optimization nodes, entered into the view factory by node
// kind: 14 the numerical optimization's criteria, 15 its solutions, 16 its
// graphs, 20 and 21 the graphical optimization's criteria and graphs, 26 the
// optimization page.
// The program's window main calls RegisterOptimizationViews once, before the
// first node opens, with the factory's RegisterViewCreator.
#include "ui/views/design/DesignViews.h"

void RegisterOptimizationViews(const OoViewRegistrar& enter);
