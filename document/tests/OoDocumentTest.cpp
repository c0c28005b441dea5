/*
 * Checks how a study document answers for its title, analyses, file formats, graph settings,
 * names, column widths and run sheet, and how the model size guard trims a list of terms. The
 * document tests mostly fill a local document's own design through DesignBuilder, act on the
 * document, then read the result back from it or its design. Where analyses are involved, the
 * design is built and PrepareAllAnalyses called before an analysis is made or set. The free
 * functions for column widths, column limits and trimming are called directly, without a document.
 * Two things outlive a test: the text box size hook and the document that GetDocument returns.
 */
#include "document/study/OoDocument.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/TextBoxSize.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include "factors/factor/FactorTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using testsupport::DesignBuilder;

class PathHost : public OoDocumentHost {
 public:
  explicit PathHost(std::string path) : m_path(std::move(path)) {}
  void SetModifiedFlag(bool value) override { modified = value; }
  std::string GetPathName() const override { return m_path; }
  // Starts true, so a false seen after Clear can only have come through SetModifiedFlag.
  bool modified = true;

 private:
  std::string m_path;
};

TEST(OoDocumentTest, TitleNeedsAHostAndRuns) {
  OoDocument document;
  EXPECT_EQ(document.GetTitle(), "Untitled");
  PathHost host("/studies/bake/cake.vqpx");
  document.AttachHost(&host);
  // Without runs the title stays "Untitled" whatever the file.
  EXPECT_EQ(document.GetTitle(), "Untitled");
  // The host was attached before the runs existed, so the title is worked out from the present
  // state: it becomes the last part of the path, without its directories.
  DesignBuilder(document.GetDesign()).Numeric(1).Runs(2).Build();
  EXPECT_EQ(document.GetTitle(), "cake.vqpx");
  // The runs stay in place from here on, so the empty path alone, and then the missing host alone,
  // brings "Untitled" back.
  PathHost unnamed("");
  document.AttachHost(&unnamed);
  EXPECT_EQ(document.GetTitle(), "Untitled");
  document.AttachHost(nullptr);
  EXPECT_EQ(document.GetTitle(), "Untitled");
}

TEST(OoDocumentTest, ClearEmptiesTheStudyAndTheModifiedFlag) {
  OoDocument document;
  PathHost host("a.vqpx");
  document.AttachHost(&host);
  DesignBuilder(document.GetDesign()).Numeric(2).Responses(1).Runs(4).Build();
  document.GetDesign().PrepareAllAnalyses();
  // The path, the analysis and the graph text are set so that the checks after Clear can tell what
  // was emptied from what was kept.
  document.SetFileName(OoFileName("a.vqpx"));
  document.GetOrCreateAnalysis(0);
  document.SetGraphSettingsText("<graphSettings/>");
  // Compared by address, not by content: OoAnalysisData is constructed with a pointer to the
  // design, so it matters that Clear empties the object in place.
  OoDesign* before = &document.GetDesign();

  document.Clear();
  EXPECT_EQ(document.GetAnalysisCount(), 0);
  EXPECT_EQ(document.GetDesign().GetRunCount(), 0);
  EXPECT_FALSE(document.GetFileName().HasPath());
  EXPECT_FALSE(host.modified);
  // The same design object, and the graph text waits for RefreshGraphData.
  EXPECT_EQ(&document.GetDesign(), before);
  EXPECT_EQ(document.GetGraphSettingsText(), "<graphSettings/>");
}

TEST(OoDocumentTest, AnalysisLookups) {
  OoDocument document;
  DesignBuilder(document.GetDesign()).Numeric(2).Responses(2).Runs(4).Build();
  OoDesign& design = document.GetDesign();
  design.PrepareAllAnalyses();
  // With no analyses at all the lookup gives null; once there is one, an unknown id gives the
  // first instead. A caller that needs an exact match must compare the response id of what it
  // gets.
  EXPECT_EQ(document.GetAnalysisById(0), nullptr);

  // The first call makes the analysis of response position 0.
  const std::shared_ptr<OoAnalysisData> made = document.GetOrCreateAnalysis(design.GetResponseId(1));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetResponseId(), design.GetResponseId(0));
  EXPECT_EQ(document.GetAnalysisCount(), 1);

  // Position 1 is one past the only analysis, so this call extends the list. The constructor's 1
  // is a response position, not an id.
  document.SetAnalysis(1, std::make_shared<OoAnalysisData>(&design, 1));
  EXPECT_EQ(document.GetAnalysisById(design.GetResponseId(1)), document.GetAnalysis(1));
  // An id that no analysis has gives the first.
  EXPECT_EQ(document.GetAnalysisById(99), document.GetAnalysis(0));
  // The same id gave the analysis of position 0 while the list was empty; now that an analysis of
  // that response exists, it is the one returned.
  EXPECT_EQ(document.GetOrCreateAnalysis(design.GetResponseId(1)), document.GetAnalysis(1));
}

TEST(OoDocumentTest, EvaluationBeforeAnyRebuildThrows) {
  OoDocument document;
  EXPECT_FALSE(document.HasEvaluation());
  // Caught by hand so that the message can be compared as well as the exception type.
  try {
    document.GetEvaluation();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Evaluation not set!");
  }
}

// VQX8 keeps every kind of study; VQX7 and VQX6 neither simple samples nor
// split plots; none of them 32000 runs or more.
TEST(OoDocumentTest, BinaryFormatsHoldFewerThan32000Runs) {
  struct Case {
    int runs;
    int designType;
    bool hardToChange;
    bool older;
    bool vqx8;
  };
  // 31999 and 32000 stand on either side of the run limit. The two small designs separate the
  // older formats from VQX8, and the last case shows that a split plot gets no exemption from the
  // limit.
  const Case cases[] = {
      {31999, kDesignFullFactorial, false, true, true},      {32000, kDesignFullFactorial, false, false, false},
      {10, kDesignSimpleSample, false, false, true},         {8, kDesignTwoLevelFactorial, true, false, true},
      {32000, kDesignTwoLevelFactorial, true, false, false},
  };
  for (const Case& c : cases) {
    OoDocument document;
    DesignBuilder(document.GetDesign()).Type(c.designType).Numeric(2).Runs(c.runs).Build();
    // One hard-to-change factor is enough to make the study a split plot: the case of 8 runs is
    // refused for its kind, not its size.
    if (c.hardToChange) document.GetDesign().GetFactor(0)->changeClass = kChangeClassHard;
    EXPECT_EQ(document.CanSaveBinaryFormats(), c.older) << c.runs << " " << c.designType;
    EXPECT_EQ(document.CanSaveVqx8(), c.vqx8) << c.runs << " " << c.designType;
  }
}

// The group added is a default one with nothing filled in, so its mere presence rules the format
// out. A new document without runs can be saved.
TEST(OoDocumentTest, Vqx6NeedsNoMixtureGroups) {
  OoDocument document;
  EXPECT_TRUE(document.CanSaveVqx6());
  document.GetDesign().GetMixtureGroups().emplace_back();
  EXPECT_FALSE(document.CanSaveVqx6());
}

TEST(OoDocumentTest, GraphSettingsTextIsAppliedOnce) {
  OoDocument document;
  DesignBuilder(document.GetDesign()).Study(kStudyResponseSurface).Numeric(2).Responses(1).Runs(4).Build();
  OoDesign& design = document.GetDesign();
  design.GetResponse(0)->SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  design.PrepareAllAnalyses();
  document.SetAnalysis(0, std::make_shared<OoAnalysisData>(&design, 0));

  document.SetGraphSettingsText("<graphSettings><graphArea name=\"Model\" index=\"0\"/></graphSettings>");
  document.RefreshGraphData();
  EXPECT_EQ(document.GetGraphSettingsText(), "");
  // Only the graphs whose areas the text holds were made for it: the next
  // save writes no area the file did not have.
  EXPECT_EQ(document.GetAnalysis(0)->FindEffectsGraphData(5), nullptr);
  // The text is collected from the graph data that exist, since the stored settings text is
  // already empty here.
  std::string collected = document.CollectGraphData();
  EXPECT_EQ(collected.find("<graphArea name=\"EffectsNoRestriction\""), std::string::npos);
  EXPECT_EQ(collected.find("Optimization"), std::string::npos);

  // Index 5 found nothing after the first text and finds graph data after this one, which names
  // two more areas.
  document.SetGraphSettingsText(
      "<graphSettings><graphArea name=\"EffectsNoRestriction\" index=\"0\"/><graphArea "
      "name=\"NumericalOptimization\"/></graphSettings>");
  document.RefreshGraphData();
  EXPECT_NE(document.GetAnalysis(0)->FindEffectsGraphData(5), nullptr);
  // A second refresh, now with an empty text, must not drop the graph data made by the first: both
  // areas are still collected below.
  document.RefreshGraphData();
  EXPECT_EQ(document.GetGraphSettingsText(), "");
  // Each graph data that exists writes its graph area, with no label: no text was changed.
  collected = document.CollectGraphData();
  EXPECT_NE(collected.find("<graphArea name=\"EffectsNoRestriction\""), std::string::npos);
  EXPECT_NE(collected.find("<graphArea name=\"NumericalOptimization\">"), std::string::npos);
  EXPECT_EQ(collected.find("<label"), std::string::npos);
  document.ReleaseGraphData();
  // The optimization's graph data are gone with the release.
  EXPECT_EQ(document.CollectGraphData().find("NumericalOptimization"), std::string::npos);
}

TEST(OoDocumentTest, ResponseNamesOfTheChosenPositions) {
  OoDocument document;
  DesignBuilder(document.GetDesign()).Numeric(1).Responses(3).Runs(2).Build();
  OoDesign& design = document.GetDesign();
  design.GetResponse(0)->name = "Yield";
  design.GetResponse(1)->name = "Cost";
  design.GetResponse(2)->name = "Time";
  // The transform is set before either call, so the plain "Time" in the first list shows that a
  // false last argument ignores it.
  OoTransform log;
  log.kind = kTransformNaturalLog;
  design.GetResponse(2)->SetTransform(log);

  OoStringArray names;
  names.push_back("kept");
  // The flags go by response position and names are appended after what the list holds. The fourth
  // flag has no response among the three and adds nothing.
  document.BuildResponseNameList(names, {true, false, true, true}, false);
  EXPECT_EQ(names, (OoStringArray{"kept", "Yield", "Time"}));

  OoStringArray transformed;
  document.BuildResponseNameList(transformed, {false, false, true}, true);
  ASSERT_EQ(transformed.size(), 1U);
  EXPECT_EQ(transformed[0], log.FormatName("Time", 0));
  // Guards the check above: if FormatName gave the bare name back, equality would not show that
  // the transform was applied.
  EXPECT_NE(transformed[0], "Time");
}

TEST(OoDocumentTest, ColumnWidthsGrowWithTheTextBoxWidth) {
  OoDesignColumnSettings settings;
  // Resizing keeps the widths already there: growing from 3 to 5 adds two at the end, and
  // shrinking to 2 cuts from the end.
  settings.factorWidths = {40, 50, 60};
  ResizeFactorColumnWidths(settings, 5);
  // A one-line text box: 10 characters of 8 pixels without a window layer.
  EXPECT_EQ(settings.factorWidths, (OoSortableArray<int>{40, 50, 60, 80, 80}));
  ResizeFactorColumnWidths(settings, 2);
  EXPECT_EQ(settings.factorWidths, (OoSortableArray<int>{40, 50}));

  const TextBoxSizeHook previous = SetTextBoxSizeHook([](int lines) { return OoTextBoxSize{123, 20 * lines}; });
  ResizeResponseColumnWidths(settings, 1);
  EXPECT_EQ(settings.responseWidths, (OoSortableArray<int>{123}));
  // The hook is shared beyond this test, so the earlier one goes back; otherwise later widths
  // would be 123. A failed EXPECT_EQ does not leave the test, so this line is still reached.
  SetTextBoxSizeHook(previous);

  // Together with the factor and response widths left from above, these give the reset something
  // to clear in each field checked.
  settings.chosen = true;
  settings.widths[kColumnBlock] = 30;
  settings.shownKinds.insert(kColumnBlock);
  ResetViewColumnSettings(settings);
  EXPECT_FALSE(settings.chosen);
  EXPECT_TRUE(settings.widths.empty());
  EXPECT_TRUE(settings.shownKinds.empty());
  EXPECT_TRUE(settings.factorWidths.empty());
  EXPECT_TRUE(settings.responseWidths.empty());
}

TEST(OoDocumentTest, RunSheetTakesAndGivesTheShownColumns) {
  OoDocument document;
  DesignBuilder(document.GetDesign()).Numeric(2).Responses(1).Rows({{-1, -1}, {1, 1}}).Build();
  document.GetColumnSettings().shownKinds = {kColumnStdOrder, kColumnBlock, kColumnRunOrder};
  document.GetColumnSettings().chosen = true;

  OoDesignTable table;
  EXPECT_TRUE(document.SetUpDesignTable(table));
  EXPECT_EQ(table.GetDesign().GetRunCount(), 2);
  EXPECT_TRUE(table.IsColumnShown(kColumnBlock));

  table.HideColumnKind(kColumnBlock);
  table.GetDesign().SetFactorValue(0, 0, 0.5, true, true);
  // Cleared so that the true checked below must have been set by ApplyDesignTable.
  document.GetColumnSettings().chosen = false;
  EXPECT_TRUE(document.ApplyDesignTable(table));
  EXPECT_TRUE(document.GetColumnSettings().chosen);
  EXPECT_EQ(document.GetColumnSettings().shownKinds, table.GetLeadColumns());
  // Needed beside the comparison above, which would also hold if the table had failed to hide the
  // column.
  EXPECT_EQ(document.GetColumnSettings().shownKinds.count(kColumnBlock), 0U);
  EXPECT_DOUBLE_EQ((*document.GetDesign().GetFactor(0))[0], 0.5);
}

TEST(OoDocumentTest, RunFeasibilityOfTheEditedRuns) {
  OoDocument document;
  DesignBuilder(document.GetDesign()).Numeric(2).Rows({{-1, -1}, {1, 1}, {0, 0}}).Build();
  // Starts with a stray entry, so an empty list afterwards shows that the check clears it even
  // when there are no constraints.
  OoIndex infeasible{7};
  OoDesignTable table;
  document.SetUpDesignTable(table);
  // No constraints: nothing to check.
  EXPECT_TRUE(document.CheckRunFeasibility(table, infeasible));
  EXPECT_TRUE(infeasible.empty());

  // A + B <= 1 (actual units): the run (1, 1) breaks it once factor A is edited.
  OoConstraint sum;
  sum.SetCoefficient(0, 1.0);
  sum.SetCoefficient(1, 1.0);
  sum.SetAtMost(1.0);
  document.GetDesign().SetConstraints({sum});
  document.SetUpDesignTable(table);
  // The sums A + B are -2, 2 and 0, so run 1 already breaks the limit of 1, yet the check passes:
  // no factor value is flagged as changed.
  EXPECT_TRUE(document.CheckRunFeasibility(table, infeasible));
  // Flags the value of factor A in run 1, counted from 0. The value itself stays the same; the
  // flag alone brings the run into the check.
  table.GetDesign().GetFactor(0)->SetChangeFlag(1, true);
  EXPECT_FALSE(document.CheckRunFeasibility(table, infeasible));
  EXPECT_EQ(infeasible, (OoIndex{1}));
}

TEST(OoDocumentTest, DesignModelColumnLimit) {
  // 1,024,000,000 bytes / (8 bytes x 100,000 runs) = 1,280 columns.
  EXPECT_EQ(DesignModelColumnLimit(100000), 1280);
  // The division would give 12,800,000 columns for 10 runs, so the cap of 32,766 applies. Zero
  // runs give the cap too, without a division by zero.
  EXPECT_EQ(DesignModelColumnLimit(10), 32766);
  EXPECT_EQ(DesignModelColumnLimit(0), 32766);
  // 1,024,000,000 / (8 x 31,250) = 4,096.
  EXPECT_EQ(DesignModelColumnLimit(31250), 4096);
}

TEST(OoDocumentTest, GetDocumentIsOneDocument) {
  // Taken by reference and compared by address, since two equal copies would not do. The row count
  // is that of a document whose tree no earlier test in the process has added to.
  OoDocument& first = GetDocument();
  EXPECT_EQ(&first, &GetDocument());
  EXPECT_EQ(first.GetNodeTree().GetRowCount(), 1);
}

}  // namespace

namespace {

// Builds a model from term texts, added in the order given.
OoUserModel ModelOf(std::initializer_list<const char*> terms) {
  OoUserModel model;
  for (const char* text : terms) model.AddTerm(OoModelTerm(text));
  return model;
}

TEST(OoDocumentTest, SizeGuardDropsTheLastHighTermsFirst) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Runs(20).Build();
  const OoModelSpace space(&design);
  OoUserModel model = ModelOf({"Intercept", "A", "B", "C", "AB", "AC", "BC", "A^2", "B^2", "C^2"});
  ASSERT_EQ(space.CountModelColumns(model, kAllChangeClasses), 10);
  // Taken before the trim, because positions 8 and 9 no longer exist once 8 terms are left.
  const OoModelTerm last = model.GetTerm(9);
  const OoModelTerm beforeLast = model.GetTerm(8);

  // One column per term: 10 columns against a limit of 8 drop two terms.
  EXPECT_EQ(TrimDesignModel(model, space, 10, 8, 0, 3), 8);
  EXPECT_EQ(model.GetTermCount(), 8);
  EXPECT_FALSE(model.Contains(last));
  EXPECT_FALSE(model.Contains(beforeLast));

  // Within the limit nothing goes.
  EXPECT_EQ(TrimDesignModel(model, space, 8, 8, 0, 3), 8);
  EXPECT_EQ(model.GetTermCount(), 8);
}

TEST(OoDocumentTest, SizeGuardStopsWhenNothingCanGo) {
  OoDesign design;
  DesignBuilder(design).Numeric(3).Runs(20).Build();
  const OoModelSpace space(&design);
  // Only main effects are left after the two-factor terms: the guard stops
  // above the limit instead of looping.
  OoUserModel model = ModelOf({"Intercept", "A", "B", "C", "AB", "AC", "BC"});
  // AB, AC and BC go, 7 - 3 = 4, and the limit of 2 is not met. A caller must therefore compare
  // the result with its limit.
  EXPECT_EQ(TrimDesignModel(model, space, 7, 2, 0, 3), 4);
  EXPECT_EQ(model.GetTermCount(), 4);

  // Two components and a process factor C: the component x process terms AC
  // and BC are kept, the blend AB goes, then the pass finds nothing more.
  OoUserModel mixed = ModelOf({"A", "B", "C", "AB", "AC", "BC"});
  // The design behind the space has three numeric factors; the argument 2 is what marks A and B as
  // components. Only AB goes, 6 - 1 = 5, still above the limit of 3.
  EXPECT_EQ(TrimDesignModel(mixed, space, 6, 3, 2, 3), 5);
  EXPECT_FALSE(mixed.Contains(OoModelTerm("AB")));
  EXPECT_TRUE(mixed.Contains(OoModelTerm("AC")));
  EXPECT_TRUE(mixed.Contains(OoModelTerm("BC")));
}

}  // namespace
