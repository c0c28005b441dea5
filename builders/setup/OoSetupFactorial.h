#pragma once
// OoSetupFactorial: the builder of the catalogue entry "Regular Two-Level"
// under the factorial study: two-level full factorials and regular fractions
// with replicates, blocks (whole replicates per block, or blocks made by block
// generators inside each replicate) and centre points per block.
//
// The builder owns one OoTwoLevelPlan, which holds the counts, generators and
// blocks and makes the runs and the design model. The design-build window
// drives it page by page (entry page, generator page, evaluation page, factor
// page, block names, responses, response power); the generator and
// evaluation pages are skipped when "Show Generators" is off or the design
// has no generators and no block generators, and every page operation adjusts
// its step the same way. Centre points are added when the responses page is
// entered and removed when the user goes back before it; a script build adds
// them in Build instead.
//
// Categoric factors are two-level: a centre point of a block stands for one
// run per combination of the categoric factors' levels.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <string>

class OoTwoLevelPlan;
struct BuilderCatalogRow;

class OoSetupFactorial : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls and notification keys.
  static constexpr int kKeyRunCount = 105;
  static constexpr int kKeyBaseFactors = 101;
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlCenterPoints = 110;
  static constexpr int kControlReplicates = 204;
  static constexpr int kControlShowGenerators = 238;
  static constexpr int kControlDefaultGenerators = 1572;
  static constexpr int kControlBaseFactors = 1573;
  // Rows a built design may have.
  static constexpr long long kMaxRows = 100000;
  static constexpr int kMaxCenterPoints = 1000;

  // A new builder for the context (split-plot kind 0).
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);

  explicit OoSetupFactorial(OoBuildContext* context);
  ~OoSetupFactorial() override;

  // ------------------------------------------------------------ builder interface
  // Key 105: the base factors for a requested run count; key 101: a base
  // factor count; any other key: the smallest admissible count. Clamped to
  // the bounds for the context's factor count.
  void Notify(int key, int value) override;
  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  void OnPageChange(int step, OoBuildContext& context) override;
  PageIds GetPageIds(int step) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }
  std::string GetDisplayName() const override;
  // Questions 197 and 198 on the entry page, the row limit (message 118), the
  // centre-point check on the factor page and the generator check on the
  // generator page.
  bool HasNextPage(int step) override;
  int GetFractionFactorCount() const override;
  int GetFractionValueB() const override;
  int GetFractionValueC() const override;
  int GetBlockCount() const override;
  const FractionList* GetFractionList1() const override;
  OoStringArray* GetFractionList2() override;
  const FractionList* GetFractionList3() const override;
  OoStringArray* GetFractionList4() override;
  const FractionList* GetFractionList6() const override;
  const FractionList* GetFractionList7() const override;

  // ------------------------------------------------------------ the family's own
  // 0 when every factor is a two-level categoric factor, else the centre
  // points per block.
  int GetCenterPointsPerBlock() const;
  void SetCenterPointsPerBlock(int count) { m_centerPointsPerBlock = count; }
  bool GetShowGenerators() const { return m_showGenerators != 0; }
  void SetShowGenerators(bool show) { m_showGenerators = show ? 1 : 0; }
  bool IsShowGeneratorsEnabled() const { return m_showGeneratorsEnabled != 0; }
  // The admissible block counts joined with "|".
  const std::string& GetBlockChoicesText() const { return m_blockChoicesText; }
  OoTwoLevelPlan& GetPlan() const { return *m_plan; }

  // Defaults again when the factor count, base factor count or blocks per
  // replicate changed since the last call; then the plan's ResetGenerators.
  void SyncGenerators();
  void UpdateBlockChoices();
  void UpdateBlockState();
  // Categoric factors of the design whose two-level flag is set.
  int CountCategoricFactors() const;
  // Fills the centre runs from run N on: per block, per centre point, per
  // combination w of the categoric factors' levels (bit t of w for the t-th
  // categoric factor), c combinations in all.
  void AddCenterPoints(int combinations);
  // Deletes every run whose space point types are all Center.
  void RemoveCenterPoints();

 private:
  // The step with the skipped generator and evaluation pages counted in.
  int AdjustedStep(int step) const;
  bool IsGeneratorPageShown() const;
  bool HasGenerators() const;
  // Centre points one per-block centre point stands for.
  int CenterCombinations(int categoric) const;
  // Message 118 when the runs with the centre runs exceed the row limit;
  // false then.
  bool CheckRowLimit(long long centerRuns) const;

  std::unique_ptr<OoTwoLevelPlan> m_plan;
  int m_centerPointsPerBlock = 0;
  int m_pageStep = 0;
  int m_showGenerators = 0;
  int m_showGeneratorsEnabled = 1;
  std::string m_blockChoicesText;
  int m_generatorKey = 0;
  int m_blocksPerReplicate = 1;
};
