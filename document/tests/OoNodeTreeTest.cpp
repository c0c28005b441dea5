#include "document/study/OoNodeTree.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;

// A 3^2 response-surface design with two measured responses under polynomial
// rules, and one analysis per response.
void BuildTwoResponseStudy(OoDocument& document, bool holdAllFactors = false) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignCentralComposite)
      .Numeric(2)
      .Responses(2)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
      .ResponseValues(0, {1, 2, 3, 4, 5, 6, 7, 8, 9})
      .ResponseValues(1, {9, 8, 7, 6, 5, 4, 3, 2, 1})
      .Build();
  if (holdAllFactors)
    for (int f = 0; f < design.GetFactorCount(true); ++f) design.GetFactor(f)->heldConstant = true;
  const std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindPolynomial, -1);
  for (int r = 0; r < design.GetResponseCount(); ++r) design.GetResponse(r)->SetAnalysisTraits(*traits);
  design.PrepareAllAnalyses();
  for (int r = 0; r < design.GetResponseCount(); ++r)
    document.SetAnalysis(r, std::make_shared<OoAnalysisData>(&design, r));
}

std::vector<int> RowKinds(const OoNodeTree& tree) {
  std::vector<int> kinds;
  for (unsigned row = 0; tree.GetKindAtRow(row) >= 0; ++row) kinds.push_back(tree.GetKindAtRow(row));
  return kinds;
}

std::vector<int> StepKinds(const OoNode& row) {
  std::vector<int> kinds;
  for (const auto& child : row.children) {
    EXPECT_TRUE(child->hidden);
    kinds.push_back(child->kind);
  }
  return kinds;
}

TEST(OoNodeTreeTest, KindNamesOfTheStepsAreBuiltFromOthers) {
  const OoNodeTree tree;
  EXPECT_EQ(tree.GetKindName(kNodeWholePlotEffects), "Whole-plot Effects");
  EXPECT_EQ(tree.GetKindName(kNodeSubplotEffects), "Subplot Effects");
  EXPECT_EQ(tree.GetKindName(kNodeAnovaReml), "ANOVA (REML)");
  EXPECT_EQ(tree.GetKindName(kNodeAnovaMl), "ANOVA (ML)");
  EXPECT_EQ(tree.GetKindName(kNodeAnovaEms), "ANOVA (EMS)");
  EXPECT_EQ(tree.GetKindName(10), "");
  EXPECT_EQ(tree.GetRowCount(), 0);
}

TEST(OoNodeTreeTest, DesignWithoutRunsIsTheRootAlone) {
  OoDocument document;
  const OoNodeTree& tree = document.GetNodeTree();
  EXPECT_EQ(tree.GetRowCount(), 1);
  EXPECT_EQ(tree.GetNodeAtRow(0), tree.GetRoot());
  EXPECT_EQ(tree.GetRoot()->title, "Notes for Untitled");
  EXPECT_EQ(tree.GetRoot()->icon, 6296);
  EXPECT_EQ(tree.GetKindAtRow(1), -1);
  EXPECT_EQ(tree.GetNodeAtRow(1), nullptr);
  EXPECT_EQ(tree.GetCurrentNode(), tree.GetRoot());
  EXPECT_EQ(tree.GetCurrentRow(), 0);
}

TEST(OoNodeTreeTest, TwoResponsesGiveFifteenRowsInOrder) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);

  const std::vector<int> expected{kNodeNotes,           kNodeDesign,       kNodeSummary,          kNodeGraphColumns,
                                  kNodeEvaluation,      kNodeAnalysis,     kNodeResponse,         kNodeResponse,
                                  kNodeOptimization,    kNodeNumerical,    kNodeGraphical,        kNodePostAnalysis,
                                  kNodePointPrediction, kNodeConfirmation, kNodeCoefficientsTable};
  EXPECT_EQ(RowKinds(tree), expected);
  EXPECT_EQ(tree.GetRowCount(), 15);
  // Image numbers are the row numbers.
  for (unsigned row = 0; row < 15; ++row) EXPECT_EQ(tree.GetNodeAtRow(row)->imageNumber, static_cast<int>(row));

  const std::vector<int> steps{kNodeTransform, kNodeFitSummary,  kNodeModel,
                               kNodeAnova,     kNodeDiagnostics, kNodeModelGraphs};
  for (unsigned row : {6U, 7U}) {
    const std::shared_ptr<OoNode> response = tree.GetNodeAtRow(row);
    EXPECT_EQ(StepKinds(*response), steps);
    EXPECT_EQ(response->index, static_cast<int>(row) - 6);
    EXPECT_EQ(response->currentChild, 0);
  }
  EXPECT_EQ(StepKinds(*tree.GetNodeAtRow(4)),
            (std::vector<int>{kNodeEvaluationModel, kNodeEvaluationResults, kNodeEvaluationGraphs}));
  EXPECT_EQ(StepKinds(*tree.GetNodeAtRow(9)),
            (std::vector<int>{kNodeNumericalCriteria, kNodeNumericalSolutions, kNodeNumericalGraphs}));
  EXPECT_EQ(StepKinds(*tree.GetNodeAtRow(10)), (std::vector<int>{kNodeGraphicalCriteria, kNodeGraphicalGraphs}));

  // Model Graphs of the second response: the step is current, its row shows.
  ASSERT_TRUE(tree.SelectNode(kNodeModelGraphs, 1));
  EXPECT_EQ(tree.GetNodeAtRow(7)->currentChild, 5);
  EXPECT_EQ(tree.GetCurrentRow(), 7);
  EXPECT_EQ(tree.GetCurrentNodeId(), 80001);
  EXPECT_EQ(tree.GetCurrentChildIndex(), 5);
  EXPECT_EQ(tree.GetSiblingCount(), 6);
  EXPECT_TRUE(tree.SelectSibling(2));
  EXPECT_EQ(tree.GetCurrentNode()->kind, kNodeModel);
  EXPECT_FALSE(tree.SelectSibling(6));
  EXPECT_EQ(tree.GetCurrentNode()->kind, kNodeModel);
}

TEST(OoNodeTreeTest, TitlesOfTheRootDesignAndResponses) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  OoNodeTree& tree = document.GetNodeTree();
  const int previousCoding = SetProcessDisplayCoding(kCodingCoded);
  tree.Rebuild(document, false);
  EXPECT_EQ(tree.GetRoot()->title, "Notes for Untitled");
  EXPECT_EQ(tree.GetNodeAtRow(1)->title, "Design (Coded)");
  // Measured but not fitted: the name alone with the plain response icons.
  const std::string name = document.GetDesign().GetResponse(0)->name;
  EXPECT_EQ(tree.GetNodeAtRow(6)->title, "R1:" + name);
  EXPECT_EQ(tree.GetNodeAtRow(6)->icon, 6274);
  EXPECT_FALSE(tree.UpdateTitles(document));
  SetProcessDisplayCoding(kCodingActual);
  EXPECT_TRUE(tree.UpdateTitles(document));
  EXPECT_EQ(tree.GetNodeAtRow(1)->title, "Design (Actual)");
  SetProcessDisplayCoding(previousCoding);
}

TEST(OoNodeTreeTest, EachResponseRowTakesTheTitleOfItsOwnAnalysis) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  OoDesign& design = document.GetDesign();
  design.GetResponse(0)->SetName("Yield");
  design.GetResponse(1)->SetName("Purity");
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  const std::shared_ptr<OoNode> analysis = tree.GetRoot()->Find(kNodeAnalysis, -1);
  ASSERT_NE(analysis, nullptr);
  ASSERT_EQ(analysis->children.size(), 2u);
  EXPECT_EQ(analysis->children[0]->title, "R1:Yield");
  EXPECT_EQ(analysis->children[1]->title, "R2:Purity");
  // Without the first analysis only the second response keeps a row, and
  // the row keeps its own response's title after the titles are renewed.
  document.SetAnalysis(0, nullptr);
  tree.Rebuild(document, false);
  const std::shared_ptr<OoNode> rebuilt = tree.GetRoot()->Find(kNodeAnalysis, -1);
  ASSERT_EQ(rebuilt->children.size(), 1u);
  EXPECT_EQ(rebuilt->children[0]->index, 1);
  EXPECT_EQ(rebuilt->children[0]->title, "R2:Purity");
  design.GetResponse(1)->SetName("Color");
  EXPECT_TRUE(tree.UpdateTitles(document));
  EXPECT_EQ(rebuilt->children[0]->title, "R2:Color");
}

TEST(OoNodeTreeTest, ResponseWithoutDataIsEmpty) {
  OoDocument document;
  OoDesign& design = document.GetDesign();
  DesignBuilder(design).Study(kStudyResponseSurface).Numeric(1).Responses(1).Rows({{-1}, {0}, {1}}).Build();
  design.GetResponse(0)->SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  design.PrepareAllAnalyses();
  document.SetAnalysis(0, std::make_shared<OoAnalysisData>(&design, 0));
  document.GetNodeTree().Rebuild(document, false);
  const std::shared_ptr<OoNode> row = document.GetNodeTree().GetRoot()->Find(kNodeResponse, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->title, "R1:" + design.GetResponse(0)->name + " (Empty)");
  EXPECT_EQ(row->icon, kIconResponseEmpty);
  EXPECT_EQ(row->secondIcon, kIconResponseEmpty2);
}

TEST(OoNodeTreeTest, HeldFactorsLeaveNoEvaluationOrSearch) {
  OoDocument document;
  BuildTwoResponseStudy(document, true);
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  EXPECT_FALSE(tree.HasNode(kNodeEvaluation, -1));
  EXPECT_FALSE(tree.HasNode(kNodeConstraints, -1));
  EXPECT_FALSE(tree.HasNode(kNodeNumerical, -1));
  EXPECT_FALSE(tree.HasNode(kNodeGraphical, -1));
  EXPECT_EQ(tree.GetKindAtRow(4), kNodeAnalysis);
}

TEST(OoNodeTreeTest, SelectingAMissingKindLeavesNoCurrentNode) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  EXPECT_FALSE(tree.SelectNode(kNodeConstraints, -1));
  EXPECT_EQ(tree.GetCurrentNode(), nullptr);
  EXPECT_EQ(tree.GetCurrentNodeId(), 0);
  EXPECT_EQ(tree.GetCurrentRow(), 0);
  EXPECT_TRUE(tree.SelectNode(kNodeNotes, 12));
  EXPECT_EQ(tree.GetCurrentNode(), tree.GetRoot());
}

TEST(OoNodeTreeTest, KeptSelectionRestoresThePositionNotTheStep) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  // The first response shows ANOVA (position 3 of six steps).
  ASSERT_TRUE(tree.SelectNode(kNodeAnova, 0));
  ASSERT_EQ(tree.GetRoot()->Find(kNodeResponse, 0)->currentChild, 3);
  ASSERT_TRUE(tree.SelectNode(kNodeGraphical, -1));

  // The response loses its Fit Summary step: the row keeps position 3,
  // which is Diagnostics now.
  OoDesign& design = document.GetDesign();
  design.GetResponse(0)->SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindFactorial, -1));
  tree.Rebuild(document, true);
  const std::shared_ptr<OoNode> row = tree.GetRoot()->Find(kNodeResponse, 0);
  ASSERT_EQ(row->children.size(), 5U);
  EXPECT_EQ(row->currentChild, 3);
  EXPECT_EQ(row->GetChild(3)->kind, kNodeDiagnostics);
  EXPECT_EQ(tree.GetCurrentNode()->kind, kNodeGraphical);

  // Without keeping, every row starts on its first step.
  tree.Rebuild(document, false);
  EXPECT_EQ(tree.GetRoot()->Find(kNodeResponse, 0)->currentChild, 0);
  EXPECT_EQ(tree.GetCurrentNode(), tree.GetRoot());
}

TEST(OoNodeTreeTest, EquationResponseHasOnlyModelGraphs) {
  OoDocument document;
  BuildTwoResponseStudy(document);
  document.GetDesign().GetResponse(1)->type = kResponseEquation;
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);
  EXPECT_EQ(StepKinds(*tree.GetRoot()->Find(kNodeResponse, 1)), std::vector<int>{kNodeModelGraphs});
}

TEST(OoNodeTreeTest, DesignViewNames) {
  EXPECT_EQ(GetDesignViewName(kNodeDesign, 0), "Layout");
  EXPECT_EQ(GetDesignViewName(kNodeDesign, 1), "Worksheet");
  EXPECT_EQ(GetDesignViewName(kNodeDesign, 2), "Column Info");
  EXPECT_EQ(GetDesignViewName(kNodeDesign, 3), "Default");
  EXPECT_EQ(GetDesignViewName(kNodeSummary, 0), "Default");
}

}  // namespace

// Each response row is titled by its analysis's response; a damaged file's
// repeated id titles every row of that id after its first response.
TEST(OoNodeTreeTest, EachResponseRowIsTitledByTheFirstResponseOfItsId) {
  OoDocument document;
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Numeric(1)
      .Responses(4)
      .Rows({{-1}, {0}, {1}})
      .ResponseValues(0, {1, 2, 3})
      .ResponseValues(1, {3, 1, 2})
      .ResponseValues(2, {2, 3, 1})
      .ResponseValues(3, {5, 4, 6})
      .Build();
  const std::vector<std::string> names{"Yield", "Cost", "Purity", "Colour"};
  const std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindPolynomial, -1);
  for (int r = 0; r < 4; ++r) {
    design.GetResponse(r)->name = names[static_cast<std::size_t>(r)];
    design.GetResponse(r)->SetAnalysisTraits(*traits);
  }
  design.GetResponse(2)->index = design.GetResponse(0)->index;
  design.PrepareAllAnalyses();
  for (int r = 0; r < 4; ++r) document.SetAnalysis(r, std::make_shared<OoAnalysisData>(&design, r));
  OoNodeTree& tree = document.GetNodeTree();
  tree.Rebuild(document, false);

  const std::shared_ptr<OoNode> analysisNode = tree.GetRoot()->Find(kNodeAnalysis, -1);
  ASSERT_NE(analysisNode, nullptr);
  ASSERT_EQ(analysisNode->children.size(), 4U);
  const std::vector<std::string> titles{"R1:Yield", "R2:Cost", "R1:Yield", "R4:Colour"};
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(analysisNode->children[i]->index, static_cast<int>(i));
    EXPECT_EQ(analysisNode->children[i]->title, titles[i]) << i;
    EXPECT_EQ(analysisNode->children[i]->icon, 6274) << i;
  }
  design.GetResponse(0)->index = 7;
  EXPECT_TRUE(tree.UpdateTitles(document));
  EXPECT_EQ(analysisNode->children[2]->title, "R3:Purity");
  EXPECT_FALSE(tree.UpdateTitles(document));
}
