/*
 * Puts an OoEditText over a native text field and checks which keys it passes to its parent, when
 * its text counts as changed, and what its property keys do. Make creates the field in the host
 * window and has the factory wrap it; a test then works on the field through Text and on the
 * wrapper through the returned pointer. The bits set under "ckey" take part in deciding which keys
 * may leave, so the key tests set them first. What reaches the parent is collected in m_seen,
 * which the tests wait for with PumpUntil.
 */
#include "ui/toolkit/controls/OoEditText.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

class OoEditTextTest : public ControlTest {
 protected:
  // Gives null when the factory answers with another kind of control, so the tests assert the
  // result before using it.
  OoEditText* Make(std::uint32_t style = kStyleBorder) {
    edit = Native("EDIT", 60, style, {}, OoRect{10, 10, 260, 40});
    return dynamic_cast<OoEditText*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), edit));
  }
  // The cast is unchecked: it holds after Make has created the "EDIT" field, and edit is null
  // before that.
  wxTextCtrl* Text() const { return static_cast<wxTextCtrl*>(edit); }
  wxWindow* edit = nullptr;
};

// Left typed at the display: with the caret at 0 it goes to the parent as
// 37; at 3 it moves the caret to 2.
TEST_F(OoEditTextTest, LeftAtTheStartGoesToTheParent) {
  OoEditText* control = Make();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->SetValue(OoPropertyKey("ckey"), OoValue(1)));
  Text()->ChangeValue("abcdef");
  wxUIActionSimulator input;
  input.MouseMove(edit->ClientToScreen(wxPoint(20, 10)));
  m_frame->Raise();
  edit->SetFocus();
  // Simulated keys go to whichever window has the focus, so nothing is typed until the field has
  // it.
  ASSERT_TRUE(PumpUntil([this] { return edit->HasFocus(); }, 2000));
  Text()->SetInsertionPoint(0);
  input.Char(WXK_LEFT);
  ASSERT_TRUE(PumpUntil([this] { return !m_seen.keys.empty(); }));
  EXPECT_EQ(m_seen.keys, (std::vector<int>{37}));
  Text()->SetInsertionPoint(3);
  input.Char(WXK_LEFT);
  ASSERT_TRUE(PumpUntil([this] { return Text()->GetInsertionPoint() == 2; }));
  // Gives a second key sent by mistake time to arrive before the count is checked.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(m_seen.keys.size(), 1u);
}

// Where the navigation keys go, by caret and selection.
TEST_F(OoEditTextTest, NavigationKeysByCaret) {
  OoEditText* control = Make();
  ASSERT_NE(control, nullptr);
  control->SetValue(OoPropertyKey("ckey"), OoValue(1 | 4 | 16));
  Text()->ChangeValue("abcdef");
  struct Case {
    long from, to;
    int key;
    bool control, shift;
    OoControl::KeyOutcome outcome;
  };
  const auto toParent = OoControl::kKeyToParent;
  const auto stays = OoControl::kKeyDefault;
  // Left and Home leave with a bare caret at 0, Right and End with one at 6. A selection that
  // touches the edge, 0-2 or 4-6, keeps the key. Control sends Home and End up from the middle
  // too, and Shift does so for Space.
  const Case cases[] = {
      {0, 0, kKeyLeft, false, false, toParent},   {0, 0, kKeyHome, false, false, toParent},
      {3, 3, kKeyLeft, false, false, stays},      {0, 2, kKeyLeft, false, false, stays},
      {3, 3, kKeyHome, true, false, toParent},    {6, 6, kKeyRight, false, false, toParent},
      {6, 6, kKeyEnd, false, false, toParent},    {5, 5, kKeyRight, false, false, stays},
      {4, 6, kKeyEnd, false, false, stays},       {2, 2, kKeyEnd, true, false, toParent},
      {2, 2, kKeySpace, false, false, stays},     {2, 2, kKeySpace, false, true, toParent},
      {2, 2, kKeyReturn, false, false, toParent}, {2, 2, kKeyUp, false, false, stays},
  };
  for (const Case& c : cases) {
    Text()->SetSelection(c.from, c.to);
    EXPECT_EQ(control->HandleKeyDown(c.key, c.control, c.shift), c.outcome) << c.key << " at " << c.from << "-" << c.to;
  }
}

// A multi-line field that keeps Return (0x1004) keeps it even with bit 4.
TEST_F(OoEditTextTest, AReturnKeepingFieldKeepsReturn) {
  OoEditText* control = Make(0x1004u | kStyleBorder);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(Text()->IsMultiLine());
  control->SetValue(OoPropertyKey("ckey"), OoValue(4));
  EXPECT_EQ(control->HandleKeyDown(kKeyReturn, false, false), OoControl::kKeyDefault);
  EXPECT_TRUE(control->AcceptsCharacter('\r'));
}

// Only a changed text is read; leaving the field with one is a change,
// which the reflected notification posts to the parent.
TEST_F(OoEditTextTest, OnlyAChangedTextIsRead) {
  OoEditText* control = Make();
  ASSERT_NE(control, nullptr);
  control->SetValue(OoPropertyKey("form"), OoValue(static_cast<std::int32_t>(OoFormat(2, 0).GetBits())));
  EXPECT_TRUE(control->SetValue(OoPropertyKey(0, 0), OoValue(0.5)));
  EXPECT_EQ(Text()->GetValue(), "0.50");
  // The field still shows "0.50" as written, so nothing is read and the cache keeps the double
  // instead of a text.
  EXPECT_FALSE(control->ReadFromWindow());
  EXPECT_EQ(control->GetValueCache().Kind(), kValueDouble);
  EXPECT_FALSE(control->OnReflectedCommand(0x200));
  Text()->ChangeValue("0.75");
  // The text has changed by now, but this notification is not the one for leaving the field,
  // 0x200, and so reports no change.
  EXPECT_FALSE(control->OnReflectedCommand(0x300));
  // Forgets earlier notifications, so that the wait below can end only with the one caused by
  // leaving the field.
  m_seen.notified.clear();
  EXPECT_EQ(control->HandleMessage(MsgReflectedNotify, 0x200, 60), 1);
  ASSERT_TRUE(PumpUntil([this] { return !m_seen.notified.empty(); }));
  EXPECT_EQ(m_seen.notified.back(), OoPropertyKey(60, 0));
  EXPECT_EQ(control->GetValueCache().ToString(), "0.75");
  // "selA" selects all; "appd" appends.
  EXPECT_TRUE(control->SetValue(OoPropertyKey("selA"), OoValue(1)));
  long from = 0;
  long to = 0;
  Text()->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  EXPECT_TRUE(control->SetValue(OoPropertyKey("appd"), OoValue("1")));
  EXPECT_EQ(Text()->GetValue().Right(1), "1");
  // The grid's in-place editor wants every key.
  int code = 0;
  EXPECT_FALSE(control->GetDlgCode(code));
  OoEditText inPlace(nullptr, 999);
  EXPECT_TRUE(inPlace.GetDlgCode(code));
  EXPECT_EQ(code, 133);
}

}  // namespace
