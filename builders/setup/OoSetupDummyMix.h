#pragma once
// OoSetupDummyMix: an empty mixture design for historical data. The user
// gives the component limits, a number of rows and optionally linear
// constraints; the build makes that many runs with every component value
// missing, in one block and in the order the data will be pasted, with the
// linear mixture model, the component bounds among the constraints and the
// reference point of the constrained region.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/constraints/OoConstraint.h"

#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;

class OoSetupDummyMix : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlEditConstraints = 700;
  static constexpr int kControlRowsLabel = 1112;
  static constexpr int kControlRows = 1113;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupDummyMix(OoBuildContext* context);
  ~OoSetupDummyMix() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // 700 opens the constraint editor; the rows as typed are checked and
  // clamped. Always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The rows with every component missing, one block, the constraints with
  // the component bounds, the totals, point types and reference point; rows
  // outside 2 to 100000 (or none) show their message and leave no runs.
  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0 clears the model caches; page 1 copies the active constraints.
  void OnPageChange(int page, OoBuildContext& context) override;
  // 0 the components; 1 the responses; the end.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return false; }
  int GetPlannedRunCount() const override { return mRowCount; }
  // Page 0: the rows entered (message 157), then question 188 when every
  // component keeps -1 to 1 (Yes stays to edit them).
  bool HasNextPage(int page) override;

  // ------------------------------------------------------------ the family's own
  int GetRowCount() const { return mRowCount; }
  void SetRowCount(int rows) { mRowCount = rows; }
  const std::string& GetRowRangeText() const { return mRowRangeText; }
  const std::vector<OoConstraint>& GetConstraints() const { return mConstraints; }

 private:
  int mRowCount;
  std::string mRowRangeText;
  std::vector<OoConstraint> mConstraints;
};
