#pragma once
// OoSetupDefScreenFAC: definitive screening designs of the response-surface
// study, copied from the canned design catalogue ("DS_F<m>C<c>" for m numeric
// and c categoric factors). Every numeric factor takes the coded levels -1, 0
// and +1; the runs come in fold-over pairs (rows 2k and 2k + 1 of the entry)
// followed by one centre run, or two (the categoric factors at their two
// levels) when the design has categoric factors. Up to four two-level
// categoric factors, numeric and categoric together at most 30.
//
// In one block the entry is copied as it is (a categoric -1 as level 0). In
// two or more blocks the fold-over pairs are spread over the blocks by a
// randomized search that maximizes D-optimality under the model with block
// effects: the entry's centre runs are left out, and each block that no spare
// pair (a pair beyond the numeric factors) reaches gets a centre run (two
// with categoric factors).
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <string>
#include <vector>

class OoCannedDesign;
class OoUserModel;
struct BuilderCatalogRow;

class OoSetupDefScreenFAC : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlNumericCount = 105;
  static constexpr int kControlCategoricCount = 163;
  static constexpr int kControlCategoricRange = 1048;
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlRunCount = 3152;
  // Blocking trials, each from a fresh random arrangement.
  static constexpr int kBlockingTrials = 20;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupDefScreenFAC(OoBuildContext* context);
  ~OoSetupDefScreenFAC() override;

  // 3152 the entry's runs (read-only), 108 the block choice.
  void BindControls(OoInterface& page) override;
  // 0 and 105 the categoric choices; 0, 105 and 163 the run count; then the
  // block choices. 108 takes the chosen block count. Always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The entry's runs, or the blocked arrangement; a key the catalogue lacks
  // shows message 97 and leaves no runs.
  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0 clears the cached models and the build evaluation.
  void OnPageChange(int page, OoBuildContext& context) override;
  // The block-name page only for 2 or more blocks.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  std::string GetDisplayName() const override { return "Definitive Screening"; }
  // Page 0 only with an entry for the counts (message 97 otherwise).
  bool HasNextPage(int page) override;
  int GetBlockCount() const override { return mBlockCount; }
  bool AcceptsCategoricFactors() const override { return true; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }

  // "DS_F<numeric>C<categoric>" of the context's counts.
  std::string GetCatalogueKey() const;
  int GetEntryRunCount() const { return mRunCount; }
  int GetChosenBlockCount() const { return mBlockCount; }
  void SetChosenBlockCount(int blocks) { mBlockCount = blocks; }
  const OoStringArray& GetBlockChoices() const { return mBlockChoices; }

 private:
  // The run count of the current key's entry (0 without one).
  void RefreshRunCount();
  // Numeric main effects and squares, categoric main effects.
  OoUserModel MakeModel(int numeric, int categoric) const;
  // The fold-over pairs spread over the blocks; false (message 382) when no
  // arrangement could be scored.
  bool BuildBlocked(const OoCannedDesign& entry, const OoUserModel& model);

  int mRunCount = -1;
  int mBlockCount = 1;
  OoStringArray mBlockChoices;
};
