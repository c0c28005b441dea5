#pragma once
// XYScatterGraphData: the state of one graph-columns plot: the x, y and
// colour-by columns of the design's column list, the axis settings of the
// plot and of every factor and response column, the values handed to the
// scatter graph, the LOESS options and the selected point.
//
// The design owns one (OoDesign::GetGraphColumnsData), makes it on first
// request and refreshes it on later ones, so the column list follows design
// edits while the stored axis settings keep their factor and response
// numbers. The view works on a copy (the copy constructor) and fills the
// per-plot arrays itself.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/xy/OoGraphColumnList.h"
#include "graphs/base/OoGraphData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoFactor;
class OoResponse;

class XYScatterGraphData : public OoGraphData {
 public:
  // View kind 0; the column list of the design.
  explicit XYScatterGraphData(const OoDesign& design);
  // The list, the chosen columns, the LOESS options, the selected point and
  // the first view flag; everything else starts afresh.
  XYScatterGraphData(const XYScatterGraphData& other);

  OoDesign* GetDesign() const override { return nullptr; }
  int GetResponse() const override { return -1; }
  // xAxis (3) keys the x column, yAxis (5) the y column, element 16 the
  // column of the index: {0, factor + 1}, {1, response + 1} or {22, kind};
  // programName (15) {26, 0}; anything else {31, -1}.
  OoGraphTextKey GetTextKey(int element, int index, int level) const override;
  // "colorBy" (keyword of its kind, the factor or response number as
  // "index"), then an "axis" per changed factor axis (not categoric) and
  // per changed response axis.
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const override;
  // "colorBy" finds its kind in this list; "axis" elements of the types
  // "factor" and "response" whose index names a factor or response of the
  // list load that record. Anything else is skipped.
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) override;

  // The list rebuilt from the design; the stored factor and response
  // records take the column texts (element 16) as their labels.
  void Refresh(const OoDesign& design);

  // The stored record of the column, set up or brought up to date for the
  // data range to be plotted first; negative numbers give a default record.
  OoAxisSettings GetFactorAxisSettings(int factorNumber, const OoFactor& factor, const OoFloatRange& dataRange);
  OoAxisSettings GetResponseAxisSettings(int responseNumber, const OoResponse& response, const OoRef<OoFilter>& filter,
                                         const OoFloatRange& dataRange);
  OoAxisSettings GetDesignColumnAxisSettings(int column, const OoFloatRange& dataRange);
  // Stores an edited record by factor number, response number or column
  // index; a negative column stores nothing.
  void SetAxisSettings(int column, const OoAxisSettings& settings);

  // ---------------------------------------------------------------- state
  OoAxisSettings xAxisSettings;
  OoAxisSettings yAxisSettings;
  // Kept for the view; nothing here fills or reads it.
  std::map<int, int> viewMap;
  OoFloatArray xValues;
  OoFloatArray yValues;
  double correlation = 0.0;
  // The 0-based run order of each plotted point.
  OoSortableArray<int> runRows;
  // Run indexes of the plotted points: point i stands for run plotRows[i]
  // (its row, the 0-based standard order).
  OoSortableArray<int> plotRows;
  // Index into plotRows; -1 for none.
  std::int32_t selectedPoint = -1;
  // The scatter graph's rubber band: where the left button went down
  // ((-1, -1) none) and whether a drag has begun. They live here so that
  // they outlive the graph the view rebuilds.
  OoPoint dragAnchor{-1, -1};
  bool dragging = false;
  // View flags: the first survives a copy, the second and the trailing
  // number are reset by one.
  bool viewFlagKept = false;
  bool viewFlagReset = false;
  std::int32_t viewNumber = -1;
  std::int32_t xColumn = 0;
  std::int32_t yColumn = 1;
  std::int32_t colorByColumn = 1;
  std::int32_t loessLegend = 1;
  std::int32_t loessShown = 0;
  double loessBandwidth = 0.334;
  OoGraphColumnList columns;
  std::vector<OoAxisSettings> factorAxes;
  std::vector<OoAxisSettings> responseAxes;
  std::vector<OoAxisSettings> designColumnAxes;
};
