// Printouts driven page by page into a PDF file (the pages counted by
// pdfinfo) and through the printer's wxPrintout adapter, and the defaults of
// the printable window.
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/desktop/PrinterJobs.h"
#include "ui/toolkit/tests/PrintDialogAnswers.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "testsupport/FileContents.h"
#include "ui/toolkit/wx/WxPrintoutAdapter.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/combobox.h>
#include <wx/generic/prntdlgg.h>
#include <wx/gtk/print.h>
#include <wx/radiobox.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What one PrintPage call was given.
struct PageCall {
  int page = 0;
  OoRect rect;
  OoRect pageRect;
  std::string footer;
  bool printing = false;
};

// A printout of a number of pages: each page a black frame about its
// rectangle and its number.
class CountingPrintout : public OoPrintout {
 public:
  CountingPrintout(int pages, int extra) : OoPrintout(nullptr, "counting"), m_pages(pages), m_extra(extra) {}
  void Paginate(OoDC& /*dc*/, const OoRect& rect) override {
    paginated = rect;
    extraPageCount = m_extra;
  }
  int GetPageCount(const OoRect& /*rect*/) override { return m_pages; }
  void PrintPage(OoDC& dc, int page, const OoRect& rect, bool /*preview*/) override {
    calls.push_back(PageCall{page, rect, pageRect, footerText, dc.IsPrinting()});
    dc.BackEnd().SetPenColor(OoColor(0, 0, 0));
    dc.BackEnd().SetPenWidth(3);
    dc.DrawRectOutline(rect);
    dc.BackEnd().FillRect(OoRect{rect.left + 20, rect.top + 20, rect.left + 120, rect.top + 120}, OoColor(0, 0, 255));
    dc.SetTextAlign(kAlignLeft, kAlignTop);
    dc.TextOut("Page " + std::to_string(page), OoPoint{rect.left + 20, rect.top + 140});
    dc.TextOut(footerText, OoPoint{rect.left, rect.bottom - 20});
  }
  OoRect paginated;
  std::vector<PageCall> calls;

 private:
  int m_pages;
  int m_extra;
};

constexpr OoSize kLetter{612, 792};

}  // namespace

// US letter is 612 x 792 points; the page inside 36 points on every side is
// (36, 36, 576, 756).
TEST(OoPrintout, ThreePagesGoIntoThePdfFileWithTheirRectanglesAndFooters) {
  const ScratchFolder folder("printout");
  const std::string path = (folder.Path() / "three.pdf").string();
  CountingPrintout printout(3, 0);
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(printout, path, kLetter, &error)) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(PdfPageCount(path), 3);
  EXPECT_EQ(printout.pageCount, 3);
  const OoRect expected{36, 36, 576, 756};
  EXPECT_EQ(printout.paginated, expected);
  ASSERT_EQ(printout.calls.size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    const PageCall& call = printout.calls[page - 1];
    EXPECT_EQ(call.page, page);
    EXPECT_EQ(call.rect, expected);
    EXPECT_EQ(call.pageRect, expected);
    EXPECT_EQ(call.footer, "page " + std::to_string(page) + " of 3");
    EXPECT_TRUE(call.printing);
  }
  // The page size pdfinfo reads is the one asked for.
  EXPECT_NE(CommandOutput("pdfinfo '" + path + "'").find("612 x 792 pts"), std::string::npos);
}

TEST(OoPrintout, ExtraPagesAreAddedToTheCount) {
  const ScratchFolder folder("printout-extra");
  const std::string path = (folder.Path() / "four.pdf").string();
  CountingPrintout printout(3, 1);
  ASSERT_TRUE(PrintToPdfFile(printout, path, kLetter));
  EXPECT_EQ(PdfPageCount(path), 4);
  EXPECT_EQ(printout.pageCount, 3);
  ASSERT_EQ(printout.calls.size(), 4u);
  EXPECT_EQ(printout.calls.back().page, 4);
  EXPECT_EQ(printout.calls.back().footer, "page 4 of 4");
}

// A target inside a folder that cannot exist (its parent is a file) leaves
// nothing behind and says so; so does a printout without pages.
TEST(OoPrintout, AnUnwritableTargetLeavesNoFileAndReportsIt) {
  const ScratchFolder folder("printout-unwritable");
  const std::string blocker = (folder.Path() / "plain-file").string();
  std::ofstream(blocker) << "not a folder";
  const std::string path = blocker + "/out.pdf";
  CountingPrintout printout(3, 0);
  std::string error;
  EXPECT_FALSE(PrintToPdfFile(printout, path, kLetter, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()), std::vector<std::string>{"plain-file"});

  const std::string empty = (folder.Path() / "empty.pdf").string();
  CountingPrintout none(0, 0);
  EXPECT_FALSE(PrintToPdfFile(none, empty, kLetter, &error));
  EXPECT_EQ(error, "There is nothing to print.");
  EXPECT_FALSE(std::filesystem::exists(empty));
}

// An existing file is kept when the new printout fails part way.
TEST(OoPrintout, AFailingPrintoutKeepsTheOldFile) {
  class Throwing : public CountingPrintout {
   public:
    Throwing() : CountingPrintout(2, 0) {}
    void PrintPage(OoDC& dc, int page, const OoRect& rect, bool preview) override {
      if (page == 2) throw std::runtime_error("Out of paper.");
      CountingPrintout::PrintPage(dc, page, rect, preview);
    }
  };
  const ScratchFolder folder("printout-throwing");
  const std::string path = (folder.Path() / "kept.pdf").string();
  std::ofstream(path) << "old";
  Throwing printout;
  EXPECT_THROW(PrintToPdfFile(printout, path, kLetter), std::runtime_error);
  EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
  EXPECT_EQ(testsupport::FileNamesIn(folder.Path()), std::vector<std::string>{"kept.pdf"});
}

TEST(OoPrintout, FootersNameTheViewAndTheDate) {
  EXPECT_EQ(FormatPrintFooter(2, 5), "page 2 of 5");
  EXPECT_EQ(FormatPrintFooter(1, 1, "ANOVA", "Filter.vqpx", "12/19/26"),
            "page 1 of 1  for ANOVA of Filter.vqpx  12/19/26");
}

// The printer's driver on a memory DC of 400 x 300: the margin is 300 / 20
// = 15 pixels, so pages are printed into (15, 15, 385, 285).
TEST(WxPrintoutAdapter, DrivesThePrintoutOnTheDCsCairoContext) {
  auto owned = std::make_unique<CountingPrintout>(3, 0);
  CountingPrintout& printout = *owned;
  WxPrintoutAdapter adapter(std::move(owned), "Runs");
  wxBitmap bitmap(400, 300, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  adapter.SetDC(&dc);
  adapter.OnPreparePrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  adapter.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 3);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_TRUE(adapter.HasPage(3));
  EXPECT_FALSE(adapter.HasPage(4));
  EXPECT_FALSE(adapter.HasPage(0));
  ASSERT_TRUE(adapter.OnPrintPage(2));
  EXPECT_FALSE(adapter.OnPrintPage(4));
  dc.SelectObject(wxNullBitmap);
  ASSERT_EQ(printout.calls.size(), 1u);
  EXPECT_EQ(printout.calls[0].page, 2);
  EXPECT_EQ(printout.calls[0].rect, (OoRect{15, 15, 385, 285}));
  EXPECT_EQ(printout.calls[0].footer, "page 2 of 3");
  // The blue square of the page, 20 pixels in from the rectangle.
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(image.GetBlue(15 + 60, 15 + 60), 255);
  EXPECT_EQ(image.GetRed(15 + 60, 15 + 60), 0);
  EXPECT_EQ(image.GetRed(5, 5), 255);
}

namespace {

class DraggableWindow : public OoPrintableWindow {
 public:
  explicit DraggableWindow(wxWindow* parent) : OoPrintableWindow(parent, "printable") {}
  bool CanStartDrag(int, const OoPoint&) override { return true; }
};

}  // namespace

TEST(OoPrintableWindow, DefaultsAndDeactivationDuringADrag) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Printable", wxPoint(0, 0), wxSize(300, 200));
  auto* window = new DraggableWindow(frame);
  OoWindowSpec spec;
  spec.id = 5;
  spec.rect = OoRect{0, 0, 200, 150};
  ASSERT_EQ(window->CreateWnd(&spec), 1);
  EXPECT_EQ(window->CreatePrintout(nullptr), nullptr);
  EXPECT_FALSE(window->CanPrint());
  EXPECT_FALSE(window->PrintsPages());
  EXPECT_FALSE(window->ExportsAsPicture());
  EXPECT_TRUE(window->RedrawsDuringRebuild());
  EXPECT_TRUE(window->EditsDocument());
  EXPECT_FALSE(window->HasPendingEdit());
  EXPECT_TRUE(window->CommitPendingEdit(true));
  EXPECT_EQ(window->AdjustSize(OoSize{640, 480}), (OoSize{640, 480}));
  wxUpdateUIEvent update(kEditCopy);
  update.Enable(true);
  window->OnUpdateViewCommand(update);
  EXPECT_FALSE(update.GetEnabled());

  EXPECT_TRUE(window->CanDeactivate(false));
  SendMouse(window->GetPeer(), wxEVT_LEFT_DOWN, 10, 10);
  SendMouse(window->GetPeer(), wxEVT_MOTION, 40, 30);
  ASSERT_TRUE(GetCaptureState().tracking);
  EXPECT_FALSE(window->CanDeactivate(false));
  SendMouse(window->GetPeer(), wxEVT_LEFT_UP, 40, 30);
  EXPECT_FALSE(GetCaptureState().tracking);
  EXPECT_TRUE(window->CanDeactivate(false));
  frame->Destroy();
  PumpUntil([] { return false; }, 50);
}

// The focus child takes the focus the window gets; once it is gone the
// window keeps it.
TEST(OoPrintableWindow, TheFocusChildTakesTheFocus) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Focus", wxPoint(0, 0), wxSize(300, 200));
  auto* window = new OoPrintableWindow(frame, "printable");
  OoWindowSpec spec;
  spec.rect = OoRect{0, 0, 250, 150};
  ASSERT_EQ(window->CreateWnd(&spec), 1);
  auto* child = new OoWindow(window->GetPeer());
  OoWindowSpec childSpec;
  childSpec.id = 7;
  childSpec.rect = OoRect{10, 10, 60, 40};
  ASSERT_EQ(child->CreateWnd(&childSpec), 1);
  window->SetFocusTarget(child);
  EXPECT_EQ(window->GetFocusTarget(), child);
  frame->Show();
  ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }));
  window->OnSetFocus(nullptr);
  EXPECT_TRUE(PumpUntil([child] { return HasFocus(*child); }, 1000));
  child->Destroy();
  window->OnSetFocus(nullptr);  // the child is gone: nothing is followed
  frame->Destroy();
  PumpUntil([] { return false; }, 50);
}

namespace {

// A window whose printout has two pages.
class TwoPageWindow : public OoPrintableWindow {
 public:
  explicit TwoPageWindow(wxWindow* parent) : OoPrintableWindow(parent, "two pages") {}
  OoPrintout* CreatePrintout(OoPrintInfo* /*info*/) override { return new CountingPrintout(2, 0); }
  bool CanPrint() override { return true; }
};

}  // namespace

TEST(OoPrintableWindow, AWindowPrintsItsOwnPrintoutOrCannotPrint) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Printing", wxPoint(0, 0), wxSize(300, 200));
  auto* plain = new OoPrintableWindow(frame, "plain");
  auto* paged = new TwoPageWindow(frame);
  ASSERT_EQ(plain->CreateWnd(nullptr), 1);
  ASSERT_EQ(paged->CreateWnd(nullptr), 1);
  const ScratchFolder folder("printable-window");
  const std::string none = (folder.Path() / "none.pdf").string();
  std::string error;
  EXPECT_FALSE(PrintWindowToPdfFile(*plain, none, kLetter, &error));
  EXPECT_EQ(error, "Cannot print from this view!");
  EXPECT_FALSE(std::filesystem::exists(none));
  const std::string two = (folder.Path() / "two.pdf").string();
  EXPECT_TRUE(PrintWindowToPdfFile(*paged, two, OoSize{595, 842}, &error)) << error;
  EXPECT_EQ(PdfPageCount(two), 2);
  frame->Destroy();
  PumpUntil([] { return false; }, 50);
}

// A4 is 210 x 297 mm, 595.276 x 841.89 points (mm / 25.4 * 72); in landscape
// its pages are 841.89 wide and 595.276 high.
TEST(RunPrinterJob, PrintsOnThePaperAndInTheOrientationOfPageSetup) {
  const OoPageSettings saved = GetPageSettings();
  PrinterData() = wxPrintData();
  wxFrame frame(nullptr, wxID_ANY, "printing");
  frame.Show();
  AcceptPageSetupWhenShown("A4 sheet, 210 x 297 mm");
  ASSERT_TRUE(RunPageSetupDialog(&frame));
  EXPECT_EQ(GetPageSettings().orientation, 2);
  const std::string path = testing::TempDir() + "landscape-job.pdf";
  std::remove(path.c_str());
  PrintIntoFile(path);
  int polls = 0;
  g_timeout_add(50, PressPrintWhenReady, &polls);
  ASSERT_EQ(RunPrinterJob(std::make_unique<CountingPrintout>(2, 0), "Runs", EPrintRun::kWithDialog, &frame),
            EPrintResult::kDone);
  PumpUntil([&path] { return PdfPageCount(path) == 2; });
  EXPECT_EQ(PdfPageCount(path), 2);
  const std::string info = CommandOutput("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("841.89 x 595.276 pts (A4)"), std::string::npos) << info;
  std::remove(path.c_str());
  PrinterData() = wxPrintData();
  GetPageSettings() = saved;
}

// A job the user cancels in the print dialog prints nothing and says so apart
// from one that could not run: its callers keep quiet on the first only.
TEST(RunPrinterJob, TellsACancelledJobFromAFailedOne) {
  PrinterData() = wxPrintData();
  wxFrame frame(nullptr, wxID_ANY, "printing");
  frame.Show();
  const std::string path = testing::TempDir() + "cancelled-job.pdf";
  std::remove(path.c_str());
  PrintIntoFile(path);
  int polls = 0;
  g_timeout_add(50, PressCancelWhenShown, &polls);
  EXPECT_EQ(RunPrinterJob(std::make_unique<CountingPrintout>(2, 0), "Runs", EPrintRun::kWithDialog, &frame),
            EPrintResult::kCancelled);
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(RunPrinterJob(nullptr, "Runs", EPrintRun::kWithDialog, &frame), EPrintResult::kFailed);
  EXPECT_EQ(RunPrinterJob(nullptr, "Runs", EPrintRun::kPreview, &frame), EPrintResult::kFailed);
  PrinterData() = wxPrintData();
}

// A file the job cannot make (its folder is a file): the job fails, and it
// is its caller that tells the user, in one box; the toolkit's own log of the
// error (which the test program's log turns into a failure) stays quiet.
TEST(RunPrinterJob, AFileThatCannotBeMadeFailsWithoutTheToolkitsOwnBox) {
  PrinterData() = wxPrintData();
  wxFrame frame(nullptr, wxID_ANY, "printing");
  frame.Show();
  const ScratchFolder folder("unwritable-job");
  const std::filesystem::path blocker = folder.Path() / "not-a-folder";
  std::ofstream(blocker) << "x";
  const std::filesystem::path path = blocker / "job.pdf";
  PrintIntoFile(path.string());
  int polls = 0;
  g_timeout_add(50, PressPrintWhenReady, &polls);
  EXPECT_EQ(RunPrinterJob(std::make_unique<CountingPrintout>(2, 0), "Runs", EPrintRun::kWithDialog, &frame),
            EPrintResult::kFailed);
  EXPECT_FALSE(std::filesystem::exists(path));
  PrinterData() = wxPrintData();
}
