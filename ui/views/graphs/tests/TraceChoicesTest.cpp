// The "Trace Graph" tool page: its template by ShowOrtho and the end-point
// options switch, and what a click on its controls changes.
#include "ui/views/graphs/OoTraceChoices.h"

#include "design/object/OoDesign.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/ScopedPreference.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <memory>

namespace {

// Each test gets its own design, graph data and shown top-level frame, so option changes made by
// one test cannot reach the next.
class TraceChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::DesignBuilder(design).Mixture(3).Runs(3).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    m_frame = new wxFrame(nullptr, wxID_ANY, "trace", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(300, 300);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  // wxFrame::Destroy only schedules the deletion of a top-level window, so pending events are run
  // here, before design and data go away with the fixture.
  void TearDown() override {
    m_frame->Destroy();
    wxYield();
  }

  // Declared before data, which is built on its address; members are destroyed in reverse order,
  // so data goes first.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  wxFrame* m_frame = nullptr;
};

TEST_F(TraceChoicesTest, TemplateFollowsShowOrthoAndTheHiddenEndPointOptions) {
  struct Case {
    bool ortho;
    bool hide;
    int dialog;
    bool orthogonalShown;
    bool endPointsShown;
  };
  // The two switches act independently: orthogonalShown equals ortho and endPointsShown is the
  // opposite of hide. With ortho true and hide true, template 5268 has the direction button but no
  // end-point box.
  for (const Case& c : {Case{true, false, 5385, true, true}, Case{true, true, 5268, true, false},
                        Case{false, false, 5402, false, true}, Case{false, true, 5401, false, false}}) {
    testsupport::ScopedMathFlag ortho(OoMathPrefs::kShowOrtho, c.ortho);
    data->GetOptions().hideEndPointOptions = c.hide;
    OoTraceChoices choices(data);
    EXPECT_EQ(choices.ChooseTraceTemplate(), c.dialog);
    // The page deletes itself with its window.
    OoSmartToolPage* page = choices.CreateDialog(m_frame);
    ASSERT_TRUE(page->CreateModeless()) << c.dialog;
    EXPECT_EQ(FindControl(page->GetWindow(), kTraceOrthogonal) != nullptr, c.orthogonalShown) << c.dialog;
    EXPECT_EQ(FindControl(page->GetWindow(), kTraceShowEndPoints) != nullptr, c.endPointsShown) << c.dialog;
    // Ended within the iteration, while the choices object the page was created from still exists.
    page->EndDialog(0);
  }
}

TEST_F(TraceChoicesTest, ClicksSetTheDirectionAndTheEndPointPreference) {
  testsupport::ScopedMathFlag ortho(OoMathPrefs::kShowOrtho, true);
  // The preference and the data both start switched on, so the false and 0 expected at the end can
  // only come from the click.
  testsupport::ScopedGraphPref endPoints(OoGraphPrefs::kShowTraceEndPts, OoValue(1));
  data->GetOptions().hideEndPointOptions = false;
  data->GetOptions().viewOptionR = 106;
  data->SetShowTraceEndPoints(true);
  OoTraceChoices choices(data);
  OoSmartToolPage* page = choices.CreateDialog(m_frame);
  ASSERT_TRUE(page->CreateModeless());
  auto* orthogonal = dynamic_cast<wxRadioButton*>(FindControl(page->GetWindow(), kTraceOrthogonal));
  auto* show = dynamic_cast<wxCheckBox*>(FindControl(page->GetWindow(), kTraceShowEndPoints));
  ASSERT_NE(orthogonal, nullptr);
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->GetValue());
  // SetValue changes a wx control without sending an event, so the click's command event is built
  // and processed by hand.
  orthogonal->SetValue(true);
  wxCommandEvent picked(wxEVT_RADIOBUTTON, orthogonal->GetId());
  picked.SetEventObject(orthogonal);
  orthogonal->GetEventHandler()->ProcessEvent(picked);
  // The condition is never true, so events are pumped until the limit of 20 runs out.
  PumpUntil([] { return false; }, 20);
  EXPECT_EQ(data->GetOptions().viewOptionR, kTraceOrthogonal);
  show->SetValue(false);
  wxCommandEvent toggled(wxEVT_CHECKBOX, show->GetId());
  toggled.SetEventObject(show);
  show->GetEventHandler()->ProcessEvent(toggled);
  PumpUntil([] { return false; }, 20);
  EXPECT_FALSE(data->GetShowTraceEndPoints());
  EXPECT_EQ(GetGraphPrefs().GetInt(OoGraphPrefs::kShowTraceEndPts), 0);
  page->EndDialog(0);
}

}  // namespace
