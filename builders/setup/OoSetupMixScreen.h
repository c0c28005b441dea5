#pragma once
// The mixture screening designs for 6 to 50 components, made to fit a linear
// mixture model:
//   OoSetupMixScreen         the catalogue entry "Screening" and the common
//                            base: the settings, pages, entry checks and the
//                            simplex check that picks one of the two builders
//                            on leaving the components page; no build;
//   OoSetupSimplexScreen     a simplex design space: the vertices, the axial
//                            check blends, the constraint plane centroids and
//                            centre points;
//   OoSetupNonSimplexScreen  a constrained region: the vertices of the region,
//                            all of them or a D-optimal choice among them, and
//                            centre points at the vertex centroid.
// Both builds spread the runs over the blocks with the block exchanger, the
// last centre points fixed one to a block, and store the linear mixture
// model. A component whose limits are nearly equal takes no part and gets 0.
//
// A script leaves no page: its build asks GetSwitchDesignType(0) and builds
// with the builder of the answered type, as the window does on leaving the
// components page. A component count outside 6 to 50 that reaches a build
// gets message 55 and no runs.
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoDesignBuilder.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoIndex.h"
#include "design/points/OoPointSet.h"

#include <memory>
#include <string>
#include <vector>

struct BuilderCatalogRow;
class OoUserModel;
class OoWorkMatrix;

class OoSetupMixScreen : public DesignBuilderInterface, public OoDesignBuilder {
 public:
  // Entry page controls.
  static constexpr int kControlBlocks = 108;
  static constexpr int kControlVertices = 180;
  static constexpr int kControlAxialCB = 181;
  static constexpr int kControlCentroids = 182;
  static constexpr int kControlTotalPoints = 183;
  static constexpr int kControlCenterPoints = 184;
  static constexpr int kControlVerticesAvailable = 200;
  static constexpr int kControlBlockCenterPoints = 3273;
  static constexpr int kControlAxialCBCount = 3275;
  static constexpr int kControlCentroidCount = 3276;
  static constexpr int kMinComponents = 6;
  static constexpr int kMaxComponents = 50;
  static constexpr int kMaxCenterPoints = 1000;

  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupMixScreen(OoBuildContext* context);
  ~OoSetupMixScreen() override;

  // ------------------------------------------------------------ builder interface
  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // The context refreshed, the active components, the centre-point default
  // (block centre points + 5), then the counts.
  void UpdateDerived() override;
  void Build() override;
  std::string GetDesignDescription() const override;
  void OnPageChange(int page, OoBuildContext& context) override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  std::int32_t GetCatalogDesignType() const override;
  bool IsFoundByDesignType() const override { return !mUmbrella; }
  bool IsFactorialStudy() const override { return true; }
  bool AcceptsCategoricFactors() const override { return false; }
  bool AllFactorsCategoric() const override { return false; }
  bool CrossesCategoricFactors() const override { return false; }
  bool KeepsBuiltDesign() const override { return false; }
  bool RandomizesRuns() const override { return true; }
  int GetBlockCount() const override { return mBlockCount; }
  // Page 0: the simplex check of the design space; 13 or 18 when its answer
  // differs from the simplex flag, else 0. A cancelled check (message 357)
  // answers 18. Other pages: 0.
  std::int32_t GetSwitchDesignType(int page) const override;

  // ------------------------------------------------------------ the family's own
  virtual void UpdateScreeningCounts() {}
  // The fixed flags of the components and the active count q.
  void RefreshActiveComponents();
  virtual void ResetScreening() {}

  bool IsSimplex() const { return mIsSimplex != 0; }
  int GetActiveCount() const { return mActiveCount; }
  int GetVerticesAvailable() const { return mVerticesAvailable; }
  int GetCenterPointCount() const { return mCenterPointCount; }
  void SetCenterPointCount(int count) { mCenterPointCount = count; }
  int GetTotalPoints() const { return mTotalPoints; }
  int GetBlockCenterPoints() const { return mBlockCenterPoints; }
  const std::string& GetBlockChoicesText() const { return mBlockChoicesText; }
  const OoSortableArray<bool>& GetFixedFlags() const { return mFixedFlags; }

 protected:
  OoSetupMixScreen(OoBuildContext* context, std::int32_t designType, bool simplex);

  // The mixin takes the context's design and the active components are
  // refreshed; false (message 55 shown, no runs) for a component count
  // outside 6 to 50.
  bool BeginScreeningBuild();
  // The linear mixture model over the components, the fixed ones marked,
  // stored as the design's model.
  OoUserModel StoreLinearModel();
  // Row r starts in block r mod blocks; the last block-centre-point rows stay
  // where they are and the block exchanger rearranges the others.
  void ArrangeBlocks(const std::shared_ptr<OoWorkMatrix>& work) const;
  // The design's runs are the rows of the work matrix with their blocks.
  void WriteRuns(const OoWorkMatrix& work);
  // The constraint list with the components' bounds and the components'
  // totals.
  void StoreConstraintsAndTotals();
  // The active constraints of the context when no page has been entered.
  void TakeContextConstraints();
  // The components whose limits differ.
  std::vector<int> ActiveComponents() const;

  // Fields, in order.
  std::string mScreeningName = "Screening";
  int mCurrentPage = 0;
  int mDefaultsCount = 0;
  int mIsSimplex = 1;
  mutable int mVerticesAvailable = 0;
  // A failed vertex enumeration was shown since the constraints were last
  // open for editing (page 0): the pages show it once.
  bool mVertexFailureShown = false;
  int mCenterPointCount = 0;
  int mTotalPoints = 0;
  int mBlockCount = 1;
  int mBlockCenterPoints = 0;
  std::string mBlockChoicesText;
  int mActiveCount = 0;
  std::vector<OoConstraint> mConstraints;
  OoSortableArray<bool> mFixedFlags;

 private:
  bool mUmbrella = false;
};

class OoSetupSimplexScreen : public OoSetupMixScreen {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupSimplexScreen(OoBuildContext* context);

  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  void Build() override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  // Vertices available q; each option's count q; the total from the options.
  void UpdateScreeningCounts() override;
  void ResetScreening() override;

  // The design points, one per row over every component: the vertices, the
  // axial check blends, the plane centroids and the centre points.
  std::vector<OoFloatArray> MakePoints() const;
  bool IncludesAxialCheckBlends() const { return mIncludeAxialCB != 0; }
  void SetIncludeAxialCheckBlends(bool on) { mIncludeAxialCB = on ? 1 : 0; }
  bool IncludesCentroids() const { return mIncludeCentroids != 0; }
  void SetIncludeCentroids(bool on) { mIncludeCentroids = on ? 1 : 0; }
  int GetAxialCheckBlendCount() const { return mAxialCBCount; }
  int GetCentroidCount() const { return mCentroidCount; }

 private:
  int mIncludeVertices = 1;
  int mIncludeAxialCB = 1;
  int mIncludeCentroids = 1;
  int mCentroidCount = 0;
  int mAxialCBCount = 0;
};

class OoSetupNonSimplexScreen : public OoSetupMixScreen {
 public:
  static std::unique_ptr<DesignBuilderInterface> Create(OoBuildContext& context, const BuilderCatalogRow& row);
  explicit OoSetupNonSimplexScreen(OoBuildContext* context);
  ~OoSetupNonSimplexScreen() override;

  void BindControls(OoInterface& page) override;
  bool ValidateEntries(OoInterface& page, int controlId) override;
  // Message 164 naming the design type when a step fails; no runs then.
  void Build() override;
  PageIds GetPageIds(int page) const override;
  void LoadSettings(const OoDesignDictionary& dictionary) override;
  void SaveSettings(OoDesignDictionary& dictionary) const override;
  // The vertex enumeration, the vertices-desired default and the total. A
  // region whose vertices cannot be enumerated (inconsistent constraints,
  // say) has none: vertices available 0, the failure shown once (message
  // 97), the entries kept; nothing is thrown.
  void UpdateScreeningCounts() override;
  void ResetScreening() override;

  // The vertices of the constrained region in the components' pseudo
  // coding; throws std::runtime_error when the enumeration runs out of
  // memory and no earlier set is held, or when the generator finds no
  // region (its own text).
  void EnumerateVertices();
  int GetVerticesDesired() const { return mVerticesDesired; }
  void SetVerticesDesired(int count) { mVerticesDesired = count; }
  const OoPointSet* GetVertexSet() const { return mVertexSet.get(); }

 private:
  void BuildRuns();

  int mVerticesDesired = -1;
  std::unique_ptr<OoPointSet> mVertexSet;
};
