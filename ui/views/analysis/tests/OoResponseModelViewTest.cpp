/*
 * GoogleTest cases drive the model step of a response's analysis through its view, its window and
 * the controls of its dialog, then check the stored model and the fit. Most of them follow one
 * path: build a small design with known response values, open the view, change the model through a
 * combo or directly in the view's edit data, leave the node, and read the model and the ANOVA
 * results back from the analysis. The edit data holds the choices while the node is open, and
 * leaving is what carries them to the analysis, so stored results are compared after that.
 * Preferences, message modes and model caches lie outside the fixtures, which reset them around
 * tests. A second fixture repeats the path in the full main view with clicks on its tabs, and a
 * few cases call the menu, size and refusal code directly.
 */
#include "ui/views/analysis/model/OoResponseModelView.h"

#include "analysis/regression/OoXRegressData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "analysis/selection/OoStepwiseResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "document/study/OoNodeTree.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelWindow.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "reports/analysis/OoModelTable.h"
#include "ui/views/analysis/model/OoModelListWindow.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

// Joins the term texts with single spaces, so one string comparison checks both the terms and
// their order. An empty model gives an empty string.
std::string Names(const OoUserModel& model) {
  std::string out;
  for (int i = 0; i < model.GetTermCount(); ++i) out += (i > 0 ? " " : "") + model.GetTermText(i);
  return out;
}

// The name is parsed as a one-term model and its first term is compared with the rows, so the
// match is by term and not by spelling. The name must hold at least one term. A term without a row
// gives null, which the callers assert on before they use the result.
std::shared_ptr<OoRegressionTerm> FindTerm(const AnovaResults& results, const std::string& name) {
  const OoModelTerm wanted = OoUserModel(name).GetTerm(0);
  for (const auto& term : results.anovaRows)
    if (term->GetTerm() == wanted) return term;
  return nullptr;
}

// A face-centred central composite design of two factors with three centre
// points: Y 72 at the corners, 62 on the axes, 52, 53, 51 at the centre.
void FaceCentredDesign(OoDocument& document, const OoUserModel& model) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51})
      .Build();
  // The response gets its traits and its model before the analyses are prepared. Tests that change
  // the design afterwards, for instance by giving its runs whole plots, call PrepareAllAnalyses
  // again.
  OoResponse& y = *design.GetResponse(0);
  y.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  y.SetModel(model);
  design.PrepareAllAnalyses();
}

// Each test has one document, one host frame and one view slot. A test fills the document first
// and then calls Open, which reads the first response's index and so needs a design that has one.
// Tests that loop over cases mostly make their own document and view and share just the frame.
class ResponseModelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Caches, preferences and message modes are reached through free functions and outlive a test,
    // so they are put into a known state before anything is built. Without this a test could
    // depend on which one ran before it.
    ClearModelCaches(true, true);
    GetMathPrefs().ResetToDefaults();
    ResetMessageModes();
    InstallWindowDrawingHooks();
    frame = new wxFrame(nullptr, wxID_ANY, "response model", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(800, 520);
    frame->Show();
  }
  void TearDown() override {
    // The view goes before the frame that hosts its window. Destroy only schedules a top-level
    // window for deletion, so wxYield gives the event loop a turn before the drawing hooks are
    // removed. In tests that do not call Open the view is null here.
    OoView::DeleteView(view);
    view = nullptr;
    if (frame != nullptr) frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
    ResetMessageModes();
    ClearModelCaches(true, true);
  }

  // The view of the first response, its window made and shown.
  OoResponseModelView& Open() {
    const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(ResponseId());
    // The replacement counts the fit and then makes it as usual, so results stay real. It is
    // installed before the view exists, so fits made while opening are counted too; tests
    // therefore compare with a count taken after Open and not with zero.
    analysis->SetLeastSquaresFit([this](OoAnalysisData& a, bool quiet) {
      ++fits;
      a.AnalyzeLeastSquares(quiet);
    });
    view = new OoResponseModelView(document, ResponseId());
    // The host pane is set before RebuildWindow, since the window is made inside it. The toolboxes
    // and the bounds follow once there is a window to show and size.
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 800, 520}, true);
    // The condition is never true, so the call serves as a plain wait that lets paint and size
    // events through before a test looks at the controls.
    PumpUntil([] { return false; }, 30);
    return *view;
  }
  // Read from the design at each call and not stored, so it stays right after a test clears the
  // document and builds another design in it.
  int ResponseId() const { return document.GetDesign().GetResponse(0)->index; }
  std::shared_ptr<OoAnalysisData> Analysis() { return document.GetOrCreateAnalysis(ResponseId()); }
  // Asks the view for its current window at each call, because RebuildWindow replaces it and an
  // old dialog pointer must not be kept across that. Null means that the view shows no window or
  // one of another type. The view itself must exist.
  OoModelEditDialog* Dialog() {
    auto* window = dynamic_cast<OoModelWindow*>(view->GetWindow());
    return window != nullptr ? window->GetDialog() : nullptr;
  }
  // Null covers a missing dialog, a dialog without a window and an id that is not a choice
  // control, so one check by the caller covers them all.
  wxChoice* Combo(int id) {
    OoModelEditDialog* dialog = Dialog();
    if (dialog == nullptr || dialog->GetWindow() == nullptr) return nullptr;
    return dynamic_cast<wxChoice*>(FindChildWindow(dialog->GetWindow(), id));
  }
  // An ASSERT that fails in here ends this helper and not the calling test, which goes on with the
  // old selection and then fails in its own checks.
  void ChooseLabel(int id, const std::string& label) {
    wxChoice* choice = Combo(id);
    ASSERT_NE(choice, nullptr) << id;
    const int index = choice->FindString(wxString::FromUTF8(label));
    ASSERT_GE(index, 0) << label;
    // wxChoice::SetSelection sends no event, so the dialog would not notice the new entry. The
    // event a user's choice would cause is built by hand, with the control as its source and the
    // index as its value, and sent to the control's handler.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  // The node left as the main view leaves it.
  bool Leave() {
    // Three outcomes: the view refuses to be deactivated, it has nothing pending and may be left
    // at once, or the pending edit is committed and CanClose has the last word. CanClose is not
    // asked when the commit fails.
    if (!view->Deactivate(true)) return false;
    if (!view->HasPendingEdit()) return true;
    return view->CommitPendingEdit(true) && view->CanClose();
  }
  void KeepPng(const std::string& name) {
    const std::string png = (std::filesystem::temp_directory_path() / name).string();
    // A picture that cannot be written fails the test without ending it, so the checks on the
    // model still run.
    EXPECT_TRUE(SaveWindowPng(*frame, png));
    testsupport::KeepPicture(png);
  }

  // Members are destroyed in reverse order, so the document goes last. The view was made over it
  // and is deleted earlier, in TearDown.
  OoDocument document;
  wxFrame* frame = nullptr;
  OoResponseModelView* view = nullptr;
  // Counts least squares fits made through the function that Open installs. Tests look at the
  // difference between two moments.
  int fits = 0;
  // A pointer, so that recording starts when a test makes the recorder and lasts until the fixture
  // is destroyed.
  std::unique_ptr<MessageBoxRecorder> messages;
};

// In R:
//   A <- c(-1,1,-1,1,-1,1,0,0,0,0,0); B <- c(-1,-1,1,1,0,0,-1,1,0,0,0)
//   y <- c(72,72,72,72,62,62,62,62,52,53,51)
//   deviance(lm(y ~ A + B))                  # 692.9091 on 8 df (7622 / 11)
//   f <- lm(y ~ A * B + I(A^2) + I(B^2)); deviance(f)   # 2 on 5 df
//   coef(f)                                  # A^2 and B^2 both 10, intercept 52
TEST_F(ResponseModelViewTest, TheChosenOrderIsFittedWhenTheNodeIsLeft) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // Made before Open, so the check at the end of the test that no message appeared covers opening,
  // both changes and all three departures.
  messages = std::make_unique<MessageBoxRecorder>();
  OoResponseModelView& v = Open();
  EXPECT_EQ(v.GetTemplateId(), kResponseModelPage);
  ASSERT_NE(Combo(kProcessOrderCombo), nullptr);
  EXPECT_EQ(Combo(kProcessOrderCombo)->GetStringSelection().utf8_string(), "Quadratic");

  ChooseLabel(kProcessOrderCombo, "Linear");
  KeepPng("vq10-response-model-linear.png");
  // Taken after the choice, so the expected difference of one belongs to leaving the node alone.
  const int fitsBefore = fits;
  ASSERT_TRUE(Leave());
  EXPECT_EQ(fits, fitsBefore + 1);
  EXPECT_EQ(Names(Analysis()->GetUserModel()), "Intercept A B");
  std::shared_ptr<AnovaResults> results = Analysis()->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  // Y has the same average at both ends of A and of B, so the two linear terms explain nothing and
  // the residual is the whole sum of squares about the mean: 44226 - 692^2 / 11 = 7622 / 11.
  // Eleven runs less three coefficients leave 8 degrees of freedom.
  EXPECT_NEAR(results->residual.ss, 7622.0 / 11.0, 1e-7);
  EXPECT_EQ(results->residual.df, 8);

  // Back on the node: the quadratic model again.
  view->RebuildWindow(true);
  // The rebuilt window has its own controls, so the combo is looked up again. It must show the
  // stored linear model and not the quadratic one the test began with.
  ASSERT_NE(Combo(kProcessOrderCombo), nullptr);
  EXPECT_EQ(Combo(kProcessOrderCombo)->GetStringSelection().utf8_string(), "Linear");
  ChooseLabel(kProcessOrderCombo, "Quadratic");
  ASSERT_TRUE(Leave());
  results = Analysis()->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  // The quadratic model meets the corners and axes exactly, 52 + 10 + 10 = 72 and 52 + 10 = 62, so
  // what remains is the spread of the centre runs 52, 53, 51 about 52: 0 + 1 + 1 = 2. Eleven runs
  // less six coefficients leave 5 degrees of freedom.
  EXPECT_NEAR(results->residual.ss, 2.0, 1e-9);
  EXPECT_EQ(results->residual.df, 5);
  for (const char* term : {"A^2", "B^2"}) {
    const auto fitted = FindTerm(*results, term);
    ASSERT_NE(fitted, nullptr) << term;
    EXPECT_NEAR(fitted->GetCoefficient(0, true), 10.0, 1e-9) << term;
  }

  // Leaving again without a change fits nothing.
  view->RebuildWindow(true);
  const int fitsAfter = fits;
  ASSERT_TRUE(Leave());
  EXPECT_EQ(fits, fitsAfter);
  EXPECT_TRUE(messages->Ids().empty());
}

// The fit summary asks for the partial quadratic cut: the model becomes the
// candidates cut to order -2 (here 2FI) once per fit summary, and leaving
// fits it. In R: deviance(lm(y ~ A * B)) # 692.9091 (7622 / 11) on 7 df, the
// A, B and AB sums of squares all 0 in this symmetric design.
TEST_F(ResponseModelViewTest, AFitSummaryThatAsksForTheCutReducesTheModelOnce) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // The fit summary is computed before the view opens so that the test can set its flags by hand.
  // The pointer is shared with the analysis, so the view finds these flags when it makes its
  // window.
  ASSERT_TRUE(Analysis()->ComputeFitSummary());
  const std::shared_ptr<OoFitSummaryResults> fit = Analysis()->GetFitSummary();
  ASSERT_NE(fit, nullptr);
  fit->reduceModel = true;
  fit->linearSquaredListed = true;
  fit->quadraticAliased = true;
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_EQ(Names(v.GetEditData()->selected), "Intercept A B AB");
  // Making the window uses up the request. This is what lets a later window on the same fit
  // summary keep the full model.
  EXPECT_FALSE(fit->reduceModel);
  EXPECT_TRUE(v.GetEditData()->pqmAliased);
  // Nothing is stored before the node is left.
  EXPECT_EQ(Names(Analysis()->GetUserModel()), "Intercept A B AB A^2 B^2");
  const int fitsBefore = fits;
  ASSERT_TRUE(Leave());
  EXPECT_EQ(fits, fitsBefore + 1);
  EXPECT_EQ(Names(Analysis()->GetUserModel()), "Intercept A B AB");
  const std::shared_ptr<AnovaResults> results = Analysis()->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  // The four corners are all 72, so AB explains as little as A and B do and the residual equals
  // that of the linear model. One more coefficient takes one degree of freedom: 11 - 4 = 7.
  EXPECT_NEAR(results->residual.ss, 7622.0 / 11.0, 1e-7);
  EXPECT_EQ(results->residual.df, 7);
  // The same fit summary does not cut again; leaving again fits nothing.
  Analysis()->SetUserModel(BuildStandardModel(1, 2, 2));
  // The reference v still names the same view after the rebuild, while the window and the edit
  // data are taken afresh from the analysis, whose model was just set back to the quadratic one.
  view->RebuildWindow(true);
  EXPECT_EQ(Names(v.GetEditData()->selected), "Intercept A B AB A^2 B^2");
}

// A term forced into the model before an automatic selection stays in it
// when the fit summary's cut reduces the model: Intercept A B AB A^2 is
// fitted. In R: f <- lm(y ~ A * B + I(A^2)); deviance(f) # 255.3333 on 6 df;
// coef(f)["I(A^2)"] # 12.66667.
TEST_F(ResponseModelViewTest, AForcedTermIsKeptWhenTheFitSummaryReducesTheModel) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // An automatic method is needed here: with the manual one a new window starts without the forced
  // terms, and A^2 would not be protected from the cut.
  document.GetDesign().GetResponse(0)->selection->method = OoStepwiseChoices::kForward;
  Analysis()->SetForcedTerms(OoUserModel("A^2"));
  ASSERT_TRUE(Analysis()->ComputeFitSummary());
  const std::shared_ptr<OoFitSummaryResults> fit = Analysis()->GetFitSummary();
  ASSERT_NE(fit, nullptr);
  fit->reduceModel = true;
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  // The cut to 2FI takes out both squares of the quadratic model. A^2 stays because it is forced,
  // while B^2 goes.
  EXPECT_EQ(Names(v.GetEditData()->selected), "Intercept A B AB A^2");
  EXPECT_EQ(Names(v.GetEditData()->forced), "A^2");
  ASSERT_NE(Dialog(), nullptr);
  const int row = Dialog()->GetTermList()->FindTermRow("A^2");
  ASSERT_GE(row, 0);
  OoValue status;
  // Column 0 of the term table holds the status of a term, at the row where the term list shows
  // it.
  Dialog()->GetTermTable()->GetCell(0, row, status);
  EXPECT_EQ(status.ToInt(), kTermStatusForced);
  ASSERT_TRUE(Leave());
  EXPECT_EQ(Names(Analysis()->GetUserModel()), "Intercept A B AB A^2");
  const std::shared_ptr<AnovaResults> results = Analysis()->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  // With A, B and AB at zero the fit amounts to two group means. The six runs with A at -1 or 1
  // average 412 / 6 = 68.667, the five with A at 0 average 56, and the difference is the
  // coefficient 12.667. The squares about these means add up to 133.333 + 122 = 255.333.
  EXPECT_NEAR(results->residual.ss, 255.0 + 1.0 / 3.0, 1e-7);
  EXPECT_EQ(results->residual.df, 6);
  const std::shared_ptr<OoRegressionTerm> square = FindTerm(*results, "A^2");
  ASSERT_NE(square, nullptr);
  EXPECT_NEAR(square->GetCoefficient(0, true), 12.0 + 2.0 / 3.0, 1e-9);
}

// Four components over 19 blends (vertices, edge midpoints, face centroids,
// the centroid, four axial points), y a linear blend plus pure squares: the
// Linear+Squared step is significant, so the fit summary of a response
// without a model recommends the partial quadratic model and the model step
// opens on it: the 4 linear blends, the 6 cross products and the 4 squares.
TEST_F(ResponseModelViewTest, ASignificantLinearSquaredStepOpensOnThePartialQuadraticModel) {
  // Partial quadratic terms are allowed before the candidates are built, and the setting lasts for
  // the rest of the test.
  testsupport::ScopedPreference pqm(GetMathPrefs(), OoMathPrefs::kAllowPQMTerms, OoValue(std::int32_t{1}));
  std::vector<std::vector<double>> rows;
  // Each value of mask from 1 to 15 is one non-empty subset of the components, and its k members
  // share the blend equally. Mask 5, for example, has bits 0 and 2 set and gives 0.5, 0, 0.5, 0.
  // That makes 15 blends.
  for (int mask = 1; mask < 16; ++mask) {
    const int k = __builtin_popcount(static_cast<unsigned>(mask));
    if (k == 4 && mask != 15) continue;
    std::vector<double> point(4, 0.0);
    for (int j = 0; j < 4; ++j)
      if (mask & (1 << j)) point[static_cast<std::size_t>(j)] = 1.0 / k;
    rows.push_back(point);
  }
  for (int j = 0; j < 4; ++j) {
    // Each axial blend has one component at 5/8 and three at 1/8, so the sum is still 1. Eighths
    // are exact in binary, and no rounding enters the sum.
    std::vector<double> axial(4, 1 / 8.0);
    axial[static_cast<std::size_t>(j)] = 5 / 8.0;
    rows.push_back(axial);
  }
  std::vector<double> y;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The sine adds a disturbance of at most 0.01 that is the same in every run of the test. It
    // keeps the residual from vanishing, without which the significance of a step could not be
    // judged sensibly.
    double v = 0.01 * std::sin(37.0 * static_cast<double>(r));
    // Component j has the linear coefficient 10(j + 1), and all squares have 40. The pure second
    // component thus gives 20 + 40 = 60, and the centroid 0.25 * 100 + 4 * 40 / 16 = 35, each plus
    // its sine.
    for (std::size_t j = 0; j < 4; ++j)
      v += 10.0 * static_cast<double>(j + 1) * rows[r][j] + 40.0 * rows[r][j] * rows[r][j];
    y.push_back(v);
  }
  OoDesign& design = document.GetDesign();
  DesignBuilder(design).Study(kStudyMixture).Mixture(4).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  OoResponse& response = *design.GetResponse(0);
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindScheffe, -1));
  response.traits->SetDesignModel(BuildStandardModel(2, 2, 4, -1, false, true));
  // The candidates go into the traits while the response's own model stays empty. The opening
  // model can then come only from the fit summary's recommendation, and the assertion on hasModel
  // guards that premise.
  response.SetModel(OoUserModel());
  design.PrepareAllAnalyses();
  ASSERT_FALSE(response.hasModel);
  OoResponseModelView& v = Open();
  const std::shared_ptr<OoFitSummaryResults> fit = Analysis()->GetFitSummary();
  ASSERT_NE(fit, nullptr);
  EXPECT_TRUE(fit->partialQuadraticRecommended);
  EXPECT_FALSE(fit->reduceModel);
  ASSERT_NE(v.GetEditData(), nullptr);
  const OoUserModel& selected = v.GetEditData()->selected;
  EXPECT_EQ(selected.GetTermCount(), 14) << Names(selected);
  int squares = 0;
  // Counting the flagged terms shows that the 14 terms include the four pure squares, which the
  // total alone would not prove.
  for (const OoModelTerm& term : selected.terms)
    if (term.HasFlaggedMonomial()) ++squares;
  EXPECT_EQ(squares, 4) << Names(selected);
  EXPECT_EQ(v.GetEditData()->mixtureOrder, kOrderTwoFactorOrPartialQuadratic);
  KeepPng("vq10-response-model-partial-quadratic.png");
}

// Cubic candidates over a face-centred design: A and B only take -1, 0 and
// 1, so A^3 = A and B^3 = B and no fit of the fit summary estimates them.
TEST_F(ResponseModelViewTest, CandidatesTheFitSummaryCouldNotEstimateAreMarked) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // Only the candidates are raised to cubic; the response keeps its quadratic model.
  document.GetDesign().GetResponse(0)->traits->SetDesignModel(BuildStandardModel(1, 3, 2));
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  ASSERT_NE(Analysis()->GetFitSummary(), nullptr);
  // The full cubic in two factors has the intercept, two linear terms, three of second order and
  // four of third order: 1 + 2 + 3 + 4 = 10.
  EXPECT_EQ(v.GetEditData()->master.GetTermCount(), 10);
  // Just the pure cubes are listed. A^2 B and A B^2 differ from B and A on the axes, where one of
  // the factors is 0, so the nine distinct points can still estimate them.
  EXPECT_EQ(Names(v.GetEditData()->fitSummaryAliased), "A^3 B^3");
  EXPECT_FALSE(v.GetEditData()->pqmAliased);
  ASSERT_NE(Dialog(), nullptr);
  wxWindow* note = FindChildWindow(Dialog()->GetWindow(), kModelNote);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetLabel().utf8_string(),
            "Terms with red tilde icons (~) were either aliased or not estimated in the Fit Summary calculations.");
  KeepPng("vq10-response-model-unestimated.png");
}

// The terms forced into the model come back on the next visit while the
// response keeps an automatic selection method; a manual method starts
// without forced terms.
TEST_F(ResponseModelViewTest, ForcedTermsAreKeptForTheNextVisit) {
  const struct {
    int method;
    const char* forcedAgain;
  } cases[] = {{OoStepwiseChoices::kForward, "A"}, {OoStepwiseChoices::kManual, ""}};
  for (const auto& c : cases) {
    // Each case has its own document and view, so nothing forced in the first case reaches the
    // second. The view is declared after the document and is therefore destroyed before it.
    OoDocument own;
    FaceCentredDesign(own, BuildStandardModel(1, 2, 2));
    OoResponse& y = *own.GetDesign().GetResponse(0);
    y.selection->method = c.method;
    const std::shared_ptr<OoAnalysisData> analysis = own.GetOrCreateAnalysis(y.index);
    OoResponseModelView ownView(own, y.index);
    std::string reason;
    ASSERT_TRUE(ownView.CanCreateWindow(reason)) << reason;
    ownView.SetHostPane(frame);
    ownView.RebuildWindow(false);
    ASSERT_NE(ownView.GetEditData(), nullptr);
    EXPECT_TRUE(ownView.GetEditData()->forced.IsEmpty());
    // Forcing a term in the edit data is enough to leave a pending edit, which the check after
    // Deactivate relies on. Nothing goes through the dialog.
    ownView.GetEditData()->ForceTerm(OoModelTerm("A"));
    ASSERT_TRUE(ownView.Deactivate(true));
    ASSERT_TRUE(ownView.HasPendingEdit()) << c.method;
    ASSERT_TRUE(ownView.CommitPendingEdit(true) && ownView.CanClose()) << c.method;
    // The forced term is stored under both methods. The difference shows in the next window, which
    // takes it up again for kForward and starts with an empty list for kManual.
    EXPECT_EQ(Names(analysis->GetForcedTerms()), "A") << c.method;
    ownView.RebuildWindow(false);
    ASSERT_NE(ownView.GetEditData(), nullptr);
    EXPECT_EQ(Names(ownView.GetEditData()->forced), c.forcedAgain) << c.method;
    // All cases share the fixture's frame as host pane, so each one removes its window before the
    // next puts its own there.
    ownView.DestroyWindow();
  }
}

// After a forward selection that entered A and B, accepting Intercept A A^2
// records A^2 as added and B as removed by hand.
TEST_F(ResponseModelViewTest, AcceptingAModelRecordsTheHandEditsOfASelection) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  Analysis()->GetSelectionSettings().method = OoStepwiseChoices::kForward;
  OoStepwiseResults& log = Analysis()->GetSelectionLog();
  // The log is filled by hand with two steps that each enter a term, in place of running a
  // selection. Accepting a model is then compared with what these steps say.
  for (const char* name : {"A", "B"}) {
    OoSelectionStep step;
    step.term = OoModelTerm(name);
    step.added = true;
    log.steps.push_back(step);
  }
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  v.GetEditData()->selected = OoUserModel("Intercept A A^2");
  // The model is replaced without using the dialog, so the test marks the change itself.
  v.GetEditData()->modified = true;
  ASSERT_TRUE(Leave());
  EXPECT_EQ(Names(Analysis()->GetUserModel()), "Intercept A A^2");
  // A is in both the log and the accepted model and counts as neither. A^2 is only in the model,
  // so it was added; B is only in the log, so it was removed. The intercept has no step in the log
  // and still is not reported as added.
  EXPECT_EQ(Analysis()->GetSelectionLog().manuallyAdded, OoStepwiseResults::TermSet{OoModelTerm("A^2")});
  EXPECT_EQ(Analysis()->GetSelectionLog().manuallyRemoved, OoStepwiseResults::TermSet{OoModelTerm("B")});
}

TEST_F(ResponseModelViewTest, AnEmptyModelKeepsTheUserOnTheNode) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  // Takes the message box in place of a user, so the text can be compared. It is made after Open,
  // so nothing shown while opening gets into the comparison.
  MessageBoxRecorder boxes;
  v.GetEditData()->selected.Clear();
  v.GetEditData()->modified = true;
  // CanClose is asked directly, without Deactivate or a commit before it, so both the refusal and
  // its message come from this call.
  EXPECT_FALSE(v.CanClose());
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "You have chosen a Model that is empty! Please reselect a Model by selecting at least one term."}));
}

TEST_F(ResponseModelViewTest, RefusalsGiveTheirReasonInPlaceOfTheWindow) {
  const struct {
    const char* what;
    bool data;
    bool failingFit;
    const char* reason;
  } cases[] = {
      {"no data", false, false, "The response column doesn't have any data. Please enter data in the response column."},
      {"failing fit", true, true, "No response data."},
      {"equation", true, false, "Equation Only response"},
  };
  for (const auto& c : cases) {
    OoDocument own;
    if (c.data) {
      FaceCentredDesign(own, BuildStandardModel(1, 2, 2));
    } else {
      // Four runs are laid out but no response value is given, which is the state the first reason
      // speaks of.
      DesignBuilder(own.GetDesign()).Study(kStudyResponseSurface).Numeric(2).Responses(1).Runs(4).Build();
      OoResponse& y = *own.GetDesign().GetResponse(0);
      y.SetAnalysisTraits(*own.GetDesign().MakeAnalysisTraits(kModelKindPolynomial, -1));
      own.GetDesign().PrepareAllAnalyses();
    }
    // The label of a case also selects its setup here, so renaming "equation" in the table would
    // silently skip the simulation.
    if (std::string(c.what) == "equation") {
      OoSimulation equation;
      equation.mMode = kSimulationEquationOnly;
      own.GetDesign().GetResponse(0)->SetSimulation(equation);
    }
    const int id = own.GetDesign().GetResponse(0)->index;
    const std::shared_ptr<OoAnalysisData> analysis = own.GetOrCreateAnalysis(id);
    // The fit is replaced by one that throws. Its text must come back as the reason for refusal,
    // which means that CanCreateWindow turns the exception into an answer and does not let it out.
    if (c.failingFit)
      analysis->SetLeastSquaresFit([](OoAnalysisData&, bool) { throw std::runtime_error("No response data."); });
    OoResponseModelView ownView(own, id);
    std::string reason;
    EXPECT_FALSE(ownView.CanCreateWindow(reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

TEST_F(ResponseModelViewTest, AnInversePowerOfAFactorFromZeroShiftsTheFactor) {
  const struct {
    double low;
    std::vector<std::string> messages;
    double shift;
  } cases[] = {
      {0.0, {"For factor A, a positive constant of 0.0200 will be added to the values"}, 0.02},
      {1.0, {}, 0.0},
  };
  for (const auto& c : cases) {
    OoDocument own;
    FaceCentredDesign(own, BuildStandardModel(1, 1, 2));
    OoFactor& a = *own.GetDesign().GetFactor(0);
    // The range is 0 to 2 in the first case and 1 to 3 in the second. Only the first contains
    // zero, where A^-1 has no value, so a shift of 0.02 and its message are expected there and
    // neither in the second.
    a.low = c.low;
    a.high = c.low + 2.0;
    OoResponseModelView ownView(own, own.GetDesign().GetResponse(0)->index);
    std::string reason;
    ASSERT_TRUE(ownView.CanCreateWindow(reason)) << reason;
    ownView.SetHostPane(frame);
    ownView.RebuildWindow(false);
    ASSERT_NE(ownView.GetEditData(), nullptr);
    OoUserModel inverse = InterceptModel();
    // The exponent list gives the first factor the power -1. InsertSorted places each term by the
    // model's own order, and the assertion on the names confirms that the model is the intended
    // one before the check runs.
    inverse.InsertSorted(OoModelTerm(OoTerm::FromExponents({-1})));
    inverse.InsertSorted(OoModelTerm("B"));
    ownView.GetEditData()->selected = inverse;
    ASSERT_EQ(Names(inverse), "Intercept A^-1 B");
    MessageBoxRecorder boxes;
    ownView.CheckInverseTermShift();
    EXPECT_EQ(boxes.Texts(), c.messages) << c.low;
    // The shift is kept on the factor itself and not in the edit data, so it is read from the
    // design.
    EXPECT_NEAR(a.inverseCorrection, c.shift, 1e-12) << c.low;
    ownView.DestroyWindow();
  }
}

TEST_F(ResponseModelViewTest, CommandsThatRefreshAndHelpTexts) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // No host pane is set and no window is made: both questions are answered by the view alone.
  OoResponseModelView plain(document, ResponseId());
  const struct {
    int id;
    bool refresh;
  } cases[] = {{101, false}, {3227, false}, {5277, false}, {6001, false}, {6019, false},
               {103, true},  {105, true},   {7000, false}, {32010, false}};
  // Of the ids listed just 103 and 105 ask for a refresh, and the id is the only part of the key
  // that varies.
  for (const auto& c : cases) EXPECT_EQ(plain.NeedsRefreshAfter(OoPropertyKey(c.id, 0)), c.refresh) << c.id;
  EXPECT_EQ(plain.GetHelpMessage(1000), "Show Base Point Tool for Cox models");
  // An id without a text of its own gets the fallback text and not an empty string.
  EXPECT_EQ(plain.GetHelpMessage(1001), "Missing help message");
}

// The stored method 0 means that none has been chosen, so the recommended one is taken: 3 gives 3
// and 2 gives 2. A stored 2 wins over a recommended 3. Where maximum likelihood is not allowed its
// item is left out, and the result is 3 even though 2 is both stored and recommended.
TEST(EstimationMethodMenu, RecommendedMethodAndTheMLItem) {
  const struct {
    int method;
    int recommended;
    bool allowed;
    std::vector<std::string> texts;
    int chosen;
  } cases[] = {
      {0,
       3,
       true,
       {"&Restricted Maximum Likelihood (small designs) RECOMMENDED", "&Maximum Likelihood (large designs)"},
       3},
      {2,
       3,
       true,
       {"&Restricted Maximum Likelihood (small designs) RECOMMENDED", "&Maximum Likelihood (large designs)"},
       2},
      {0,
       2,
       true,
       {"&Restricted Maximum Likelihood (small designs)", "&Maximum Likelihood (large designs) RECOMMENDED"},
       2},
      {2, 2, false, {"&Restricted Maximum Likelihood"}, 3},
  };
  for (const auto& c : cases) {
    OoMenu menu;
    BuildEstimationMethodMenu(menu, c.method, c.recommended, c.allowed);
    std::vector<std::string> texts;
    std::vector<int> commands;
    for (const OoMenu::Item& item : menu.GetItems()) {
      texts.push_back(item.text);
      commands.push_back(item.commandId);
    }
    EXPECT_EQ(texts, c.texts);
    // Restricted maximum likelihood comes first with command 6020 and maximum likelihood last with
    // 6021. With a single item, first and last are the same, so the last is checked only where
    // both are present.
    EXPECT_EQ(commands.front(), 6020);
    if (c.allowed) {
      EXPECT_EQ(commands.back(), 6021);
    }
    OoValue value;
    // The menu gives its current choice as a value under the estimation method key, without any
    // item being clicked.
    ASSERT_TRUE(menu.GetValue(OoPropertyKey(kEstimationMethodKey, 0), value));
    EXPECT_EQ(value.ToInt(), c.chosen);
  }
}

TEST_F(ResponseModelViewTest, ModelsBeyondTheRegressionsReachAreRefused) {
  // Two limits are tested. More than 32766 columns are refused whatever the number of
  // observations. Below that, the matrix of eight-byte numbers decides: one observation fewer
  // turns the refusal at 4000 into acceptance at 3999. The last case shows that 32766 itself is
  // still allowed.
  const struct {
    int columns;
    double observations;
    bool allowed;
    std::vector<std::string> messages;
  } cases[] = {
      {32767,
       10,
       false,
       {"The size of the regression matrix [32767] chosen for this calculation is greater than the maximum value of "
        "32766.\n\nPlease choose a smaller model."}},
      // 4000 x 32001 x 8 = 1,024,032,000 bytes.
      {32001,
       4000,
       false,
       {"The number of potential model terms, 32001, for the current model exceeds computational limits.\n\nPlease "
        "choose a smaller model with 32766 terms or less."}},
      // 3999 x 32001 x 8 = 1,023,775,992 bytes.
      {32001, 3999, true, {}},
      {32766, 10, true, {}},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so an allowed size must show no message at all and cannot pass
    // because of an earlier one.
    MessageBoxRecorder boxes;
    EXPECT_EQ(ModelSizeAllowed(c.columns, c.observations), c.allowed) << c.columns;
    EXPECT_EQ(boxes.Texts(), c.messages) << c.columns;
  }
}

TEST_F(ResponseModelViewTest, ADefinitiveScreeningModelIsCutToQuadraticOnTheFirstWindowOnly) {
  DesignBuilder(document.GetDesign())
      .Study(kStudyResponseSurface)
      .Rows(
          {{0, 1, 1}, {0, -1, -1}, {1, 0, -1}, {-1, 0, 1}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 1}, {-1, -1, -1}, {0, 0, 0}})
      .Responses(1)
      .ResponseValues(0, {10, 12, 15, 11, 9, 14, 20, 5, 12})
      .Build();
  OoDesign& design = document.GetDesign();
  design.designType = kDesignDefinitiveScreening;
  OoResponse& y = *design.GetResponse(0);
  y.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  // The response's own model is linear, so the quadratic terms found after opening were put there
  // by the view and not read from the response.
  y.SetModel(BuildStandardModel(1, 1, 3));
  design.PrepareAllAnalyses();
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_TRUE(v.IsScreeningTruncated());
  EXPECT_TRUE(v.GetEditData()->screeningCut);
  EXPECT_EQ(v.GetEditData()->selected.GetMaxDegree(true), 2);
  EXPECT_TRUE(v.GetEditData()->selected.Contains(OoModelTerm("A^2")));
  // Leaving at the cut order asks whether to select (message 394): No.
  {
    // The recorder answers with 0, which is the No described above. It lives in a block of its
    // own, so it ends before the next window is made.
    MessageBoxRecorder boxes(0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{394}));
  }
  // Declining the selection does not undo the cut: the model of second order is stored all the
  // same.
  EXPECT_EQ(Analysis()->GetUserModel().GetMaxDegree(true), 2);
  // A later window starts from the response's model as it is, uncut.
  Analysis()->SetUserModel(BuildStandardModel(1, 1, 3));
  const OoModelEditData* first = v.GetEditData().get();
  view->RebuildWindow(true);
  // Confirms that the rebuild made a model window before its edit data is examined.
  ASSERT_NE(dynamic_cast<OoModelWindow*>(view->GetWindow()), nullptr);
  ASSERT_NE(v.GetEditData().get(), first);
  EXPECT_FALSE(v.GetEditData()->screeningCut);
  EXPECT_EQ(Names(v.GetEditData()->selected), "Intercept A B C");
}

TEST_F(ResponseModelViewTest, ACoxModelOfAPseudoCodedMixtureSwitchesToRealCoding) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 30, 18, 22, 27, 21})
      .Build();
  OoResponse& y = *design.GetResponse(0);
  y.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindScheffe, -1));
  y.SetModel(BuildStandardModel(2, 2, 3));
  design.PrepareAllAnalyses();
  OoResponseModelView& v = Open();
  EXPECT_EQ(v.GetTemplateId(), kResponseMixtureModelPage);
  ASSERT_TRUE(v.IsBasePointAllowed());
  // The coding is 0 before the switch and must be 1 after it. Asserting the start value makes the
  // later check evidence of a change.
  ASSERT_EQ(Analysis()->GetCalcCoding(), 0);
  // Made after Open, so the first message recorded comes from choosing the Cox model.
  MessageBoxRecorder boxes;
  ChooseLabel(kModelKindCombo, "Cox");
  ASSERT_FALSE(boxes.Ids().empty());
  EXPECT_EQ(boxes.Ids().front(), 102);
  EXPECT_EQ(boxes.Texts().front(),
            "Switching the current mixture coding for Analysis from Pseudo to Real.\n\nA Cox model requires that Real "
            "coding must be used for Mixture Components.");
  EXPECT_EQ(Analysis()->GetCalcCoding(), 1);
  // The base point of the Cox model may be shown.
  EXPECT_EQ(v.GetShowBasePoint(), 1);
  KeepPng("vq10-response-model-cox.png");
}

// "Calculate Effects Graphs" is offered where the analysis can calculate
// effects graphs: on a factorial response, where a click asks the main frame
// for the graphical selection of that response, and, with numeric selection
// preferred, with its tooltip; not on a response-surface response.
TEST_F(ResponseModelViewTest, TheEffectsGraphsButtonIsOfferedOnlyWhereEffectsGraphsCanBeCalculated) {
  struct Case {
    bool factorial;
    bool numericSelection;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.factorial ? "factorial" : "surface") + (c.numericSelection ? ", numeric" : ""));
    // The passes share the fixture's document, unlike the loops that make their own, so the
    // previous design and the cached models are cleared before the next one is built.
    document.Clear();
    ClearModelCaches(true, true);
    GetMathPrefs().SetValue(OoMathPrefs::kUseNumericSelection, OoValue(std::int32_t{c.numericSelection ? 1 : 0}));
    if (c.factorial) {
      OoDesign& design = document.GetDesign();
      DesignBuilder(design)
          .Study(kStudyFactorial)
          .Type(kDesignTwoLevelFactorial)
          .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
          .Responses(1)
          .ResponseValues(0, {10, 14, 11, 19, 9, 15, 12, 18})
          .Build();
      OoResponse& y = *design.GetResponse(0);
      y.curvature = false;
      // The design and the response both get the factorial traits, and the response takes a copy
      // of the design's.
      design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
      y.SetAnalysisTraits(*design.GetAnalysisTraits());
      y.SetModel(OoUserModel("Intercept A B"));
      design.PrepareAllAnalyses();
    } else {
      FaceCentredDesign(document, OoUserModel("Intercept A B"));
    }
    // Open overwrites the pointer, so the view of the previous pass is deleted first; TearDown
    // would reach only the last one. On the first pass the pointer is null.
    OoView::DeleteView(view);
    view = nullptr;
    Open();
    ASSERT_NE(Dialog(), nullptr);
    wxWindow* button = FindChildWindow(Dialog()->GetWindow(), kEffectsGraphsButton);
    ASSERT_NE(button, nullptr);
    // The button exists in the dialog in all three passes, and what differs is whether it is
    // shown. A hidden button is not clicked, so the pass for the surface design ends here.
    EXPECT_EQ(button->IsShown(), c.factorial);
    if (!c.factorial) continue;
    EXPECT_EQ(button->GetToolTipText().utf8_string(),
              c.numericSelection ? "Click here to calculate effects graphs for graphical model selection." : "");
    testsupport::MainFrameRecorder frameMessages;
    MessageBoxRecorder boxes;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    // The message must carry this response's id, since the main frame has to know which response
    // to open for the selection.
    EXPECT_TRUE(frameMessages.Has(kMsgGraphicalSelection, static_cast<std::uint64_t>(ResponseId())));
    EXPECT_TRUE(boxes.Ids().empty());
  }
  GetMathPrefs().ResetToDefaults();
}

// A split-plot factorial whose three-level categoric factor B changes
// within whole plots holding levels 1 and 3 and not within those holding
// level 2 twice: its two effect columns fall in different strata (the first
// has zero totals in every whole plot, the second has not), so a click on
// "Calculate Effects Graphs" says why the effects graphs cannot be made.
TEST_F(ResponseModelViewTest, EffectsGraphsOfATermSpanningTheStrataAreRefusedWithTheirReason) {
  // Whole plots of two runs: A hard to change, B's levels 0 and 2, or 1 twice.
  const std::vector<std::vector<double>> rows = {{-1, 0}, {-1, 2}, {1, 0},  {1, 2},  {-1, 1}, {-1, 1},
                                                 {1, 1},  {1, 1},  {-1, 0}, {-1, 2}, {1, 0},  {1, 2}};
  OoDesign& design = document.GetDesign();
  // Factor B is entered by a level index that starts at zero, so 0, 1 and 2 in the rows stand for
  // the levels 1, 2 and 3 named above.
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Numeric(1)
      .Categoric(1, 3)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {10, 14, 11, 19, 9, 15, 12, 18, 13, 16, 12, 17})
      .Build();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  // Two neighbouring runs share a whole plot, numbered from 1: runs 0 and 1 get plot 1, and runs
  // 10 and 11 get plot 6. The rows are ordered so that A is constant in each pair, as a factor
  // that is hard to change must be.
  for (int run = 0; run < static_cast<int>(rows.size()); ++run) design.SetRunGroup(run, run / 2 + 1);
  OoResponse& y = *design.GetResponse(0);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  y.SetAnalysisTraits(*design.GetAnalysisTraits());
  y.SetModel(OoUserModel("Intercept A B"));
  design.PrepareAllAnalyses();
  Open();
  ASSERT_TRUE(Analysis()->IsMixedModel());
  wxWindow* button = FindChildWindow(Dialog()->GetWindow(), kEffectsGraphsButton);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsShown());
  testsupport::MainFrameRecorder frameMessages;
  MessageBoxRecorder boxes;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  // Take the contrasts -1, 0, 1 and 1, -2, 1 over B's levels as an example. The first adds up to 0
  // in every plot; the second gives 2 in a plot with levels 1 and 3 and -4 in one with level 2
  // twice. No request may reach the main frame in this case.
  EXPECT_FALSE(frameMessages.Has(kMsgGraphicalSelection, static_cast<std::uint64_t>(ResponseId())));
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgEffectsGraphsNotOrthogonal}));
  EXPECT_EQ(boxes.Texts().front(), "Due to non-orthogonality in the design the effects graphs cannot be calculated.");
}

TEST_F(ResponseModelViewTest, AMixedModelGetsTheEstimationMethodMenu) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  // A is hard to change: its runs lie in one whole plot per level.
  OoDesign& design = document.GetDesign();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  // One entry per run, in the row order of the face-centred design: A is -1 in plot 1, 1 in plot 2
  // and 0 in plot 3.
  const int groups[] = {1, 2, 1, 2, 1, 2, 3, 3, 3, 3, 3};
  for (int r = 0; r < 11; ++r) design.SetRunGroup(r, groups[r]);
  // The helper has already prepared the analyses for a design without whole plots, so they are
  // prepared again after the change class and the groups are set.
  design.PrepareAllAnalyses();
  OoResponseModelView& v = Open();
  ASSERT_TRUE(Analysis()->IsMixedModel());
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_EQ(v.GetEditData()->ownerFlag1, 1);
  OoMenu* menu = v.GetExtraMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  std::vector<int> commands;
  for (const OoMenu::Item& item : menu->GetItems()) {
    texts.push_back(item.text);
    commands.push_back(item.commandId);
  }
  // Eleven runs: a small problem, REML recommended.
  EXPECT_EQ(texts, (std::vector<std::string>{"&Restricted Maximum Likelihood (small designs) RECOMMENDED",
                                             "&Maximum Likelihood (large designs)"}));
  EXPECT_EQ(commands, (std::vector<int>{6020, 6021}));
  const OoPrintableWindow* window = v.GetWindow();
  // The command goes straight to the menu, as if its second item had been picked. The edit data
  // must then hold method 2, the value that stands for maximum likelihood.
  menu->OnCommandRange(6021);
  EXPECT_EQ(v.GetEditData()->GetEstimationMethod(), 2);
  // The choice does not rebuild the window.
  EXPECT_EQ(v.GetWindow(), window);
}

TEST_F(ResponseModelViewTest, TheEditDataTakesTheSumsOfSquaresTypeAndTheSplitPlotStrata) {
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  OoDesign& design = document.GetDesign();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  const int groups[] = {1, 2, 1, 2, 1, 2, 3, 3, 3, 3, 3};
  for (int r = 0; r < 11; ++r) design.SetRunGroup(r, groups[r]);
  design.PrepareAllAnalyses();
  ASSERT_TRUE(Analysis()->IsMixedModel());
  // The effects are computed before the view opens, because the edit data takes the stratum of
  // each term from them when it is made.
  Analysis()->ComputeEffects(OoUserModel("Intercept A B"));
  ASSERT_TRUE(Analysis()->HasEffects());
  // Numeric factors only: the numeric type decides (math preference 13).
  testsupport::ScopedPreference typeII(GetMathPrefs(), OoMathPrefs::kNumericSSType, OoValue(2));
  OoResponseModelView& v = Open();
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_TRUE(v.GetEditData()->GetSelectionSettings().useTypeIISS);
  // A is hard to change: tested in the whole plots (stratum 1); B within them.
  const std::map<OoModelTerm, std::int32_t>& strata = v.GetEditData()->effectTerms;
  ASSERT_TRUE(v.GetEditData()->hasEffectTerms);
  // Both terms are looked for before their strata are read, since at() throws for a key that is
  // not in the map.
  ASSERT_EQ(strata.count(OoModelTerm("A")), 1u);
  ASSERT_EQ(strata.count(OoModelTerm("B")), 1u);
  EXPECT_EQ(strata.at(OoModelTerm("A")), 1);
  EXPECT_EQ(strata.at(OoModelTerm("B")), 0);
}

// The model step in the main view, reached and left by its tabs as a
// person does.
class ResponseModelMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opens the whole main view with the node factory passed in here, so the views are made by the
    // navigation and not by the test.
    shell.Open("model step", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    GetMathPrefs().ResetToDefaults();
    ResetMessageModes();
  }
  void TearDown() override {
    ResetMessageModes();
    ClearModelCaches(true, true);
  }
  // Null when the view on show is of another type. The tests use this to see that the model step
  // has been left.
  OoResponseModelView* Current() const { return dynamic_cast<OoResponseModelView*>(shell.view->GetCurrentView()); }
  // A real click on the tab of that title.
  void ClickTab(const std::string& title) {
    OoTabControl* strip = shell.view->GetTabStrip();
    ASSERT_NE(strip, nullptr);
    const OoStringArray& titles = shell.view->GetTabTitles();
    // The tab is found by its title, so its position may change without touching the tests. With
    // equal titles the last one would be taken, and -1 stands for none.
    int tab = -1;
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == title) tab = static_cast<int>(i);
    ASSERT_GE(tab, 0) << title;
    const OoRect r = strip->GetTabRect(tab);
    wxUIActionSimulator input;
    // The simulator moves the real pointer and takes screen coordinates, so the centre of the tab
    // is converted from those of the strip. The waits let the move arrive before the click, and
    // the click and the change of node finish before the test goes on.
    input.MouseMove(strip->GetPeer()->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
    PumpUntil([] { return false; }, 40);
    input.MouseClick();
    PumpUntil([] { return false; }, 200);
  }
  wxChoice* OrderCombo() const {
    // Searched from the current view at each call, because changing the node can replace the view
    // together with its controls.
    OoResponseModelView* view = Current();
    auto* window = view != nullptr ? dynamic_cast<OoModelWindow*>(view->GetWindow()) : nullptr;
    if (window == nullptr || window->GetDialog() == nullptr || window->GetDialog()->GetWindow() == nullptr)
      return nullptr;
    return dynamic_cast<wxChoice*>(FindChildWindow(window->GetDialog()->GetWindow(), kProcessOrderCombo));
  }

  // The order of these members is the order of setup: the temporary configuration, the recorder
  // and the view registrations are in place before the main view window is made, and they are
  // taken down after it.
  testsupport::TempConfigFolder config{"vq10-model-step"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredViews<RegisterAnalysisViews> analysisViews;
  RegisteredDesignViews designViews;
  MainViewWindow shell;
};

// The face-centred design of the tests above (R values there): "Linear"
// chosen in the order combo, the "ANOVA" tab clicked, the linear fit shown;
// back on "Model", an empty model keeps the user there with message 49.
TEST_F(ResponseModelMainViewTest, TheModelTabIsLeftWithTheChosenModelFitted) {
  // The main view works on the program's own document, so the test fills that one and has no
  // document of its own.
  OoDocument& document = GetDocument();
  FaceCentredDesign(document, BuildStandardModel(1, 2, 2));
  OoDesign& design = document.GetDesign();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  // The analyses are rebuilt before the node tree, and both are ready before a node is shown. The
  // test starts on the fit summary so that the model step itself is reached by a click.
  document.RebuildAnalyses(true, false);
  document.GetNodeTree().Rebuild(document, false);
  ASSERT_TRUE(shell.Show(kNodeFitSummary, 0));
  ClickTab("Model");
  OoResponseModelView* view = Current();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTemplateId(), kResponseModelPage);
  wxChoice* order = OrderCombo();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetStringSelection().utf8_string(), "Quadratic");
  const int linear = order->FindString("Linear");
  ASSERT_GE(linear, 0);
  order->SetSelection(linear);
  wxCommandEvent event(wxEVT_CHOICE, order->GetId());
  event.SetEventObject(order);
  event.SetInt(linear);
  order->GetEventHandler()->ProcessEvent(event);
  const std::string png = (std::filesystem::path(config.Root().string()) / "vq10-model-step-linear.png").string();
  EXPECT_TRUE(SaveWindowPng(*shell.frame, png));
  testsupport::KeepPicture(png);

  ClickTab("ANOVA");
  EXPECT_EQ(Current(), nullptr);
  // The results are read from the analysis and not from the ANOVA view, which shows that the click
  // stored and fitted the model.
  const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(design.GetResponse(0)->index);
  EXPECT_EQ(Names(analysis->GetUserModel()), "Intercept A B");
  const std::shared_ptr<AnovaResults> results = analysis->GetAnovaResults();
  ASSERT_NE(results, nullptr);
  EXPECT_NEAR(results->residual.ss, 7622.0 / 11.0, 1e-7);
  EXPECT_EQ(results->residual.df, 8);

  ClickTab("Model");
  view = Current();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(OrderCombo(), nullptr);
  EXPECT_EQ(OrderCombo()->GetStringSelection().utf8_string(), "Linear");
  view->GetEditData()->selected.Clear();
  view->GetEditData()->modified = true;
  // Messages from the earlier steps are dropped, so the single 49 expected next belongs to this
  // attempt to leave.
  boxes.Clear();
  ClickTab("ANOVA");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{49});
  // The view must be the same object as before the click, and the node tree must still stand on
  // the model node. A refusal that moved just one of the two would leave them out of step.
  EXPECT_EQ(Current(), view);
  EXPECT_EQ(OoNodeId(document.GetNodeTree().GetCurrentNodeId()).GetKind(), kNodeModel);
}

// The term list keeps the terms the family requires out of reach: a switch
// of the model type makes it forget its copy, and the next key on a term
// copies the required terms of the new type. In the slack form of a three-
// component mixture (slack A, the first of three equal ranges) B and C are
// required: Space on B beeps and leaves it in the model.
TEST_F(ResponseModelViewTest, ARequiredTermOfTheNewModelTypeStaysInTheModel) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .ResponseValues(0, {10, 20, 30, 18, 22, 27, 21})
      .Build();
  OoResponse& y = *design.GetResponse(0);
  y.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindScheffe, -1));
  y.SetModel(BuildStandardModel(2, 2, 3));
  design.PrepareAllAnalyses();
  Open();
  int beeps = 0;
  // The beep is replaced by a counter, and the previous hook is kept so that it can be put back.
  const std::function<void()> previousBeep = SetBeepHook([&beeps] { ++beeps; });
  MessageBoxRecorder boxes;
  ChooseLabel(kModelKindCombo, "Slack");
  // Work queued by the switch of model type is finished first, so the list and its rows are those
  // of the slack form.
  FinishQueuedWork();
  ASSERT_NE(Dialog(), nullptr);
  OoModelListWindow* list = Dialog()->GetTermList();
  ASSERT_NE(list, nullptr);
  const OoUserModel& selected = view->GetEditData()->selected;
  ASSERT_TRUE(selected.Contains(OoModelTerm("B"))) << Names(selected);
  const int row = list->FindTermRow("B");
  ASSERT_GE(row, 0);
  const OoRect cell = list->layout->GetCellRect(1, row);
  const int x = (cell.left + cell.right) / 2;
  const int yAt = (cell.top + cell.bottom) / 2;
  // The press and the release in the middle of the row make B the term that the key will act on.
  SendMouse(list->GetPeer(), wxEVT_LEFT_DOWN, x, yAt);
  SendMouse(list->GetPeer(), wxEVT_LEFT_UP, x, yAt);
  // Taken after the click, so the comparison at the end shows the effect of the space key alone.
  const std::string before = Names(selected);
  list->GetPeer()->SetFocus();
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = WXK_SPACE;
  down.SetEventObject(list->GetPeer());
  list->GetPeer()->GetEventHandler()->ProcessEvent(down);
  // The hook refers to the local counter, so it is put back before the counter goes out of scope.
  SetBeepHook(previousBeep);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Names(view->GetEditData()->selected), before);
  // The list has copied the required terms of the new type by now. The copy was made while the key
  // was handled, and it is what kept B from being taken out.
  EXPECT_TRUE(list->GetDesignModelTerms().Contains(OoModelTerm("B"))) << Names(list->GetDesignModelTerms());
  OoValue status;
  Dialog()->GetTermTable()->GetCell(0, row, status);
  EXPECT_EQ(status.ToInt(), kTermStatusRequired);
}

// Two mixtures of two components each (A B, C D), every blend of the one
// with every blend of the other; the second group's equality component is D.
// The order chosen for the second mixture reaches the response's rules when
// the node is left, and each group keeps its equality component.
TEST_F(ResponseModelViewTest, TheGroupOrdersAndEqualityComponentsReachTheResponsesRules) {
  std::vector<std::vector<double>> rows;
  std::vector<double> values;
  const double blends[3][2] = {{1, 0}, {0, 1}, {0.5, 0.5}};
  for (const auto& first : blends)
    for (const auto& second : blends) {
      // Three blends of each mixture give nine rows, and each half of a row adds up to 1. The row
      // 0.5, 0.5, 1, 0 has the response 5 + 10 + 5 = 20 plus its sine, whose argument is the
      // number of rows so far, counted from 1.
      rows.push_back({first[0], first[1], second[0], second[1]});
      values.push_back(10 * first[0] + 20 * first[1] + 5 * second[0] + 15 * second[1] +
                       0.01 * std::sin(static_cast<double>(rows.size())));
    }
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2})
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, values)
      .Build();
  std::vector<OoMixtureGroup> groups(2);
  for (int g = 0; g < 2; ++g) {
    // Group 0 holds components 0 and 1, group 1 holds 2 and 3. Both start at order 1 with a total
    // of 1. Group 0 gets no equality component, which shows up as -1 in the checks below.
    groups[g].components.assign({2 * g, 2 * g + 1});
    groups[g].coefficients.assign(2, 1.0);
    groups[g].total = 1.0;
    groups[g].modelOrder = 1;
  }
  groups[1].majorComponent = 3;
  // The groups are given to the design, to the design's traits and to the response's traits, each
  // through its own call. The order chosen in the dialog is later looked for in the response's
  // traits.
  design.SetMixtureGroups(groups);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindScheffe, -1));
  design.GetAnalysisTraits()->SetComponentGroups(groups);
  OoResponse& y = *design.GetResponse(0);
  y.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindScheffe, -1));
  y.traits->SetComponentGroups(groups);
  y.SetModel(OoUserModel("A B C D"));
  design.PrepareAllAnalyses();
  OoResponseModelView& v = Open();
  EXPECT_EQ(v.GetTemplateId(), kResponseGroupsModelPage);
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_EQ(v.GetEditData()->groupEqualityComponents, (std::vector<std::int32_t>{-1, 3}));
  MessageBoxRecorder boxes;
  // The order combos have consecutive ids, one per group, so adding 1 addresses the second
  // mixture.
  ChooseLabel(kGroupOrderComboFirst + 1, "Quadratic");
  ASSERT_TRUE(Leave());
  const std::vector<OoMixtureGroup>& after = y.traits->GetComponentGroups();
  ASSERT_EQ(after.size(), 2u);
  // The first group's order must stay at 1 while the second's goes from 1 to 2. This shows that
  // the choice reached the right group and just that one.
  EXPECT_EQ(after[0].modelOrder, 1);
  EXPECT_EQ(after[1].modelOrder, 2);
  EXPECT_EQ(after[0].majorComponent, -1);
  EXPECT_EQ(after[1].majorComponent, 3);
  const std::string fitted = Names(y.GetModel());
  EXPECT_EQ(fitted, Names(v.GetEditData()->selected));
  // Saved, opened and saved again, as XML and binary: the model, the groups'
  // orders and equality components come back.
  for (const char* extension : {".vqpx", ".vqp"}) {
    const std::string first = (std::filesystem::temp_directory_path() / (std::string("vq10-groups-1") + extension));
    const std::string second = (std::filesystem::temp_directory_path() / (std::string("vq10-groups-2") + extension));
    ASSERT_TRUE(SaveDocumentFile(document, OoFileName(first))) << extension;
    // The second path has no current content until the pass over the first has reopened that file
    // and saved it again, so the order of the two matters. Checking both shows that nothing is
    // lost on reading or on writing what was read.
    for (const std::string& path : {first, second}) {
      OoDocument reopened;
      ASSERT_TRUE(LoadDocumentFile(reopened, OoFileName(path), DetectFileType(OoFileName(path)))) << path;
      // As the program opens a file: the analyses made again.
      reopened.RebuildAnalyses(false, false);
      OoDesign& read = reopened.GetDesign();
      OoResponse& again = *read.GetResponse(0);
      EXPECT_EQ(Names(again.GetModel()), fitted) << path;
      ASSERT_EQ(read.GetMixtureGroups().size(), 2u) << path;
      EXPECT_EQ(read.GetMixtureGroups()[0].majorComponent, -1) << path;
      EXPECT_EQ(read.GetMixtureGroups()[1].majorComponent, 3) << path;
      ASSERT_NE(again.traits, nullptr) << path;
      ASSERT_EQ(again.traits->GetComponentGroups().size(), 2u) << path;
      EXPECT_EQ(again.traits->GetComponentGroups()[0].modelOrder, 1) << path;
      EXPECT_EQ(again.traits->GetComponentGroups()[1].modelOrder, 2) << path;
      if (path == first) {
        ASSERT_TRUE(SaveDocumentFile(reopened, OoFileName(second))) << extension;
      }
    }
    std::filesystem::remove(first);
    std::filesystem::remove(second);
  }
}

// Four components over nine blends (the vertices, four axial blends and the
// centroid; the vertices run twice): the complete quadratic mixture model has
// ten terms and is aliased, the linear and squared terms (eight) are not. The
// fit summary lists both; the model step's note cautions against the partial
// quadratic order once the user chooses it.
TEST_F(ResponseModelViewTest, APartialQuadraticOrderIsCautionedWhenTheQuadraticMixtureIsAliased) {
  testsupport::ScopedPreference pqm(GetMathPrefs(), OoMathPrefs::kAllowPQMTerms, OoValue(std::int32_t{1}));
  std::vector<std::vector<double>> rows;
  // Two runs of four vertices, four axial blends and the centroid make 13 runs but nine distinct
  // blends. Nine points cannot carry the ten terms of the complete quadratic model, while the
  // eight linear and squared terms fit.
  for (int repeat = 0; repeat < 2; ++repeat)
    for (int j = 0; j < 4; ++j) {
      std::vector<double> vertex(4, 0.0);
      vertex[static_cast<std::size_t>(j)] = 1.0;
      rows.push_back(vertex);
    }
  for (int j = 0; j < 4; ++j) {
    std::vector<double> axial(4, 1 / 8.0);
    axial[static_cast<std::size_t>(j)] = 5 / 8.0;
    rows.push_back(axial);
  }
  rows.push_back(std::vector<double>(4, 0.25));
  std::vector<double> y;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double v = 0.01 * std::sin(37.0 * static_cast<double>(r));
    for (std::size_t j = 0; j < 4; ++j)
      v += 10.0 * static_cast<double>(j + 1) * rows[r][j] + 40.0 * rows[r][j] * rows[r][j];
    y.push_back(v);
  }
  OoDesign& design = document.GetDesign();
  DesignBuilder(design).Study(kStudyMixture).Mixture(4).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  OoResponse& response = *design.GetResponse(0);
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindScheffe, -1));
  response.traits->SetDesignModel(BuildStandardModel(2, 2, 4, -1, false, true));
  // The response already has a linear model, so the view opens on that one and the partial
  // quadratic order is left for the user to choose.
  response.SetModel(BuildStandardModel(2, 1, 4));
  design.PrepareAllAnalyses();
  OoResponseModelView& v = Open();
  const std::shared_ptr<OoFitSummaryResults> fit = Analysis()->GetFitSummary();
  ASSERT_NE(fit, nullptr);
  EXPECT_TRUE(fit->linearSquaredListed);
  EXPECT_TRUE(fit->quadraticAliased);
  EXPECT_FALSE(fit->reduceModel);
  ASSERT_NE(v.GetEditData(), nullptr);
  EXPECT_TRUE(v.GetEditData()->pqmAliased);
  wxWindow* note = FindChildWindow(Dialog()->GetWindow(), kModelNote);
  ASSERT_NE(note, nullptr);
  // A search limited to position 0 returns 0 only when the text begins with the word. Any other
  // result means that the caution is not shown before the order is chosen.
  EXPECT_NE(note->GetLabel().utf8_string().rfind("Caution!", 0), 0u);
  wxChoice* orders = Combo(kMixtureOrderCombo);
  ASSERT_NE(orders, nullptr);
  // The entries are collected for the failure text, so a failed check shows which orders were on
  // offer.
  std::string labels;
  for (unsigned i = 0; i < orders->GetCount(); ++i) labels += orders->GetString(i).utf8_string() + "|";
  ChooseLabel(kMixtureOrderCombo, "Partial Quadratic");
  EXPECT_EQ(v.GetEditData()->mixtureOrder, kOrderTwoFactorOrPartialQuadratic) << labels;
  // The note is read through the pointer found before the choice, so the test also relies on the
  // order being changed in the standing window, without a rebuild.
  EXPECT_EQ(note->GetLabel().utf8_string(),
            "Caution! PQM Model is not recommended when Complete Scheffe Quadratic Model is aliased.");
  KeepPng("vq10-response-model-pqm-caution.png");
}

}  // namespace
