// The custom-control base: preset texts, bound properties, keys, the
// parent's notification and the cursor.
#include "ui/toolkit/custom/OoCustom.h"

#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/cursor.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

constexpr std::int32_t kTitl = PropertyTag("titl");
constexpr std::int32_t kTxco = PropertyTag("txco");

// Keeps the keys in the order they arrive, so a test can check how many notifications came and
// what each one carried.
class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key); }
  std::vector<OoPropertyKey> keys;
};

// A kind that binds one more property, as the dials do.
class AngleControl : public OoCustom {
 public:
  // The base constructor finishes before angle is initialised and bound, so a preset such as
  // angt=0.5 can take effect only from AddProperty onwards.
  AngleControl(wxWindow* parent, const std::string& text) : OoCustom(parent, 21, text) {
    AddProperty(PropertyTag("angt"), OoLink(&angle));
  }
  double angle = 0;
};

// A frame with one custom control made from a template text.
class CustomControlTest : public ::testing::Test {
 protected:
  // The controls are children of this frame, so destroying it in TearDown takes their windows
  // along; the tests do not delete them.
  void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "custom", wxPoint(0, 0), wxSize(200, 120)); }
  void TearDown() override { m_frame->Destroy(); }

  OoCustom* Make(const std::string& text) {
    auto* custom = new OoCustom(m_frame, 17, text);
    // An EXPECT, because the fatal ASSERT macros return without a value and so cannot be used in a
    // function that returns a pointer.
    EXPECT_EQ(custom->CreateWnd(nullptr), 1);
    return custom;
  }

  wxFrame* m_frame = nullptr;
};

}  // namespace

TEST(ParseCustomText, ReadsQuotedAndPlainValues) {
  struct Case {
    std::string text;
    std::vector<OoCustomPreset> expected;
  };
  // A plain value ends at the space, so "ab cd" gives "ab", and the leftover "cd" without an
  // equals sign adds nothing. A backslash before a quote yields the quote alone, while before
  // another character, as in "b\c", it stays in the value. A quote that is never closed drops its
  // assignment. The order of the presets follows the text.
  const Case cases[] = {
      {" titl='Flow rate' txco=255", {{kTitl, "Flow rate"}, {kTxco, "255"}}},
      {R"( titl=a\'b)", {{kTitl, "a'b"}}},
      {" titl=ab cd", {{kTitl, "ab"}}},
      {" titl='open", {}},
      {"", {}},
      {R"( titl='a b\c' txco=1)", {{kTitl, R"(a b\c)"}, {kTxco, "1"}}},
      // Punctuation between assignments is skipped; a name from a digit has the tag 0.
      {" ,;titl=x", {{kTitl, "x"}}},
      {" 1abc=5", {{0, "5"}}},
      // A name too short for a tag, a name that swallows its "=", a name without one.
      {" b=7", {{0, "7"}}},
      {" ab=7", {}},
      {" titl", {}},
  };
  for (const Case& entry : cases) EXPECT_EQ(ParseCustomText(entry.text), entry.expected) << entry.text;
}

// The limit counts bytes. Of the 600 letters the last 89 are dropped, and they do not turn into a
// second preset.
TEST(ParseCustomText, AValueKeepsAtMost511Characters) {
  const std::vector<OoCustomPreset> long600 = ParseCustomText(" titl=" + std::string(600, 'x'));
  ASSERT_EQ(long600.size(), 1u);
  EXPECT_EQ(long600[0].value, std::string(511, 'x'));
  // Not inside a character: "é" is two bytes, 510 + 2 would pass 511.
  const std::vector<OoCustomPreset> accented = ParseCustomText(" titl='" + std::string(510, 'a') + "\xC3\xA9'");
  ASSERT_EQ(accented.size(), 1u);
  EXPECT_EQ(accented[0].value, std::string(510, 'a'));
}

// The number 255 becomes pure red, so red sits in the lowest byte of a colour value. Reading the
// property gives back the same 255, and the title returns without its quotes.
TEST_F(CustomControlTest, ThePresetTextSetsTheBoundProperties) {
  OoCustom* custom = Make("clbx titl='Flow rate' txco=255");
  EXPECT_EQ(custom->GetSpec().className, "XCUSTOM");
  EXPECT_EQ(custom->GetControlId(), 17);
  EXPECT_EQ(custom->GetTitle(), "Flow rate");
  EXPECT_EQ(custom->GetTextColor(), OoColor(255, 0, 0));
  OoValue value;
  ASSERT_TRUE(custom->GetValue(OoPropertyKey("txco"), value));
  EXPECT_EQ(value.ToInt(), 255);
  ASSERT_TRUE(custom->GetValue(OoPropertyKey("titl"), value));
  EXPECT_EQ(value.ToString(), "Flow rate");
}

// The leading tag is not an assignment and sets no property. The face, shadow, highlight and back
// colours are compared with the lookup they default to, so the test does not depend on particular
// colours; the text colour defaults to black.
TEST_F(CustomControlTest, TheTagAlonePresetsNothing) {
  OoCustom* custom = Make("clbx");
  EXPECT_EQ(custom->GetTitle(), "");
  EXPECT_EQ(custom->GetTextColor(), OoColor(0, 0, 0));
  EXPECT_EQ(custom->GetFaceColor(), UiElementColor(1));
  EXPECT_EQ(custom->GetShadowColor(), UiElementColor(2));
  EXPECT_EQ(custom->GetHighlightColor(), UiElementColor(0));
  EXPECT_EQ(custom->GetBackColor(), UiElementColor(5));
  EXPECT_TRUE(custom->GetFont().Equals(GetControlFont()));
  // An open quote sets nothing either; an unknown tag is ignored.
  OoCustom* open = Make("clbx titl='open zzzz=1");
  EXPECT_EQ(open->GetTitle(), "");
  EXPECT_FALSE(open->SetValue(OoPropertyKey("zzzz"), OoValue("1")));
}

// The value key {0, 0} and the font come first, then the properties bound by the base, and last
// the one this kind added, so the order of binding decides the order of the keys. Setting angt
// writes through the link straight into the member.
TEST_F(CustomControlTest, KeysStartWithTheValueAndTheFont) {
  auto* angles = new AngleControl(m_frame, "rotr angt=0.5");
  ASSERT_EQ(angles->CreateWnd(nullptr), 1);
  EXPECT_DOUBLE_EQ(angles->angle, 0.5);
  std::vector<OoPropertyKey> keys;
  ASSERT_TRUE(angles->GetKeys(keys));
  const std::vector<OoPropertyKey> expected = {OoPropertyKey(0, 0),   OoPropertyKey("font"), OoPropertyKey("titl"),
                                               OoPropertyKey("txco"), OoPropertyKey("faco"), OoPropertyKey("shco"),
                                               OoPropertyKey("hico"), OoPropertyKey("bkco"), OoPropertyKey("angt")};
  EXPECT_EQ(keys, expected);
  ASSERT_TRUE(angles->SetValue(OoPropertyKey("angt"), OoValue(-1.25)));
  EXPECT_DOUBLE_EQ(angles->angle, -1.25);
}

// The text joins face and character height with a comma, and reading the property returns it in
// the same form. A face without a height is refused.
TEST_F(CustomControlTest, TheFontIsItsText) {
  OoCustom* custom = Make("fnsm font='Arial,-12'");
  OoValue value;
  ASSERT_TRUE(custom->GetValue(OoPropertyKey("font"), value));
  EXPECT_EQ(value.ToString(), "Arial,-12");
  EXPECT_EQ(custom->GetFont().GetCharHeight(), -12);
  EXPECT_FALSE(custom->SetValue(OoPropertyKey("font"), OoValue("Arial")));
  EXPECT_EQ(custom->GetFont().GetFace(), "Arial");
}

TEST_F(CustomControlTest, EverySetOfABoundColourRepaints) {
  OoCustom* custom = Make("clbx");
  // Taken after creation, so repaints caused by making the control do not count.
  const int before = custom->GetRepaintCount();
  ASSERT_TRUE(custom->SetValue(OoPropertyKey("bkco"), OoValue(std::int32_t{0x00FF00})));
  // The same colour a second time still adds a repaint: a bound property is not compared with its
  // old value first.
  ASSERT_TRUE(custom->SetValue(OoPropertyKey("bkco"), OoValue(std::int32_t{0x00FF00})));
  EXPECT_EQ(custom->GetRepaintCount(), before + 2);
  EXPECT_EQ(custom->GetBackColor(), OoColor(0, 255, 0));
  // Other keys are the window's own.
  ASSERT_TRUE(custom->SetValue(OoPropertyKey("show"), OoValue(std::int32_t{0})));
  EXPECT_FALSE(custom->GetPeer()->IsShown());
}

// The control must be a child of the host's own window for the host to hear it. The key that
// arrives pairs the control's id, 17, with the tag that was passed. No events are pumped before
// the check, so the listener is called before NotifyParent returns.
TEST_F(CustomControlTest, TheParentHearsOfAChange) {
  auto* host = new OoWindow(m_frame);
  ASSERT_EQ(host->CreateWnd(nullptr), 1);
  Listener listener;
  host->SetListener(&listener);
  auto* custom = new OoCustom(host->GetPeer(), 17, "gage");
  ASSERT_EQ(custom->CreateWnd(nullptr), 1);
  // The host takes the message and answers 0.
  EXPECT_FALSE(custom->NotifyParent(PropertyTag("focu")));
  ASSERT_EQ(listener.keys.size(), 1u);
  EXPECT_EQ(listener.keys[0], OoPropertyKey(17, PropertyTag("focu")));
  // The listener lives on the stack while the host lasts until TearDown, so it is detached before
  // it goes out of scope.
  host->SetListener(nullptr);
  // A parent that is none of ours hears nothing.
  OoCustom* orphan = Make("gage");
  EXPECT_FALSE(orphan->NotifyParent(0));
}

// The hand cursor comes from the program's resources beside the tests.
TEST_F(CustomControlTest, TheCursorResourceShowsOverTheControl) {
  OoCustom* custom = Make("pict");
  custom->SetCursorResource(6217);
  EXPECT_TRUE(custom->GetPeer()->GetCursor().IsOk());
  // An id that yields no cursor replaces the one set before with an invalid cursor; the earlier
  // one is not kept.
  custom->SetCursorResource(4711);
  EXPECT_FALSE(custom->GetPeer()->GetCursor().IsOk());
}
