// The value labels of the triangular grid when a graph supplies the shown
// range texts of its three components (as a contour graph does for its
// frame): each text is read back through its factor's display coding.
#include "graphs/xy/XYGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/values/OoFormat.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/model/OoModelGraphData.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A graph that keeps range texts as a contour graph does.
class RangeTextGraph : public XYGraph {
 public:
  explicit RangeTextGraph(std::shared_ptr<OoModelGraphData> data) : XYGraph(nullptr, std::move(data)) {}
  std::string GetName() const override { return "Range Text Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  bool GetMixtureRangeTexts(std::array<std::string, 6>& out) const override {
    if (!hasTexts) return false;
    out = texts;
    return true;
  }

  bool hasTexts = true;
  std::array<std::string, 6> texts;
};

// Keeps the mixture display coding for one test.
class MixtureCodingScope {
 public:
  explicit MixtureCodingScope(int coding) : m_previous(SetMixtureDisplayCoding(coding)) {}
  ~MixtureCodingScope() { SetMixtureDisplayCoding(m_previous); }
  MixtureCodingScope(const MixtureCodingScope&) = delete;
  MixtureCodingScope& operator=(const MixtureCodingScope&) = delete;

 private:
  int m_previous;
};

std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(0.0, 1.0);
  scale->SetRange(range);
  scale->SetTickCount(5);
  return scale;
}

// Components A 0.2..0.8, B and C 0.1..0.7 of a total of 1: the lows sum to
// 0.4, so the L-pseudo range is 1 - 0.4 = 0.6 and a component's pseudo value
// is (actual - low) / 0.6. Four ticks on A's axis: four passes.
struct Fixture {
  Fixture() {
    testsupport::DesignBuilder(design).Components({{0.2, 0.8}, {0.1, 0.7}, {0.1, 0.7}}).MixtureTotal(1.0).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(4);
    OoFactorSettings& settings = data->GetFactorSettings();
    for (int factor = 0; factor < 3; ++factor) settings.SetAxisFactor(factor, factor);
    OoAxisSettings axis;
    data->GetAxisSettings(axis, 0);
    axis.tickCount = 4;
    data->SetAxisSettings(axis, 0);
    graph = std::make_unique<RangeTextGraph>(data);
    graph->SetXScale(MakeScale({2000, 8040, 9040, 8840}));
    graph->SetYScale(MakeScale({1000, 1000, 2000, 8040}));
  }

  // The label values of the grid: pass k holds A, B, C at 3k, 3k + 1, 3k + 2.
  std::vector<double> LabelValues() {
    graph->AddGridLines();
    std::vector<double> values;
    for (const auto& graphic : graph->GetGraphics()) {
      if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get()))
        values.push_back(label->GetLabelText().GetValue().ToDouble());
    }
    return values;
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<RangeTextGraph> graph;
};

// Labels run from high at pass 0 to low at pass 3: high - (k / 3)(high - low).
struct RangeCase {
  int coding;
  std::array<std::string, 6> texts;
  double aHigh, aLow, bHigh, bLow, cHigh, cLow;
};

TEST(XYGraphTriangleRangesTest, RangeTextsAreReadBackIntoDefaultUnits) {
  const RangeCase cases[] = {
      // Actual texts: A (0.26 - 0.2) / 0.6 = 0.1 and (0.5 - 0.2) / 0.6 = 0.5;
      // B (0.1 - 0.1) / 0.6 = 0, (0.7 - 0.1) / 0.6 = 1; C 0.06 / 0.6 = 0.1,
      // 0.3 / 0.6 = 0.5.
      {kCodingActual, {"0.26", "0.5", "0.1", "0.7", "0.16", "0.4"}, 0.5, 0.1, 1.0, 0.0, 0.5, 0.1},
      // Pseudo texts are already in the default coding.
      {kCodingLPseudo, {"0.1", "0.5", "0", "1", "0.25", "0.75"}, 0.5, 0.1, 1.0, 0.0, 0.75, 0.25},
  };
  for (const RangeCase& c : cases) {
    MixtureCodingScope coding(c.coding);
    Fixture f;
    f.graph->texts = c.texts;
    const std::vector<double> values = f.LabelValues();
    ASSERT_EQ(values.size(), 12u);
    EXPECT_NEAR(values[0], c.aHigh, 1e-12) << c.coding;
    EXPECT_NEAR(values[9], c.aLow, 1e-12) << c.coding;
    EXPECT_NEAR(values[1], c.bHigh, 1e-12) << c.coding;
    EXPECT_NEAR(values[10], c.bLow, 1e-12) << c.coding;
    EXPECT_NEAR(values[2], c.cHigh, 1e-12) << c.coding;
    EXPECT_NEAR(values[11], c.cLow, 1e-12) << c.coding;
    // Pass 1 of A: 0.5 - (1 / 3)(0.5 - 0.1).
    EXPECT_NEAR(values[3], c.aHigh - (c.aHigh - c.aLow) / 3.0, 1e-12) << c.coding;
  }
}

// A component whose texts are not numbers keeps the factor settings'
// display range; the others still take their texts.
TEST(XYGraphTriangleRangesTest, TextsThatAreNotNumbersKeepTheDisplayRange) {
  MixtureCodingScope coding(kCodingActual);
  Fixture f;
  f.graph->texts = {"low", "0.5", "0.1", "0.7", "0.16", "0.4"};
  const OoFloatRange shown = f.data->GetFactorSettings().GetFactorRange(0);
  const std::vector<double> values = f.LabelValues();
  ASSERT_EQ(values.size(), 12u);
  EXPECT_NEAR(values[0], shown.high, 1e-12);
  EXPECT_NEAR(values[9], shown.low, 1e-12);
  EXPECT_NEAR(values[2], 0.5, 1e-12);
  EXPECT_NEAR(values[11], 0.1, 1e-12);
}

// Without texts every component shows its display range.
TEST(XYGraphTriangleRangesTest, WithoutTextsTheDisplayRangesAreShown) {
  MixtureCodingScope coding(kCodingActual);
  Fixture f;
  f.graph->hasTexts = false;
  const OoFactorSettings& settings = f.data->GetFactorSettings();
  const std::vector<double> values = f.LabelValues();
  ASSERT_EQ(values.size(), 12u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(values[i], settings.GetFactorRange(i).high, 1e-12) << i;
    EXPECT_NEAR(values[9 + i], settings.GetFactorRange(i).low, 1e-12) << i;
  }
}

}  // namespace
