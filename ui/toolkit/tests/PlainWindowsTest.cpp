#include "ui/toolkit/controls/PlainWindows.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

class PlainWindowsTest : public ControlTest {};

// A window of ours with a property of its own, for the kind -1 exchange.
class OwnWindow : public OoWindow {
 public:
  using OoWindow::OoWindow;
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    if (key != OoPropertyKey("rate")) return OoWindow::SetValue(key, value);
    rate = value.ToDouble();
    return true;
  }
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    if (key != OoPropertyKey("rate")) return OoWindow::GetValue(key, value);
    value = rate;
    return true;
  }
  double rate = 0;
};

TEST_F(PlainWindowsTest, TheClassNameChoosesTheKind) {
  struct Case {
    const char* className;
    std::uint32_t style;
    int kind;
  };
  // The table in order, any case; a combo box is 5 only with the drop-down
  // style (style & 3 = 2).
  const Case cases[] = {
      {"STATIC", 0, 1},
      {"Button", 0, 0},
      {"BUTTON", 3, 0},
      {"edit", 0, 2},
      {"LISTBOX", 0, 3},
      {"COMBOBOX", 3, 4},
      {"ComboBox", 2, 5},
      {"COMBOBOX", 1, 4},
      {"METAFILE", 0, 6},
      {"ZRBUTTON", 0, 0},
      {"ZRGAUGE", 0, 7},
      {"zrbtngrid", 0, 8},
      {"ZRFONTSAMPLE", 0, 9},
      {"BITMAPCTL", 0, 10},
      {"ZRCOLORBOX", 0, 11},
      {"TABHELPER", 0, 12},
      {"DUMMYCONTROL", 0, 13},
      {"XCUSTOM", 0, -1},
      {"msctls_progress32", 0, -1},
      {"SysTabControl32", 0, -1},
  };
  int id = 100;
  for (const Case& c : cases) {
    wxWindow* child = Native(c.className, ++id, c.style);
    EXPECT_EQ(ClassifyWindow(child), c.kind) << c.className << " " << c.style;
    EXPECT_EQ(WindowClassName(child), c.className);
  }
  // Toolkit controls none of ours made go by their toolkit class.
  EXPECT_EQ(ClassifyWindow(new wxButton(Host(), wxID_ANY, "b")), 0);
  EXPECT_EQ(ClassifyWindow(new wxTextCtrl(Host(), wxID_ANY)), 2);
  EXPECT_EQ(ClassifyWindow(new wxChoice(Host(), wxID_ANY)), 4);
  EXPECT_EQ(ClassifyWindow(new wxComboBox(Host(), wxID_ANY)), 5);
  // Our own windows without a class are custom controls.
  auto* own = new OwnWindow(Host());
  ASSERT_EQ(own->CreateWnd(nullptr), 1);
  EXPECT_EQ(ClassifyWindow(own->GetPeer()), -1);
  EXPECT_EQ(ClassifyWindow(nullptr), -1);
}

TEST_F(PlainWindowsTest, ValueChangeCodesByKind) {
  wxWindow* button = Native("BUTTON", 1);
  wxWindow* edit = Native("EDIT", 2);
  wxWindow* list = Native("LISTBOX", 3);
  wxWindow* dropList = Native("COMBOBOX", 4, 3);
  wxWindow* combo = Native("COMBOBOX", 5, 2);
  wxWindow* gauge = Native("ZRGAUGE", 6);
  wxWindow* grid = Native("ZRBTNGRID", 7);
  wxWindow* label = Native("STATIC", 8);
  EXPECT_TRUE(IsValueChangeNotification(button, 0));
  EXPECT_FALSE(IsValueChangeNotification(button, 1));
  EXPECT_TRUE(IsValueChangeNotification(edit, 512));
  EXPECT_FALSE(IsValueChangeNotification(edit, 1));
  EXPECT_FALSE(IsValueChangeNotification(edit, 0x300));
  for (wxWindow* selecting : {list, dropList, gauge, grid}) {
    EXPECT_TRUE(IsValueChangeNotification(selecting, 1));
    EXPECT_FALSE(IsValueChangeNotification(selecting, 4));
  }
  EXPECT_TRUE(IsValueChangeNotification(combo, 1));
  EXPECT_TRUE(IsValueChangeNotification(combo, 4));
  EXPECT_FALSE(IsValueChangeNotification(combo, 5));
  EXPECT_FALSE(IsValueChangeNotification(label, 0));

  // The toolkit's events and the codes they come to.
  struct Case {
    wxEventType type;
    int kind;
    int code;
  };
  const Case cases[] = {
      {wxEVT_BUTTON, 0, 0},     {wxEVT_CHECKBOX, 0, 0},   {wxEVT_RADIOBUTTON, 0, 0},    {wxEVT_KILL_FOCUS, 2, 0x200},
      {wxEVT_TEXT, 2, 0x300},   {wxEVT_LISTBOX, 3, 1},    {wxEVT_CHOICE, 4, 1},         {wxEVT_COMBOBOX, 5, 1},
      {wxEVT_KILL_FOCUS, 5, 4}, {wxEVT_KILL_FOCUS, 4, 4}, {wxEVT_LISTBOX_DCLICK, 3, 2},
  };
  for (const Case& c : cases) {
    int code = -1;
    EXPECT_TRUE(NotificationCodeOf(c.type, c.kind, code)) << c.kind;
    EXPECT_EQ(code, c.code) << c.kind;
  }
  int code = -1;
  EXPECT_FALSE(NotificationCodeOf(wxEVT_BUTTON, 2, code));
  EXPECT_FALSE(NotificationCodeOf(wxEVT_TEXT, 1, code));
}

TEST_F(PlainWindowsTest, ValuesByKind) {
  OoValue value;
  // A drop-list exchanges its selection index, a drop-down combo its text.
  wxWindow* dropList = Native("COMBOBOX", 1, 3);
  static_cast<wxChoice*>(dropList)->Append(std::vector<wxString>{"low", "mid", "high"});
  EXPECT_TRUE(SetWindowValue(dropList, OoPropertyKey(0, 0), OoValue("2")));
  EXPECT_EQ(static_cast<wxChoice*>(dropList)->GetSelection(), 2);
  EXPECT_TRUE(GetWindowValue(dropList, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 2);
  wxWindow* combo = Native("COMBOBOX", 2, 2);
  static_cast<wxComboBox*>(combo)->Append("low");
  EXPECT_TRUE(SetWindowValue(combo, OoPropertyKey(0, 0), OoValue(12.5)));
  EXPECT_EQ(static_cast<wxComboBox*>(combo)->GetValue(), "12.5");
  EXPECT_TRUE(GetWindowValue(combo, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "12.5");

  // A list box with no selection gives 0.
  wxWindow* list = Native("LISTBOX", 3, 0, {}, OoRect{10, 50, 160, 150});
  static_cast<wxListBox*>(list)->Append(std::vector<wxString>{"a", "b"});
  EXPECT_TRUE(GetWindowValue(list, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 0);
  EXPECT_TRUE(SetWindowValue(list, OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_TRUE(GetWindowValue(list, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 1);

  // A check box is its check state; an edit and a label their text, 256
  // characters at most.
  wxWindow* check = Native("BUTTON", 4, 3, "Blocked");
  EXPECT_TRUE(SetWindowValue(check, OoPropertyKey(0, 0), OoValue(5)));
  EXPECT_TRUE(GetWindowValue(check, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), 1);
  wxWindow* edit = Native("EDIT", 5);
  EXPECT_TRUE(SetWindowValue(edit, OoPropertyKey(0, 0), OoValue(std::string(300, 'x'))));
  EXPECT_TRUE(GetWindowValue(edit, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), std::string(256, 'x'));
  wxWindow* label = Native("STATIC", 6, 0, "Runs");
  EXPECT_TRUE(GetWindowValue(label, OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "Runs");

  // "show" 0 hides a label; "focu" 0 does nothing and answers true.
  EXPECT_TRUE(SetWindowValue(label, OoPropertyKey("show"), OoValue(0)));
  EXPECT_FALSE(label->IsShown());
  EXPECT_TRUE(GetWindowValue(label, OoPropertyKey("show"), value));
  EXPECT_EQ(value.ToInt(), 0);
  EXPECT_TRUE(SetWindowValue(label, OoPropertyKey("focu"), OoValue(0)));
  EXPECT_TRUE(SetWindowValue(edit, OoPropertyKey("enab"), OoValue(0)));
  EXPECT_FALSE(edit->IsEnabled());
  // Other tags are not answered; a read of one gives 0.
  value = OoValue(9);
  EXPECT_FALSE(SetWindowValue(label, OoPropertyKey("titl"), OoValue("x")));
  EXPECT_FALSE(GetWindowValue(label, OoPropertyKey("titl"), value));
  EXPECT_EQ(value.ToInt(), 0);
  // The invisible tab stops have no value; a null window nothing at all.
  wxWindow* helper = Native("TABHELPER", 7);
  EXPECT_FALSE(SetWindowValue(helper, OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_FALSE(GetWindowValue(helper, OoPropertyKey(0, 0), value));
  EXPECT_FALSE(SetWindowValue(nullptr, OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_FALSE(GetWindowValue(nullptr, OoPropertyKey(0, 0), value));
}

// A window whose class is not in the table answers through its own
// properties (the set and query messages of our windows).
TEST_F(PlainWindowsTest, CustomWindowsAnswerThroughTheirProperties) {
  auto* own = new OwnWindow(Host());
  ASSERT_EQ(own->CreateWnd(nullptr), 1);
  OoValue value;
  EXPECT_TRUE(SetWindowValue(own->GetPeer(), OoPropertyKey("rate"), OoValue(2.5)));
  EXPECT_DOUBLE_EQ(own->rate, 2.5);
  EXPECT_TRUE(GetWindowValue(own->GetPeer(), OoPropertyKey("rate"), value));
  EXPECT_DOUBLE_EQ(value.ToDouble(), 2.5);
  EXPECT_FALSE(SetWindowValue(own->GetPeer(), OoPropertyKey("zzzz"), OoValue(1)));
  // A native child of an unknown class has no object: nothing answers.
  EXPECT_FALSE(SetWindowValue(Native("XCUSTOM", 9, 0, "gage"), OoPropertyKey(0, 0), OoValue(1)));
}

// The host reads and writes its children by control id, ours or native.
TEST_F(PlainWindowsTest, TheHostPassesPropertiesToItsChildren) {
  wxWindow* edit = Native("EDIT", 1201);
  EXPECT_TRUE(m_host->HasKey(OoPropertyKey(1201)));
  EXPECT_FALSE(m_host->HasKey(OoPropertyKey(1299)));
  EXPECT_TRUE(m_host->SetValue(OoPropertyKey(1201, 0), OoValue("0.05")));
  EXPECT_EQ(static_cast<wxTextCtrl*>(edit)->GetValue(), "0.05");
  OoValue value;
  EXPECT_TRUE(m_host->GetValue(OoPropertyKey(1201, "enab"), value));
  EXPECT_EQ(value.ToInt(), 1);
  EXPECT_FALSE(m_host->SetValue(OoPropertyKey(1299, 0), OoValue(1)));
  // A child a control wraps answers through the control: its own tags too.
  wxWindow* list = Native("LISTBOX", 1210, 0, {}, OoRect{10, 50, 160, 150});
  ASSERT_NE(OoControlFactory::Instance().CreateControlFromWindow(Host(), list), nullptr);
  EXPECT_TRUE(m_host->SetValue(OoPropertyKey(1210, "list"), OoValue("Low|High")));
  EXPECT_TRUE(m_host->SetValue(OoPropertyKey(1210, "stng"), OoValue("High")));
  EXPECT_TRUE(m_host->GetValue(OoPropertyKey(1210, 0), value));
  EXPECT_EQ(value.ToInt(), 1);
}

TEST_F(PlainWindowsTest, AWindowDescriptionIsReadFromAnExistingChild) {
  wxWindow* edit = Native("EDIT", 1202, 0x1004u | kStyleBorder, "Flow", OoRect{20, 30, 220, 130});
  static_cast<wxTextCtrl*>(edit)->ChangeValue(std::string(600, 'y'));
  edit->Disable();
  const OoWindowSpec spec = ReadWindowSpec(edit);
  EXPECT_EQ(spec.id, 1202);
  EXPECT_EQ(spec.className, "EDIT");
  EXPECT_EQ(spec.text, std::string(511, 'y'));
  EXPECT_EQ(spec.rect, (OoRect{20, 30, 220, 130}));
  EXPECT_EQ(spec.style, kStyleChild | kStyleVisible | kStyleDisabled | kStyleBorder | 0x1004u);
  EXPECT_EQ(ControlIdOf(edit), 1202);
  EXPECT_EQ(FindChildWindow(Host(), 1202), edit);
  EXPECT_EQ(FindChildWindow(Host(), 1203), nullptr);
}

// Child notifications reach the host as the desktop's codes: a click is a
// value change of a button, a typed text not yet one of an edit.
TEST_F(PlainWindowsTest, ChildNotificationsBecomeValueChanges) {
  wxWindow* button = Native("BUTTON", 1301, 0, "Go");
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(m_seen.notified, (std::vector<OoPropertyKey>{OoPropertyKey(1301, 0)}));

  m_seen.notified.clear();
  wxWindow* edit = Native("EDIT", 1302);
  static_cast<wxTextCtrl*>(edit)->SetValue("typed");  // sends the text event
  EXPECT_TRUE(m_seen.notified.empty());
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(leave);
  EXPECT_EQ(m_seen.notified, (std::vector<OoPropertyKey>{OoPropertyKey(1302, 0)}));
}

// A tab strip's page change is a notification record: it reaches the
// host's listener only when HandlesNotify takes it.
TEST_F(PlainWindowsTest, NotificationRecordsNeedHandlesNotify) {
  auto* notebook = static_cast<wxNotebook*>(Native("SysTabControl32", 1401, 0, {}, OoRect{10, 10, 300, 200}));
  notebook->AddPage(new wxPanel(notebook), "One");
  notebook->AddPage(new wxPanel(notebook), "Two");
  m_seen.notified.clear();
  notebook->SetSelection(1);
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(m_seen.notified.empty());
  m_host->takesNotify = true;
  notebook->SetSelection(0);
  ASSERT_TRUE(PumpUntil([this] { return !m_seen.notified.empty(); }));
  EXPECT_EQ(m_seen.notified.back(), OoPropertyKey(1401, kNotifyTabSelChange));
}

// A window that answers a dialog code asking for every key gets them.
TEST_F(PlainWindowsTest, ADialogCodeAsksForTheKeys) {
  class Wanting : public OoWindow {
   public:
    using OoWindow::OoWindow;
    bool GetDlgCode(int& code) override {
      code = 133;
      return true;
    }
  };
  auto* wanting = new Wanting(Host());
  ASSERT_EQ(wanting->CreateWnd(nullptr), 1);
  EXPECT_TRUE(wanting->GetPeer()->HasFlag(wxWANTS_CHARS));
  auto* plain = new OwnWindow(Host());
  ASSERT_EQ(plain->CreateWnd(nullptr), 1);
  EXPECT_FALSE(plain->GetPeer()->HasFlag(wxWANTS_CHARS));
  // The grid's in-place edit field keeps Tab and Return.
  auto* editor = OoControlFactory::Instance().CreateEditText(Host(), 999);
  ASSERT_EQ(editor->CreateWnd(nullptr), 1);
  editor->SetBounds(OoRect{10, 10, 200, 40}, false);
  EXPECT_TRUE(editor->GetPeer()->HasFlag(wxTE_PROCESS_TAB));
  EXPECT_TRUE(editor->GetPeer()->HasFlag(wxTE_PROCESS_ENTER));
}

}  // namespace
