// The analysis start page and the transformation step: their texts, the page
// by transformation kind (driven by radio events on the window), applying
// the page on leaving, the codings and their questions, and the refusals.
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/OoNodeId.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/custom/OoCImageCtl.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoSmartView.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "analysis/response/AnovaResults.h"
#include "document/files/DesignFiles.h"
#include "model/functions/OoUserModel.h"
#include "ui/shell/frame/NodeViewFactory.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/views/analysis/AnalysisViews.h"
#include "ui/views/analysis/tests/AnalysisViewTestSupport.h"
#include "ui/views/analysis/steps/OoAnalysisView.h"
#include "ui/views/analysis/reports/OoFitSummaryView.h"
#include "ui/views/analysis/reports/OoConstraintView.h"
#include "ui/views/analysis/reports/OoAnovaView.h"
#include "factors/constraints/OoConstraint.h"
#include "reports/design/OoConstraintReport.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoStringExportStream.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "testsupport/MemoryOutput.h"
#include "reports/analysis/OoFitSummaryReport.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include <wx/minifram.h>
#include "testsupport/TempConfigFolder.h"
#include "ui/views/analysis/steps/OoTransformView.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {

using testsupport::KeepPicture;

// A three-component mixture of seven runs (vertices, edge midpoints,
// centroid) with one response, its analyses made with the model kind's traits.
void MakeMixture(OoDocument& document, int modelKind, bool heldConstant) {
  // Both the mixture refusal test and the Cox coding tests build on this, the first with every
  // component held constant and the second with none.
  OoDesign& design = document.GetDesign();
  const double t = 1.0 / 3.0;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {t, t, t}})
      .Responses(1)
      .ResponseValues(0, {10, 12, 15, 11, 13, 14, 12.5})
      .Build();
  // The flag is set on the factors of the built design and before the analyses are prepared, so
  // that they see it.
  for (int i = 0; i < 3; ++i) design.GetFactor(i)->heldConstant = heldConstant;
  // The design takes the traits first because the next line reads them back from it for the
  // response. Preparing the analyses comes after both, and rebuilding the document's analyses
  // comes last.
  design.SetAnalysisTraits(design.MakeAnalysisTraits(modelKind, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

// The exact lengths catch any change of wording, while the two searches show that the flag picks
// the right text: the second step is Effects for a factorial and Fit Summary for a polynomial
// model.
TEST(AnalysisViewTest, TheTwoWordingsOfTheStartPage) {
  const std::string factorial = OoAnalysisView::Text(true);
  const std::string polynomial = OoAnalysisView::Text(false);
  EXPECT_EQ(factorial.size(), 568u);
  EXPECT_EQ(polynomial.size(), 615u);
  EXPECT_NE(factorial.find("\n\n  2. Effects. Choose significant effects from graph or list.\n\n"), std::string::npos);
  EXPECT_NE(polynomial.find("\n\n  2. Fit Summary. Use this to evaluate models.\n\n"), std::string::npos);
  // A reverse search limited to position 0 can only match at the very start, so this is a
  // starts-with test.
  EXPECT_EQ(factorial.rfind("\n\nAfter you have entered", 0), 0u);
  EXPECT_NE(factorial.back(), '\n');
  EXPECT_NE(polynomial.back(), '\n');
  // The literals are split after each \x01 because a hex escape takes in every hex digit that
  // follows; unsplit, the B would become part of the character code.
  EXPECT_EQ(OoAnalysisView::Caption(), std::string("\x01"
                                                   "B+Analysis Process\x01"
                                                   "B-"));
  // Three characters of opening markup, 16 of "Analysis Process" and three of closing markup make
  // 22.
  EXPECT_EQ(OoAnalysisView::Caption().size(), 22u);
}

// The document is fresh, with no design built, so the view has to cope without traits. The clone
// is a separate view that the test has to delete itself, whereas the original is a local.
TEST(AnalysisViewTest, ADesignWithoutTraitsIsNotFactorialAndAPopOutIsEmpty) {
  OoDocument document;
  OoAnalysisView view(document);
  EXPECT_FALSE(view.IsFactorial());
  OoView* copy = view.Clone();
  EXPECT_NE(dynamic_cast<OoEmptyView*>(copy), nullptr);
  OoView::DeleteView(copy);
}

// Exercises the free functions without a window or a document.
TEST(TransformRangeTextTest, RangesAndRatios) {
  struct Case {
    double low;
    double high;
    const char* text;
  };
  // The cases cover each sign of the range: 30 / 2 = 15 above zero, 10 / 2 = 5 below it by
  // absolute values, and no ratio when the ends lie on both sides of it. A missing end replaces
  // the whole text.
  const Case cases[] = {
      {2, 30, "Response ranges from 2 to 30.\nRatio of max to min is 15"},
      {-10, -2, "Response ranges from -10 to -2.\nRatio of max to min is 5"},
      {-1, 4, "Response ranges from -1 to 4.\nRatio max to min not computed (range contains 0)."},
      {kMissingValue, 4, "Response is empty"},
      // 83 / 45 = 1.844444..., six significant digits.
      {45, 83, "Response ranges from 45 to 83.\nRatio of max to min is 1.84444"},
  };
  for (const Case& c : cases) EXPECT_EQ(TransformRangeText(c.low, c.high), c.text);
  // Control ids and kinds differ by the first radio's id: 35006 - 35000 = 6, and 35000 + 2 = 35002
  // the other way.
  EXPECT_EQ(TransformKindFromControlId(35006), 6);
  EXPECT_EQ(ControlIdFromTransformKind(2), 35002);
}

// The quick-start factorial (Y from 45 to 83) with its analyses, and the
// transformation view of Y on the frame.
class TransformViewTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "transformation"; }
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // lines below would run on a half-made fixture.
    if (HasFatalFailure()) return;
    // The design's analyses are prepared before the document rebuilds its own list from them; the
    // tests then take entry 0 as the analysis of Y.
    document.GetDesign().PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    ASSERT_GE(document.GetAnalysisCount(), 1);
    ASSERT_NE(document.GetAnalysis(0), nullptr);
  }
  void TearDown() override {
    // The view refers to the document and is hosted in the frame, both of which come from the base
    // fixture, so it has to go before the base tears down.
    if (view != nullptr) OoView::DeleteView(view);
    QuickStartDocumentTest::TearDown();
  }
  // Keeps the view in the member so that TearDown deletes it. The host pane is set before the
  // window is built into it, and the bounds are given once the window exists.
  OoTransformView& Open() {
    view = new OoTransformView(document, OoNodeId(kTransformViewKind, 0));
    view->SetHostPane(m_frame);
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 900, 600}, true);
    // The condition is never true, so this simply runs the event loop for the given time and lets
    // layout and painting settle.
    PumpUntil([] { return false; }, 50);
    return *view;
  }
  // A click on the radio button: checked, then its event.
  void ChooseKind(int kind) {
    // SetValue on a wx radio button sends no event, so checking the button alone would leave the
    // page unaware of the choice. The event is therefore built by hand and passed to the button's
    // handler, as a real click would do.
    auto* radio = dynamic_cast<wxRadioButton*>(FindControl(m_frame, ControlIdFromTransformKind(kind)));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  }
  std::string EditText(int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(m_frame, id));
    return edit != nullptr ? edit->GetValue().utf8_string() : "<none>";
  }
  bool Shown(int id) {
    wxWindow* window = FindControl(m_frame, id);
    // IsShown reports the window's own flag and not whether its parents are visible, which is what
    // the page's showing and hiding of parameters needs.
    return window != nullptr && window->IsShown();
  }
  std::string Label(int id) {
    wxWindow* window = FindControl(m_frame, id);
    return window != nullptr ? window->GetLabel().utf8_string() : "<none>";
  }
  OoAnalysisData& Analysis() { return *document.GetAnalysis(0); }

  OoTransformView* view = nullptr;
};

// Walks the page through five kinds and compares everything that depends on the kind: the radios,
// the two parameters with their labels and defaults, and the picture.
TEST_F(TransformViewTest, ThePageByKind) {
  Open();
  EXPECT_EQ(Label(kTransformRangeText), "Response ranges from 45 to 83.\nRatio of max to min is 1.84444");
  struct Case {
    int kind;
    bool firstShown;
    const char* first;
    const char* firstLabel;
    bool secondShown;
    const char* second;
    const char* secondLabel;
  };
  // The order matters: the kinds with two parameters come first, so the later ones also prove that
  // edits already shown are hidden again. The null texts belong to hidden controls and are never
  // compared, as the checks below are guarded by the shown flags.
  const Case cases[] = {
      {6, true, "1.000", "&Lambda", true, "0.000", "&Constant, k"},
      {7, true, "", "&Lower bound", true, "", "&Upper bound"},
      {1, true, "0.000", "&Constant, k", false, nullptr, nullptr},
      {0, false, nullptr, nullptr, false, nullptr, nullptr},
      {8, false, nullptr, nullptr, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ChooseKind(c.kind);
    EXPECT_EQ(view->GetPage().kind, c.kind);
    // All nine radios are checked and not just the chosen one, since setting one must also clear
    // the one chosen before.
    for (int k = 0; k <= 8; ++k) {
      auto* radio = dynamic_cast<wxRadioButton*>(FindControl(m_frame, ControlIdFromTransformKind(k)));
      ASSERT_NE(radio, nullptr);
      EXPECT_EQ(radio->GetValue(), k == c.kind) << k;
    }
    EXPECT_EQ(Shown(kTransformFirstEdit), c.firstShown);
    EXPECT_EQ(Shown(kTransformSecondEdit), c.secondShown);
    if (c.firstShown) {
      EXPECT_EQ(EditText(kTransformFirstEdit), c.first);
      EXPECT_EQ(Label(kTransformFirstLabel), c.firstLabel);
    }
    if (c.secondShown) {
      EXPECT_EQ(EditText(kTransformSecondEdit), c.second);
      EXPECT_EQ(Label(kTransformSecondLabel), c.secondLabel);
    }
    auto* picture = dynamic_cast<OoCImageCtl*>(OoWnd::FromPeer(FindControl(m_frame, kTransformPicture)));
    ASSERT_NE(picture, nullptr);
    // The picture's id follows the kind: 1000 + 6 = 1006 for the power transformation.
    EXPECT_EQ(picture->GetResourceId(), 1000 + c.kind);
  }
  ChooseKind(6);
  const std::string png = (std::filesystem::temp_directory_path() / "transformation-power.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  KeepPicture(png);
}

// Follows one view through several edits without rebuilding it, so each step starts from what the
// one before applied.
TEST_F(TransformViewTest, ApplyingOnLeaving) {
  OoTransformView& v = Open();
  // Nothing changed: nothing to apply, the results stay.
  EXPECT_FALSE(v.HasPendingEdit());

  // Power with the lambda emptied: lambda 1.
  ChooseKind(6);
  // Written to the page directly, as if the user had emptied the edit. The default for this kind
  // is 1, which is what has to arrive in the analysis.
  v.GetPage().firstParameter = kMissingValue;
  ASSERT_TRUE(v.HasPendingEdit());
  ASSERT_TRUE(v.CommitPendingEdit(true));
  // The transformation is looked at only after CanClose, because that is the call that applies the
  // page.
  ASSERT_TRUE(v.CanClose());
  EXPECT_EQ(Analysis().GetTransform().kind, kTransformPower);
  EXPECT_EQ(Analysis().GetTransform().parameter1, 1.0);
  // The response holds the transformation as well as the analysis, and both have to agree after
  // applying.
  EXPECT_EQ(document.GetDesign().FindResponseById(Analysis().GetResponseId())->GetTransform().kind, kTransformPower);

  // Logit with both bounds emptied: they stay missing.
  v.ShowToolboxes(false);
  // The bounds have no default, so unlike the lambda above they must reach the analysis still
  // missing.
  ChooseKind(7);
  ASSERT_TRUE(v.CanClose());
  EXPECT_EQ(Analysis().GetTransform().kind, kTransformLogit);
  EXPECT_TRUE(IsMissing(Analysis().GetTransform().parameter1));
  EXPECT_TRUE(IsMissing(Analysis().GetTransform().parameter2));

  // Inverse over data that are all negative carries the negative flag.
  OoSmartTransform& page = v.GetPage();
  // The range is overwritten by hand because the real data run from 45 to 83. Nothing is applied
  // from here on: only MakePageTransform is asked, so the analysis keeps its logit.
  page.kind = kTransformInverse;
  page.firstParameter = 0;
  page.rangeLow = -10;
  page.rangeHigh = -2;
  OoTransform negative;
  OoTransform positive;
  MakeTransform(negative, kTransformInverse, true, 0, 0);
  MakeTransform(positive, kTransformInverse, false, 0, 0);
  // Guards the last comparison: if the negative flag made no difference to inverseDomain, matching
  // the negative transformation would prove nothing.
  ASSERT_NE(negative.inverseDomain, positive.inverseDomain);
  EXPECT_EQ(page.MakePageTransform().inverseDomain, negative.inverseDomain);
}

TEST_F(TransformViewTest, StdDevMessageOncePerChoiceUntilTheModesAreReset) {
  // Set before the view is opened, so the page is used from the start with a response that has
  // entered standard deviations.
  document.GetDesign().GetResponse(0)->SetStdDevEntered(true);
  // The remembered answers are not part of any object here, so they outlive a test. Resetting them
  // first keeps an earlier test from silencing the message.
  ResetMessageModes();
  testsupport::MessageBoxRecorder boxes;
  Open();
  ChooseKind(5);  // Inverse: the message.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgStdDevWithTransformChosen});
  ChooseKind(6);  // Power: its first answer sticks.
  EXPECT_EQ(boxes.Ids().size(), 1u);
  // Forgetting the answer makes the next choice ask again, which takes the count from 1 to 2. The
  // two choices after it must add nothing.
  ResetMessageModes();
  ChooseKind(2);
  EXPECT_EQ(boxes.Ids().size(), 2u);
  ChooseKind(2);  // the kind already chosen
  ChooseKind(0);  // None
  EXPECT_EQ(boxes.Ids().size(), 2u);
  // Leaves no remembered answer behind for the tests that follow.
  ResetMessageModes();
}

TEST_F(TransformViewTest, ActualCodingAnsweredNoPutsThePreviousBack) {
  // The recorder answers 0, a No, until the second half of the test changes its answer. It is made
  // before the view so that no real box can open.
  testsupport::MessageBoxRecorder boxes(0);
  Open();
  auto* combo = dynamic_cast<wxChoice*>(FindControl(m_frame, kTransformCodingCombo));
  ASSERT_NE(combo, nullptr);
  // Two entries because this design has no mixture; the Cox test below gets three.
  ASSERT_EQ(combo->GetCount(), 2u);
  EXPECT_EQ(combo->GetString(0).utf8_string(), "Coded");
  EXPECT_EQ(combo->GetString(1).utf8_string(), "Actual");
  // The list index 1 is Actual, coding id 2.
  combo->SetSelection(1);
  // SetSelection on a wx choice raises no event either, so the choice is announced by hand, with
  // the list index as its integer.
  wxCommandEvent event(wxEVT_CHOICE, combo->GetId());
  event.SetEventObject(combo);
  event.SetInt(1);
  combo->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 20);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgAskActualCoding});
  // After a No all three have to be back: the page's coding, the selection the user sees and the
  // pending state. A combo left on Actual would show a coding the page doesn't have.
  EXPECT_EQ(view->GetPage().coding, 0);
  EXPECT_EQ(combo->GetSelection(), 0);
  EXPECT_FALSE(view->HasPendingEdit());

  boxes.answer = 1;
  // The refusal moved the selection back to 0, so it is set again before the same event is sent a
  // second time.
  combo->SetSelection(1);
  combo->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 20);
  // The list index 1 becomes coding 2 here, so index and coding must not be used for one another.
  EXPECT_EQ(view->GetPage().coding, 2);
  EXPECT_TRUE(view->HasPendingEdit());
}

TEST_F(TransformViewTest, Refusals) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;
  std::string reason;
  // No window is built in this test; the view is only asked whether it could make one. It still
  // goes into the member so that TearDown deletes it.
  view = new OoTransformView(document, OoNodeId(kTransformViewKind, 0));
  EXPECT_TRUE(view->CanCreateWindow(reason));
  // An equation-only response: refused without a message.
  OoSimulation equation;
  equation.mMode = kSimulationEquationOnly;
  document.GetDesign().GetResponse(0)->SetSimulation(equation);
  // Confirms that the analysis sees the simulation before the refusal is tested, so that a failure
  // points at the right place.
  ASSERT_TRUE(Analysis().IsSimulatedFromEquation());
  EXPECT_FALSE(view->CanCreateWindow(reason));
  EXPECT_EQ(reason, "Equation only");
  EXPECT_TRUE(boxes.Ids().empty());
  // A response without data is refused with message 1 and the first view
  // posted.
  OoResponse& y = *document.GetDesign().GetResponse(0);
  // The simulation has to go first, or the response would still count as equation only and the
  // empty data would never be reached.
  y.ResetSimulation();
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = kMissingValue;
  // Changing the values alone isn't enough: the analyses are prepared again and the blocks
  // computed before HasNoData is relied on.
  document.GetDesign().PrepareAllAnalyses();
  Analysis().ComputeBlocks(false);
  ASSERT_TRUE(Analysis().HasNoData());
  EXPECT_FALSE(view->CanCreateWindow(reason));
  EXPECT_EQ(reason, "The response column doesn't have any data. Please enter data in the response column.");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgNoDataToAnalyze});
  // The recorder stands in for the main frame and catches what the refusal posts to it.
  EXPECT_FALSE(frame.messages.empty());
  // A refused view has nothing to commit, and its CanClose answers false.
  EXPECT_FALSE(view->HasPendingEdit());
  EXPECT_FALSE(view->CanClose());

  // Every factor a component held constant: "No factors" and 227.
  boxes.Clear();
  // A second document, so the emptied response above plays no part. The view on it is a local
  // declared after it and is therefore destroyed before the document it refers to.
  OoDocument held;
  MakeMixture(held, kModelKindScheffe, true);
  ASSERT_GE(held.GetAnalysisCount(), 1);
  OoTransformView constant(held, OoNodeId(kTransformViewKind, 0));
  EXPECT_FALSE(constant.CanCreateWindow(reason));
  EXPECT_EQ(reason, "No factors");
  // An ASSERT rather than an EXPECT, because the next line reads the first recorded text.
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgAllFactorsConstant});
  EXPECT_NE(boxes.Texts().at(0).find("Cannot create Analysis when"), std::string::npos);
}

// A Cox mixture analysis: "Pseudo" asks message 230 and, once applied,
// leaves Scheffe traits; "Real" asks nothing and keeps Cox.
class CoxCodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeMixture(document, kModelKindCox, false);
    ASSERT_GE(document.GetAnalysisCount(), 1);
    // Makes sure the starting point really is Cox; otherwise a Scheffe result later would say
    // nothing about the switch.
    ASSERT_EQ(Traits().GetModelKind(), kModelKindCox);
  }
  // Looks the traits up afresh on each call, so a check made after applying sees the traits the
  // response has then.
  const OoAnalysisTraits& Traits() { return *document.GetDesign().GetResponse(0)->GetAnalysisTraits(); }
  OoDocument document;
  testsupport::MainFrameRecorder frame;
};

// Drives the page without a window: the index is set and Validate is called with the combo's id,
// as a choice in the list would do.
TEST_F(CoxCodingTest, PseudoSwitchesToScheffeAndRealKeepsCox) {
  struct Case {
    int startCoding;
    int index;
    std::vector<int> messages;
    int coding;
    int modelKind;
  };
  // Each case starts from a coding other than the one it chooses, so that there is a change to
  // apply. Going from 1 to 0 asks and ends with Scheffe; going from 0 to 1 is silent and stays
  // with Cox.
  const Case cases[] = {
      {1, 0, {kMsgCodingNeedsScheffe}, 0, kModelKindScheffe},
      {0, 1, {}, 1, kModelKindCox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The first case leaves Scheffe traits on the response, so Cox has to be put back for each
    // round. This comes before the view is made, because its page already holds the coding list
    // right after construction.
    document.GetDesign().GetResponse(0)->SetAnalysisTraits(*document.GetDesign().MakeAnalysisTraits(kModelKindCox, -1));
    document.GetAnalysis(0)->SetResponseAnalysisKind(c.startCoding);
    testsupport::MessageBoxRecorder boxes;
    OoTransformView view(document, OoNodeId(kTransformViewKind, 0));
    OoSmartTransform& page = view.GetPage();
    EXPECT_EQ(page.codingListText, "Pseudo|Real|Actual");
    page.codingIndex = c.index;
    OoControlLinks links;
    page.Validate(links, kTransformCodingCombo);
    EXPECT_EQ(boxes.Ids(), c.messages);
    EXPECT_EQ(page.coding, c.coding);
    // Choosing only marks the page as changed; coding and traits are compared after CanClose has
    // applied them.
    ASSERT_TRUE(view.HasPendingEdit());
    ASSERT_TRUE(view.CanClose());
    EXPECT_EQ(document.GetAnalysis(0)->GetCalcCoding(), c.coding);
    EXPECT_EQ(Traits().GetModelKind(), c.modelKind);
  }
}

}  // namespace

namespace {

// The quick-start factorial in the program's document under a main view with
// the program's view factory.
class AnalysisMainViewTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "quick start"; }
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    // The shell is opened with the program's own view factory, so showing a node makes its view by
    // the same path as in the program.
    shell.Open("analysis", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    // This is the program's document, not the fixture's own one. The quick-start runs are loaded
    // into it from file, and the tree is rebuilt last, when the analyses exist.
    OoDocument& program = GetDocument();
    ASSERT_TRUE(LoadDocumentFile(program, OoFileName(s_runs.string()), 0));
    program.GetDesign().PrepareAllAnalyses();
    program.RebuildAnalyses(true, false);
    program.GetNodeTree().Rebuild(program, false);
  }
  // Does the same as the helper of the other fixture, but looks for the radio in the shell's
  // frame.
  void ChooseKind(int kind) {
    auto* radio = dynamic_cast<wxRadioButton*>(FindControl(shell.frame, ControlIdFromTransformKind(kind)));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  }

  // Members are destroyed in reverse order, so the shell goes first, while the registered views
  // and the message recorder are still in place.
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  RegisteredAnalysisViews analysisViews;
  MainViewWindow shell;
};

TEST_F(AnalysisMainViewTest, TheStartPageAndANaturalLogAppliedOnLeaving) {
  // The start page belongs to no single response and is shown with -1; the transformation step
  // takes the response's index.
  ASSERT_TRUE(shell.Show(kNodeAnalysis, -1));
  auto* start = dynamic_cast<OoAnalysisView*>(shell.view->GetCurrentView());
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->IsFactorial());
  auto* page = dynamic_cast<OoMessageWindow*>(start->GetWindow());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetMessage(), OoAnalysisView::Text(true));

  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  PumpUntil([] { return false; }, 50);
  wxWindow* range = FindControl(shell.frame, kTransformRangeText);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetLabel().utf8_string(), "Response ranges from 45 to 83.\nRatio of max to min is 1.84444");
  ChooseKind(kTransformNaturalLog);
  // Leaving the node as a click on another tree row does: the leave
  // protocol applies the page.
  ASSERT_TRUE(shell.view->CanLeaveView(true));
  // Moves to another node so that the later return to the step shows the applied choice and not a
  // page that was left open.
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));

  OoDocument& program = GetDocument();
  const std::shared_ptr<OoAnalysisData>& y = program.GetAnalysis(0);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->GetTransform().kind, kTransformNaturalLog);
  // R: A <- c(-1,1,-1,1,-1,1,-1,1); B <- c(-1,-1,1,1,-1,-1,1,1); C <- rep(c(-1,1), each = 4)
  //    y <- 64.25 + 11.5*A - 2.5*B + 0.75*C + 0.75*A*B + 5*A*C + 0.25*A*B*C
  //    summary(lm(log(y) ~ A + B + C + A:C))
  program.GetDesign().GetResponse(0)->SetModel(OoUserModel("Intercept A B C AC"));
  // Analyses the logged response with the model just set, so the coefficients below also prove
  // that the transformation reached the computation.
  y->Analyze(true);
  ASSERT_NE(y->GetAnovaResults(), nullptr);
  const AnovaResults& results = *y->GetAnovaResults();
  // Finds a coefficient by comparing model terms instead of row texts, so the result doesn't
  // depend on how a term is written. A term that isn't among the rows gives the missing value.
  auto coefficient = [&results](const std::string& name) {
    const OoModelTerm wanted = OoUserModel(name).GetTerm(0);
    for (const auto& term : results.anovaRows)
      if (term->GetTerm() == wanted) return term->GetCoefficient(0, true);
    return kMissingValue;
  };
  // The design is balanced, so the intercept is the mean of the logs. Its exponential is about
  // 62.9, a little under the plain mean of 64.25, and an untransformed analysis would give 64.25
  // itself. The tolerance is half a unit of the sixth decimal, to match the reference values.
  EXPECT_NEAR(coefficient("Intercept"), 4.142284, 5e-7);
  EXPECT_NEAR(coefficient("A"), 0.181976, 5e-7);
  EXPECT_NEAR(coefficient("B"), -0.042989, 5e-7);
  EXPECT_NEAR(coefficient("C"), -0.002591, 5e-7);
  EXPECT_NEAR(coefficient("AC"), 0.078764, 5e-7);
  // Eight runs less five coefficients leave 3 degrees of freedom; the next check divides the sum
  // of squares by them to get the mean square.
  EXPECT_EQ(results.residual.df, 3);
  EXPECT_NEAR(results.residual.ss / results.residual.df, 0.001176, 5e-7);

  // Back on the step: the applied choice is checked.
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  PumpUntil([] { return false; }, 50);
  // Looks the radio up by the literal 2, the kind that was chosen by name above.
  auto* natural = dynamic_cast<wxRadioButton*>(FindControl(shell.frame, ControlIdFromTransformKind(2)));
  ASSERT_NE(natural, nullptr);
  EXPECT_TRUE(natural->GetValue());
}

}  // namespace

namespace {

// A face-centred central composite design in A and B (-1..1): the four
// factorial and four axial runs with y = 52 + 10 A^2 + 10 B^2, and three
// centres 52, 53, 51.
void MakeFaceCentredCcd(OoDocument& document) {
  // The response depends only on the squares, so a quadratic model fits it exactly apart from the
  // centres. Their mean is 52, which leaves residuals of 0, 1 and -1 and a residual sum of squares
  // of 2.
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51})
      .Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

// Splits at tabs and keeps empty cells, so positions stay true to the report's columns. A line
// "\tA + B\t15" gives an empty cell, "A + B" and "15", and a line without tabs gives one cell.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  // What follows the last tab is a cell too, even when it is empty.
  cells.push_back(line.substr(start));
  return cells;
}

class FitSummaryViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are installed before there is a frame to draw and removed in TearDown only after
    // the frame is gone.
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "fit summary", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(900, 600);
    m_frame->Show();
    // Waits for the frame to be on the screen, because the tests click in it and save its picture.
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The view goes before the frame that hosts it.
    if (view != nullptr) OoView::DeleteView(view);
    m_frame->Destroy();
    // Destroy only queues a top-level window for deletion, so pending events are run before the
    // drawing hooks are taken away.
    wxYield();
    RemoveWindowDrawingHooks();
  }
  // Builds the view through its factory function and keeps it in the member for TearDown. A test
  // that opens a second one has to delete the first itself.
  OoFitSummaryView& Open() {
    view = dynamic_cast<OoFitSummaryView*>(NewFitSummaryView(document, OoNodeId(kFitSummaryViewKind, 0)));
    view->SetHostPane(m_frame);
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 900, 600}, true);
    PumpUntil([] { return false; }, 50);
    return *view;
  }

  // Declared first and so destroyed last: the temporary settings folder is still there while the
  // other members go.
  testsupport::TempConfigFolder config{"vq10-fit-summary"};
  testsupport::MainFrameRecorder posted;
  OoDocument document;
  wxFrame* m_frame = nullptr;
  OoFitSummaryView* view = nullptr;
};

// Compares the report with independent figures that can be traced by hand. The total sum of
// squares is 692.909 and the residual 2 on 11 - 6 = 5 degrees of freedom. The squares thus add
// 690.909, F is (690.909 / 2) / (2 / 5) = 863.64, and R^2 is 1 - 2 / 692.909 = 0.99711.
TEST_F(FitSummaryViewTest, TheReportOfAFaceCentredCcd) {
  MakeFaceCentredCcd(document);
  ASSERT_GE(document.GetAnalysisCount(), 1);
  OoFitSummaryView& v = Open();
  ASSERT_NE(v.GetReport(), nullptr);
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(v.GetWindow()), nullptr);
  // R: A <- c(-1,1,-1,1,-1,1,0,0,0,0,0); B <- c(-1,-1,1,1,0,0,-1,1,0,0,0)
  //    y <- c(72,72,72,72,62,62,62,62,52,53,51)
  //    anova(lm(y ~ A*B), lm(y ~ A*B + I(A^2) + I(B^2)))   # 690.909 on 2 df, F 863.64, p 4.48e-07
  //    q <- lm(y ~ A*B + I(A^2) + I(B^2)); summary(q)$adj.r.squared   # 0.9942
  //    1 - sum((resid(q) / (1 - hatvalues(q)))^2) / sum((y - mean(y))^2)   # 0.9947
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*v.GetReport()));
  // The rows are searched for by their label, and a loop that finds none would pass in silence.
  // The two flags turn a missing row into a failure.
  bool sequential = false;
  bool statistics = false;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = Cells(line);
    // The size is tested first so that the cells read below exist.
    if (cells.size() >= 6 && cells[0] == "Quadratic vs 2FI") {
      sequential = true;
      EXPECT_NEAR(std::stod(cells[1]), 690.909, 1e-3);
      EXPECT_EQ(cells[2], "2");
      EXPECT_NEAR(std::stod(cells[4]), 863.64, 1e-2);
      EXPECT_NEAR(std::stod(cells[5]), 4.48e-07, 1e-9);
    }
    // The model summary row: standard deviation, R^2, adjusted, predicted.
    if (cells.size() >= 5 && cells[0] == "Quadratic" && std::abs(std::stod(cells[2]) - 0.99711) < 5e-5) {
      statistics = true;
      EXPECT_NEAR(std::stod(cells[3]), 0.9942, 5e-5);
      EXPECT_NEAR(std::stod(cells[4]), 0.9947, 5e-5);
    }
  }
  EXPECT_TRUE(sequential);
  EXPECT_TRUE(statistics);
  EXPECT_FALSE(document.GetAnalysis(0)->IsFitSummaryFailed());

  // As the shell shows a view: its menu, then its palettes and links.
  v.BuildMenu();
  v.ShowToolboxes(true);
  PumpUntil([] { return false; }, 100);
  // "Show Cell &Borders" from the view menu rebuilds the grid with them.
  int bordersId = -1;
  for (const auto& item : v.GetViewMenu().GetItems())
    if (item.key == kMenuCellBorders) bordersId = item.commandId;
  ASSERT_EQ(bordersId, 1000);
  v.GetViewMenu().OnCommandRange(bordersId);
  // The grid is rebuilt by queued work, so the queue is emptied before looking. The window is then
  // fetched again, as a pointer from before may be out of date.
  FinishQueuedWork();
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(v.GetWindow()), nullptr);
  EXPECT_EQ(dynamic_cast<OoExportableGridView*>(v.GetWindow())->GetPrintOption(), 1);
  EXPECT_EQ(v.GetHelpMessage(2000), "Missing help message");

  // The Bookmarks tool lists the report's sections; a click on one scrolls
  // the grid there.
  ASSERT_NE(v.GetBookmarksPage(), nullptr);
  // The labels are copied out so that a label's position can serve as its button's index further
  // down.
  std::vector<std::string> labels;
  const OoViewChoiceList& choices = v.GetBookmarksPage()->GetChoices();
  for (int i = 0; i < choices.Count(); ++i) labels.push_back(choices.GetLabel(i));
  for (const char* wanted : {"Top", "Sum of Squares", "Lack of Fit", "R-Squared"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), wanted), labels.end()) << wanted;
  const auto lackOfFitAt = std::find(labels.begin(), labels.end(), "Lack of Fit");
  ASSERT_NE(lackOfFitAt, labels.end());
  OoWnd* lackOfFit = v.GetBookmarksPage()->GetButton(static_cast<int>(lackOfFitAt - labels.begin()));
  ASSERT_NE(lackOfFit, nullptr);
  ASSERT_NE(lackOfFit->GetPeer(), nullptr);
  // Clicks the button's real window, so the whole path from the palette to the grid is covered.
  Click(lackOfFit->GetPeer());
  // Ids and rows of the report's sections run in parallel: the position of 3324 among the ids
  // gives the row where that section starts, and the grid's current cell has to be on it.
  const auto& ids = v.GetReport()->GetSectionIds();
  const auto at = std::find(ids.begin(), ids.end(), 3324);
  ASSERT_NE(at, ids.end());
  const int row = v.GetReport()->GetSectionRows()[static_cast<std::size_t>(at - ids.begin())];
  auto* grid = dynamic_cast<OoExportableGridView*>(v.GetWindow());
  EXPECT_EQ(grid->Controller().GetCurrentCell().row, row);
  // The jump keeps the grid (no rebuild after a bookmark).
  EXPECT_EQ(grid, v.GetWindow());
  // The palette clear of the frame for the picture.
  ASSERT_FALSE(v.GetToolboxes().empty());
  // The frame's client area is 900 wide, so a palette at 940 no longer covers it.
  v.GetToolboxes().front()->MoveTo(OoPoint{940, 40});
  PumpUntil([] { return false; }, 100);
  const std::string png = (std::filesystem::temp_directory_path() / "fit-summary.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  KeepPicture(png);
}

// Both refusals show up as a message page in place of the grid, and the second also has no tools.
TEST_F(FitSummaryViewTest, EquationOnlyAndEmptyResponses) {
  MakeFaceCentredCcd(document);
  OoSimulation equation;
  equation.mMode = kSimulationEquationOnly;
  document.GetDesign().GetResponse(0)->SetSimulation(equation);
  OoFitSummaryView& v = Open();
  auto* message = dynamic_cast<OoMessageWindow*>(v.GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(), "Can't create Fit Summary for equation-only response.");
  // Deletes the first view before the second Open overwrites the member; setting it to null keeps
  // TearDown from deleting it twice if the test stops in between.
  OoView::DeleteView(view);
  view = nullptr;

  OoResponse& y = *document.GetDesign().GetResponse(0);
  // The equation is removed before the data are emptied, so that the second view is refused for
  // its empty column and not for the simulation.
  y.ResetSimulation();
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = kMissingValue;
  document.GetDesign().PrepareAllAnalyses();
  document.GetAnalysis(0)->ComputeBlocks(false);
  OoFitSummaryView& empty = Open();
  message = dynamic_cast<OoMessageWindow*>(empty.GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(),
            "The response column doesn't have any data. Please enter data in the response column.");
  // Asks for the tools to be shown and expects none, since a message page has no sections to jump
  // to.
  empty.ShowToolboxes(true);
  EXPECT_EQ(empty.GetBookmarksToolbox(), nullptr);
  EXPECT_TRUE(empty.GetToolboxes().empty());
}

TEST_F(FitSummaryViewTest, AComputationThatFailsMarksTheAnalysisAndLeavesNoResults) {
  MakeFaceCentredCcd(document);
  // A response without model rules: the computation stops on its error.
  document.GetDesign().GetResponse(0)->traits = nullptr;
  const std::shared_ptr<OoAnalysisData>& y = document.GetAnalysis(0);
  // There must be no summary before the view is opened, or the null check at the end couldn't tell
  // a discarded result from an old one.
  ASSERT_EQ(y->GetFitSummary(), nullptr);
  OoFitSummaryView& v = Open();
  auto* message = dynamic_cast<OoMessageWindow*>(v.GetWindow());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMessage(), "Fit Summary calculation failed");
  // Opening the view runs the computation, and the failure is recorded on the analysis itself and
  // not just shown on the page.
  EXPECT_TRUE(y->IsFitSummaryFailed());
  // Nothing half-made is kept to be shown later as a report.
  EXPECT_EQ(y->GetFitSummary(), nullptr);
  v.ShowToolboxes(true);
  EXPECT_TRUE(v.GetToolboxes().empty());
  // With the computation failed the view answers false to CanClose.
  EXPECT_FALSE(v.CanClose());
}

}  // namespace

namespace {

TEST_F(FitSummaryViewTest, TheConstraintViewShowsTheHighLimit) {
  // A, B in 0..10 with A + B <= 15.
  OoDesign& design = document.GetDesign();
  // Uses the fixture for its frame and document but builds its own design, with two numeric
  // factors from 0 to 10 and two runs.
  testsupport::DesignBuilder(design).Numeric(2, 0.0, 10.0).Runs(2).Build();
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(15.0);
  design.SetConstraints({sum});
  OoView* made = NewConstraintView(document, OoNodeId(kConstraintViewKind, 0));
  auto* constraints = dynamic_cast<OoConstraintView*>(made);
  ASSERT_NE(constraints, nullptr);
  constraints->SetHostPane(m_frame);
  constraints->RebuildWindow(true);
  auto* grid = dynamic_cast<OoExportableGridView*>(constraints->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetHelpId(), kConstraintHelpId);
  const std::vector<std::string> lines =
      testsupport::SplitReportLines(testsupport::WriteTabText(*constraints->GetReport()));
  // The cell before the terms is empty because the constraint has no low limit; the high limit
  // follows them.
  EXPECT_TRUE(testsupport::HasLine(lines, "\tA + B\t15"));
  // The constraint column fits its text, and a refit only grows it.
  const int fitted = grid->Controller().GetLayout().ColumnWidth(1);
  EXPECT_GE(fitted, grid->MeasureColumn(1));
  // Widens the column by 50 beyond its text, as a user might, and fits it again. The wider width
  // has to survive.
  grid->SetColumnWidth(1, fitted + 50, false);
  grid->AutoFitColumn(1, true, false);
  EXPECT_EQ(grid->Controller().GetLayout().ColumnWidth(1), fitted + 50);
  // This view isn't in the fixture's member, so TearDown doesn't know it; it is deleted here while
  // its frame still exists.
  OoView::DeleteView(made);
}

}  // namespace

namespace {

// The face-centred CCD in the program's document under a main view with the
// program's view factory: the response's row, then its "Fit Summary" tab.
class FitSummaryMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.Open("fit summary", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    OoDocument& program = GetDocument();
    // The tree is rebuilt after the design has its response and analyses, so that it has rows for
    // them.
    MakeFaceCentredCcd(program);
    program.GetNodeTree().Rebuild(program, false);
  }
  // Null as long as another sort of view is shown, which makes it usable as the condition to wait
  // for after a click on the tab.
  OoFitSummaryView* Current() const { return dynamic_cast<OoFitSummaryView*>(shell.view->GetCurrentView()); }
  // The index serves for the tab's rectangle too. A title that isn't there gives -1, which the
  // callers check before they use it.
  int TabIndexOf(const std::string& title) const {
    const OoStringArray& titles = shell.view->GetTabTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == title) return static_cast<int>(i);
    return -1;
  }
  // Saves into the fixture's temporary folder and hands the picture on to be kept. A failed save
  // is reported but doesn't stop the test.
  std::string Keep(wxWindow& window, const std::string& name) {
    const std::string path = (std::filesystem::path(config.Root().string()) / name).string();
    EXPECT_TRUE(SaveWindowPng(window, path));
    KeepPicture(path);
    return path;
  }

  // First among the members, so the folder that Keep writes to outlives the shell and the views.
  testsupport::TempConfigFolder config{"vq10-fit-summary-main"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder posted;
  RegisteredDesignViews designViews;
  RegisteredAnalysisViews analysisViews;
  MainViewWindow shell;
};

// Goes the user's way with real mouse input: from the response's row to its tab, then from a
// bookmark to the section in the grid.
TEST_F(FitSummaryMainViewTest, TheTabShowsTheReportAndABookmarkScrollsToItsSection) {
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  OoTabControl* strip = shell.view->GetTabStrip();
  ASSERT_NE(strip, nullptr);
  const int tab = TabIndexOf("Fit Summary");
  ASSERT_GE(tab, 0);
  const OoRect r = strip->GetTabRect(tab);
  wxUIActionSimulator input;
  // The tab's rectangle is relative to the strip, while the simulator needs screen positions, so
  // the tab's centre is converted first.
  input.MouseMove(strip->GetPeer()->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
  // Lets the strip handle the mouse move before the button is pressed.
  PumpUntil([] { return false; }, 40);
  input.MouseClick();
  // The wait can also end by running out of time, so the pointer is checked afterwards.
  PumpUntil([this] { return Current() != nullptr; });
  OoFitSummaryView* view = Current();
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetHelpId(), kFitSummaryHelpId);

  // The sequential sum of squares row of the report the grid shows (R: see
  // TheReportOfAFaceCentredCcd above: 690.909 on 2 df, F 863.64).
  auto* shownTable = dynamic_cast<OoReportTable*>(grid->GetTable().get());
  ASSERT_NE(shownTable, nullptr);
  bool sequential = false;
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(*shownTable->GetReport()))) {
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 5 || cells[0] != "Quadratic vs 2FI") continue;
    sequential = true;
    EXPECT_NEAR(std::stod(cells[1]), 690.909, 5e-3);
    EXPECT_EQ(cells[2], "2");
    EXPECT_NEAR(std::stod(cells[4]), 863.64, 5e-3);
  }
  EXPECT_TRUE(sequential);

  // The Bookmarks tool of the shown view, moved clear of the frame.
  ASSERT_EQ(view->GetToolboxes().size(), 1u);
  OoBookmarksDlg* page = view->GetBookmarksPage();
  ASSERT_NE(page, nullptr);
  view->GetToolboxes().front()->MoveTo(OoPoint{940, 40});
  PumpUntil([] { return false; }, 100);
  if (wxWindow* palette = view->GetToolboxes().front()->GetFrame()) Keep(*palette, "fit-summary-bookmarks.png");

  // "R-Squared" lies below the first screen: a click on its button makes
  // the section's first row the current cell and scrolls the grid to it.
  const std::vector<int>& ids = view->GetReport()->GetSectionIds();
  const std::vector<int>& rows = view->GetReport()->GetSectionRows();
  // The two lists are used by a common index below, so they must be equally long.
  ASSERT_EQ(ids.size(), rows.size());
  const auto section = std::find(ids.begin(), ids.end(), 3345);
  ASSERT_NE(section, ids.end());
  const int wanted = rows[static_cast<std::size_t>(section - ids.begin())];
  const std::string label = "R-Squared";
  const OoViewChoiceList& choices = page->GetChoices();
  int button = -1;
  for (int i = 0; i < choices.Count(); ++i)
    if (choices.GetLabel(i) == label) button = i;
  ASSERT_GE(button, 0) << label;
  // Remembered before the click, since a section already in sight would make the row the current
  // one without any scrolling.
  const int originBefore = grid->Controller().GetScrollOrigin().y;
  OoWnd* target = page->GetButton(button);
  ASSERT_NE(target, nullptr);
  Click(target->GetPeer());
  PumpUntil([] { return false; }, 100);
  // The same grid must still be there, because a rebuild would lose the user's place.
  EXPECT_EQ(grid, view->GetWindow());
  EXPECT_EQ(grid->Controller().GetCurrentCell().row, wanted);
  EXPECT_GT(grid->Controller().GetScrollOrigin().y, originBefore);
  const OoRect cell = grid->Controller().GetLayout().GetCellRect(0, wanted);
  const OoRect shown = grid->Controller().GetLayout().bounds;
  // Being the current cell isn't enough: top and bottom have to lie within the visible part of the
  // grid.
  EXPECT_GE(cell.top, shown.top);
  EXPECT_LE(cell.bottom, shown.bottom);
  Keep(*shell.frame, "fit-summary-main-view.png");
}

// The column of the first cell whose own text is the text; -1 when none.
int ColumnOfCell(OoTable& table, const std::string& text) {
  const OoTableExtent extent = table.GetExtent();
  for (int row = 0; row < extent.rows; ++row)
    for (int column = 0; column < extent.columns; ++column) {
      OoStringExportStream cell;
      // The rectangle's right and bottom ends are exclusive: one column and one row more than its
      // start covers a single cell. A new stream for each cell keeps the texts apart.
      table.Write(cell, OoRect{column, row, column + 1, row + 1});
      if (cell.GetText() == text) return column;
    }
  return -1;
}

// The first line of the report's tab text that holds the part.
std::string LineHolding(OoTable& table, const std::string& part) {
  auto* report = dynamic_cast<OoReportTable*>(&table);
  if (report == nullptr) return {};
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(*report->GetReport())))
    if (line.find(part) != std::string::npos) return line;
  return {};
}

// Starts from the sheet's own font, so that widths measured with it can be compared with the
// grid's columns.
OoFontSpec SheetFontWith(std::uint16_t style) {
  OoFontSpec font = GetSheetFont();
  font.SetStyleBits(style);
  return font;
}

// The fit summary's columns are as wide as the texts of their table cells,
// each measured in the font it is drawn in (labels bold): before, every
// column had the default width and the sources read "Quadratic vs 2F" and
// "Cubic vs Quad". The titles and notes that run across the rows of the
// first column do not widen it.
TEST_F(FitSummaryMainViewTest, TheReportColumnsShowTheirCellsWhole) {
  ASSERT_TRUE(shell.Show(kNodeTransform, 0));
  OoTabControl* strip = shell.view->GetTabStrip();
  ASSERT_NE(strip, nullptr);
  const int tab = TabIndexOf("Fit Summary");
  ASSERT_GE(tab, 0);
  const OoRect r = strip->GetTabRect(tab);
  wxUIActionSimulator input;
  input.MouseMove(strip->GetPeer()->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)));
  PumpUntil([] { return false; }, 40);
  input.MouseClick();
  PumpUntil([this] { return Current() != nullptr; });
  ASSERT_NE(Current(), nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(Current()->GetWindow());
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return grid->GetPeer()->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 100);
  // Moves the palettes off the frame so that they don't cover the columns in the saved picture.
  for (OoToolbox* palette : Current()->GetToolboxes()) palette->MoveTo(OoPoint{940, 40});
  PumpUntil([] { return false; }, 100);
  Keep(*shell.frame, "fit-summary-columns.png");

  OoTable& table = *grid->GetTable();
  const OoFontSpec plain = SheetFontWith(0);
  const OoFontSpec bold = SheetFontWith(OoCellFormat::kStyleBold);
  const OoFontSpec underlined = SheetFontWith(OoCellFormat::kStyleUnderline);
  // The rows refer to the fonts above instead of holding copies; those are locals of the same test
  // and live as long as the table.
  const struct {
    const char* text;
    const OoFontSpec& font;
    int column;
  } cases[] = {
      {"Quadratic vs 2FI", underlined, 0},  // the suggested row is underlined
      {"Cubic vs Quadratic", plain, 0},
      {"Mean vs Total", plain, 0},
      {"Source", bold, 0},
      {"Response", bold, 0},
      {"Prob > F", bold, 5},
      {"Lack of Fit", bold, 2},
      {"R-Squared", bold, 3},
  };
  for (const auto& c : cases) {
    const int column = ColumnOfCell(table, c.text);
    // Stops here when a text isn't found, because -1 is no column to ask a width for.
    ASSERT_EQ(column, c.column) << c.text;
    EXPECT_GE(grid->layout->ColumnWidth(column), MeasureText(c.font, c.text).width) << c.text;
  }
  // The section title and the warning are drawn across the row; a first
  // column as wide as either would push the numbers off the screen.
  const std::string warning = LineHolding(table, "WARNING: The Cubic Model");
  ASSERT_FALSE(warning.empty());
  // The counterpart of the checks above: they set a least width, and these two keep the first
  // column from growing to the texts that run across it.
  EXPECT_LT(grid->layout->ColumnWidth(0), MeasureText(bold, warning).width);
  EXPECT_LT(grid->layout->ColumnWidth(0), MeasureText(bold, " Sequential Model Sum of Squares [Type I]").width);

  // The ANOVA of the quadratic model: its sources and fit statistics show
  // whole too.
  OoDocument& program = GetDocument();
  // The model is set and analysed before the ANOVA node is shown, so its view has results to
  // report.
  program.GetDesign().GetResponse(0)->SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
  program.GetAnalysis(0)->Analyze(true);
  ASSERT_TRUE(shell.Show(kNodeAnova, 0));
  auto* anova = dynamic_cast<OoAnovaView*>(shell.view->GetCurrentView());
  ASSERT_NE(anova, nullptr);
  // The ANOVA has a grid of its own, so the wait for it to appear, the moving of palettes and the
  // column checks are done again for it.
  auto* anovaGrid = dynamic_cast<OoExportableGridView*>(anova->GetWindow());
  ASSERT_NE(anovaGrid, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return anovaGrid->GetPeer()->IsShownOnScreen(); }));
  for (OoToolbox* palette : anova->GetToolboxes()) palette->MoveTo(OoPoint{940, 40});
  PumpUntil([] { return false; }, 100);
  Keep(*shell.frame, "anova-columns.png");
  OoTable& anovaTable = *anovaGrid->GetTable();
  const struct {
    const char* text;
    int column;
  } anovaCases[] = {{"Cor Total", 0}, {"-2 Log Likelihood", 0}, {"Adeq Precision", 3}, {"Pred R-Squared", 3}};
  for (const auto& c : anovaCases) {
    const int column = ColumnOfCell(anovaTable, c.text);
    ASSERT_EQ(column, c.column) << c.text;
    EXPECT_GE(anovaGrid->layout->ColumnWidth(column), MeasureText(plain, c.text).width) << c.text;
  }
}

// A design with a constraint has the "Constraints" row under its design
// node; the row shows the constraint report.
TEST_F(FitSummaryMainViewTest, TheConstraintsRowOfTheDesign) {
  OoDocument& program = GetDocument();
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.5);
  // The tree was built in SetUp, when the design had no constraint, so it is rebuilt here before
  // its new row can be shown.
  program.GetDesign().SetConstraints({sum});
  program.GetNodeTree().Rebuild(program, false);
  ASSERT_TRUE(shell.Show(kNodeConstraints, -1));
  auto* view = dynamic_cast<OoConstraintView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetHelpId(), kConstraintHelpId);
  EXPECT_TRUE(testsupport::HasLine(testsupport::SplitReportLines(testsupport::WriteTabText(*view->GetReport())),
                                   "\tA + B\t1.5"));
  PumpUntil([] { return false; }, 100);
  Keep(*shell.frame, "constraints-main-view.png");
  // The bold label of the first column shows whole (it read "Process Cod"),
  // and so does the heading with the sign a low limit is drawn with; the
  // title alone in its row reads on into the empty cells.
  OoTable& table = *grid->GetTable();
  const OoFontSpec bold = SheetFontWith(OoCellFormat::kStyleBold);
  // Checks where the label is before measuring, so that the width compared is that of the column
  // which holds it.
  ASSERT_EQ(ColumnOfCell(table, "Process Coding:"), 0);
  EXPECT_GE(grid->layout->ColumnWidth(0), MeasureText(bold, "Process Coding:").width);
  const OoFontSpec boldUnderlined = SheetFontWith(OoCellFormat::kStyleBold | OoCellFormat::kStyleUnderline);
  ASSERT_EQ(ColumnOfCell(table, "Low"), 0);
  // The heading needs room for its word, for the sign counted twice in the bold underlined font,
  // and for 2 more units.
  EXPECT_GE(grid->layout->ColumnWidth(0),
            MeasureText(bold, "Low").width + 2 * MeasureText(boldUnderlined, "<").width + 2);
}

}  // namespace
