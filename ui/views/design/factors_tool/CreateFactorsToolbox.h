#pragma once
// The "Factors Tool" palette of a model-graph view: the "Gauges" page, then
// the "Sheet" page, both over the graph's factor settings. The view adds it
// to its toolboxes (OoView::AddToolbox), which makes the view the pages'
// listener.
#include <memory>

class LBroadcaster;
class OoDesign;
class OoFactorSettings;
class OoFactorsToolbox;
class OoModelGraphData;
class wxWindow;

OoFactorsToolbox* CreateFactorsToolbox(wxWindow* parent, LBroadcaster& view, OoDesign& design,
                                       OoFactorSettings& settings, std::shared_ptr<OoModelGraphData> graphData);
