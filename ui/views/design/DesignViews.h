#pragma once
// The views of the Design node's family, entered into the view factory by
// node kind: 1 the design view, 23 the design-status view. The program's window main calls
// RegisterDesignViews once, before the first node opens, with the factory's
// RegisterViewCreator; the views name no part of the shell.
#include "factors/vocabulary/OoNodeId.h"

#include <functional>

class OoDocument;
class OoView;

using OoDesignViewCreator = std::function<OoView*(OoDocument& document, OoNodeId id)>;
// Enters the creator of a node kind and answers the previous one.
using OoViewRegistrar = std::function<OoDesignViewCreator(int kind, OoDesignViewCreator creator)>;

void RegisterDesignViews(const OoViewRegistrar& enter);
