// The design catalogue pane: its tab geometry worked by hand, the tab order
// and the lists of every family over the registered builders, the entry
// selection and the keyboard walk across families, the disabled state that
// keeps the selection, and on the display tab clicks by simulated input and
// a picture of the pane.
#include "ui/views/build/window/OoCatalogWindow.h"

#include "builders/driver/OoBuildContext.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/window/CatalogLayout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- geometry

// Client (0, 0, 300, 600), label 100 by 13: tabs 114 by 27. Tab a's right
// edge X = 300 - 40 + 10 a, its ear from a * 27 to (a + 1) * 27, its body
// down to 600 - (3 - a) * 27, its left X - 114.
TEST(CatalogLayout, TheTabsFollowFromTheClientAndTheLabelSize) {
  const OoRect client{0, 0, 300, 600};
  const OoSize label{100, 13};
  EXPECT_EQ(CatalogTabSize(label), (OoSize{114, 27}));
  const CatalogTabOutline tab0 = {OoPoint{0, 519},  OoPoint{0, 27},    OoPoint{146, 27}, OoPoint{146, 7},
                                  OoPoint{153, 0},  OoPoint{253, 0},   OoPoint{260, 7},  OoPoint{260, 27},
                                  OoPoint{260, 27}, OoPoint{260, 519}, OoPoint{0, 519}};
  const CatalogTabOutline tab3 = {OoPoint{0, 600},   OoPoint{0, 108},   OoPoint{176, 108}, OoPoint{176, 88},
                                  OoPoint{183, 81},  OoPoint{283, 81},  OoPoint{290, 88},  OoPoint{290, 108},
                                  OoPoint{290, 108}, OoPoint{290, 600}, OoPoint{0, 600}};
  EXPECT_EQ(CatalogTabPolygon(client, label, 0), tab0);
  EXPECT_EQ(CatalogTabPolygon(client, label, 3), tab3);
  EXPECT_EQ(CatalogLabelBox(client, label, 3), (OoRect{177, 89, 289, 107}));
  // 3 * 27 + 55 = 136 from the top, 7, 25 and 15 from the other sides.
  EXPECT_EQ(CatalogListRect(client, label), (OoRect{7, 136, 275, 585}));
  // A client away from the origin: X = 310 - 40 = 270, the ear's left
  // X - W + L = 270 - 114 + 10 = 166, its chamfer 7 further.
  EXPECT_EQ(CatalogTabPolygon(OoRect{10, 20, 310, 620}, label, 0)[4], (OoPoint{173, 20}));
}

TEST(CatalogLayout, TheFrontmostTabUnderAPointIsHit) {
  const OoRect client{0, 0, 300, 600};
  const OoSize label{100, 13};
  struct Case {
    OoPoint point;
    int tab;
  };
  // Ears: tab a spans x from 146 + 10 a to 260 + 10 a and y from 27 a to
  // 27 (a + 1); the chamfers cut 7 pixels off the top corners.
  const Case cases[] = {
      {{200, 10}, 0},    // tab 0's ear
      {{150, 2}, -1},    // above tab 0's left chamfer
      {{200, 40}, 1},    // tab 1's ear, in front of tab 0's body
      {{265, 40}, 1},    // tab 1's ear right of tab 0
      {{275, 70}, 2},    // tab 2's ear
      {{230, 95}, 3},    // tab 3's ear
      {{100, 300}, 3},   // the front body
      {{295, 300}, -1},  // right of every tab
  };
  for (const Case& c : cases) EXPECT_EQ(CatalogTabAt(client, label, c.point), c.tab) << c.point.x << "," << c.point.y;
}

TEST(CatalogLayout, TheCurrentFamilyIsInFront) {
  struct Case {
    int study;
    std::array<int, 4> tabs;
  };
  const Case cases[] = {{2, {3, 4, 5, 2}}, {3, {4, 5, 2, 3}}, {4, {5, 2, 3, 4}}, {5, {2, 3, 4, 5}}, {7, {4, 4, 4, 4}}};
  for (const Case& c : cases) EXPECT_EQ(CatalogTabStudies(c.study), c.tabs) << c.study;
  EXPECT_EQ(CatalogStudyLabel(3), "Response Surface");
  EXPECT_EQ(CatalogStudyLabel(0), "Unknown");
}

// ---------------------------------------------------------------- the pane

class Listener : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override { keys.push_back(key.id); }
  std::vector<int> keys;
};

class CatalogPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    frame = new wxFrame(nullptr, wxID_ANY, "catalogue", wxPoint(60, 40), wxSize(420, 720));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(420, 720));
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsShownOnScreen(); }));
    pane = new OoCatalogWindow(panel, 104, GetControlFont(), context->GetBuilders());
    OoWindowSpec spec;
    spec.rect = OoRect{10, 10, 250, 650};
    ASSERT_EQ(pane->CreateWnd(&spec), 1);
    pane->SetListener(&listener);
    ASSERT_NE(pane->GetList(), nullptr);
    FinishQueuedWork();
  }
  void TearDown() override {
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  std::string SelectedText() const {
    const int item = pane->GetSelection();
    const std::vector<std::string> texts = pane->GetItemTexts();
    return item >= 0 && item < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(item)] : "";
  }
  OoRect Client() const {
    const OoSize size = pane->GetClientSize();
    return OoRect{0, 0, size.width, size.height};
  }
  // The screen point of a point of the pane.
  wxPoint Screen(const OoPoint& point) const { return pane->GetPeer()->ClientToScreen(wxPoint(point.x, point.y)); }
  OoPoint LabelCentre(int tab) const {
    const OoRect box = CatalogLabelBox(Client(), pane->GetLabelSize(), tab);
    return OoPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  void Click(const OoPoint& press, const OoPoint& release) {
    wxUIActionSimulator input;
    frame->Raise();
    MovePointer(input, Screen(press));
    DispatchedEvents pressed(wxEVT_LEFT_DOWN);
    input.MouseDown();
    PumpUntil([&pressed] { return pressed.count > 0; });
    MovePointer(input, Screen(release));
    DispatchedEvents released(wxEVT_LEFT_UP);
    input.MouseUp();
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
  }

  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  OoCatalogWindow* pane = nullptr;
  Listener listener;
};

TEST_F(CatalogPaneTest, EveryFamilyListsItsShownEntriesInRegistrationOrder) {
  // The pane starts on the Factorial family.
  EXPECT_EQ(pane->GetStudyType(), 4);
  EXPECT_EQ(pane->GetTabLabels(), (std::array<std::string, 4>{"Combined", "Mixture", "Response Surface", "Factorial"}));
  const std::vector<std::string> factorial = {
      "Randomized",          "   Regular Two-Level", "   Min-Run Characterize", "   Irregular Res V",
      "   Min-Run Screen",   "   Plackett-Burman",   "   Taguchi OA",           "   Multilevel Categoric",
      "   Optimal (custom)", "Split-Plot",           "   Regular Two-Level",    "   Multilevel Categoric",
      "   Optimal (custom)", "Simple Sample"};
  EXPECT_EQ(pane->GetItemTexts(), factorial);
  const std::vector<std::string> responseSurface = {
      "Randomized",          "   Central Composite", "   Box-Behnken",     "   One Factor",  "   Miscellaneous",
      "   Optimal (custom)", "   User-Defined",      "   Historical Data", "Supersaturated", "   Definitive Screen",
      "Split-Plot",          "   Central Composite", "   Optimal (custom)"};
  EXPECT_EQ(OoCatalogWindow::ItemTextsOf(context->GetBuilders(), 3), responseSurface);
  const std::vector<std::string> mixture = {"   Simplex Lattice",  "   Simplex Centroid", "   Screening",
                                            "   Optimal (custom)", "   User-Defined",     "   Historical Data"};
  EXPECT_EQ(OoCatalogWindow::ItemTextsOf(context->GetBuilders(), 2), mixture);
  const std::vector<std::string> combined = {"Randomized",         "   Optimal (custom)", "   User-Defined",
                                             "   Historical Data", "Split-Plot",          "   Optimal (custom)"};
  EXPECT_EQ(OoCatalogWindow::ItemTextsOf(context->GetBuilders(), 5), combined);
  // The list shows what the pane lists.
  OoValue shown;
  pane->SetSelection(13);
  ASSERT_TRUE(pane->GetList()->GetValue(OoPropertyKey("stng"), shown));
  EXPECT_EQ(shown.ToString(), "Simple Sample");
  pane->SelectStudyType(2);
  EXPECT_EQ(pane->GetTabLabels(), (std::array<std::string, 4>{"Response Surface", "Factorial", "Combined", "Mixture"}));
  EXPECT_EQ(pane->GetItemTexts(), mixture);
}

TEST_F(CatalogPaneTest, EntriesAreSelectedByCatalogueTypeAndGroup) {
  pane->SelectStudyType(3);
  struct Case {
    int catalogType, groupKind, item, designType, splitPlotKind;
  };
  const Case cases[] = {
      {24, 0, 4, 9, 0},    // "   Miscellaneous", the umbrella before its hidden variants: its
                           // design type is the variant chosen, the three-level factorial at first
      {5, 0, 0, 0, 0},     // pentagonal is listed under 24 only: item 0, the header
      {10, 1, 12, 10, 1},  // the split-plot optimal
      {0, 2, 8, 0, 2},     // the "Supersaturated" header: design type 0
      {26, 0, 9, 26, 0},   // definitive screening
  };
  for (const Case& c : cases) {
    pane->SelectEntry(c.catalogType, c.groupKind);
    EXPECT_EQ(pane->GetSelection(), c.item) << c.catalogType;
    EXPECT_EQ(pane->GetSelectedDesignType(), c.designType) << c.catalogType;
    EXPECT_EQ(pane->GetSelectedSplitPlotKind(), c.splitPlotKind) << c.catalogType;
  }
  pane->SelectEntry(24, 0);
  EXPECT_EQ(SelectedText(), "   Miscellaneous");
  // Nothing selected: 0 and 0.
  pane->SetSelection(-1);
  EXPECT_EQ(pane->GetSelectedDesignType(), 0);
  EXPECT_EQ(pane->GetSelectedSplitPlotKind(), 0);
}

TEST_F(CatalogPaneTest, TheKeyboardWalksEveryFamilyAndWrapsAround) {
  // +1 on "Simple Sample", the last entry of all: the first of all, item 0
  // of Response Surface, whose tab comes to the front.
  pane->SelectEntry(25, 0);
  ASSERT_EQ(SelectedText(), "Simple Sample");
  pane->MoveSelection(+1);
  EXPECT_EQ(pane->GetStudyType(), 3);
  EXPECT_EQ(pane->GetSelection(), 0);
  EXPECT_EQ(pane->GetTabLabels()[3], "Response Surface");
  // -1 on "Simplex Lattice", the first mixture entry: the last shown entry of
  // Response Surface, the split-plot optimal.
  pane->SelectStudyType(2);
  pane->SelectEntry(11, 0);
  ASSERT_EQ(SelectedText(), "   Simplex Lattice");
  pane->MoveSelection(-1);
  EXPECT_EQ(pane->GetStudyType(), 3);
  EXPECT_EQ(pane->GetSelection(), 12);
  EXPECT_EQ(SelectedText(), "   Optimal (custom)");
  EXPECT_EQ(pane->GetSelectedSplitPlotKind(), 1);
  // Within a family the hidden variants after "Miscellaneous" are skipped.
  pane->SelectEntry(24, 0);
  pane->MoveSelection(+1);
  EXPECT_EQ(SelectedText(), "   Optimal (custom)");
  EXPECT_EQ(pane->GetSelection(), 5);
  pane->MoveSelection(-1);
  EXPECT_EQ(pane->GetSelection(), 4);
}

TEST_F(CatalogPaneTest, DisablingKeepsTheFirstSavedSelection) {
  pane->SelectEntry(4, 0);  // "   Irregular Res V"
  ASSERT_EQ(pane->GetSelection(), 3);
  pane->Enable(false);
  EXPECT_EQ(pane->GetSelection(), -1);
  EXPECT_FALSE(pane->IsPaneEnabled());
  OoValue enabled;
  ASSERT_TRUE(pane->GetList()->GetValue(OoPropertyKey("enab"), enabled));
  EXPECT_EQ(enabled.ToInt(), 0);
  // Disabled twice: the second call saves nothing.
  pane->Enable(false);
  pane->Enable(true);
  EXPECT_EQ(pane->GetSelection(), 3);
  ASSERT_TRUE(pane->GetList()->GetValue(OoPropertyKey("enab"), enabled));
  EXPECT_EQ(enabled.ToInt(), 1);
}

TEST_F(CatalogPaneTest, ATabChosenByPressAndReleaseOnItIsTold) {
  // Press on tab 1's ear (Mixture), release on tab 2's (Response Surface):
  // nothing changes and nothing is told.
  ASSERT_EQ(CatalogTabAt(Client(), pane->GetLabelSize(), LabelCentre(1)), 1);
  ASSERT_EQ(CatalogTabAt(Client(), pane->GetLabelSize(), LabelCentre(2)), 2);
  Click(LabelCentre(1), LabelCentre(2));
  EXPECT_TRUE(listener.keys.empty());
  EXPECT_EQ(pane->GetStudyType(), 4);
  // Press and release on the front tab: the list is filled again, the
  // pointer goes to item 0, and 1435 is told.
  pane->SetSelection(5);
  pane->RefreshPointer();
  OoRect first;
  ASSERT_TRUE(pane->GetList()->GetItemRect(0, first));
  Click(LabelCentre(3), LabelCentre(3));
  EXPECT_EQ(listener.keys, (std::vector<int>{1435}));
  EXPECT_EQ(pane->GetStudyType(), 4);
  EXPECT_EQ(pane->GetItemTexts().size(), 14u);
  const OoPoint top = ClientPointInParent(*pane->GetList(), OoPoint{first.left, first.top});
  EXPECT_EQ(pane->GetPointerRect().top, top.y);
  // A click on tab 1 makes Mixture current.
  listener.keys.clear();
  Click(LabelCentre(1), LabelCentre(1));
  EXPECT_EQ(listener.keys, (std::vector<int>{1435}));
  EXPECT_EQ(pane->GetStudyType(), 2);
  EXPECT_EQ(pane->GetTabLabels()[3], "Mixture");
}

TEST_F(CatalogPaneTest, ThePictureShowsTheTabsInTheCatalogueColours) {
  pane->SelectEntry(2, 0);
  ASSERT_EQ(SelectedText(), "   Regular Two-Level");
  // The selected item's pointer: P1 three pixels right of the list, at the
  // item's middle; P0 and P2 at the pane's right edge.
  const OoRect list = WindowRectInParent(*pane->GetList());
  OoRect item;
  ASSERT_TRUE(pane->GetList()->GetItemRect(1, item));
  const OoPoint itemTop = ClientPointInParent(*pane->GetList(), OoPoint{item.left, item.top});
  const OoPoint itemBottom = ClientPointInParent(*pane->GetList(), OoPoint{item.right, item.bottom});
  const std::array<OoPoint, 3>& p = pane->GetPointer();
  EXPECT_EQ(p[1], (OoPoint{list.right + 3, (itemTop.y + itemBottom.y) / 2}));
  EXPECT_EQ(p[0], (OoPoint{Client().right - 1, itemTop.y}));
  EXPECT_EQ(p[2], (OoPoint{Client().right - 1, itemBottom.y - 1}));

  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string png = (folder / "vq10-catalogue-factorial.png").string();
  PumpUntil([] { return false; }, 150);
  ASSERT_TRUE(SaveWindowPng(*frame, png));
  testsupport::KeepPicture(png);
  // A pixel of tab 3's label box left of its text, and P1, in the frame's
  // picture.
  const wxPoint origin = pane->GetPeer()->ClientToScreen(wxPoint(0, 0)) - frame->GetScreenPosition();
  const OoRect box = CatalogLabelBox(Client(), pane->GetLabelSize(), 3);
  const OoPoint inBox{box.left + 2, box.top + 2};
  EXPECT_EQ(PngPixel(png, origin.x + inBox.x, origin.y + inBox.y), (OoColor{255, 255, 168}));
  EXPECT_EQ(PngPixel(png, origin.x + p[1].x, origin.y + p[1].y), (OoColor{0, 0, 0}));

  pane->Enable(false);
  PumpUntil([] { return false; }, 150);
  const std::string disabled = (folder / "vq10-catalogue-disabled.png").string();
  ASSERT_TRUE(SaveWindowPng(*frame, disabled));
  testsupport::KeepPicture(disabled);
  EXPECT_EQ(PngPixel(disabled, origin.x + inBox.x, origin.y + inBox.y),
            GetColorPrefs().GetColor(OoColorPrefs::kCatalogShadowColor));
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kCatalogShadowColor), (OoColor{255, 255, 202}));
}

}  // namespace
