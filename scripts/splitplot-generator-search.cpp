// Offline search for the split-plot generator catalogue.
//
// Writes design/catalogues/SplitPlotGeneratorTable.cpp to standard output (run
// it through scripts/make-splitplot-generators, not by hand). The program is
// not part of the build: it depends on nothing but the standard library and
// its output is checked in.
//
// A row is a two-level fractional-factorial split-plot design: 2^p runs, k
// factors of which w are hard to change (whole-plot factors), q generators
// whose generated factor is a whole-plot factor and s = k - q - p generators
// whose generated factor is a subplot factor. The w - q whole-plot base
// factors and the p - (w - q) subplot base factors span the runs. Factors are
// ordered whole-plot base, whole-plot generated, subplot base, subplot
// generated; whole-plot letters are written in lower case.
//
// Content: the rows of the fixed table below are taken as they stand. Every
// other key is searched:
//   - the generators: among the sets that respect the split-plot restrictions
//     (a whole-plot generator is a word of whole-plot base factors, a subplot
//     generator holds at least one subplot base factor), the one with the
//     lexicographically smallest word-length pattern (A3, A4, ...) of its
//     defining relation: the highest resolution, then the fewest shortest words
//     (minimum aberration);
//   - where the key offers a grouping alternative (extra flag 1), the
//     generators and one extra group word searched together. The group word
//     splits every whole plot in two; the effects that then fall into the
//     whole-plot error stratum (those aliased with the group word times a
//     whole-plot word) are counted by length and ranked with the defining
//     relation as (main effects in the stratum, A3, two-factor interactions in
//     the stratum, A4, ...), so that no main effect lands on the whole-plot
//     error where that can be avoided.
// Small cases are searched exhaustively; the others by a greedy start and swap
// moves (one generator or the group word exchanged for another column) until
// no move improves, from several starts of a fixed seed per key, so the output
// is the same on every run. The log (standard error) lists every printed row
// of at most 64 runs whose printed generators have another word-length
// pattern than the search finds.
//
// --cache DIR keeps the result of every key in DIR (named with --tag, which
// the wrapper sets to a digest of this source), so that an interrupted run
// resumes where it stopped.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Word = std::uint32_t;
using Score = std::vector<int>;

const char kLetters[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
const char* const kSearchNote = "Minimum-aberration search";

// ---------------------------------------------------------------- keys

// Whole-plot factors / whole-plot generators for each factor count, in table
// order, per run count.
struct KeyList {
  int runs;
  const char* text;  // "k: w/q w/q; k: ..."
};

// clang-format off
const KeyList kKeyLists[] = {
  {4, "2: 1/0"},
  {8, "3: 1/0 2/0; 4: 1/0 2/0; 5: 1/0 2/0 3/1; 6: 1/0 2/0 3/1; 7: 1/0 3/1"},
  {16, "4: 1/0 2/0 3/0; 5: 1/0 2/0 3/0 4/1; 6: 1/0 2/0 3/0 3/1 4/1 5/2; 7: 1/0 2/0 3/0 3/1 4/1 5/2 6/3; "
       "8: 1/0 2/0 3/0 3/1 4/1 5/2 6/3 7/4; 9: 1/0 2/0 3/0 3/1 4/1 5/2 6/3 7/4; 10: 1/0 2/0 3/0 3/1 4/1 5/2 6/3 7/4; "
       "11: 1/0 2/0 3/0 3/1 4/1 5/2 6/3 7/4; 12: 1/0 2/0 3/1 4/1 5/2 6/3 7/4; 13: 1/0 2/0 3/1 5/2 6/3 7/4; "
       "14: 1/0 2/0 3/1 6/3 7/4; 15: 1/0 3/1 7/4"},
  {32, "5: 1/0 2/0 3/0 4/0; 6: 1/0 2/0 3/0 4/0; 7: 1/0 2/0 3/0 3/1 4/0 4/1 5/1; 8: 1/0 2/0 3/0 4/0 4/1 5/1 5/2 6/2; "
       "9: 1/0 2/0 3/0 3/1 4/0 4/1 5/1 5/2 6/2 6/3 7/3; 10: 1/0 2/0 3/0 3/1 4/0 4/1 5/1 5/2 6/2 6/3 7/3 8/4 7/4; "
       "11: 1/0 2/0 3/0 4/0 4/1 5/1 6/2 7/3; 12: 1/0 2/0 3/0 4/0 4/1 5/1 6/2 7/3 8/4; "
       "13: 1/0 2/0 3/0 4/1 6/2 7/3 8/4; 14: 1/0 2/0 3/0 4/1 7/3 8/4; 15: 4/1 8/4"},
  {64, "6: 1/0 2/0 3/0 4/0 5/0; 7: 1/0 2/0 3/0 4/0 5/0 5/1 6/1; 8: 1/0 2/0 3/0 4/0 5/0 5/1 6/1; "
       "9: 1/0 2/0 3/0 4/0 4/1 5/0 5/1 6/1 7/2; 10: 1/0 2/0 3/0 4/0 5/1 6/1; "
       "11: 1/0 2/0 3/0 4/0 4/1 5/1 6/1 7/2 8/3; 12: 1/0 2/0 3/0 4/0 4/1 5/1 7/2 8/3; "
       "13: 1/0 2/0 3/0 4/0 4/1 5/1 7/2 9/4; 14: 1/0 2/0 3/0 4/0 4/1 5/1 7/2 7/3 9/4 12/7; "
       "15: 1/0 2/0 3/0 4/0 4/1 5/0 6/2 7/3 10/5 11/6"},
  {128, "7: 1/0 2/0 3/0 4/0 5/0; 8: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1; 9: 1/0 2/0 3/0 4/0 5/0 5/1 6/1 7/1; "
        "10: 1/0 2/0 3/0 4/0 5/1 6/1 7/1 8/2; 11: 1/0 2/0 3/0 4/0 5/1 6/1 7/1 8/2 9/3; "
        "12: 1/0 2/0 3/0 4/0 5/1 6/1 7/1 7/2 8/2 9/3 10/4; 13: 1/0 2/0 3/0 4/0 5/1 6/1 7/2 8/2 8/3 9/3 10/4 11/5; "
        "14: 1/0 2/0 3/0 4/0 5/1 6/1 7/2 8/2 9/3 10/4 11/5 12/6; "
        "15: 1/0 2/0 3/0 4/0 5/1 6/1 7/2 8/2 8/3 9/3 10/4 11/5 12/6 13/7"},
  {256, "8: 1/0 2/0 3/0 4/0 5/0 6/0 7/0; 9: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1; "
        "10: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/1; 11: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/1 8/1 8/2 9/2; "
        "12: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/1 8/1 8/2 9/2 10/3; "
        "13: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/1 8/2 9/2 10/3 11/4; "
        "14: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/1 8/2 9/2 10/3 11/4 12/5; "
        "15: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/2 9/3 10/3 11/4 12/5 13/6"},
  {512, "9: 1/0 2/0 3/0 4/0 5/0 6/0 7/0 8/0; 10: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/0 8/1; "
        "11: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/1 8/2 9/1; "
        "12: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/1 8/1 8/2 9/1 10/2; "
        "13: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/0 8/1 8/2 9/1 9/2 10/2 10/3 11/3; "
        "14: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/1 8/2 9/1 9/2 10/2 10/3 11/4 12/4; "
        "15: 1/0 2/0 3/0 4/0 5/0 5/1 6/0 6/1 7/0 7/1 8/1 8/2 9/1 9/2 10/2 10/3 11/3 12/4 13/5"},
};

// The rows printed in full: runs, factors, whole-plot factors, whole-plot
// generators, extra flag, generator text.
struct PrintedRow {
  int runs, k, w, q, extra;
  const char* text;
};

const PrintedRow kPrintedRows[] = {
  {4, 2, 1, 0, 0, ""},
  {8, 3, 1, 0, 1, "1=aBC"},
  {8, 3, 2, 0, 0, ""},
  {8, 4, 1, 0, 1, "D=aBC|D=aB;1=BC"},
  {8, 4, 2, 0, 0, "D=abC"},
  {8, 5, 1, 0, 1, "D=aC,E=BC|D=aB,E=aC;1=BC"},
  {8, 5, 2, 0, 0, "D=aC,E=bC"},
  {8, 5, 3, 1, 0, "c=ab,E=aD"},
  {8, 6, 1, 0, 1, "D=aB,E=aC,F=BC|D=aB,E=aC,F=BC;1=aBC"},
  {8, 6, 2, 0, 0, "D=aC,E=bC,F=abC"},
  {8, 6, 3, 1, 0, "c=ab,E=aD,F=bD"},
  {8, 7, 1, 0, 0, "D=aB,E=aC,F=BC,G=aBC"},
  {8, 7, 3, 1, 0, "c=ab,E=aD,F=bD,G=abD"},
  {16, 4, 1, 0, 1, "1=aBCD"},
  {16, 4, 2, 0, 1, "1=abCD"},
  {16, 4, 3, 0, 0, ""},
  {16, 5, 1, 0, 1, "E=aBCD|E=aBCD;1=CD & aBC"},
  {16, 5, 2, 0, 1, "E=abCD|E=abCD;1=CD & abC"},
  {16, 5, 3, 0, 0, "E=abcD"},
  {16, 5, 4, 1, 0, "d=abc"},
  {16, 6, 1, 0, 1, "E=aBC,F=aBD|E=aBC,F=aBD;1=aCD"},
  {16, 6, 2, 0, 1, "E=abC,F=aCD|E=abC,F=aCD;1=abD"},
  {16, 6, 3, 0, 0, "E=abD,F=acD"},
  {16, 6, 3, 1, 0, "c=ab,F=aDE"},
  {16, 6, 4, 1, 0, "d=abc,F=abE"},
  {16, 6, 5, 2, 0, "d=ab,e=ac"},
  {16, 7, 1, 0, 1, "E=aBC,F=aBD,G=aCD|E=aBC,F=aBD,G=aCD;1=BCD"},
  {16, 7, 2, 0, 1, "E=abC,F=abD,G=aCD|E=abC,F=abD,G=aCD;1=bCD"},
  {16, 7, 3, 0, 0, "E=abD,F=acD,G=bcD"},
  {16, 7, 3, 1, 0, "c=ab,F=aD,G=bDE"},
  {16, 7, 4, 1, 0, "d=abc,F=abE,G=acE"},
  {16, 7, 5, 2, 0, "d=ab,e=ac,G=bcF"},
  {16, 7, 6, 3, 0, "d=ab,e=ac,f=bc"},
  {16, 8, 1, 0, 1, "E=aBC,F=aBD,G=aCD,H=BCD|E=aBC,F=aBD,G=aCD,H=BCD;1=aBCD"},
  {16, 8, 2, 0, 1, "E=abC,F=abD,G=aCD,H=bCD|E=abC,F=abD,G=aCD,H=bCD;1=abCD"},
  {16, 8, 3, 0, 0, "E=aD,F=bD,G=cD,H=abcD"},
  {16, 8, 3, 1, 0, "c=ab,F=aD,G=aE,H=bDE"},
  {16, 8, 4, 1, 0, "d=abc,F=abE,G=acE,H=bcE"},
  {16, 8, 5, 2, 0, "d=ab,e=ac,G=aF,H=bcF"},
  {16, 8, 6, 3, 0, "d=ab,e=ac,f=bc,H=abcG"},
  {16, 8, 7, 4, 0, "d=ab,e=ac,f=bc,g=abc"},
  {16, 13, 1, 0, 1, "E=aB,F=aC,G=BC,H=aBC,J=aD,K=BD,L=CD,M=aCD,N=BCD|"
                    "E=aB,F=aC,G=BC,H=aBC,J=aD,K=BD,L=CD,M=aCD,N=BCD;1=aBCD"},
  {32, 7, 1, 0, 1, "F=aBD,G=aBCE|F=aBCD,G=aBCE;1=aBDE"},
  {32, 6, 3, 0, 1, "F=abcDE|F=abDE;1=abc"},
  {64, 8, 1, 0, 1, "G=aBCD,H=aCEF|G=aBCD,H=aCEF;1=aBCDEF"},
  {256, 14, 1, 0, 1, "J=aBCDF,K=aBCEG,L=aBDEFG,M=aBDEH,N=aDFGH,O=aCEFGH|"
                     "J=aBCD,K=aBEF,L=aCEG,M=BDEF,N=aBFGH,O=aBCDEFGH;1=BCGH"},
  {256, 15, 13, 6, 0, "h=abc,j=abde,k=abdf,l=acdg,m=aefg,n=abcdefg,P=begO"},
  {512, 9, 1, 0, 1, "1=aBCDEFGHJ"},
  {512, 10, 1, 0, 1, "K=aBCDEFGHJ|K=aBCDEF;1=aBEGHJ"},
  {512, 15, 13, 5, 0, "j=abcde,k=abcfg,l=abdfh,m=acegh,n=adefgh,P=abcdefghO"},
};

// Keys with one or two hard-to-change factors whose whole plots cannot be
// usefully split further (the two runs of a whole plot, or no column left
// that keeps the subplot main effects off the whole-plot error): no grouping
// alternative.
struct PlainKey {
  int runs, k, w;
};
const PlainKey kNoAlternative[] = {
  {4, 2, 1}, {8, 7, 1}, {16, 15, 1},
  {8, 3, 2}, {8, 4, 2}, {8, 5, 2}, {8, 6, 2}, {16, 12, 2}, {16, 13, 2}, {16, 14, 2},
};
// clang-format on

struct Key {
  int runs = 0, p = 0, k = 0, w = 0, q = 0, s = 0;
  int extra = 0;
  std::string Name() const {
    return "FGSP_R" + std::to_string(runs) + "F" + std::to_string(k) + "WK" + std::to_string(w) + "WP" +
           std::to_string(q);
  }
};

// The grouping alternative: every key with one or two hard-to-change factors
// but those above; with three or more, the full factorials that keep at least
// two subplot factors, and the one printed row of 32 runs and 6 factors.
int ExtraFlag(const Key& key) {
  if (key.w <= 2) {
    for (const PlainKey& plain : kNoAlternative)
      if (plain.runs == key.runs && plain.k == key.k && plain.w == key.w) return 0;
    return 1;
  }
  if (key.q == 0 && key.s == 0) return key.k - key.w >= 2 ? 1 : 0;
  return key.runs == 32 && key.k == 6 && key.w == 3 && key.q == 0 ? 1 : 0;
}

std::vector<Key> ReadKeys() {
  std::vector<Key> keys;
  for (const KeyList& list : kKeyLists) {
    const int p = std::countr_zero(static_cast<unsigned>(list.runs));
    std::stringstream groups(list.text);
    std::string group;
    while (std::getline(groups, group, ';')) {
      std::istringstream in(group);
      int k = 0;
      char colon = 0;
      in >> k >> colon;
      std::string item;
      while (in >> item) {
        Key key;
        key.runs = list.runs;
        key.p = p;
        key.k = k;
        std::sscanf(item.c_str(), "%d/%d", &key.w, &key.q);
        key.s = k - key.q - p;
        if (key.s < 0 || key.w - key.q < 1 || p - (key.w - key.q) < 1) {
          std::fprintf(stderr, "impossible key %s\n", key.Name().c_str());
          std::exit(1);
        }
        key.extra = ExtraFlag(key);
        keys.push_back(key);
      }
    }
  }
  return keys;
}

// ---------------------------------------------------------------- designs

// Columns are words over the p base factors: bit i < wb is whole-plot base
// factor i, bit wb + j subplot base factor j. Effects are words over the k
// factors.
struct Layout {
  Key key;
  int wb = 0;  // whole-plot base factors
  int sb = 0;  // subplot base factors
  int m = 0;   // generators, q + s

  explicit Layout(const Key& k) : key(k), wb(k.w - k.q), sb(k.p - (k.w - k.q)), m(k.q + k.s) {}

  int FactorOfBaseBit(int bit) const { return bit < wb ? bit : key.w + (bit - wb); }
  int GeneratedFactor(int g) const { return g < key.q ? wb + g : key.w + sb + (g - key.q); }
  Word EffectOfColumn(Word column) const {
    Word e = 0;
    for (int b = 0; b < key.p; ++b)
      if (column >> b & 1) e |= Word{1} << FactorOfBaseBit(b);
    return e;
  }
  Word WholePlotSpan() const { return (Word{1} << wb) - 1; }
  bool IsWholePlotColumn(Word c) const { return (c & ~WholePlotSpan()) == 0; }
  char Letter(int factor) const {
    const char ch = kLetters[factor];
    return factor < key.w ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  std::string ColumnText(Word column) const {
    std::string text;
    for (int b = 0; b < key.p; ++b)
      if (column >> b & 1) text += Letter(FactorOfBaseBit(b));
    return text;
  }
  // Candidate columns of generator g.
  std::vector<Word> Candidates(int g) const {
    std::vector<Word> out;
    for (Word c = 1; c < (Word{1} << key.p); ++c) {
      if (std::popcount(c) < 2) continue;
      if ((g < key.q) != IsWholePlotColumn(c)) continue;
      out.push_back(c);
    }
    return out;
  }
  // Candidate group words: every column that splits a whole plot.
  std::vector<Word> GroupCandidates() const {
    std::vector<Word> out;
    for (Word c = 1; c < (Word{1} << key.p); ++c)
      if (!IsWholePlotColumn(c)) out.push_back(c);
    return out;
  }
};

struct Solution {
  std::vector<Word> generators;
  Word group = 0;  // 0: no group word
  Score score;
};

// Word-length counts of the defining relation, index = length.
std::vector<int> DefiningWords(const Layout& layout, const std::vector<Word>& generators, std::vector<Word>* words) {
  const int m = static_cast<int>(generators.size());
  std::vector<Word> defining(m);
  for (int g = 0; g < m; ++g) defining[g] = layout.EffectOfColumn(generators[g]) | Word{1} << layout.GeneratedFactor(g);
  std::vector<int> counts(layout.key.k + 1, 0);
  Word current = 0;
  if (words) words->assign(1, 0);
  for (std::uint32_t i = 1; i < (std::uint32_t{1} << m); ++i) {
    current ^= defining[std::countr_zero(i)];
    ++counts[std::popcount(current)];
    if (words) words->push_back(current);
  }
  return counts;
}

// Generators whose columns repeat or fall on a base column are invalid.
bool Valid(const std::vector<Word>& generators) {
  for (std::size_t i = 0; i < generators.size(); ++i) {
    if (std::popcount(generators[i]) < 2) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (generators[i] == generators[j]) return false;
  }
  return true;
}

Score PlainScore(const Layout& layout, const std::vector<Word>& generators) {
  if (!Valid(generators)) return Score(1, 1 << 30);
  const std::vector<int> counts = DefiningWords(layout, generators, nullptr);
  return Score(counts.begin() + 1, counts.end());
}

// (main effects in the stratum, A3, two-factor interactions in it, A4, ...).
Score GroupScore(const Layout& layout, const std::vector<Word>& generators, Word group) {
  if (!Valid(generators) || layout.IsWholePlotColumn(group)) return Score(1, 1 << 30);
  std::vector<Word> words;
  const std::vector<int> defining = DefiningWords(layout, generators, &words);
  const int k = layout.key.k;
  std::vector<int> stratum(k + 1, 0);
  for (Word h = 0; h <= layout.WholePlotSpan(); ++h) {
    const Word effect = layout.EffectOfColumn(group ^ h);
    for (Word d : words) ++stratum[std::popcount(effect ^ d)];
  }
  Score score;
  for (int length = 1; length <= k; ++length) {
    score.push_back(stratum[length]);
    score.push_back(length + 2 <= k ? defining[length + 2] : 0);
  }
  return score;
}

// The member of the group word's class (the word times any whole-plot word)
// with the fewest letters, then the smallest column.
Word CanonicalGroup(const Layout& layout, Word group) {
  Word best = group;
  for (Word h = 0; h <= layout.WholePlotSpan(); ++h) {
    const Word c = group ^ h;
    if (std::popcount(c) < std::popcount(best) || (std::popcount(c) == std::popcount(best) && c < best)) best = c;
  }
  return best;
}

class Search {
 public:
  Search(const Key& key, bool withGroup) : m_layout(key), m_withGroup(withGroup) {
    for (int g = 0; g < m_layout.m; ++g) m_candidates.push_back(m_layout.Candidates(g));
    m_groupCandidates = m_layout.GroupCandidates();
  }

  Solution Run() {
    // Sets of q whole-plot and s subplot columns (and a group word).
    double combinations =
        Choose(m_candidates.empty() || m_layout.key.q == 0 ? 0 : m_candidates[0].size(), m_layout.key.q) *
        Choose(m_layout.key.s == 0 ? 0 : m_candidates[m_layout.key.q].size(), m_layout.key.s);
    if (m_withGroup) combinations *= static_cast<double>(m_groupCandidates.size());
    const double cost = combinations * static_cast<double>(1u << m_layout.m) * (m_withGroup ? 1 << m_layout.wb : 1);
    if (cost < 4e8) return Exhaustive();
    return Local();
  }

 private:
  static double Choose(std::size_t n, int r) {
    double c = 1;
    for (int i = 0; i < r; ++i) c = c * static_cast<double>(n - i) / (i + 1);
    return c;
  }

  Score Evaluate(const Solution& s) const {
    return m_withGroup ? GroupScore(m_layout, s.generators, s.group) : PlainScore(m_layout, s.generators);
  }

  // Every set: whole-plot and subplot generators each as increasing columns.
  Solution Exhaustive() {
    Solution best;
    Solution current;
    current.generators.assign(m_layout.m, 0);
    Recurse(0, current, best);
    return best;
  }

  void Recurse(int g, Solution& current, Solution& best) {
    if (g == m_layout.m) {
      if (!m_withGroup) {
        Offer(current, best);
        return;
      }
      for (Word c : m_groupCandidates) {
        current.group = c;
        Offer(current, best);
      }
      return;
    }
    const bool sameKind = g > 0 && (g < m_layout.key.q) == (g - 1 < m_layout.key.q);
    for (Word c : m_candidates[g]) {
      if (sameKind && c <= current.generators[g - 1]) continue;
      current.generators[g] = c;
      Recurse(g + 1, current, best);
    }
  }

  void Offer(Solution& current, Solution& best) const {
    current.score = Evaluate(current);
    if (best.score.empty() || current.score < best.score) best = current;
  }

  Solution Local() {
    std::mt19937 random(static_cast<unsigned>(m_layout.key.p * 100000 + m_layout.key.k * 1000 + m_layout.key.w * 10 +
                                              m_layout.key.q + (m_withGroup ? 7 : 0)));
    Solution best;
    const int starts = 24;
    for (int start = 0; start < starts; ++start) {
      Solution current = start == 0 ? Greedy() : RandomStart(random);
      Improve(current);
      if (best.score.empty() || current.score < best.score) best = current;
    }
    return best;
  }

  // Generators picked one after another, each the best column given the ones
  // before (later positions not yet set); then the group word.
  Solution Greedy() {
    Solution s;
    for (int g = 0; g < m_layout.m; ++g) {
      Word bestColumn = 0;
      Score bestScore;
      for (Word c : m_candidates[g]) {
        std::vector<Word> trial = s.generators;
        trial.push_back(c);
        const Score score = PartialScore(trial);
        if (bestScore.empty() || score < bestScore) {
          bestScore = score;
          bestColumn = c;
        }
      }
      s.generators.push_back(bestColumn);
    }
    s.group = m_withGroup ? m_groupCandidates.back() : 0;
    s.score = Evaluate(s);
    return s;
  }

  // The word-length pattern of the first generators alone.
  Score PartialScore(const std::vector<Word>& generators) const {
    if (!Valid(generators)) return Score(1, 1 << 30);
    std::vector<int> counts(m_layout.key.k + 1, 0);
    Word current = 0;
    std::vector<Word> defining;
    for (std::size_t g = 0; g < generators.size(); ++g)
      defining.push_back(m_layout.EffectOfColumn(generators[g]) | Word{1}
                                                                      << m_layout.GeneratedFactor(static_cast<int>(g)));
    for (std::uint32_t i = 1; i < (std::uint32_t{1} << generators.size()); ++i) {
      current ^= defining[std::countr_zero(i)];
      ++counts[std::popcount(current)];
    }
    return Score(counts.begin() + 1, counts.end());
  }

  Solution RandomStart(std::mt19937& random) {
    Solution s;
    for (int g = 0; g < m_layout.m; ++g) {
      const std::vector<Word>& pool = m_candidates[g];
      Word c = 0;
      do {
        c = pool[random() % pool.size()];
      } while (std::find(s.generators.begin(), s.generators.end(), c) != s.generators.end());
      s.generators.push_back(c);
    }
    s.group = m_withGroup ? m_groupCandidates[random() % m_groupCandidates.size()] : 0;
    s.score = Evaluate(s);
    return s;
  }

  // Swap moves until none improves: each position (and the group word) takes
  // the best column for it with the others held.
  void Improve(Solution& s) const {
    bool improved = true;
    while (improved) {
      improved = false;
      for (int g = 0; g <= m_layout.m; ++g) {
        if (g == m_layout.m && !m_withGroup) break;
        const std::vector<Word>& pool = g < m_layout.m ? m_candidates[g] : m_groupCandidates;
        for (Word c : pool) {
          Solution trial = s;
          if (g < m_layout.m)
            trial.generators[g] = c;
          else
            trial.group = c;
          trial.score = Evaluate(trial);
          if (trial.score < s.score) {
            s = trial;
            improved = true;
          }
        }
      }
    }
  }

  Layout m_layout;
  bool m_withGroup;
  std::vector<std::vector<Word>> m_candidates;
  std::vector<Word> m_groupCandidates;
};

std::string GeneratorText(const Layout& layout, const std::vector<Word>& generators) {
  std::string text;
  for (int g = 0; g < layout.m; ++g) {
    if (g > 0) text += ',';
    text += layout.Letter(layout.GeneratedFactor(g));
    text += '=';
    text += layout.ColumnText(generators[g]);
  }
  return text;
}

// ---------------------------------------------------------------- printed rows

// Columns of the first alternative of a printed text; false when it does not
// follow the layout.
bool PrintedGenerators(const Layout& layout, const std::string& text, std::vector<Word>& out) {
  out.clear();
  std::string first = text.substr(0, text.find('|'));
  first = first.substr(0, first.find(';'));
  if (first.rfind("1=", 0) == 0) first.clear();
  std::stringstream items(first);
  std::string item;
  while (static_cast<int>(out.size()) < layout.m && std::getline(items, item, ',')) {
    const std::size_t eq = item.find('=');
    if (eq != 1) return false;
    Word column = 0;
    for (char ch : item.substr(eq + 1)) {
      const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      const char* at = std::strchr(kLetters, upper);
      if (!at || !upper) return false;
      const int factor = static_cast<int>(at - kLetters);
      int bit = -1;
      for (int b = 0; b < layout.key.p; ++b)
        if (layout.FactorOfBaseBit(b) == factor) bit = b;
      if (bit < 0) return false;
      column |= Word{1} << bit;
    }
    out.push_back(column);
  }
  return static_cast<int>(out.size()) == layout.m;
}

const PrintedRow* FindPrinted(const Key& key) {
  for (const PrintedRow& row : kPrintedRows)
    if (row.runs == key.runs && row.k == key.k && row.w == key.w && row.q == key.q) return &row;
  return nullptr;
}

// ---------------------------------------------------------------- output

struct Result {
  std::string text;
  std::string note;
  std::string log;
};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

Result SearchKey(const Key& key) {
  Result result;
  const Layout layout(key);
  std::string first;
  if (layout.m > 0) {
    const Solution plain = Search(key, false).Run();
    first = GeneratorText(layout, plain.generators);
  }
  if (key.extra == 0) {
    result.text = first;
  } else {
    const Solution grouped = Search(key, true).Run();
    const std::string word = "1=" + layout.ColumnText(CanonicalGroup(layout, grouped.group));
    result.text = layout.m > 0 ? first + "|" + GeneratorText(layout, grouped.generators) + ";" + word : word;
  }
  if (!result.text.empty()) result.note = kSearchNote;
  return result;
}

Result CheckPrinted(const Key& key, const PrintedRow& row) {
  Result result;
  result.text = row.text;
  if (row.extra != key.extra) {
    std::fprintf(stderr, "%s: printed extra flag %d, rule gives %d\n", key.Name().c_str(), row.extra, key.extra);
    std::exit(1);
  }
  const Layout layout(key);
  std::vector<Word> printed;
  if (!PrintedGenerators(layout, row.text, printed)) {
    std::fprintf(stderr, "%s: printed text %s does not fit the key\n", key.Name().c_str(), row.text);
    std::exit(1);
  }
  if (key.runs <= 64 && layout.m > 0) {
    const Solution found = Search(key, false).Run();
    const Score printedScore = PlainScore(layout, printed);
    if (printedScore != found.score) {
      std::ostringstream log;
      log << key.Name() << ": printed " << row.text << " and found " << GeneratorText(layout, found.generators)
          << " differ in word-length pattern\n";
      result.log = log.str();
    }
  }
  return result;
}

bool ReadCache(const std::string& path, Result& result) {
  std::ifstream in(path);
  if (!in) return false;
  std::string done;
  std::getline(in, result.text);
  std::getline(in, result.note);
  std::getline(in, done);
  return done == "done";
}

void WriteCache(const std::string& path, const Result& result) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part);
    out << result.text << '\n' << result.note << '\n' << "done\n";
  }
  std::filesystem::rename(part, path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string cacheDir;
  std::string tag = "untagged";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) {
      cacheDir = argv[++i];
    } else if (std::strcmp(argv[i], "--tag") == 0 && i + 1 < argc) {
      tag = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--cache DIR] [--tag TEXT]\n", argv[0]);
      return 2;
    }
  }
  if (!cacheDir.empty()) std::filesystem::create_directories(cacheDir);

  const std::vector<Key> keys = ReadKeys();
  std::vector<Result> results(keys.size());
  std::atomic<std::size_t> next{0};
  std::mutex logLock;
  auto worker = [&]() {
    for (std::size_t i = next++; i < keys.size(); i = next++) {
      const Key& key = keys[i];
      const PrintedRow* printed = FindPrinted(key);
      if (printed) {
        results[i] = CheckPrinted(key, *printed);
        continue;
      }
      const std::string cached = cacheDir.empty() ? "" : cacheDir + "/splitplot-" + tag + "-" + key.Name() + ".txt";
      if (!cached.empty() && ReadCache(cached, results[i])) continue;
      results[i] = SearchKey(key);
      if (!cached.empty()) WriteCache(cached, results[i]);
      std::lock_guard<std::mutex> lock(logLock);
      std::fprintf(stderr, "%s %s\n", key.Name().c_str(), results[i].text.c_str());
    }
  };
  const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  int mismatches = 0;
  for (const Result& r : results)
    if (!r.log.empty()) {
      std::fputs(r.log.c_str(), stderr);
      ++mismatches;
    }
  std::fprintf(stderr, "%zu rows, %d printed rows with another word-length pattern than the search\n", keys.size(),
               mismatches);

  std::printf(
      "// The split-plot generator catalogue. Generated by "
      "scripts/make-splitplot-generators:\n// edit the script, not this file.\n");
  std::printf("#include \"design/catalogues/SplitPlotGeneratorTable.h\"\n\n");
  std::printf(
      "// clang-format off\nconst OoSplitPlotGeneratorEntry kSplitPlotGenerators[kSplitPlotGeneratorCount] = {\n");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Key& key = keys[i];
    const int reserved = key.runs == 128 && key.k == 13 && key.w >= 5 && key.w <= 11 ? key.q : 0;
    std::printf("    {%s, 12, 7, %d, %d, %d, %d, %d, %d, %d, %d,\n     %s, %s},\n", Quote(key.Name()).c_str(), key.k,
                reserved, key.runs, key.w, key.k - key.w, key.q, key.s, key.extra, Quote(results[i].text).c_str(),
                Quote(results[i].note).c_str());
  }
  std::printf("    {\"INVALID\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\", \"\"},\n};\n// clang-format on\n");
  return 0;
}
