#pragma once
// OoSetupDummyRSM: a response-surface design for data that exist already.
// The user gives the factors, their ranges, a number of rows and optionally
// linear constraints; the build makes that many runs with every numeric
// factor value missing, in one block and in the order the data will be
// pasted. Nothing is generated: the work lies in the checks of the row count
// and of ranges left at their defaults.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/constraints/OoConstraint.h"

#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;

class OoSetupDummyRSM : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlEditConstraints = 700;
  static constexpr int kControlRowsLabel = 1112;
  static constexpr int kControlRows = 1113;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupDummyRSM(OoBuildContext* context);
  ~OoSetupDummyRSM() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // 700 opens the constraint editor; the rows as typed are checked and
  // clamped. Always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The rows with every numeric value missing, one block, the constraints;
  // rows outside 2 to 100000 (or none) show their message and leave no runs.
  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0 clears the model caches; the responses page copies the active
  // constraints.
  void OnPageChange(int page, OoBuildContext& context) override;
  // 0 the factors; the categoric factors when there are any; the responses;
  // the end.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return true; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return false; }
  int GetPlannedRunCount() const override { return mRowCount; }
  // Page 0: the rows entered (message 157), then question 188 when every
  // numeric factor keeps -1 to 1 (Yes stays to edit them).
  bool HasNextPage(int page) override;

  // ------------------------------------------------------------ the family's own
  int GetRowCount() const { return mRowCount; }
  void SetRowCount(int rows) { mRowCount = rows; }
  const std::string& GetRowRangeText() const { return mRowRangeText; }
  const std::vector<OoConstraint>& GetConstraints() const { return mConstraints; }

 private:
  // The page index with the categoric page counted when there is none.
  int ShiftedPage(int page) const;
  int CategoricCount() const;

  int mRowCount;
  std::string mRowRangeText;
  std::vector<OoConstraint> mConstraints;
};
