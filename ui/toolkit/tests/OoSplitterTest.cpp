/*
 * Checks which pane of a splitter is offered a turn of the wheel, and in what order. Make splits
 * the fixture's frame between two panes that append their number, 0 for the left and 1 for the
 * right, to a shared log before they answer; the log then gives the order and the splitter's
 * result tells whether the turn was taken. A shell registered through SetShellServices is asked
 * ahead of the panes' own handlers.
 */
#include "ui/toolkit/windows/OoSplitter.h"

#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include <vector>

namespace {

// A pane that takes the wheel when told to, and counts the offers.
class WheelPane : public OoWindow {
 public:
  // The pane keeps a reference to the log, so the vector must outlive it; the fixture destroys the
  // frame in TearDown, before its members go.
  WheelPane(wxWindow* parent, bool takes, std::vector<int>& offers, int name)
      : OoWindow(parent), m_takes(takes), m_offers(offers), m_name(name) {}
  bool OnMouseWheel(int, int, const OoPoint&, int) override {
    m_offers.push_back(m_name);
    return m_takes;
  }

 private:
  bool m_takes;
  std::vector<int>& m_offers;
  int m_name;
};

class OoSplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxDefaultPosition, wxSize(600, 400));
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  // The panes are children of the splitter's window and need CreateWnd first, because
  // SplitVertically takes their native windows.
  OoSplitter* Make(bool treeTakes, bool viewTakes) {
    auto* splitter = new OoSplitter(m_frame);
    auto* tree = new WheelPane(splitter->GetWindow(), treeTakes, m_offers, 0);
    auto* view = new WheelPane(splitter->GetWindow(), viewTakes, m_offers, 1);
    EXPECT_EQ(tree->CreateWnd(nullptr), 1);
    EXPECT_EQ(view->CreateWnd(nullptr), 1);
    splitter->SplitVertically(tree->GetPeer(), view->GetPeer(), 200);
    return splitter;
  }
  wxFrame* m_frame = nullptr;
  std::vector<int> m_offers;
};

TEST_F(OoSplitterTest, TheActivePaneIsOfferedTheWheelFirst) {
  // The offer ends at the first taker: with pane 1 active and willing the log is {1}, and if it
  // refuses, {1, 0}. When both refuse, each has been asked once and the result is false.
  const struct {
    bool treeTakes;
    bool viewTakes;
    int active;
    bool taken;
    std::vector<int> offers;
  } cases[] = {
      {true, true, 1, true, {1}},        // the active view scrolls
      {true, false, 1, true, {1, 0}},    // the view cannot: the tree does
      {false, false, 0, false, {0, 1}},  // neither
      {false, true, 0, true, {0, 1}},
  };
  for (const auto& c : cases) {
    m_offers.clear();
    OoSplitter* splitter = Make(c.treeTakes, c.viewTakes);
    splitter->SetActivePane(c.active);
    EXPECT_EQ(splitter->OnMouseWheel(0, -120, OoPoint{10, 10}), c.taken);
    EXPECT_EQ(m_offers, c.offers);
    splitter->GetWindow()->Destroy();
  }
}

TEST_F(OoSplitterTest, TheShellTakesPanesThatAreNotOurs) {
  struct Shell : OoShellServices {
    bool HandleKey(const OoKeyEvent&) override { return false; }
    OoWnd* GetMainFrame() override { return nullptr; }
    std::string GetHelpPath() override { return {}; }
    // Taking the turn here must keep the splitter from asking further, so a single entry is
    // expected: the active pane.
    bool OfferWheelToPane(wxWindow* pane, int, int, const OoPoint&) override {
      offered.push_back(pane);
      return true;
    }
    std::vector<wxWindow*> offered;
  } shell;
  OoShellServices* before = SetShellServices(&shell);
  // Both panes would refuse, so a true result can only come from the shell.
  OoSplitter* splitter = Make(false, false);
  splitter->SetActivePane(1);
  EXPECT_TRUE(splitter->OnMouseWheel(0, 120, OoPoint{0, 0}));
  EXPECT_EQ(shell.offered, (std::vector<wxWindow*>{splitter->GetPane(1)}));
  EXPECT_TRUE(m_offers.empty());
  // The shell is a local object, so the former services are put back before it goes out of scope.
  SetShellServices(before);
}

}  // namespace
