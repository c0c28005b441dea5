// Where the palettes of a study opened from the command line come up: by the
// laid-out host pane (under a window manager the main frame is maximized only
// after the palettes are made), clear of the tree's rows and of each other.
#include "testsupport/KeptPictures.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CNodeView.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/tests/gui/ProgramWindowClicks.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/design/OoDesignView.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/minifram.h>

#include <string>
#include <vector>

namespace {

OoRect ScreenRect(const wxWindow* window) { return ScreenRectOf(window); }

bool Overlap(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The whole screen as a person sees it, kept under VQ10_KEEP_PICTURES.
void KeepScreen(const std::string& path) {
  wxScreenDC screen;
  const wxSize size = screen.GetSize();
  wxBitmap bitmap(size.x, size.y);
  {
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  }
  if (bitmap.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) testsupport::KeepPicture(path);
}

}  // namespace

TEST(PalettePlacementTest, AStudyOpenedFromTheCommandLinePlacesItsPalettesByTheLaidOutPane) {
  // A fresh program remembers no palette's place.
  RememberedPalettePositions().clear();
  QuickStartInProgram started("vq10-palette-placement");
  CMainFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(started.Start(frame));
  auto* pane = dynamic_cast<CVQXView*>(frame->GetMainPane());
  ASSERT_NE(pane, nullptr);
  OoBrowserTree* tree = frame->GetNodeView()->GetTree();
  ASSERT_NE(tree, nullptr);
  PumpUntil([&] { return dynamic_cast<OoDesignView*>(pane->GetCurrentView()) != nullptr; });
  OoView* view = pane->GetCurrentView();
  ASSERT_NE(view, nullptr);
  PumpUntil([] { return false; }, 500);

  std::vector<OoToolbox*> shown;
  for (OoToolbox* toolbox : view->GetToolboxes())
    if (toolbox->IsVisible() && toolbox->GetFrame() != nullptr) shown.push_back(toolbox);
  ASSERT_FALSE(shown.empty());
  KeepScreen((started.config.Root() / "palettes-command-line.png").string());

  // The Design Tool stands where the table puts it by the pane as laid out.
  OoToolbox* designTool = shown.front();
  const OoRect host = ScreenRect(designTool->GetParent());
  SCOPED_TRACE(testing::Message() << "host " << host.left << "," << host.top << "," << host.right << ","
                                  << host.bottom);
  EXPECT_EQ(designTool->GetCommandId(), kDesignToolId);
  EXPECT_EQ(designTool->GetScreenPosition(),
            OoToolbox::PlacementFor(kDesignToolId, ScreenRect(designTool->GetParent())));
  // No palette covers the tree's Design row, nor another palette.
  const OoRect cell = tree->layout->GetCellRect(0, sent_events::TreeRow(*tree, "Design"));
  const wxPoint rowTopLeft = tree->GetPeer()->ClientToScreen(wxPoint(cell.left, cell.top));
  const OoRect designRow{rowTopLeft.x, rowTopLeft.y, rowTopLeft.x + cell.right - cell.left,
                         rowTopLeft.y + cell.bottom - cell.top};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const OoRect r = ScreenRect(shown[i]->GetFrame());
    EXPECT_FALSE(Overlap(r, designRow)) << shown[i]->GetTitle();
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Overlap(r, ScreenRect(shown[j]->GetFrame()))) << shown[i]->GetTitle() << shown[j]->GetTitle();
  }
  // A click on a row near the top of the tree reaches the tree.
  EXPECT_EQ(sent_events::ClickTreeRow(*tree, "Summary"), kNodeSummary);
  EXPECT_EQ(sent_events::ClickTreeRow(*tree, "Design"), kNodeDesign);
  started.app.ExitInstance();
}
