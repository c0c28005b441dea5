/*
 * Parses clipboard HTML with libxml2 and turns its tree into paragraphs and tables made of
 * formatted runs. Text goes through ParseDocument, then CollectBlocks or ReadRows walk the nodes,
 * and BlockRuns gathers the text of one paragraph or cell. For one slide per table,
 * SplitHtmlTables first cuts the text, BuildHtmlTableDocument wraps a piece as a document and
 * ParseHtmlTable reads it back. Results are copies, so they stay valid after the tree is released
 * at the end of ParseHtmlBody.
 */
#include "simulation/HtmlTables.h"

#include "foundation/io/OoSharedLibrary.h"
#include "foundation/export/OoHTMLStream.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace {

// libxml2, opened on the first HTML parsed: a run that writes no Office file
// never has the loader bind it (with the ICU it brings).
class HtmlLibrary {
  // Keeps the library open for as long as the function pointers below are in use.
  OoSharedLibrary m_library;

 public:
  HtmlLibrary() : m_library(VQ10_LIBXML2_SONAME) {
    m_library.Resolve("htmlReadMemory", htmlReadMemory);
    m_library.Resolve("xmlFreeDoc", xmlFreeDoc);
    m_library.Resolve("xmlGetProp", xmlGetProp);
    m_library.Resolve("xmlStrcasecmp", xmlStrcasecmp);
    // The library's release function is a variable of it.
    m_library.Resolve("xmlFree", xmlFree);
  }

  // Each pointer carries the name of the function it stands for, so the type has to be taken from
  // the global name with "::".
  decltype(&::htmlReadMemory) htmlReadMemory = nullptr;
  decltype(&::xmlFreeDoc) xmlFreeDoc = nullptr;
  decltype(&::xmlGetProp) xmlGetProp = nullptr;
  decltype(&::xmlStrcasecmp) xmlStrcasecmp = nullptr;
  // A pointer to the library's own function pointer, which is why callers dereference it before
  // the call.
  xmlFreeFunc* xmlFree = nullptr;
};

// The static local is built on the first call, once even when several threads arrive together. If
// its constructor throws, the next call tries again.
const HtmlLibrary& Html() {
  static const HtmlLibrary library;
  return library;
}

// Runs only for a non-null document, since unique_ptr does not call its deleter on null.
struct DocumentRelease {
  void operator()(xmlDoc* document) const { Html().xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentRelease>;

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of UTF-8 text can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text must leave here: first would be npos and no valid start for substr.
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The node type is tested first, so text and comment nodes match no name. Letter case is ignored.
bool IsNamed(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && Html().xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

// A missing attribute and an empty one both come back as an empty string, so callers cannot tell
// them apart.
std::string Attribute(const xmlNode* node, const char* name) {
  // xmlGetProp hands over an allocated string. It is copied, then released with the library's own
  // function, which has to match its allocator.
  xmlChar* value = Html().xmlGetProp(node, BAD_CAST name);
  if (value == nullptr) return std::string();
  std::string text(reinterpret_cast<const char*>(value));
  (*Html().xmlFree)(value);
  return text;
}

// "#rrggbb" or "rrggbb" as upper-case "RRGGBB"; empty for anything else.
std::string HexColour(std::string value) {
  value = Trimmed(value);
  if (!value.empty() && value[0] == '#') value.erase(0, 1);
  // Short forms and colour names fail here: "#fff" has three digits left and "red" is no hex
  // number, so both give an empty string, meaning the default colour.
  if (value.size() != 6 || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return std::string();
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::toupper(c); });
  return value;
}

// The declarations of an inline style that the report streams write.
OoHtmlBlockStyle ReadStyle(const std::string& style, OoHtmlBlockStyle inherited = {}) {
  // Declarations are applied from left to right on top of the inherited style, so a later one
  // wins. "color:#ff8000; text-align:center" sets color to "FF8000" and align to "center" and
  // leaves the other fields as inherited.
  OoHtmlBlockStyle result = inherited;
  std::size_t begin = 0;
  while (begin < style.size()) {
    std::size_t end = style.find(';', begin);
    // The last declaration needs no semicolon. begin then becomes size + 1, which ends the loop.
    if (end == std::string::npos) end = style.size();
    const std::string declaration = style.substr(begin, end - begin);
    begin = end + 1;
    // Only the first colon separates name and value; a declaration without one is ignored.
    const auto colon = declaration.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(Trimmed(declaration.substr(0, colon)));
    const std::string value = Lower(Trimmed(declaration.substr(colon + 1)));
    // A colour that HexColour does not accept clears the field, while an alignment outside the
    // three listed leaves the earlier value in place.
    if (name == "color")
      result.color = HexColour(value);
    else if (name == "background-color")
      result.background = HexColour(value);
    else if (name == "text-align" && (value == "left" || value == "center" || value == "right"))
      result.align = value;
    else if (name == "font-weight")
      result.bold = value == "bold" || value == "bolder" || value == "700" || value == "800" || value == "900";
    else if (name == "font-style")
      result.italic = value == "italic" || value == "oblique";
    else if (name == "text-decoration")
      result.underline = value.find("underline") != std::string::npos;
  }
  return result;
}

// HTML white space collapsed to single spaces.
std::string CollapseSpace(const std::string& text) {
  std::string out;
  // Set while white space is pending; it is written as one space before the next character or at
  // the end. "a \n b" becomes "a b", and text of nothing but spaces becomes " ".
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = true;
      continue;
    }
    if (space && !out.empty()) out += ' ';
    // A leading space is kept, as is a trailing one below, because the text may continue a
    // neighbouring run: dropping it would join two words. TrimRuns removes those at the edges of
    // the block.
    if (space && out.empty()) out += ' ';
    space = false;
    out += c;
  }
  if (space) out += ' ';
  return out;
}

// The runs of an element's content under the formats in force.
void CollectRuns(const xmlNode* parent, OoHtmlRun format, std::vector<OoHtmlRun>& runs) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      OoHtmlRun run = format;
      run.text = CollapseSpace(reinterpret_cast<const char*>(node->content));
      // A run of a single space is kept, as it may be all that separates two formatted words.
      if (!run.text.empty()) runs.push_back(run);
      continue;
    }
    if (node->type != XML_ELEMENT_NODE) continue;
    if (IsNamed(node, "br")) {
      OoHtmlRun run = format;
      run.lineBreak = true;
      runs.push_back(run);
      continue;
    }
    OoHtmlRun inner = format;
    // Flags are only ever switched on here, so nested elements add up.
    if (IsNamed(node, "b") || IsNamed(node, "strong")) inner.bold = true;
    if (IsNamed(node, "i") || IsNamed(node, "em")) inner.italic = true;
    if (IsNamed(node, "u")) inner.underline = true;
    if (IsNamed(node, "sup")) inner.superscript = true;
    if (IsNamed(node, "sub")) inner.subscript = true;
    const std::string style = Attribute(node, "style");
    if (!style.empty()) {
      // Read without an inherited style, so that an empty colour means "not given" and the outer
      // colour stays. The flags are joined with "or": an inner "font-weight:normal" does not end
      // an outer bold. Alignment and background of inline elements are not used.
      const OoHtmlBlockStyle own = ReadStyle(style);
      if (!own.color.empty()) inner.color = own.color;
      inner.bold = inner.bold || own.bold;
      inner.italic = inner.italic || own.italic;
      inner.underline = inner.underline || own.underline;
    }
    CollectRuns(node, inner, runs);
  }
}

// Leading and trailing spaces of a block's text removed, empty runs dropped.
void TrimRuns(std::vector<OoHtmlRun>& runs) {
  // Stops at the first run that still has text or at a line break, so line breaks at the edges of
  // a block survive.
  while (!runs.empty() && !runs.front().lineBreak) {
    auto& text = runs.front().text;
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    if (!text.empty()) break;
    runs.erase(runs.begin());
  }
  while (!runs.empty() && !runs.back().lineBreak) {
    auto& text = runs.back().text;
    const auto last = text.find_last_not_of(' ');
    // Without any non-space character the whole text goes, and the run is dropped below.
    text.erase(last == std::string::npos ? 0 : last + 1);
    if (!text.empty()) break;
    runs.pop_back();
  }
}

// Seeds the runs with the block's own character formats. Alignment and background have no place in
// a run and stay in the style.
std::vector<OoHtmlRun> BlockRuns(const xmlNode* node, const OoHtmlBlockStyle& style) {
  OoHtmlRun format;
  format.bold = style.bold;
  format.italic = style.italic;
  format.underline = style.underline;
  format.color = style.color;
  std::vector<OoHtmlRun> runs;
  CollectRuns(node, format, runs);
  TrimRuns(runs);
  return runs;
}

void ReadRows(const xmlNode* parent, OoHtmlTable& table) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    // Rows of the sections join the same list in source order, with no mark of which section they
    // came from.
    if (IsNamed(node, "thead") || IsNamed(node, "tbody") || IsNamed(node, "tfoot")) {
      ReadRows(node, table);
      continue;
    }
    if (!IsNamed(node, "tr")) continue;
    // A row without cells is still added, so row positions match the source.
    std::vector<OoHtmlCell> row;
    for (const xmlNode* cellNode = node->children; cellNode != nullptr; cellNode = cellNode->next) {
      const bool header = IsNamed(cellNode, "th");
      if (!header && !IsNamed(cellNode, "td")) continue;
      OoHtmlCell cell;
      cell.header = header;
      cell.style = ReadStyle(Attribute(cellNode, "style"));
      // Set after the style is read, so a header cell is bold even when its style says otherwise.
      if (header) cell.style.bold = true;
      const std::string span = Trimmed(Attribute(cellNode, "colspan"));
      // Digits only and at most three of them, so std::stoi can neither throw nor overflow. "3"
      // gives 3, "0" is raised to 1, and "1000" or "50%" leaves the default of 1.
      if (!span.empty() && std::all_of(span.begin(), span.end(), [](unsigned char c) { return std::isdigit(c); }) &&
          span.size() <= 3)
        cell.span = std::clamp(std::stoi(span), 1, 1000);
      // The whole content of the cell is flattened to runs, including the text of a table nested
      // in it.
      cell.runs = BlockRuns(cellNode, cell.style);
      row.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
}

DocumentPtr ParseDocument(const std::string& html) {
  std::string text = html;
  // The clipboard form starts with lines of plain text before the markup; cutting at the first "<"
  // keeps them out of the parsed body. Without a "<" nothing is left and the result is null.
  if (text.rfind("Version:", 0) == 0) {
    const auto start = text.find('<');
    text = start == std::string::npos ? std::string() : text.substr(start);
  }
  if (text.empty()) return nullptr;
  // The input is read as UTF-8, broken markup is repaired as far as possible, and no network
  // access is made. No html or body elements are added around a fragment, so a table can be a
  // top-level node, which ParseHtmlBody provides for. The result is null when the parser returns
  // no tree.
  return DocumentPtr(Html().htmlReadMemory(
      text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED));
}

void CollectBlocks(const xmlNode* parent, std::vector<OoHtmlBlock>& blocks) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // Their text is not content and would otherwise be searched for blocks.
    if (IsNamed(node, "head") || IsNamed(node, "script") || IsNamed(node, "style")) continue;
    if (IsNamed(node, "table")) {
      OoHtmlBlock block;
      block.isTable = true;
      ReadRows(node, block.table);
      blocks.push_back(std::move(block));
    } else if (IsNamed(node, "p") || IsNamed(node, "h1") || IsNamed(node, "h2") || IsNamed(node, "h3") ||
               IsNamed(node, "div")) {
      OoHtmlBlock block;
      block.style = ReadStyle(Attribute(node, "style"));
      // Headings are bold whatever their style says, and the flag has to be set before BlockRuns
      // copies it into the runs.
      if (!IsNamed(node, "p") && !IsNamed(node, "div")) block.style.bold = true;
      block.runs = BlockRuns(node, block.style);
      if (!block.runs.empty()) blocks.push_back(std::move(block));
    } else {
      // Other elements, such as body, are only containers: their children are searched, and the
      // blocks found join the same list.
      CollectBlocks(node, blocks);
    }
  }
}

}  // namespace

std::string OoHtmlCell::Text() const {
  std::string text;
  for (const auto& run : runs) text += run.lineBreak ? std::string("\n") : run.text;
  return text;
}

int OoHtmlTable::ColumnCount() const {
  // A row with spans 2 and 1 counts three columns, a row of two plain cells two, so the table has
  // three. No rows give 0.
  int widest = 0;
  for (const auto& row : rows) {
    int columns = 0;
    for (const auto& cell : row) columns += cell.span;
    widest = std::max(widest, columns);
  }
  return widest;
}

std::vector<std::string> SplitHtmlTables(const std::string& html) {
  std::vector<std::string> tables;
  const auto head = html.find("</head>");
  // Starting at the end of the head keeps anything inside it from being taken for a table.
  std::string rest = head == std::string::npos ? html : html.substr(head);
  for (;;) {
    // An exact, case-sensitive match: an opening tag with attributes is not found.
    const auto open = rest.find("<table>");
    const auto close = rest.find("</table>");
    if (open == std::string::npos || close == std::string::npos || close < open) break;
    tables.push_back(rest.substr(open, close - open));
    // Removes the table together with its closing tag; otherwise the next pass would find that tag
    // before the next opening one and stop.
    rest.erase(open, close + std::strlen("</table>") - open);
  }
  return tables;
}

std::string BuildHtmlTableDocument(const std::string& tableText) {
  // The description holds the document's end offset, which is known only once the text is built.
  // The first pass uses 0 just to measure, the second puts in the measured size. The offset is
  // right only if both passes have the same length.
  const auto build = [&](std::int64_t end) {
    auto [description, start] = BuildHtmlFragmentHeader(end, true);
    std::string crlf;
    // Only the description's line ends become CRLF; they count towards the size, so this must
    // happen before measuring.
    for (const char c : description) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf + start + tableText + "</table>" + kHtmlDocumentEnd;
  };
  const std::string first = build(0);
  return build(static_cast<std::int64_t>(first.size()));
}

std::vector<OoHtmlBlock> ParseHtmlBody(const std::string& html) {
  std::vector<OoHtmlBlock> blocks;
  const DocumentPtr document = ParseDocument(html);
  if (!document) return blocks;
  for (const xmlNode* node = document->children; node != nullptr; node = node->next)
    if (node->type == XML_ELEMENT_NODE) {
      // CollectBlocks looks at the children of the node it gets, so a table at the top level has
      // to be handled here.
      if (IsNamed(node, "table")) {
        OoHtmlBlock block;
        block.isTable = true;
        ReadRows(node, block.table);
        blocks.push_back(std::move(block));
      } else {
        CollectBlocks(node, blocks);
      }
    }
  return blocks;
}

std::optional<OoHtmlTable> ParseHtmlTable(const std::string& html) {
  std::string text = html;
  // SplitHtmlTables leaves the closing tag off its pieces, so it is put back when absent.
  if (text.find("</table>") == std::string::npos) text += "</table>";
  // The temporary list lives until the loop ends, so the first table can be moved out of it.
  for (auto& block : ParseHtmlBody(text))
    if (block.isTable) return std::move(block.table);
  return std::nullopt;
}
