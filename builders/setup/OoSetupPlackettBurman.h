#pragma once
// OoSetupPlackettBurman: two-level Plackett-Burman screening designs of the
// factorial study, copied from the canned design catalogue ("PB_F<k>") at the
// next catalogued size (11, 19, 23, ..., 47 columns, one run more than
// columns), with centre runs appended. A design of fewer factors than columns
// takes the first columns. Categoric factors count among the factors and are
// two-level; a centre point stands for one run per combination of their
// levels (none when every factor is categoric). The design model holds the
// main effects.
#include "builders/setup/OoSetupMinResFAC.h"

#include <memory>
#include <string>
#include <vector>

class OoSetupPlackettBurman : public OoSetupCannedTwoLevel {
 public:
  // Entry page controls.
  static constexpr int kControlTotalRuns = 160;
  static constexpr int kControlCenterPointEdit = 1069;
  static constexpr int kControlAliasWarning = 103;
  static constexpr int kControlSlotNote = 104;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupPlackettBurman(OoBuildContext* context);

  // The smallest catalogued size not below n (11 up to 11, 47 above 46).
  static int ClampCount(int n);

  // 160 the total runs, 1069 the centre points, 103 and 104 the notes.
  void BindControls(OoInterface& page) override;
  // The runs again; for 1069 a centre-point count outside 0 to 1000 shows
  // message 33 and is clamped.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // The run count of the clamped factor count.
  void UpdateDerived() override;
  // The catalogue runs in the design's factors (a categoric factor's -1 as
  // its level 0), then the centre runs; a cancel throws CancelException.
  void Build() override;
  std::string GetDesignDescription() const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  // 11, 19, 23, ..., 47.
  void GetFactorCountChoices(std::vector<int>& out) const override;
  int ClampFactorCount() const override;
  std::string GetFactorRangeText() const override;
  // "PB_F<clamped count>".
  std::string GetCatalogueKey() const override;

  int GetArrayRunCount() const { return mRunCount; }
  const std::string& GetAliasWarning() const { return mAliasWarning; }
  const std::string& GetSlotNote() const { return mSlotNote; }

 protected:
  std::string GetDescriptionTail() const override { return {}; }

 private:
  int mRunCount = 0;
  std::string mAliasWarning;
  std::string mSlotNote;
};
