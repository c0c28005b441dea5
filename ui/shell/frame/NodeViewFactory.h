#pragma once
// The view factory of the navigation tree's nodes and the preparation before
// a node's view is made. The views of the view subsystems enter their
// creating functions by node kind (RegisterViewCreator), so the shell keeps no
// link to them; a kind whose creator is not registered gets a placeholder.
//
// OpenNodeView checks that the analysis behind a node is ready and may turn
// the request into another node (the Transform step of a response whose data
// cannot be transformed, the effects or model step of an empty model); the
// node id then names the node really opened, under which the caller caches
// the view. Window thread only.
#include "factors/vocabulary/OoNodeId.h"

#include <functional>

class OoDocument;
class OoView;

// Makes a new view (owned by the caller) of the node; may throw
// std::runtime_error, which goes to the caller of OpenNodeView.
using OoViewCreator = std::function<OoView*(OoDocument& document, OoNodeId id)>;

// Enters the creator of a node kind (an empty one takes it out) and answers
// the previous one.
OoViewCreator RegisterViewCreator(int kind, OoViewCreator creator);

// The node's view: kinds without a view of their own (3, 10, 13, 17, 18, 19,
// 24, 25, negative or above 42) get an empty view; 35 posts the design-build
// command that keeps the previous design's information, then an empty view;
// another kind its registered creator's view, else a placeholder reading the
// node's title.
OoView* CreateViewForNode(OoDocument& document, OoNodeId id);

// The preparation by kind, then CreateViewForNode; id may change to the node
// really opened. A cached effects view that keeps the user from going on is
// answered itself (id becomes its node) and belongs to the cache still.
OoView* OpenNodeView(OoDocument& document, OoNodeId& id);

// For the analysis steps 4, 6, 7, 8, 40, 41 and 42: the node's response has a
// ready model; true for every other kind.
bool CanReuseCachedView(OoNodeId id);

// When the transformation of the node's response cannot be applied: the
// queued error shown, id changed to the response's Transform node (22) and
// false; else true.
bool CheckNodeTransform(OoNodeId& id);

// Makes these the document adapter's view factory (CanReuseCachedView and
// OpenNodeView).
void InstallNodeViewFactory();
