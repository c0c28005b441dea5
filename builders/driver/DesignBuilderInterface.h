#pragma once
// DesignBuilderInterface: what the build context, the builder registry, the
// build driver and the design-build window see of one design family: its
// identity (study type, design type, split-plot kind, catalogue name), its
// limits on the number of factors, the pages it shows, the settings it keeps
// in the design's build-parameter dictionary, the capability flags that steer
// the build driver, and the build itself.
//
// Every family derives from this class and replaces the pure operations; the
// base supplies the answer of every other operation. A builder is created by
// the builder registry and owned by its build context; it never owns the
// context.
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoStringArray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AlgCandidateData;
class OoBuildContext;
class OoDesignDictionary;

// The split-plot kind of a builder; for a catalogue header, its group.
inline constexpr std::int32_t kBuilderRandomized = 0;
inline constexpr std::int32_t kBuilderSplitPlot = 1;
inline constexpr std::int32_t kBuilderSupersaturated = 2;

// The kind of a build page, as GetPageIds answers it: the page the
// design-build window makes for it. Kind 19 makes none and ends the build.
enum EBuildPageKind : int {
  kBuildPageDialog = 0,            // the builder's own entry dialog
  kBuildPageCompositeFactors = 1,  // numeric factors with the axial layout
  kBuildPageNumericFactors = 2,    // numeric factors of the canned designs
  kBuildPageCategoricFactors = 3,
  kBuildPageProcessFactors = 4,     // numeric and categoric factors
  kBuildPageScreeningFactors = 5,   // definitive screening factors
  kBuildPageMixtureComponents = 6,  // the current mixture group's components
  kBuildPageFactorialFactors = 7,
  kBuildPageFactorial = 8,  // the table of regular two-level fractions
  kBuildPageTaguchiFactors = 9,
  kBuildPageCombinedCounts = 10,  // the counts of a mixture-process design
  kBuildPageSplitPlotFactorial = 11,
  kBuildPageGenerators = 12,
  kBuildPageEvaluation = 13,
  kBuildPageAlgorithm = 14,
  kBuildPageBlockNames = 15,
  kBuildPageResponses = 16,
  kBuildPageResponsePower = 17,
  kBuildPageSimpleSample = 18,
  kBuildPageNone = 19,
  kBuildPageKindCount = 20,
};

class DesignBuilderInterface : public OoNotify {
 public:
  // Page kind and dialog resource id of one build page.
  using PageIds = std::pair<int, int>;
  // A list a family with a fraction publishes (generators, defining contrasts
  // and the like).
  using FractionList = std::vector<std::int32_t>;

  // Both names set ("forgot to init mCatalogName" and an empty prefix), the
  // counts 0, split-plot kind 0, not a header, the candidate settings fresh.
  DesignBuilderInterface(OoBuildContext* context, std::int32_t studyType, std::int32_t designType,
                         bool constructionFlag);
  ~DesignBuilderInterface() override;

  DesignBuilderInterface(const DesignBuilderInterface&) = delete;
  DesignBuilderInterface& operator=(const DesignBuilderInterface&) = delete;

  // ------------------------------------------------------------ pages and build
  // A value sent by the entry page (a requested run count, a chosen base
  // factor count and the like); the base ignores it.
  using OoNotify::Notify;
  virtual void Notify(int key, int value);
  // Links the page's controls to the builder's settings.
  virtual void BindControls(OoInterface& page) = 0;
  // Checks an entry as a control changes; true by default.
  virtual bool ValidateEntries(OoInterface& page, int controlId);
  // An edit field's text as the user types it: when it is a valid entry the
  // counts that follow from it are shown, without writing the field itself
  // back; otherwise nothing changes. Nothing by default.
  virtual void UpdateIfValid(OoInterface& page, int controlId);
  // Recomputes the settings that follow from others; called before a build.
  virtual void UpdateDerived() = 0;
  // Fills the design held by the builder.
  virtual void Build() = 0;
  // Help text shown under the build window's title.
  virtual std::string GetDesignDescription() const;
  virtual std::string GetExtraName() const;
  // Runs when a page is entered.
  virtual void OnPageChange(int page, OoBuildContext& context) = 0;
  // {page kind, dialog resource id} of page i.
  virtual PageIds GetPageIds(int page) const = 0;

  // ------------------------------------------------------------ settings
  virtual void LoadSettings(const OoDesignDictionary& dictionary) = 0;
  virtual void SaveSettings(OoDesignDictionary& dictionary) const = 0;

  // ------------------------------------------------------------ identity
  virtual std::int32_t GetStudyType() const;
  virtual std::int32_t GetSplitPlotKind() const;
  virtual std::int32_t GetDesignType() const;
  // The design type under which the catalogue lists the family; the design
  // type unless a family says otherwise.
  virtual std::int32_t GetCatalogDesignType() const;

  // ------------------------------------------------------------ factor counts
  virtual std::int32_t GetMinFactorCount() const;
  virtual std::int32_t GetMaxFactorCount() const;
  // Upper bound of the categoric factors that may be added beside the numeric ones.
  virtual std::int32_t GetMaxCategoricFactorCount() const;
  // Every count from the minimum to the maximum, ascending; none when the
  // maximum is below the minimum. The list is cleared first.
  virtual void GetFactorCountChoices(std::vector<int>& out) const;
  // The decimal text of each count GetFactorCountChoices gives.
  virtual void GetFactorCountTexts(OoStringArray& out) const;
  // Names of the family's variants; the base leaves the list alone.
  virtual void GetChoiceTexts(OoStringArray& out) const;
  // The context's current factor count raised to the minimum, then lowered
  // to the maximum.
  virtual int ClampFactorCount() const;
  // "(min to max)".
  virtual std::string GetFactorRangeText() const;

  // ------------------------------------------------------------ flags
  // Split-plot kind is not 0.
  virtual bool IsSplitPlot() const;
  // Study type 4.
  virtual bool IsFactorialStudy() const;
  // Categoric factors may be added beside the numeric ones.
  virtual bool AcceptsCategoricFactors() const;
  // The factor count of a factorial study counts categoric factors.
  virtual bool AllFactorsCategoric() const;
  // The family builds the numeric factors only and the driver crosses the
  // result with the categoric factors.
  virtual bool CrossesCategoricFactors() const;
  // A successful build marks the context's design as built.
  virtual bool KeepsBuiltDesign() const;
  // The driver re-sequences and randomizes the runs after the build.
  virtual bool RandomizesRuns() const;

  virtual int GetCountA(bool splitPlot) const;
  virtual int GetCountB() const;
  // When positive, the driver renumbers the groups of the runs through MapRun.
  virtual int GetGroupCount() const;
  virtual int MapRun(int run, int group) const;

  virtual std::string GetCatalogName() const;
  virtual bool GetConstructionFlag() const;
  // The registry may select the builder by its design type.
  virtual bool IsFoundByDesignType() const;
  // Name prefix followed by the catalogue name.
  virtual std::string GetDisplayName() const;
  virtual bool HasNextPage(int page);
  // A design type to switch to on leaving the page; 0 none.
  virtual std::int32_t GetSwitchDesignType(int page) const;

  // ------------------------------------------------------------ fraction values
  // What a family with a regular fraction publishes to the generator and
  // evaluation pages; the base answers stand for a family without one.
  // Base factor count n (base: the context's current factor count).
  virtual int GetFractionFactorCount() const;
  // Replicates.
  virtual int GetFractionValueB() const;
  // Block generators.
  virtual int GetFractionValueC() const;
  virtual int GetBlockCount() const;
  // The runs the family's settings plan (shown before the build); 1 unless
  // the family counts them.
  virtual int GetPlannedRunCount() const;
  virtual int GetHardToChangeCount() const;
  // Whole plots of a split-plot design; the build window divides the planned
  // run count by it (base 0: none).
  virtual int GetWholePlotCount() const;
  // Generator words over the base positions, one per generated factor, and
  // their texts (the generator page edits the texts).
  virtual const FractionList* GetFractionList1() const;
  virtual OoStringArray* GetFractionList2();
  // Block generator words and their texts.
  virtual const FractionList* GetFractionList3() const;
  virtual OoStringArray* GetFractionList4();
  // Whole-plot group generator texts.
  virtual OoStringArray* GetFractionList5();
  // The factor at every position (base then generated), and at every base
  // position.
  virtual const FractionList* GetFractionList6() const;
  virtual const FractionList* GetFractionList7() const;

  // ------------------------------------------------------------ build inputs
  // Copies the groups into the context's mixture groups.
  virtual void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups);
  virtual double GetAxialDistance() const;
  virtual bool UsesAxialRanges() const;
  virtual bool OnChoiceChanged(OoInterface& page, int controlId);
  virtual bool IsCatalogHeader() const;
  // Takes the context's candidate data (may be null); false stops the build.
  virtual bool SetCandidateData(AlgCandidateData* data);

  // ------------------------------------------------------------ non-virtual
  // The centre-point check the families run while validating their entries:
  // too many runs (message 218), the centre-point note (messages 171, 165)
  // and discrete numeric factors (message 299). False stops the build.
  bool CheckCenterPoints(long requested);

  OoBuildContext* GetContext() const { return mContext; }
  const std::string& GetNamePrefix() const { return mNamePrefix; }
  bool AreCandidateSettingsStale() const { return mCandidateSettingsStale; }
  void SetCandidateSettingsStale(bool stale) { mCandidateSettingsStale = stale; }
  void SetSplitPlotKind(std::int32_t kind) { mSplitPlotKind = kind; }

 protected:
  // The whole number typed into the page's edit field controlId when it lies
  // in low ... high; nothing otherwise (an emptied or half-typed field). The
  // replicate fields read their typed count through it.
  static std::optional<int> TypedCount(OoInterface& page, int controlId, int low, int high);
  // The pages that follow a factorial's factors page, after counting from 0
  // for the first of them: the block names when blocked, the responses, the
  // response power; none after those (and for a negative after).
  static PageIds PagesAfterFactors(int after, bool blocked);
  // The pages of a family whose first page the evaluation follows: first,
  // the evaluation, the responses, the response power; none after those.
  static PageIds EvaluatedPageIds(int page, PageIds first);

  // Fields, in order.
  std::string mCatalogName;
  std::string mNamePrefix;
  std::int32_t mMinFactorCount = 0;
  std::int32_t mMaxFactorCount = 0;
  std::int32_t mMaxCategoricFactorCount = 0;
  std::int32_t mDesignType = 0;
  std::int32_t mStudyType = 0;
  std::int32_t mSplitPlotKind = kBuilderRandomized;
  bool mIsCatalogHeader = false;
  // False only for the variants an umbrella family covers.
  bool mConstructionFlag = false;
  // Set by the build window when the factor set or the model changes; a
  // candidate-based family resets its candidate settings at build time.
  bool mCandidateSettingsStale = false;
  OoBuildContext* mContext = nullptr;
};
