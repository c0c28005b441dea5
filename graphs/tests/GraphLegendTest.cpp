// Legend blocks of graphs: factor sections, coding lines, the program line,
// interval labels and the run lines.
#include "design/object/OoDesign.h"
#include "factors/OoFactorSettings.h"
#include "foundation/OoColor.h"
#include "graphs/OoGraph.h"
#include "graphs/OoGraphData.h"
#include "graphs/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "factors/FactorCodings.h"
#include "preferences/OoColorPrefs.h"
#include "preferences/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using graphtest::PlainGraph;
using graphtest::TestHolder;

std::vector<std::string> Texts(const TestHolder& holder) {
  std::vector<std::string> texts;
  for (const auto& entry : holder.GetLegend().GetEntries()) texts.push_back(entry.text);
  return texts;
}

// The part of each line before " = " (the letter and name of a factor line).
std::vector<std::string> Heads(const TestHolder& holder) {
  std::vector<std::string> heads;
  for (const auto& entry : holder.GetLegend().GetEntries())
    heads.push_back(entry.text.substr(0, entry.text.find(" = ")));
  return heads;
}

class GraphLegendBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedAlpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override { GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_savedAlpha); }

 private:
  OoValue m_savedAlpha;
};

TEST_F(GraphLegendBlocks, AProcessSectionThenTheComponentSection) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(4).Mixture(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& settings = data->GetFactorSettings();
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddFactorLegendLines(settings, *data, -1, {});
  const std::vector<std::string> heads = Heads(holder);
  ASSERT_EQ(heads.size(), 7u) << ::testing::PrintToString(Texts(holder));
  EXPECT_EQ(heads[0], GetDisplayCodingName(1) + " Factors");
  EXPECT_EQ(heads[1], "C: " + settings.GetFactorName(2));
  EXPECT_EQ(heads[2], "D: " + settings.GetFactorName(3));
  EXPECT_EQ(heads[3], GetDisplayCodingName(2) + " Components");
  EXPECT_EQ(heads[4], "E: " + settings.GetFactorName(4));
  EXPECT_EQ(heads[5], "F: " + settings.GetFactorName(5));
  EXPECT_EQ(heads[6], "G: " + settings.GetFactorName(6));
  const auto& entries = holder.GetLegend().GetEntries();
  EXPECT_EQ(entries[0].kind, -1);
  EXPECT_EQ(entries[1].kind, -5);

  // Factor D highlighted, E gray (1-based 5 in the gray list).
  holder.GetLegend().GetEntries().clear();
  graph.AddFactorLegendLines(settings, *data, 3, {5});
  EXPECT_EQ(holder.GetLegend().GetEntries()[2].color, GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor));
  EXPECT_EQ(holder.GetLegend().GetEntries()[4].color, StandardColor(2));
  EXPECT_EQ(holder.GetLegend().GetEntries()[5].color, StandardColor(1));
}

TEST_F(GraphLegendBlocks, ATraceGraphStarsAFactorWithoutACurve) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& settings = data->GetFactorSettings();
  settings.ClearAxes(0);
  data->SetGraphMethod(0);
  data->GetTracedFactors() = {true, false, true};
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddFactorLegendSection(1, settings, *data, -1, {});
  const std::vector<std::string> heads = Heads(holder);
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_EQ(heads[1], "A: " + settings.GetFactorName(0));
  EXPECT_EQ(heads[2], "*B: " + settings.GetFactorName(1));
}

TEST_F(GraphLegendBlocks, CodingLinesAndTheUPseudoNote) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  for (const bool allLPseudo : {false, true}) {
    data->GetFactorSettings().allLPseudo = allLPseudo;
    TestHolder holder;
    PlainGraph graph(&holder, data);
    graph.AddCodingLegend(data->GetFactorSettings());
    const auto& entries = holder.GetLegend().GetEntries();
    ASSERT_EQ(entries.size(), allLPseudo ? 1u : 2u);
    EXPECT_EQ(entries[0].text, "Component Coding: " + GetDisplayCodingName(2));
    EXPECT_EQ(entries[0].color, allLPseudo ? StandardColor(1) : StandardColor(9));
    if (!allLPseudo) {
      EXPECT_EQ(entries[1].text, "Highs/Lows inverted by U_Pseudo coding");
      EXPECT_EQ(entries[1].color, StandardColor(9));
    }
  }
}

TEST_F(GraphLegendBlocks, CodingGroupsInFirstMetOrder) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).Numeric(1).Categoric(1).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->GetFactorSettings().allLPseudo = true;
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddCodingLegend(data->GetFactorSettings());
  EXPECT_EQ(Texts(holder), (std::vector<std::string>{"Component Coding: " + GetDisplayCodingName(2),
                                                     "Factor Coding: " + GetDisplayCodingName(1)}));
}

TEST_F(GraphLegendBlocks, TheProgramLineUntilTheUserReplacesIt) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddProgramNameLine();
  data->SetText(kTextProgramName, "Made by the lab");
  graph.AddProgramNameLine();
  const auto& entries = holder.GetLegend().GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, "Tessaryn\xC2\xAE Software");
  EXPECT_EQ(entries[0].kind, -14);
  EXPECT_EQ(entries[1].text, "Made by the lab");

  TestHolder bare;
  PlainGraph noData(&bare, nullptr);
  noData.AddProgramNameLine();
  EXPECT_EQ(Texts(bare), (std::vector<std::string>{"Tessaryn\xC2\xAE Software"}));
}

TEST_F(GraphLegendBlocks, IntervalEndLabels) {
  EXPECT_EQ(OoGraph::IntervalEndLabel(1, 2, true), "95% CI High*");
  EXPECT_EQ(OoGraph::IntervalEndLabel(2, 1, false), "95% PI Low");
  GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.01));
  EXPECT_EQ(OoGraph::IntervalEndLabel(3, 2, false), "99% TI High");
}

TEST_F(GraphLegendBlocks, RunLinesCutLongComments) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  design.SetRunOrder(2, 4);
  design.SetRunComment(2, "abcdefghijklmnopqrstuvwx");  // 24 characters
  design.SetRunComment(1, "abcdefghijklmnopqrstuvw");   // 23 characters
  TestHolder holder;
  PlainGraph graph(&holder, nullptr);
  graph.AddRunLegend(2, design);
  graph.AddRunLegend(1, design);
  const auto& entries = holder.GetLegend().GetEntries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "Std # 3 Run # 5");
  EXPECT_EQ(entries[1].text, "\"abcdefghijklmnopqrst...\"");
  EXPECT_EQ(entries[1].kind, -9);
  EXPECT_EQ(entries[1].extra, 2);
  EXPECT_EQ(entries[3].text, "\"abcdefghijklmnopqrstuvw\"");
}

}  // namespace
