// The design evaluation's Model node: the page by design, the power inputs of
// "Design Only", the evaluation options sheet, the hierarchy on leaving and
// the variance ratio of a split-plot design, each driven through the page's
// controls.
#include "ui/views/analysis/evaluation/OoEvalModelView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelCodes.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelWindow.h"
#include "ui/views/build/evaluation/OoEvalPowerOptionsDialog.h"
#include "ui/views/build/tests/PowerPageTestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using powertest::PressWx;
using powertest::TextOf;
using powertest::WhenShown;
using testsupport::DesignBuilder;
using testsupport::ScopedPreference;

namespace {

// Term texts are joined in the model's own order with one space between them, so a comparison
// checks order as well as content. A model without terms gives an empty string, which the
// hierarchy test uses for its last case.
std::string Names(const OoUserModel& model) {
  std::string out;
  for (int i = 0; i < model.GetTermCount(); ++i) out += (i > 0 ? " " : "") + model.GetTermText(i);
  return out;
}

// The full 2^3 factorial in A, B, C with one response, factorial traits.
void Factorial(OoDesign& design) {
  // A changes fastest and C slowest. Run 5, for example, gives 5 % 2 = 1, (5 / 2) % 2 = 0 and 5 /
  // 4 = 1, so its row is (1, -1, 1).
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r % 2 ? 1.0 : -1.0, (r / 2) % 2 ? 1.0 : -1.0, r / 4 ? 1.0 : -1.0});
  DesignBuilder(design).Study(kStudyFactorial).Rows(rows).Responses(1).Build();
  // The design gets its traits first, because the next line dereferences them for the response.
  // Both are in place before the analyses are prepared.
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
}

// The simplex-centroid of three components, Scheffe traits.
void Mixture(OoDesign& design) {
  // The coordinates of a blend must sum to 1. The seven rows are the three pure components, the
  // three half-and-half blends and the equal blend of all three.
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Responses(1)
      .Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindScheffe, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
}

// A shell whose "Evaluation Options" sheet is a change the test makes.
class FakeShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent&) override { return false; }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  // The change runs before the call returns, so the page finds the preferences already altered
  // when it compares or reacts, as after a real sheet closed with OK. An empty std::function would
  // throw when called, hence the test on it.
  bool ShowEvaluationOptions(bool fdsSpace) override {
    ++shown;
    spaceOffered = fdsSpace;
    if (change) change();
    return true;
  }
  std::function<void()> change;
  int shown = 0;
  bool spaceOffered = false;
};

// Fixture that hosts one evaluation page in a real frame. A test fills the document's design,
// calls Evaluate to set the model, then Open to build the page, and works the controls through the
// helpers below. Model caches and message modes lie outside the fixture, so they are reset both
// before and after a test.
class EvalModelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModelCaches(true, true);
    ResetMessageModes();
    InstallWindowDrawingHooks();
    frame = new wxFrame(nullptr, wxID_ANY, "evaluation model", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(760, 520);
    frame->Show();
    // Show does not promise that the window is already on screen, so events are pumped until it
    // is.
    PumpUntil([this] { return frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The view goes before the frame that hosts its window. The pointer is still null in a test
    // that opens no page, and DeleteView is called all the same.
    OoView::DeleteView(view);
    view = nullptr;
    // Destroy only schedules a top-level window for deletion. The yield lets wxWidgets carry it
    // out while the drawing hooks are still installed.
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
    ResetMessageModes();
    ClearModelCaches(true, true);
  }
  // The document's evaluation over its design, set to the model.
  void Evaluate(const std::string& model, bool compute) {
    // Call this after the design is built and before Open. The ASSERT macros need a void function
    // and end only this helper, not the test that called it.
    document.ResetAnalyses();
    ASSERT_TRUE(document.HasEvaluation());
    // Only the terms of the existing model are replaced. Results belong to the terms they were
    // computed from, so they are cleared and computed again only on request.
    Evaluation().model->terms = OoUserModel(model).terms;
    Evaluation().ClearResults();
    if (compute) {
      ASSERT_TRUE(Evaluation().EvaluateDesign());
    }
  }
  // A page left from an earlier call is deleted first, so a loop may call this once per case. The
  // host pane must be set before the window is built in it.
  OoEvalModelView& Open() {
    OoView::DeleteView(view);
    view = dynamic_cast<OoEvalModelView*>(NewEvalModelView(document));
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 760, 520}, true);
    // The condition never holds, so the pump runs to its limit and lets the events of building and
    // sizing be handled before a test touches a control.
    PumpUntil([] { return false; }, 30);
    return *view;
  }
  OoEvaluationData& Evaluation() { return *document.GetEvaluation(); }
  // The dialog is looked up anew on each call, since choosing another model type makes the page
  // again. Pointers to the dialog or its controls should not be kept across such a choice. Null
  // means that the view has no model window.
  OoModelEditDialog* Dialog() {
    auto* window = dynamic_cast<OoModelWindow*>(view->GetWindow());
    return window != nullptr ? window->GetDialog() : nullptr;
  }
  wxWindow* Control(int id) {
    OoModelEditDialog* dialog = Dialog();
    return dialog != nullptr && dialog->GetWindow() != nullptr ? FindControl(dialog->GetWindow(), id) : nullptr;
  }
  // A button of the page pressed as a click does.
  void PressButton(int id) {
    wxWindow* button = Control(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    PumpUntil([] { return false; }, 20);
  }
  // The combo's entry chosen as a user does: the selection, then its event.
  void ChooseLabel(int id, const std::string& label) {
    // SetSelection sends no event in wxWidgets, so the handler would not hear of the choice
    // without the event below. An unknown label gives wxNOT_FOUND, which is -1 and fails the range
    // check.
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    ASSERT_NE(choice, nullptr) << id;
    const int index = choice->FindString(wxString::FromUTF8(label));
    ASSERT_GE(index, 0) << label;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  // The text "(none)" tells a missing control from a combo with nothing selected, which gives an
  // empty string.
  std::string Selected(int id) {
    auto* choice = dynamic_cast<wxChoice*>(Control(id));
    return choice != nullptr ? choice->GetStringSelection().utf8_string() : std::string("(none)");
  }
  // The node left as the main view leaves it.
  bool Leave() {
    // The order matters: a refused deactivation stops at once, a page without a pending edit may
    // be left, and otherwise CanClose is asked only after the commit succeeded.
    if (!view->Deactivate(true)) return false;
    if (!view->HasPendingEdit()) return true;
    return view->CommitPendingEdit(true) && view->CanClose();
  }
  void KeepPng(const std::string& name) {
    const std::string png = (std::filesystem::path(config.Root().string()) / name).string();
    EXPECT_TRUE(SaveWindowPng(*frame, png));
    testsupport::KeepPicture(png);
  }

  // Members are destroyed in reverse order, so the document goes before the two recorders and the
  // configuration folder goes last.
  testsupport::TempConfigFolder config{"vq10-evaluation-model"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frames;
  OoDocument document;
  wxFrame* frame = nullptr;
  // Created by NewEvalModelView and released through OoView::DeleteView, by Open or by TearDown.
  OoEvalModelView* view = nullptr;
};

// The template is chosen from the document alone, so no page is opened. One categoric factor
// beside numeric ones still gives 1716; the design with categoric factors only gives 181.
TEST_F(EvalModelViewTest, ThePageFollowsTheDesign) {
  struct Case {
    const char* what;
    std::function<void(OoDesign&)> build;
    int page;
  };
  const Case cases[] = {
      {"numeric factorial", [](OoDesign& d) { DesignBuilder(d).Numeric(2).Categoric(1, 2).Runs(8).Build(); }, 1716},
      {"all categoric", [](OoDesign& d) { DesignBuilder(d).Categoric(2, 3).Runs(9).Build(); }, 181},
      {"three components", [](OoDesign& d) { DesignBuilder(d).Study(kStudyMixture).Mixture(3).Runs(7).Build(); }, 1718},
  };
  for (const Case& c : cases) {
    OoDocument own;
    c.build(own.GetDesign());
    EXPECT_EQ(ChooseEvalModelTemplate(own), c.page) << c.what;
  }
}

// Open is not used here because it builds the window without asking. The view is only created and
// asked whether it can have one.
TEST_F(EvalModelViewTest, ADesignWithoutUsableRowsIsRefusedAndTheFirstNodeShown) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design).Numeric(2).Responses(1).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  design.PrepareAllAnalyses();
  document.ResetAnalyses();
  ASSERT_TRUE(document.HasEvaluation());
  // The builder was given neither Runs nor Rows, so the design has factors and a response but no
  // run to evaluate.
  ASSERT_EQ(design.GetRunCount(), 0);
  view = dynamic_cast<OoEvalModelView*>(NewEvalModelView(document));
  ASSERT_NE(view, nullptr);
  std::string reason;
  EXPECT_FALSE(view->CanCreateWindow(reason));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{1});
  EXPECT_TRUE(frames.Has(kMsgDocumentAction, 10));
}

TEST_F(EvalModelViewTest, DesignOnlyPowerOptionsStartFromThePreferencesAndAreWrittenBackOnLeaving) {
  ScopedPreference delta(GetMathPrefs(), OoMathPrefs::kPowerDelta, OoValue(2.0));
  ScopedPreference sigma(GetMathPrefs(), OoMathPrefs::kPowerSigma, OoValue(1.5));
  Factorial(document.GetDesign());
  Evaluate("Intercept A B C", false);
  // The preferences change after the evaluation took its copy.
  GetMathPrefs().SetValue(OoMathPrefs::kPowerDelta, OoValue(2.5));
  OoEvalModelView& v = Open();
  EXPECT_EQ(v.GetTemplateId(), 1716);
  EXPECT_EQ(Selected(kResponseCombo), "Design Only");
  // The sheet of "Power Options...": delta 3 typed, OK.
  std::string name;
  std::string shownDelta;
  std::string shownSigma;
  {
    // The hook is set before the press because the sheet is filled in and closed while PressButton
    // is still running. The strings are declared outside the block so they can be checked after
    // the hook has gone.
    WhenShown hook([&](wxDialog* box) {
      name = TextOf(box, kEvalPowerResponseEdit);
      shownDelta = TextOf(box, kEvalPowerDeltaEdit);
      shownSigma = TextOf(box, kEvalPowerSigmaEdit);
      TypeInto(box, kEvalPowerDeltaEdit, "3");
      PressWx(box, wxID_OK);
    });
    PressButton(kPowerOptionsButton);
  }
  EXPECT_EQ(name, "Design Only");
  // Three deltas are in play: 2.0 when the evaluation was made, 2.5 in the preferences when the
  // page opened, and 3 typed. Seeing 2.5 shows that the sheet starts from the current preferences,
  // not from the evaluation's older copy.
  EXPECT_DOUBLE_EQ(std::stod(shownDelta), 2.5);
  EXPECT_DOUBLE_EQ(std::stod(shownSigma), 1.5);
  // The preferences are written only when the node is left.
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kPowerDelta), 2.5);
  // Leaving hands the typed 3 to two places, the preferences and the evaluation's power
  // specification; both are checked.
  ASSERT_TRUE(Leave());
  EXPECT_DOUBLE_EQ(GetMathPrefs().GetDouble(OoMathPrefs::kPowerDelta), 3.0);
  EXPECT_DOUBLE_EQ(Evaluation().GetPowerSpec().GetContinuousSNR().GetDelta(), 3.0);
}

TEST_F(EvalModelViewTest, AChosenResponseLendsItsPowerInputs) {
  Factorial(document.GetDesign());
  OoResponse& y = *document.GetDesign().GetResponse(0);
  y.SetName("Yield");
  y.delta = 4.0;
  y.sigma = 2.0;
  Evaluate("Intercept A B C", false);
  Open();
  ChooseLabel(kResponseCombo, "Yield");
  std::string name;
  std::string shownDelta;
  std::string shownSigma;
  {
    WhenShown hook([&](wxDialog* box) {
      name = TextOf(box, kEvalPowerResponseEdit);
      shownDelta = TextOf(box, kEvalPowerDeltaEdit);
      shownSigma = TextOf(box, kEvalPowerSigmaEdit);
      // The sheet is cancelled, so the 4 and 2 found in the evaluation after leaving can only come
      // from choosing the response.
      PressWx(box, wxID_CANCEL);
    });
    PressButton(kPowerOptionsButton);
  }
  EXPECT_EQ(name, "Yield");
  EXPECT_DOUBLE_EQ(std::stod(shownDelta), 4.0);
  EXPECT_DOUBLE_EQ(std::stod(shownSigma), 2.0);
  ASSERT_TRUE(Leave());
  EXPECT_EQ(Evaluation().responseIndex, 0);
  EXPECT_DOUBLE_EQ(Evaluation().GetPowerSpec().GetContinuousSNR().GetDelta(), 4.0);
  EXPECT_DOUBLE_EQ(Evaluation().GetPowerSpec().GetContinuousSNR().GetSigma(), 2.0);
}

TEST_F(EvalModelViewTest, TheOptionsSheetReleasesOnlyWhatItsChangesMakeStale) {
  FakeShell shell;
  // The installed shell is a local object, so the previous services are kept and put back at the
  // end of the test.
  OoShellServices* previous = SetShellServices(&shell);
  // Both preferences start at the opposite of what the cases write, so each case is a real change
  // from 0 to 1.
  ScopedPreference sort(GetMathPrefs(), OoMathPrefs::kSortEvalLeverageBy, OoValue(0));
  testsupport::ScopedMathFlag fds(OoMathPrefs::kCalculateFDS, false);
  Factorial(document.GetDesign());
  Evaluate("Intercept A B C", true);
  Open();
  struct Case {
    const char* what;
    std::size_t preference;
    OoValue value;
    bool resultsKept;
    bool graphsDropped;
  };
  // A new leverage order keeps the results and discards cached view 11 alone. Turning on the
  // fraction of design space releases the results and discards view 12 as well.
  const Case cases[] = {
      {"the leverage order only", OoMathPrefs::kSortEvalLeverageBy, OoValue(1), true, false},
      {"the fraction of design space on", OoMathPrefs::kCalculateFDS, OoValue(1), false, true},
  };
  for (const Case& c : cases) {
    // A case that releases the results would leave the next one nothing to keep or release, so
    // they are computed again when absent. Preferences are not reset between cases.
    if (!Evaluation().HasResults()) {
      ASSERT_TRUE(Evaluation().EvaluateDesign());
    }
    // Both cases expect the message for view 11, so one recorded earlier must not count for this
    // press.
    frames.Clear();
    shell.change = [&c] { GetMathPrefs().SetValue(c.preference, c.value); };
    PressButton(kOptionsButton);
    EXPECT_TRUE(shell.spaceOffered) << c.what;
    EXPECT_EQ(Evaluation().HasResults(), c.resultsKept) << c.what;
    EXPECT_TRUE(frames.Has(kMsgDiscardCachedView, 11)) << c.what;
    EXPECT_EQ(frames.Has(kMsgDiscardCachedView, 12), c.graphsDropped) << c.what;
  }
  EXPECT_EQ(shell.shown, 2);
  SetShellServices(previous);
}

TEST_F(EvalModelViewTest, AnotherModelTypeGoesToTheEvaluationAndReleasesItsResults) {
  Factorial(document.GetDesign());
  Evaluate("Intercept A B C", true);
  OoEvalModelView& v = Open();
  ASSERT_TRUE(Evaluation().traits->IsFactorial());
  // Kept only to compare identity. The edit data may be gone once the page is made again, so this
  // pointer must not be dereferenced.
  const OoModelEditData* before = v.GetEditData().get();
  frames.Clear();
  ChooseLabel(kModelKindCombo, "Polynomial");
  // Unlike PressButton, ChooseLabel pumps no events itself, so the page is given time to be made
  // again here.
  PumpUntil([] { return false; }, 20);
  EXPECT_FALSE(Evaluation().traits->IsFactorial());
  EXPECT_FALSE(Evaluation().HasResults());
  EXPECT_TRUE(frames.Has(kMsgDiscardCachedView, 11));
  // The page is made again over the evaluation's new traits.
  EXPECT_NE(v.GetEditData().get(), before);
  EXPECT_EQ(Selected(kModelKindCombo), "Polynomial");
}

TEST_F(EvalModelViewTest, LeavingChecksTheHierarchyOfTheModel) {
  // With the check switched on, answer 1 adds the missing parents, 0 leaves the model as it is,
  // and -1 keeps the user on the page with the terms unchanged. The empty model is refused with
  // message 49 even though the answer is 1.
  testsupport::ScopedMathFlag check(OoMathPrefs::kDoHierarchyCheck, true);
  struct Case {
    const char* model;
    bool mixture;
    int answer;  // to message 36
    bool leaves;
    const char* stored;
    int message;  // the first message shown, 0 for none
  };
  // A + AB lacks B; the quartic blend A^2BC of a pure mixture lacks the
  // cubic blend ABC, never a component's pure powers.
  const Case cases[] = {
      {"Intercept A AB", false, 1, true, "Intercept A B AB", 36},
      {"Intercept A AB", false, 0, true, "Intercept A AB", 36},
      {"Intercept A AB", false, -1, false, "Intercept A AB", 36},
      {"A B C AB AC BC A^2BC", true, 1, true, "A B C AB AC BC ABC A^2BC", 36},
      {"", false, 1, false, "", 49},
  };
  for (const Case& c : cases) {
    OoDesign& design = document.GetDesign();
    // All cases share the fixture's document, so the design and the model caches are emptied
    // before a factorial or a mixture is built in their place.
    design.Clear();
    ClearModelCaches(true, true);
    if (c.mixture)
      Mixture(design);
    else
      Factorial(design);
    Evaluate(c.model, false);
    Open();
    // Cleared after Open, so that the first recorded message is one shown on leaving.
    boxes.boxes.clear();
    boxes.answer = c.answer;
    EXPECT_EQ(Leave(), c.leaves) << c.model << " " << c.answer;
    EXPECT_EQ(Names(*Evaluation().model), c.stored) << c.model << " " << c.answer;
    // front() on an empty vector is undefined, so the test stops here if no message was shown.
    ASSERT_FALSE(boxes.Ids().empty()) << c.model;
    EXPECT_EQ(boxes.Ids().front(), c.message) << c.model;
  }
}

TEST_F(EvalModelViewTest, ATypedVarianceRatioGoesToTheDesignAndReleasesTheResults) {
  // Eight runs in four whole plots of two, A hard to change.
  OoDesign& design = document.GetDesign();
  Factorial(design);
  design.GetFactor(0)->changeClass = kChangeClassHard;
  // Integer division pairs the runs: 0 and 1 go to group 1, 2 and 3 to group 2, and 6 and 7 to
  // group 4.
  for (int r = 0; r < 8; ++r) design.SetRunGroup(r, r / 2 + 1);
  // Factorial has already prepared the analyses once; the factor's change class and the groups
  // were set since, so they are prepared again before evaluating.
  design.PrepareAllAnalyses();
  Evaluate("Intercept A B C", true);
  // A split-plot factorial keeps its variance ratio among its build parameters.
  design.designSubtype = 1;
  // The last argument repeats the subtype set on the design above, so the dictionary and the
  // design agree before the page is opened.
  design.dictionary->SetDesignKind(kStudyFactorial, design.designType, 1);
  Open();
  auto* edit = dynamic_cast<wxTextCtrl*>(Control(kVarianceRatioEdit));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsShown());
  // ChangeValue, unlike SetValue, sends no text event. The typed ratio therefore reaches the page
  // only through the loss of focus sent next.
  edit->ChangeValue("2.5");
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(leave);
  PumpUntil([] { return false; }, 10);
  OoValue stored;
  ASSERT_TRUE(design.dictionary->GetValue(DictKey::kVarianceRatio, stored, -1));
  EXPECT_DOUBLE_EQ(stored.ToDouble(), 2.5);
  // The results were computed before the ratio changed, so they are released, the evaluation is
  // marked as changed and the cached view is discarded.
  EXPECT_FALSE(Evaluation().HasResults());
  EXPECT_TRUE(Evaluation().changed);
  EXPECT_TRUE(frames.Has(kMsgDiscardCachedView, 11));
  KeepPng("evaluation-model-split-plot.png");
}

}  // namespace
