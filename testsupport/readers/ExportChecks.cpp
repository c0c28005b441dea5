/*
 * Checks on exported text that work on strings in memory and keep no results between calls.
 * XmlParseError asks libxml2, ControlBytes and DelimitedRows scan byte by byte, and
 * JoinsTextAndNumber judges a single cell by patterns.
 */
#include "testsupport/readers/ExportChecks.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <cstdlib>
#include <regex>

namespace testsupport {

std::string XmlParseError(const std::string& text) {
  // Clears the error of an earlier parse, so the one read below belongs to this text.
  xmlResetLastError();
  // No recovery, no entities from outside, no network: a conforming parser's verdict.
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "export.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
  std::string error;
  if (doc == nullptr) {
    const xmlError* last = xmlGetLastError();
    error = last != nullptr && last->message != nullptr ? "line " + std::to_string(last->line) + ": " + last->message
                                                        : std::string("not well-formed");
  }
  xmlFreeDoc(doc);
  return error;
}

std::vector<std::size_t> ControlBytes(const std::string& text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // byte without this cast.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') at.push_back(i);
  }
  return at;
}

std::vector<std::vector<std::string>> DelimitedRows(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  // any notes that the current line has content, so a final line end adds no extra row, while a
  // last line "a," still gives two cells.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside a quoted cell stands for one quote, and the second is skipped.
      // Separators and line ends in there belong to the cell.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == separator) {
      row.push_back(cell);
      cell.clear();
      any = true;
    } else if (c == '\n') {
      // An empty line still gives a row, holding one empty cell.
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
      any = false;
    } else if (c != '\r') {
      cell += c;
      any = true;
    }
  }
  if (any) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

bool JoinsTextAndNumber(const std::string& cell) {
  static const std::regex number(R"(\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*)");
  // Empty cells and whole numbers such as " -1.5e3 " are ruled out first, since the pattern below
  // could match inside a number.
  if (cell.empty() || std::regex_match(cell, number)) return false;
  // A letter, bracket or sign of a label followed at once by a signed
  // decimal number that runs to the end of the cell.
  static const std::regex glued(R"(.*[A-Za-z)%!.\]]-?\d+(\.\d+)?([eE][-+]?\d+)?)");
  static const std::regex word(R"(.*[A-Za-z]\d$)");  // "X1", "Y2": a name, not a join
  // "Yield (%)74" is a join, because the digits follow the bracket directly; "Row 12" is not,
  // because of the space. The name pattern excuses a single digit only, so "X1" gives false and
  // "X12" true.
  return std::regex_match(cell, glued) && !std::regex_match(cell, word);
}

}  // namespace testsupport
