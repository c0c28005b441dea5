/*
 * Converts between factor indexes and short letter names, in both directions, with the mark
 * carrying the block of 25 and the letter the position inside it. Upper or lower case comes from
 * one process-wide table that is consulted when a letter is built from an index or a character, so
 * set the table before building letters. Parse bypasses the table and keeps the case as typed.
 * Going back to an index ignores case, so a word reads the same whatever the table holds.
 */
#include "factors/factor/FactorLetters.h"

#include "foundation/text/StringUtils.h"

#include <charconv>
#include <stdexcept>

namespace {

constexpr int kLettersPerSet = 25;

// True when factor i is to be written in lower case.
bool IsLowerCaseFactor(int i) {
  const OoFactorLetterCase& table = FactorLetterCase();
  // The sign test precedes the cast, since a negative index would turn into a huge unsigned one. A
  // factor beyond the end of the table stays upper case.
  return table.changeClassCount > 1 && i >= 0 && static_cast<std::size_t>(i) < table.changeClasses.size() &&
         table.changeClasses[i] != 0;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

OoFactorLetterCase& FactorLetterCase() {
  static OoFactorLetterCase table;
  return table;
}

void SetFactorLetterCase(int changeClassCount, const std::vector<std::int16_t>& changeClasses) {
  OoFactorLetterCase& table = FactorLetterCase();
  table.changeClassCount = changeClassCount;
  table.changeClasses.assign(changeClasses.begin(), changeClasses.end());
}

void ResetFactorLetterCase() {
  OoFactorLetterCase& table = FactorLetterCase();
  table.changeClassCount = 1;
  table.changeClasses.clear();
}

OoFactorLetter::OoFactorLetter(char ch, char markChar)
    : letter(ToUpperChar(ch)), mark(markChar == ' ' ? '\0' : markChar), level(0) {
  // The lookup reads letter and mark, so both must already be set here.
  if (IsLowerCaseFactor(FactorIndexFromLetter(*this))) letter = ToLowerChar(letter);
}

OoFactorLetter OoFactorLetter::Parse(const std::string& text) {
  OoFactorLetter result;
  result.letter = 'A';
  if (text.empty()) return result;
  result.letter = text[0];
  if (text.size() > 1 && (text[1] == '\'' || text[1] == '"')) result.mark = text[1];

  const std::size_t open = text.find('[');
  const std::size_t close = text.find(']');
  if (open != std::string::npos && close != std::string::npos && open < close) {
    const std::string inside = Trim(text.substr(open + 1, close - open - 1));
    int number = 0;
    const char* first = inside.data();
    const char* last = first + inside.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand:
    // "[+3]" gives level 2.
    if (!inside.empty() && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || first == last || number < 1) throw std::invalid_argument(text);
    result.level = number - 1;
  }
  return result;
}

void OoFactorLetter::ToString(std::string& out) const {
  out.clear();
  if (letter == 0) return;
  out += letter;
  if (mark != 0) out += mark;
}

OoFactorLetter FactorLetterFromIndex(int i) {
  OoFactorLetter result;
  if (i < 0) return result;
  // The larger bound is tested first, because an index of 50 or more also passes the second test.
  if (i >= 2 * kLettersPerSet)
    result.mark = '"';
  else if (i >= kLettersPerSet)
    result.mark = '\'';
  const int r = i % kLettersPerSet;
  // Positions from 8 on move up one character to skip I: factor 33 has r = 8 and becomes J'.
  result.letter = static_cast<char>('A' + r + (r > 7 ? 1 : 0));
  // The class of the factor itself decides, so B' (factor 26) follows factor
  // 26's class, as a letter built from its text does.
  if (IsLowerCaseFactor(i)) result.letter = static_cast<char>(result.letter - 'A' + 'a');
  return result;
}

int FactorIndexFromLetter(const OoFactorLetter& letter) {
  if (!IsAsciiLetter(letter.letter)) return -1;
  const char upper = UpperAscii(letter.letter);
  int index = upper < 'I' ? upper - 'A' : (upper > 'I' ? upper - 'B' : 7);
  if (letter.mark == '\'')
    index += kLettersPerSet;
  else if (letter.mark == '"')
    index += 2 * kLettersPerSet;
  return index;
}

std::string FactorLetterToString(const OoFactorLetter& letter) {
  std::string text;
  letter.ToString(text);
  return text;
}

std::string FactorLetterWithCase(const OoFactorLetter& letter, int mode) {
  std::string text = FactorLetterToString(letter);
  if (!text.empty()) {
    if (mode == 0)
      text[0] = ToUpperChar(text[0]);
    else if (mode == 1)
      text[0] = ToLowerChar(text[0]);
  }
  return text;
}

std::string FactorLetterLabel(int i, const std::string& text) {
  return FactorLetterToString(FactorLetterFromIndex(i)) + ":" + text;
}

bool ParseFactorWord(const std::string& text, std::vector<int>& out) {
  out.clear();
  std::size_t j = 0;
  while (j < text.size()) {
    const char c = text[j];
    if (!IsAsciiLetter(c) || c == 'I' || c == 'i') return false;
    char mark = 0;
    if (j + 1 < text.size()) {
      const char next = text[j + 1];
      if (next == '\'' || next == '"' || next == ' ' || next == '\0') {
        if (next == '\'' || next == '"') mark = next;
        ++j;
      }
    }
    // AB'C yields 0, 26, 2.
    out.push_back(FactorIndexFromLetter(OoFactorLetter(c, mark)));
    ++j;
  }
  return true;
}
