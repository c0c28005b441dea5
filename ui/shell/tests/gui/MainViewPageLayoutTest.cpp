// The pure pieces of the main view's files and printing and of the start
// page: captions and export names, the draw rectangle, the footers, the
// start page's geometry and the comment printout's wrapping and page count.
// Every expected value is worked by hand beside it.
#include "document/study/OoNodeTree.h"
#include "ui/shell/frame/MainViewPageLayout.h"
#include "ui/shell/start/OoRootPrintout.h"
#include "ui/shell/start/StartPageLayout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>
#include <vector>

namespace {

// Ten units a byte: widths worked by counting characters.
int TenEach(const std::string& text) { return static_cast<int>(text.size()) * 10; }

}  // namespace

TEST(MainViewPageLayout, ExportNamesFromTheNodeCaption) {
  OoNode root(kNodeNotes, "study", -1, 0);
  const std::shared_ptr<OoNode> response = root.AddChild(kNodeResponse, "R1:Y (Analyzed)", 0, 0);
  const std::shared_ptr<OoNode> anova = response->AddChild(kNodeAnova, "ANOVA", 0, 0);
  anova->hidden = true;
  const std::shared_ptr<OoNode> design = root.AddChild(kNodeDesign, "Design (Actual)", -1, 0);
  const std::shared_ptr<OoNode> solutions = root.AddChild(kNodeNumericalSolutions, "Solutions", -1, 0);
  const std::shared_ptr<OoNode> summary = root.AddChild(kNodeSummary, "Summary <A|B>", -1, 0);
  struct Case {
    const OoNode* node;
    int mode;
    const char* title;
    const char* caption;
    const char* name;
  };
  const Case cases[] = {
      // The tab page: "ANOVA of " + the parent less "(Analyzed)" = "ANOVA of
      // R1:Y " (a blank stays); the name drops ":" and the trailing blank.
      {anova.get(), 0, "/d/study.vqpx", "ANOVA of R1:Y ", "/d/study_ANOVA of R1Y"},
      // The design in mode 1 is its worksheet.
      {design.get(), 1, "/d/study.vqpx", "Worksheet of Design (Actual)", "/d/study_Worksheet of Design (Actual)"},
      {design.get(), 0, "/d/study.vqpx", "Layout of Design (Actual)", "/d/study_Layout of Design (Actual)"},
      {design.get(), 2, "a.b.vqpx", "Column Info of Design (Actual)", "a.b_Column Info of Design (Actual)"},
      {design.get(), 7, "x", "Default of Design (Actual)", "x_Default of Design (Actual)"},
      // A title without "." is kept whole.
      {solutions.get(), 0, "Untitled", "Optimization Solutions", "Untitled_Optimization Solutions"},
      // <, | and > go.
      {summary.get(), 0, "/d/study.vqpx", "Summary <A|B>", "/d/study_Summary AB"},
  };
  for (const Case& c : cases) {
    const std::string caption = MakeNodeCaption(*c.node, c.mode);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(MakeDefaultExportName(caption, c.title), c.name) << c.caption;
  }
}

TEST(MainViewPageLayout, TheDrawRectangleFollowsTheMarginsBeyondThePrintersMinimum) {
  OoPageGeometry page;
  page.paper = OoSize{210, 297};
  page.minimumMargins = OoRect{5, 5, 5, 5};
  page.margins = OoRect{25, 20, 25, 20};
  // Width 210 - 10 = 200, height 297 - 10 = 287: left 20/200 * 4800 = 480,
  // right (1 - 20/200) * 4800 = 4320, top 15/287 * 6600 = 344.9 -> 344,
  // bottom (1 - 15/287) * 6600 = 6255.05 -> 6255.
  const OoRect draw = ComputeDrawRect(OoSize{4800, 6600}, page);
  EXPECT_EQ(draw, (OoRect{480, 344, 4320, 6255}));
  // Band (6255 - 344) / 45 = 131; the page ends at 6255 - 131 = 6124.
  EXPECT_EQ(FooterBandHeight(draw), 131);
  EXPECT_EQ(draw.bottom - FooterBandHeight(draw), 6124);
  // Margins that equal the minimum, or no page set-up: the whole area.
  page.margins = page.minimumMargins;
  EXPECT_EQ(ComputeDrawRect(OoSize{4800, 6600}, page), (OoRect{0, 0, 4800, 6600}));
  OoPageGeometry none;
  none.margins = OoRect{25, 20, 25, 20};
  EXPECT_EQ(ComputeDrawRect(OoSize{4800, 6600}, none), (OoRect{0, 0, 4800, 6600}));
  // One side beyond its minimum moves that side only.
  page.margins = OoRect{5, 5, 5, 33};
  // Bottom (1 - 28/287) * 6600 = 5956.09 -> 5956.
  EXPECT_EQ(ComputeDrawRect(OoSize{4800, 6600}, page), (OoRect{0, 0, 4800, 5956}));
}

TEST(MainViewPageLayout, FooterForms) {
  const std::string time = "09:05 AM  Mar 04, 2026";
  EXPECT_EQ(FormatPageFooter(false, 1, 1, 1, "Worksheet of Design", "/d/s.vqpx", time),
            "page 1 for Worksheet of Design of /d/s.vqpx   09:05 AM  Mar 04, 2026");
  EXPECT_EQ(FormatPageFooter(false, 2, 3, 3, "Comments", "s", time), "page 2 of 3  for Comments of s  " + time);
  // A page range: the printout's last page (offset + count) is the total.
  EXPECT_EQ(FormatPageFooter(true, 1, 1, 5, "C", "s", time), "page 1 of 5  for C of s  " + time);
  // The total is a 16-bit number: 70000 - 65536 = 4464.
  EXPECT_EQ(FormatPageFooter(false, 2, 70000, 70000, "C", "s", time), "page 2 of 4464  for C of s  " + time);

  const std::string previous = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "C");
  const std::string now = FormatFooterDateTime();
  std::setlocale(LC_TIME, previous.c_str());
  EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d\d:\d\d (AM|PM)  [A-Z][a-z]{2} \d\d, \d{4})"))) << now;
}

TEST(StartPageLayout, TheColumnButtonsSeparatorAndLinks) {
  OoStartPageInput input;
  input.width = 1000;
  input.height = 800;
  input.logo = OoSize{200, 100};
  input.widest = 150;
  const OoStartPageLayout page = ComputeStartPageLayout(input);
  // R = (1000 - 600) / 2 + 600 = 800; block max(25, 169) = 169, total 100 +
  // 26 + 169 = 295, Y = (800 - 295) / 2 = 252; logo left 200 + 200 = 400;
  // U = 252 + 126 = 378; A = 500 - 307 / 2 = 347.
  EXPECT_EQ(page.columnRight, 800);
  EXPECT_EQ(page.top, 252);
  EXPECT_EQ(page.logo, (OoRect{400, 252, 600, 352}));
  EXPECT_EQ(page.contentTop, 378);
  EXPECT_EQ(page.left, 347);
  EXPECT_EQ(page.buttons[0], (OoRect{377, 378, 508, 421}));
  EXPECT_EQ(page.buttons[1], (OoRect{377, 441, 508, 484}));
  EXPECT_EQ(page.buttons[2], (OoRect{377, 504, 508, 547}));
  EXPECT_EQ(page.separatorX, 531);
  EXPECT_EQ(page.separatorTop, 372);
  EXPECT_EQ(page.separatorBottom, 547);
  // The heading from (A + 207, U - 6) to (R, Y + total); the note from
  // (A + 210, U + 19).
  EXPECT_EQ(page.heading, (OoRect{554, 372, 800, 547}));
  EXPECT_EQ(page.note, (OoRect{557, 397, 800, 547}));
  EXPECT_TRUE(page.links.empty());

  // Narrower than 601: the column at the left edge.
  input.width = 500;
  EXPECT_EQ(ComputeStartPageLayout(input).columnRight, 600);

  // Eight links of 20 high take 25 + 8 * 24 = 217 > 169: total 343, Y =
  // (800 - 343) / 2 = 228, U = 354; the links from U + 19 = 373, 24 each;
  // the separator ends at the last link's bottom 373 + 192 = 565.
  input.width = 1000;
  input.links.assign(8, OoSize{110, 20});
  const OoStartPageLayout listed = ComputeStartPageLayout(input);
  EXPECT_EQ(listed.top, 228);
  EXPECT_EQ(listed.contentTop, 354);
  ASSERT_EQ(listed.links.size(), 8u);
  EXPECT_EQ(listed.links[0], (OoRect{554, 373, 664, 397}));
  EXPECT_EQ(listed.links[7], (OoRect{554, 541, 664, 565}));
  EXPECT_EQ(listed.separatorBottom, 565);
  // A window shorter than the block: Y = 0.
  input.height = 200;
  EXPECT_EQ(ComputeStartPageLayout(input).top, 0);
}

TEST(StartPageLayout, ALongLinkEndsInDots) {
  // The file-name part only: 36 characters = 360 > 320, cut until n + 3
  // dots fit 320, n = 29.
  EXPECT_EQ(FitLinkText("/home/u/abcdefghijklmnopqrstuvwxyz01234.vqpx", TenEach, 320),
            "abcdefghijklmnopqrstuvwxyz012...");
  EXPECT_EQ(FitLinkText("/home/u/short.vqpx", TenEach, 320), "short.vqpx");
  // 32 characters = 320 fit.
  EXPECT_EQ(FitLinkText("/x/" + std::string(32, 'a'), TenEach, 320), std::string(32, 'a'));
  // 40 characters = 400: cut until n + 3 dots fit 320, n = 29.
  const std::string fitted = FitLinkText("/x/" + std::string(40, 'b'), TenEach, 320);
  EXPECT_EQ(fitted, std::string(29, 'b') + "...");
  EXPECT_LE(TenEach(fitted), 320);
}

TEST(RootPrintout, PagesAreCountedFromWrappedLinesRoundedUp) {
  struct Case {
    int lines;
    int perPage;
    int pages;
  };
  // 9 lines at 4 a page need 3 pages (the last holds line 9); 10 too; 8 two.
  const Case cases[] = {{9, 4, 3}, {10, 4, 3}, {8, 4, 2}, {1, 4, 1}, {0, 4, 0}, {5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(OoRootPrintout::CountPages(c.lines, c.perPage), c.pages) << c.lines;
}

TEST(RootPrintout, LinesWrapAtBlanksAndLongWordsEnd) {
  EXPECT_EQ(OoRootPrintout::SplitLines("one\r\ntwo\r\n\r\nfour"), (std::vector<std::string>{"one", "two", "", "four"}));
  EXPECT_TRUE(OoRootPrintout::SplitLines("").empty());
  // 9 characters = 90 + 2 < 100 stays whole.
  EXPECT_EQ(OoRootPrintout::WrapLine("aaaa bbbb", 100, TenEach), (std::vector<std::string>{"aaaa bbbb"}));
  // 14 characters: the estimate 100 * 14 / 140 = 10 is shrunk to 9 (92 <
  // 100), then moved back to after the blank at 4: "aaaa ", then the rest
  // "bbbb cccc" fits.
  EXPECT_EQ(OoRootPrintout::WrapLine("aaaa bbbb cccc", 100, TenEach), (std::vector<std::string>{"aaaa ", "bbbb cccc"}));
  // A word of 500 letters: parts of 9 (92 < 100), 55 of them and one of 5.
  const std::string word(500, 'w');
  const std::vector<std::string> parts = OoRootPrintout::WrapLine(word, 100, TenEach);
  ASSERT_EQ(parts.size(), 56u);
  EXPECT_EQ(parts.front(), std::string(9, 'w'));
  EXPECT_EQ(parts.back(), std::string(5, 'w'));
  std::string joined;
  for (const std::string& part : parts) joined += part;
  EXPECT_EQ(joined, word);
  // Narrower than one character: one character a part, never stalled.
  EXPECT_EQ(OoRootPrintout::WrapLine("xyz", 5, TenEach), (std::vector<std::string>{"x", "y", "z"}));
}
