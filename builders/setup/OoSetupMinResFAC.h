#pragma once
// The two-level screening and characterization builders that copy their
// designs from the canned design catalogue instead of generating a regular
// fraction: the minimum-run resolution V design ("characterize"), the
// minimum-run resolution IV design ("screen", optionally with two runs more;
// one class, two factories) and the irregular resolution V fraction
// (OoSetupAddelman).
//
// Categoric factors are two-level and count among the design's factors; a
// centre point stands for one run per combination of their levels, in every
// block of the entry. A built design stays built until the window returns to
// the entry page.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <string>

class OoCannedDesign;
struct BuilderCatalogRow;

// What the minimum-run and irregular builders share: the counts, the
// centre-point entry, the pages and the build.
class OoSetupCannedTwoLevel : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlRunCount = 100;
  static constexpr int kControlFactorCount = 105;
  static constexpr int kControlCenterPoints = 1068;
  static constexpr int kMaxCenterPoints = 1000;

  OoSetupCannedTwoLevel(OoBuildContext* context, std::int32_t designType, int entryDialog);
  ~OoSetupCannedTwoLevel() override;

  // 100 the total runs, 1068 the centre points.
  void BindControls(OoInterface& page) override;
  // 0 and 105 the counts again; 1068 centre points (message 33, then clamped).
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The catalogue runs (a categoric factor's -1 as its level 0), then the
  // centre runs of every block.
  void Build() override;
  // Page 0 clears the cached models and the build evaluation.
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }
  // The centre points through CheckCenterPoints on page 0.
  bool HasNextPage(int page) override;
  std::string GetDesignDescription() const override;

  // The catalogue key the current settings name.
  virtual std::string GetCatalogueKey() const = 0;
  // The entry's run count (0 when the catalogue lacks the key); the total.
  void RefreshCounts();
  // Centre runs of the blocks: 0 when every factor is categoric, else
  // blocks x centre points x 2^c over the c categoric factors.
  int CenterRunCount(int blocks) const;

  int GetCatalogueRunCount() const { return mCatalogueRunCount; }
  int GetCenterPointCount() const { return mCenterPointCount; }
  int GetTotalRunCount() const { return mTotalRunCount; }

 protected:
  // The sentence after "Design for m to n factors where each factor is set
  // to 2 levels.".
  virtual std::string GetDescriptionTail() const = 0;
  // The factors of the design: the context's factor count.
  int FactorCount() const;
  // A count outside 0 to 1000: message 33, then clamped (the unset value
  // becomes 0).
  void ClampCenterPoints();

  int mCatalogueRunCount = -1;
  int mCenterPointCount = 0;
  int mTotalRunCount = 0;

 private:
  // The key's entry when it holds runs x factors values; a runtime error
  // "Couldn't load design " + key otherwise.
  void LoadBuildEntry(OoCannedDesign& entry, const std::string& key, int factors) const;

  int mEntryDialog = 0;
};

// Minimum-run resolution V (design type 22, 6 to 50 factors) and resolution
// IV (23, 5 to 50) designs.
class OoSetupMinResFAC : public OoSetupCannedTwoLevel {
 public:
  // Run choices of the resolution IV design.
  static constexpr int kControlPlusTwo = 1181;
  static constexpr int kControlMinimum = 1182;
  static constexpr int kControlWarning = 1185;

  static std::unique_ptr<DesignBuilderInterface> CreateResV(OoBuildContext& context, const BuilderCatalogRow& row);
  static std::unique_ptr<DesignBuilderInterface> CreateResIV(OoBuildContext& context, const BuilderCatalogRow& row);
  OoSetupMinResFAC(OoBuildContext* context, int resolution);

  void BindControls(OoInterface& page) override;
  // 0 the warning and the counts; 1181 and 1182 the run choice; the rest as
  // the base.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  std::string GetDisplayName() const override;
  // "MRV_F<k>", "MRIV_F<k>" or, with two runs more, "MRIV_F<k>+2".
  std::string GetCatalogueKey() const override;

  int GetResolution() const { return mResolution; }
  int GetRunChoice() const { return mRunChoice; }
  void SetRunChoice(int choice) { mRunChoice = choice; }
  const std::string& GetWarningText() const { return mWarningText; }

 protected:
  std::string GetDescriptionTail() const override;

 private:
  void RefreshWarning();

  int mResolution = 5;
  int mRunChoice = kControlPlusTwo;
  bool mShowRunChoice = false;
  bool mShowWarning = false;
  std::string mWarningText;
};

// Irregular resolution V fractions (design type 4), 4 to 11 factors.
class OoSetupAddelman : public OoSetupCannedTwoLevel {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupAddelman(OoBuildContext* context);

  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  std::string GetDisplayName() const override;
  // "ADDEL_F<k>".
  std::string GetCatalogueKey() const override;

 protected:
  std::string GetDescriptionTail() const override;
};
