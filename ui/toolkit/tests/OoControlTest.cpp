#include "ui/toolkit/controls/OoControl.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

// An edit-like control over a text of its own: it reads the text into the
// cache when it differs from the cached value's text, and shows the cache.
class FakeEdit : public OoControl {
 public:
  FakeEdit() : OoControl(nullptr, 1001) {}

  bool ReadFromWindow() override {
    ++reads;
    if (text == FormatValue()) return false;
    ValueCache() = text;
    return true;
  }
  bool WriteToWindow() override {
    ++writes;
    text = FormatValue();
    return true;
  }
  bool PassKeyToParent(int key) override { return key != kKeySpace; }

  std::string text;
  int reads = 0;
  int writes = 0;
};

class FakeShell : public OoShellServices {
 public:
  bool HandleKey(const OoKeyEvent& key) override {
    keys.push_back(key.key);
    return true;
  }
  OoWnd* GetMainFrame() override { return nullptr; }
  std::string GetHelpPath() override { return {}; }
  std::vector<int> keys;
};

TEST(OoControl, AnEqualValueWritesNothing) {
  FakeEdit edit;
  EXPECT_EQ(edit.GetValueCache().Kind(), kValueText);
  EXPECT_TRUE(edit.SetValue(OoPropertyKey(0, 0), OoValue(5)));
  EXPECT_EQ(edit.writes, 1);
  EXPECT_EQ(edit.text, "5");
  EXPECT_EQ(edit.GetValueCache().Kind(), kValueInt);
  // 5 again, and the text "5" converted to the cache's kind: both equal.
  EXPECT_TRUE(edit.SetValue(OoPropertyKey(0, 0), OoValue(5)));
  EXPECT_TRUE(edit.SetValue(OoPropertyKey(0, 0), OoValue("5")));
  EXPECT_EQ(edit.writes, 1);
}

TEST(OoControl, ReadingTheValueReReadsTheWindow) {
  FakeEdit edit;
  edit.SetValue(OoPropertyKey(0, 0), OoValue("old"));
  edit.text = "typed";
  OoValue value;
  EXPECT_TRUE(edit.GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "typed");
  EXPECT_EQ(edit.reads, 1);
}

TEST(OoControl, GeneralFormatRedisplaysAndKeepsTheCache) {
  FakeEdit edit;
  // Two fixed decimals: style 0, digits 2.
  EXPECT_TRUE(edit.SetValue(OoPropertyKey("form"), OoValue(static_cast<std::int32_t>(OoFormat(2, 0).GetBits()))));
  edit.SetValue(OoPropertyKey(0, 0), OoValue(2.5));
  EXPECT_EQ(edit.text, "2.50");
  EXPECT_TRUE(edit.SetValue(OoPropertyKey("form"), OoValue("general")));
  EXPECT_EQ(edit.GetFormat().GetStyle(), OoFormat::kGeneral);
  EXPECT_EQ(edit.text, OoFormat::General().Format(2.5));
  EXPECT_NE(edit.text, "2.50");
  EXPECT_EQ(edit.GetValueCache().Kind(), kValueDouble);
  EXPECT_DOUBLE_EQ(edit.GetValueCache().ToDouble(), 2.5);
  // "form" is set only.
  OoValue value;
  EXPECT_FALSE(edit.GetValue(OoPropertyKey("form"), value));
}

TEST(OoControl, UnknownTagsAreNotAnswered) {
  FakeEdit edit;
  OoValue value;
  EXPECT_FALSE(edit.SetValue(OoPropertyKey("zzzz"), OoValue(1)));
  EXPECT_FALSE(edit.GetValue(OoPropertyKey("zzzz"), value));
  EXPECT_FALSE(edit.GetValue(OoPropertyKey("ckey"), value));
  EXPECT_TRUE(edit.SetValue(OoPropertyKey("titl"), OoValue("Name")));
  EXPECT_TRUE(edit.GetValue(OoPropertyKey("titl"), value));
  EXPECT_EQ(value.ToString(), "Name");
}

TEST(OoControl, KeyCapture) {
  FakeEdit edit;
  FakeShell shell;
  SetShellServices(&shell);
  // Mask 0: no key goes to the parent; Control+key and Escape reach the
  // document's key handler first.
  for (int key : {kKeyTab, kKeyReturn, kKeyLeft, kKeyDown, kKeySpace})
    EXPECT_EQ(edit.HandleKeyDown(key, false, false), OoControl::kKeyDefault) << key;
  EXPECT_EQ(edit.HandleKeyDown(kKeyEscape, false, false), OoControl::kKeyConsumed);
  EXPECT_EQ(edit.HandleKeyDown('C', true, false), OoControl::kKeyConsumed);
  EXPECT_EQ(shell.keys, (std::vector<int>{kKeyEscape, 'C'}));
  SetShellServices(nullptr);

  // Tab (8) and the arrows (1, 2); Space (16) is refused by the control.
  edit.SetValue(OoPropertyKey("ckey"), OoValue(8 | 1 | 2 | 16));
  EXPECT_EQ(edit.GetKeyMask(), 27u);
  EXPECT_EQ(edit.HandleKeyDown(kKeyTab, false, false), OoControl::kKeyToParent);
  EXPECT_EQ(edit.HandleKeyDown(kKeyHome, false, false), OoControl::kKeyToParent);
  EXPECT_EQ(edit.HandleKeyDown(kKeyPageDown, false, false), OoControl::kKeyToParent);
  EXPECT_EQ(edit.HandleKeyDown(kKeyReturn, false, false), OoControl::kKeyDefault);
  EXPECT_EQ(edit.HandleKeyDown(kKeySpace, false, false), OoControl::kKeyDefault);
  EXPECT_EQ(edit.HandleKeyDown('A', false, false), OoControl::kKeyDefault);

  // Tab characters never arrive; Return ones not when Return goes up.
  EXPECT_FALSE(edit.AcceptsCharacter('\t'));
  EXPECT_FALSE(edit.AcceptsCharacter('\r'));
  EXPECT_TRUE(edit.AcceptsCharacter('a'));
}

class Host : public OoWindow {
 public:
  using OoWindow::OoWindow;
};

class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// A change that comes back from the host is read again and posted to the
// parent as MsgControlChanged {id, 0}.
TEST(OoControl, AReflectedChangeIsPostedToTheParent) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
  frame->Show();
  auto* host = new Host(frame);
  OoWindowSpec spec;
  spec.rect = OoRect{0, 0, 200, 100};
  ASSERT_EQ(host->CreateWnd(&spec), 1);
  Listener listener;
  host->SetListener(&listener);

  auto* edit = new OoControl(host->GetPeer(), 1001);
  ASSERT_EQ(edit->CreateWnd(nullptr), 1);
  EXPECT_EQ(edit->GetControlId(), 1001);
  EXPECT_TRUE(host->HasKey(OoPropertyKey(1001)));
  // The base control reads nothing: no change, nothing posted.
  EXPECT_FALSE(edit->HandleReflectedNotify(0));
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(listener.keys.empty());

  class Changing : public OoControl {
   public:
    using OoControl::OoControl;
    bool ReadFromWindow() override { return true; }
  };
  auto* changing = new Changing(host->GetPeer(), 1002);
  ASSERT_EQ(changing->CreateWnd(nullptr), 1);
  EXPECT_TRUE(changing->HandleReflectedNotify(0x300));
  ASSERT_TRUE(PumpUntil([&] { return !listener.keys.empty(); }));
  EXPECT_EQ(listener.keys, (std::vector<OoPropertyKey>{OoPropertyKey(1002, 0)}));
  host->SetListener(nullptr);
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

}  // namespace
