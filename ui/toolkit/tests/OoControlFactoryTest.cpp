/*
 * Checks both ways a control comes from the factory: wrapped around a native child that already
 * exists, or made by kind and given its window later by CreateWnd. Wrapping picks the control type
 * from the child's class name, style bits or, for custom children, the tag in its text. New
 * controls pass through OnCreated, which decides what the caller receives. The last test binds a
 * control to an existing child by id, without the factory.
 */
#include "ui/toolkit/controls/OoControlFactory.h"

#include "ui/toolkit/controls/OoButton.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoDummyControl.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/controls/OoProgressBar.h"
#include "ui/toolkit/controls/OoSlider.h"
#include "ui/toolkit/controls/OoStaticText.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <typeinfo>

namespace {

class OoControlFactoryTest : public ControlTest {
 protected:
  OoWnd* Wrap(wxWindow* child) { return OoControlFactory::Instance().CreateControlFromWindow(Host(), child); }
};

TEST_F(OoControlFactoryTest, TheClassNameChoosesTheControl) {
  struct Case {
    const char* className;
    std::uint32_t style;
    // Held by reference because std::type_info cannot be copied.
    const std::type_info& made;
  };
  // The spellings differ in case on purpose, since class names match without regard to it. For a
  // combo box the style decides: 2 gives the editable kind, 1 and 3 the drop list.
  const Case cases[] = {
      {"static", 0, typeid(OoStaticText)},
      {"EDIT", 0, typeid(OoEditText)},
      {"Button", 3, typeid(OoButton)},
      {"LISTBOX", 0, typeid(OoListBox)},
      {"msctls_progress32", 0, typeid(OoProgressBar)},
      {"MSCTLS_TRACKBAR32", 0, typeid(OoSlider)},
      {"SysTabControl32", 0, typeid(OoTabControl)},
      {"combobox", 2, typeid(OoComboBox)},
      {"combobox", 3, typeid(OoDropListBox)},
      {"COMBOBOX", 1, typeid(OoDropListBox)},
  };
  int id = 200;
  for (const Case& c : cases) {
    // The id is raised before use, so the first child is 201 and no two children of the host share
    // an id.
    wxWindow* child = Native(c.className, ++id, c.style);
    OoWnd* control = Wrap(child);
    ASSERT_NE(control, nullptr) << c.className;
    // Compares the exact type; a dynamic_cast would also accept a derived class.
    EXPECT_EQ(typeid(*control), c.made) << c.className << " " << c.style;
    // The child owns the control, which shows it from now on.
    EXPECT_EQ(control->GetPeer(), child);
    EXPECT_EQ(OoWnd::FromPeer(child), control);
    EXPECT_EQ(control->GetControlId(), id);
    EXPECT_EQ(NativeChildOf(child)->Owner(), control);
    // Wrapped once only.
    EXPECT_EQ(Wrap(child), nullptr);
  }
  // A button from a template passes its losing of the focus on.
  auto* button = dynamic_cast<OoButton*>(Wrap(Native("BUTTON", 250)));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->PassesKillFocus());
  EXPECT_EQ(Wrap(Native("SCROLLBAR", 251)), nullptr);
  EXPECT_EQ(Wrap(Native("ZRGAUGE", 252)), nullptr);
}

TEST_F(OoControlFactoryTest, CustomChildrenGoByTheirTag) {
  // Under four characters, or a tag nobody registered: nothing.
  EXPECT_EQ(Wrap(Native("XCUSTOM", 301, 0, "ab")), nullptr);
  // Text after the tag does not help: an unknown tag gives no control even when attributes follow
  // it.
  EXPECT_EQ(Wrap(Native("XCUSTOM", 302, 0, "zzzz titl='x'")), nullptr);
  EXPECT_EQ(Wrap(Native("XCUSTOM", 303, 0, "")), nullptr);
  OoWnd* helper = Wrap(Native("XCUSTOM", 1190, 0, "tabh"));
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(typeid(*helper), typeid(OoTabHelper));
  EXPECT_EQ(helper->GetControlId(), 1190);
  OoWnd* dummy = Wrap(Native("xcustom", 1220, 0, "dummy"));
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(typeid(*dummy), typeid(OoDummyControl));
}

// A registered custom control that draws itself takes the placeholder's
// place: same id, rectangle and text, and the placeholder is gone.
TEST_F(OoControlFactoryTest, ARegisteredCustomControlReplacesItsPlaceholder) {
  // The smallest control that can stand in for a placeholder: it sets its id and class name and
  // records whether it was attached.
  class Drawn : public OoWindow {
   public:
    Drawn(wxWindow* parent, int id) : OoWindow(parent) {
      Spec().id = id;
      Spec().className = "XCUSTOM";
    }
    void OnAttached() override { attached = true; }
    bool attached = false;
  };
  // Registration belongs to the factory class, not to one instance. The function passes its new
  // control through OnCreated, as the factory's own controls do.
  OoControlFactory::RegisterCustomTag("test", [](OoControlFactory& factory, wxWindow* parent, int id) {
    return factory.OnCreated(new Drawn(parent, id));
  });
  EXPECT_TRUE(OoControlFactory::HasCustomTag("test"));
  // Siblings on both sides show that the new window takes the placeholder's position and is not
  // merely appended at the end.
  wxWindow* before = Native("EDIT", 400);
  wxWindow* placeholder = Native("XCUSTOM", 401, 0, "test titl='Rate'", OoRect{30, 60, 130, 90});
  wxWindow* after = Native("EDIT", 402);
  auto* drawn = dynamic_cast<Drawn*>(Wrap(placeholder));
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->attached);
  // Looking up id 401 must now find the new control's window, not the placeholder.
  EXPECT_EQ(FindChildWindow(Host(), 401), drawn->GetPeer());
  EXPECT_EQ(drawn->GetSpec().text, "test titl='Rate'");
  EXPECT_EQ(drawn->GetSpec().rect, (OoRect{30, 60, 130, 90}));
  // In the tab order where the placeholder was.
  EXPECT_EQ(drawn->GetPeer()->GetPrevSibling(), before);
  EXPECT_EQ(drawn->GetPeer()->GetNextSibling(), after);
  // Two edits and the new control; a placeholder left behind would make it four.
  EXPECT_EQ(Host()->GetChildren().GetCount(), 3u);
}

// What OnCreated answers is what the factory hands out and attaches.
TEST_F(OoControlFactoryTest, OnCreatedDecidesWhatIsHandedOut) {
  class Counting : public OoControlFactory {
   public:
    // Returning the control unchanged keeps the normal behaviour, so only the number of calls is
    // measured.
    OoWnd* OnCreated(OoWnd* control) override {
      ++made;
      return control;
    }
    int made = 0;
  };
  Counting factory;
  EXPECT_NE(factory.CreateControlFromWindow(Host(), Native("STATIC", 501, 0, "A")), nullptr);
  // No window has been created for this control, so the test deletes it itself.
  delete factory.CreateEditText(Host(), 502);
  // One control wrapped and one made by kind: each passes through OnCreated exactly once.
  EXPECT_EQ(factory.made, 2);
  EXPECT_EQ(&OoControlFactory::Instance(), &OoControlFactory::Instance());
  EXPECT_NE(&OoControlFactory::Instance(), &OoControlFactory::SecondInstance());
}

// Each kind's class and the style bits its factory operation adds to
// WS_CHILD | WS_VISIBLE.
TEST_F(OoControlFactoryTest, MadeByKindWithTheirStyles) {
  OoControlFactory& factory = OoControlFactory::Instance();
  struct Case {
    OoWnd* control;
    const char* className;
    std::uint32_t style;
  };
  // WS_CHILD | WS_VISIBLE is 0x50000000. The combo box's 0x50210002 therefore means that
  // 0x00210002 was added, while the progress bar adds nothing. All the controls are made here,
  // before the loop creates the first window.
  const Case cases[] = {
      {factory.CreateButton(Host(), 1, "OK"), "BUTTON", 0x50010000u},
      {factory.CreateBitmapButton(Host(), 2), "BUTTON", 0x5001000Bu},
      {factory.CreateComboBox(Host(), 3), "COMBOBOX", 0x50210002u},
      {factory.CreateDropListBox(Host(), 4), "COMBOBOX", 0x50210003u},
      {factory.CreateEditText(Host(), 5), "EDIT", 0x50810080u},
      {factory.CreateGroupBox(Host(), 6, "Factors"), "BUTTON", 0x50000007u},
      {factory.CreateListBox(Host(), 7), "LISTBOX", 0x50000001u},
      {factory.CreateProgressBar(Host(), 8), "msctls_progress32", 0x50000000u},
      {factory.CreateSlider(Host(), 9), "msctls_trackbar32", 0x50000000u},
      {factory.CreateStaticText(Host(), 10, "Runs", true), "STATIC", 0x50000002u},
      {factory.CreateTabControl(Host(), 11), "SysTabControl32", 0x50000000u},
      {factory.CreateDummyControl(Host(), 12), "DUMMYCONTROL", 0x50010000u},
      {factory.CreateTabHelper(Host(), 13), "TABHELPER", 0x50010000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.control->GetSpec().className, c.className);
    EXPECT_EQ(c.control->GetSpec().style, c.style) << c.className;
    // The factory operation only fills in the spec; the window appears with CreateWnd.
    EXPECT_EQ(c.control->GetPeer(), nullptr);
    // Made now, each one the native child of its class.
    ASSERT_EQ(c.control->CreateWnd(nullptr), 1) << c.className;
    c.control->SetBounds(OoRect{10, 10, 200, 60}, false);
    // Read from the window itself, whereas the check above looks only at the spec.
    EXPECT_EQ(WindowClassName(c.control->GetPeer()), c.className);
  }
  // Cases are picked by position, 0 for the button and 7 for the progress bar, so a row inserted
  // above either one shifts these indexes.
  EXPECT_EQ(cases[0].control->GetSpec().text, "OK");
  EXPECT_EQ(GetPlainWindowText(cases[0].control->GetPeer()), "OK");
  // The new progress bar shows its stored 50.
  EXPECT_EQ(dynamic_cast<wxGauge*>(cases[7].control->GetPeer())->GetValue(), 50);
}

// A control whose parent has a child of its id already binds to that child.
TEST_F(OoControlFactoryTest, AControlBindsToAnExistingChild) {
  // The child must exist before CreateWnd runs, or there would be nothing to bind to.
  wxWindow* child = Native("EDIT", 601, kStyleBorder, "3.5");
  auto* edit = new OoEditText(Host(), 601);
  // Already true before CreateWnd, because the parent has a child with id 601.
  EXPECT_TRUE(edit->Exists());
  ASSERT_EQ(edit->CreateWnd(nullptr), 1);
  EXPECT_EQ(edit->GetPeer(), child);
  // The text comes from the child, since the constructor was given only a parent and an id.
  EXPECT_EQ(edit->GetSpec().text, "3.5");
  OoValue value;
  EXPECT_TRUE(edit->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToString(), "3.5");
  // A second one finds the child taken.
  auto* second = new OoEditText(Host(), 601);
  // Binding fails with 0 instead of taking the child from its first control. The second control
  // gets no window to own it, so it is deleted by hand.
  EXPECT_EQ(second->CreateWnd(nullptr), 0);
  delete second;
}

}  // namespace
