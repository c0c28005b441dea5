// Offline search for the generator tables of the regular two-level fractions.
//
// Writes optimal/fractions/RegularFractionGeneratorData.cpp to standard output (run it
// through scripts/make-fraction-tables, not by hand). The program is not part
// of the build: it depends on nothing but the standard library and its output
// is checked in.
//
// Layout of the tables:
//   - index: one row {key, F, B2, B4, B8} per key factors x 256 + log2 runs,
//     ordered by log2 runs p = 2..15, then factors k = p..kMax(p) (3, 7, 15,
//     then 31);
//   - factor words: every key with k > p owns k - p consecutive positions in
//     table order (also keys whose words are all 0); F = 0 for full factorials;
//   - block words: 8- and 16-run keys take room only for the blockings they
//     offer (1, 2 and 3 words for 2, 4 and 8 blocks); 32-run keys take 6 words;
//     keys of 64 runs and more take 10 (4 unused after the 8-block words).
//     A row's B2, B4, B8 are 0 where that blocking is not offered.
//
// Content: the rows of the fixed table below are taken as they stand. Every
// other stored key is searched: among generator sets over the base factors,
// the one with the lexicographically smallest word-length pattern (A3, A4,
// ...) of its defining relation, which is the highest resolution and then the
// fewest shortest words (minimum aberration). For a blocked set, generators
// and block words are searched together and ranked by
//   (main effects confounded with blocks, A3, two-factor interactions
//    confounded with blocks, A4, three-factor interactions confounded with
//    blocks, A5, A6, ...),
// so no main effect falls on a block effect when that can be avoided (it can
// for every stored key) and two-factor interactions do only where they must.
//
// The search is a greedy construction followed by swap moves (one generator or
// one block word exchanged for another column) until no move improves, from
// several starts: all columns, odd-weight columns only (a resolution IV
// construction whenever k <= 2^(p-1)) and a few random starts of a fixed seed,
// so the output is the same on every run.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Word = std::uint32_t;
using Score = std::vector<long long>;

constexpr int kSets = 4;  // unblocked, 2, 4 and 8 blocks
constexpr int kBlockWordsOfSet[kSets] = {0, 1, 2, 3};
constexpr int kFactorArraySize = 2680;
constexpr int kBlockArraySize = 2368;
constexpr int kIndexRows = 261;

const char kLetters[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

int MaxFactors(int p) { return p == 2 ? 3 : p == 3 ? 7 : p == 4 ? 15 : 31; }

// Largest factor count with stored words for a set (0 unblocked, 1..3 for 2, 4
// and 8 blocks); 0 when the set holds nothing for these runs. Full factorials
// of 1024 runs and more hold block words only (see BlockOffered).
int StoredExtent(int set, int p) {
  if (set == 0) {
    if (p <= 4) return MaxFactors(p);
    if (p <= 9) return 21;
    if (p <= 14) return 17;
    return 18;
  }
  if (p >= 5 && p <= 9) return 21;
  if (set == 1) return p == 3 ? 6 : p == 4 ? 14 : 0;
  if (set == 2) return p == 3 ? 4 : p == 4 ? 12 : 0;
  return p == 4 ? 8 : 0;
}

bool BlockOffered(int set, int p, int k) {
  if (set == 0) return false;
  if (p >= 10 && k == p) return true;
  return k <= StoredExtent(set, p);
}

// ---------------------------------------------------------------- fixed rows

struct FixedRow {
  int k, p;
  int F, B2, B4, B8;
  const char* words[kSets];  // generators "D=AB E=AC", or "none"
  const char* blocks[3];     // block words "AB AC", or "none"
};

// clang-format off
const FixedRow kFixedRows[] = {
  {2, 2, 0, 0, 0, 0, {"none", "none", "none", "none"}, {"none", "none", "none"}},
  {3, 2, 1, 0, 0, 0, {"C=AB", "none", "none", "none"}, {"none", "none", "none"}},
  {3, 3, 0, 1, 2, 0, {"none", "none", "none", "none"}, {"ABC", "AB AC", "none"}},
  {4, 3, 2, 4, 5, 0, {"D=ABC", "D=ABC", "D=ABC", "none"}, {"AB", "AB AC", "none"}},
  {5, 3, 3, 7, 0, 0, {"D=AB E=AC", "D=AB E=AC", "none", "none"}, {"BC", "none", "none"}},
  {6, 3, 5, 8, 0, 0, {"D=AB E=AC F=BC", "D=AB E=AC F=BC", "none", "none"}, {"ABC", "none", "none"}},
  {7, 3, 8, 0, 0, 0, {"D=AB E=AC F=BC G=ABC", "none", "none", "none"}, {"none", "none", "none"}},
  {4, 4, 0, 9, 10, 12, {"none", "none", "none", "none"}, {"ABCD", "AB ACD", "AB AC AD"}},
  {5, 4, 12, 15, 16, 18, {"E=ABCD", "E=ABC", "E=ABC", "E=ABC"}, {"ABD", "ABD ACD", "AB AC AD"}},
  {6, 4, 13, 21, 22, 24, {"E=ABC F=BCD", "E=ABC F=ABD", "E=ABC F=ABD", "E=ABC F=ABD"}, {"ACD", "ACD BCD", "AB AC AD"}},
  {7, 4, 15, 27, 28, 30, {"E=ABC F=BCD G=ACD", "E=ABC F=ABD G=ACD", "E=ABC F=ABD G=ACD", "E=ABC F=ABD G=ACD"},
   {"BCD", "AB AC", "AB AC AD"}},
  {8, 4, 18, 33, 34, 36, {"E=ABC F=BCD G=ACD H=ABD", "E=ABC F=ABD G=ACD H=BCD", "E=ABC F=ABD G=ACD H=BCD",
   "E=ABC F=ABD G=ACD H=BCD"}, {"ABCD", "AB AC", "AB AC AD"}},
  {9, 4, 22, 39, 40, 0, {"E=ABC F=BCD G=ACD H=ABD J=ABCD", "E=AB F=AC G=AD H=BCD J=ABCD",
   "E=AB F=AC G=AD H=BCD J=ABCD", "none"}, {"BC", "BC BD", "none"}},
  {10, 4, 27, 42, 43, 0, {"E=ABC F=BCD G=ACD H=ABD J=ABCD K=AB", "E=AB F=AC G=BC H=AD J=BCD K=ABCD",
   "E=AB F=AC G=BC H=AD J=BCD K=ABCD", "none"}, {"BD", "ABC BD", "none"}},
  {11, 4, 33, 45, 46, 0, {"E=ABC F=BCD G=ACD H=ABD J=ABCD K=AB L=AC", "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD",
   "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD", "none"}, {"ABCD", "ABC ABD", "none"}},
  {12, 4, 40, 48, 49, 0, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD",
   "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD M=ABCD", "E=AB F=AC G=BC H=AD J=BD K=ACD L=BCD M=ABCD", "none"},
   {"ABC", "ABC ABD", "none"}},
  {13, 4, 48, 51, 0, 0, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC",
   "E=AB F=AC G=BC H=ABC J=AD K=BD L=ABD M=CD N=ACD", "none", "none"}, {"BCD", "none", "none"}},
  {14, 4, 57, 52, 0, 0, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC O=BD",
   "E=AB F=AC G=BC H=ABC J=AD K=BD L=ABD M=CD N=ACD O=BCD", "none", "none"}, {"ABCD", "none", "none"}},
  {15, 4, 67, 0, 0, 0, {"E=ABC F=ABD G=ACD H=BCD J=ABCD K=AB L=AC M=AD N=BC O=BD P=CD", "none", "none", "none"},
   {"none", "none", "none"}},
  {5, 5, 0, 53, 54, 56, {"none", "none", "none", "none"}, {"ABCDE", "ABC ADE", "ABC ABD ACE"}},
  {6, 5, 78, 59, 60, 62, {"F=ABCDE", "F=ABCD", "F=ABC", "F=ABCDE"}, {"ABCE", "ABD ACE", "ABC ABD ACE"}},
  {7, 5, 79, 65, 66, 68, {"F=ABCD G=ABCE", "F=ABCD G=ABCE", "F=ABC G=ABD", "F=ABCD G=ABCE"},
   {"ABDE", "ACD ABE", "ABDE ACDE BCDE"}},
  {8, 5, 81, 71, 72, 74, {"F=ABC G=ABD H=BCDE", "F=ABCD G=ABCE H=ABDE", "F=ABCD G=ABCE H=ABDE", "F=ABC G=ABD H=ACE"},
   {"ACDE", "ACDE BCDE", "ACD BCD ABCE"}},
  {9, 5, 84, 77, 78, 80, {"F=ABCD G=ABCE H=ABDE J=ACDE", "F=ABCD G=ABCE H=ABDE J=ACDE", "F=ABC G=ABD H=ACE J=ADE",
   "F=ABC G=ABD H=ACE J=ADE"}, {"BCDE", "ACD ABE", "ACD BCD CDE"}},
  {10, 5, 88, 83, 84, 86, {"F=ABCD G=ABCE H=ABDE J=ACDE K=BCDE", "F=ABC G=ABD H=ACE J=ADE K=ABCDE",
   "F=ABC G=ABD H=ACE J=ADE K=ABCDE", "F=ABC G=ABD H=ACD J=ABE K=ACE"}, {"ACD", "ACD BCD", "ADE BDE CDE"}},
  {6, 6, 0, 215, 216, 218, {"none", "none", "none", "none"}, {"ABCDEF", "ABCD ABEF", "ABC ADE BDF"}},
  {7, 6, 429, 225, 226, 228, {"G=ABCDEF", "G=ABCDE", "G=ABCD", "G=ABCDEF"}, {"ABCF", "ABCE ABDF", "ABC ADE BDF"}},
  {8, 6, 430, 235, 236, 238, {"G=ABCD H=ABEF", "G=ABCD H=ABEF", "G=ABCD H=ABEF", "G=ABCDE H=ABCDF"},
   {"ACDE", "ABCE ACDF", "ABEF ACEF BCDEF"}},
  {9, 6, 432, 245, 246, 248, {"G=ABCD H=ACEF J=CDEF", "G=ABCD H=ABCE J=ADEF", "G=ABCD H=ABCE J=ADEF",
   "G=ABCD H=ABCE J=ADEF"}, {"BDEF", "BCDE ABDF", "ABDE ACDE ABCF"}},
};
// clang-format on

Word ParseLetters(const std::string& text) {
  Word w = 0;
  for (char c : text) {
    const char* at = std::strchr(kLetters, c);
    if (!at || !c) {
      std::fprintf(stderr, "bad letter in %s\n", text.c_str());
      std::exit(1);
    }
    w |= Word{1} << (at - kLetters);
  }
  return w;
}

// "D=AB E=AC" -> {AB, AC}; "AB AC" -> {AB, AC}; "none" -> {}.
std::vector<Word> ParseWords(const char* text) {
  std::vector<Word> words;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    if (item == "none") continue;
    const auto eq = item.find('=');
    words.push_back(ParseLetters(eq == std::string::npos ? item : item.substr(eq + 1)));
  }
  return words;
}

std::string Letters(Word w) {
  std::string s;
  for (int i = 0; i < 25; ++i)
    if (w >> i & 1) s += kLetters[i];
  return s;
}

// ---------------------------------------------------------------- scoring

struct Problem {
  int p = 0;
  int k = 0;
  int m = 0;  // block words
};

struct Solution {
  std::vector<Word> generators;
  std::vector<Word> blocks;
  Score score;
};

bool BlocksIndependent(const std::vector<Word>& b) {
  Word span[8] = {0};
  int n = 1;
  for (Word w : b) {
    for (int i = 0; i < n; ++i)
      if (span[i] == w) return false;
    for (int i = 0; i < n; ++i) span[n + i] = span[i] ^ w;
    n *= 2;
  }
  return true;
}

class Scorer {
 public:
  explicit Scorer(const Problem& problem) : m_problem(problem), m_inBlocks(std::size_t{1} << problem.p, 0) {}

  // Lexicographically smaller is better. Generators must be distinct columns
  // of at least two base factors.
  Score Evaluate(const std::vector<Word>& generators, const std::vector<Word>& blocks) {
    const int q = static_cast<int>(generators.size());
    const int k = m_problem.p + q;
    std::vector<long long> A(static_cast<std::size_t>(k) + 2, 0);
    Word current = 0;
    int members = 0;
    std::uint32_t in = 0;
    for (std::uint32_t i = 1; i < (std::uint32_t{1} << q); ++i) {
      const int bit = std::countr_zero(i);
      current ^= generators[static_cast<std::size_t>(bit)];
      in ^= std::uint32_t{1} << bit;
      members += (in >> bit & 1) ? 1 : -1;
      ++A[static_cast<std::size_t>(members + std::popcount(current))];
    }
    Score s;
    if (blocks.empty()) {
      for (int j = 3; j <= k; ++j) s.push_back(A[static_cast<std::size_t>(j)]);
      return s;
    }
    // Block effects: every nonzero product of block words.
    std::vector<Word> effects;
    for (std::uint32_t i = 1; i < (std::uint32_t{1} << blocks.size()); ++i) {
      Word w = 0;
      for (std::size_t j = 0; j < blocks.size(); ++j)
        if (i >> j & 1) w ^= blocks[j];
      effects.push_back(w);
    }
    for (Word w : effects) m_inBlocks[w] = 1;
    std::vector<Word> f;
    for (int i = 0; i < m_problem.p; ++i) f.push_back(Word{1} << i);
    f.insert(f.end(), generators.begin(), generators.end());
    long long b1 = 0, b2 = 0, b3 = 0;
    for (int a = 0; a < k; ++a) {
      b1 += m_inBlocks[f[a]];
      for (int b = a + 1; b < k; ++b) {
        const Word ab = f[a] ^ f[b];
        b2 += m_inBlocks[ab];
        for (int c = b + 1; c < k; ++c) b3 += m_inBlocks[ab ^ f[c]];
      }
    }
    for (Word w : effects) m_inBlocks[w] = 0;
    s = {b1, A[3], b2, A[4], b3};
    for (int j = 5; j <= k; ++j) s.push_back(A[static_cast<std::size_t>(j)]);
    return s;
  }

 private:
  Problem m_problem;
  std::vector<char> m_inBlocks;
};

// ---------------------------------------------------------------- search

class Search {
 public:
  explicit Search(const Problem& problem) : m_problem(problem), m_scorer(problem) {
    for (Word c = 1; c < (Word{1} << problem.p); ++c)
      if (std::popcount(c) >= 2) m_columns.push_back(c);
  }

  Solution Run() {
    const int q = m_problem.k - m_problem.p;
    Solution best;
    auto consider = [&](Solution s) {
      Improve(s);
      if (best.score.empty() || s.score < best.score) best = std::move(s);
    };
    std::vector<Word> allWords, odd, even;
    for (Word c = 1; c < (Word{1} << m_problem.p); ++c) allWords.push_back(c);
    for (Word c : m_columns) (std::popcount(c) % 2 == 1 ? odd : even).push_back(c);
    consider(Greedy(m_columns, allWords));
    if (static_cast<int>(odd.size()) >= q) {
      consider(Greedy(odd, allWords));
      // Odd generators with even block words: no block effect can fall on a
      // main effect, where a greedy choice of block words may run into a dead end.
      if (m_problem.m > 0) consider(Greedy(odd, even));
    }
    std::mt19937 random(static_cast<unsigned>(m_problem.p * 1000 + m_problem.k * 10 + m_problem.m));
    const int starts = q == 0 ? 2 : 8;
    for (int start = 0; start < starts; ++start) {
      Solution s;
      std::vector<Word> pool = m_columns;
      std::shuffle(pool.begin(), pool.end(), random);
      s.generators.assign(pool.begin(), pool.begin() + q);
      s.blocks = RandomBlocks(random);
      s.score = m_scorer.Evaluate(s.generators, s.blocks);
      consider(std::move(s));
    }
    return best;
  }

 private:
  std::vector<Word> RandomBlocks(std::mt19937& random) {
    std::vector<Word> b;
    std::uniform_int_distribution<Word> pick(1, (Word{1} << m_problem.p) - 1);
    while (static_cast<int>(b.size()) < m_problem.m) {
      b.push_back(pick(random));
      if (!BlocksIndependent(b)) b.pop_back();
    }
    return b;
  }

  // Adds one generator at a time, each the column that scores best with those
  // chosen so far (unblocked), then one block word at a time.
  Solution Greedy(const std::vector<Word>& columns, const std::vector<Word>& blockWords) {
    const int q = m_problem.k - m_problem.p;
    Solution s;
    Scorer partial(m_problem);
    for (int i = 0; i < q; ++i) {
      Score bestScore;
      Word bestColumn = 0;
      for (Word c : columns) {
        if (std::find(s.generators.begin(), s.generators.end(), c) != s.generators.end()) continue;
        s.generators.push_back(c);
        Score sc = partial.Evaluate(s.generators, {});
        s.generators.pop_back();
        if (bestScore.empty() || sc < bestScore) {
          bestScore = sc;
          bestColumn = c;
        }
      }
      s.generators.push_back(bestColumn);
    }
    for (int j = 0; j < m_problem.m; ++j) {
      Score bestScore;
      Word bestWord = 0;
      for (Word c : blockWords) {
        s.blocks.push_back(c);
        if (BlocksIndependent(s.blocks)) {
          Score sc = m_scorer.Evaluate(s.generators, s.blocks);
          if (bestScore.empty() || sc < bestScore) {
            bestScore = sc;
            bestWord = c;
          }
        }
        s.blocks.pop_back();
      }
      s.blocks.push_back(bestWord);
    }
    s.score = m_scorer.Evaluate(s.generators, s.blocks);
    return s;
  }

  // Swap moves until none improves the score.
  void Improve(Solution& s) {
    for (bool improved = true; improved;) {
      improved = false;
      for (std::size_t i = 0; i < s.generators.size(); ++i) {
        for (Word c : m_columns) {
          if (std::find(s.generators.begin(), s.generators.end(), c) != s.generators.end()) continue;
          const Word old = s.generators[i];
          s.generators[i] = c;
          Score sc = m_scorer.Evaluate(s.generators, s.blocks);
          if (sc < s.score) {
            s.score = std::move(sc);
            improved = true;
          } else {
            s.generators[i] = old;
          }
        }
      }
      for (std::size_t j = 0; j < s.blocks.size(); ++j) {
        for (Word c = 1; c < (Word{1} << m_problem.p); ++c) {
          const Word old = s.blocks[j];
          s.blocks[j] = c;
          if (BlocksIndependent(s.blocks)) {
            Score sc = m_scorer.Evaluate(s.generators, s.blocks);
            if (sc < s.score) {
              s.score = std::move(sc);
              improved = true;
              continue;
            }
          }
          s.blocks[j] = old;
        }
      }
    }
  }

  Problem m_problem;
  Scorer m_scorer;
  std::vector<Word> m_columns;
};

// ---------------------------------------------------------------- tables

struct Key {
  int p = 0;
  int k = 0;
  int F = 0, B[3] = {0, 0, 0};
  std::vector<Word> words[kSets];  // k - p words, or empty when not stored
  std::vector<Word> blocks[3];
};

const FixedRow* FindFixed(int p, int k) {
  for (const FixedRow& r : kFixedRows)
    if (r.p == p && r.k == k) return &r;
  return nullptr;
}

void Layout(std::vector<Key>& keys) {
  int factorPosition = 1, blockPosition = 1;
  for (Key& key : keys) {
    const int q = key.k - key.p;
    key.F = q > 0 ? factorPosition : 0;
    factorPosition += q;
    if (key.p <= 4) {
      for (int set = 1; set < kSets; ++set) {
        key.B[set - 1] = BlockOffered(set, key.p, key.k) ? blockPosition : 0;
        if (key.B[set - 1]) blockPosition += set;
      }
    } else {
      for (int set = 1; set < kSets; ++set)
        key.B[set - 1] = BlockOffered(set, key.p, key.k) ? blockPosition + (set == 1 ? 0 : set == 2 ? 1 : 3) : 0;
      blockPosition += key.p == 5 ? 6 : 10;
    }
  }
  if (factorPosition - 1 != 2673 || blockPosition - 1 != 2364) {
    std::fprintf(stderr, "layout ends at %d and %d\n", factorPosition - 1, blockPosition - 1);
    std::exit(1);
  }
}

void Check(bool ok, const char* what, const Key& key) {
  if (!ok) {
    std::fprintf(stderr, "%s: %d factors in 2^%d runs\n", what, key.k, key.p);
    std::exit(1);
  }
}

// A comment of space-separated items, wrapped to stay within 120 columns.
void EmitComment(const char* indent, const std::string& text) {
  std::istringstream in(text);
  std::string line, item;
  while (in >> item) {
    if (!line.empty() && line.size() + 1 + item.size() > 100) {
      std::printf("%s// %s\n", indent, line.c_str());
      line = "  ";
    }
    line += (line.empty() || line == "  " ? "" : " ") + item;
  }
  if (!line.empty()) std::printf("%s// %s\n", indent, line.c_str());
}

// Numbers, 16 to a line.
void EmitNumbers(const char* indent, const std::vector<int>& numbers) {
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::printf("%s%d,", i % 16 == 0 ? indent : " ", numbers[i]);
    if (i % 16 == 15 || i + 1 == numbers.size()) std::printf("\n");
  }
}

std::string SetName(int set) { return set == 0 ? "no blocks" : std::to_string(1 << set) + " blocks"; }

void Emit(const std::vector<Key>& keys) {
  std::printf(
      "// Generator tables of the regular two-level fractions. Generated by\n"
      "// scripts/make-fraction-tables (scripts/fraction-generator-search.cpp): edit\n"
      "// the search, not this file.\n"
      "#include \"optimal/fractions/RegularFractionGeneratorData.h\"\n\n"
      "// clang-format off\n");
  std::printf("const FractionGeneratorRow kFractionGeneratorIndex[kFractionGeneratorRows] = {\n");
  for (const Key& key : keys)
    std::printf("    {%d, %d, %d, %d, %d},  // %d factors, %d runs\n", key.k * 256 + key.p, key.F, key.B[0], key.B[1],
                key.B[2], key.k, 1 << key.p);
  std::printf("};\n\n");

  std::printf("const std::uint16_t kFactorGeneratorWords[4][kFactorGeneratorPositions] = {\n");
  for (int set = 0; set < kSets; ++set) {
    std::printf("    {  // %s\n", SetName(set).c_str());
    int written = 0;
    for (const Key& key : keys) {
      const int q = key.k - key.p;
      if (q == 0) continue;
      std::string comment;
      if (key.words[set].empty()) {
        comment = "none";
      } else {
        for (int i = 0; i < q; ++i)
          comment += (i ? " " : "") + std::string(1, kLetters[key.p + i]) + "=" + Letters(key.words[set][i]);
      }
      EmitComment("        ", std::to_string(key.k) + " factors, " + std::to_string(1 << key.p) + " runs (" +
                                  std::to_string(key.F) + "): " + comment);
      std::vector<int> numbers;
      for (int i = 0; i < q; ++i) numbers.push_back(key.words[set].empty() ? 0 : static_cast<int>(key.words[set][i]));
      EmitNumbers("        ", numbers);
      written += q;
    }
    std::printf("        // unused\n");
    EmitNumbers("        ", std::vector<int>(static_cast<std::size_t>(kFactorArraySize - written), 0));
    std::printf("    },\n");
  }
  std::printf("};\n\n");

  std::printf("const std::uint16_t kBlockGeneratorWords[kBlockGeneratorPositions] = {\n");
  int written = 0;
  for (const Key& key : keys) {
    const int room = key.p <= 4 ? (key.B[0] ? 1 : 0) + (key.B[1] ? 2 : 0) + (key.B[2] ? 3 : 0) : key.p == 5 ? 6 : 10;
    if (room == 0) continue;
    std::string comment;
    for (int set = 1; set < kSets; ++set) {
      comment += (set > 1 ? "; " : "") + std::to_string(1 << set) + ":";
      if (key.blocks[set - 1].empty()) comment += " none";
      for (Word w : key.blocks[set - 1]) comment += " " + Letters(w);
    }
    EmitComment("    ", std::to_string(key.k) + " factors, " + std::to_string(1 << key.p) + " runs: " + comment);
    std::vector<int> numbers;
    for (int set = 1; set < kSets; ++set) {
      if (key.p <= 4 && !key.B[set - 1]) continue;
      for (int i = 0; i < set; ++i)
        numbers.push_back(
            key.blocks[set - 1].empty() ? 0 : static_cast<int>(key.blocks[set - 1][static_cast<std::size_t>(i)]));
    }
    if (key.p >= 6) numbers.insert(numbers.end(), 4, 0);
    EmitNumbers("    ", numbers);
    written += room;
  }
  std::printf("    // unused\n");
  EmitNumbers("    ", std::vector<int>(static_cast<std::size_t>(kBlockArraySize - written), 0));
  std::printf("};\n// clang-format on\n");
}

}  // namespace

int main() {
  std::vector<Key> keys;
  for (int p = 2; p <= 15; ++p)
    for (int k = p; k <= MaxFactors(p); ++k) {
      Key key;
      key.p = p;
      key.k = k;
      keys.push_back(key);
    }
  if (static_cast<int>(keys.size()) != kIndexRows) return 1;
  Layout(keys);

  struct Job {
    std::size_t key;
    int set;
  };
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Key& key = keys[i];
    if (const FixedRow* fixed = FindFixed(key.p, key.k)) {
      Check(fixed->F == key.F && fixed->B2 == key.B[0] && fixed->B4 == key.B[1] && fixed->B8 == key.B[2],
            "fixed row off the layout", key);
      for (int set = 0; set < kSets; ++set) key.words[set] = ParseWords(fixed->words[set]);
      for (int set = 1; set < kSets; ++set) key.blocks[set - 1] = ParseWords(fixed->blocks[set - 1]);
      continue;
    }
    for (int set = 0; set < kSets; ++set) {
      const bool words = key.k > key.p && key.k <= StoredExtent(set, key.p);
      if (words || BlockOffered(set, key.p, key.k)) jobs.push_back({i, set});
    }
  }

  std::atomic<std::size_t> next{0};
  std::mutex lock;
  auto worker = [&]() {
    for (std::size_t j; (j = next++) < jobs.size();) {
      Key& key = keys[jobs[j].key];
      const int set = jobs[j].set;
      Search search(Problem{key.p, key.k, kBlockWordsOfSet[set]});
      Solution s = search.Run();
      std::lock_guard<std::mutex> guard(lock);
      if (key.k > key.p) key.words[set] = s.generators;
      if (set > 0) key.blocks[set - 1] = s.blocks;
      std::string score;
      for (long long v : s.score) score += " " + std::to_string(v);
      std::fprintf(stderr, "%2d factors 2^%-2d %-9s:%s\n", key.k, key.p, SetName(set).c_str(), score.c_str());
    }
  };
  const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  for (const Key& key : keys) {
    for (int set = 0; set < kSets; ++set)
      Check(key.words[set].empty() || static_cast<int>(key.words[set].size()) == key.k - key.p, "word count", key);
    for (int set = 1; set < kSets; ++set)
      Check(key.blocks[set - 1].empty() == (key.B[set - 1] == 0), "block words against the row", key);
  }
  Emit(keys);
  return 0;
}
