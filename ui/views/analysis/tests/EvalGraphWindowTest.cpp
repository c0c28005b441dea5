// The evaluation's FDS graph window: the threshold its graph gets from d, the
// critical t and s, the quick-start factorial evaluated for A + B, and that
// window with its "FDS" page in a palette, as a person sees it.
//
// Critical values (R): qt(0.975, 10) = 2.228139, qt(0.95, 10) = 1.812461,
// qt(0.975, 5) = 2.570582.
#include "ui/views/analysis/evaluation/OoEvalGraphWindow.h"
#include "ui/views/analysis/evaluation/OoFDSChoices.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "graphs/evaluation/FDSGraph.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "script/ScriptAnalysisCommands.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Keeps the keys passed to Notify in order of arrival, so a test can count the notifications as
// well as tell which control sent them.
class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// An FDS curve of three points, settings of the df given with d = 1, s = 2.
std::shared_ptr<FDSGraphData> ThreePointFds(int df, bool oneSided) {
  // The values are relative variances, of which the graph plots the square roots: 0.04, 0.36 and
  // 1.0 stand for standard errors of 0.2, 0.6 and 1.
  auto fds = std::make_shared<FDSGraphData>();
  fds->fractions = {0.0, 0.5, 1.0};
  fds->values = {0.04, 0.36, 1.0};
  fds->minimum = 0.04;
  fds->average = 0.36;
  fds->maximum = 1.0;
  fds->pointCount = 100;
  OoGraphSettingsRecord settings;
  settings.SetSigma(2.0);
  settings.SetAlpha(0.05);
  settings.SetOneSided(oneSided);
  settings.SetErrorDf(df);
  // The critical t follows from alpha, the side and the df, so it is worked out after all three
  // are set: df 10 at alpha 0.05 gives 2.228139 two-sided and 1.812461 one-sided.
  settings.RecomputeCriticalT();
  settings.SetDelta(OoGraphSettingsRecord::kMean, 1.0);
  fds->SetSettings(settings);
  return fds;
}

class EvalGraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphFDS);
    data->SetResponseKind(kShowFds);
    m_frame = new wxFrame(nullptr, wxID_ANY, "fds graph", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(600, 450);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // wxWidgets queues a top-level frame for deletion rather than deleting it at once; the yield
    // lets pending work run before the next test opens its own frame.
    m_frame->Destroy();
    wxYield();
  }
  // Passes null for the evaluation results, so the curve and the settings are the ones the caller
  // put into fds. The caller ends the window with Destroy.
  OoEvalGraphWindow* Show(const std::shared_ptr<FDSGraphData>& fds) {
    auto* window = new OoEvalGraphWindow(m_frame, data, fds, nullptr, &design);
    window->CreateWnd(nullptr);
    window->SetBounds(OoRect{0, 0, 600, 450}, true);
    return window;
  }

  // Declared before data, which is given its address: members go in reverse order, so the graph
  // data is released while the design still exists.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  wxFrame* m_frame = nullptr;
};

// Covers the side of the test, which changes t, and the two cases with no line: no residual df,
// hence no critical t, and the variance display.
TEST_F(EvalGraphWindowTest, ThresholdIsDOverTOverS) {
  struct Case {
    int df;
    bool oneSided;
    bool variance;
    double threshold;  // missing: no threshold line
  };
  for (const Case& c : {Case{10, false, false, 1 / 2.228139 / 2},  // 0.224403
                        Case{10, true, false, 1 / 1.812461 / 2},   // 0.275868
                        Case{0, false, false, kMissingValue}, Case{10, false, true, kMissingValue}}) {
    const auto fds = ThreePointFds(c.df, c.oneSided);
    fds->showVariance = c.variance ? 1 : 0;
    fds->showInterval = c.variance ? 0 : 1;
    // The graph data is shared by the cases, so the threshold is cleared first; otherwise the
    // value left by the case before could pass for this one's.
    data->SetFdsThreshold(kMissingValue);
    OoEvalGraphWindow* window = Show(fds);
    ASSERT_EQ(window->GetGraphCount(), 1) << c.df;
    auto* graph = dynamic_cast<FDSGraph*>(window->GetFirstGraph());
    ASSERT_NE(graph, nullptr) << c.df;
    if (IsMissing(c.threshold)) {
      EXPECT_EQ(graph->GetThresholdLine(), nullptr) << c.df << " " << c.variance;
    } else {
      EXPECT_NEAR(data->GetFdsThreshold(), c.threshold, 1e-6) << c.df << " " << c.oneSided;
      EXPECT_NE(graph->GetThresholdLine(), nullptr);
    }
    EXPECT_EQ(data->GetFdsData(), fds);
    window->Destroy();
  }
}

// The quick-start factorial evaluated for A + B with the fraction of design
// space on: 8 runs, 3 parameters, 5 residual df.
class EvaluatedFactorialTest : public QuickStartDocumentTest {
 protected:
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the code below would go on with a document that was not set up.
    if (HasFatalFailure()) return;
    // Both preferences are set before the design is evaluated, since the results are made under
    // them.
    fdsOn = std::make_unique<testsupport::ScopedMathFlag>(OoMathPrefs::kCalculateFDS, true);
    variance = std::make_unique<testsupport::ScopedMathFlag>(OoMathPrefs::kUseVarianceForEvaluation, false);
    document.ResetAnalyses();
    ASSERT_TRUE(document.HasEvaluation());
    evaluation = document.GetEvaluation();
    // The model as a script gives it: the intercept completed for the design.
    OoUserModel model("A+B");
    CompleteModelForDesign(model, document.GetDesign());
    // Only the terms and the squares flag are carried over; the rest of the evaluation's model
    // stays as ResetAnalyses left it.
    evaluation->model->terms = model.terms;
    evaluation->model->squaresAdded = model.squaresAdded;
    ASSERT_TRUE(evaluation->EvaluateDesign());
    ASSERT_TRUE(evaluation->GetResults());
    data = evaluation->GetModelGraphData(document.GetDesign());
    data->SetGraphMethod(kGraphFDS);
    data->RefreshFromEvaluation(evaluation->GetResults(), 1.0);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after SetUp failed, when these pointers may still be null;
    // reset does nothing then. Otherwise the preferences go back in the reverse of the order they
    // were set.
    variance.reset();
    fdsOn.reset();
    QuickStartDocumentTest::TearDown();
  }
  const char* FrameTitle() const override { return "FDS graph"; }
  // The window over the results with d, s = 1, alpha 0.05, Mean, two-sided.
  OoEvalGraphWindow* Show(double d) {
    auto fds = std::make_shared<FDSGraphData>();
    auto* window = new OoEvalGraphWindow(m_frame, data, fds, evaluation->GetResults(), &document.GetDesign());
    // Written through a reference after the window is constructed but before CreateWnd. The error
    // df is not set here: the test below expects 5, which comes from the evaluation.
    OoGraphSettingsRecord& settings = fds->settings;
    settings.SetErrorType(OoGraphSettingsRecord::kMean);
    settings.SetOneSided(false);
    settings.SetSigma(1.0);
    settings.SetAlpha(0.05);
    settings.SetDelta(OoGraphSettingsRecord::kMean, d);
    window->CreateWnd(nullptr);
    window->SetBounds(OoRect{0, 0, 640, 520}, true);
    // The condition is never true, so this pumps events up to its limit and lets the window
    // settle.
    PumpUntil([] { return false; }, 30);
    return window;
  }

  std::unique_ptr<testsupport::ScopedMathFlag> fdsOn;
  std::unique_ptr<testsupport::ScopedMathFlag> variance;
  std::shared_ptr<OoEvaluationData> evaluation;
  std::shared_ptr<OoModelGraphData> data;
};

TEST_F(EvaluatedFactorialTest, FractionAtThePrecisionOfTheGraph) {
  // Threshold 1.2 / qt(0.975, 5) = 0.466820. The standard error of the mean
  // is sqrt((1 + a^2 + b^2) / 8) over the square, so the fraction at or below
  // it is pi (8 x 0.466820^2 - 1) / 4 = 0.58384 of the square's area.
  OoEvalGraphWindow* window = Show(1.2);
  ASSERT_EQ(window->GetGraphCount(), 1);
  ASSERT_NE(dynamic_cast<FDSGraph*>(window->GetFirstGraph()), nullptr);
  EXPECT_EQ(window->GetFdsData()->settings.GetErrorDf(), 5);
  EXPECT_NEAR(data->GetFdsThreshold(), 0.466820, 1e-6);
  // The area formula holds because the disc a^2 + b^2 <= 0.743367 has radius 0.862, inside the
  // square's half-width of 1. The tolerance leaves room for a curve of finitely many points.
  EXPECT_NEAR(data->GetFdsFraction(), 0.58384, 0.01);
  bool tShown = false;
  for (const auto& entry : window->GetHolder()->GetLegend().GetEntries())
    tShown = tShown || entry.text == "t(0.05/2,5) = 2.57058";
  EXPECT_TRUE(tShown);
}

TEST_F(EvaluatedFactorialTest, ADTypedOnThePageInItsPaletteRebuildsTheGraph) {
  OoEvalGraphWindow* window = Show(1.2);
  OoFDSChoices choices(window->GetFdsData());
  auto toolbox = std::make_unique<OoToolbox>(m_frame, 32016, "FDS Graph");
  OoFDSChoicesDlg* page = NewFDSChoicesDialog(choices, m_frame);
  toolbox->AddPage(page, "FDS");
  ASSERT_TRUE(toolbox->Place());
  // Clear of the main window, so that both read back whole.
  toolbox->MoveTo(OoPoint{950, 40});
  toolbox->SetValue(OoPropertyKey(32016, "enab"), OoValue(static_cast<std::int32_t>(1)));
  toolbox->SetValue(OoPropertyKey(32016, "show"), OoValue(static_cast<std::int32_t>(1)));
  PumpUntil([&toolbox] { return toolbox->GetFrame()->IsShownOnScreen(); });
  Recorder target;
  // Attached once the palette is up, so the counts below are of the typing alone.
  page->SetListener(&target);
  auto* d = dynamic_cast<wxTextCtrl*>(FindControl(page->GetWindow(), kFdsDeltaEdit));
  ASSERT_NE(d, nullptr);
  const auto type = [d](const std::string& text) {
    // ChangeValue sends no text event; the edit is taken up through the focus-loss event built
    // below, which needs no real keyboard focus.
    d->ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, d->GetId());
    leave.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(leave);
    PumpUntil([] { return false; }, 20);
  };
  type("1.0");
  ASSERT_EQ(target.keys.size(), 1u);
  EXPECT_EQ(target.keys[0].id, kFdsDeltaEdit);
  // The same number as "1.0" in other characters: the count stays at 1, so a changed text alone
  // does not notify.
  type("1");
  EXPECT_EQ(target.keys.size(), 1u);
  // What the view does when told: a new window over the same FDS data.
  const std::shared_ptr<FDSGraphData> fds = window->GetFdsData();
  window->Destroy();
  auto* rebuilt = new OoEvalGraphWindow(m_frame, data, fds, evaluation->GetResults(), &document.GetDesign());
  rebuilt->CreateWnd(nullptr);
  rebuilt->SetBounds(OoRect{0, 0, 640, 520}, true);
  PumpUntil([] { return false; }, 50);
  // No settings are written for the rebuilt window, so the typed d must have reached the shared
  // data: with the old 1.2 the threshold would still be 0.466820.
  EXPECT_NEAR(data->GetFdsThreshold(), 1.0 / 2.570582, 1e-6);  // 0.389017
  const fs::path folder(s_config->Root().string());
  const std::string windowPng = (folder / "fds-graph-window.png").string();
  const std::string pagePng = (folder / "fds-graph-page.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, windowPng));
  ASSERT_TRUE(SaveWindowPng(*toolbox->GetFrame(), pagePng));
  testsupport::KeepPicture(windowPng);
  testsupport::KeepPicture(pagePng);
  // The page holds the address of target, which is declared after toolbox and would be destroyed
  // before it at the end of the scope; the palette is therefore released here.
  toolbox.reset();
}

}  // namespace
