#pragma once
// OoSetupHistoricalData: what the two historical-data families share. The
// user gives the factors, their ranges, a number of rows and optionally
// linear constraints; the build makes that many runs with the factor values
// missing, in one block and in the order the data will be pasted. A family
// gives its pages, its settings, its model with the values left missing, and
// what its constraints add.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/constraints/OoConstraint.h"

#include <string>
#include <vector>

class OoSetupHistoricalData : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlEditConstraints = 700;
  static constexpr int kControlRowsLabel = 1112;
  static constexpr int kControlRows = 1113;

  // factorKind: the kind whose default ranges HasNextPage asks about.
  OoSetupHistoricalData(OoBuildContext* context, std::int32_t studyType, int factorKind, int minFactors,
                        int maxFactors);
  ~OoSetupHistoricalData() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // 700 opens the constraint editor; the rows as typed are checked and
  // clamped. Always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The family's rows with their values missing, one block, then its
  // constraints; rows outside 2 to 100000 (or none) show their message and
  // leave no runs.
  void Build() override;
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return false; }
  int GetPlannedRunCount() const override { return mRowCount; }
  // Page 0: the rows entered (message 157), then question 188 when every
  // factor of the family's kind keeps -1 to 1 (Yes stays to edit them).
  bool HasNextPage(int page) override;

  // ------------------------------------------------------------ the family's own
  int GetRowCount() const { return mRowCount; }
  void SetRowCount(int rows) { mRowCount = rows; }
  const std::string& GetRowRangeText() const { return mRowRangeText; }
  const std::vector<OoConstraint>& GetConstraints() const { return mConstraints; }

 protected:
  // The family's model, and its factors' values missing in every row.
  virtual void SetModelAndMissingValues() = 0;
  // The design's constraints from the ones the page copied; by default those
  // alone.
  virtual void SetConstraints();
  // A setting of the dictionary as an int; false when it holds none.
  static bool ReadInt(const OoDesignDictionary& dictionary, int id, int& out, int index = -1);

  int mRowCount;
  std::vector<OoConstraint> mConstraints;

 private:
  std::string mRowRangeText;
  int mFactorKind;
};
