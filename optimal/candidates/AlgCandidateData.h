#pragma once
// AlgCandidateData: the candidate set of a candidate-based build (optimal and
// user-defined designs, mixture-process designs, augmentation).
//
// Per factor space it keeps which kinds of candidate points are generated
// (OoCandidateKinds), which search runs (point exchange over the candidates,
// coordinate exchange over the region, or both: "Best"), which optimality
// criterion is used, and it holds the candidate points (generated, or read
// from a candidate-points file), the constraints, the model, the block
// setting, the mixture groups, the analysis traits and a pointer to the
// builder's run-count record (OoCandidateCounts).
//
// Nothing here throws for a refusal: a set that cannot use point exchange
// switches to coordinate exchange with a catalogue message (queued and shown
// through the message-display hook), so the build can always go on.
//
// CategoricalCandidateData serves designs whose factors are all categoric;
// UserDefinedCandidateData user-defined designs, whose candidates are the runs.
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoMixtureGroup.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "design/points/OoPointSet.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoAnalysisTraits;
class OoDesign;
class OoUserModel;

// Candidate kinds are the space point types 0..7: Vertex, CentEdge, ThirdEdge,
// TripBlend, PlaneCent, AxialCB, Interior, Center.
inline constexpr int kCandidateKindCount = 8;
// A switched-on kind holds 125 + its code (the value the dialog links to the
// kind's check box); any non-zero value counts as on.
inline constexpr int kCandidateSwitchBase = 125;

// Search algorithms (chosen algorithm and GetAlgorithm).
inline constexpr int kAlgorithmBest = 0;
inline constexpr int kAlgorithmCoordinate = 1;
inline constexpr int kAlgorithmPoint = 2;

// The largest candidate set of a build that uses every candidate as a run, of
// an optimal search, and the total above which point exchange is questioned.
inline constexpr std::int64_t kMaxRunCandidates = 100000;
inline constexpr std::int64_t kMaxSearchCandidates = 1000000;
inline constexpr std::int64_t kLargeCandidateSet = 32000;

// The candidate kinds of one factor space.
struct OoCandidateKinds {
  bool IsKindOn(int kind) const { return switchPerKind[static_cast<std::size_t>(kind)] != 0; }
  // On stores 125 + kind, off 0.
  void SetKind(int kind, bool on);
  void SetAllKinds(bool on);

  int spaceType = 1;  // EFactorType: 0 categoric, 1 numeric, 2 mixture, 3 second mixture
  int factorCount = 0;
  double groupValue = 0.0;  // the builder's factor-table value for the component group
  int editable = 0;         // the user may switch kinds on and off
  int total = 0;            // candidate total shown for the space
  int countsShown = 0;      // editable, or read from a file
  int chosenSum = 0;        // sum of the counts of the kinds switched on
  int categoricCombinations = 0;
  int hasCategoric = 0;
  std::string kind5Label;  // "Axial check blends" / "Axial check points"
  std::string kind6Label;  // "Interior check blends" / "Interior points"
  std::string totalLabel;  // "Total points:" / "Points read from file:"
  std::array<int, kCandidateKindCount> countPerKind{};
  std::array<int, kCandidateKindCount> switchPerKind{};
  bool dirty = true;        // kinds changed since the last computation
  bool userEdited = false;  // kept by ChooseDefaultKinds(true)
};

class AlgCandidateData {
 public:
  // factors: the design's factor list (copied); counts: the builder's record
  // (not owned, must outlive the set); design: not owned.
  AlgCandidateData(const std::vector<OoFactorInfo>& factors, OoCandidateCounts* counts, int studyType, OoDesign* design,
                   bool augment);
  AlgCandidateData(const AlgCandidateData&) = delete;
  AlgCandidateData& operator=(const AlgCandidateData&) = delete;
  virtual ~AlgCandidateData();

  // ------------------------------------------------------------ slots
  // The counts' optimal-search flag is 1.
  virtual bool IsOptimalSearch() const;
  virtual bool IsCategoricalOnly() const { return false; }
  // Moves the search to coordinate exchange. While point exchange runs: with
  // force the message (kMsgCandidateSetTooLarge for -1) is shown; without
  // force the message (kMsgAskSwitchLargeSet for -1) is asked once per
  // candidate set and No changes nothing. With force point exchange stops
  // being available.
  virtual void SwitchToCoordinateExchange(bool force, int messageId);
  // The number of runs the build makes; stored as total runs.
  virtual std::int64_t SumPointCounts();
  // Required groups (split-plot), extra groups with augmentation, and the
  // model points.
  virtual void ComputeCounts();

  // ------------------------------------------------------------ run counts and groups
  // Required model points from the model columns, the blocks and the groups
  // (with augmentation, from the rank the existing runs already give); a
  // loaded total of model points becomes the points beyond the required ones.
  void ComputeModelPoints(bool flag);
  // Model points recommended for the whole-plot groups; with flag set the
  // model points take them.
  void ComputeGroupModelPoints(bool flag);
  // Required whole-plot groups from the hard-to-change part of the model.
  void ComputeRequiredGroups();
  // Center points := groups x group size (a group size of 0 becomes 2).
  bool UpdateCenterPoints();
  // After the user changed the number of groups: asks message 331 or 370
  // when there are too few. Returns true.
  bool CheckGroups();
  // Whether the counts can build a design; messages 75 and 220 otherwise.
  bool CheckPointCounts();
  // The largest center-point group size and number of center-point groups
  // within 100000 runs (negative remainders give 0).
  std::uint64_t MaxCenterGroupSize() const;
  std::uint64_t MaxCenterGroups() const;
  // Blocks of the build (ignored with augmentation): the design gets n blocks
  // and the counts are computed again.
  void SetBlockCount(int n);
  // After the model changed: groups and model points, default kinds, and the
  // switch to coordinate exchange for models that point exchange cannot serve.
  void OnModelChanged();

  // ------------------------------------------------------------ search choices
  // The chosen algorithm when both searches are available, 2 when only point
  // exchange is, 1 otherwise.
  int GetAlgorithm() const;
  // Algorithm and criterion choices, the counts' search flags, the space flags
  // and the candidate totals.
  void RefreshChoices();
  // The space flags: editable, counts shown and has-categoric of every space.
  void RefreshSpaceFlags();

  // ------------------------------------------------------------ kinds
  // Re-chooses the kinds of every space (from the counts' kinds lists, else
  // the defaults); with keepEdited, spaces the user edited stay.
  void ChooseDefaultKinds(bool keepEdited);
  // The default kinds for a space: all on, the restricted ones off by the
  // model order, PlaneCent off for small spaces.
  static void DefaultKinds(OoCandidateKinds& space, int spaceType, int factorCount, int order, bool restrict);
  // Writes the switched-on kinds of each space into the counts' kinds lists.
  void StoreChosenKinds();

  // ------------------------------------------------------------ setup
  void SetModel(OoUserModel* model);
  OoUserModel* GetModel() const { return model; }
  bool HasModel() const { return model != nullptr; }
  // Copies the list; a constraint on both hard- and easy-to-change factors
  // switches to coordinate exchange (message 386).
  void SetConstraints(const std::vector<OoConstraint>& list);
  const OoConstraintList& GetConstraints() const { return constraints; }
  bool HasConstraints() const { return !constraints.empty(); }
  // Keeps the groups whose totalIsFactor flag is clear; the traits get the
  // whole list.
  void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups);
  // The model order code that governs a space type; records the order codes
  // in the counts.
  int GetModelOrder(int spaceType);
  // More than one mixture group, or both components and process factors.
  bool MultiMixtureOrCombined() const;
  // The order of mixture group `group`: its own when set, else the model's.
  int GroupOrderOrModels(int group, bool& reduced) const;
  // The number of spaces of a mixture type (2 or 3).
  int CountMixtureSpaces() const;

  // ------------------------------------------------------------ candidates
  // Point exchange is in use, the points were not read from a file, and the
  // total is 0, the point set is empty or some space is dirty.
  bool NeedsCandidates() const;
  // The candidates come from the region (not read from a file).
  bool IsGeneratedSet() const { return !readFromFile; }
  // Computes the candidate points when they are needed, falling back to
  // coordinate exchange where an optimal search can; true when they were
  // computed or were not needed. Errors that cannot fall back are thrown.
  bool Compute();
  // Recomputes the candidate totals; the totals text: "" or "(%d removed)".
  std::string ComputeCandidateTotals();
  // Drops points read from a file (message 284 asked first with ask; No keeps
  // them and changes nothing) and returns to generated kinds. Always true, on
  // No as well.
  bool ResetReadPoints(bool ask);
  // What the candidate list's buttons may do: read a list and write the
  // list while the candidates are used (point exchange, or a set whose
  // candidates are its runs); reset only points read from a file; calculate
  // only a generated set.
  bool CanReadList() const { return pointExchangeInUse || !IsOptimalSearch(); }
  bool CanWriteList() const { return CanReadList(); }
  bool CanResetList() const { return readFromFile; }
  bool CanCalculateList() const { return CanReadList() && !readFromFile; }
  // ------------------------------------------------------------ candidate-points file
  // Asks for a file (the open hook) and reads it into the candidate points,
  // which are then validated; both succeeding marks the points as read from
  // a file (AfterFileRead), otherwise the queued message is shown. True when
  // the file was read; false when cancelled or refused.
  bool LoadCandidateFile();
  // After a read: point exchange, the spaces showing the points read, the
  // totals from the points.
  void AfterFileRead();
  // Removes the points that fail a test (last to first): a missing or
  // out-of-range value, a categoric code outside the levels, mixture values
  // not summing to the number of mixture spaces, a constraint or component
  // bound not met (tested only with a design to code them). Message 225
  // counts them; it is shown when points remain (true, the removed count
  // kept), left queued when none do (false). Then the display codings follow
  // the candidates' codings.
  bool ValidateReadPoints(OoPointSet& set);
  // Offers the default name (the save hook); on a chosen path computes the
  // candidate points and writes them. A computation that fails is shown with
  // message 164 and nothing is written. True when written.
  bool WriteCandidateFile();

  // Appends a point with its map to the candidate points.
  void AddCandidatePoint(const OoFloatArray& point, const OoPointTypeMap& types);
  // Number of candidate points held.
  std::size_t GetPointCount() const { return points ? points->Size() : 0; }
  const OoPointSet& GetPoints() const { return *points; }
  OoPointSet& GetPoints() { return *points; }
  // Sum over the spaces of the Vertex count.
  int GetVertexCount() const;
  // The overall centre of the candidate region, computed once: from the
  // factor space while there are no candidate points, else the centroid of
  // the points.
  OoFloatArray GetCentroid();

  // The design's factor list (owned copy) and the design.
  const std::vector<OoFactorInfo>& GetFactors() const { return factors; }
  OoDesign* GetDesign() const { return design; }
  OoCandidateCounts* GetCounts() const { return counts; }
  OoAnalysisTraits* GetAnalysisTraits() const { return traits.get(); }

  // ------------------------------------------------------------ members, in order
  int allCategoric = 0;
  int studyType = 3;
  std::string blockChoices;
  std::string algorithmText;
  std::string criterionText;
  std::map<int, std::string> algorithmDescriptions;
  std::map<int, std::string> criterionDescriptions;
  std::string algorithmChoices;
  int chosenAlgorithm = kAlgorithmPoint;
  std::string criterionChoices;
  int criterionIndex = 0;
  OoChoiceList criterionList;
  bool augment = false;
  bool changeClass2 = false;
  bool changeClass1 = false;
  int analysisKind = -1;
  std::vector<OoMixtureGroup> mixtureGroups;
  OoCandidateCounts* counts = nullptr;
  int blockIndex = 0;
  int blockCount = 1;
  bool pointExchangeInUse = false;
  int kindsEditable = 1;
  int candidatesPresent = 0;
  int centerPointGroupsAllowed = 1;
  int centerPointsAllowed = 1;
  int lackOfFitAllowed = 1;
  int replicatesAllowed = 1;
  int hasCategoric = 0;
  int coordinateExchangeAvailable = 1;
  int pointExchangeAvailable = 1;
  int categoricBalancePossible = 0;
  bool largeSetAsked = false;
  int candidateTotal = 0;
  int spaceCount = 0;
  std::int64_t totalRuns = 0;
  bool readFromFile = false;
  std::unique_ptr<OoPointSet> points;
  OoConstraintList constraints;
  OoFloatArray centroid;
  std::vector<OoFactorInfo> factors;
  std::unique_ptr<OoAnalysisTraits> traits;
  OoDesign* design = nullptr;
  OoUserModel* model = nullptr;
  bool mixtureLowerPseudo = true;
  std::vector<OoCandidateKinds> spaces;
  int removedCount = 0;

 protected:
  // userDefinedSet: the set of a user-defined build, which never offers
  // coordinate exchange, so the construction asks nothing about it.
  AlgCandidateData(const std::vector<OoFactorInfo>& factors, OoCandidateCounts* counts, int studyType, OoDesign* design,
                   bool augment, bool userDefinedSet);

  bool IsSplitPlot() const { return changeClass1 || changeClass2; }
  // Factors of a kind among the copied factors.
  int CountFactorsOfKind(int kind) const;
  // Model columns of the model over the design (0 without a model or
  // design); changeClass as OoModelSpace::CountModelColumns takes it.
  int CountModelColumns(int changeClass) const;
  // Distinct point-type maps among the design's runs, at least 1.
  int CountDistinctPointTypes() const;

  // Product of the level counts of the factors varied over their levels
  // (categoric and discrete numeric, CandidateSpaceKind 0): 1 for none or a
  // zero product; -1 when it does not fit 32 bits.
  std::int64_t CategoricLevelProduct() const;

 private:
  // Construction steps.
  void SetCategoricFlags();
  void CopyHeldConstantFlags();
  void ChooseAlgorithmFromCounts();
  void MakeTraitsForAnalysis();
  std::array<int, 4> MakeSpacesPerFactorType();
  void SetBlockChoicesAndMixtureGroups();
};

// Every factor categoric: one space, no center points, no editable kinds.
class CategoricalCandidateData : public AlgCandidateData {
 public:
  CategoricalCandidateData(const std::vector<OoFactorInfo>& factors, OoCandidateCounts* counts, int studyType,
                           OoDesign* design, bool augment);
  bool IsCategoricalOnly() const override { return true; }
  std::int64_t SumPointCounts() override;
  void ComputeCounts() override;
  // A point of zeros of the candidate points' dimension.
  OoFloatArray GetLevelPoint() const;
};

// User-defined designs: every candidate becomes a run; never an optimal
// search, never augments, never switches to coordinate exchange.
class UserDefinedCandidateData : public AlgCandidateData {
 public:
  UserDefinedCandidateData(const std::vector<OoFactorInfo>& factors, OoCandidateCounts* counts, int studyType,
                           OoDesign* design);
  bool IsOptimalSearch() const override { return false; }
  void SwitchToCoordinateExchange(bool, int) override {}
  std::int64_t SumPointCounts() override;
  void ComputeCounts() override;
};

// Numerical rank (singular values) of the design's model matrix over the runs
// its analysis uses (every run when it uses none): intercept, block columns
// and the model's columns. blockColumns: the block columns it holds; columns,
// when given: all its columns.
std::int64_t DesignModelRank(OoDesign& design, const OoUserModel& model, std::int64_t& blockColumns,
                             std::int64_t* columns);

// Makes the candidate points of the set: true when new points were made.
// fallBack lets an optimal search switch to coordinate exchange when its
// candidates would be more than 1000000 (the old points stay); passErrors
// throws overflows on instead of switching. A cancel throws CancelException
// and leaves the set as it was. Too many
// candidates for a set whose candidates are its runs throws std::length_error
// after the kinds went back to their defaults.
bool ComputeCandidatePoints(AlgCandidateData& set, bool fallBack, bool passErrors);
// ComputeCandidatePoints with neither flag; a thrown error is shown with
// message 164 and gives false. A cancel gives false without a word (the set
// is left as it was).
bool ComputeCandidatePointsSafe(AlgCandidateData& set);
