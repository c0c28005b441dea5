#pragma once
// The builders of the combined study: one or two mixtures crossed with
// process (numeric) and categoric factors.
//   OoSetupMixtureProcess  this file: the multi-part pages, the mixture
//                          groups, the combined model and the candidate data
//     MP_OptBuilder        optimal (custom); split-plot form by the factory's
//                          flag ("Split-Plot " prefix, split-plot kind 1)
//     MP_UserDefinedBuilder  the runs are the candidate points selected
//     MP_DummyBuilder      empty rows for historical data (2 to 100000)
//
// Pages (mPage, after skipping): 0 the counts of every part (and the rows of
// historical data), 1 the components of mixture part 1, 2 those of part 2,
// 3 the process factors, 4 the algorithm settings, 5 the candidate points, 6
// and later the rest. The window's page index maps onto mPage by skipping
// the empty mixture parts, the process page without process factors and,
// for historical data, the algorithm page.
//
// With two mixture parts the context holds one mixture group per part; the
// combined model is then built over the groups.
#include "builders/setup/OoSetupCandidateBased.h"
#include "factors/constraints/OoConstraint.h"

#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;

class OoSetupMixtureProcess : public OoSetupCandidateBased {
 public:
  // Page 0 (the counts) and the rows controls of historical data.
  static constexpr int kCountsDialog = 5313;
  static constexpr int kControlRowsLabel = 1112;
  static constexpr int kControlRows = 1113;
  // Factors over every part.
  static constexpr int kMaxTotalFactors = 24;

  ~OoSetupMixtureProcess() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  // Group orders from the settings, the combined default model (when the
  // context has none) and the candidate data (when the context has none).
  void UpdateDerived() override;
  void OnPageChange(int page, OoBuildContext& context) override;
  // By the builder's own page, whatever the window's index.
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  // While mixture part 1 is edited: 2 to 20; else 0 to 10, part 2 leaving
  // out 1.
  std::int32_t GetMinFactorCount() const override;
  std::int32_t GetMaxFactorCount() const override;
  std::int32_t GetMaxCategoricFactorCount() const override { return kMaxCategoric; }
  void GetFactorCountChoices(std::vector<int>& out) const override;
  std::string GetFactorRangeText() const override;
  bool AcceptsCategoricFactors() const override { return true; }
  bool KeepsBuiltDesign() const override { return false; }
  // Page 0: at most 24 factors over all parts (message 180); the algorithm
  // page: the centre points' run-count check.
  bool HasNextPage(int page) override;

  // ------------------------------------------------------------ the family's own
  int GetPage() const { return mPage; }
  int GetPartKind() const { return mPartKind; }
  bool IsHistorical() const { return mHistorical; }
  const OoConstraintList& GetConstraints() const { return mConstraints; }
  // The factors over all parts; message 180 and false above 24.
  bool CheckTotalFactorCount() const;

 protected:
  static constexpr int kMaxCategoric = 10;

  OoSetupMixtureProcess(OoBuildContext* context, std::int32_t designType, bool splitPlot, bool historical);

  // The common start of a build: the context's design into the mixin, its
  // analysis kind, mixture total and mixture groups from the candidate data.
  // False (nothing to build) without a design or candidate data.
  bool BeginCombinedBuild();
  // The component bounds and, with mixture groups, the groups' constraints
  // appended to list.
  void AppendDerivedConstraints(std::vector<OoConstraint>& list) const;

  OoConstraintList mConstraints;
  int mPage = -1;
  int mPartKind = 2;
  bool mHistorical = false;

 private:
  // The context's mixture groups, one per part when both parts hold
  // components; the parts' orders settled.
  void BuildMixtureGroups(OoBuildContext& context);
  // The three constraint lists of the context, in one.
  OoConstraintList CombinedConstraints() const;
  int MixturePartCount() const;
  bool HasProcessPart() const;
};

class MP_OptBuilder : public OoSetupMixtureProcess {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  MP_OptBuilder(OoBuildContext* context, bool splitPlot);

  // The constraints without the derived ones, the component bounds and the
  // group constraints, then the optimal search. Its failure shows message
  // 164 with "Optimal" and leaves no runs.
  void Build() override;
  void BuildFromCandidates(OoDesign& design) override;
  std::string GetDesignDescription() const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
};

class MP_UserDefinedBuilder : public OoSetupMixtureProcess {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit MP_UserDefinedBuilder(OoBuildContext* context);

  // One run per selected candidate point, blocks from the block assignment;
  // a failure shows message 164 with "User-Defined Mixture-Process" and
  // leaves no runs.
  void Build() override;
  void BuildFromCandidates(OoDesign& design) override;
  std::string GetDesignDescription() const override;
};

class MP_DummyBuilder : public OoSetupMixtureProcess {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit MP_DummyBuilder(OoBuildContext* context);

  void BindControls(OoInterface& page) override;
  // The rows as typed are checked and clamped; the constraint buttons as the
  // base. Always true.
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // The rows with every factor missing, one block, the constraints with the
  // component bounds, the totals, point types and reference point. Rows
  // outside 2 to 100000 (or none) show their message and leave no runs.
  void Build() override;
  void BuildFromCandidates(OoDesign& design) override;
  std::string GetDesignDescription() const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  int GetPlannedRunCount() const override { return mRunCount; }
  // Page 0: the rows entered (message 157), then the base's checks.
  bool HasNextPage(int page) override;

  int GetRows() const { return mRunCount; }
  void SetRows(int rows) { mRunCount = rows; }
  const std::string& GetRowsLabel() const { return mRowsLabel; }

 private:
  int mRunCount;
  std::string mRowsLabel;
};
