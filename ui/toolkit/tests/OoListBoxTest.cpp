/*
 * Drives a list box through its property keys and compares the answers with the native list window
 * beneath it. Make creates that window and has the control factory wrap it, so a value set on the
 * box can be checked both by reading a key back and by looking at the wxListBox directly. Items
 * arrive as one text split at the bars. A selection goes in or out as an index, a text, or a
 * bar-separated series of either.
 */
#include "ui/toolkit/controls/OoListBox.h"

#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/tests/ControlTestHost.h"

#include <wx/listbox.h>

namespace {

// Style bit passed to Make for a list in which several items can be selected at once.
constexpr std::uint32_t kExtendedSelection = 0x0800u;

class OoListBoxTest : public ControlTest {
 protected:
  // Returns null when the factory answers with another kind of control, so callers assert the
  // result before using it. A second call overwrites list, and Items() then refers to the newer
  // window.
  OoListBox* Make(std::uint32_t style = 0) {
    list = Native("LISTBOX", 40, style, {}, OoRect{10, 10, 200, 200});
    return dynamic_cast<OoListBox*>(OoControlFactory::Instance().CreateControlFromWindow(Host(), list));
  }
  // Unchecked cast: call it only after Make, and only for a style whose native window is a
  // wxListBox.
  wxListBox* Items() const { return static_cast<wxListBox*>(list); }
  wxWindow* list = nullptr;
};

TEST_F(OoListBoxTest, AListKeepsItsSelectionWhileItsTextSurvives) {
  OoListBox* box = Make();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->SetValue(OoPropertyKey("list"), OoValue("Actual|Coded|Pseudo")));
  EXPECT_EQ(Items()->GetCount(), 3u);
  EXPECT_TRUE(box->SetValue(OoPropertyKey("stng"), OoValue("coded")));
  // The lower-case "coded" finds "Coded" at index 1: the match ignores case, and reading the key
  // gives the item's own spelling.
  EXPECT_EQ(box->GetValueCache().ToInt(), 1);
  OoValue value;
  EXPECT_TRUE(box->GetValue(OoPropertyKey("stng"), value));
  EXPECT_EQ(value.ToString(), "Coded");
  // The same text again: nothing rebuilt (an item added since stays).
  Items()->Append("Extra");
  EXPECT_TRUE(box->SetValue(OoPropertyKey("list"), OoValue("Actual|Coded|Pseudo")));
  // Three items from the text plus the appended one; a rebuild would have brought the count back
  // to 3.
  EXPECT_EQ(Items()->GetCount(), 4u);
  EXPECT_EQ(Items()->GetSelection(), 1);
  // A new list: the selected text survives at its new place ...
  EXPECT_TRUE(box->SetValue(OoPropertyKey("list"), OoValue("Pseudo|Real|Coded")));
  EXPECT_EQ(Items()->GetCount(), 3u);
  // "Coded" moved from index 1 to 2, so the native selection and the cached value must both follow
  // the text and not the old index.
  EXPECT_EQ(Items()->GetSelection(), 2);
  EXPECT_EQ(box->GetValueCache().ToInt(), 2);
  // ... or nothing is selected.
  EXPECT_TRUE(box->SetValue(OoPropertyKey("list"), OoValue("Low|High")));
  EXPECT_EQ(Items()->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(box->GetValue(OoPropertyKey(0, 0), value));
  EXPECT_EQ(value.ToInt(), -1);
  // "list" is set only; a missing text selects nothing.
  EXPECT_FALSE(box->GetValue(OoPropertyKey("list"), value));
  EXPECT_TRUE(box->SetValue(OoPropertyKey("stng"), OoValue("Medium")));
  // Setting a text that no item has still returns true; only the cached -1 shows that the
  // selection is gone.
  EXPECT_EQ(box->GetValueCache().ToInt(), -1);
  EXPECT_TRUE(box->SetValue(OoPropertyKey(0, 0), OoValue(1)));
  EXPECT_EQ(Items()->GetSelection(), 1);
}

TEST_F(OoListBoxTest, LongItemsReadEmpty) {
  OoListBox* box = Make();
  ASSERT_NE(box, nullptr);
  const std::string long256(256, 'a');
  const std::string long255(255, 'b');
  box->SetValue(OoPropertyKey("list"), OoValue(long256 + "|" + long255));
  OoValue value;
  box->SetValue(OoPropertyKey(0, 0), OoValue(0));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("stng"), value));
  // The read succeeds but gives an empty text for 256 characters, while 255 come back whole, so an
  // empty answer does not prove that nothing is selected.
  EXPECT_EQ(value.ToString(), "");
  box->SetValue(OoPropertyKey(0, 0), OoValue(1));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("stng"), value));
  EXPECT_EQ(value.ToString(), long255);
}

TEST_F(OoListBoxTest, SeveralSelectedItems) {
  OoListBox* box = Make(kExtendedSelection);
  ASSERT_NE(box, nullptr);
  box->SetValue(OoPropertyKey("list"), OoValue("A|B|C|D"));
  OoValue value;
  EXPECT_TRUE(box->SetValue(OoPropertyKey("muls"), OoValue("A|C")));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("mlsi"), value));
  EXPECT_EQ(value.ToString(), "0|2");
  EXPECT_TRUE(box->GetValue(OoPropertyKey("muls"), value));
  EXPECT_EQ(value.ToString(), "A|C");
  // Out of list order: C matches, A after it does not.
  EXPECT_FALSE(box->SetValue(OoPropertyKey("muls"), OoValue("C|A")));
  // A false return does not mean that nothing changed: the part that matched, C, stays selected.
  EXPECT_TRUE(box->GetValue(OoPropertyKey("muls"), value));
  EXPECT_EQ(value.ToString(), "C");
  EXPECT_TRUE(box->SetValue(OoPropertyKey("mlsi"), OoValue("1|3")));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("muls"), value));
  EXPECT_EQ(value.ToString(), "B|D");
  EXPECT_FALSE(box->SetValue(OoPropertyKey("mlsi"), OoValue("3|1")));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("mlsi"), value));
  // Indices follow the same order rule as names: 3 is taken, and 1, which lies before it, is not.
  EXPECT_EQ(value.ToString(), "3");
  // Nothing named: nothing selected, every name matched.
  EXPECT_TRUE(box->SetValue(OoPropertyKey("muls"), OoValue("")));
  EXPECT_TRUE(box->GetValue(OoPropertyKey("muls"), value));
  EXPECT_EQ(value.ToString(), "");
}

// An owner-drawn list keeps the list's properties and answers where its
// items lie: one under the other, of one height, from the top of its client
// area; the desktop's list answers none.
TEST_F(OoListBoxTest, AnOwnerDrawnListAnswersItsItemsRectangles) {
  OoListBox* box = Make(kOwnerDrawnList);
  ASSERT_NE(box, nullptr);
  box->SetValue(OoPropertyKey("list"), OoValue("Actual|Coded|Pseudo"));
  EXPECT_TRUE(box->SetValue(OoPropertyKey("stng"), OoValue("Pseudo")));
  EXPECT_EQ(box->GetValueCache().ToInt(), 2);
  // "Pseudo" goes from index 2 to 0, the same survival by text as in the plain list.
  box->SetValue(OoPropertyKey("list"), OoValue("Pseudo|Real"));
  EXPECT_EQ(box->GetValueCache().ToInt(), 0);
  box->SetValue(OoPropertyKey("list"), OoValue("Actual|Coded|Pseudo"));
  OoRect first;
  OoRect second;
  ASSERT_TRUE(box->GetItemRect(0, first));
  ASSERT_TRUE(box->GetItemRect(1, second));
  EXPECT_EQ(first.top, 0);
  EXPECT_GT(first.Height(), 0);
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_EQ(second.Height(), first.Height());
  // Filled with nonzero values so that the refused call can be seen to clear it; index 3 is one
  // past the last item.
  OoRect none{1, 1, 2, 2};
  EXPECT_FALSE(box->GetItemRect(3, none));
  EXPECT_EQ(none, (OoRect{0, 0, 0, 0}));
  OoListBox* plain = Make();
  ASSERT_NE(plain, nullptr);
  plain->SetValue(OoPropertyKey("list"), OoValue("Actual"));
  EXPECT_FALSE(plain->GetItemRect(0, first));
}

}  // namespace
