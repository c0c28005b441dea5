// The "FDS" page of the evaluation's FDS graph: what it shows and greys by
// the variance mode and the error type, the values it refuses, each error
// type's own d, and when it tells its listener.
#include "ui/views/analysis/evaluation/OoFDSChoices.h"

#include "foundation/text/MessageIds.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "numerics/OoGraphSettingsRecord.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the keys it is notified with, in order, so a test can count the reported changes. Page
// attaches it only after the dialog has been created, so the count starts from a finished page.
class Recorder : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

class FDSChoicesTest : public ::testing::Test {
 protected:
  // The critical t is derived from the error degrees of freedom, so it is recomputed after they
  // are set to 10 and before the settings go into the shared data.
  void SetUp() override {
    fds = std::make_shared<FDSGraphData>();
    OoGraphSettingsRecord settings;
    settings.SetErrorDf(10);
    settings.RecomputeCriticalT();
    fds->SetSettings(settings);
    m_frame = new wxFrame(nullptr, wxID_ANY, "fds", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(300, 300);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  // wxWidgets postpones deleting a destroyed top-level window, so pending events are run once
  // here, before the next test makes its own frame.
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
  }
  // The page over the choices in the frame; it goes with its window.
  OoFDSChoicesDlg* Page(OoFDSChoices& choices) {
    OoFDSChoicesDlg* page = NewFDSChoicesDialog(choices, m_frame);
    // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
    // value.
    EXPECT_TRUE(page->CreateModeless());
    page->SetListener(&recorder);
    return page;
  }
  wxWindow* Control(OoFDSChoicesDlg* page, int id) { return FindControl(page->GetWindow(), id); }
  // Shown and enabled as the user sees it.
  bool Shown(OoFDSChoicesDlg* page, int id) { return Control(page, id)->IsShown(); }
  // Plays a user who types and then leaves the field. ChangeValue sends no text event, so it is
  // the hand-made focus loss that makes the page take the value up.
  void Type(OoFDSChoicesDlg* page, int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(page, id));
    // A failed ASSERT ends only this helper; the calling test goes on.
    ASSERT_NE(edit, nullptr) << id;
    edit->ChangeValue(wxString::FromUTF8(text));
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
    PumpUntil([] { return false; }, 20);
  }
  // The id must name a text control on the page.
  std::string Text(OoFDSChoicesDlg* page, int id) {
    return dynamic_cast<wxTextCtrl*>(Control(page, id))->GetValue().utf8_string();
  }
  // SetSelection sends no event either, so the choice event is built by hand, with the position in
  // it for a handler that reads it there. Tests pass error type constants as the position, which
  // relies on the list having the order of the enumeration.
  void Choose(OoFDSChoicesDlg* page, int id, int position) {
    auto* box = dynamic_cast<wxChoice*>(Control(page, id));
    ASSERT_NE(box, nullptr) << id;
    box->SetSelection(position);
    wxCommandEvent chosen(wxEVT_CHOICE, box->GetId());
    chosen.SetEventObject(box);
    chosen.SetInt(position);
    box->GetEventHandler()->ProcessEvent(chosen);
    PumpUntil([] { return false; }, 20);
  }

  std::shared_ptr<FDSGraphData> fds;
  Recorder recorder;
  wxFrame* m_frame = nullptr;
};

// The flag is set before the choices and the page exist, and the page is expected to open in
// variance mode without further input.
TEST_F(FDSChoicesTest, VarianceModeShowsTheScaleAndToleranceTurnsItOff) {
  testsupport::ScopedMathFlag variance(OoMathPrefs::kUseVarianceForEvaluation, true);
  OoFDSChoices choices(fds);
  OoFDSChoicesDlg* page = Page(choices);
  for (const int id : {kFdsDeltaEdit, kFdsSigmaEdit, kFdsAlphaEdit, kFdsPopulationEdit, kFdsDeltaLabel})
    EXPECT_FALSE(Shown(page, id)) << id;
  EXPECT_TRUE(Shown(page, kFdsScaleEdit));
  EXPECT_TRUE(Shown(page, kFdsScaleLabel));
  EXPECT_FALSE(Control(page, kFdsSidedness)->IsEnabled());
  // Tolerance: no variance mode, P shown and enabled.
  Choose(page, kFdsErrorType, OoGraphSettingsRecord::kTolerance);
  // The choice reaches the shared data, not just the visibility of the controls.
  EXPECT_EQ(fds->showVariance, 0);
  EXPECT_TRUE(Shown(page, kFdsPopulationEdit));
  EXPECT_TRUE(Control(page, kFdsPopulationEdit)->IsEnabled());
  EXPECT_FALSE(Shown(page, kFdsScaleEdit));
}

TEST_F(FDSChoicesTest, DiffIsTwoSidedAndGreysTheSidednessAndOtherTypesGreyP) {
  testsupport::ScopedMathFlag variance(OoMathPrefs::kUseVarianceForEvaluation, false);
  OoFDSChoices choices(fds);
  OoFDSChoicesDlg* page = Page(choices);
  EXPECT_FALSE(Control(page, kFdsPopulationEdit)->IsEnabled());
  // One-sided is picked first so that the return to two-sided under Diff is a real change. Both
  // the data and the list selection have to follow it.
  Choose(page, kFdsSidedness, 1);
  EXPECT_TRUE(fds->settings.IsOneSided());
  EXPECT_TRUE(Control(page, kFdsSidedness)->IsEnabled());
  Choose(page, kFdsErrorType, OoGraphSettingsRecord::kDiff);
  EXPECT_FALSE(fds->settings.IsOneSided());
  EXPECT_EQ(dynamic_cast<wxChoice*>(Control(page, kFdsSidedness))->GetSelection(), 0);
  EXPECT_FALSE(Control(page, kFdsSidedness)->IsEnabled());
}

TEST_F(FDSChoicesTest, RefusedValuesAreReplacedWithTheirMessages) {
  testsupport::ScopedMathFlag variance(OoMathPrefs::kUseVarianceForEvaluation, false);
  testsupport::MessageBoxRecorder boxes;
  OoFDSChoices choices(fds);
  OoFDSChoicesDlg* page = Page(choices);
  struct Case {
    int id;
    const char* typed;
    double kept;
    int message;
  };
  // Sigma falls back to 1 for zero and for 4e38, with a different message for the two, while an
  // alpha of 1.5 is pulled down to 0.9999.
  for (const Case& c : {Case{kFdsSigmaEdit, "0", 1.0, 275}, Case{kFdsSigmaEdit, "4e38", 1.0, 276},
                        Case{kFdsAlphaEdit, "1.5", 0.9999, 59}}) {
    // Emptied for each case, so the comparison below also proves that exactly one message came up.
    boxes.Clear();
    Type(page, c.id, c.typed);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{c.message})) << c.typed;
    EXPECT_DOUBLE_EQ(std::stod(Text(page, c.id)), c.kept) << c.typed;
  }
  EXPECT_DOUBLE_EQ(fds->settings.GetSigma(), 1.0);
  EXPECT_DOUBLE_EQ(fds->settings.GetAlpha(), 0.9999);
}

TEST_F(FDSChoicesTest, EachErrorTypeKeepsItsOwnD) {
  testsupport::ScopedMathFlag variance(OoMathPrefs::kUseVarianceForEvaluation, false);
  OoFDSChoices choices(fds);
  OoFDSChoicesDlg* page = Page(choices);
  // This 0.7 belongs to the starting type, kMean. Pred then opens with an empty field, takes 2,
  // and going back brings 0.7 again while Pred keeps its 2.
  Type(page, kFdsDeltaEdit, "0.7");
  Choose(page, kFdsErrorType, OoGraphSettingsRecord::kPred);
  EXPECT_EQ(Text(page, kFdsDeltaEdit), "");
  Type(page, kFdsDeltaEdit, "2");
  Choose(page, kFdsErrorType, OoGraphSettingsRecord::kMean);
  EXPECT_DOUBLE_EQ(std::stod(Text(page, kFdsDeltaEdit)), 0.7);
  EXPECT_DOUBLE_EQ(fds->settings.GetDelta(OoGraphSettingsRecord::kPred), 2.0);
}

TEST_F(FDSChoicesTest, OnlyAChangedValueReachesTheListener) {
  testsupport::ScopedMathFlag variance(OoMathPrefs::kUseVarianceForEvaluation, false);
  OoFDSChoices choices(fds);
  OoFDSChoicesDlg* page = Page(choices);
  // The first entry changes d and is reported once. Typing the same again, or a sigma of 1 where
  // it is 1 already, leaves the count at one.
  Type(page, kFdsDeltaEdit, "1.0");
  EXPECT_EQ(recorder.keys.size(), 1u);
  Type(page, kFdsDeltaEdit, "1.0");
  EXPECT_EQ(recorder.keys.size(), 1u);
  Type(page, kFdsSigmaEdit, "1");
  EXPECT_EQ(recorder.keys.size(), 1u);
}

}  // namespace
