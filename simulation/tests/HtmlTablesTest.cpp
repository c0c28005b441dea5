// The split of clipboard HTML into tables and the parse of tables and
// paragraphs for the Office exports.
#include "simulation/HtmlTables.h"

#include "simulation/tests/OfficeTestReports.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::vector<std::string>> CellTexts(const OoHtmlTable& table) {
  std::vector<std::vector<std::string>> texts;
  for (const auto& row : table.rows) {
    texts.emplace_back();
    for (const auto& cell : row) texts.back().push_back(cell.Text());
  }
  return texts;
}

TEST(HtmlTablesTest, SplitFollowsTheTableMarkers) {
  struct Case {
    const char* html;
    std::vector<std::string> tables;
  };
  const std::vector<Case> cases = {
      // Everything before the first "</head>" is dropped, a table there too.
      {"<table>x</table></head><table>a</table> <table>b</table>", {"<table>a", "<table>b"}},
      // A "</table>" before the next "<table>" stops the split.
      {"</head><table>a</table></table><table>b</table>", {"<table>a"}},
      {"</head><table>a", {}},
      {"no tables at all", {}},
      // No "</head>": the whole text is searched.
      {"<table>1</table>", {"<table>1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitHtmlTables(c.html), c.tables) << c.html;
}

TEST(HtmlTablesTest, ThreeReportTablesSplitAndParseToTheirCells) {
  const std::string html = officetest::ThreeTablesClipboardHtml();
  const auto tables = SplitHtmlTables(html);
  ASSERT_EQ(tables.size(), 3u);
  for (int t = 1; t <= 3; ++t) {
    const auto table = ParseHtmlTable(tables[t - 1]);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(CellTexts(*table), officetest::ExpectedCells(t));
  }
  // The whole body: the Office copy leaves out title lines, so the three
  // tables in order.
  const auto blocks = ParseHtmlBody(html);
  ASSERT_EQ(blocks.size(), 3u);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_TRUE(blocks[t - 1].isTable);
    EXPECT_EQ(CellTexts(blocks[t - 1].table), officetest::ExpectedCells(t));
  }
  // Paragraphs keep their place between tables; empty ones are dropped.
  const auto mixed = ParseHtmlBody(
      "<html><head><title>t</title></head><body><p style = \" text-align:center;\">Title</p><p> </p>"
      "<table><tr><td>1</td></tr></table><p>After</p></body></html>");
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[0].runs.at(0).text, "Title");
  EXPECT_EQ(mixed[0].style.align, "center");
  EXPECT_TRUE(mixed[1].isTable);
  EXPECT_EQ(mixed[2].runs.at(0).text, "After");
}

TEST(HtmlTablesTest, TableDocumentDescribesItsOwnOffsets) {
  const std::string document = BuildHtmlTableDocument("<table><tr><td>a</td></tr>");
  // The description's EndHTML is the document's length; StartHTML points
  // at "<html>".
  const auto number = [&](const std::string& key) {
    const auto at = document.find(key + ":");
    return std::stol(document.substr(at + key.size() + 1, 8));
  };
  EXPECT_EQ(number("EndHTML"), static_cast<long>(document.size()));
  EXPECT_EQ(document.compare(number("StartHTML"), 6, "<html>"), 0);
  EXPECT_EQ(document.compare(number("EndFragment"), 17, "<!--EndFragment--"), 0);
  EXPECT_EQ(CellTexts(*ParseHtmlTable(document)), (std::vector<std::vector<std::string>>{{"a"}}));
}

TEST(HtmlTablesTest, CellsKeepSpansEntitiesBreaksAndFormats) {
  const auto table = ParseHtmlTable(
      "<table><tr><th>H</th><td colspan =\"2\" style = \" color:#FF0000;background-color:#00ff00; "
      "text-align:center;font-weight:bold;font-style:italic;text-decoration:underline;\">a &amp; b<br>c</td></tr>"
      "<tr><td>x<sup>2</sup><sub>i</sub><b>B</b><em>E</em><u>U</u></td><td>&lt;&gt;</td><td></td></tr></table>");
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->rows.size(), 2u);
  EXPECT_EQ(table->ColumnCount(), 3);
  const auto& head = table->rows[0];
  EXPECT_TRUE(head[0].header);
  EXPECT_TRUE(head[0].style.bold);
  EXPECT_EQ(head[1].span, 2);
  EXPECT_EQ(head[1].Text(), "a & b\nc");
  EXPECT_EQ(head[1].style.color, "FF0000");
  EXPECT_EQ(head[1].style.background, "00FF00");
  EXPECT_EQ(head[1].style.align, "center");
  EXPECT_TRUE(head[1].style.bold && head[1].style.italic && head[1].style.underline);
  const auto& runs = table->rows[1][0].runs;
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_TRUE(runs[1].superscript);
  EXPECT_EQ(runs[1].text, "2");
  EXPECT_TRUE(runs[2].subscript);
  EXPECT_TRUE(runs[3].bold);
  EXPECT_TRUE(runs[4].italic);
  EXPECT_TRUE(runs[5].underline);
  EXPECT_EQ(table->rows[1][1].Text(), "<>");
  EXPECT_EQ(table->rows[1][2].Text(), "");
}

TEST(HtmlTablesTest, TextWithoutTablesHasNone) {
  EXPECT_FALSE(ParseHtmlTable("<p>just words</p>").has_value());
  EXPECT_TRUE(ParseHtmlBody("").empty());
}

}  // namespace
