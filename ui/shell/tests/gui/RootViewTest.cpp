// The root node's view in the main view, on a display: the start page of a
// design without runs (recent files as links that follow the pointer and
// open on a release, the picture buttons' commands), the comments page of a
// design with runs (an empty comment is no pending edit; a typed one reaches
// the design's notes when the page is left and the saved file), the comments
// printout through the main view's print steps into a PDF file read back
// with pdftotext and pdfinfo, and the print preparation's refusals.
// Pictures of the pages land in the temporary folder.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "drawing/holder/GraphUiHook.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDeviceContext.h"
#include "drawing/dc/OoPrinterDC.h"
#include "testsupport/ProcessTempFolder.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/start/OoRootPrintout.h"
#include "ui/shell/start/OoRootView.h"
#include "ui/shell/start/OoRootWindow.h"
#include "ui/shell/start/OoStartWindow.h"
#include "ui/toolkit/controls/EditFieldCommands.h"
#include "ui/toolkit/custom/OoBitmapButton.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pixels of a colour inside a rectangle of a drawn window.
int CountColour(cairo_surface_t* image, const OoRect& rect, OoColor colour) {
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  int count = 0;
  for (int y = std::max(0, rect.top); y < std::min(height, rect.bottom); ++y)
    for (int x = std::max(0, rect.left); x < std::min(width, rect.right); ++x) {
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const int red = static_cast<int>((pixel >> 16) & 0xFF);
      const int green = static_cast<int>((pixel >> 8) & 0xFF);
      const int blue = static_cast<int>(pixel & 0xFF);
      if (red == colour.Red() && green == colour.Green() && blue == colour.Blue()) ++count;
    }
  return count;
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

// Matches of the pattern in the text.
int CountMatches(const std::string& text, const std::string& pattern) {
  const std::regex expression(pattern);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A view whose window cannot print.
class PlainView : public OoEmptyView {};

class RootViewTest : public ::testing::Test {
 protected:
  RootViewTest() {
    shell.Open("root view", 900, 640, OoNodeViewFactory{nullptr, [this](OoDocument& document, OoNodeId& id) -> OoView* {
                                                          if (id.GetKind() == kNodeNotes)
                                                            return new OoRootView(document,
                                                                                  [this] { return recentFiles; });
                                                          return new PlainView;
                                                        }});
    shell.view->InstallPrintSteps();
  }
  bool Show(int kind, int index) { return shell.Show(kind, index); }
  void MakeRuns() { testsupport::DesignBuilder(GetDocument().GetDesign()).Numeric(2).Responses(1).Runs(4).Build(); }
  void RebuildTree() { GetDocument().GetNodeTree().Rebuild(GetDocument(), false); }
  OoPrintableWindow* Window() const {
    return shell.view->GetCurrentView() != nullptr ? shell.view->GetCurrentView()->GetWindow() : nullptr;
  }
  // A picture of the frame, kept in the temporary folder.
  std::string Picture(const std::string& name) {
    PumpUntil([] { return false; }, 100);
    const std::string png = testsupport::ProcessTempPath("vq10-root-view-" + name).string();
    EXPECT_TRUE(SaveWindowPng(*shell.frame, png)) << name;
    return png;
  }

  testsupport::TempConfigFolder config{"vq10-root-view"};
  testsupport::MainFrameRecorder posted;
  std::vector<std::string> recentFiles;
  MainViewWindow shell;
};

}  // namespace

TEST_F(RootViewTest, TheStartPageListsTheRecentFilesAsLinksThatFollowThePointer) {
  recentFiles = {"/data/first study.vqpx", "/data/second.vqpx"};
  testsupport::StatusTextRecorder status;
  testsupport::GraphUiRecorder cursors;
  RebuildTree();
  ASSERT_TRUE(Show(kNodeNotes, -1));
  auto* start = dynamic_cast<OoStartWindow*>(Window());
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(shell.view->GetCurrentView()->WantsBackgroundErased());
  const OoSize size = start->GetClientSize();
  cairo_surface_t* image = DrawWindowToImage(*start, size);
  ASSERT_NE(image, nullptr);
  Picture("start-page.png");

  // Two links, the names after the last "/", blue (StandardColor 9).
  EXPECT_EQ(start->GetLinkTexts(), (std::vector<std::string>{"first study.vqpx", "second.vqpx"}));
  const OoStartPageLayout& page = start->GetLayout();
  ASSERT_EQ(page.links.size(), 2u);
  EXPECT_GT(CountColour(image, page.links[0], StandardColor(9)), 0);
  EXPECT_GT(CountColour(image, page.links[1], StandardColor(9)), 0);
  EXPECT_EQ(CountColour(image, page.links[1], StandardColor(5)), 0);
  cairo_surface_destroy(image);
  // The buttons sit at their rectangles of the page.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(start->GetButton(i), nullptr);
    EXPECT_EQ(WindowRectInParent(*start->GetButton(i)), page.buttons[i]) << i;
  }

  // The pointer on link 2: red, its full name in the status bar, the hand.
  const OoRect& second = page.links[1];
  const wxPoint at((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  wxUIActionSimulator input;
  shell.frame->Raise();
  input.MouseMove(start->GetPeer()->ClientToScreen(at));
  ASSERT_TRUE(PumpUntil([&] { return start->GetHotLink() == 1; }));
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "Open File: /data/second.vqpx");
  ASSERT_FALSE(cursors.cursors.empty());
  EXPECT_EQ(cursors.cursors.back(), kCursorHand);
  image = DrawWindowToImage(*start, size);
  EXPECT_GT(CountColour(image, page.links[1], StandardColor(5)), 0);
  EXPECT_EQ(CountColour(image, page.links[1], StandardColor(9)), 0);
  EXPECT_GT(CountColour(image, page.links[0], StandardColor(9)), 0);
  cairo_surface_destroy(image);
  Picture("start-page-pointer-on-link.png");

  // The release on it opens recent file 2: command 57616 + 1.
  posted.Clear();
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return !posted.Codes().empty(); }));
  EXPECT_EQ(posted.Codes(), (std::vector<std::uint32_t>{57617}));
  EXPECT_EQ(status.texts.back(), "For Help, press F1");

  // Off the link: the idle text and the arrow.
  input.MouseMove(start->GetPeer()->ClientToScreen(wxPoint(5, 5)));
  ASSERT_TRUE(PumpUntil([&] { return start->GetHotLink() == -1; }));
  EXPECT_EQ(cursors.cursors.back(), kCursorArrow);

  // New Design, Open Design and the Design Wizard post their commands.
  const struct {
    int index;
    std::uint32_t command;
  } buttons[] = {{1, 57600}, {2, 57601}, {0, 32851}};
  for (const auto& b : buttons) {
    posted.Clear();
    const OoRect& place = page.buttons[b.index];
    input.MouseMove(start->GetPeer()->ClientToScreen(wxPoint(place.left + 20, place.top + 20)));
    PumpUntil([] { return false; }, 50);
    input.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !posted.Codes().empty(); })) << b.command;
    EXPECT_EQ(posted.Codes(), (std::vector<std::uint32_t>{b.command}));
  }
  // The start page prints nothing.
  testsupport::MessageBoxRecorder boxes;
  OoPrintInfo info;
  EXPECT_EQ(shell.view->OnPreparePrinting(info), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot print from this view!"}));
}

TEST_F(RootViewTest, WithoutRecentFilesTheNoteIsGreyAndTheSeparatorEndsAtTheButtons) {
  RebuildTree();
  ASSERT_TRUE(Show(kNodeNotes, -1));
  auto* start = dynamic_cast<OoStartWindow*>(Window());
  ASSERT_NE(start, nullptr);
  cairo_surface_t* image = DrawWindowToImage(*start, start->GetClientSize());
  const OoStartPageLayout& page = start->GetLayout();
  EXPECT_TRUE(page.links.empty());
  EXPECT_GT(CountColour(image, page.note, StandardColor(2)), 0);
  EXPECT_EQ(page.separatorBottom, page.buttons[2].bottom);
  // The separator: black at its x just above the lowest button's bottom.
  EXPECT_GT(
      CountColour(image,
                  OoRect{page.separatorX - 1, page.separatorBottom - 10, page.separatorX + 2, page.separatorBottom - 1},
                  StandardColor(1)),
      0);
  cairo_surface_destroy(image);
  Picture("start-page-no-recent-files.png");
}

TEST_F(RootViewTest, TheCommentsPageStoresTheTypedCommentWhenLeftAndTheFileKeepsIt) {
  MakeRuns();
  GetDocument().GetDesign().notes.clear();
  RebuildTree();
  ASSERT_TRUE(Show(kNodeNotes, -1));
  auto* comments = dynamic_cast<OoRootWindow*>(Window());
  ASSERT_NE(comments, nullptr);
  ASSERT_NE(comments->GetEdit(), nullptr);
  EXPECT_EQ(comments->GetCommentText(), "");
  EXPECT_FALSE(comments->HasPendingEdit());
  EXPECT_FALSE(shell.view->GetCurrentView()->HasPendingEdit());
  // The field: inset 15, 25, 20 and 20 from the window's sides.
  const OoSize client = comments->GetClientSize();
  EXPECT_EQ(WindowRectInParent(*comments->GetEdit()), (OoRect{15, 25, client.width - 20, client.height - 20}));

  // "Batch 7" typed into the field.
  auto* field = static_cast<wxTextCtrl*>(comments->GetEdit()->GetPeer());
  shell.frame->Raise();
  field->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return field->HasFocus(); }));
  wxUIActionSimulator input;
  input.Text("Batch 7");
  ASSERT_TRUE(PumpUntil([&] { return comments->GetCommentText() == "Batch 7"; })) << comments->GetCommentText();
  EXPECT_TRUE(shell.view->GetCurrentView()->HasPendingEdit());
  EXPECT_EQ(GetDocument().GetDesign().notes, "");
  Picture("comments-page.png");

  // The edit commands: Select All always; Copy once text is selected; Paste
  // with text on the clipboard.
  EXPECT_TRUE(comments->IsEditCommandEnabled(kEditSelectAll));
  EXPECT_FALSE(comments->IsEditCommandEnabled(kEditRedo));
  shell.view->OnCommand(kEditSelectAll);
  EXPECT_EQ(field->GetStringSelection().utf8_string(), "Batch 7");
  EXPECT_TRUE(comments->IsEditCommandEnabled(kEditCopy));
  EXPECT_TRUE(comments->IsEditCommandEnabled(kEditCut));
  if (PutTextOnClipboard("pasted")) {
    EXPECT_TRUE(comments->IsEditCommandEnabled(kEditPaste));
  }
  field->SetSelection(field->GetLastPosition(), field->GetLastPosition());

  // The Design node chosen (row 1 of the tree): the page is left and the
  // comment stored.
  ASSERT_TRUE(shell.document->SelectNodeByRow(1));
  EXPECT_EQ(OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind(), kNodeDesign);
  EXPECT_EQ(GetDocument().GetDesign().notes, "Batch 7");
  // The saved file holds it.
  const fs::path saved = fs::path(config.Root().string()) / "notes.vqpx";
  ASSERT_TRUE(shell.document->DoSave(saved.string(), true));
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(saved.string().c_str()));
  EXPECT_EQ(std::string(xml.select_node("//designNotes").node().text().as_string()), "Batch 7");

  // Back on the page: the stored comment shows; no pending edit.
  ASSERT_TRUE(Show(kNodeNotes, -1));
  comments = dynamic_cast<OoRootWindow*>(Window());
  ASSERT_NE(comments, nullptr);
  EXPECT_EQ(comments->GetCommentText(), "Batch 7");
  EXPECT_FALSE(comments->HasPendingEdit());
}

TEST_F(RootViewTest, TheCommentsPrintThroughTheMainViewWithAFooterOnEveryPage) {
  MakeRuns();
  std::string comment;
  for (int i = 1; i <= 200; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Comment line %03d", i);
    comment += std::string(i > 1 ? "\r\n" : "") + line;
  }
  GetDocument().GetDesign().notes = comment;
  shell.document->SetTitle("study.vqpx");
  RebuildTree();
  ASSERT_TRUE(Show(kNodeNotes, -1));
  ASSERT_NE(dynamic_cast<OoRootWindow*>(Window()), nullptr);
  EXPECT_TRUE(Window()->CanPrint());
  EXPECT_TRUE(Window()->PrintsPages());
  OoCommandUpdate preview{kCmdPrintPreview, false, {}, {}};
  ASSERT_TRUE(shell.view->OnUpdateCommandState(preview));
  EXPECT_TRUE(preview.enabled);

  OoPrintInfo info;
  std::unique_ptr<OoPrintout> printout = shell.view->OnPreparePrinting(info);
  ASSERT_NE(printout, nullptr);
  const fs::path pdf = fs::path(config.Root().string()) / "comments.pdf";
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(*printout, pdf.string(), OoSize{612, 792}, &error)) << error;

  // Every line once; a footer "page k of N" on each of the N pages.
  const std::string text = RunTool("pdftotext '" + pdf.string() + "' -");
  for (int i = 1; i <= 200; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Comment line %03d", i);
    EXPECT_EQ(CountOf(text, line), 1) << line;
  }
  std::smatch pages;
  const std::string info2 = RunTool("pdfinfo '" + pdf.string() + "'");
  ASSERT_TRUE(std::regex_search(info2, pages, std::regex(R"(Pages:\s+(\d+))")));
  const int count = std::stoi(pages[1]);
  EXPECT_GT(count, 1);
  EXPECT_EQ(count, printout->pageCount);
  // (pdftotext may join the footer's double blanks.)
  for (int k = 1; k <= count; ++k)
    EXPECT_EQ(CountMatches(text, "page " + std::to_string(k) + " of " + std::to_string(count) +
                                     R"(\s+for Notes for Untitled of study\.vqpx\s+\d\d:\d\d [AP]M)"),
              1)
        << k;
  // The first page as a picture.
  const std::string png = testsupport::ProcessTempPath("vq10-root-view-comments-page1").string();
  RunTool("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png + "'");
  EXPECT_TRUE(fs::exists(png + ".png"));

  // A word of 500 letters is wrapped to an end and printed whole.
  ASSERT_TRUE(Show(kNodeDesign, -1));
  GetDocument().GetDesign().notes = std::string(500, 'w');
  ASSERT_TRUE(Show(kNodeNotes, -1));
  std::unique_ptr<OoPrintout> word = shell.view->OnPreparePrinting(info);
  ASSERT_NE(word, nullptr);
  const fs::path wordPdf = fs::path(config.Root().string()) / "word.pdf";
  ASSERT_TRUE(PrintToPdfFile(*word, wordPdf.string(), OoSize{612, 792}, &error)) << error;
  std::string letters;
  for (char c : RunTool("pdftotext '" + wordPdf.string() + "' -"))
    if (c == 'w') letters += c;
  EXPECT_EQ(letters.size(), 500u);
  auto* wrapped = dynamic_cast<OoRootPrintout*>(word.get());
  ASSERT_NE(wrapped, nullptr);
  EXPECT_GT(wrapped->GetWrappedLines().size(), 1u);
}

TEST_F(RootViewTest, NineLinesAtFourAPageCountThreePages) {
  OoRootPrintout printout(nullptr, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 800);
  cairo_t* context = cairo_create(surface);
  {
    OoPrinterDC dc(context, OoSize{600, 800});
    printout.Paginate(dc, OoRect{0, 0, 500, 700});
    const int line = printout.GetLineHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(printout.GetWrappedLines().size(), 9u);
    // Room for 4 lines and a half: 4 a page, 9 / 4 rounded up = 3.
    EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 500, 4 * line + line / 2}), 3);
    EXPECT_EQ(printout.GetPageCount(OoRect{0, 0, 500, 9 * line}), 1);
  }
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  OoRootPrintout empty(nullptr, "");
  EXPECT_EQ(empty.GetPageCount(OoRect{0, 0, 500, 700}), 0);
}

TEST_F(RootViewTest, PrintingNeedsAViewWithAWindowThatMakesAPrintout) {
  testsupport::MessageBoxRecorder boxes;
  OoPrintInfo info;
  // No view yet.
  try {
    shell.view->OnPreparePrinting(info);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "Unknown error printing view.");
  }
  // A view whose window makes no printout: the box, nothing printed.
  MakeRuns();
  RebuildTree();
  ASSERT_TRUE(Show(kNodeDesign, -1));
  EXPECT_EQ(shell.view->OnPreparePrinting(info), nullptr);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Cannot print from this view!"}));
  for (int id : {57605, 57607, 57608, 57609}) {
    OoCommandUpdate state{id, true, {}, {}};
    ASSERT_TRUE(shell.view->OnUpdateCommandState(state));
    EXPECT_FALSE(state.enabled) << id;
  }
}

namespace {

// A printout that keeps device units and records its pages.
class RecordingPrintout : public OoPrintout {
 public:
  RecordingPrintout() : OoPrintout(nullptr, "recording") {}
  int GetPageCount(const OoRect&) override { return 3; }
  void PrintPage(OoDC&, int page, const OoRect& rect, bool) override {
    pages.push_back(page);
    rects.push_back(rect);
    footers.push_back(footerText);
  }
  std::vector<int> pages;
  std::vector<OoRect> rects;
  std::vector<std::string> footers;
};

// The page set-up for the length of a test.
class ScopedPageSettings {
 public:
  ScopedPageSettings() : m_saved(GetPageSettings()) {}
  ~ScopedPageSettings() { GetPageSettings() = m_saved; }
  ScopedPageSettings(const ScopedPageSettings&) = delete;
  ScopedPageSettings& operator=(const ScopedPageSettings&) = delete;

 private:
  OoPageSettings m_saved;
};

}  // namespace

TEST_F(RootViewTest, TheMainViewLaysThePageOutByThePageSetup) {
  const ScopedPageSettings kept;
  OoPageSettings& settings = GetPageSettings();
  settings.accepted = true;
  settings.paper = OoSize{210, 297};
  settings.minimumMargins = OoRect{5, 5, 5, 5};
  settings.margins = OoRect{25, 20, 25, 20};
  shell.document->SetTitle("study.vqpx");
  RebuildTree();
  ASSERT_TRUE(Show(kNodeNotes, -1));
  RecordingPrintout printout;
  OoPrintDevice device;
  device.printable = OoRect{0, 0, 4800, 6600};
  device.pixelsPerInch = OoSize{600, 600};
  OoPrinterDC dc(nullptr, OoSize{100, 100});
  // The values worked in MainViewPageLayout: (480, 344, 4320, 6255), band
  // 131, the page rectangle's bottom 6124; three pages.
  EXPECT_EQ(shell.view->OnBeginPrinting(printout, dc, device), 3);
  EXPECT_EQ(shell.view->GetDrawRect(), (OoRect{480, 344, 4320, 6255}));
  EXPECT_EQ(shell.view->GetPrintPageRect(), (OoRect{480, 344, 4320, 6124}));
  EXPECT_EQ(printout.pageCount, 3);
  // The printer's mapping: 600 pixels an inch are 88 units across, 90 down.
  const OoDeviceContext* context = dc.BackEnd().GetHandle();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->DPtoLP(OoPoint{600, 600}), (OoPoint{88, 90}));

  // Page 2 of 3: its footer, the page rectangle; the printout's own.
  shell.view->OnPrint(printout, dc, device, 2, 3);
  ASSERT_EQ(printout.pages, (std::vector<int>{2}));
  EXPECT_EQ(printout.rects[0], (OoRect{480, 344, 4320, 6124}));
  EXPECT_EQ(printout.pageRect, (OoRect{480, 344, 4320, 6124}));
  EXPECT_TRUE(std::regex_match(
      printout.footers[0], std::regex(R"(page 2 of 3  for Notes for Untitled of study\.vqpx  \d\d:\d\d [AP]M  .+)")))
      << printout.footers[0];
  // In preview the printout's own rectangle is the 400 square less the
  // margins' shares: 20/200 * 400 = 40, 15/287 * 400 = 20.9 -> 20, 400 - 40
  // = 360, 400 - 20.9 = 379.09 -> 379.
  device.preview = true;
  shell.view->OnPrint(printout, dc, device, 1, 3);
  EXPECT_EQ(printout.pageRect, (OoRect{40, 20, 360, 379}));
  EXPECT_EQ(printout.rects[1], (OoRect{480, 344, 4320, 6124}));
  // One page and no range: the second form with three blanks.
  shell.view->OnPrint(printout, dc, device, 1, 1);
  EXPECT_TRUE(std::regex_match(printout.footers[2],
                               std::regex(R"(page 1 for Notes for Untitled of study\.vqpx   \d\d:\d\d [AP]M  .+)")))
      << printout.footers[2];
  // A range chosen: the printout's last page is the total.
  device.info.fromPage = 1;
  device.info.toPage = 2;
  EXPECT_EQ(shell.view->OnBeginPrinting(printout, dc, device), 2);
  shell.view->OnPrint(printout, dc, device, 1, 2);
  EXPECT_EQ(printout.footers[3].rfind("page 1 of 3  for Notes", 0), 0u) << printout.footers[3];
}
