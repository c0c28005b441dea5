#pragma once
// The response-surface builders of fixed shape: each copies one design of the
// canned design catalogue (Box-Behnken, the one-factor design, the
// three-level factorial, the hexagon, the pentagon and the hybrid designs)
// into the design, block by block, with the centre points per block after
// each block. The user chooses the centre points per block and, where the
// catalogue offers them, the number of blocks or the model order; the build
// driver crosses the result with the categoric factors.
//
// OoSetupRSMCanned is the family's base: the counts, the entry page's run and
// centre-point controls, the settings every member keeps, the pages and the
// build. OoSetupMiscRSM is the wizard's "Miscellaneous" entry, which offers
// the three-level, hybrid, pentagonal and hexagonal designs in a "Design
// type:" list and is never chosen by a design type itself; those four derive
// from it and are listed under its catalogue design type.
//
// Every build refuses a catalogue key that the catalogue lacks, or an entry
// that holds fewer values than runs x factors, with message 167 naming the
// key, before it writes a run: a script reaches the build without the
// page's clamps.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OoCannedDesign;
struct BuilderCatalogRow;

class OoSetupRSMCanned : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlFactorCount = 105;
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlRunCount = 160;
  static constexpr int kControlCenterPoints = 177;
  static constexpr int kControlModel = 210;
  static constexpr int kControlDesignType = 290;
  static constexpr int kMaxCenterPoints = 1000;

  OoSetupRSMCanned(OoBuildContext* context, std::int32_t designType, bool constructionFlag);
  ~OoSetupRSMCanned() override;

  // ------------------------------------------------------------ builder interface
  // 160 the total runs, 177 the centre points per block.
  void BindControls(OoInterface& page) override;
  // The catalogue entry's runs in its blocks, each block followed by its
  // centre runs; the design model is the standard model of the entry's order.
  void Build() override;
  // Page 0 clears the cached models.
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  // BlockCount first where the family keeps it (mKeepsBlockCount), then
  // CatFacCount, NumFacCount and CenterPointCount.
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return true; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return true; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return true; }
  int GetBlockCount() const override { return mBlockCount; }
  int GetPlannedRunCount() const override { return mTotalRunCount; }

  // ------------------------------------------------------------ the family's own
  virtual int GetCenterPointCount() const { return mCenterPointCount; }
  // Runs, centre points and blocks of the catalogue entry, and the total;
  // nothing unless a member overrides it.
  virtual void LoadCannedCounts() {}
  // The catalogue key the current settings name.
  virtual std::string GetCatalogueKey() const = 0;

  int GetCatalogueRunCount() const { return mCatalogueRunCount; }
  int GetTotalRunCount() const { return mTotalRunCount; }
  int GetChoiceIndex() const { return mChoiceIndex; }

 protected:
  // The numeric factors the build copies: the context's factor count, as a
  // script gives it (not clamped).
  int NumericFactorCount() const;
  // The entry of the key: its catalogue runs and, with takeCentre, its
  // centre points per block; the total over the entry's blocks (none when
  // the catalogue lacks the key).
  void RefreshCounts(bool takeCentre);
  // RefreshCounts(true) with the entry's block count.
  void TakeEntryCounts();
  // Reads control 177; message 33 and false when outside 0 to 1000.
  bool CheckCenterPointEntry(OoInterface& page);
  // The entries of a family with a block choice: the factor count (and the
  // whole page, id 0) lists the choices again through listBlockChoices, a
  // block choice and the centre points recount the runs. False when the
  // centre-point entry is refused.
  bool ValidateBlockChoiceEntries(OoInterface& page, int controlId, std::vector<std::string>& blockChoices,
                                  const std::function<void()>& listBlockChoices);
  // The total of a one-block design: centre points plus catalogue runs.
  void CountSingleBlockTotal() { mTotalRunCount = mCenterPointCount + mCatalogueRunCount; }
  // The categoric-factor page comes as (3, categoricDialog).
  PageIds FamilyPageIds(int page, int entryDialog, int categoricDialog, bool blockNames) const;

  int mCatalogueRunCount = 0;
  int mCenterPointCount = 0;
  int mTotalRunCount = 0;
  int mBlockCount = 1;
  int mChoiceIndex = 0;
  // The family's own block choice is part of its settings.
  bool mKeepsBlockCount = false;

 private:
  // The key's entry when it holds runs x factors values; message 167 naming
  // the key and false otherwise.
  bool LoadBuildEntry(OoCannedDesign& entry, const std::string& key, int factors) const;
  // A centre-point count outside 0 to 1000 (a script's): message 33, then
  // clamped.
  void ClampCenterPoints();
};

// Box-Behnken designs, 3 to 21 numeric factors; the block counts offered are
// those of the catalogue's entries for the factor count.
class OoSetupBB : public OoSetupRSMCanned {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupBB(OoBuildContext* context);

  void BindControls(OoInterface& page) override;
  // 0 (page opened: factor count clamped), 105 factor count, 108 blocks, 177
  // centre points (false when refused).
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override;
  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  // The largest offered count not above the context's, else the first.
  int ClampFactorCount() const override;
  std::string GetFactorRangeText() const override { return "(3 to 21)"; }
  int GetPlannedRunCount() const override { return mCatalogueRunCount; }
  // "BB" + factors + the 1-based position of the chosen block count.
  std::string GetCatalogueKey() const override;

  // The block counts of the entries "BB<k>01" to "BB<k>03" that exist.
  void ListBlockChoices();
  const std::vector<std::string>& GetBlockChoices() const { return mBlockChoices; }

 private:
  std::vector<std::string> mBlockChoices;
};

// One numeric factor with a linear, quadratic or cubic model.
class OoSetup1FactorRSM : public OoSetupRSMCanned {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetup1FactorRSM(OoBuildContext* context);

  void BindControls(OoInterface& page) override;
  // 0 (page opened), 177 centre points (false when refused), 210 model order.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  void LoadCannedCounts() override { TakeEntryCounts(); }
  // "ONE01" + the model order.
  std::string GetCatalogueKey() const override;
};

// The wizard's "Miscellaneous" entry: the sub-design list (design types 9
// three-level, 17 hybrid, 5 pentagonal, 6 hexagonal) and the base of their
// builders. The entry itself answers the chosen sub-design as its design
// type, is never chosen by a design type and builds nothing; each
// sub-design's builder (construction flag false) answers its own design type
// and builds its catalogue entry.
class OoSetupMiscRSM : public OoSetupRSMCanned {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupMiscRSM(OoBuildContext* context);

  // 0 (page opened: the sub-design from the context's subtype), 177 centre
  // points (false when refused), 290 design type.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  void Build() override;
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  std::int32_t GetDesignType() const override;
  std::int32_t GetSwitchDesignType(int page) const override;
  std::int32_t GetCatalogDesignType() const override;
  std::string GetCatalogName() const override;
  bool IsFoundByDesignType() const override { return !IsUmbrella(); }
  void GetChoiceTexts(OoStringArray& out) const override;
  int GetPlannedRunCount() const override { return IsUmbrella() ? mCatalogueRunCount : mTotalRunCount; }
  std::string GetCatalogueKey() const override { return std::string(); }

  // The design types of the sub-design list, in list order.
  static const std::vector<std::int32_t>& SubDesignTypes();

 protected:
  // A sub-design's builder.
  OoSetupMiscRSM(OoBuildContext* context, std::int32_t designType);
  bool IsUmbrella() const { return mConstructionFlag; }
  // The handling of 0, 177 and 290 that every sub-design ends with.
  bool ValidateMiscEntries(OoInterface& page, int controlId);
};

// The three-level factorial, 2 to 4 numeric factors, in the block counts of
// the catalogue's entries.
class OoSetup3Lvl : public OoSetupMiscRSM {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetup3Lvl(OoBuildContext* context);

  void BindControls(OoInterface& page) override;
  // 0 and 105 the block choices again, 108 blocks, 177 centre points; then
  // the sub-design list's handling.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override { RefreshCounts(false); }
  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  // The centre runs of every block through CheckCenterPoints on page 0.
  bool HasNextPage(int page) override;
  // "THREE" + factors + the block count.
  std::string GetCatalogueKey() const override;

  // The block counts of the entries "THREE<k>01" to "THREE<k>03" that exist.
  void ListBlockChoices();
  const std::vector<std::string>& GetBlockChoices() const { return mBlockChoices; }

 private:
  std::vector<std::string> mBlockChoices;
};

// The hybrid designs of 3, 4, 6 or 7 numeric factors.
class OoSetupHybrid : public OoSetupMiscRSM {
 public:
  static constexpr const char* kWarning =
      "Warning! Hybrid designs are minimal point designs. They are very sensitive to outliers.";

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupHybrid(OoBuildContext* context);

  // 0 (page opened: factor count clamped), 105 factor count, 177 centre
  // points; then the sub-design list's handling.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override { RefreshCounts(false); }
  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  void GetFactorCountChoices(std::vector<int>& out) const override;
  // The base clamp; 5 becomes 4.
  int ClampFactorCount() const override;
  std::string GetFactorRangeText() const override { return "(3, 4, 6, 7)"; }
  // "HY311A", "HY416B", "HY628A" or "HY746" by the factor count; "???" for
  // any other count.
  std::string GetCatalogueKey() const override;
};

// The hexagon of two numeric factors (A at 5 levels, B at 3).
class OoSetupHexagonal : public OoSetupMiscRSM {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupHexagonal(OoBuildContext* context);

  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  void LoadCannedCounts() override { TakeEntryCounts(); }
  std::string GetCatalogueKey() const override { return "HEXAGON"; }
};

// The pentagon of two numeric factors.
class OoSetupPentagonal : public OoSetupMiscRSM {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupPentagonal(OoBuildContext* context);

  std::string GetDesignDescription() const override;
  PageIds GetPageIds(int page) const override;
  void LoadCannedCounts() override { TakeEntryCounts(); }
  std::string GetCatalogueKey() const override { return "PENTAGON"; }
};
