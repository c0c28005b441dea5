/*
 * Converts factor words between typed letters, signed bit sets and factor-number lists, and
 * multiplies generators out into a defining relation. Typed text passes through a parser into
 * bits, RemapFactorWord moves position bits onto design factors, and the formatters turn bits or
 * numbers back into letters. Magnitude and Signed take the sign off a word and put it back, so the
 * bit work in between is done on unsigned values. BuildAliasTable reads its generators as such
 * words but multiplies them in wider bit sets, because a product may name factors that a word
 * cannot hold.
 */
#include "design/steps/FactorWords.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/StringUtils.h"

#include <boost/dynamic_bitset.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kLettersPerSet = 25;

// The magnitude of a word as an unsigned bit set (bit 31 never counts).
std::uint32_t Magnitude(OoFactorWord word) {
  const std::uint32_t bits = static_cast<std::uint32_t>(word);
  // Negating as unsigned is defined for every input, including the smallest 32-bit integer, whose
  // only bit is then masked away to give 0.
  const std::uint32_t magnitude = word < 0 ? 0u - bits : bits;
  return magnitude & 0x7FFFFFFFu;
}

// The mask keeps the value non-negative, so the negation cannot overflow. An empty magnitude gives
// 0 whatever the sign: there is no negative empty word.
OoFactorWord Signed(std::uint32_t magnitude, bool negative) {
  const OoFactorWord value = static_cast<OoFactorWord>(magnitude & 0x7FFFFFFFu);
  return negative ? -value : value;
}

// Index 0..24 of a letter A..Z without I, either case; -1 for anything else.
int LetterIndex(char c) {
  if (!IsAsciiLetter(c)) return -1;
  const char upper = ToUpperChar(c);
  if (upper == 'I') return -1;
  return upper < 'I' ? upper - 'A' : upper - 'B';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The character at pos as text: a whole UTF-8 sequence when it starts one.
std::string CharacterAt(const std::string& text, std::size_t pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  // Cuts a sequence that is broken off at the end of the text, so the error message never asks for
  // bytes beyond it.
  length = std::min(length, text.size() - pos);
  return text.substr(pos, length);
}

// The grammar shared by ParseFactorWord and ParseFactorWordQuiet; message may be
// null.
OoFactorWord ParseWord(int count, const std::vector<int>& list, const std::string& text, std::string* message,
                       bool hardToChange) {
  if (text.empty()) return 0;
  auto fail = [message](const std::string& why) {
    if (message) *message = why;
    return OoFactorWord{0};
  };

  std::size_t pos = 0;
  bool negative = false;
  // The sign is recognised only as the very first character; in " -A" the blank comes first and
  // the "-" is then refused as an illegal character.
  if (text[0] == '-') {
    negative = true;
    pos = 1;
    if (text.size() == 1) return fail("No valid factors in entry.");
  }

  // A negative count searches nothing, and one larger than the list is cut to its size, which
  // keeps the end of the search inside the list.
  const std::size_t used =
      static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(list.size())));
  std::uint32_t bits = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsBlank(c)) {
      ++pos;
      continue;
    }
    int index = LetterIndex(c);
    if (index < 0) return fail("Illegal character: " + CharacterAt(text, pos));
    ++pos;
    // A prime mark counts only directly after its letter: B' is 1 + 25 = 26, whereas in "B '" the
    // mark is read on its own and refused.
    if (pos < text.size() && text[pos] == '\'') {
      index += kLettersPerSet;
      ++pos;
    } else if (pos < text.size() && text[pos] == '"') {
      index += 2 * kLettersPerSet;
      ++pos;
    }
    const auto found = std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(used), index);
    const std::ptrdiff_t position = found - list.begin();
    // The position is tested before the shift, because bit 31 would collide with the sign. With
    // the list 0, 2, 4 the text "-CE" finds positions 1 and 2 and gives -6.
    if (found == list.begin() + static_cast<std::ptrdiff_t>(used) || position >= kFactorWordBits)
      return fail(hardToChange ? "Must contain only hard-to-change base factors." : "Must contain only base factors.");
    bits |= 1u << position;
  }
  if (bits == 0) return fail("No valid factors in entry.");
  return Signed(bits, negative);
}

}  // namespace

OoFactorWord ParseFactorWord(int count, const std::vector<int>& list, const std::string& text, std::string& message,
                             bool hardToChange) {
  return ParseWord(count, list, text, &message, hardToChange);
}

OoFactorWord ParseFactorWordQuiet(int count, const std::vector<int>& list, const std::string& text) {
  return ParseWord(count, list, text, nullptr, false);
}

OoFactorWord ParseFactorLetters(int factorCount, const std::string& text) {
  if (text.empty()) return 0;
  std::size_t pos = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    pos = 1;
  }
  std::uint32_t bits = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsBlank(c)) continue;
    const int index = LetterIndex(c);
    if (index < 0 || index >= factorCount) return 0;
    // LetterIndex returns at most 24, so the shift stays below the sign bit even for a larger
    // factorCount. "-ABD" sets bits 0, 1 and 3 and gives -11.
    bits |= 1u << index;
  }
  return Signed(bits, negative);
}

std::string FactorWordText(OoFactorWord word, int count) {
  std::string text;
  if (word < 0) text += '-';
  const std::uint32_t bits = Magnitude(word);
  const int scan = std::min(count, kFactorWordBits);
  for (int i = 0; i < scan; ++i)
    if (bits & (1u << i)) text += FactorLetterToString(FactorLetterFromIndex(i));
  return text;
}

void FormatFactorWord(OoFactorWord word, int count, OoStringArray& out) { out.push_back(FactorWordText(word, count)); }

OoFactorWord RemapFactorWord(OoFactorWord word, const std::vector<int>& list) {
  if (list.empty()) return word;
  const std::uint32_t bits = Magnitude(word);
  std::uint32_t result = 0;
  const std::size_t scan = std::min<std::size_t>(list.size(), kFactorWordBits);
  for (std::size_t i = 0; i < scan; ++i) {
    if (!(bits & (1u << i))) continue;
    const int target = list[i];
    if (target < 0 || target >= kFactorWordBits) return 0;
    // Word 3 with the list 2, 5 becomes 4 + 32 = 36. Positions that share a target merge into one
    // bit.
    result |= 1u << target;
  }
  return Signed(result, word < 0);
}

bool FactorWordToNumbers(OoFactorWord word, int count, OoSortableArray<int>& numbers) {
  const std::uint32_t bits = Magnitude(word);
  // The sign waits for the first number written. Word -8 with count 3 has no bit in range, so
  // nothing is appended and the sign is reported as still pending.
  bool pendingSign = word < 0;
  const int scan = std::min(count, kFactorWordBits);
  for (int i = 1; i <= scan; ++i) {
    if (!(bits & (1u << (i - 1)))) continue;
    numbers.push_back(pendingSign ? -i : i);
    pendingSign = false;
  }
  return pendingSign;
}

bool FactorWordFromNumbers(OoFactorWord& word, int n, const OoSortableArray<int>& numbers) {
  // Cleared first, so the early return for a number too large leaves 0 behind.
  word = 0;
  std::uint32_t bits = 0;
  bool negative = false;
  for (int f = n; f >= 1; --f) {
    // Searches from the back and notes the sign of each entry it passes, matching or not, so a
    // negative entry outside 1 to n can also make the word negative.
    for (std::size_t e = numbers.size(); e-- > 0;) {
      const int entry = numbers[e];
      if (entry < 0) negative = true;
      if (std::abs(static_cast<long long>(entry)) == f) {
        if (f > kFactorWordBits) return false;
        bits |= 1u << (f - 1);
        break;
      }
    }
  }
  word = Signed(bits, negative);
  return true;
}

std::string FactorNumbersText(const OoSortableArray<int>& numbers) {
  std::string text;
  if (!numbers.empty() && numbers.front() < 0) text += '-';
  for (const int number : numbers) {
    const long long factor = std::abs(static_cast<long long>(number)) - 1;
    // A 0 in the list names no factor and is skipped.
    if (factor < 0) continue;
    text += FactorLetterToString(FactorLetterFromIndex(static_cast<int>(factor)));
  }
  return text;
}

OoZRArray<OoSortableArray<int>> BuildAliasTable(const std::vector<int>& generators, const std::vector<int>& remap,
                                                int k, int n) {
  const std::size_t p = generators.size();
  if (p > 30) throw std::invalid_argument("Too many generators for a defining relation.");
  OoZRArray<OoSortableArray<int>> table;
  if (p == 0) return table;
  const std::size_t positions = static_cast<std::size_t>(std::max(k, 0)) + p;

  // The width covers every factor a word can name.
  std::size_t width = std::max<std::size_t>(positions, static_cast<std::size_t>(std::max(n, 0)));
  if (!remap.empty()) {
    if (remap.size() < positions)
      throw std::invalid_argument("The remap list does not cover every factor of the fraction.");
    for (std::size_t i = 0; i < positions; ++i) {
      if (remap[i] < 0) throw std::invalid_argument("The remap list holds a negative factor index.");
      width = std::max(width, static_cast<std::size_t>(remap[i]) + 1);
    }
  }

  std::vector<boost::dynamic_bitset<>> words(p, boost::dynamic_bitset<>(width));
  std::vector<bool> negative(p, false);
  for (std::size_t j = 0; j < p; ++j) {
    std::vector<std::size_t> members;
    members.push_back(static_cast<std::size_t>(k) + j);
    const std::uint32_t bits = Magnitude(generators[j]);
    for (int b = 0; b < kFactorWordBits; ++b)
      if (bits & (1u << b)) members.push_back(static_cast<std::size_t>(b));
    for (const std::size_t position : members) {
      std::size_t factor = position;
      if (!remap.empty()) {
        if (position >= positions) continue;  // not a position of this fraction
        factor = static_cast<std::size_t>(remap[position]);
      }
      // Without a remap list a generator may hold bits beyond the width; they are dropped here
      // because the bit set has no place for them.
      if (factor < width) words[j].set(factor);
    }
    negative[j] = generators[j] < 0;
  }

  // m runs over the non-empty subsets of the generators: two generators give 3 entries, and the
  // empty product is left out.
  const std::size_t entries = (std::size_t{1} << p) - 1;
  table.reserve(entries);
  boost::dynamic_bitset<> product(width);
  for (std::size_t m = 1; m <= entries; ++m) {
    product.reset();
    bool sign = false;
    for (std::size_t j = 0; j < p; ++j) {
      if (!(m & (std::size_t{1} << j))) continue;
      // Exclusive or removes a factor that occurs twice, as a two-level column times itself is the
      // identity. With k = 3, D = AB and E = -AC, m = 3 multiplies ABD by -ACE to -BCDE, stored as
      // -2, 3, 4, 5.
      product ^= words[j];
      sign ^= negative[j];
    }
    OoSortableArray<int> numbers;
    // Factors from n upwards are not listed, so the sign goes to the first factor below n; a
    // product without one gives an empty list.
    const std::size_t scan = std::min(width, static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t f = 0; f < scan; ++f) {
      if (!product.test(f)) continue;
      const int number = static_cast<int>(f) + 1;
      numbers.push_back(numbers.empty() && sign ? -number : number);
    }
    table.push_back(std::move(numbers));
  }
  return table;
}
