// A tab strip's tool tips: the pointer over a tab shows its title; a click
// on the tab takes the tip down, so that it does not cover the page the tab
// brings up, until the pointer goes to another tab.
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/uiaction.h>

#include <string>

namespace {

class TabToolTipTest : public ControlTest {
 protected:
  OoTabControl* Make() {
    auto* tabs = dynamic_cast<OoTabControl*>(OoControlFactory::Instance().CreateTabControl(Host(), 70));
    if (tabs == nullptr) return nullptr;
    OoWindowSpec spec;
    spec.id = 70;
    spec.className = "SysTabControl32";
    spec.rect = OoRect{10, 10, 400, 40};
    spec.style = kStyleChild | kStyleVisible | kTabToolTips | kTabOwnerDrawFixed;
    if (tabs->CreateWnd(&spec) == 0) return nullptr;
    tabs->SetValue(OoPropertyKey("list"), OoValue("ANOVA|Diagnostics|Model Graphs"));
    m_strip = tabs->GetPeer();
    return tabs;
  }
  // The pointer moved to the middle of the tab.
  void PointAt(OoTabControl& tabs, int tab) {
    const OoRect r = tabs.GetTabRect(tab);
    const wxPoint middle = m_strip->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    // Two moves: the first may only bring the pointer into the window.
    m_input.MouseMove(middle - wxPoint(2, 0));
    PumpUntil([] { return false; }, 60);
    m_input.MouseMove(middle);
    PumpUntil([] { return false; }, 100);
  }
  std::string Tip() const { return m_strip->GetToolTipText().utf8_string(); }

  wxUIActionSimulator m_input;
  wxWindow* m_strip = nullptr;
};

TEST_F(TabToolTipTest, AClickOnATabTakesItsTipDown) {
  OoTabControl* tabs = Make();
  ASSERT_NE(tabs, nullptr);
  m_frame->Raise();
  // A window manager places and frames the window after it first shows.
  PumpUntil([] { return false; }, 300);
  PointAt(*tabs, 1);
  EXPECT_EQ(Tip(), "Diagnostics");
  m_input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return tabs->GetSelectedTab() == 1; }));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(Tip(), "");
  // Still over the tab, nothing comes back; on another tab its tip shows.
  PointAt(*tabs, 1);
  EXPECT_EQ(Tip(), "");
  PointAt(*tabs, 2);
  EXPECT_EQ(Tip(), "Model Graphs");
}

}  // namespace
