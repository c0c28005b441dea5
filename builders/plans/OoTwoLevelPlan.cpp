/*
 * Plans two-level factorial designs: it turns counts of factors, base factors, replicates and
 * blocks into generator words and then into a matrix of -1 and +1 levels. The count setters
 * refresh the derived counts, ResetGenerators lays out the factors and loads default words, and
 * CheckGenerators or ParseSplitPlotGenerators turn edited texts back into words. BuildMatrix or
 * BuildSplitPlotMatrix then fills the runs, which CopyToDesign hands to a design builder. A word
 * is a bit set over base positions, not factor indexes, and its sign gives the sign of the
 * product; the position lists translate between the two.
 */
#include "builders/plans/OoTwoLevelPlan.h"

#include "builders/driver/OoDesignBuilder.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "optimal/fractions/RegularFractionGenerators.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace {

// The constructor replaces a larger count by 1, while SetReplicates clamps to its own limit.
constexpr int kMaxConstructorReplicates = 100;
constexpr int kLargestBaseFactorCount = 15;

// The magnitude of a word as a bit set (the sign dropped).
std::uint32_t Magnitude(OoFactorWord word) {
  const std::uint32_t bits = static_cast<std::uint32_t>(word);
  return (word < 0 ? 0u - bits : bits) & 0x7FFFFFFFu;
}

// Blocks per replicate and block generators for r replicates in B blocks.
std::pair<int, int> BlockStructure(int replicates, int blocks) {
  if (blocks >= 1 && replicates % blocks == 0) return {1, 0};
  const int perReplicate = (replicates >= 1 && blocks % replicates == 0) ? blocks / replicates : blocks;
  // 2^m blocks need m generators. Sizes other than 2, 4 and 8 give 0, which IsBlockCountValid
  // refuses.
  const int generators = perReplicate == 2 ? 1 : perReplicate == 4 ? 2 : perReplicate == 8 ? 3 : 0;
  return {perReplicate, generators};
}

// The catalogue's first block word for 2^m blocks per replicate; 0 when the
// catalogue offers none.
int FirstBlockWord(const FractionGeneratorRow& row, int generators) {
  switch (generators) {
    case 1:
      return row.firstBlock2Word;
    case 2:
      return row.firstBlock4Word;
    case 3:
      return row.firstBlock8Word;
    default:
      return 0;
  }
}

// The lookup's result is not passed on; callers test the row's first-word fields for a value above
// 0 instead.
FractionGeneratorRow CatalogueRow(int factors, int baseFactors) {
  FractionGeneratorRow row;
  FindFractionGenerators(FactorialGeneratorKey(factors, baseFactors), row);
  return row;
}

// (factors, base factors) pairs without catalogue block generators for 2, 4
// and 8 blocks.
bool InList(const std::vector<std::pair<int, int>>& list, int factors, int baseFactors) {
  return std::find(list.begin(), list.end(), std::make_pair(factors, baseFactors)) != list.end();
}

const std::vector<std::pair<int, int>>& NoTwoBlocks() {
  static const std::vector<std::pair<int, int>> list = {{2, 2}, {3, 2}, {7, 3}, {15, 4}, {31, 5}};
  return list;
}

const std::vector<std::pair<int, int>>& NoFourBlocks() {
  static const std::vector<std::pair<int, int>> list = {{2, 2}, {3, 2},  {5, 3},  {6, 3},
                                                        {7, 3}, {13, 4}, {14, 4}, {15, 4}};
  return list;
}

const std::vector<std::pair<int, int>>& NoEightBlocks() {
  static const std::vector<std::pair<int, int>> list = [] {
    std::vector<std::pair<int, int>> pairs = {{2, 2}, {3, 2},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},
                                              {9, 4}, {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}};
    // Adds (25, 5) to (31, 5).
    for (int k = 25; k <= 31; ++k) pairs.emplace_back(k, 5);
    return pairs;
  }();
  return list;
}

// Generators the catalogue leaves empty (it holds none for the largest factor
// counts of 1024 runs and more) are chosen one at a time among the words over
// the n base factors: the word whose new defining words are longest, then
// fewest of that length, then the lowest word. The result is deterministic
// and of resolution IV wherever the catalogue's neighbours are.
void CompleteGenerators(std::vector<OoFactorWord>& generators, int baseFactors) {
  // A zero word marks an empty place, so a list without zeros comes back unchanged.
  if (std::none_of(generators.begin(), generators.end(), [](OoFactorWord w) { return w == 0; })) return;
  // Defining group so far: base letters and the number of generated letters.
  struct Word {
    std::uint32_t base;
    int added;
  };
  // Starts with the identity word and doubles with every generator, so g generators give 2^g
  // words.
  std::vector<Word> group = {{0u, 0}};
  const std::uint32_t words = 1u << baseFactors;
  std::vector<bool> used(words, false);
  auto extend = [&group](std::uint32_t generator) {
    // The size is taken before the loop because the loop appends: only the words present at the
    // start are combined with the new generator.
    const std::size_t size = group.size();
    for (std::size_t w = 0; w < size; ++w) group.push_back({group[w].base ^ generator, group[w].added + 1});
  };
  // The words already given enter the group first, so that candidates for the empty places are
  // measured against all of them, including those further down the list.
  for (OoFactorWord w : generators) {
    if (w == 0) continue;
    used[Magnitude(w) & (words - 1u)] = true;
    extend(Magnitude(w));
  }
  for (OoFactorWord& generator : generators) {
    if (generator != 0) continue;
    std::uint32_t best = 0;
    int bestLength = -1;
    long long bestCount = 0;
    for (std::uint32_t c = 1; c < words; ++c) {
      // A one-letter word would make the generated factor a copy of a base factor, and a word in
      // use would make two generated factors equal.
      if (used[c] || std::popcount(c) < 2) continue;
      int shortest = 1 << 30;
      long long count = 0;
      for (const Word& g : group) {
        // Letters of the new defining word: its base letters, the generated letters already in it,
        // and the new factor's own. With ABD (11) in the group, candidate ABC (7) gives 7 ^ 11 =
        // 12, so 2 + 1 + 1 = 4.
        const int length = std::popcount(c ^ g.base) + g.added + 1;
        if (length < shortest) {
          shortest = length;
          count = 1;
        } else if (length == shortest) {
          ++count;
        }
      }
      // Both comparisons are strict and c rises, so the first, lowest word is kept on a full tie.
      if (shortest > bestLength || (shortest == bestLength && count < bestCount)) {
        best = c;
        bestLength = shortest;
        bestCount = count;
      }
    }
    // No candidate is left and the remaining places stay 0. With 2 base factors only word 3 has
    // two letters, so a second empty place cannot be filled.
    if (best == 0) return;
    generator = static_cast<OoFactorWord>(best);
    // The chosen word joins the group before the next empty place is handled, so later choices
    // take it into account.
    used[best] = true;
    extend(best);
  }
}

std::string LetterOf(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

void ShowFieldErrors(const std::string& fields, const std::string& why) {
  QueueMessage(kMsgFieldErrors, fields, why);
  ShowQueuedError();
}

// Reads an int setting; fallback when absent.
int ReadInt(const OoDesignDictionary& dictionary, int id, int index, int fallback, bool& found) {
  OoValue value;
  found = dictionary.GetValue(id, value, index);
  return found ? value.ToInt() : fallback;
}

int ReadInt(const OoDesignDictionary& dictionary, int id, int fallback) {
  bool found = false;
  return ReadInt(dictionary, id, -1, fallback, found);
}

// An indexed list of ints (count key, item key); a missing item empties the
// list.
std::vector<int> ReadList(const OoDesignDictionary& dictionary, int countId, int itemId) {
  std::vector<int> list;
  // An absent count reads as 0, so the caller gets the same empty list as for an incomplete one.
  const int count = ReadInt(dictionary, countId, 0);
  for (int i = 0; i < count; ++i) {
    bool found = false;
    const int item = ReadInt(dictionary, itemId, i, 0, found);
    // Also ends the loop early when the stored count is larger than the items present.
    if (!found) return {};
    list.push_back(item);
  }
  return list;
}

// Every word a non-empty word over the first n positions.
bool AreBaseWords(const std::vector<int>& words, int baseFactors) {
  const std::uint32_t allowed = (1u << baseFactors) - 1u;
  return std::all_of(words.begin(), words.end(), [allowed](int w) {
    const std::uint32_t bits = Magnitude(w);
    return bits != 0 && (bits & ~allowed) == 0;
  });
}

// Distinct factor indexes below k.
bool AreDistinctFactors(const std::vector<int>& list, int factors) {
  std::vector<bool> seen(static_cast<std::size_t>(std::max(factors, 0)), false);
  for (int f : list) {
    // The range tests come first and keep the lookup in seen within bounds.
    if (f < 0 || f >= factors || seen[static_cast<std::size_t>(f)]) return false;
    seen[static_cast<std::size_t>(f)] = true;
  }
  return true;
}

}  // namespace

// ====================================================================== counts

OoTwoLevelPlan::OoTwoLevelPlan(int factors, int baseFactors, int replicates, int blocks)
    : m_factors(factors),
      m_baseFactors(baseFactors),
      m_replicates(replicates >= 1 && replicates <= kMaxConstructorReplicates ? replicates : 1),
      m_blocks(blocks <= 0 ? 1 : blocks) {
  // The generator count and the block structure must be known before ResetGenerators, which sizes
  // its word lists by them.
  m_generators = m_factors - m_baseFactors;
  UpdateBlockStructure();
  UpdateRunCount();
  ResetGenerators();
}

// Smallest n of at least 2 with 2^n > factors, because 2^n runs have 2^n - 1 distinct effect
// columns to give to factors: 7 factors need 3 base factors, 8 need 4.
int OoTwoLevelPlan::GetMinBaseFactors(int factors) {
  int n = 2;
  while (n < 30 && (1 << n) <= factors) ++n;
  return n;
}

int OoTwoLevelPlan::GetMaxBaseFactors(int factors) { return std::min(factors, kLargestBaseFactorCount); }

void OoTwoLevelPlan::UpdateRunCount() {
  // Computed in 64 bits so that the product cannot overflow before it is capped; a base count
  // outside 0 to 30 gives no runs.
  const long long runs = (m_baseFactors >= 0 && m_baseFactors < 31 ? (1LL << m_baseFactors) : 0LL) * m_replicates;
  // The cap stays below the missing integer, so a huge count is not mistaken for one that was not
  // entered.
  m_runs = static_cast<int>(std::min<long long>(runs, kMissingInt - 1));
}

// Changes the counts and the runs but not the words, texts or layout, which keep their earlier
// values until a generator method is called.
void OoTwoLevelPlan::SetFactorCounts(int factors, int baseFactors) {
  m_factors = factors;
  m_baseFactors = baseFactors;
  m_generators = factors - baseFactors;
  UpdateRunCount();
}

// Keeps the factors fixed and trades base factors for generators: 7 factors with 3 generators have
// 4 base factors and 16 runs per replicate.
void OoTwoLevelPlan::SetGeneratorCount(int generators) {
  m_generators = generators;
  m_baseFactors = m_factors - generators;
  UpdateRunCount();
}

void OoTwoLevelPlan::SetReplicates(int replicates) {
  if (replicates < 1 || replicates > kMaxReplicates) {
    QueueMessage(kMsgReplicatesOutOfRange, " [1-999]");
    ShowQueuedError();
    // Must precede the clamp, which would otherwise turn an empty entry into the largest count
    // instead of 1.
    if (replicates == kMissingInt) replicates = 1;
    replicates = std::clamp(replicates, 1, kMaxReplicates);
  }
  m_replicates = replicates;
  // The split depends on the replicates too: 2 blocks need a generator with 1 replicate but none
  // with 2, where each block takes a whole replicate.
  UpdateBlockStructure();
  UpdateRunCount();
}

// Counts below 1 become 1. Whether the design can really be split this way is not tested here but
// in IsBlockCountValid.
void OoTwoLevelPlan::SetBlockCount(int blocks) {
  m_blocks = blocks <= 0 ? 1 : blocks;
  UpdateBlockStructure();
}

void OoTwoLevelPlan::UpdateBlockStructure() {
  const auto [perReplicate, generators] = BlockStructure(m_replicates, m_blocks);
  m_blocksPerReplicate = perReplicate;
  m_blockGenerators = generators;
}

// ====================================================================== layout and generators

int OoTwoLevelPlan::GetBaseFactor(int i) const {
  return m_basePositions.size() == static_cast<std::size_t>(m_baseFactors)
             ? m_basePositions[static_cast<std::size_t>(i)]
             : i;
}

// By default the generated factors follow the base factors: with 3 base factors, generator 0
// belongs to factor 3.
int OoTwoLevelPlan::GetGeneratedFactor(int j) const {
  return m_generatedPositions.size() == static_cast<std::size_t>(m_generators)
             ? m_generatedPositions[static_cast<std::size_t>(j)]
             : m_baseFactors + j;
}

std::vector<int> OoTwoLevelPlan::BaseFactorList() const {
  std::vector<int> list(static_cast<std::size_t>(std::max(m_baseFactors, 0)));
  for (int i = 0; i < m_baseFactors; ++i) list[static_cast<std::size_t>(i)] = GetBaseFactor(i);
  return list;
}

// Translates a word from positions to factor indexes. With 3 factors and base positions {0, 2},
// m_factorBits is {1, 4, 2}, so word 3 (positions 0 and 1) gives mask 5, the factors 0 and 2.
std::uint32_t OoTwoLevelPlan::FactorMask(OoFactorWord word) const {
  const std::uint32_t bits = Magnitude(word);
  std::uint32_t mask = 0;
  for (int i = 0; i < kFactorWordBits; ++i) {
    if (!(bits & (1u << i))) continue;
    mask |= static_cast<std::size_t>(i) < m_factorBits.size() ? m_factorBits[static_cast<std::size_t>(i)] : (1u << i);
  }
  return mask;
}

std::string OoTwoLevelPlan::BaseWordText(OoFactorWord word, int letters) const {
  return FactorWordText(RemapFactorWord(word, BaseFactorList()), letters);
}

void OoTwoLevelPlan::ResetGenerators() {
  // A full factorial without block generators needs no words; its base positions are written out
  // as 0, 1, 2 and so on.
  if (m_generators == 0 && m_blockGenerators == 0) {
    m_generatorWords.clear();
    m_blockGeneratorWords.clear();
    m_generatorTexts.clear();
    m_blockGeneratorTexts.clear();
    m_customLayout = false;
    m_basePositions.resize(static_cast<std::size_t>(std::max(m_baseFactors, 0)));
    std::iota(m_basePositions.begin(), m_basePositions.end(), 0);
    m_allPositions.clear();
    m_generatedPositions.clear();
    m_generatedLabels.clear();
    m_factorBits.clear();
    for (int i = 0; i < m_factors && i < kFactorWordBits; ++i) m_factorBits.push_back(1u << i);
    return;
  }
  // Lists whose sizes no longer fit the counts are replaced by defaults; fitting ones are kept, so
  // generators entered by the user survive a call that changes nothing.
  const bool stale = m_generatorWords.size() != static_cast<std::size_t>(std::max(m_generators, 0)) ||
                     (!m_basePositions.empty() && m_basePositions.size() != static_cast<std::size_t>(m_baseFactors)) ||
                     m_blockGeneratorWords.size() != static_cast<std::size_t>(m_blockGenerators);
  // Cleared before AssignPositions, which takes an empty list as the request for the default
  // layout.
  if (stale) m_basePositions.clear();
  AssignPositions();
  if (stale) {
    // Comes after the positions are settled, since the texts name factors through them.
    SetDefaultGenerators(m_generatorWords, m_blockGeneratorWords);
    FormatGenerators();
  }
}

void OoTwoLevelPlan::AssignPositions() {
  // A list that cannot be a layout of these factors falls back to the default.
  if (!m_basePositions.empty() && (m_basePositions.size() != static_cast<std::size_t>(m_baseFactors) ||
                                   !AreDistinctFactors(m_basePositions, m_factors)))
    m_basePositions.clear();

  // These four lists are derived from m_basePositions and are rebuilt together, so that they
  // describe one layout.
  m_generatedPositions.clear();
  m_generatedLabels.clear();
  m_factorBits.clear();
  m_allPositions.clear();
  if (m_basePositions.empty()) {
    m_customLayout = false;
    for (int i = 0; i < m_factors && i < kFactorWordBits; ++i) {
      if (i >= m_baseFactors) {
        m_generatedPositions.push_back(i);
        m_generatedLabels.push_back(LetterOf(i) + " =");
      }
      m_factorBits.push_back(1u << i);
    }
    return;
  }

  // Custom layout: base factors in the given order, then the others ascending. With 5 factors and
  // base {0, 2, 4}, the generated ones are {1, 3} and m_allPositions is {0, 2, 4, 1, 3}.
  std::vector<bool> isBase(static_cast<std::size_t>(m_factors), false);
  for (int f : m_basePositions) {
    isBase[static_cast<std::size_t>(f)] = true;
    m_allPositions.push_back(f);
  }
  for (int j = 0; j < m_factors; ++j) {
    if (isBase[static_cast<std::size_t>(j)]) continue;
    m_generatedPositions.push_back(j);
    m_generatedLabels.push_back(LetterOf(j) + " =");
    m_allPositions.push_back(j);
  }
  // Indexes beyond the word's bits get an empty mask, which avoids an oversized shift.
  for (int f : m_allPositions) m_factorBits.push_back(f < kFactorWordBits ? 1u << f : 0u);
  m_customLayout = true;
  // The words stay, but their letters depend on the layout just changed.
  FormatGenerators();
}

// Hard-to-change factors come first, the easy ones after them, and each group starts with its base
// factors. With 6 factors, 3 hard of which 2 are base, and 2 easy base factors, the base list is
// {0, 1, 3, 4} and the generated list {2, 5}. Returns the places of the hard base factors in the
// base list, here {0, 1}, in the form ParseSplitPlotGenerators takes them.
std::vector<int> OoTwoLevelPlan::AssignSplitPlotPositions(int hardToChange, int hardToChangeBase,
                                                          int wholePlotGenerators, int easyToChangeBase) {
  m_customLayout = wholePlotGenerators > 0;
  m_basePositions.clear();
  m_generatedPositions.clear();
  m_allPositions.clear();
  m_factorBits.clear();
  for (int f = 0; f < m_factors; ++f) {
    const bool base = f < hardToChangeBase || (f >= hardToChange && f < hardToChange + easyToChangeBase);
    (base ? m_basePositions : m_generatedPositions).push_back(f);
  }
  // Base before generated, the same order as the bits of a word, because FactorMask looks up
  // m_factorBits by bit number.
  m_allPositions = m_basePositions;
  m_allPositions.insert(m_allPositions.end(), m_generatedPositions.begin(), m_generatedPositions.end());
  for (int f : m_allPositions) m_factorBits.push_back(f < kFactorWordBits ? 1u << f : 0u);
  std::vector<int> hardBase(static_cast<std::size_t>(std::max(hardToChangeBase, 0)));
  std::iota(hardBase.begin(), hardBase.end(), 0);
  return hardBase;
}

// Writes to the caller's lists and leaves the plan alone, so HasCustomGenerators can compare the
// current words with fresh defaults.
void OoTwoLevelPlan::SetDefaultGenerators(std::vector<OoFactorWord>& generators,
                                          std::vector<OoFactorWord>& blockGenerators) const {
  generators.clear();
  blockGenerators.clear();
  const FractionGeneratorRow row = CatalogueRow(m_factors, m_baseFactors);
  // Factor words may depend on the blocking, so the lookup gets the blocks per replicate: 1
  // replicate in 4 blocks passes 4. When blocks hold whole replicates no effect is spent on them
  // and 0 is passed.
  const int blockingCode = (m_blocks >= 1 && m_replicates % m_blocks != 0) ? m_blocksPerReplicate : 0;
  // Starting with zeros lets CompleteGenerators recognise the places the catalogue did not fill.
  generators.assign(static_cast<std::size_t>(std::max(m_generators, 0)), 0);
  if (row.firstFactorWord > 0) {
    for (int i = 0; i < m_generators; ++i) {
      int word = GetFactorGeneratorWord(row.firstFactorWord + i, blockingCode);
      // A blocking the catalogue does not offer keeps no generators of its own.
      if (word == 0) word = GetFactorGeneratorWord(row.firstFactorWord + i, 0);
      generators[static_cast<std::size_t>(i)] = word;
    }
  }
  // The range also limits the search, which tries up to 2^n words for every empty place.
  if (m_baseFactors >= 2 && m_baseFactors <= kLargestBaseFactorCount) CompleteGenerators(generators, m_baseFactors);
  const int firstBlock = FirstBlockWord(row, m_blockGenerators);
  // Without a catalogue entry the block list stays empty; MakeBlockEffectWords then returns false
  // because fewer words exist than the blocking needs.
  if (firstBlock > 0)
    for (int i = 0; i < m_blockGenerators; ++i) blockGenerators.push_back(GetBlockGeneratorWord(firstBlock + i));
}

void OoTwoLevelPlan::FormatGenerators() {
  m_generatorTexts.clear();
  m_blockGeneratorTexts.clear();
  for (OoFactorWord word : m_generatorWords) m_generatorTexts.push_back(BaseWordText(word, m_factors));
  for (OoFactorWord word : m_blockGeneratorWords) m_blockGeneratorTexts.push_back(BaseWordText(word, m_factors));
}

void OoTwoLevelPlan::RestoreDefaultGenerators() {
  SetDefaultGenerators(m_generatorWords, m_blockGeneratorWords);
  FormatGenerators();
}

// The counts stay, so while generators are needed the next ResetGenerators finds the sizes wrong
// and loads the defaults in the default layout.
void OoTwoLevelPlan::ClearGenerators() {
  m_generatorWords.clear();
  m_blockGeneratorWords.clear();
  m_generatorTexts.clear();
  m_blockGeneratorTexts.clear();
}

// Parses the edited texts into words and returns {valid, changed}. Changed tells whether a parsed
// word differs from the one held before, so it can be true even when the entries are refused.
std::pair<bool, bool> OoTwoLevelPlan::CheckGenerators() {
  bool valid = true;
  bool changed = false;
  std::string errorList;
  std::string errorText;
  if (m_generators != 0 && m_generatorTexts.empty()) {
    ShowFieldErrors("Factor Generator Strings are Empty  ", "");
    return {false, false};
  }

  const std::vector<int> list = BaseFactorList();
  // Parses text i of texts into word i of words; false (with the field named
  // in the error list) when it gives no word.
  auto parse = [&](const OoStringArray& texts, std::vector<OoFactorWord>& words, int i, const std::string& field) {
    const std::string text = static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)] : "";
    std::string why;
    const OoFactorWord word = ParseFactorWord(m_baseFactors, list, text, why, false);
    // Compared before the old word is overwritten on the next line.
    if (word != words[static_cast<std::size_t>(i)]) changed = true;
    words[static_cast<std::size_t>(i)] = word;
    if (word != 0) return true;
    errorList += field;
    if (!why.empty()) errorText = why;
    valid = false;
    return false;
  };

  // Sized first because parse writes by index; places added here start at 0 and count as changed
  // once they get a word.
  m_generatorWords.resize(static_cast<std::size_t>(std::max(m_generators, 0)), 0);
  // Stops at the first bad text, so the message names one factor field at most.
  for (int i = 0; i < m_generators; ++i)
    if (!parse(m_generatorTexts, m_generatorWords, i, "Factor " + LetterOf(GetGeneratedFactor(i)) + "  ")) break;

  m_blockGeneratorWords.resize(static_cast<std::size_t>(m_blockGenerators), 0);
  for (int b = 0; b < m_blockGenerators; ++b)
    if (!parse(m_blockGeneratorTexts, m_blockGeneratorWords, b, FormatString("Block %d ", b + 1))) break;

  std::vector<OoFactorWord> effects;
  // With several generators each must be independent of the others: AB, AC and BC multiply to the
  // identity and would not give 8 separate blocks.
  if (m_blockGenerators > 1 && !MakeBlockEffectWords(effects)) {
    QueueMessage(kMsgBlockGeneratorsNotUnique);
    ShowQueuedError();
    return {false, changed};
  }
  if (!valid) ShowFieldErrors(errorList, errorText);
  return {valid, changed};
}

// Generators with an index below wholePlotGenerators belong to hard-to-change factors. This relies
// on AssignSplitPlotPositions, which lists the generated factors in ascending order and so puts
// the hard ones first.
bool OoTwoLevelPlan::ParseSplitPlotGenerators(int hardToChangeBase, int wholePlotGenerators,
                                              const std::vector<int>& hardBasePositions, const OoStringArray& texts) {
  if (m_generators > 0 && texts.empty()) {
    ShowFieldErrors("Factor Generator Strings are Empty  ", "");
    return false;
  }
  m_generatorWords.clear();
  std::uint32_t easyBits = 0;
  // The base positions after the hard ones are the easy ones: with 2 hard among 4 base factors,
  // easyBits is 12.
  for (int i = std::max(hardToChangeBase, 0); i < m_baseFactors; ++i) easyBits |= 1u << i;
  if (m_generators <= 0) return true;

  const std::vector<int> all = BaseFactorList();
  std::vector<int> hard;
  // Turns places in the base list into factor indexes; places outside the list are dropped.
  for (int position : hardBasePositions)
    if (position >= 0 && position < m_baseFactors) hard.push_back(all[static_cast<std::size_t>(position)]);

  for (int i = 0; i < m_generators; ++i) {
    const bool wholePlot = i < wholePlotGenerators;
    const std::string text = static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)] : "";
    std::string why;
    // A whole-plot generator is parsed against the hard base factors alone, so its column can
    // change only when they do.
    const OoFactorWord word = wholePlot ? ParseFactorWord(static_cast<int>(hard.size()), hard, text, why, true)
                                        : ParseFactorWord(m_baseFactors, all, text, why, false);
    m_generatorWords.push_back(word);
    // A product of hard-to-change factors alone would be constant within a whole plot, which an
    // easy-to-change factor must not be.
    const bool noEasyFactor = word != 0 && !wholePlot && (Magnitude(word) & easyBits) == 0;
    if (word != 0 && !noEasyFactor) continue;
    if (noEasyFactor) why = "Must have at least one easy-to-change base factor.";
    const OoFactorLetter letter = FactorLetterFromIndex(GetGeneratedFactor(i));
    ShowFieldErrors("Factor " + FactorLetterWithCase(letter, wholePlot ? 1 : 0) + "  ", why);
    // Ends at the first refused text; the words parsed so far, including the refused one, remain
    // in m_generatorWords.
    return false;
  }
  return true;
}

bool OoTwoLevelPlan::HasCustomGenerators() const {
  // A rearranged layout counts as custom even when the words equal the defaults, since they then
  // stand for other factors.
  if (m_customLayout) return true;
  if (m_generatorWords.empty() && m_blockGeneratorWords.empty()) return false;
  std::vector<OoFactorWord> generators;
  std::vector<OoFactorWord> blockGenerators;
  SetDefaultGenerators(generators, blockGenerators);
  const auto differ = [](const std::vector<OoFactorWord>& a, const std::vector<OoFactorWord>& b) {
    // Compares the common length, so a difference in length alone does not count as custom.
    const std::size_t n = std::min(a.size(), b.size());
    return !std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
  };
  return differ(m_generatorWords, generators) || differ(m_blockGeneratorWords, blockGenerators);
}

// Lists the effects confounded with blocks: the m generators and all their products, 2^m - 1 words
// in all. Words multiply by exclusive or, because a squared factor cancels: AB (3) and AC (5) add
// BC (6). Signs are dropped, as they change the block numbers and not the effects.
bool OoTwoLevelPlan::MakeBlockEffectWords(std::vector<OoFactorWord>& out) const {
  const int m = std::min<int>(m_blockGenerators, static_cast<int>(m_blockGeneratorWords.size()));
  // Returns before out is cleared, so a caller that reuses a list has to empty it itself, as
  // BuildMatrix does.
  if (m_blockGenerators == 0) return true;
  out.clear();
  std::vector<OoFactorWord> words;
  for (int i = 0; i < m && i < 3; ++i)
    words.push_back(static_cast<OoFactorWord>(Magnitude(m_blockGeneratorWords[static_cast<std::size_t>(i)])));
  out = words;
  if (words.size() == 2) out.push_back(words[0] ^ words[1]);
  if (words.size() == 3) {
    out.push_back(words[0] ^ words[1]);
    out.push_back(words[0] ^ words[2]);
    out.push_back(words[1] ^ words[2]);
    out.push_back(words[0] ^ words[1] ^ words[2]);
  }
  // A zero product means that the generators depend on each other, as 3 ^ 5 ^ 6 = 0 does; too few
  // words also fail.
  return m == m_blockGenerators && std::none_of(out.begin(), out.end(), [](OoFactorWord w) { return w == 0; });
}

// ====================================================================== block counts

std::vector<int> OoTwoLevelPlan::GetBlockChoices() {
  std::vector<int> choices;
  // The largest split is 8 blocks in each replicate.
  const int last = 8 * std::max(m_replicates, 1);
  for (int b = 1; b <= last; ++b)
    if (IsBlockCountValid(b)) choices.push_back(b);
  // Asking for the choices can change the plan: a block count that no longer fits the factors or
  // replicates falls back to 1.
  if (!IsBlockCountValid(m_blocks)) SetBlockCount(1);
  return choices;
}

bool OoTwoLevelPlan::IsBlockCountValid(int blocks) const {
  const int r = std::max(m_replicates, 1);
  if (blocks == 1) return true;
  if (blocks < 1) return false;
  // Blocks of whole replicates need no generators: 4 replicates can always go into 2 or 4 blocks.
  if (blocks <= r && r % blocks == 0) return true;
  const int k = m_factors;
  const int n = m_baseFactors;
  // A count is accepted either as the total or per replicate: with 3 replicates, 2 and 6 blocks
  // are both tested against the two-block list.
  const bool listed = ((blocks == 2 || blocks == 2 * r) && !InList(NoTwoBlocks(), k, n)) ||
                      ((blocks == 4 || blocks == 4 * r) && !InList(NoFourBlocks(), k, n)) ||
                      ((blocks == 8 || blocks == 8 * r) && !InList(NoEightBlocks(), k, n));
  if (!listed) return false;
  // The catalogue must hold the block generators that count needs.
  const int generators = BlockStructure(r, blocks).second;
  return generators > 0 && FirstBlockWord(CatalogueRow(k, n), generators) > 0;
}

// ====================================================================== runs

void OoTwoLevelPlan::ResizeRuns() {
  UpdateRunCount();
  const std::size_t runs = static_cast<std::size_t>(std::max(m_runs, 0));
  m_definingWords.assign(kDefiningWordSlots, 0);
  m_designIds.resize(runs);
  std::iota(m_designIds.begin(), m_designIds.end(), 1);
  m_blockIndexes.assign(runs, 0);
  m_levels.assign(runs * static_cast<std::size_t>(std::max(m_factors, 0)), 0.0);
}

// Fills the first replicate only. Bit periodBit[i] of the run number sets base position i, so run
// 5 (binary 101) has bits 0 and 2 high and bit 1 low. The bits must be distinct values below the
// base count, or some combinations would be repeated and others left out.
void OoTwoLevelPlan::FillBaseColumns(const std::vector<int>& periodBit) {
  const int perReplicate = 1 << m_baseFactors;
  for (int i = 0; i < m_baseFactors; ++i) {
    const int factor = GetBaseFactor(i);
    const int bit = periodBit[static_cast<std::size_t>(i)];
    for (int j = 0; j < perReplicate; ++j) Level(j, factor) = ((j >> bit) & 1) ? 1.0 : -1.0;
  }
}

// Sign of the word's product in one run: AB with A low and B high gives -1, and a negative word
// reverses it. The base columns of that run must be filled first.
int OoTwoLevelPlan::WordSign(int run, OoFactorWord word) const {
  const std::uint32_t bits = Magnitude(word);
  int sign = word < 0 ? -1 : 1;
  for (int i = 0; i < m_baseFactors; ++i)
    if ((bits & (1u << i)) && GetLevel(run, GetBaseFactor(i)) < 0.0) sign = -sign;
  return sign;
}

void OoTwoLevelPlan::AddReplicates() {
  OoTaskProgressUI progress(false);
  progress.SetText("Building Two-Level Factorial Design, adding Replicates");
  const int perReplicate = 1 << m_baseFactors;
  // Number of separate sets of blocks. 2 replicates in 4 blocks make 2 sets, so the second
  // replicate gets blocks 2 and 3; 3 replicates in 2 blocks make 1 set, and all replicates share
  // blocks 0 and 1.
  const int groups = std::max(m_blocks / std::max(m_blocksPerReplicate, 1), 1);
  const int per = std::max(m_replicates / groups, 1);
  const double total = static_cast<double>(perReplicate) * m_replicates;
  int offset = 0;
  for (int i = 1; i < m_replicates; ++i) {
    if (i % per == 0) offset += m_blocksPerReplicate;
    progress.SetValue(static_cast<double>(i) * perReplicate / total);
    for (int j = 0; j < perReplicate; ++j) {
      const int row = i * perReplicate + j;
      // Replicates of one combination share its id, which is what lets SortByDesignId bring them
      // together.
      m_designIds[static_cast<std::size_t>(row)] = m_designIds[static_cast<std::size_t>(j)];
      // Generated columns are left out here; ComputeGeneratedColumns fills them later for all
      // runs.
      for (int b = 0; b < m_baseFactors; ++b) {
        const int factor = GetBaseFactor(b);
        Level(row, factor) = GetLevel(j, factor);
      }
      m_blockIndexes[static_cast<std::size_t>(row)] = offset + m_blockIndexes[static_cast<std::size_t>(j)];
    }
  }
}

void OoTwoLevelPlan::AssignReplicateBlocks() {
  OoTaskProgressUI progress(false);
  progress.SetText("Building Two-Level Factorial Design, adding Replicates to Blocks");
  const int perReplicate = 1 << m_baseFactors;
  // Whole replicates per block: 4 replicates in 2 blocks put replicates 0 and 1 into block 0, and
  // 2 and 3 into block 1.
  const int per = m_replicates / m_blocks;
  for (int b = 0; b < m_blocks; ++b) {
    progress.SetValue(static_cast<double>(b) / m_blocks);
    for (int replicate = b * per; replicate < b * per + per && replicate < m_replicates; ++replicate)
      for (int j = 0; j < perReplicate; ++j) m_blockIndexes[static_cast<std::size_t>(replicate * perReplicate + j)] = b;
  }
}

// Ids 1, 2, 1, 2 become 1, 1, 2, 2. The sort is stable, so runs with equal ids stay in replicate
// order. Ids, blocks and levels are moved by the same order, which keeps each run's data together.
void OoTwoLevelPlan::SortByDesignId() {
  std::vector<std::size_t> order(m_designIds.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return m_designIds[a] < m_designIds[b]; });
  const std::size_t k = static_cast<std::size_t>(std::max(m_factors, 0));
  std::vector<int> ids(order.size());
  std::vector<int> blocks(order.size());
  std::vector<double> levels(m_levels.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    ids[i] = m_designIds[order[i]];
    blocks[i] = m_blockIndexes[order[i]];
    std::copy_n(m_levels.begin() + static_cast<std::ptrdiff_t>(order[i] * k), k,
                levels.begin() + static_cast<std::ptrdiff_t>(i * k));
  }
  m_designIds = std::move(ids);
  m_blockIndexes = std::move(blocks);
  m_levels = std::move(levels);
}

// Each generated column is the signed product of its word's base columns, so the base columns must
// be complete for all runs, replicates included.
void OoTwoLevelPlan::ComputeGeneratedColumns() {
  const std::uint32_t baseBits = (1u << m_baseFactors) - 1u;
  for (int j = 0; j < m_generators; ++j) {
    const OoFactorWord g =
        static_cast<std::size_t>(j) < m_generatorWords.size() ? m_generatorWords[static_cast<std::size_t>(j)] : 0;
    const std::uint32_t bits = Magnitude(g) & baseBits;
    const int sign = g < 0 ? -1 : 1;
    // The defining word joins the generator with the new factor's own bit: with 3 base factors,
    // ABC (7) for the first generated factor gives 7 | 8 = 15. The sign is kept.
    if (j < kDefiningWordSlots)
      m_definingWords[static_cast<std::size_t>(j)] =
          sign * static_cast<OoFactorWord>(bits | (1u << (m_baseFactors + j)));
    std::vector<int> factors;
    for (int i = 0; i < m_baseFactors; ++i)
      if (bits & (1u << i)) factors.push_back(GetBaseFactor(i));
    const int column = GetGeneratedFactor(j);
    for (int run = 0; run < m_runs; ++run) {
      double product = sign;
      for (int f : factors) product *= GetLevel(run, f);
      Level(run, column) = product;
    }
  }
}

// The order matters: block signs are read from the base columns, replicates copy the first
// replicate's blocks, and the sort moves both before the generated columns are computed.
void OoTwoLevelPlan::BuildMatrix() {
  ResizeRuns();
  std::vector<int> periodBit(static_cast<std::size_t>(std::max(m_baseFactors, 0)));
  // The first base position takes bit 0 and changes every run, the next every second run, and so
  // on.
  std::iota(periodBit.begin(), periodBit.end(), 0);
  FillBaseColumns(periodBit);

  // Emptied here because MakeBlockEffectWords leaves the list alone when there are no block
  // generators.
  m_blockEffectWords.clear();
  MakeBlockEffectWords(m_blockEffectWords);
  const int m = std::min<int>(m_blockGenerators, static_cast<int>(m_blockGeneratorWords.size()));
  if (m > 0) {
    const int perReplicate = 1 << m_baseFactors;
    for (int j = 0; j < perReplicate; ++j) {
      int block = 0;
      for (int t = 0; t < m; ++t)
        if (WordSign(j, m_blockGeneratorWords[static_cast<std::size_t>(t)]) > 0) block |= 1 << t;
      m_blockIndexes[static_cast<std::size_t>(j)] = block;
    }
  }

  if (m_replicates > 1) {
    AddReplicates();
    // With whole replicates in each block the numbers set by AddReplicates are replaced.
    if (m_replicates % m_blocks == 0 && m_blocks > 1) AssignReplicateBlocks();
  }
  SortByDesignId();
  if (m_baseFactors < m_factors) ComputeGeneratedColumns();
}

// Lays out runs so that factors with a higher change class change less often. The design must
// already hold a factor for each base factor, as their classes are read from it. The runs are not
// sorted by id afterwards, which would interleave the replicates and break up the stretches of
// constant hard-to-change settings.
void OoTwoLevelPlan::BuildSplitPlotMatrix(const OoDesign& design) {
  ResizeRuns();
  // Base positions ordered by their factor's change class, easiest first.
  std::vector<int> order(static_cast<std::size_t>(std::max(m_baseFactors, 0)));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return design.GetFactor(GetBaseFactor(a))->changeClass < design.GetFactor(GetBaseFactor(b))->changeClass;
  });
  std::vector<int> periodBit(order.size());
  // Inverts the order: classes {1, 1, 0, 0} give order {2, 3, 0, 1} and bits {2, 3, 0, 1}, so
  // positions 2 and 3 change fastest.
  for (std::size_t t = 0; t < order.size(); ++t) periodBit[static_cast<std::size_t>(order[t])] = static_cast<int>(t);
  FillBaseColumns(periodBit);
  m_blockEffectWords.clear();

  if (m_replicates > 1) {
    AddReplicates();
    if (m_blocks > 1) AssignReplicateBlocks();
  }
  if (m_baseFactors < m_factors) ComputeGeneratedColumns();
}

// Gives each run a code with one binary digit per text, the first text being the highest digit:
// signs + and - give 2. The signs come from the levels, so the matrix must have been built.
void OoTwoLevelPlan::ComputeGroupNumbers(const OoStringArray& groupGeneratorTexts, std::vector<int>& codes) const {
  codes.assign(static_cast<std::size_t>(std::max(m_runs, 0)), 0);
  const std::vector<int> list = BaseFactorList();
  for (const std::string& text : groupGeneratorTexts) {
    std::string compact;
    for (char c : text)
      if (c != ' ') compact += c;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // An ampersand divides the runs into equal consecutive parts with a word each: "AB&AC" on 16
    // runs uses AB for runs 0 to 7 and AC for 8 to 15.
    for (std::size_t amp = compact.find('&'); amp != std::string::npos; amp = compact.find('&', start)) {
      parts.push_back(compact.substr(start, amp - start));
      start = amp + 1;
    }
    parts.push_back(compact.substr(start));
    const int c = m_runs / static_cast<int>(parts.size());
    for (int l = 0; l < static_cast<int>(parts.size()); ++l) {
      const OoFactorWord word = ParseFactorWordQuiet(m_baseFactors, list, parts[static_cast<std::size_t>(l)]);
      for (int run = l * c; run < l * c + c; ++run) {
        int& code = codes[static_cast<std::size_t>(run)];
        code = code * 2 + (WordSign(run, word) > 0 ? 1 : 0);
      }
    }
  }
}

void OoTwoLevelPlan::CopyToDesign(OoDesignBuilder& builder) const {
  // The builder's own sizes bound the copy, so it must be given its runs and factors beforehand;
  // whatever does not fit is left out.
  const int rows = std::min(m_runs, builder.GetRunCount());
  const int factors = std::min(m_factors, builder.GetFactorCount());
  for (int i = 0; i < rows; ++i) {
    builder.SetDesignId(i, m_designIds[static_cast<std::size_t>(i)]);
    builder.SetRunBlock(i, m_blockIndexes[static_cast<std::size_t>(i)]);
    for (int f = 0; f < factors; ++f) builder.SetFactorValue(f, i, GetLevel(i, f));
  }
}

// ====================================================================== settings

void OoTwoLevelPlan::SaveSettings(OoDesignDictionary& dictionary) const {
  using namespace DictKey;
  dictionary.SetValue(kFacFullFactors, OoValue(m_baseFactors), -1);
  dictionary.SetValue(kReplicateCount, OoValue(m_replicates), -1);
  dictionary.SetValue(kBlockCount, OoValue(m_blocks), -1);
  // The count marks a custom layout. Without it LoadSettings reads an empty list and takes the
  // default, although the positions themselves are written in either case.
  if (m_customLayout) dictionary.SetValue(kFacBaseFactors, OoValue(m_baseFactors), -1);
  for (int i = 0; i < m_baseFactors; ++i) dictionary.SetValue(kFacBaseFactor, OoValue(GetBaseFactor(i)), i);
  if (!m_generatorWords.empty()) {
    // The number of generators is also how LoadSettings recovers the factor count, which is not
    // stored by itself.
    dictionary.SetValue(kFacFactorGens, OoValue(static_cast<int>(m_generatorWords.size())), -1);
    for (std::size_t i = 0; i < m_generatorWords.size(); ++i)
      dictionary.SetValue(kFacFactorGen, OoValue(m_generatorWords[i]), static_cast<int>(i));
  }
  if (!m_blockGeneratorWords.empty()) {
    dictionary.SetValue(kFacBlockGens, OoValue(static_cast<int>(m_blockGeneratorWords.size())), -1);
    for (std::size_t i = 0; i < m_blockGeneratorWords.size(); ++i)
      dictionary.SetValue(kFacBlockGen, OoValue(m_blockGeneratorWords[i]), static_cast<int>(i));
  }
}

// Reads everything into locals and checks it before the first member is assigned, so refused
// settings leave the plan as it was. Generated positions and labels are not rebuilt here;
// AssignPositions derives them from the base positions.
void OoTwoLevelPlan::LoadSettings(const OoDesignDictionary& dictionary) {
  using namespace DictKey;
  const int n = ReadInt(dictionary, kFacFullFactors, 0);
  if (n <= 0 || n == kMissingInt) return;
  const int r = ReadInt(dictionary, kReplicateCount, 1);
  const int blocks = ReadInt(dictionary, kBlockCount, 1);
  std::vector<int> basePositions = ReadList(dictionary, kFacBaseFactors, kFacBaseFactor);
  const std::vector<int> generators = ReadList(dictionary, kFacFactorGens, kFacFactorGen);
  const std::vector<int> blockGenerators = ReadList(dictionary, kFacBlockGens, kFacBlockGen);
  // One generated factor per generator: 4 base factors and 3 generators make 7 factors.
  const int k = static_cast<int>(generators.size()) + n;

  // Only settings the plan can hold are taken.
  if (k < kMinFactors || k > kMaxFactors) return;
  // Must come before AreBaseWords, which shifts by the base count.
  if (n < GetMinBaseFactors(k) || n > GetMaxBaseFactors(k)) return;
  if (r < 1 || r > kMaxReplicates || blocks < 1 || blocks == kMissingInt) return;
  if (blockGenerators.size() > 3 || !AreBaseWords(generators, n) || !AreBaseWords(blockGenerators, n)) return;
  if (!basePositions.empty() &&
      (basePositions.size() != static_cast<std::size_t>(n) || !AreDistinctFactors(basePositions, k)))
    return;

  // A list that merely reads 0, 1, 2 and so on is the default layout and is dropped, so it does
  // not count as custom.
  bool custom = false;
  for (std::size_t i = 0; i < basePositions.size(); ++i)
    if (basePositions[i] != static_cast<int>(i)) custom = true;
  if (!custom) basePositions.clear();

  m_baseFactors = n;
  m_replicates = r;
  m_blocks = blocks;
  UpdateBlockStructure();
  m_basePositions = basePositions;
  m_customLayout = custom;
  m_generatorWords.assign(generators.begin(), generators.end());
  m_blockGeneratorWords.assign(blockGenerators.begin(), blockGenerators.end());
  m_generatorTexts.clear();
  m_blockGeneratorTexts.clear();
  // BaseWordText works through the base count and positions, which are therefore set above; k is
  // passed because m_factors is assigned last.
  for (OoFactorWord word : m_generatorWords) m_generatorTexts.push_back(BaseWordText(word, k));
  for (OoFactorWord word : m_blockGeneratorWords) m_blockGeneratorTexts.push_back(BaseWordText(word, k));
  m_generators = static_cast<int>(generators.size());
  m_factors = k;
}
