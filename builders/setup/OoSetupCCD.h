#pragma once
// OoSetupCCD: the builder of central composite designs (CCD) for response
// surface studies, in two variants made by one factory: the randomized CCD
// and the split-plot CCD, whose hard-to-change factors are grouped into whole
// plots.
//
// The entry page offers the factorial cores the factor count allows (full,
// regular fractions of resolution V or more, the small and the minimum-run
// resolution V cores of the canned catalogue), the block counts that keep the
// core at resolution V, the centre-point and replicate counts with their
// defaults, and the alpha kind. The geometry lives in an OoCCDSettings record;
// fixed cores and default counts come from the catalogue entry "CCD<kk><c><jj>"
// (or "MRV_F<k>") that matches the core and block count, computed values
// stand in when none does. Build writes the factorial runs (from a two-level
// plan or the catalogue matrix), the axial runs and the centre runs, block by
// block or, for the split-plot CCD, whole plot by whole plot.
//
// Page controls are exchanged with the page as values: BindControls writes
// every linked control, ValidateEntries reads the selection of the control
// that changed.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/plans/OoCCDSettings.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <string>
#include <vector>

class OoCannedDesign;
struct BuilderCatalogRow;

class OoSetupCCD : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls and notification keys.
  static constexpr int kControlFactorCount = 105;
  static constexpr int kControlBlocks = 112;
  static constexpr int kControlOptions = 113;
  static constexpr int kControlType = 115;
  static constexpr int kControlAlpha = 154;
  static constexpr int kControlWarning = 158;
  static constexpr int kControlRunCount = 160;
  static constexpr int kControlTotalGroups = 161;
  static constexpr int kControlFirstNonCenterText = 700;
  static constexpr int kControlFirstCenterText = 710;
  static constexpr int kControlEntryAsLevels = 291;
  static constexpr int kControlEntryAsAlphas = 292;
  // A factor's change class was edited in the factor table.
  static constexpr int kKeyChangeClassEdited = 377;

  // The randomized CCD when the row's split-plot flag is 0 (or none), the
  // split-plot CCD when it is 1.
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);

  OoSetupCCD(OoBuildContext* context, bool splitPlot);
  ~OoSetupCCD() override;

  // ------------------------------------------------------------ builder interface
  // Key 377: the cores, blocks, counts and block table again.
  void Notify(int key, int value) override;
  void BindControls(OoInterface& page) override;
  // 105 factor count, 0 initial, 112 blocks, 113 options, 115 type; always
  // true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return !mSplitPlot; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return !mSplitPlot; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return true; }
  // The centre points of every block through CheckCenterPoints on the last
  // categoric-factor page.
  bool HasNextPage(int page) override;
  int GetBlockCount() const override { return mBlockCount; }
  int GetHardToChangeCount() const override;
  double GetAxialDistance() const override { return mSettings.mAlpha; }
  bool UsesAxialRanges() const override { return mEntryMode == kControlEntryAsAlphas; }
  // The type changed: the selected core, the small-core warning, default
  // counts and the blocks again.
  bool OnChoiceChanged(OoInterface& page, int controlId) override;

  // ------------------------------------------------------------ the family's own
  void RefreshCoreList();
  void FormatCoreChoices();
  void SelectStoredCore();
  // Block counts the chosen core allows, ascending.
  void ListBlockChoices();
  void SelectStoredBlocks();
  void RefreshBlocks();
  // The catalogue entry of the core and block count, the block sizes, the
  // default counts, the run count and the alpha.
  void ChooseCatalogueEntry();

  OoCCDSettings& GetSettings() { return mSettings; }
  const OoCCDSettings& GetSettings() const { return mSettings; }
  int GetCoreKind() const { return mCoreKind; }
  int GetFractionExponent() const { return mFractionExponent; }
  int GetCoreIndex() const { return mCoreIndex; }
  void SetCoreIndex(int index) { mCoreIndex = index; }
  const std::vector<int>& GetCoreKinds() const { return mCoreKinds; }
  const std::vector<int>& GetCoreExponents() const { return mCoreExponents; }
  const std::string& GetCoreChoicesText() const { return mCoreChoicesText; }
  const std::vector<int>& GetBlockChoices() const { return mBlockChoices; }
  const std::string& GetBlockChoicesText() const { return mBlockChoicesText; }
  int GetBlockIndex() const { return mBlockIndex; }
  void SetBlockIndex(int index) { mBlockIndex = index; }
  const std::string& GetCatalogueEntryName() const { return mCatalogueEntryName; }
  const std::string& GetWarningText() const { return mWarningText; }
  int GetEntryMode() const { return mEntryMode; }
  void SetEntryMode(int mode) { mEntryMode = mode; }

 private:
  // Numeric factors k, hard-to-change h (split-plot only) and easy-to-change
  // e = k - h of the context.
  int NumericFactorCount() const;
  int EasyFactorCount() const { return NumericFactorCount() - GetHardToChangeCount(); }
  void CountRuns() { mSettings.CountRuns(GetHardToChangeCount(), EasyFactorCount()); }
  void ResetCenterCounts();
  // Takes the catalogue entry of a CCD family key when it fits; false when
  // the catalogue lacks the key (the search stops there).
  bool TryCatalogueEntry(const std::string& key, char letter, bool& taken, int& factorialDefault, int& axialDefault);
  void BuildRandomized(const OoCannedDesign& entry, int factorialRuns);
  void BuildSplitPlot(int factorialRuns);
  // One run with the values in block and, for a non-negative group, that
  // whole plot; rows past the run count are not written. The next row.
  int WriteRun(int row, const std::vector<double>& values, int block, int group);
  int WriteCenterRuns(int row, int count, int block, int group);
  // The ranges entered as the +-alpha levels become the +-1 levels.
  void RescaleRangesFromAlpha();

  bool mSplitPlot = false;
  OoCCDSettings mSettings;
  int mCoreKind = kCoreFull;
  int mFractionExponent = 0;
  std::vector<int> mCoreKinds;
  std::vector<int> mCoreExponents;
  int mCoreIndex = 0;
  std::string mCoreChoicesText;
  bool mCoreListStale = true;
  std::vector<int> mBlockChoices;
  int mBlockIndex = 0;
  std::string mBlockChoicesText;
  int mBlockCount = 1;
  std::string mCatalogueEntryName;
  std::string mWarningText;
  bool mResetAlphaType = true;
  int mEntryMode = kControlEntryAsLevels;
};
