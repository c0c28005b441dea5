#pragma once
// What the tests of the 3D surface graph share: the response A + B, a
// design with its graph data on the axes, a graph that keeps its legend
// lines, the preferences every test starts from and mouse events.
#include "design/object/OoDesign.h"
#include "drawing/elements/OoMouseEvent.h"
#include "graphs/base/OoGraph.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/surface3d/Graph3D.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace graph3dtest {

using testsupport::ScopedGraphPref;

// f = A + B.
class SumFn : public OoFn {
 public:
  std::string GetName() const override { return "sum"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] + p[1]; }
  OoFn* Clone() const override { return new SumFn(*this); }
};

// A graph that keeps its legend lines.
class LinesGraph3D : public Graph3D {
 public:
  using Graph3D::Graph3D;
  void AddLegendLine(const std::string& text, OoColor, int kind, std::int32_t) override {
    lines.push_back(text);
    kinds.push_back(kind);
  }
  bool HasLine(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  bool HasKind(int kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
  std::vector<std::string> lines;
  std::vector<int> kinds;
};

// A design and its graph data on the axes, method 3D, the prediction shown.
struct Surface {
  explicit Surface(const std::function<void(testsupport::DesignBuilder&)>& make, std::vector<int> axes = {0, 1}) {
    testsupport::DesignBuilder builder(design);
    make(builder);
    builder.Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    data->SetGraphMethod(kGraph3D);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (std::size_t slot = 0; slot < axes.size(); ++slot) s.SetAxisFactor(static_cast<int>(slot), axes[slot]);
  }
  // The response axis as the user sets it over the automatic range -2 .. 2
  // (the range of A + B).
  void SetResponseAxis(double low, double high) {
    OoAxisSettings record;
    data->GetResponseAxisSettings(record, OoFloatRange(-2.0, 2.0), -1);
    record.range = OoFloatRange(low, high);
    data->SetResponseAxisSettings(record, -1);
  }
  std::unique_ptr<Graph3D> Make() { return std::make_unique<Graph3D>(&holder, &sum, data); }
  std::unique_ptr<LinesGraph3D> MakeLines() { return std::make_unique<LinesGraph3D>(&holder, &sum, data); }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  SumFn sum;
};

inline void TwoNumeric(testsupport::DesignBuilder& b) { b.Numeric(2).Responses(1); }

// The preferences every test starts from.
struct Prefs {
  ScopedGraphPref resolution{OoGraphPrefs::kGraphResolution, OoValue(0)};
  ScopedGraphPref offset{OoGraphPrefs::kVertical3DAxisOffset, OoValue(0)};
  ScopedGraphPref warnings{OoGraphPrefs::kShowGraphWarnings, OoValue(1)};
  ScopedGraphPref points{OoGraphPrefs::kShowDesignPoints, OoValue(0)};
  ScopedGraphPref surface{OoGraphPrefs::kSurfaceType3D, OoValue("SOLID")};
};

inline OoGraphKeyEvent Key(int code, bool control = false, int kind = 0) {
  OoGraphKeyEvent event;
  event.key = code;
  event.kind = kind;
  event.control = control;
  return event;
}

inline OoMouseEvent Mouse(int kind, int x, int y) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = {x, y};
  return event;
}

}  // namespace graph3dtest
