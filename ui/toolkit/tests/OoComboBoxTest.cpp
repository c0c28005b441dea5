#include "ui/toolkit/controls/OoComboBox.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/choice.h>
#include <wx/combobox.h>

namespace {

class OoComboBoxTest : public ControlTest {
 protected:
  template <class Kind>
  Kind* Make(std::uint32_t style, wxWindow*& child) {
    child = Native("COMBOBOX", 50, style, {}, OoRect{10, 10, 200, 40});
    return dynamic_cast<Kind*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), child));
  }
};

TEST_F(OoComboBoxTest, AnEditableComboSelectsByPrefixOrShowsTheText) {
  wxWindow* child = nullptr;
  auto* combo = Make<OoComboBox>(2, child);
  ASSERT_NE(combo, nullptr);
  auto* window = static_cast<wxComboBox*>(child);
  EXPECT_TRUE(combo->SetValue(OoPropertyKey("list"), OoValue("Minimize|Maximize|Target")));
  EXPECT_EQ(window->GetCount(), 3u);
  // The first item that begins with the text, without regard to case.
  EXPECT_TRUE(combo->SetValue(OoPropertyKey("stng"), OoValue("ma")));
  EXPECT_EQ(window->GetSelection(), 1);
  OoValue value;
  EXPECT_TRUE(combo->GetValue(OoPropertyKey("stng"), value));
  EXPECT_EQ(value.ToString(), "Maximize");
  // The value property is the index.
  EXPECT_TRUE(combo->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 1);
  EXPECT_TRUE(combo->SetValue(OoPropertyKey(0, 0), OoValue(2)));
  EXPECT_EQ(window->GetStringSelection(), "Target");
  // No item begins with it: the text is shown and becomes the value.
  EXPECT_TRUE(combo->SetValue(OoPropertyKey("stng"), OoValue("In range")));
  EXPECT_EQ(window->GetValue(), "In range");
  EXPECT_EQ(combo->GetValueCache().ToString(), "In range");
  // The same list again is not rebuilt; a new one keeps the shown text.
  window->Append("Extra");
  combo->SetValue(OoPropertyKey("list"), OoValue("Minimize|Maximize|Target"));
  EXPECT_EQ(window->GetCount(), 4u);
  combo->SetValue(OoPropertyKey("stng"), OoValue("Target"));
  combo->SetValue(OoPropertyKey("list"), OoValue("None|Target"));
  EXPECT_EQ(window->GetCount(), 2u);
  EXPECT_EQ(window->GetSelection(), 1);
  EXPECT_FALSE(combo->GetValue(OoPropertyKey("list"), value));
  // "appd" adds to the value and appends the text.
  window->SetSelection(wxNOT_FOUND);
  window->ChangeValue("");
  combo->ReadFromWindow();
  EXPECT_TRUE(combo->SetValue(OoPropertyKey("appd"), OoValue("A+")));
  EXPECT_EQ(window->GetValue(), "A+");
  // Selection changes (1) and the loss of the focus (4) are changes.
  EXPECT_TRUE(combo->OnReflectedCommand(1));
  EXPECT_TRUE(combo->OnReflectedCommand(4));
  EXPECT_FALSE(combo->OnReflectedCommand(5));
  EXPECT_TRUE(combo->CanPaste());
}

// An item of 256 characters or more leaves the value as it was.
TEST_F(OoComboBoxTest, ALongItemLeavesTheValue) {
  wxWindow* child = nullptr;
  auto* combo = Make<OoComboBox>(2, child);
  ASSERT_NE(combo, nullptr);
  combo->SetValue(OoPropertyKey("list"), OoValue("short|" + std::string(256, 'z')));
  static_cast<wxComboBox*>(child)->SetSelection(0);
  ASSERT_TRUE(combo->ReadFromWindow());
  EXPECT_EQ(combo->GetValueCache().ToString(), "short");
  static_cast<wxComboBox*>(child)->SetSelection(1);
  ASSERT_TRUE(combo->ReadFromWindow());
  EXPECT_EQ(combo->GetValueCache().ToString(), "short");
}

TEST_F(OoComboBoxTest, ADropListExchangesItsIndex) {
  wxWindow* child = nullptr;
  auto* list = Make<OoDropListBox>(3, child);
  ASSERT_NE(list, nullptr);
  auto* window = static_cast<wxChoice*>(child);
  OoValue value;
  EXPECT_TRUE(list->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), -1);
  list->SetValue(OoPropertyKey("list"), OoValue("Linear|Quadratic|Cubic"));
  EXPECT_TRUE(list->SetValue(OoPropertyKey("stng"), OoValue("quad")));
  EXPECT_EQ(window->GetSelection(), 1);
  // No match: the selection stays.
  EXPECT_TRUE(list->SetValue(OoPropertyKey("stng"), OoValue("Quartic")));
  EXPECT_EQ(window->GetSelection(), 1);
  list->SetValue(OoPropertyKey("list"), OoValue("Mean|Linear|Quadratic"));
  EXPECT_EQ(window->GetSelection(), 2);
  EXPECT_TRUE(list->GetValue(OoPropertyKey("stng"), value));
  EXPECT_EQ(value.ToString(), "Quadratic");
  EXPECT_TRUE(list->SetValue(OoPropertyKey(0, 0), OoValue(0)));
  EXPECT_TRUE(list->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 0);
  EXPECT_TRUE(list->OnReflectedCommand(1));
  EXPECT_FALSE(list->OnReflectedCommand(4));
}

// The wheel over a combo box goes to its parent; the combo keeps still.
TEST_F(OoComboBoxTest, TheWheelGoesToTheParent) {
  wxWindow* child = nullptr;
  auto* list = Make<OoDropListBox>(3, child);
  ASSERT_NE(list, nullptr);
  list->SetValue(OoPropertyKey("list"), OoValue("a|b|c"));
  list->SetValue(OoPropertyKey(0, 0), OoValue(1));
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  wheel.SetEventObject(child);
  child->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(m_seen.wheel, (std::vector<int>{-120}));
  EXPECT_EQ(static_cast<wxChoice*>(child)->GetSelection(), 1);
}

// The grid's in-place editors want every key.
TEST_F(OoComboBoxTest, InPlaceEditorsWantEveryKey) {
  int code = 0;
  OoComboBox editor(nullptr, 991);
  EXPECT_TRUE(editor.GetDlgCode(code));
  EXPECT_EQ(code, 133);
  OoDropListBox list(nullptr, 998);
  EXPECT_TRUE(list.GetDlgCode(code));
  OoComboBox other(nullptr, 990);
  EXPECT_FALSE(other.GetDlgCode(code));
}

}  // namespace
