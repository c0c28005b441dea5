#pragma once
// GeneralFactorialDesign: full factorials over categoric factors, each with
// its own number of levels. Every combination of the levels is one run, the
// set is repeated once per replicate, and the runs go into blocks one per
// replicate, as consecutive runs of near-equal size, or through the block
// exchange over the design model. One class serves the catalogue entry
// "Multilevel Categoric" of the factorial study and its split-plot twin, where
// the hard-to-change factors change slowest so that their combinations form
// the whole plots.
//
// Entry page controls: replicates (1020), one block per replicate (1021, with
// "enab"), runs (1022), blocks (108, with "enab" and "show"; its label 109),
// groups (1024 and its label 1132, "show"), warning (1579) and advice (1589).
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"

#include <memory>
#include <optional>
#include <string>

struct BuilderCatalogRow;

class GeneralFactorialDesign : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  static constexpr int kControlReplicates = 1020;
  static constexpr int kControlBlockPerReplicate = 1021;
  static constexpr int kControlRuns = 1022;
  static constexpr int kControlBlocksLabel = 109;
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlGroups = 1024;
  static constexpr int kControlGroupsLabel = 1132;
  static constexpr int kControlWarning = 1579;
  static constexpr int kControlAdvice = 1589;
  static constexpr int kEntryDialog = 5279;
  static constexpr long long kMaxRows = 100000;
  static constexpr int kMaxReplicates = 9999;
  static constexpr int kMaxBlocks = 1000;

  // The row's split-plot flag picks the entry.
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);

  GeneralFactorialDesign(OoBuildContext* context, bool splitPlot);
  ~GeneralFactorialDesign() override;

  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return true; }
  bool AllFactorsCategoric() const override { return true; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return true; }
  bool RandomizesRuns() const override { return true; }
  int GetPlannedRunCount() const override { return static_cast<int>(m_runs); }
  int GetWholePlotCount() const override;
  bool HasNextPage(int page) override;
  int GetBlockCount() const override;

  // ------------------------------------------------------------ the family's own
  // Split-plot entry: W / 2; otherwise N - 1; at most 1000 either way.
  int GetMaxBlockCount() const;
  // One block per replicate with more than one replicate, or B > 1.
  bool IsBlocked() const;
  int GetReplicates() const { return m_replicates; }
  void SetReplicates(int r) { m_replicates = r; }
  long long GetRuns() const { return m_runs; }
  int GetBlocksEntry() const { return m_blocks; }
  void SetBlocksEntry(int b) { m_blocks = b; }
  bool IsBlockPerReplicate() const { return m_blockPerReplicate != 0; }
  void SetBlockPerReplicate(bool set) { m_blockPerReplicate = set ? 1 : 0; }
  int GetGroups() const { return m_groups; }
  int GetHardLevelSum() const { return m_hardLevelSum; }
  int GetHardCount() const { return m_hardCount; }
  bool IsWarningShown() const { return m_warningShown != 0; }
  const std::string& GetWarning() const { return m_warning; }
  const std::string& GetAdvice() const { return m_advice; }

 private:
  // The level product of the context's categoric factors (saturating).
  long long LevelProduct() const;
  void ClampBlocks();
  void CommonTail(OoInterface& page);
  void Publish(OoInterface& page) const;
  // The block exchange over the built runs; the consecutive blocks stay when
  // its initial selection fails.
  void ExchangeBlocks(const class OoUserModel& model, int runs, int blocks);

  int m_page = 0;
  int m_replicates = 1;
  long long m_runs = 0;
  int m_blockPerReplicate = 0;
  int m_blocks = 1;
  int m_blocksEnabled = 1;
  int m_blockPerReplicateEnabled = 1;
  int m_groups = 1;
  int m_hardLevelSum = 0;
  int m_hardCount = 0;
  int m_warningShown = 0;
  int m_groupsShown = 0;
  int m_blocksShown = 1;
  std::string m_warning;
  std::string m_advice;
  std::optional<int> m_lastBlockPerReplicate;
  std::optional<int> m_lastReplicates;
  std::optional<int> m_lastBlocks;
};
