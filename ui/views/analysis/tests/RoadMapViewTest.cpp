// The road map's pages, driven by control events on their windows.
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/steps/OoRoadMapView.h"
#include "ui/views/analysis/tests/AnalysisViewTestSupport.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

namespace {

// Hosts one road map page in a plain frame and drives it with hand-made control events. A test
// fills the descriptor first, then calls Open, since the page takes its state from the document
// while opening.
class RoadMapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks go in before the first window exists and come out after the frame is gone, so they
    // cover the whole life of the windows.
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "road map", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(640, 420);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // The view lives inside the frame, so it is deleted while its host still exists. Destroy
    // merely schedules the deletion of a top-level window, and wxYield then lets pending events
    // run.
    if (view != nullptr) OoView::DeleteView(view);
    m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  OoRoadMapView& Open(int page) {
    // Overwrites the pointer without deleting an earlier view, so a test that opens several pages
    // must delete the old view first.
    view = dynamic_cast<OoRoadMapView*>(NewRoadMapView(document, page));
    view->SetHostPane(m_frame);
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 640, 420}, true);
    // The condition can't become true, so this handles events until the limit of 50 runs out and
    // gives the new page time to settle.
    PumpUntil([] { return false; }, 50);
    return *view;
  }
  void Check(int id, bool on) {
    auto* box = dynamic_cast<wxCheckBox*>(FindControl(m_frame, id));
    ASSERT_NE(box, nullptr) << id;
    // SetValue changes the box without sending an event, so the event a user's click would cause
    // is built and processed here by hand.
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  }
  bool Checked(int id) {
    // A control that is missing or isn't a check box reads as unchecked.
    auto* box = dynamic_cast<wxCheckBox*>(FindControl(m_frame, id));
    return box != nullptr && box->GetValue();
  }
  // The shell's leave protocol: deactivate, then commit and close.
  bool Leave() {
    if (!view->Deactivate(true)) return false;
    // Without a pending edit there is nothing to commit and the page may go. Otherwise CanClose is
    // asked after a successful commit, not before.
    if (!view->HasPendingEdit()) return true;
    return view->CommitPendingEdit(true) && view->CanClose();
  }
  // Returns the document's own descriptor by reference, so a test can both prepare the page's
  // input and read what the page stored.
  OoDesignTypeDescriptor& Descriptor() { return document.GetDesignTypeDescriptor(); }

  // Declared first, so it is built before the document and destroyed after it.
  testsupport::MainFrameRecorder posted;
  OoDocument document;
  wxFrame* m_frame = nullptr;
  // Owned by the fixture: TearDown deletes it, or a test that opens another page does. Null means
  // that no page is open.
  OoRoadMapView* view = nullptr;
};

TEST_F(RoadMapViewTest, DontKnowClearsTheOthersAndClearingItSetsLinear) {
  Descriptor().numericCount = 3;
  Open(1);
  EXPECT_TRUE(Checked(kRoadMapFirstLinear));  // set when the page opens
  // Puts a second choice beside Linear, so that "Don't know" has two boxes to clear.
  Check(253, true);
  Check(kRoadMapFirstDontKnow, true);
  EXPECT_FALSE(Checked(kRoadMapFirstLinear));
  EXPECT_FALSE(Checked(253));
  EXPECT_EQ(Descriptor().pageOneChoices, (std::array<std::int32_t, 4>{0, 0, 0, 1}));
  // The choices go from {0, 0, 0, 1} back to {1, 0, 0, 0}. Linear and "Don't know" stand in for
  // each other, so clearing the last box doesn't leave the group empty.
  Check(kRoadMapFirstDontKnow, false);
  EXPECT_TRUE(Checked(kRoadMapFirstLinear));
  EXPECT_EQ(Descriptor().pageOneChoices, (std::array<std::int32_t, 4>{1, 0, 0, 0}));
  // Clearing Linear with nothing else set: "Don't know".
  Check(kRoadMapFirstLinear, false);
  EXPECT_TRUE(Checked(kRoadMapFirstDontKnow));
}

TEST_F(RoadMapViewTest, TheModelPageGroupsByTheKindsOfVariables) {
  struct Case {
    int numeric, categoric, mixture;
    const char* firstTitle;
    bool firstNonLinear;
    bool secondShown;
    // Read when secondShown is true; in the other rows it is a filler.
    bool secondNonLinear;
  };
  // Mixture components take the first group, and process or categoric factors then move to a
  // second one. In {0, 1, 3} that second group rests on a categoric factor alone, so its
  // non-linear box is disabled; the two numeric factors of {2, 0, 3} enable it.
  const Case cases[] = {
      {3, 0, 0, "Process Model", true, false, false}, {0, 2, 0, "Factorial Model", false, false, false},
      {0, 0, 3, "Mixture Model", true, false, false}, {0, 1, 3, "Mixture Model", true, true, false},
      {2, 0, 3, "Mixture Model", true, true, true},
  };
  for (const Case& c : cases) {
    // Starts each case from a blank descriptor, because the previous page has written its choices
    // into the document.
    Descriptor() = OoDesignTypeDescriptor{};
    Descriptor().numericCount = c.numeric;
    Descriptor().categoricCount = c.categoric;
    Descriptor().componentCounts = {c.mixture, 0};
    // The old page goes before the new one opens. Both use the same control ids in the same frame,
    // so a lookup could otherwise find the old controls.
    if (view != nullptr) OoView::DeleteView(view);
    view = nullptr;
    Open(1);
    SCOPED_TRACE(std::to_string(c.numeric) + " " + std::to_string(c.categoric) + " " + std::to_string(c.mixture));
    EXPECT_EQ(FindControl(m_frame, 251)->GetLabel().utf8_string(), c.firstTitle);
    EXPECT_TRUE(Checked(kRoadMapFirstLinear));
    EXPECT_EQ(FindControl(m_frame, 254)->IsEnabled(), c.firstNonLinear);
    EXPECT_EQ(FindControl(m_frame, kRoadMapSecondLinear)->IsShown(), c.secondShown);
    if (!c.secondShown) continue;
    EXPECT_EQ(FindControl(m_frame, 257)->GetLabel().utf8_string(), "Process Model");
    EXPECT_TRUE(Checked(kRoadMapSecondLinear));
    EXPECT_EQ(FindControl(m_frame, 260)->IsEnabled(), c.secondNonLinear);
  }
}

TEST_F(RoadMapViewTest, AnEmptyFactorsPageKeepsTheUser) {
  // The fixture's document is new and has no factors yet, which is the state the page must refuse
  // to leave.
  Open(0);
  EXPECT_FALSE(Leave());
  wxWindow* help = FindControl(m_frame, RoadMapHelpControl(0));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->GetLabel().utf8_string(), "You must have more than zero factors.");
}

TEST_F(RoadMapViewTest, TheCategoricCountShowsTheLevelsBoxAndCompletesThePage) {
  Open(0);
  wxWindow* levels = FindControl(m_frame, kRoadMapMoreLevels);
  ASSERT_NE(levels, nullptr);
  EXPECT_FALSE(levels->IsShown());
  // The categoric count chosen from its list: "1", then "0" again.
  auto choose = [this](int count) {
    auto* box = dynamic_cast<wxItemContainer*>(FindControl(m_frame, kRoadMapCategoricCombo));
    wxWindow* window = FindControl(m_frame, kRoadMapCategoricCombo);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCount(), 16u);
    // The index serves as the count: selecting item 1 must store a categoricCount of 1.
    box->SetSelection(count);
    const bool isChoice = dynamic_cast<wxChoice*>(window) != nullptr;
    wxCommandEvent event(isChoice ? wxEVT_CHOICE : wxEVT_COMBOBOX, window->GetId());
    event.SetEventObject(window);
    event.SetInt(count);
    window->GetEventHandler()->ProcessEvent(event);
    PumpUntil([] { return false; }, 20);
  };
  choose(1);
  EXPECT_EQ(Descriptor().categoricCount, 1);
  EXPECT_TRUE(levels->IsShown());
  Check(kRoadMapMoreLevels, true);
  EXPECT_EQ(Descriptor().moreThanTwoLevels, 1);
  choose(0);
  EXPECT_FALSE(levels->IsShown());
  choose(1);
  // One categoric factor is enough to leave the page, in contrast to the empty page of the test
  // above.
  EXPECT_TRUE(Leave());
}

TEST_F(RoadMapViewTest, LeavingTheDesignPageStoresTheChosenDesign) {
  // Three numeric factors with a non-linear model give four suggestions, Box-Behnken being the
  // second. This must be set before the page opens.
  Descriptor().numericCount = 3;
  Descriptor().pageOneChoices = {1, 0, 1, 0};
  Open(2);
  auto* second = dynamic_cast<wxRadioButton*>(FindControl(m_frame, kRoadMapFirstRadio + 1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetLabel().utf8_string(), "Box-Behnken");
  EXPECT_EQ(FindControl(m_frame, kRoadMapFirstRunText + 1)->GetLabel().utf8_string(), "17 runs");
  // Four suggestions fill the radio buttons 0 to 3, so the fifth one stays hidden.
  EXPECT_FALSE(FindControl(m_frame, kRoadMapFirstRadio + 4)->IsShown());
  // As with the check boxes, setting the value sends no event, so the page learns of the choice
  // from the event below.
  second->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, second->GetId());
  event.SetEventObject(second);
  event.SetInt(1);
  second->GetEventHandler()->ProcessEvent(event);
  PumpUntil([] { return false; }, 20);
  const std::string png = (std::filesystem::temp_directory_path() / "road-map-design.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  testsupport::KeepPicture(png);
  ASSERT_TRUE(Leave());
  // The stored choice counts from one: the radio button at offset 1 is stored as 2, which leaves 0
  // for no choice. The values below are those of the Box-Behnken row.
  EXPECT_EQ(Descriptor().catalogueChoice, 2);
  EXPECT_EQ(Descriptor().runCount, 17);
  EXPECT_EQ(Descriptor().designType, 8);
  EXPECT_EQ(Descriptor().designParameters, (std::array<std::int32_t, 3>{2, -99, -99}));
  EXPECT_EQ(Descriptor().designChosen, (std::array<std::int32_t, 2>{1, 1}));
}

TEST_F(RoadMapViewTest, ADesignPageWithoutSuggestionsMayBeLeft) {
  // Three mixture components; eight numeric factors with a non-linear model.
  struct Case {
    int numeric, mixture, nonLinear;
  };
  // Both studies get an empty suggestion list: the first has three mixture components, the second
  // has eight numeric factors, one above the limit of seven.
  for (const Case c : {Case{0, 3, 0}, Case{8, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.numeric) + " " + std::to_string(c.mixture));
    Descriptor() = OoDesignTypeDescriptor{};
    Descriptor().numericCount = c.numeric;
    Descriptor().componentCounts = {c.mixture, 0};
    Descriptor().pageOneChoices = {1, 0, c.nonLinear, 0};
    if (view != nullptr) OoView::DeleteView(view);
    view = nullptr;
    Open(2);
    EXPECT_FALSE(FindControl(m_frame, kRoadMapFirstRadio)->IsShown());
    // Having nothing to choose doesn't hold the user here, unlike the empty factors page. The
    // descriptor must then record no choice at all.
    EXPECT_TRUE(Leave());
    EXPECT_EQ(Descriptor().catalogueChoice, 0);
    EXPECT_EQ(Descriptor().designChosen, (std::array<std::int32_t, 2>{0, 0}));
  }
}

// No tree row leads to the road map: its Design page opened through the
// program's view factory in a main view, a real click on the second design
// and the shell's leave.
class RoadMapMainViewTest : public ::testing::Test {
 protected:
  // Passes in the program's own view functions, so the page is created through the same path as in
  // the running program.
  void SetUp() override { shell.Open("road map", 760, 480, OoNodeViewFactory{CanReuseCachedView, OpenNodeView}); }

  testsupport::TempConfigFolder config{"vq10-road-map-main"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder posted;
  RegisteredAnalysisViews analysisViews;
  // Declared last and so destroyed first, while the configuration folder, the recorders and the
  // registered views still exist.
  MainViewWindow shell;
};

TEST_F(RoadMapMainViewTest, TheDesignPageStoresTheClickedDesignOnLeaving) {
  // The descriptor of the global document, filled before the page is shown. The same reference is
  // read again after leaving to see what was stored.
  OoDesignTypeDescriptor& d = GetDocument().GetDesignTypeDescriptor();
  d.numericCount = 3;
  d.pageOneChoices = {1, 0, 1, 0};
  OoNodeId id(kRoadMapDesignKind, -1);
  ASSERT_TRUE(shell.view->ShowNodeView(id, false));
  // This view was opened by the shell's main view, so the test doesn't delete it.
  auto* view = dynamic_cast<OoRoadMapView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetPage().page, 2);
  PumpUntil([] { return false; }, 100);
  auto* first = dynamic_cast<wxRadioButton*>(FindControl(shell.frame, kRoadMapFirstRadio));
  auto* second = dynamic_cast<wxRadioButton*>(FindControl(shell.frame, kRoadMapFirstRadio + 1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first design is preselected, so the click on the second one has to change the selection.
  EXPECT_TRUE(first->GetValue());
  EXPECT_EQ(second->GetLabel().utf8_string(), "Box-Behnken");
  EXPECT_EQ(FindControl(shell.frame, RoadMapHelpControl(2))->GetLabel().utf8_string(),
            "This help text is specific to Road Map Design.");

  wxUIActionSimulator input;
  const wxSize size = second->GetSize();
  // Aims 8 pixels in from the left edge at half height, near the button's mark. The simulator
  // takes screen coordinates, hence the conversion.
  input.MouseMove(second->ClientToScreen(wxPoint(8, size.GetHeight() / 2)));
  PumpUntil([] { return false; }, 40);
  input.MouseClick();
  // The simulated click arrives through the system's event queue, so the value changes once events
  // have been handled.
  PumpUntil([second] { return second->GetValue(); });
  ASSERT_TRUE(second->GetValue());
  PumpUntil([] { return false; }, 50);
  const std::string png = (std::filesystem::path(config.Root().string()) / "road-map-main-view.png").string();
  ASSERT_TRUE(SaveWindowPng(*shell.frame, png));
  testsupport::KeepPicture(png);

  // Goes through the shell's own leave check, which has to commit the page; the fixture above
  // spells out those steps itself.
  ASSERT_TRUE(shell.view->CanLeaveView(true));
  EXPECT_EQ(d.catalogueChoice, 2);
  EXPECT_EQ(d.runCount, 17);
  EXPECT_EQ(d.designType, 8);
  EXPECT_EQ(d.designParameters, (std::array<std::int32_t, 3>{2, -99, -99}));
  EXPECT_EQ(d.designChosen, (std::array<std::int32_t, 2>{1, 1}));
}

}  // namespace
