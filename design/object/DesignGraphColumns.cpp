// The design's graph-columns data: made on first request, refreshed after.
#include "design/object/OoDesign.h"
#include "graphs/xy/XYScatterGraphData.h"

const std::shared_ptr<XYScatterGraphData>& OoDesign::GetGraphColumnsData() {
  if (graphColumnsData) {
    graphColumnsData->Refresh(*this);
  } else {
    graphColumnsData = std::make_shared<XYScatterGraphData>(*this);
  }
  return graphColumnsData;
}
