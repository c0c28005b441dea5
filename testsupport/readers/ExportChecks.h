#pragma once
// What a plain reader of an exported file finds: whether an XML text is
// well-formed for a conforming parser (libxml2 without recovery), the bytes
// no text format allows, and the cells of a delimited text.
#include <string>
#include <vector>

namespace testsupport {

// Empty when libxml2 parses the text without recovery; else its first error
// with the line it was found on.
std::string XmlParseError(const std::string& text);
// The positions of the bytes below 0x20 other than tab, CR and LF.
std::vector<std::size_t> ControlBytes(const std::string& text);
// The lines of a delimited text (CR LF or LF ends) split at the separator,
// with double-quoted cells unquoted; a last line without an end is kept.
std::vector<std::vector<std::string>> DelimitedRows(const std::string& text, char separator);
// True when the cell is text (not a number) that ends in a number glued to it,
// as "Yield (%)74": a label whose line end is missing.
bool JoinsTextAndNumber(const std::string& cell);

}  // namespace testsupport
