// New Design in the program: 10104 over the quick-start factorial asks
// about the design there, shows the catalogue with the Factorial family in
// front and the builder's first page (a test page for the factorial page's
// kind); the Response Surface tab shows the central composite factor page;
// Cancel on it rebuilds the frame without runs.
#include "design/object/OoDesign.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProcessTempFolder.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/entry/EntryPageFactory.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"
#include "ui/views/build/entry/OoFactorEdit.h"
#include "ui/views/build/entry/OoFactorsEntry.h"
#include "ui/toolkit/grid/OoController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <wx/window.h>
#include <string>

namespace {

class TestFactorialPage : public OoBaseEntry {
 public:
  using OoBaseEntry::OoBaseEntry;
};

TEST(DesignBuildInTheProgram, NewDesignShowsTheCatalogueAndCancelGoesBack) {
  QuickStartInProgram program("vq10-design-build");
  const EntryPageMaker previous = SetEntryPageMaker(
      kBuildPageFactorial, [](wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId) {
        return new TestFactorialPage(parent, context, style, templateId);
      });
  // As the window program enters it.
  InstallBuilderView([](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    return CreateDesignBuildWindow(request.host, request.design, *request.descriptor, request.wizardResult != nullptr);
  });
  CMainFrame* frame = nullptr;
  program.Start(frame);
  ASSERT_NE(frame, nullptr);
  ASSERT_GT(GetDocument().GetDesign().GetRunCount(), 0);

  // "Use previous design info?" answered No.
  program.boxes.answer = 0;
  program.boxes.Clear();
  ASSERT_TRUE(frame->GetWindow().SendCommand(kCmdOpenBuildAsking));
  ASSERT_EQ(program.boxes.Texts(), (std::vector<std::string>{"Use previous design info?"}));
  auto* view = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(view, nullptr);
  auto* window = dynamic_cast<OoDesignBuildWindow*>(view->GetHostedWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PumpUntil([window] { return window->GetPage() != nullptr; }));
  EXPECT_NE(dynamic_cast<TestFactorialPage*>(window->GetPage()), nullptr);
  EXPECT_EQ(window->GetCatalog()->GetTabLabels()[3], "Factorial");
  EXPECT_EQ(window->GetCatalog()->GetSelection(), 1);  // "   Regular Two-Level"
  EXPECT_EQ(window->GetControlId(), 101);
  EXPECT_TRUE(program.boxes.boxes.size() == 1) << program.boxes.Texts().back();
  const std::string png = testsupport::ProcessTempPath("vq10-new-design.png").string();
  PumpUntil([] { return false; }, 200);
  // The build window fills the frame's client area.
  EXPECT_EQ(view->GetWindow()->GetSize(), frame->GetWindow().GetWindow()->GetClientSize());
  ASSERT_TRUE(SaveWindowPng(*frame->GetWindow().GetWindow(), png));
  testsupport::KeepPicture(png);

  // The response-surface family's central composite: its factor page, the
  // counts above the grid of the factors.
  window->GetCatalog()->SelectStudyType(3);
  PostWindowMessage(window->GetCatalog()->GetPeer(), MsgControlChanged, OoCatalogWindow::kTabChosen, 0);
  ASSERT_TRUE(PumpUntil([window] { return dynamic_cast<OoFactorsEntry*>(window->GetPage()) != nullptr; }));
  auto* factors = dynamic_cast<OoFactorsEntry*>(window->GetPage());
  EXPECT_EQ(factors->GetTemplateId(), 5207);
  EXPECT_EQ(factors->GetHeaderTemplate(), 5218);
  ASSERT_NE(factors->GetFactorGrid(), nullptr);
  EXPECT_GE(factors->GetFactorGrid()->Controller().GetLayout().rows.count +
                factors->GetFactorGrid()->Controller().GetLayout().columns.count,
            2);

  // Cancel on the first page: the frame is rebuilt, the design has no runs.
  PostWindowMessage(window->GetPage()->GetPeer(), MsgControlChanged, OoBaseEntry::kBackId, 0);
  ASSERT_TRUE(PumpUntil([frame] { return !frame->IsBuilding(); }));
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 0);
  EXPECT_EQ(frame->GetBuilderHost(), nullptr);

  InstallBuilderView(nullptr);
  SetEntryPageMaker(kBuildPageFactorial, previous);
  program.app.ExitInstance();
}

}  // namespace
