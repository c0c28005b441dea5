#include "design/steps/FactorWords.h"

#include "factors/factor/FactorLetters.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace {

using Numbers = OoSortableArray<int>;

class FactorWordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFactorLetterCase(); }
  void TearDown() override { ResetFactorLetterCase(); }

  // The identity list 0 .. n - 1.
  static std::vector<int> Identity(int n) {
    std::vector<int> list(static_cast<std::size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    return list;
  }
};

TEST_F(FactorWordsTest, ParseGivesWordOrMessage) {
  struct Case {
    const char* text;
    OoFactorWord word;
    const char* message;
  };
  const std::vector<int> all = Identity(60);
  const Case cases[] = {
      {"", 0, "untouched"},
      {"-", 0, "No valid factors in entry."},
      {"- ", 0, "No valid factors in entry."},
      {"   ", 0, "No valid factors in entry."},
      {"abd", 11, "untouched"},
      {"ABD", 11, "untouched"},
      {"A B D", 11, "untouched"},
      {"AAB", 3, "untouched"},
      {"-ABC", -7, "untouched"},
      {"J", 1 << 8, "untouched"},
      {"A'", 1 << 25, "untouched"},
      {"B\"", 0, "Must contain only base factors."},  // factor 51, not in the list
      {"AB1", 0, "Illegal character: 1"},
      {"ABI", 0, "Illegal character: I"},
      {"ABi", 0, "Illegal character: i"},
      {"A-B", 0, "Illegal character: -"},
      {"A''", 0, "Illegal character: '"},
      {"A\xC3\xA9", 0, "Illegal character: \xC3\xA9"},
  };
  for (const Case& c : cases) {
    std::string message = "untouched";
    EXPECT_EQ(ParseFactorWord(static_cast<int>(all.size()), all, c.text, message, false), c.word) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
    EXPECT_EQ(ParseFactorWordQuiet(static_cast<int>(all.size()), all, c.text), c.word) << c.text;
  }
}

TEST_F(FactorWordsTest, ParseMapsLettersToPositionsOfTheList) {
  const std::vector<int> abc = {0, 1, 2};
  std::string message;
  EXPECT_EQ(ParseFactorWord(3, abc, "ABC", message, false), 7);
  EXPECT_EQ(ParseFactorWord(3, abc, "-AB", message, false), -3);
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(ParseFactorWord(3, abc, "AD", message, false), 0);
  EXPECT_EQ(message, "Must contain only base factors.");
  EXPECT_EQ(ParseFactorWord(3, abc, "AD", message, true), 0);
  EXPECT_EQ(message, "Must contain only hard-to-change base factors.");

  // Positions, not factor indices: with the list {4, 1}, E is bit 0.
  const std::vector<int> eb = {4, 1, 2};
  EXPECT_EQ(ParseFactorWord(2, eb, "BE", message, false), 3);
  // Only the first count entries take part.
  EXPECT_EQ(ParseFactorWord(2, eb, "C", message, false), 0);
  // A count beyond the list reads the list only.
  EXPECT_EQ(ParseFactorWord(10, eb, "C", message, false), 4);
}

TEST_F(FactorWordsTest, ParseRefusesPositionsAWordCannotHold) {
  const std::vector<int> all = Identity(40);
  std::string message;
  // Factor E' is 29 (position 29): bit 29 fits; F' (30) fits; G' (31) would be
  // the sign bit.
  EXPECT_EQ(ParseFactorWord(40, all, "F'", message, false), 1 << 30);
  EXPECT_EQ(ParseFactorWord(40, all, "G'", message, false), 0);
  EXPECT_EQ(message, "Must contain only base factors.");
}

TEST_F(FactorWordsTest, ParseFactorLettersReadsFactorBits) {
  EXPECT_EQ(ParseFactorLetters(4, "ABD"), 11);
  EXPECT_EQ(ParseFactorLetters(4, "-a b c"), -7);
  EXPECT_EQ(ParseFactorLetters(4, ""), 0);
  EXPECT_EQ(ParseFactorLetters(4, "ABE"), 0);  // E is factor 4
  EXPECT_EQ(ParseFactorLetters(30, "A'"), 0);  // no prime marks
  EXPECT_EQ(ParseFactorLetters(30, "AI"), 0);
  EXPECT_EQ(ParseFactorLetters(30, "A2"), 0);
  EXPECT_EQ(ParseFactorLetters(30, "Z"), 1 << 24);
}

TEST_F(FactorWordsTest, FormatWritesLettersInTheirCase) {
  OoStringArray out;
  FormatFactorWord(11, 4, out);
  FormatFactorWord(-7, 4, out);
  FormatFactorWord(0, 4, out);
  FormatFactorWord(11, 2, out);  // only bits 0 and 1 are scanned
  FormatFactorWord((1 << 25) | 1, 30, out);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], "ABD");
  EXPECT_EQ(out[1], "-ABC");
  EXPECT_EQ(out[2], "");
  EXPECT_EQ(out[3], "AB");
  EXPECT_EQ(out[4], "AA'");

  // Hard-to-change factors (class 1) are lower case when classes differ.
  SetFactorLetterCase(2, {1, 1, 0, 0});
  EXPECT_EQ(FactorWordText(15, 4), "abCD");
  EXPECT_EQ(FactorWordText(std::numeric_limits<OoFactorWord>::min(), 40), "-");
}

TEST_F(FactorWordsTest, RemapTurnsPositionsIntoFactors) {
  EXPECT_EQ(RemapFactorWord(-5, {3, 4, 6}), -72);
  EXPECT_EQ(RemapFactorWord(5, {}), 5);
  EXPECT_EQ(RemapFactorWord(8 | 1, {3, 4, 6}), 8);  // position 3 is beyond the list
  EXPECT_EQ(RemapFactorWord(1, {31}), 0);           // factor 31 would be the sign bit
  EXPECT_EQ(RemapFactorWord(2, {31, 5}), 32);       // an entry no bit needs is harmless
}

TEST_F(FactorWordsTest, NumbersBothWays) {
  struct Case {
    OoFactorWord word;
    int count;
    Numbers numbers;
  };
  const Case cases[] = {
      {11, 4, {1, 2, 4}}, {-11, 4, {-1, 2, 4}}, {7, 3, {1, 2, 3}}, {1 << 30, 31, {31}}, {0, 5, {}},
  };
  for (const Case& c : cases) {
    Numbers numbers;
    EXPECT_FALSE(FactorWordToNumbers(c.word, c.count, numbers));
    EXPECT_EQ(numbers, c.numbers) << c.word;
    OoFactorWord back = 99;
    EXPECT_TRUE(FactorWordFromNumbers(back, c.count, c.numbers));
    EXPECT_EQ(back, c.word);
  }

  // A negative word with no bit in range loses its sign: reported.
  Numbers numbers = {9};
  EXPECT_TRUE(FactorWordToNumbers(-8, 3, numbers));
  EXPECT_EQ(numbers, (Numbers{9}));  // appended to, nothing added

  // Numbers above n are not part of the word; a word cannot hold factor 32.
  OoFactorWord word = 0;
  EXPECT_TRUE(FactorWordFromNumbers(word, 3, Numbers{-1, 3, 5}));
  EXPECT_EQ(word, -5);
  EXPECT_FALSE(FactorWordFromNumbers(word, 40, Numbers{1, 32}));
  EXPECT_EQ(word, 0);
  EXPECT_EQ(FactorNumbersText(Numbers{-1, 32}), "-AG'");
  EXPECT_EQ(FactorNumbersText(Numbers{2, 9}), "BJ");
}

TEST_F(FactorWordsTest, AliasTableOfOneGenerator) {
  const auto table = BuildAliasTable({7}, {}, 3, 4);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], (Numbers{1, 2, 3, 4}));
  const auto negative = BuildAliasTable({-7}, {}, 3, 4);
  EXPECT_EQ(negative[0], (Numbers{-1, 2, 3, 4}));
}

TEST_F(FactorWordsTest, AliasTableOfTwoGenerators) {
  // k = 4, E = ABC, F = -BCD.
  const auto table = BuildAliasTable({7, -14}, {}, 4, 6);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (Numbers{1, 2, 3, 5}));
  EXPECT_EQ(table[1], (Numbers{-2, 3, 4, 6}));
  EXPECT_EQ(table[2], (Numbers{-1, 4, 5, 6}));
}

TEST_F(FactorWordsTest, AliasTableThroughARemapList) {
  // Base factors at design factors 0, 2, 4 and the added one at 5: F = ACE.
  const auto table = BuildAliasTable({7}, {0, 2, 4, 5}, 3, 6);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], (Numbers{1, 3, 5, 6}));
}

TEST_F(FactorWordsTest, AliasTableOfAFractionWiderThanAWord) {
  // 30 base factors and two added ones, factors 30 and 31: F' = AB, G' = AC.
  const auto table = BuildAliasTable({3, 5}, {}, 30, 32);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (Numbers{1, 2, 31}));
  EXPECT_EQ(table[1], (Numbers{1, 3, 32}));
  EXPECT_EQ(table[2], (Numbers{2, 3, 31, 32}));
  EXPECT_THROW(BuildAliasTable(std::vector<int>(31, 1), {}, 2, 33), std::invalid_argument);
  EXPECT_THROW(BuildAliasTable({1}, {0, 1}, 2, 3), std::invalid_argument);  // remap too short
}

}  // namespace
