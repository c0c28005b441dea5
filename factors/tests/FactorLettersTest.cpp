/*
 * Checks how factor indexes become letters with marks and how such text is read back. An index
 * becomes an OoFactorLetter, and turning that into text applies a process-wide table that can make
 * letters lower case. The table outlives a test, so the fixture resets it before and after each
 * one.
 */
#include "factors/factor/FactorLetters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every test leaves the process-wide letter-case table as it found it.
class FactorLettersTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFactorLetterCase(); }
  void TearDown() override { ResetFactorLetterCase(); }
};

std::string Letter(int i) { return FactorLetterToString(FactorLetterFromIndex(i)); }

TEST_F(FactorLettersTest, IndexesMapToLettersWithoutIAndWithMarks) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "A"},   {7, "H"},   {8, "J"},    {23, "Y"},   {24, "Z"},   {25, "A'"},
               {33, "J'"}, {49, "Z'"}, {50, "A\""}, {74, "Z\""}, {75, "A\""}, {100, "A\""}};
  for (const auto& c : cases) EXPECT_EQ(Letter(c.index), c.text) << c.index;
  EXPECT_EQ(Letter(-1), "");
}

TEST_F(FactorLettersTest, LettersMapBackToIndexes) {
  for (int i = 0; i < 75; ++i) EXPECT_EQ(FactorIndexFromLetter(FactorLetterFromIndex(i)), i) << i;
  EXPECT_EQ(FactorIndexFromLetter(OoFactorLetter('j', 0)), 8);
  EXPECT_EQ(FactorIndexFromLetter(OoFactorLetter('Z', '\'')), 49);
  EXPECT_EQ(FactorIndexFromLetter(OoFactorLetter('A', '"')), 50);
  EXPECT_EQ(FactorIndexFromLetter(OoFactorLetter('I', 0)), 7);
  EXPECT_EQ(FactorIndexFromLetter(OoFactorLetter()), -1);
}

TEST_F(FactorLettersTest, ConstructorTakesUpperCaseAndBlankMeansNoMark) {
  const OoFactorLetter letter('c', ' ');
  EXPECT_EQ(letter.letter, 'C');
  EXPECT_EQ(letter.mark, 0);
  EXPECT_EQ(letter.level, 0);
  EXPECT_EQ(FactorLetterToString(OoFactorLetter('b', '\'')), "B'");
  EXPECT_EQ(FactorLetterToString(OoFactorLetter()), "");
}

TEST_F(FactorLettersTest, ChangeClassesMakeLettersLowerCase) {
  // The entry at a factor's index is its class: class 1 shows lower case and class 0 upper case.
  SetFactorLetterCase(2, {0, 1, 1, 0});
  EXPECT_EQ(Letter(0), "A");
  EXPECT_EQ(Letter(1), "b");
  EXPECT_EQ(Letter(2), "c");
  EXPECT_EQ(Letter(3), "D");
  // Factor 26 (B') follows its own class, which the 4-entry table does not hold.
  EXPECT_EQ(Letter(26), "B'");
  EXPECT_EQ(FactorLetterToString(OoFactorLetter('B', '\'')), "B'");
  EXPECT_EQ(FactorLetterToString(OoFactorLetter('C', 0)), "c");
  // The index ignores case.
  EXPECT_EQ(FactorIndexFromLetter(FactorLetterFromIndex(2)), 2);

  // One class run: upper case whatever the classes.
  SetFactorLetterCase(1, {0, 1, 1, 0});
  EXPECT_EQ(Letter(1), "B");

  SetFactorLetterCase(2, {0, 1, 1, 0});
  ResetFactorLetterCase();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Letter(i), std::string(1, static_cast<char>('A' + i)));
  EXPECT_EQ(FactorLetterCase().changeClassCount, 1);
  EXPECT_TRUE(FactorLetterCase().changeClasses.empty());
}

TEST_F(FactorLettersTest, CaseModesAndLabels) {
  SetFactorLetterCase(2, {0, 1});
  const OoFactorLetter b = FactorLetterFromIndex(1);
  // Mode 0 forces upper case, 1 forces lower case and 2 follows the table, where factor 1 has
  // class 1.
  EXPECT_EQ(FactorLetterWithCase(b, 0), "B");
  EXPECT_EQ(FactorLetterWithCase(FactorLetterFromIndex(25), 1), "a'");
  EXPECT_EQ(FactorLetterWithCase(b, 2), "b");
  // Factor 2 lies beyond the two-entry table and stays upper case.
  EXPECT_EQ(FactorLetterLabel(2, "Temperature"), "C:Temperature");
  EXPECT_EQ(FactorLetterLabel(1, " Time"), "b: Time");
}

TEST_F(FactorLettersTest, ParseReadsLetterMarkAndLevel) {
  const OoFactorLetter d = OoFactorLetter::Parse("D[2]");
  EXPECT_EQ(d.letter, 'D');
  EXPECT_EQ(d.mark, 0);
  // Levels are written from one and stored from zero, so "[2]" becomes 1.
  EXPECT_EQ(d.level, 1);

  const OoFactorLetter c = OoFactorLetter::Parse("c\"");
  // Parse keeps the case as written, unlike the constructor.
  EXPECT_EQ(c.letter, 'c');
  EXPECT_EQ(c.mark, '"');
  EXPECT_EQ(c.level, 0);

  EXPECT_EQ(OoFactorLetter::Parse("B'[ 3 ]").level, 2);
  EXPECT_EQ(OoFactorLetter::Parse("A2").letter, 'A');
  EXPECT_EQ(OoFactorLetter::Parse("A]x[").level, 0);  // brackets the wrong way round are ignored
  EXPECT_EQ(OoFactorLetter::Parse("").letter, 'A');

  // Zero, negative, empty, non-numeric and overflowing levels are all refused, and the exception's
  // message is the input text itself.
  for (const char* bad : {"D[0]", "D[x]", "D[]", "D[-1]", "D[2x]", "D[99999999999]"}) {
    try {
      OoFactorLetter::Parse(bad);
      ADD_FAILURE() << bad << " did not throw";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), bad);
    }
  }
}

TEST_F(FactorLettersTest, ParseFactorWordReadsLettersAndMarks) {
  std::vector<int> out;
  EXPECT_TRUE(ParseFactorWord("AB'C", out));
  // B' is 25 + 1 = 26.
  EXPECT_EQ(out, (std::vector<int>{0, 26, 2}));
  EXPECT_TRUE(ParseFactorWord("a\"b c", out));
  EXPECT_EQ(out, (std::vector<int>{50, 1, 2}));
  EXPECT_TRUE(ParseFactorWord("", out));
  EXPECT_TRUE(out.empty());

  EXPECT_FALSE(ParseFactorWord("AIB", out));
  // Reading stops at the first character that is no factor, and the factors before it stay in the
  // output.
  EXPECT_EQ(out, (std::vector<int>{0}));
  EXPECT_FALSE(ParseFactorWord("A1", out));
  // A mark needs a letter before it. The output is empty because old contents are cleared first.
  EXPECT_FALSE(ParseFactorWord("'A", out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
