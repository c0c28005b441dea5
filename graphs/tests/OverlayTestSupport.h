#pragma once
// What the overlay graph tests share: a design of two numeric factors whose
// responses are fitted exactly to given models, its optimization's criteria
// with overlay limits, the overlay graph data on axes A and B, and the graph
// made through the request check.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/optimization/OverlayGraph.h"
#include "graphs/contour/TOverlayRegion.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace overlaytest {

inline const double M = kMissingValue;

// One build's surroundings: 80 cells of 88 units, a plain background, no
// design points.
struct OverlayPrefs {
  testsupport::ScopedGraphPref resolution{OoGraphPrefs::kGraphResolution, OoValue(2)};
  testsupport::ScopedGraphPref plain{OoGraphPrefs::kContourBackground, OoValue("PLAIN")};
  testsupport::ScopedGraphPref points{OoGraphPrefs::kShowDesignPoints, OoValue(0)};
};

// Two numeric factors A and B over [low, high] at the four corners, and
// responses named by names.
struct OverlayDesign {
  OverlayDesign(const std::vector<std::string>& names, double low, double high) {
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyResponseSurface)
        .Numeric(2, low, high)
        .Responses(static_cast<int>(names.size()))
        .Rows({{low, low}, {high, low}, {low, high}, {high, high}});
    for (std::size_t r = 0; r < names.size(); ++r) builder.ResponseValues(static_cast<int>(r), {0.0, 1.0, 0.0, 1.0});
    builder.Build();
    for (std::size_t r = 0; r < names.size(); ++r) design.GetResponse(static_cast<int>(r))->SetName(names[r]);
    design.PrepareAllAnalyses();
    space = std::make_unique<OoModelSpace>(&design);
  }

  // Response r fitted exactly: the terms ("" the intercept) in coded units.
  void Fit(int r, const std::vector<std::string>& terms, const std::vector<double>& coefficients) {
    OoResponse& response = *design.GetResponse(r);
    response.BindModelSpace(space.get());
    OoUserModel model;
    for (const std::string& term : terms) model.AddTerm(term.empty() ? OoModelTerm(OoTerm()) : OoModelTerm(term));
    response.GetCompModel()->SetModel(model);
    OoFloatArray b;
    for (const double c : coefficients) b.push_back(c);
    response.GetCompModel()->SetCoefficients(b);
    response.ConnectModels(false, true);
  }

  OoOptimization& Optimization() { return *design.GetOptimization(); }
  OoOptiCriterion& Criterion(int r) { return *Optimization().FindResponseCriterion(design.GetResponseId(r)); }
  // The response criterion's overlay limits, set as the criteria editor does.
  void SetLimits(int r, double low, double high) {
    OoOptiCriterion& c = Criterion(r);
    OoOptiGoal goal = c.GetDisplayGoal();
    goal.SetOverlayLimits(low, high);
    c.SetGoal(goal);
  }
  // The optimization's overlay graph data with A and B on the axes.
  std::shared_ptr<OoModelGraphData> GraphData() {
    data = Optimization().GetModelGraphData(false);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    s.SetAxisFactor(0, 0);
    s.SetAxisFactor(1, 1);
    data->SetGraphMethod(kGraphContour);
    return data;
  }
  std::unique_ptr<OverlayGraph> Make() {
    if (!data) GraphData();
    return std::unique_ptr<OverlayGraph>(OverlayGraph::ValidateRequest(&holder, design.GetOptimization(), data));
  }

  OoDesign design;
  std::unique_ptr<OoModelSpace> space;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
};

// A and B on [0, 1]; response i (named by names) fitted as y = A (coded:
// 0.5 + 0.5 A) unless told otherwise; criteria rebuilt.
inline std::unique_ptr<OverlayDesign> LinearInA(const std::vector<std::string>& names = {"Y"}) {
  auto d = std::make_unique<OverlayDesign>(names, 0.0, 1.0);
  for (int r = 0; r < static_cast<int>(names.size()); ++r) d->Fit(r, {"", "A"}, {0.5, 0.5});
  d->Optimization().RebuildCriteria(true);
  return d;
}

template <typename T>
std::vector<std::shared_ptr<T>> GraphicsOf(const OoGraph& graph) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& g : graph.GetGraphics())
    if (auto t = std::dynamic_pointer_cast<T>(g)) out.push_back(t);
  return out;
}

// The sum of the shoelace areas of a polygon list's polygons.
inline double ShoelaceArea(const OoPolygonList& list) {
  double total = 0.0;
  std::size_t at = 0;
  const OoSortableArray<int>& sizes = list.GetPolygonSizes();
  for (std::size_t p = 0; p < list.GetPolygonCount(); ++p) {
    const auto n = static_cast<std::size_t>(sizes[p]);
    double twice = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      const OoPoint& a = list[at + k];
      const OoPoint& b = list[at + (k + 1) % n];
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    total += std::fabs(twice) / 2.0;
    at += n;
  }
  return total;
}

}  // namespace overlaytest
