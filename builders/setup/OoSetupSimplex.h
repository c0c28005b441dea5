#pragma once
// The classic designs of one mixture whose components share one range: the
// simplex lattice (OoSetupSimplex) and the simplex centroid design
// (OoSetupSimplexCentroid). Their points lie on the simplex of the active
// components (a component whose limits are nearly equal is fixed and gets
// 0), optionally augmented by the axial check blends and the overall
// centroid; runs for blocking and replicates repeat high-leverage points, and
// the runs are spread over the blocks by the block exchanger. The design
// model is the mixture model of the chosen order.
//
// With several mixture groups each group's lattice is built over its own
// components and the groups are crossed; augmented, the groups' axial check
// blends are crossed too and one run holds every group at its centroid.
//
// A script reaches the build without the components page: the build makes
// the page's simplex test itself, and a region that is no simplex (message
// 31) gets no runs. A failure of the blocking or replicate step (message 164)
// leaves no runs either, so the build counts as failed.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoIndex.h"

#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;
class OoUserModel;

class OoSetupSimplex : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlAugment = 146;
  static constexpr int kControlRunCount = 160;
  static constexpr int kControlReplicates = 204;
  static constexpr int kControlOrder = 210;
  static constexpr int kControlAugmentPoints = 3272;
  static constexpr int kControlBlockingRuns = 3273;
  static constexpr int kControlSimplexPoints = 3274;
  static constexpr int kControlEditConstraints = 723;
  static constexpr int kControlFirstGroupOrder = 1082;
  static constexpr int kMaxReplicates = 1000;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupSimplex(OoBuildContext* context);
  ~OoSetupSimplex() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // The replicate field while it is typed in: a count in [0, 1000] gives
  // the total runs at once; the field keeps the user's text.
  void UpdateIfValid(OoInterface& page, int controlId) override;
  // The order list again, then the counts.
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  // Page 0: the model caches cleared, the component count remembered; page
  // 1: the replicate default, the active constraints and the groups.
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return true; }
  int GetBlockCount() const override { return mBlockCount; }
  int GetPlannedRunCount() const override { return mTotalRuns; }
  // The builder's own copy of the groups with their slack, invariant and
  // order choices; a single group is the plain mixture and is not kept.
  void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) override;

  // ------------------------------------------------------------ the family's own
  // The counts from the order, the augment flag, the blocks and replicates.
  void RefreshCounts();
  // Replicates min(q + 1, 5) unless already set for these components and
  // blocks.
  void ApplyReplicateDefault();
  // The points of the design, one per run, over every mixture component.
  std::vector<std::vector<double>> MakePoints() const;

  const OoChoiceList& GetOrderChoices() const { return mOrderChoices; }
  int GetOrder() const { return mOrder; }
  void SetOrder(int order);
  bool IsAugmented() const { return mAugment != 0; }
  void SetAugmented(bool augment) { mAugment = augment ? 1 : 0; }
  int GetReplicateCount() const { return mReplicateCount; }
  void SetReplicateCount(int count) { mReplicateCount = count; }
  // The blocks and the blocking runs (blocks - 1).
  void ChooseBlockCount(int blocks);
  int GetSimplexPoints() const { return mSimplexPoints; }
  int GetAugmentPoints() const { return mAugmentPoints; }
  int GetBlockingRuns() const { return mBlockingRuns; }
  int GetTotalRuns() const { return mTotalRuns; }
  int GetActiveCount() const { return mActiveCount; }
  const std::string& GetBlockChoicesText() const { return mBlockChoicesText; }
  const std::vector<OoChoiceList>& GetSlackChoices() const { return mSlackChoices; }
  const std::vector<OoChoiceList>& GetInvariantChoices() const { return mInvariantChoices; }
  const std::vector<OoChoiceList>& GetGroupOrderChoices() const { return mGroupOrderChoices; }

 protected:
  OoSetupSimplex(OoBuildContext* context, std::int32_t designType);
  bool IsCentroid() const { return mDesignType == kDesignSimplexCentroid; }
  // The order list the page offers for the components.
  void RebuildOrderList();
  // The fixed flags and the number of active components of the context.
  void RefreshFixedFlags();

 private:
  // Active component indexes of a group (or of every component).
  std::vector<int> ActiveComponents(const std::vector<int>& components) const;
  std::vector<std::vector<int>> ComponentSets() const;
  // The mixture model of the chosen order over the components.
  OoUserModel MakeDesignModel() const;
  // The blocking rows, the blocks and the replicate rows through the work
  // matrix; false (message 164 shown) when a step failed.
  bool AddBlocksAndReplicates(const OoUserModel& model);
  void Recompute(OoInterface& page);

  int mDefaultsCount = 2;
  int mOrderIndex = 0;
  int mOrder = 2;
  int mAugment = 1;
  int mReplicateCount = -1;
  int mTotalRuns = 0;
  int mBlockCount = 1;
  int mBlockingRuns = 0;
  int mAugmentPoints = 0;
  int mSimplexPoints = 0;
  std::string mBlockChoicesText;
  std::int32_t mDesignType = kDesignSimplexLattice;
  OoChoiceList mOrderChoices;
  OoSortableArray<bool> mFixedFlags;
  int mActiveCount = 0;
  std::vector<OoConstraint> mConstraints;
  std::vector<OoMixtureGroup> mMixtureGroups;
  std::vector<OoChoiceList> mSlackChoices;
  std::vector<int> mSlackPositions;
  std::vector<OoChoiceList> mInvariantChoices;
  std::vector<int> mInvariantPositions;
  std::vector<OoChoiceList> mGroupOrderChoices;
  std::vector<int> mGroupOrderPositions;
};

// The simplex centroid design: 3 to 8 components, every centroid of 1 to q
// of the active components.
class OoSetupSimplexCentroid : public OoSetupSimplex {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupSimplexCentroid(OoBuildContext* context);

  std::string GetDesignDescription() const override;
  // Page 1: the replicate default (no groups).
  void OnPageChange(int page, OoBuildContext& context) override;
};
