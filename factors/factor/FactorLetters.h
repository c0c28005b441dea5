#pragma once
// Factor letters: the short names under which factors are shown, written and
// read back. Factor i is the (i mod 25)-th letter of A..Z without I; factors
// 25 to 49 carry an apostrophe (A' .. Z'), factors from 50 on a double quote
// (A" .. Z"; from 75 on the double-quoted names repeat).
//
// A factor's letter is lower case when the design has more than one change
// class of factors and the factor's class is not 0. The design records the
// classes in the process-wide letter-case table below; it is written and read
// on the window thread only, without a lock.
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <string>
#include <vector>

// The letter-case table.
struct OoFactorLetterCase {
  // Runs of equal change classes along the factor list; 1 when all factors
  // share one class.
  int changeClassCount = 1;
  // Change class of every factor, in factor order.
  OoZRArray<std::int16_t> changeClasses;
};

// The process-wide table (count 1 and no classes at start).
OoFactorLetterCase& FactorLetterCase();
// Replaces the table.
void SetFactorLetterCase(int changeClassCount, const std::vector<std::int16_t>& changeClasses);
// Count 1 and no classes: every letter upper case.
void ResetFactorLetterCase();

// One factor letter: the letter, its prime mark and, for a categoric factor
// named with a level ("D[2]"), the 0-based level.
struct OoFactorLetter {
  char letter = 0;  // 'A'..'Z' or 'a'..'z'; 0 for an empty record
  char mark = 0;    // 0, '\'' or '"'
  int level = 0;

  OoFactorLetter() = default;
  // letter = upper case of ch; a blank mark means none. The letter turns lower
  // case when the letter-case table gives the factor it names a non-zero class.
  OoFactorLetter(char ch, char mark);

  // Reads "D", "c\"", "B'[3]": the first character as written, an apostrophe or
  // double quote after it as the mark, and a 1-based level in square brackets.
  // Other characters are ignored ("A2" names A). An empty text gives A.
  // Throws std::invalid_argument carrying the whole text when the brackets hold
  // no integer or one below 1.
  static OoFactorLetter Parse(const std::string& text);

  // The letter followed by its mark; empty for an empty record. The level is
  // not written.
  void ToString(std::string& out) const;
};

// The letter of factor i; an empty record for a negative index.
OoFactorLetter FactorLetterFromIndex(int i);
// Factor index named by a letter, its case ignored: A..H give 0..7, J..Z give
// 8..24, plus 25 for an apostrophe and 50 for a double quote. I itself gives 7;
// callers reject I first. A record without a letter A..Z gives -1.
int FactorIndexFromLetter(const OoFactorLetter& letter);
// OoFactorLetter::ToString as a new text.
std::string FactorLetterToString(const OoFactorLetter& letter);
// The letter text with its first character upper case (mode 0) or lower case
// (mode 1); any other mode leaves it as it is.
std::string FactorLetterWithCase(const OoFactorLetter& letter, int mode);
// "letter:text" for factor i; the text is appended as given.
std::string FactorLetterLabel(int i, const std::string& text);

// Reads a letter word such as ABC or AB'C into factor indexes (out is emptied
// first). Every letter may be followed by an apostrophe or a double quote (its
// mark), or by a blank or NUL (no mark), which is consumed with it. Returns
// false at the first character that is not a letter, or is I; the indexes read
// before it stay in out.
bool ParseFactorWord(const std::string& text, std::vector<int>& out);
