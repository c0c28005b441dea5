#pragma once
// The tables and paragraphs of the HTML that the report grids put on the
// clipboard, read for the Word and PowerPoint exports: the clipboard text
// split into one document per table, and the body parsed (libxml2's HTML
// parser) into paragraphs and tables of formatted runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A stretch of text with one set of character formats; a line break is a
// run of its own.
struct OoHtmlRun {
  std::string text;
  bool lineBreak = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool superscript = false;
  bool subscript = false;
  // "RRGGBB", empty when the text keeps its default colour.
  std::string color;
};

// The format of a paragraph or cell from its inline style.
struct OoHtmlBlockStyle {
  // "left", "center", "right" or empty.
  std::string align;
  std::string color;
  std::string background;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct OoHtmlCell {
  std::vector<OoHtmlRun> runs;
  OoHtmlBlockStyle style;
  int span = 1;
  bool header = false;
  // The runs' text, a line break as "\n".
  std::string Text() const;
};

struct OoHtmlTable {
  std::vector<std::vector<OoHtmlCell>> rows;
  // The widest row, spans counted.
  int ColumnCount() const;
};

// A paragraph or a table of the body, in document order.
struct OoHtmlBlock {
  bool isTable = false;
  std::vector<OoHtmlRun> runs;
  OoHtmlBlockStyle style;
  OoHtmlTable table;
};

// The tables of the HTML after its first "</head>": each from its "<table>"
// up to, not including, its "</table>"; the split stops at the first
// "<table>" or "</table>" that is missing or out of order.
std::vector<std::string> SplitHtmlTables(const std::string& html);

// One table's text as a document of its own in the clipboard's HTML form:
// the description and document start, the table, then the document end.
std::string BuildHtmlTableDocument(const std::string& tableText);

// The paragraphs and tables of the body; a leading clipboard description
// ("Version:...") is skipped. Empty paragraphs are dropped.
std::vector<OoHtmlBlock> ParseHtmlBody(const std::string& html);

// The one table of a table's text from SplitHtmlTables (or of a whole
// document): none when it holds no table.
std::optional<OoHtmlTable> ParseHtmlTable(const std::string& html);
