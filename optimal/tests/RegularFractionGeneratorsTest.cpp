// Generator tables of the regular two-level fractions: the published rows read
// back letter for letter, every row's positions follow from the layout rule,
// every stored fraction reaches the best known resolution and no stored block
// set confounds a main effect with blocks.
#include "optimal/fractions/RegularFractionGenerators.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kLetters[] = "ABCDEFGHJKLMNOPQ";  // base factor letters, I skipped

int Mask(const std::string& letters) {
  int mask = 0;
  for (char c : letters) mask |= 1 << (std::strchr(kLetters, c) - kLetters);
  return mask;
}

// "D=AB E=AC" or "AB AC" -> the masks of the words after '='; "none" -> {}.
std::vector<int> Words(const char* text) {
  std::vector<int> words;
  std::istringstream in(text);
  for (std::string item; in >> item;) {
    if (item == "none") continue;
    const auto eq = item.find('=');
    words.push_back(Mask(eq == std::string::npos ? item : item.substr(eq + 1)));
  }
  return words;
}

FractionGeneratorRow Row(int factors, int log2Runs) {
  FractionGeneratorRow row;
  row.key = -1;
  FindFractionGenerators(FactorialGeneratorKey(factors, log2Runs), row);
  return row;
}

std::vector<int> FactorWords(const FractionGeneratorRow& row, int count, int blockingCode) {
  std::vector<int> words;
  for (int i = 0; i < count; ++i) words.push_back(GetFactorGeneratorWord(row.firstFactorWord + i, blockingCode));
  return words;
}

std::vector<int> BlockWords(int position, int count) {
  std::vector<int> words;
  for (int i = 0; i < count; ++i) words.push_back(GetBlockGeneratorWord(position + i));
  return words;
}

int MaxFactors(int p) { return p == 2 ? 3 : p == 3 ? 7 : p == 4 ? 15 : 31; }

// Largest factor count with stored words: unblocked (blocks 1) and for 2, 4
// and 8 blocks; 0 when nothing is stored for these runs.
int StoredExtent(int blocks, int p) {
  if (blocks == 1) return p <= 4 ? MaxFactors(p) : p <= 9 ? 21 : p <= 14 ? 17 : 18;
  if (p >= 5 && p <= 9) return 21;
  if (blocks == 2) return p == 3 ? 6 : p == 4 ? 14 : 0;
  if (blocks == 4) return p == 3 ? 4 : p == 4 ? 12 : 0;
  return p == 4 ? 8 : 0;
}

bool BlockingOffered(int blocks, int p, int k) { return (p >= 10 && k == p) || k <= StoredExtent(blocks, p); }

// Shortest word of the defining relation; k + 1 for a full factorial.
int Resolution(int p, const std::vector<int>& generators) {
  const int q = static_cast<int>(generators.size());
  int shortest = p + q + 1;
  for (unsigned subset = 1; subset < (1u << q); ++subset) {
    int product = 0;
    for (int i = 0; i < q; ++i)
      if (subset >> i & 1) product ^= generators[static_cast<std::size_t>(i)];
    shortest = std::min(shortest, std::popcount(subset) + std::popcount(static_cast<unsigned>(product)));
  }
  return shortest;
}

struct ListedRow {
  int factors;
  int log2Runs;
  int key;
  FractionGeneratorRow row;
  const char* words[4];   // no blocks, 2, 4, 8 blocks
  const char* blocks[3];  // 2, 4, 8 blocks
};

// The published rows, letters as printed.
// clang-format off
const ListedRow kListed[] = {
  {2, 2, 514, {514, 0, 0, 0, 0}, {"none", "none", "none", "none"}, {"none", "none", "none"}},
  {3, 2, 770, {770, 1, 0, 0, 0}, {"C=AB", "none", "none", "none"}, {"none", "none", "none"}},
  {3, 3, 771, {771, 0, 1, 2, 0}, {"none", "none", "none", "none"}, {"ABC", "AB AC", "none"}},
  {4, 3, 1027, {1027, 2, 4, 5, 0}, {"D=ABC", "D=ABC", "D=ABC", "none"}, {"AB", "AB AC", "none"}},
  {5, 3, 1283, {1283, 3, 7, 0, 0}, {"D=AB E=AC", "D=AB E=AC", "none", "none"}, {"BC", "none", "none"}},
  {6, 3, 1539, {1539, 5, 8, 0, 0}, {"D=AB E=AC F=BC", "D=AB E=AC F=BC", "none", "none"}, {"ABC", "none", "none"}},
  {7, 3, 1795, {1795, 8, 0, 0, 0}, {"D=AB E=AC F=BC G=ABC", "none", "none", "none"}, {"none", "none", "none"}},
  {4, 4, 1028, {1028, 0, 9, 10, 12}, {"none", "none", "none", "none"}, {"ABCD", "AB ACD", "AB AC AD"}},
  {5, 4, 1284, {1284, 12, 15, 16, 18}, {"E=ABCD", "E=ABC", "E=ABC", "E=ABC"}, {"ABD", "ABD ACD", "AB AC AD"}},
  {6, 4, 1540, {1540, 13, 21, 22, 24}, {"E=ABC F=BCD", "E=ABC F=ABD", "E=ABC F=ABD", "E=ABC F=ABD"},
   {"ACD", "ACD BCD", "AB AC AD"}},
  {7, 4, 1796, {1796, 15, 27, 28, 30}, {"E=ABC F=BCD G=ACD", "E=ABC F=ABD G=ACD", "E=ABC F=ABD G=ACD",
   "E=ABC F=ABD G=ACD"}, {"BCD", "AB AC", "AB AC AD"}},
  {8, 4, 2052, {2052, 18, 33, 34, 36}, {"E=ABC F=BCD G=ACD H=ABD", "E=ABC F=ABD G=ACD H=BCD",
   "E=ABC F=ABD G=ACD H=BCD", "E=ABC F=ABD G=ACD H=BCD"}, {"ABCD", "AB AC", "AB AC AD"}},
  {9, 4, 2308, {2308, 22, 39, 40, 0}, {"E=ABC F=BCD G=ACD H=ABD J=ABCD", "E=AB F=AC G=AD H=BCD J=ABCD",
   "E=AB F=AC G=AD H=BCD J=ABCD", "none"}, {"BC", "BC BD", "none"}},
  {10, 4, 2564, {2564, 27, 42, 43, 0}, {"E=ABC F=BCD G=ACD H=ABD J=ABCD K=AB", "E=AB F=AC G=BC H=AD J=BCD K=ABCD",
   "E=AB F=AC G=BC H=AD J=BCD K=ABCD", "none"}, {"BD", "ABC BD", "none"}},
  {11, 4, 2820, {2820, 33, 45, 46, 0}, {"E=ABC F=BCD G=ACD H=ABD J=ABCD K=AB L=AC",
   "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD", "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD", "none"},
   {"ABCD", "ABC ABD", "none"}},
  {12, 4, 3076, {3076, 40, 48, 49, 0}, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD",
   "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD M=ABCD", "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD M=ABCD", "none"},
   {"ABC", "ABC ABD", "none"}},
  {13, 4, 3332, {3332, 48, 51, 0, 0}, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC",
   "E=AB F=AC G=BC H=ABC J=AD K=BD L=ABD M=CD N=ACD", "none", "none"}, {"BCD", "none", "none"}},
  {14, 4, 3588, {3588, 57, 52, 0, 0}, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC O=BD",
   "E=AB F=AC G=BC H=ABC J=AD K=BD L=ABD M=CD N=ACD O=BCD", "none", "none"}, {"ABCD", "none", "none"}},
  {15, 4, 3844, {3844, 67, 0, 0, 0}, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC O=BD P=CD", "none", "none",
   "none"}, {"none", "none", "none"}},
  {5, 5, 1285, {1285, 0, 53, 54, 56}, {"none", "none", "none", "none"}, {"ABCDE", "ABC ADE", "ABC ABD ACE"}},
  {6, 5, 1541, {1541, 78, 59, 60, 62}, {"F=ABCDE", "F=ABCD", "F=ABC", "F=ABCDE"}, {"ABCE", "ABD ACE", "ABC ABD ACE"}},
  {7, 5, 1797, {1797, 79, 65, 66, 68}, {"F=ABCD G=ABCE", "F=ABCD G=ABCE", "F=ABC G=ABD", "F=ABCD G=ABCE"},
   {"ABDE", "ACD ABE", "ABDE ACDE BCDE"}},
  {8, 5, 2053, {2053, 81, 71, 72, 74}, {"F=ABC G=ABD H=BCDE", "F=ABCD G=ABCE H=ABDE", "F=ABCD G=ABCE H=ABDE",
   "F=ABC G=ABD H=ACE"}, {"ACDE", "ACDE BCDE", "ACD BCD ABCE"}},
  {9, 5, 2309, {2309, 84, 77, 78, 80}, {"F=ABCD G=ABCE H=ABDE J=ACDE", "F=ABCD G=ABCE H=ABDE J=ACDE",
   "F=ABC G=ABD H=ACE J=ADE", "F=ABC G=ABD H=ACE J=ADE"}, {"BCDE", "ACD ABE", "ACD BCD CDE"}},
  {10, 5, 2565, {2565, 88, 83, 84, 86}, {"F=ABCD G=ABCE H=ABDE J=ACDE K=BCDE", "F=ABC G=ABD H=ACE J=ADE K=ABCDE",
   "F=ABC G=ABD H=ACE J=ADE K=ABCDE", "F=ABC G=ABD H=ACD J=ABE K=ACE"}, {"ACD", "ACD BCD", "ADE BDE CDE"}},
  {6, 6, 1542, {1542, 0, 215, 216, 218}, {"none", "none", "none", "none"}, {"ABCDEF", "ABCD ABEF", "ABC ADE BDF"}},
  {7, 6, 1798, {1798, 429, 225, 226, 228}, {"G=ABCDEF", "G=ABCDE", "G=ABCD", "G=ABCDEF"},
   {"ABCF", "ABCE ABDF", "ABC ADE BDF"}},
  {8, 6, 2054, {2054, 430, 235, 236, 238}, {"G=ABCD H=ABEF", "G=ABCD H=ABEF", "G=ABCD H=ABEF", "G=ABCDE H=ABCDF"},
   {"ACDE", "ABCE ACDF", "ABEF ACEF BCDEF"}},
  {9, 6, 2310, {2310, 432, 245, 246, 248}, {"G=ABCD H=ACEF J=CDEF", "G=ABCD H=ABCE J=ADEF", "G=ABCD H=ABCE J=ADEF",
   "G=ABCD H=ABCE J=ADEF"}, {"BDEF", "BCDE ABDF", "ABDE ACDE ABCF"}},
};
// clang-format on

const int kBlockingCodes[4] = {0, 2, 4, 8};

void ExpectRow(const FractionGeneratorRow& actual, const FractionGeneratorRow& expected) {
  EXPECT_EQ(actual.key, expected.key);
  EXPECT_EQ(actual.firstFactorWord, expected.firstFactorWord);
  EXPECT_EQ(actual.firstBlock2Word, expected.firstBlock2Word);
  EXPECT_EQ(actual.firstBlock4Word, expected.firstBlock4Word);
  EXPECT_EQ(actual.firstBlock8Word, expected.firstBlock8Word);
}

}  // namespace

TEST(RegularFractionGenerators, SevenFactorsInEightRuns) {
  EXPECT_EQ(FactorialGeneratorKey(7, 3), 1795);
  const FractionGeneratorRow row = Row(7, 3);
  ExpectRow(row, {1795, 8, 0, 0, 0});
  // D = AB, E = AC, F = BC, G = ABC
  EXPECT_EQ(FactorWords(row, 4, 0), (std::vector<int>{0b011, 0b101, 0b110, 0b111}));
}

TEST(RegularFractionGenerators, KeyNotInTheTableLeavesTheRowUntouched) {
  FractionGeneratorRow row{-7, 1, 2, 3, 4};
  FindFractionGenerators(FactorialGeneratorKey(2, 3), row);  // 515: two factors in eight runs
  ExpectRow(row, {-7, 1, 2, 3, 4});
  FindFractionGenerators(FactorialGeneratorKey(32, 5), row);
  ExpectRow(row, {-7, 1, 2, 3, 4});
}

TEST(RegularFractionGenerators, PublishedRowsReadBackExactly) {
  for (const ListedRow& listed : kListed) {
    SCOPED_TRACE(std::to_string(listed.factors) + " factors, 2^" + std::to_string(listed.log2Runs) + " runs");
    EXPECT_EQ(FactorialGeneratorKey(listed.factors, listed.log2Runs), listed.key);
    const FractionGeneratorRow row = Row(listed.factors, listed.log2Runs);
    ExpectRow(row, listed.row);
    const int added = listed.factors - listed.log2Runs;
    for (int set = 0; set < 4; ++set) {
      SCOPED_TRACE(std::string("generators for blocking code ") + std::to_string(kBlockingCodes[set]));
      std::vector<int> expected = Words(listed.words[set]);
      if (expected.empty()) expected.assign(static_cast<std::size_t>(added), 0);
      EXPECT_EQ(FactorWords(row, added, kBlockingCodes[set]), expected);
    }
    const int positions[3] = {row.firstBlock2Word, row.firstBlock4Word, row.firstBlock8Word};
    for (int b = 1; b <= 3; ++b) {
      SCOPED_TRACE("block words for " + std::to_string(1 << b) + " blocks");
      const std::vector<int> expected = Words(listed.blocks[b - 1]);
      EXPECT_EQ(positions[b - 1] == 0, expected.empty());
      if (positions[b - 1] != 0) {
        EXPECT_EQ(BlockWords(positions[b - 1], b), expected);
      }
    }
  }
  // The 4-block set of 5 factors in 8 runs is empty, the others are not.
  const FractionGeneratorRow fiveInEight = Row(5, 3);
  EXPECT_EQ(FactorWords(fiveInEight, 2, 4), (std::vector<int>{0, 0}));
  EXPECT_NE(FactorWords(fiveInEight, 2, 2), (std::vector<int>{0, 0}));
}

// Factor words: consecutive in table order, k - p per key. Block words: 8- and
// 16-run keys take room only for what they offer, 32-run keys 6 words, larger
// keys 10 words (the last 4 unused).
TEST(RegularFractionGenerators, PositionsFollowTheLayoutRule) {
  int factorPosition = 1, blockPosition = 1, rows = 0, lastBlock8End = 0;
  for (int p = 2; p <= 15; ++p) {
    for (int k = p; k <= MaxFactors(p); ++k, ++rows) {
      SCOPED_TRACE(std::to_string(k) + " factors, 2^" + std::to_string(p) + " runs");
      FractionGeneratorRow expected{static_cast<std::int16_t>(k * 256 + p), 0, 0, 0, 0};
      if (k > p) expected.firstFactorWord = static_cast<std::int16_t>(factorPosition);
      factorPosition += k - p;
      const bool offered[3] = {BlockingOffered(2, p, k), BlockingOffered(4, p, k), BlockingOffered(8, p, k)};
      const int offsets[3] = {0, 1, 3};
      std::int16_t* fields[3] = {&expected.firstBlock2Word, &expected.firstBlock4Word, &expected.firstBlock8Word};
      for (int b = 0; b < 3; ++b) {
        if (!offered[b]) continue;
        if (p <= 4) {
          *fields[b] = static_cast<std::int16_t>(blockPosition);
          blockPosition += b + 1;
        } else {
          *fields[b] = static_cast<std::int16_t>(blockPosition + offsets[b]);
        }
      }
      if (p >= 5) {
        lastBlock8End = blockPosition + 5;
        blockPosition += p == 5 ? 6 : 10;
      }
      ExpectRow(Row(k, p), expected);
    }
  }
  EXPECT_EQ(rows, 261);
  EXPECT_EQ(factorPosition - 1, 2673);
  EXPECT_EQ(lastBlock8End, 2360);
}

// Every stored set holds words for exactly the keys of its extent, and every
// offered blocking has its words.
TEST(RegularFractionGenerators, StoredExtents) {
  for (int p = 2; p <= 15; ++p) {
    for (int k = p + 1; k <= MaxFactors(p); ++k) {
      SCOPED_TRACE(std::to_string(k) + " factors, 2^" + std::to_string(p) + " runs");
      const FractionGeneratorRow row = Row(k, p);
      for (int blocks : {1, 2, 4, 8}) {
        const bool stored = k <= StoredExtent(blocks, p);
        for (int word : FactorWords(row, k - p, blocks)) EXPECT_EQ(word != 0, stored) << blocks << " blocks";
      }
    }
  }
}

TEST(RegularFractionGenerators, UnblockedFractionsReachTheBestKnownResolution) {
  struct Best {
    int p;
    int fromFactors;
    int toFactors;
    int resolution;
  };
  const Best best[] = {
      {2, 3, 3, 3}, {3, 4, 4, 4},  {3, 5, 7, 3},   {4, 5, 5, 5},   {4, 6, 8, 4}, {4, 9, 15, 3},
      {5, 6, 6, 6}, {5, 7, 16, 4}, {5, 17, 21, 3}, {6, 7, 7, 7},   {6, 8, 8, 5}, {6, 9, 21, 4},
      {7, 8, 8, 8}, {7, 9, 9, 6},  {7, 10, 11, 5}, {7, 12, 21, 4},
  };
  for (const Best& b : best) {
    for (int k = b.fromFactors; k <= b.toFactors; ++k) {
      SCOPED_TRACE(std::to_string(k) + " factors, 2^" + std::to_string(b.p) + " runs");
      const std::vector<int> words = FactorWords(Row(k, b.p), k - b.p, 0);
      EXPECT_GE(Resolution(b.p, words), b.resolution);
    }
  }
  // Larger runs: one added factor is the product of all base factors
  // (resolution k); up to 2^(p-1) factors, added columns of an odd number of
  // base factors give resolution IV. Every stored set, blocked ones too, is a
  // fraction at all: distinct added columns of two or more base factors
  // (resolution III or more).
  for (int p = 2; p <= 15; ++p) {
    for (int k = p + 1; k <= StoredExtent(1, p); ++k) {
      SCOPED_TRACE(std::to_string(k) + " factors, 2^" + std::to_string(p) + " runs");
      const int resolution = Resolution(p, FactorWords(Row(k, p), k - p, 0));
      if (p >= 8 && k == p + 1) {
        EXPECT_EQ(resolution, k);
      }
      if (p >= 8 && k <= 1 << (p - 1)) {
        EXPECT_GE(resolution, 4);
      }
      for (int blocks : {1, 2, 4, 8}) {
        if (k <= StoredExtent(blocks, p)) {
          EXPECT_GE(Resolution(p, FactorWords(Row(k, p), k - p, blocks)), 3);
        }
      }
    }
  }
}

// Every product of block words is an effect that cannot be told from the
// blocks; none may be a factor's own column.
TEST(RegularFractionGenerators, NoBlockSetConfoundsAMainEffect) {
  int blockSets = 0;
  for (int p = 2; p <= 15; ++p) {
    for (int k = p; k <= MaxFactors(p); ++k) {
      const FractionGeneratorRow row = Row(k, p);
      const int positions[3] = {row.firstBlock2Word, row.firstBlock4Word, row.firstBlock8Word};
      for (int b = 1; b <= 3; ++b) {
        if (positions[b - 1] == 0) continue;
        SCOPED_TRACE(std::to_string(k) + " factors, 2^" + std::to_string(p) + " runs, " + std::to_string(1 << b) +
                     " blocks");
        ++blockSets;
        std::vector<int> columns;
        for (int i = 0; i < p; ++i) columns.push_back(1 << i);
        for (int word : FactorWords(row, k - p, 1 << b)) columns.push_back(word);
        const std::vector<int> blockWords = BlockWords(positions[b - 1], b);
        for (unsigned subset = 1; subset < (1u << b); ++subset) {
          int effect = 0;
          for (int i = 0; i < b; ++i)
            if (subset >> i & 1) effect ^= blockWords[static_cast<std::size_t>(i)];
          EXPECT_NE(effect, 0) << "dependent block words";
          for (int column : columns) EXPECT_NE(effect, column) << "main effect in blocks";
        }
      }
    }
  }
  // 4 + 2 blocked sets in 8 runs, 11 + 9 + 5 in 16 runs, 3 x (17 + 16 + 15 + 14 + 13) for 32 to 512 runs, and
  // 3 for each full factorial of 1024 runs and more.
  EXPECT_EQ(blockSets, 6 + 25 + 3 * 75 + 3 * 6);
}
