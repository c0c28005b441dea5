#pragma once
// The views of the optimization nodes, entered into the view factory by node
// kind: 14 the numerical optimization's criteria, 15 its solutions, 26 the
// optimization page.
// The program's window main calls RegisterOptimizationViews once, before the
// first node opens, with the factory's RegisterViewCreator.
#include "ui/views/design/DesignViews.h"

void RegisterOptimizationViews(const OoViewRegistrar& enter);
