#pragma once
// OoTwoLevelPlan: the structure of one regular two-level factorial or
// fractional factorial design, and the runs it makes.
//
// k design factors sit in a position space of k positions: positions 0..n-1
// are the base positions, whose full factorial gives the 2^n runs of one
// replicate, positions n..k-1 the generated positions, each the signed product
// of some base positions (its generator word). Generator, block generator and
// defining words are OoFactorWord values over position bits (bit i is position
// i). In the default layout position i holds factor i; a custom layout (the
// base-factor choice, loaded settings, split-plot layouts) puts any factors at
// the base positions and the others, in ascending order, at the generated ones.
//
// Counts: N = r x 2^n factorial runs (centre points not included), p = k - n
// generators, r replicates, B blocks. Blocks are made of whole replicates when
// B divides r; otherwise every replicate is split by m = 1, 2 or 3 block
// generators into 2, 4 or 8 blocks (B, or B / r when r divides B).
//
// Words and their texts are kept apart: pages edit the texts, CheckGenerators
// turns texts into words and FormatGenerators words into texts. BuildMatrix
// (or BuildSplitPlotMatrix) fills the run arrays from the counts, the layout
// and the words, and may run any number of times; BuildDesignModel reads the
// defining and block effect words the last build left.
//
// The plan lives on the window thread; messages go through the catalogue's
// display hook, progress through OoTaskProgressUI without cancel.
#include "design/steps/FactorWords.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class OoDesign;
class OoDesignBuilder;
class OoDesignDictionary;
class OoUserModel;

class OoTwoLevelPlan {
 public:
  // Room for the words of the defining relation.
  static constexpr int kDefiningWordSlots = 20;
  // Factor counts the regular builder offers.
  static constexpr int kMinFactors = 2;
  static constexpr int kMaxFactors = 21;
  static constexpr int kMaxReplicates = 999;

  // k and n as given, r (1..100, else 1), B (1 when 0 or less), the block
  // structure, then ResetGenerators.
  OoTwoLevelPlan(int factors, int baseFactors, int replicates, int blocks);

  // Bounds of the base factor count n for k factors: the least n with 2^n > k
  // (at least 2), and k up to 15, else 15.
  static int GetMinBaseFactors(int factors);
  static int GetMaxBaseFactors(int factors);

  // ------------------------------------------------------------------ counts
  // k, n, p and N (split-plot builder and the owner's count changes).
  void SetFactorCounts(int factors, int baseFactors);
  // n = k - p, then N.
  void SetGeneratorCount(int generators);
  // r, with message 32 (" [1-999]") and a clamp into 1..999 when outside;
  // then N.
  void SetReplicates(int replicates);
  // B (1 when 0 or less), then the block structure.
  void SetBlockCount(int blocks);
  // Blocks per replicate and m from r and B.
  void UpdateBlockStructure();

  // ------------------------------------------------------------------ layout and generators
  // Full factorial without blocks: every word, text and list cleared, the
  // default layout. Otherwise the layout is assigned, and when the word counts
  // no longer fit p, n and m the catalogue defaults are taken and formatted.
  void ResetGenerators();
  // The default layout when the base positions list is empty, else the custom
  // layout it gives (texts rewritten from the words).
  void AssignPositions();
  // Split-plot layout: factors 0..hb-1 base, hb..h-1 generated, h..h+eb-1
  // base, the rest generated; custom when hg > 0. Returns the hard-to-change
  // base positions 0..hb-1.
  std::vector<int> AssignSplitPlotPositions(int hardToChange, int hardToChangeBase, int wholePlotGenerators,
                                            int easyToChangeBase);
  // The catalogue's minimum-aberration generators for (k, n) and the blocking
  // in force, and its block generators for 2^m blocks per replicate. Where the
  // catalogue holds no generator (the largest factor counts of 1024 runs and
  // more) a deterministic search over the base words supplies one.
  void SetDefaultGenerators(std::vector<OoFactorWord>& generators, std::vector<OoFactorWord>& blockGenerators) const;
  // Generator and block generator texts rewritten from the words.
  void FormatGenerators();
  // The catalogue defaults become the words, and their texts the texts.
  void RestoreDefaultGenerators();
  // Words and texts emptied, so that the next ResetGenerators takes the
  // defaults.
  void ClearGenerators();
  // {valid, changed}: the edited texts parsed into the words; messages 166
  // (fields that do not parse) and 170 (block generators without distinct
  // effects).
  std::pair<bool, bool> CheckGenerators();
  // Split-plot generator texts into words: whole-plot generators over the
  // hard-to-change base positions, the others over all base positions and
  // needing an easy-to-change one. False, with message 166, on the first
  // failure.
  bool ParseSplitPlotGenerators(int hardToChangeBase, int wholePlotGenerators,
                                const std::vector<int>& hardBasePositions, const OoStringArray& texts);
  // A custom layout, or words that differ from the catalogue defaults.
  bool HasCustomGenerators() const;
  // The 2^m - 1 products of the block generators (none for m = 0); false when
  // one of them is the empty word.
  bool MakeBlockEffectWords(std::vector<OoFactorWord>& out) const;

  // ------------------------------------------------------------------ block counts
  // The admissible block counts 1..8r; B becomes 1 when it is not one of them.
  std::vector<int> GetBlockChoices();
  bool IsBlockCountValid(int blocks) const;

  // ------------------------------------------------------------------ runs
  // Run arrays of a regular design: standard order of the base factors, blocks
  // from the block generators, replicates, runs sorted by design id, then the
  // generated columns.
  void BuildMatrix();
  // Run arrays of a split-plot design: base factors varying from the easiest
  // to change (fastest) to the hardest, no block generators.
  void BuildSplitPlotMatrix(const OoDesign& design);
  // Whole-plot group code of every run from the group generator texts ("&"
  // joins the parts that share the runs; the first text is the most
  // significant bit).
  void ComputeGroupNumbers(const OoStringArray& groupGeneratorTexts, std::vector<int>& codes) const;
  // Design id, block and factor values of every run written into the rows of
  // the design being built (which holds at least N runs and B blocks).
  void CopyToDesign(OoDesignBuilder& builder) const;

  // ------------------------------------------------------------------ design model (OoTwoLevelPlanModel.cpp)
  // The design model of the last built runs: one term per independent effect,
  // named by its alias of lowest order, block terms removed; none when the
  // design's current model already holds the terms the plan would give. Reads
  // the defining and block effect words BuildMatrix left.
  std::optional<OoUserModel> BuildDesignModel(const OoDesign& design, int currentTermCount) const;

  // ------------------------------------------------------------------ settings
  void SaveSettings(OoDesignDictionary& dictionary) const;
  // Without FacFullFactors, or with settings the plan cannot hold (k outside
  // 2..21, n outside its bounds, r outside 1..999, B below 1, generator or
  // block words that are not words over the base positions, base positions
  // that are not distinct factors), nothing changes. N is left to the owner.
  void LoadSettings(const OoDesignDictionary& dictionary);

  // ------------------------------------------------------------------ read access
  int GetFactorCount() const { return m_factors; }
  int GetBaseFactorCount() const { return m_baseFactors; }
  int GetGeneratorCount() const { return m_generators; }
  int GetReplicateCount() const { return m_replicates; }
  int GetBlockCount() const { return m_blocks; }
  int GetBlocksPerReplicate() const { return m_blocksPerReplicate; }
  int GetBlockGeneratorCount() const { return m_blockGenerators; }
  int GetRunCount() const { return m_runs; }
  bool IsCustomLayout() const { return m_customLayout; }

  const std::vector<OoFactorWord>& GetGeneratorWords() const { return m_generatorWords; }
  const std::vector<OoFactorWord>& GetBlockGeneratorWords() const { return m_blockGeneratorWords; }
  const OoStringArray& GetGeneratorTexts() const { return m_generatorTexts; }
  const OoStringArray& GetBlockGeneratorTexts() const { return m_blockGeneratorTexts; }
  // The pages edit the texts; CheckGenerators reads them.
  OoStringArray& GetGeneratorTexts() { return m_generatorTexts; }
  OoStringArray& GetBlockGeneratorTexts() { return m_blockGeneratorTexts; }
  void SetGeneratorTexts(const OoStringArray& texts) { m_generatorTexts = texts; }
  void SetBlockGeneratorTexts(const OoStringArray& texts) { m_blockGeneratorTexts = texts; }
  // "E =" and the like, one per generated position.
  const OoStringArray& GetGeneratedFactorLabels() const { return m_generatedLabels; }

  // Factor index at each base position; empty in the default layout.
  const std::vector<int>& GetBasePositions() const { return m_basePositions; }
  // A custom layout (the base-factor choice): the factor at each base
  // position. Takes effect at the next ResetGenerators.
  void SetBasePositions(const std::vector<int>& factors) { m_basePositions = factors; }
  const std::vector<int>& GetGeneratedPositions() const { return m_generatedPositions; }
  // Base then generated positions (custom and split-plot layouts only).
  const std::vector<int>& GetAllPositions() const { return m_allPositions; }
  // The factor at base position i, and at generated position j.
  int GetBaseFactor(int i) const;
  int GetGeneratedFactor(int j) const;

  // Words of the defining relation (kDefiningWordSlots entries, p used) and
  // block effect words of the last build.
  const std::vector<OoFactorWord>& GetDefiningWords() const { return m_definingWords; }
  const std::vector<OoFactorWord>& GetBlockEffectWords() const { return m_blockEffectWords; }

  // Run arrays of the last build: design id (from 1), 0-based block index and
  // the level (-1 or +1) of every factor.
  const std::vector<int>& GetDesignIds() const { return m_designIds; }
  const std::vector<int>& GetBlockIndexes() const { return m_blockIndexes; }
  double GetLevel(int run, int factor) const {
    return m_levels[static_cast<std::size_t>(run) * static_cast<std::size_t>(m_factors) +
                    static_cast<std::size_t>(factor)];
  }

 private:
  void UpdateRunCount();
  // The base position list as the parsers and formatters need it (0..n-1 in
  // the default layout).
  std::vector<int> BaseFactorList() const;
  // Factor bits of a word over positions (sign dropped).
  std::uint32_t FactorMask(OoFactorWord word) const;
  // Text of a word over base positions, over k letters.
  std::string BaseWordText(OoFactorWord word, int letters) const;

  double& Level(int run, int factor) {
    return m_levels[static_cast<std::size_t>(run) * static_cast<std::size_t>(m_factors) +
                    static_cast<std::size_t>(factor)];
  }
  void ResizeRuns();
  void FillBaseColumns(const std::vector<int>& periodBit);
  void AddReplicates();
  void AssignReplicateBlocks();
  void SortByDesignId();
  void ComputeGeneratedColumns();
  // Sign of a word's product over the base levels of a run: +1 or -1.
  int WordSign(int run, OoFactorWord word) const;

  int m_factors = 0;
  int m_baseFactors = 0;
  int m_generators = 0;
  int m_replicates = 1;
  int m_blocks = 1;
  int m_blocksPerReplicate = 1;
  int m_blockGenerators = 0;
  int m_runs = 0;

  std::vector<int> m_basePositions;
  std::vector<int> m_generatedPositions;
  std::vector<int> m_allPositions;
  std::vector<std::uint32_t> m_factorBits;
  OoStringArray m_generatedLabels;
  bool m_customLayout = false;

  std::vector<OoFactorWord> m_generatorWords;
  std::vector<OoFactorWord> m_blockGeneratorWords;
  OoStringArray m_generatorTexts;
  OoStringArray m_blockGeneratorTexts;
  std::vector<OoFactorWord> m_definingWords;
  std::vector<OoFactorWord> m_blockEffectWords;

  std::vector<int> m_designIds;
  std::vector<int> m_blockIndexes;
  std::vector<double> m_levels;
};
