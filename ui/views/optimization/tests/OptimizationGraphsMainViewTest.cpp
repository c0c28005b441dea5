// The graphs of numerical optimization and the two tabs of graphical
// optimization reached from the navigation tree under the main view, over
// the quick-start factorial fitted and optimized by the built program.
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/views/optimization/OoOptiClient.h"
#include "ui/views/optimization/OptimizationViews.h"
#include "ui/views/optimization/graphs/OoOptiGraphWindow.h"
#include "ui/views/optimization/graphs/OoOptiGraphsView.h"
#include "ui/views/optimization/graphs/OoOverlayGraphView.h"
#include "ui/views/optimization/graphs/OoOverlaySelectView.h"
#include "ui/views/optimization/tests/PredictionFixture.h"

#include "analysis/response/OoAnalysisData.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/line/OoCubeGraph.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/optimization/OverlayGraph.h"
#include "optimization/OoOptimization.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ProgramRun.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using RegisteredOptimizationViews = RegisteredViews<RegisterOptimizationViews>;

// Takes the study through a real run of the program: SetUp lets it optimize a copy of the
// quick-start design in a temporary folder, loads the file it writes into the document
// GetDocument() returns, and leaves the shell ready for the test to ask for tree nodes. The folder
// is the first member, so it is set up before the shell and goes away after it.
class OptimizationGraphsMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallContourGraph();
    InstallResponseLineGraphs();
    InstallCubeGraph();
    const fs::path folder(config.Root().string());
    // Both inputs are copied because the script is passed by its bare name and the result is
    // looked for in the same folder, so the examples and test data stay untouched.
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", folder / "factorial.vqpx");
    fs::copy_file(fs::path(VQ10_TEST_DATA) / "optimized-quickstart.xml", folder / "optimized-quickstart.xml");
    const testsupport::ProgramRun run =
        testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "optimized-quickstart.xml"}, folder);
    // A fatal failure in SetUp keeps the test body from running, so a failed run is reported with
    // its error output and not as a missing view later.
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    shell.Open("optimization graphs", 900, 600, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    OoDocument& program = GetDocument();
    ASSERT_TRUE(LoadDocumentFile(program, OoFileName((folder / "optimized.vqpx").string()), 0));
    auto analysis = program.GetOrCreateAnalysis(program.GetDesign().GetResponseId(0));
    ASSERT_TRUE(analysis);
    // The loaded analysis is fitted only when its model is not ready yet.
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    // Rebuilt last, once the document is loaded and its first response analyzed, since the test
    // reaches its views through this tree.
    program.GetNodeTree().Rebuild(program, false);
  }

  testsupport::TempConfigFolder config{"vq10-opti-graphs-main"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  RegisteredOptimizationViews optimizationViews;
  MainViewWindow shell;
};

// "Numerical", tab "Graphs": the graphs of the first solution under the
// strip; "Graphical", tabs "Criteria" and "Graphs": the set-up dialog and
// the overlay graph.
TEST_F(OptimizationGraphsMainViewTest, TheTabsFromTheTree) {
  ASSERT_TRUE(shell.Show(kNodeNumericalGraphs, -1));
  auto* graphs = dynamic_cast<OoOptiGraphsView*>(shell.view->GetCurrentView());
  ASSERT_NE(graphs, nullptr);
  ASSERT_NE(graphs->GetGraphWindow(), nullptr);
  // Opening the tab must leave a finished search with its first solution (index 0) current, and
  // the graphs must have followed that same solution.
  EXPECT_TRUE(GetDocument().GetDesign().GetOptimization()->IsSearchDone());
  EXPECT_EQ(GetDocument().GetDesign().GetOptimization()->GetCurrentSolution(), 0);
  EXPECT_EQ(graphs->GetLastFollowed(), 0);
  const fs::path folder = fs::temp_directory_path();
  const std::string numerical = (folder / "numerical-graphs-tab.png").string();
  ASSERT_TRUE(SaveFrameOnlyPng(*shell.frame, numerical));
  testsupport::KeepPicture(numerical);

  ASSERT_TRUE(shell.Show(kNodeGraphicalCriteria, -1));
  auto* criteria = dynamic_cast<OoOverlaySelectView*>(shell.view->GetCurrentView());
  ASSERT_NE(criteria, nullptr);
  ASSERT_NE(dynamic_cast<OoOverlaySelectWindow*>(criteria->GetWindow()), nullptr);
  EXPECT_EQ(criteria->GetSetup().GetListText(), "Y");

  ASSERT_TRUE(shell.Show(kNodeGraphicalGraphs, -1));
  auto* overlay = dynamic_cast<OoOverlayGraphView*>(shell.view->GetCurrentView());
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->GetGraphWindow(), nullptr);
  OoGraph* graph = overlay->GetGraphWindow()->GetFirstGraph();
  ASSERT_NE(graph, nullptr);
  // A MessageGraph is also an OoGraph, so a non-null graph alone would not show that the overlay
  // was drawn; the next check asks for the real kind.
  EXPECT_EQ(dynamic_cast<MessageGraph*>(graph), nullptr);
  EXPECT_NE(dynamic_cast<OverlayGraph*>(graph), nullptr);
  const std::string graphical = (folder / "graphical-graphs-tab.png").string();
  ASSERT_TRUE(SaveFrameOnlyPng(*shell.frame, graphical));
  testsupport::KeepPicture(graphical);
}

}  // namespace
