/*
 * Builds the gauges page and the sheet page over the same settings, design and graph data, then
 * hands both to a new palette.
 */
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"

#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/views/design/factors_tool/OoSpaceDialog.h"
#include "ui/views/design/factors_tool/OoSpaceSheetDialog.h"

OoFactorsToolbox* CreateFactorsToolbox(wxWindow* parent, LBroadcaster& view, OoDesign& design,
                                       OoFactorSettings& settings, std::shared_ptr<OoModelGraphData> graphData) {
  auto* gauges = new OoSpaceDialog(parent, settings, design, graphData);
  // The pointer is moved only here, at its last use, because the gauges page above needs it too.
  auto* sheet = new OoSpaceSheetDialog(parent, settings, design, std::move(graphData));
  return new OoFactorsToolbox(parent, view, gauges, sheet);
}
