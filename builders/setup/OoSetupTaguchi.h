#pragma once
// OoSetupTaguchi: the Taguchi orthogonal arrays of the factorial study
// (builders/plans/TaguchiArrays.h), every factor categoric with the level count of
// its array column. The array is the build context's subtype when it has as
// many columns as the clamped factor count asks for, otherwise the first such
// array in table order; a subtype outside the table counts as unfitting. The
// design model holds the main effects.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;
struct OoTaguchiArray;

class OoSetupTaguchi : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls: the runs, the column counts by level (2, 3, 4, 5)
  // with their labels, the help text, the design designation list.
  static constexpr int kControlRunCount = 160;
  static constexpr std::array<int, 4> kControlLevelCounts = {158, 161, 164, 165};
  static constexpr std::array<int, 4> kControlLevelLabels = {166, 167, 168, 169};
  static constexpr int kControlHelp = 170;
  static constexpr int kControlDesignation = 106;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupTaguchi(OoBuildContext* context);
  ~OoSetupTaguchi() override;

  // The largest column count not above n (3 below 3).
  static int ClampCount(int n);
  // The array for the clamped count n and the subtype: the subtype's array
  // when it has n columns, else the first array with n columns.
  static int ChooseArray(int n, int subtype);

  void BindControls(OoInterface& page) override;
  // 0 and 106: the counts of the chosen array; 106 also gives the factor
  // table's factors the level counts of its columns.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The chosen array's runs in the design's factors (no more than the array
  // has columns), each factor taking its column's level count; a cancel
  // throws CancelException.
  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0 clears the cached models and the build evaluation.
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  // The column counts of the arrays in table order.
  void GetFactorCountChoices(std::vector<int>& out) const override;
  // The designations in table order.
  void GetChoiceTexts(OoStringArray& out) const override;
  int ClampFactorCount() const override;
  std::string GetFactorRangeText() const override { return {}; }
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return true; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }
  int GetBlockCount() const override { return 1; }

  // The array the current settings choose.
  int GetChosenArray() const;
  int GetArrayRunCount() const { return mRunCount; }
  const std::array<int, 4>& GetLevelColumnCounts() const { return mLevelCounts; }
  const std::array<int, 4>& GetShowFlags() const { return mShowFlags; }
  const std::string& GetHelpText() const { return mHelpText; }

 private:
  // The counts and flags of array d.
  void ShowArray(int d);

  int mRunCount = 0;
  // mTwoLevelCount ... mFiveLevelCount and their show flags.
  std::array<int, 4> mLevelCounts{0, 0, 0, 0};
  std::array<int, 4> mShowFlags{0, 0, 0, 0};
  std::string mHelpText;
};
