// Design Tools > "&Augment Design..." > "A&ugment" on a response-surface
// design in the program's main frame: the optimal setup opens over the
// design, and its OK appends the runs it shows.
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/files/OoFileName.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/DesignTypes.h"
#include "model/functions/OoUserModel.h"
#include "model/terms/ModelGeneration.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "ui/shell/OoCommandLineInfo.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/optimal/OoOptimalAlgSetup.h"
#include "ui/views/build/optimal/OptimalSetupDialog.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "builders/driver/AugmentationHooks.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The face-centred central composite of three factors (8 corners, 6 axial
// runs, 2 centre runs) with the full quadratic, saved as a design file.
void SaveFaceCentred(const std::string& path) {
  OoDocument document;
  std::vector<std::vector<double>> rows;
  // The three bits of r pick the signs, factor A from the lowest: r = 5 is binary 101 and gives
  // the corner (1, -1, 1).
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
  // One factor at a time goes to -1 and then 1 while the others stay 0, so the axial runs lie on
  // the cube's faces: f = 1, x = -1 gives (0, -1, 0).
  for (int f = 0; f < 3; ++f)
    for (double x : {-1.0, 1.0}) {
      std::vector<double> row(3, 0.0);
      row[static_cast<std::size_t>(f)] = x;
      rows.push_back(row);
    }
  rows.push_back({0.0, 0.0, 0.0});
  rows.push_back({0.0, 0.0, 0.0});
  OoDesign& design = document.GetDesign();
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignCentralComposite)
      .Rows(rows)
      .Responses(1)
      .Blocks(1)
      .Build();
  design.SetUserModel(BuildStandardModel(OoDesign::AnalysisFamilyOfStudy(kStudyResponseSurface), 2, 3));
  // A fatal assertion returns from this function alone, so the caller has to wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_TRUE(SaveDocumentFile(document, OoFileName(path)));
}

// A text field's content comes from GetValue, any other control's text from its label. A missing
// control yields a marker text, so a comparison fails readably where a null pointer would crash.
std::string TextOf(wxWindow* root, int id) {
  wxWindow* window = FindControl(root, id);
  if (window == nullptr) return "(no control)";
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  return window->GetLabel().utf8_string();
}

// The item of a menu of the bar by the titles on its way.
wxMenuItem* MenuItem(wxMenuBar& bar, const std::vector<std::string>& titles) {
  // Titles are compared with their mnemonic ampersands, so they must be spelled as the menu holds
  // them.
  wxMenu* menu = nullptr;
  for (std::size_t m = 0; m < bar.GetMenuCount(); ++m)
    if (bar.GetMenuLabel(m).utf8_string() == titles[0]) menu = bar.GetMenu(m);
  wxMenuItem* item = nullptr;
  // Each round looks up one title and steps into that item's submenu. For the three titles used
  // below, t = 1 finds the augment entry and enters its submenu, and t = 2 finds the leaf, whose
  // null submenu ends the walk.
  for (std::size_t t = 1; t < titles.size() && menu != nullptr; ++t) {
    item = nullptr;
    for (wxMenuItem* entry : menu->GetMenuItems())
      if (entry->GetItemLabel().utf8_string() == titles[t]) item = entry;
    menu = item != nullptr ? item->GetSubMenu() : nullptr;
  }
  return item;
}

// Routes the optimal design setup to the real dialog for as long as the object lives, then puts
// back the hook that was there before, so later tests in the process are unaffected. Copying is
// disabled because each copy would restore the hook again.
class SetupHook {
 public:
  SetupHook() : m_previous(SetOptimalDesignSetupHook(RunOptimalSetupDialog)) {}
  ~SetupHook() { SetOptimalDesignSetupHook(m_previous); }
  SetupHook(const SetupHook&) = delete;
  SetupHook& operator=(const SetupHook&) = delete;

 private:
  OptimalDesignSetupHook m_previous;
};

}  // namespace

// The face-centred design already estimates the quadratic: the new block's
// column alone is required (1 point), the model points start at it, 2 new
// runs; 3 typed make 1 + 3 = 4 new runs, and OK appends 4 to the 16.
TEST(OptimalAugmentationMenuTest, AugmentOpensTheSetupAndOkAddsItsRuns) {
  using namespace optimal_setup;
  QuickStartInProgram started("vq10-optimal-augmentation");
  const std::string path = (started.folder / "face-centred.vqpx").string();
  ASSERT_NO_FATAL_FAILURE(SaveFaceCentred(path));
  const SetupHook hook;
  FillProgramDocTemplate(started.program);
  OoCommandLineInfo info;
  std::string error;
  const char* argv[] = {"vq10", "-nosplash", path.c_str()};
  ASSERT_TRUE(info.Parse(3, argv, error)) << error;
  ASSERT_TRUE(started.app.InitInstance(info, started.program));
  CMainFrame* frame = GetMainFrame();
  ASSERT_NE(frame, nullptr);
  auto* top = dynamic_cast<wxFrame*>(frame->GetWindow().GetWindow());
  ASSERT_NE(top, nullptr);
  top->SetSize(0, 0, 1000, 700);
  // The condition is never true, so this simply runs the event loop for the whole time given.
  PumpUntil([] { return false; }, 300);
  // 8 corners + 6 axial + 2 centre runs, which shows that the saved file is the open design before
  // anything is appended.
  ASSERT_EQ(GetDocument().GetDesign().GetRunCount(), 16);

  wxMenuItem* augment = MenuItem(*top->GetMenuBar(), {"&Design Tools", "&Augment Design...", "A&ugment"});
  ASSERT_NE(augment, nullptr);
  std::string runsLabel, blocks, before, after;
  // Runs while the dialog is up; the texts are copied into the outer strings because the controls
  // are gone once it closes.
  ShownDialogs dialogs([&](wxDialog* box) {
    runsLabel = TextOf(box, kRunsLabel);
    if (auto* list = dynamic_cast<wxChoice*>(FindControl(box, kNewRunsBlock)))
      blocks = list->GetString(list->GetCount() - 1).utf8_string();
    before = TextOf(box, kTotalRuns);
    // The total is read on both sides of this edit, so a change from 2 to 4 can come only from the
    // typed model points.
    TypeInto(box, kModelPoints, "3");
    after = TextOf(box, kTotalRuns);
    ScratchFolder pictures("optimal-augmentation-menu");
    const std::string png = (pictures.Path() / "augment-from-the-menu.png").string();
    ASSERT_TRUE(SaveWindowPng(*box, png));
    testsupport::KeepPicture(png);
  });
  // Set before the click is posted, since the dialog opens while the loop below is pumping.
  dialogs.closeWith = 1;
  wxCommandEvent click(wxEVT_MENU, augment->GetId());
  click.SetEventObject(top);
  // Posting only queues a copy of the event and returns, so the command is handled inside
  // PumpUntil.
  wxPostEvent(top, click);
  // Waiting for the run count as well as the dialog matters, because the runs are appended only
  // after the dialog has closed.
  ASSERT_TRUE(PumpUntil([&] { return dialogs.shown == 1 && GetDocument().GetDesign().GetRunCount() != 16; }, 20000));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(runsLabel, "New runs:");
  EXPECT_EQ(blocks, "new block");
  EXPECT_EQ(before, "2");
  EXPECT_EQ(after, "4");
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 16 + 4);
  EXPECT_EQ(GetDocument().GetDesign().GetBlockCount(), 2);
  started.app.ExitInstance();
}
