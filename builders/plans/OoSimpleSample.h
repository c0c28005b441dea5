#pragma once
// OoSimpleSample: a design without factors, a number of rows (observations)
// for raw response data and its descriptive statistics, optionally split
// into blocks. Its one entry page takes the rows and the blocks; the build
// lays out the rows with the mean-only model and lets the block exchanger
// spread them over the blocks. Every build request builds anew, and the runs
// keep their order.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <string>

struct BuilderCatalogRow;

class OoSimpleSample : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlRowRange = 1246;
  static constexpr int kControlRows = 1247;
  // Largest number of blocks the page offers.
  static constexpr int kMaxBlockChoices = 1000;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSimpleSample(OoBuildContext* context);
  ~OoSimpleSample() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // Id 0 refreshes the page; the rows as typed (false when refused and
  // clamped) bound the blocks; the blocks as chosen.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override {}
  // The rows with the mean-only model, in their blocks; rows outside 2 to
  // 100000 (or none) show their message and leave no runs. A failure of the
  // block assignment goes to the caller.
  void Build() override;
  std::string GetDesignDescription() const override;
  void OnPageChange(int, OoBuildContext&) override {}
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return false; }
  int GetBlockCount() const override { return mBlockCount; }
  int GetPlannedRunCount() const override { return mRunCount; }
  // The catalogue name followed by " Data Analysis".
  std::string GetDisplayName() const override;
  // Page 0 is left only with the rows entered (message 157 otherwise).
  bool HasNextPage(int page) override;

  // ------------------------------------------------------------ the family's own
  // The rows asked for (the missing integer until entered).
  int GetRowCount() const { return mRunCount; }
  void SetRowCount(int rows) { mRunCount = rows; }
  void SetBlocks(int blocks) { mBlockCount = blocks; }
  const std::string& GetBlockChoicesText() const { return mBlockChoices; }
  const std::string& GetRowRangeText() const { return mRowRangeText; }

 private:
  // The numbers 1 to the smaller of the rows and 1000 (1000 while the rows
  // are not entered).
  void RebuildBlockChoices();

  int mRunCount;
  std::string mRowRangeText;
  int mBlockCount = 1;
  std::string mBlockChoices = "1";
};
