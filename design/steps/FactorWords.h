#pragma once
// Factor words of regular two-level fractions.
//
// A word such as D = -ABC (a generator), ABCD (a word of the defining relation)
// or an alias is held as an OoFactorWord: a signed 32-bit integer whose
// magnitude is a bit set and whose sign is the sign of the word (-ABD is the
// negated integer of ABD). 0 is the empty word; the parsers also answer 0 for a
// text they refuse.
//
// The bits refer to one of two lists, and every function says which:
//   position bits: bit i is entry i of a list of factor indices handed in by the
//                  caller (for example the base factors of a fraction);
//   factor bits:   bit i is design factor i (factor A is factor 0).
// RemapFactorWord turns position bits into factor bits.
//
// Bit 31 is the sign, so a word holds elements 0 to 30 only. A word that would
// need element 31 or higher is refused (0); no shift is ever taken modulo 32.
//
// Factor-number list: the form in which the defining relation is handed out,
// the 1-based numbers of the factors of one word in ascending order, the first
// negated for a negative word: ABD is {1, 2, 4}, -ABD is {-1, 2, 4}.
//
// The functions keep no state. FormatFactorWord reads the letter-case table of
// the factor letters (factors/factor/FactorLetters.h). The letter parser that gives a
// list of factor indices (ParseFactorWord(text, out) in FactorLetters.h) is a
// different function; these are overloads with their own parameters.
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <string>
#include <vector>

using OoFactorWord = std::int32_t;

// The number of elements a word can hold (bits 0 to 30).
inline constexpr int kFactorWordBits = 31;

// Reads a generator or word typed by the user into position bits over the first
// count entries of list (fewer when the list is shorter). Grammar: an optional
// leading "-" (negative word), then letters A..Z without I in either case, each
// optionally followed by ' (index + 25) or " (index + 50); blanks are skipped; a
// letter given twice counts once. A letter's factor index is looked up among the
// list's entries from the first on; the position of the first equal entry is
// the bit. On failure the result is 0 and message becomes one of
//   "No valid factors in entry."            "-" with no letter after it
//   "Illegal character: %c"                 any other character, "I", or a
//                                           second prime mark
//   "Must contain only base factors."       a letter not in the list (or at a
//   "Must contain only hard-to-change base factors."   position a word cannot
//                                           hold), the second when hardToChange
// An empty text gives 0 and leaves message untouched. message is written only
// on failure, so a caller that reuses it clears it first.
OoFactorWord ParseFactorWord(int count, const std::vector<int>& list, const std::string& text, std::string& message,
                             bool hardToChange);

// ParseFactorWord without a message.
OoFactorWord ParseFactorWordQuiet(int count, const std::vector<int>& list, const std::string& text);

// Reads a word of single letters (no prime marks) straight into factor bits: an
// optional leading "-", blanks skipped, letters A..Z without I in either case.
// Any other character, a prime mark, or a letter whose index is at or above
// factorCount gives 0 for the whole text.
OoFactorWord ParseFactorLetters(int factorCount, const std::string& text);

// The text of a word over factor bits, scanning bits 0 to count - 1: "-" for a
// negative word, then the letter (with its prime mark) of each factor whose bit
// is set, in the case the letter-case table gives it. Appended to out as one
// new element; the empty word gives an empty text.
void FormatFactorWord(OoFactorWord word, int count, OoStringArray& out);
// The same text, returned.
std::string FactorWordText(OoFactorWord word, int count);

// Position bits to factor bits: bit list[i] is set for every position i whose
// bit is set. An empty list returns the word unchanged; positions at or beyond
// the list's size are dropped; the sign is kept. A list entry outside 0 to 30
// that a set bit needs makes the result 0 (refused).
OoFactorWord RemapFactorWord(OoFactorWord word, const std::vector<int>& list);

// Appends i for every i in 1..count whose bit i - 1 is set, the first one
// appended as -i for a negative word. Answers true only for a negative word with
// no bit set in that range (its sign could not be written).
bool FactorWordToNumbers(OoFactorWord word, int count, OoSortableArray<int>& numbers);

// The word of the numbers 1 to n found in the list (by absolute value),
// negative when a negative entry is met on the way; for a list whose entries
// all lie in 1..n, the inverse of FactorWordToNumbers. A number above 31, which
// a word cannot hold, makes word 0 and the answer false; otherwise true.
bool FactorWordFromNumbers(OoFactorWord& word, int n, const OoSortableArray<int>& numbers);

// The text of a factor-number list: "-" when the first number is negative, then
// the letters of the factors |number| - 1, in the case the letter-case table
// gives them. Serves words too long for an OoFactorWord.
std::string FactorNumbersText(const OoSortableArray<int>& numbers);

// The complete defining relation of a regular two-level fraction with k base
// factors and p = generators.size() added factors (n = k + p in all). Generator
// j is a word over position bits of the base factors; its defining word is the
// added factor (position k + j) with the generator's bits, signed like the
// generator. When remap is not empty the positions go through it (it then has to
// cover positions 0 to k + p - 1) and the words come out over design factors.
// Entry m - 1 (m = 1 .. 2^p - 1) is the product of the defining words j whose bit
// is set in m, as a factor-number list over factors 0 to n - 1; the generators'
// own words stand at entries 0, 1, 3, 7, ... The lists are not limited to 31
// factors. Throws std::invalid_argument when p is above 30.
OoZRArray<OoSortableArray<int>> BuildAliasTable(const std::vector<int>& generators, const std::vector<int>& remap,
                                                int k, int n);
