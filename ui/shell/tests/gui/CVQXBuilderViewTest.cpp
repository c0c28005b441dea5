// The builder view, the frame's host while a design is built, over a
// recording build window: made by 10104 in the program's frame, its view
// menu, the two display switches and their preferences, the commands it
// hands on and those it disables, and the printing of the window's page
// under a page header (the page set-up worked by hand, a PDF read back with
// pdfinfo and pdftotext, the refusals).
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/dc/OoPrinterDC.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/frame/CVQXBuilderView.h"
#include "ui/shell/frame/ViewPrintSteps.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/tests/PrintDialogAnswers.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/build/window/BuildDisplayFlags.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the recording window saw; it outlives the window.
struct WindowRecord {
  std::vector<int> commands;
  int made = 0;
  int gone = 0;
  bool printable = true;
  int pages = 3;
};

// A printout of a set number of pages that writes its header text at the
// top of each page.
class HeaderPrintout : public OoPrintout {
 public:
  HeaderPrintout(OoPrintableWindow* window, int pages) : OoPrintout(window, "header"), m_pages(pages) {}
  int GetPageCount(const OoRect&) override { return m_pages; }
  void PrintPage(OoDC& dc, int page, const OoRect& rect, bool) override {
    printed.push_back(page);
    rects.push_back(rect);
    headers.push_back(footerText);
    if (!dc.HasBackEnd()) return;
    dc.SetFont(GetControlFont());
    dc.SetTextAlign(kAlignLeft, kAlignTop);
    dc.BackEnd().TextOut(footerText, OoPoint{rect.left, rect.top});
  }
  std::vector<int> printed;
  std::vector<OoRect> rects;
  std::vector<std::string> headers;

 private:
  int m_pages;
};

// The design-build window's stand-in: records the commands handed to it,
// enables Copy only, prints when its record says so.
class RecordingBuildWindow : public OoPrintableWindow {
 public:
  RecordingBuildWindow(wxWindow* parent, WindowRecord& record)
      : OoPrintableWindow(parent, "OoDesignBuildWindow"), m_record(record) {
    ++m_record.made;
  }
  ~RecordingBuildWindow() override { ++m_record.gone; }
  OoPrintout* CreatePrintout(OoPrintInfo*) override {
    return m_record.printable ? new HeaderPrintout(this, m_record.pages) : nullptr;
  }
  bool CanPrint() override { return m_record.printable; }
  void OnViewCommand(int commandId) override { m_record.commands.push_back(commandId); }
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override { update.Enable(update.GetId() == 57634); }

 private:
  WindowRecord& m_record;
};

DesignBuildWindowMaker RecordingMaker(WindowRecord& record) {
  return [&record](const OoDesignBuildRequest& request) -> OoPrintableWindow* {
    return new RecordingBuildWindow(request.host, record);
  };
}

std::string RunTool(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  pclose(pipe);
  return output;
}

// The general preferences written to a file of the test's own for its
// length; the default file again afterwards.
class ScopedGeneralPreferenceFile {
 public:
  explicit ScopedGeneralPreferenceFile(const fs::path& path) : path(path) {
    GetGeneralPrefs().SetStore(MakeXmlPreferenceStore(path.string()));
  }
  ~ScopedGeneralPreferenceFile() { GetGeneralPrefs().SetStore(MakeXmlPreferenceStore(std::string())); }
  ScopedGeneralPreferenceFile(const ScopedGeneralPreferenceFile&) = delete;
  ScopedGeneralPreferenceFile& operator=(const ScopedGeneralPreferenceFile&) = delete;
  const fs::path path;
};

// The value the preference file holds for a key ("" when absent).
std::string StoredValue(const fs::path& file, const std::string& key) {
  const std::string text = testsupport::ReadFileBytes(file);
  const std::regex entry(key + R"([^>]*>([^<]*)<)");
  std::smatch match;
  return std::regex_search(text, match, entry) ? match[1].str() : std::string();
}

// ---------------------------------------------------------------- in the program

TEST(BuilderViewInTheProgram, NewDesignHostsTheBuildWindowUnderTheBuilderView) {
  WindowRecord record;
  QuickStartInProgram program("vq10-builder-view");
  InstallBuilderView(RecordingMaker(record));
  CMainFrame* frame = nullptr;
  program.Start(frame);
  ASSERT_NE(frame, nullptr);
  OoFrameWindow& window = frame->GetWindow();
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kOmitDesignDescription, OoValue(0));
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(1));

  // File > New Design: the question about the design there (answered Yes),
  // then the builder view with the window, id 101, in the frame.
  ASSERT_TRUE(window.SendCommand(kCmdOpenBuildAsking));
  ASSERT_TRUE(frame->IsBuilding());
  auto* view = dynamic_cast<CVQXBuilderView*>(frame->GetBuilderHost());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetHostedWindow(), nullptr);
  EXPECT_EQ(record.made, 1);
  EXPECT_EQ(view->GetHostedWindow()->GetControlId(), 101);
  EXPECT_EQ(view->GetWindow(), view->GetHostedWindow()->GetPeer());
  EXPECT_TRUE(ShowDesignDescription());
  EXPECT_TRUE(HorizontalFactorEntry());

  // The view menu: two check items, a separator, the bars.
  const OoMenu menu = view->BuildViewMenu();
  ASSERT_EQ(menu.GetItems().size(), 5u);
  const int ids[] = {1000, 1001, -1, 59392, 59393};
  const int kinds[] = {OoMenu::kCheck, OoMenu::kCheck, OoMenu::kSeparator, OoMenu::kCommand, OoMenu::kCommand};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(menu.GetItems()[k].commandId, ids[k]) << k;
    EXPECT_EQ(menu.GetItems()[k].kind, kinds[k]) << k;
  }
  EXPECT_EQ(window.GetMenuTitles().at(2), "&View");
  EXPECT_EQ(window.GetMenuItemText(1000), "Show &Design Description");
  EXPECT_EQ(window.GetMenuItemText(1001), "&Horizontal Factor Entry");
  EXPECT_EQ(view->GetCommandHelp(1000), "Toggles design description and title on/off");
  EXPECT_EQ(view->GetCommandHelp(1001), "Enter factors as rows instead of columns");
  EXPECT_EQ(view->GetCommandHelp(7), "Missing help message.");

  // Show Design Description twice: the flag and the preference go and come
  // back, the preference file is written each time.
  const ScopedGeneralPreferenceFile file(fs::path(program.config.Root().string()) / "general.conf");
  const fs::path& written = file.path;
  ASSERT_TRUE(window.SendCommand(1000));
  EXPECT_FALSE(ShowDesignDescription());
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kOmitDesignDescription), 1);
  ASSERT_TRUE(fs::exists(written));
  EXPECT_EQ(StoredValue(written, "OmitDesignDescription"), "1");
  EXPECT_FALSE(window.QueryCommandState(1000).checked.value_or(true));
  ASSERT_TRUE(window.SendCommand(1000));
  EXPECT_TRUE(ShowDesignDescription());
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kOmitDesignDescription), 0);
  EXPECT_EQ(StoredValue(written, "OmitDesignDescription"), "0");
  EXPECT_TRUE(window.QueryCommandState(1000).checked.value_or(false));

  // Horizontal Factor Entry: 375 to the window, the switch, 374.
  record.commands.clear();
  ASSERT_TRUE(window.SendCommand(1001));
  EXPECT_EQ(record.commands, (std::vector<int>{375, 374}));
  EXPECT_FALSE(HorizontalFactorEntry());
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kFactorTableAsRows), 0);
  EXPECT_EQ(StoredValue(written, "FactorTableAsRows"), "0");

  // The edit commands go to the window; the document's commands do nothing.
  record.commands.clear();
  ASSERT_TRUE(window.SendCommand(57634));
  ASSERT_TRUE(window.SendCommand(57643));
  EXPECT_EQ(record.commands, (std::vector<int>{57634, 57643}));
  ASSERT_TRUE(window.SendCommand(32799));  // Close Design: the design stays
  EXPECT_TRUE(frame->IsBuilding());

  // The states, with a window that prints and with one that does not.
  struct Case {
    int id;
    bool printing;     // enabled with a window that prints
    bool notPrinting;  // enabled with one that does not
  };
  const Case cases[] = {
      {1000, true, true},    {1001, true, true},    {1002, false, false},  {1041, false, false},  {7000, true, true},
      {7001, true, true},    {57634, true, true},   {57637, false, false}, {57600, false, false}, {57601, false, false},
      {57604, false, false}, {57616, false, false}, {57631, false, false}, {32799, false, false}, {32851, false, false},
      {10701, false, false}, {10715, false, false}, {57605, true, false},  {57607, true, false},  {57608, true, false},
      {57609, false, false},
  };
  for (const bool printable : {true, false}) {
    record.printable = printable;
    for (const Case& c : cases)
      EXPECT_EQ(window.QueryCommandState(c.id).enabled, printable ? c.printing : c.notPrinting)
          << c.id << (printable ? " printing" : " not printing");
  }

  // The build ends: the view goes with its window.
  ASSERT_TRUE(window.SendCommand(kCmdCloseBuild));
  PumpUntil([&record] { return record.gone == 1; });
  EXPECT_EQ(record.gone, 1);
  EXPECT_FALSE(frame->IsBuilding());
  InstallBuilderView(nullptr);
  program.app.ExitInstance();
}

// ---------------------------------------------------------------- printing

class BuilderViewPrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllPreferences();
    host = new wxFrame(nullptr, wxID_ANY, "builder view", wxPoint(0, 0), wxSize(820, 640));
    host->Show();
    ASSERT_TRUE(PumpUntil([this] { return host->IsShownOnScreen(); }));
    saved = GetPageSettings();
  }
  void TearDown() override {
    view.reset();
    GetPageSettings() = saved;
    host->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }
  void MakeView(bool withWindow) {
    OoDesignBuildRequest request;
    request.host = host;
    view = std::make_unique<CVQXBuilderView>(request, withWindow ? RecordingMaker(record) : DesignBuildWindowMaker());
  }

  testsupport::TempConfigFolder config{"vq10-builder-print"};
  WindowRecord record;
  wxFrame* host = nullptr;
  OoPageSettings saved;
  std::unique_ptr<CVQXBuilderView> view;
};

TEST_F(BuilderViewPrintingTest, ThePageIsLaidOutByThePageSetupUnderAHeaderBand) {
  MakeView(true);
  // Paper 8500 wide, minimum margins 250, left margin 1000: W = 8500 - 500
  // = 8000, left = 4800 * 750 / 8000 = 450, the other sides at the printer's
  // minimum. A page 4500 high keeps 4500 / 45 = 100 for the header band.
  OoPageSettings& settings = GetPageSettings();
  settings.accepted = true;
  settings.paper = OoSize{8500, 11000};
  settings.minimumMargins = OoRect{250, 250, 250, 250};
  settings.margins = OoRect{1000, 250, 250, 250};
  HeaderPrintout printout(nullptr, 3);
  OoPrintDevice device;
  device.printable = OoRect{0, 0, 4800, 4500};
  device.pixelsPerInch = OoSize{600, 600};
  OoPrinterDC dc(nullptr, OoSize{100, 100});
  EXPECT_EQ(view->OnBeginPrinting(printout, dc, device), 3);
  EXPECT_EQ(view->GetDrawRect(), (OoRect{450, 0, 4800, 4500}));
  EXPECT_EQ(view->GetHeaderHeight(), 100);
  EXPECT_EQ(view->GetPrintPageRect(), (OoRect{450, 0, 4800, 4400}));
  // The printer's mapping: 600 pixels an inch are 88 units across, 90 down.
  const OoDeviceContext* context = dc.BackEnd().GetHandle();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->DPtoLP(OoPoint{600, 600}), (OoPoint{88, 90}));
  // Page 2 of 3 with the view's empty caption; a printout of no pages prints
  // page 1 as "page 1 for  of ...".
  view->OnPrint(printout, dc, device, 2, 3);
  ASSERT_EQ(printout.printed, (std::vector<int>{2}));
  EXPECT_EQ(printout.rects[0], (OoRect{450, 0, 4800, 4400}));
  EXPECT_TRUE(std::regex_match(printout.headers[0], std::regex(R"(page 2 of 3  for  of .*  \d\d:\d\d [AP]M  .+)")))
      << printout.headers[0];
  view->OnPrint(printout, dc, device, 0, 0);
  EXPECT_EQ(printout.printed.back(), 1);
  EXPECT_TRUE(std::regex_match(printout.headers.back(), std::regex(R"(page 1 for  of .*   \d\d:\d\d [AP]M  .+)")))
      << printout.headers.back();
}

TEST_F(BuilderViewPrintingTest, AThreePagePrintoutGoesToAPdfFileWithItsHeaders) {
  MakeView(true);
  OoPrintInfo info;
  std::unique_ptr<OoPrintout> printout = view->OnPreparePrinting(info);
  ASSERT_NE(printout, nullptr);
  view->InstallPrintSteps();
  const fs::path pdf = fs::path(config.Root().string()) / "page.pdf";
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(*printout, pdf.string(), OoSize{612, 792}, &error)) << error;
  const std::string pages = RunTool("pdfinfo '" + pdf.string() + "'");
  std::smatch count;
  ASSERT_TRUE(std::regex_search(pages, count, std::regex(R"(Pages:\s+(\d+))")));
  EXPECT_EQ(count[1].str(), "3");
  const std::string first = RunTool("pdftotext -f 1 -l 1 '" + pdf.string() + "' -");
  const std::string second = RunTool("pdftotext -f 2 -l 2 '" + pdf.string() + "' -");
  EXPECT_NE(first.find("page 1 of 3"), std::string::npos) << first;
  EXPECT_NE(second.find("page 2 of 3"), std::string::npos) << second;
  EXPECT_EQ(second.find("page 1 of 3"), std::string::npos) << second;
}

TEST_F(BuilderViewPrintingTest, WithoutAPrintoutThereIsABoxAndNoJob) {
  testsupport::MessageBoxRecorder boxes;
  MakeView(false);
  OoPrintInfo info;
  EXPECT_THROW(
      {
        try {
          view->OnPreparePrinting(info);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Unknown error printing view.");
          throw;
        }
      },
      std::runtime_error);
  record.printable = false;
  MakeView(true);
  EXPECT_EQ(view->OnPreparePrinting(info), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot print from this view!"}));
  // Print itself: the same box again and nothing printed to a file.
  const fs::path pdf = fs::path(config.Root().string()) / "none.pdf";
  EXPECT_FALSE(PrintWindowToPdfFile(*view->GetHostedWindow(), pdf.string(), OoSize{612, 792}));
  EXPECT_FALSE(fs::exists(pdf));
  ASSERT_TRUE(view->OnCommand(57607));
  EXPECT_EQ(boxes.Texts().size(), 2u);
}

// Cancel in the print dialog: no job and nothing said.
TEST_F(BuilderViewPrintingTest, ACancelledPrintDialogSaysNothing) {
  testsupport::MessageBoxRecorder boxes;
  MakeView(true);
  PrinterData() = wxPrintData();
  const fs::path pdf = fs::path(config.Root().string()) / "cancelled.pdf";
  PrintIntoFile(pdf.string());
  int polls = 0;
  g_timeout_add(50, PressCancelWhenShown, &polls);
  ASSERT_TRUE(view->OnCommand(57607));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_FALSE(fs::exists(pdf));
  PrinterData() = wxPrintData();
}

// Print to the file printer: without the print dialog, a file the printer
// cannot write (its folder read-only, or a plain file where the folder should
// be) is told once as a failed job and leaves no file; through the dialog, a
// writable file gets the three pages and nothing is said. A printout of no
// pages writes no file and is failed as well.
TEST_F(BuilderViewPrintingTest, APrintThatWritesNoFileIsToldAsFailed) {
  MakeView(true);
  const fs::path root(config.Root().string());
  const fs::path readOnly = root / "read-only";
  fs::create_directories(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  { std::ofstream(root / "not-a-folder") << "text"; }
  struct Case {
    int command;
    fs::path pdf;
    bool written;
    int pages = 3;
  };
  std::vector<Case> cases{{kCmdPrint, root / "job.pdf", true},
                          {kCmdPrintDirect, root / "not-a-folder" / "direct.pdf", false},
                          {kCmdPrintDirect, root / "no-pages.pdf", false, 0}};
  // The superuser writes into a read-only folder all the same.
  if (::geteuid() != 0) cases.push_back({kCmdPrintDirect, readOnly / "direct.pdf", false});
  for (const Case& c : cases) {
    testsupport::MessageBoxRecorder boxes;
    record.pages = c.pages;
    PrinterData() = wxPrintData();
    PrintIntoFile(c.pdf.string());
    int polls = 0;
    if (c.command == kCmdPrint) g_timeout_add(50, PressPrintWhenReady, &polls);
    ASSERT_TRUE(view->OnCommand(c.command)) << c.pdf;
    if (c.written) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.pdf;
      EXPECT_EQ(PdfPageCount(c.pdf.string()), 3) << c.pdf;
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.pdf;
      EXPECT_EQ(boxes.boxes[0].id, kMsgPrintJobFailed) << c.pdf;
      EXPECT_FALSE(fs::exists(c.pdf)) << c.pdf;
    }
  }
  fs::permissions(readOnly, fs::perms::owner_all);
  PrinterData() = wxPrintData();
}

// How the builder and main views end a print job: a failed one in one error
// box in the catalogue's words, a cancelled or printed one without a word.
TEST(PrintJobFailure, OnlyAFailedJobIsToldAndInTheCataloguesWords) {
  testsupport::MessageBoxRecorder boxes;
  ShowPrintJobFailure(EPrintResult::kDone);
  ShowPrintJobFailure(EPrintResult::kCancelled);
  EXPECT_TRUE(boxes.boxes.empty());
  ShowPrintJobFailure(EPrintResult::kFailed);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The print job failed.");
  EXPECT_EQ(boxes.boxes[0].id, kMsgPrintJobFailed);
  EXPECT_TRUE(boxes.boxes[0].isError);
}

}  // namespace
