/*
 * Checks that control wrappers and the wx widgets under them agree on values set and read through
 * property keys. Wrap makes a native widget by class name and has OoControlFactory put a wrapper
 * around it, so a test can change one side and look at the other. The key (0, 0) stands for a
 * control's main value, and text keys name the rest, such as its bounds or tab list. The progress
 * bar answers from its own stored numbers, the slider from the widget's current position.
 */
#include "ui/toolkit/controls/OoProgressBar.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoGroupBox.h"
#include "ui/toolkit/controls/OoSlider.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/slider.h>

namespace {

class OoProgressBarTest : public ControlTest {
 protected:
  // Stores the widget in child before wrapping it, so a test can reach both. The answer may be
  // null, which the tests check before using it.
  OoWnd* Wrap(const char* className, int id, std::uint32_t style = 0, const std::string& text = {}) {
    child = Native(className, id, style, text, OoRect{10, 10, 300, 120});
    return OoControlFactory::Instance().CreateControlFromWindow(Host(), child);
  }
  // The widget of the latest Wrap call. Tests cast it without a check, so the class name passed to
  // Wrap must match the cast.
  wxWindow* child = nullptr;
};

// A progress bar answers its stored numbers, not the window's.
TEST_F(OoProgressBarTest, AProgressBarAnswersItsStoredNumbers) {
  OoWnd* bar = Wrap("msctls_progress32", 70);
  ASSERT_NE(bar, nullptr);
  OoValue value;
  EXPECT_TRUE(bar->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 50);
  EXPECT_EQ(static_cast<wxGauge*>(child)->GetValue(), 50);
  EXPECT_TRUE(bar->SetValue(OoPropertyKey("mini"), OoValue(20)));
  EXPECT_TRUE(bar->SetValue(OoPropertyKey("maxi"), OoValue(220)));
  // The gauge has no minimum, so 20 is taken off both numbers: 220 - 20 = 200 for the range and
  // 120 - 20 = 100 for the value.
  EXPECT_TRUE(bar->SetValue(OoPropertyKey(0, 0), OoValue(120)));
  // The bar counts from 0: 100 of 200.
  EXPECT_EQ(static_cast<wxGauge*>(child)->GetRange(), 200);
  EXPECT_EQ(static_cast<wxGauge*>(child)->GetValue(), 100);
  // Moves the gauge behind the wrapper's back; reading it back would give 3 + 20 = 23 instead of
  // the stored 120.
  static_cast<wxGauge*>(child)->SetValue(3);
  EXPECT_TRUE(bar->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 120);
  EXPECT_TRUE(bar->GetValue(OoPropertyKey("mini"), value));
  EXPECT_EQ(value.ToInt(), 20);
  EXPECT_TRUE(bar->GetValue(OoPropertyKey("maxi"), value));
  EXPECT_EQ(value.ToInt(), 220);
}

TEST_F(OoProgressBarTest, ASliderIsItsPosition) {
  // The cast gives null both for a missing wrapper and for one of another type, so the next check
  // covers the factory's choice too.
  auto* slider = dynamic_cast<OoSlider*>(Wrap("msctls_trackbar32", 71));
  ASSERT_NE(slider, nullptr);
  auto* window = static_cast<wxSlider*>(child);
  EXPECT_TRUE(slider->SetValue(OoPropertyKey("maxi"), OoValue(40)));
  EXPECT_TRUE(slider->SetValue(OoPropertyKey("mini"), OoValue(10)));
  EXPECT_EQ(window->GetMin(), 10);
  EXPECT_EQ(window->GetMax(), 40);
  EXPECT_TRUE(slider->SetValue(OoPropertyKey(0, 0), OoValue(25)));
  EXPECT_EQ(window->GetValue(), 25);
  // Unlike the gauge, the widget decides here: the wrapper must answer 30, not the 25 set through
  // it.
  window->SetValue(30);
  OoValue value;
  EXPECT_TRUE(slider->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 30);
  EXPECT_TRUE(slider->GetValue(OoPropertyKey("maxi"), value));
  EXPECT_EQ(value.ToInt(), 40);
  // Every reflected notification is read.
  window->SetValue(12);
  // wxSlider sends no event when SetValue is called in code, so the notification is delivered by
  // hand; it brings the new position 12 into the cache.
  EXPECT_TRUE(slider->OnReflectedCommand(8));
  EXPECT_EQ(slider->GetValueCache().ToInt(), 12);
}

TEST_F(OoProgressBarTest, ATabControlIsItsCurrentTab) {
  auto* tabs = dynamic_cast<OoTabControl*>(Wrap("SysTabControl32", 72));
  ASSERT_NE(tabs, nullptr);
  auto* notebook = static_cast<wxNotebook*>(child);
  // The bars split the text into one tab each, numbered from 0, so Optimization is tab 2.
  EXPECT_TRUE(tabs->SetValue(OoPropertyKey("list"), OoValue("Design|Analysis|Optimization")));
  EXPECT_EQ(notebook->GetPageCount(), 3u);
  EXPECT_EQ(notebook->GetPageText(2), "Optimization");
  EXPECT_TRUE(tabs->SetValue(OoPropertyKey(0, 0), OoValue(1)));
  OoValue value;
  EXPECT_TRUE(tabs->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 1);
  // "stng" is accepted and changes nothing.
  value = OoValue("kept");
  EXPECT_TRUE(tabs->SetValue(OoPropertyKey("stng"), OoValue("Design")));
  // True does not mean that value was written: the text put there beforehand is still in it.
  EXPECT_TRUE(tabs->GetValue(OoPropertyKey("stng"), value));
  EXPECT_EQ(value.ToString(), "kept");
  // Design is the label of tab 0, yet tab 1 stays current.
  EXPECT_EQ(notebook->GetSelection(), 1);
  // The list can be set but not read back.
  EXPECT_FALSE(tabs->GetValue(OoPropertyKey("list"), value));
}

TEST_F(OoProgressBarTest, LabelsAndGroupsAreTheirText) {
  OoWnd* label = Wrap("STATIC", 73, 0, "Runs");
  ASSERT_NE(label, nullptr);
  OoValue value;
  EXPECT_TRUE(label->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "Runs");
  // A number is accepted and shown as its text.
  EXPECT_TRUE(label->SetValue(OoPropertyKey(0, 0), OoValue(32)));
  EXPECT_EQ(child->GetLabel(), "32");
  EXPECT_FALSE(label->OnReflectedCommand(0));
  EXPECT_TRUE(label->CanCopy());
  auto* group = dynamic_cast<OoGroupBox*>(OoControlFactory::Instance().CreateGroupBox(Host(), 74, "Factors"));
  ASSERT_NE(group, nullptr);
  // The group box is not wrapped around an existing widget, so CreateWnd comes before its bounds
  // and peer are used.
  ASSERT_EQ(group->CreateWnd(nullptr), 1);
  group->SetBounds(OoRect{10, 150, 300, 250}, false);
  EXPECT_TRUE(group->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "Factors");
  // The titl key changes the same label that the main value reads.
  EXPECT_TRUE(group->SetValue(OoPropertyKey("titl"), OoValue("Responses")));
  EXPECT_EQ(group->GetPeer()->GetLabel(), "Responses");
}

}  // namespace
