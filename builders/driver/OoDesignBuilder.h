#pragma once
// OoDesignBuilder: the mixin every design builder carries beside
// DesignBuilderInterface. It holds the design being built (not owned: the
// design belongs to the document) and offers the builder the steps it
// performs on it: starting a build from a build context, sizing and filling
// runs, factors, blocks, groups and responses, randomizing, numbering design
// ids, assigning the space point types of the runs, and crossing a numeric
// design with extra categoric factors.
//
// The mixin has no virtual operations. Factor indices and rows are the
// design's; the forwarding operations report as the design operations do.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <map>
#include <vector>

class OoBuildContext;
class OoDesign;
class OoDesignDictionary;
class OoPointSet;
class OoTaskProgress;
class OoUserModel;

class OoDesignBuilder {
 public:
  // Largest number of rows a crossing with categoric factors may make.
  static constexpr long long kMaxCrossedRows = 100000;

  OoDesignBuilder() = default;
  explicit OoDesignBuilder(OoDesign* design) : mDesign(design) {}

  // ------------------------------------------------------------ decisions of its own
  // Takes the context's design, clears and sizes it for the context's
  // factors and responses, restores the categoric factors of an
  // all-categoric family (or resets every range and makes categoric factors
  // two-level), marks the context's builder as set up, lays out the factor
  // table and runs the build driver; the driver's result.
  bool BeginBuild(OoBuildContext& context);
  // Space point types of every row from the mixture classification {2: type}.
  void AssignPointTypesSimple();
  // Crosses the runs with n new categoric factors (one level list, name and
  // units per factor): the runs are repeated for every combination of their
  // levels, first new factor fastest. False (message 118 past 100000 rows, or
  // a level product beyond 32 bits) when refused.
  bool CrossWithCategoricFactors(int n, const std::vector<OoStringArray>& levels, const OoStringArray& names,
                                 const OoStringArray& units);
  // Numeric settings exactly 0 become -1 except in centre points (design id
  // 0); categoric settings -1 become 0.
  void NormalizeTwoLevelCodes();
  // One block more; the former block count.
  int AddBlock();
  // Study type and split-plot kind; new analysis traits of the study's kind
  // (3 factorial, 1 response surface, 2 otherwise) for the design and every
  // response whose traits are missing, of another kind or for another number
  // of factors.
  void SetStudyType(int studyType, int splitPlotKind);

  // ------------------------------------------------------------ forwarding
  void SetDesign(OoDesign* design) { mDesign = design; }
  OoDesign* GetDesign() const { return mDesign; }
  void SetSize(int factors, int responses);
  void SetRunCount(int n);
  // Removes block level i unless the design has exactly one block.
  void RemoveBlock(int block);
  void InsertResponses(int index, int count);
  // The optimization is left alone.
  void RemoveResponses(int index, int count);
  void InsertRuns(int index, int count);
  void RemoveRuns(int index, int count);
  int GetFactorCount() const;
  int GetRunCount() const;
  // The block of the run at row; -1 when its block value is not set.
  int GetRunBlock(int row) const;
  OoDesignDictionary& GetDictionary() const;
  double GetFactorHigh(int factor) const;
  double GetFactorLow(int factor) const;
  void SetFactorHigh(int factor, double value);
  void SetFactorLow(int factor, double value);
  bool IsFactorHeldConstant(int factor) const;
  bool IsFactorCategoric(int factor) const;
  double GetFactorValue(int factor, int row) const;
  // Magnitudes below 3e-12 are stored as 0.
  void SetFactorValue(int factor, int row, double value);
  const std::vector<OoMixtureGroup>& GetMixtureGroups() const;
  void SetMixtureGroups(const std::vector<OoMixtureGroup>& groups);
  void SetMixtureTotal(double total);
  // Each group's total taken for its first component (factor 0 without groups).
  void SetComponentTotals();
  // The analysis traits' slack and the design's slack component.
  void SetSlackComponent(int index);
  void SetDesignType(int type);
  void SetDesignConstraints(const std::vector<OoConstraint>& list);
  void SetReferencePoint(const OoFloatArray& point);
  void SetModel(const OoUserModel& model);
  void SetBlockCount(int n);
  void SetRunBlock(int row, int block);
  void SetRunGroup(int row, int group);
  void SetDesignId(int row, int id);
  void SetBuildPointType(int row, int type);
  void SetSpacePointTypes(int row, const std::map<int, int>& types);
  void GetSpacePointTypes(std::map<int, int>& out, int row) const;
  int FindRunWithPoint(const OoFloatArray& point, int rows) const;
  void CheckMixtureConstraints();
  void PrepareAllAnalyses();
  // Randomizes the run order within the block (-1: every block).
  void RandomizeRuns(int block);
  void AssignDesignIds();
  // Run orders renumbered so that the runs go block by block, keeping their
  // order within a block.
  void SortRunsByBlock();

 protected:
  // Fields, in order. The first word is kept for the builders.
  std::int64_t mReserved = 0;
  OoDesign* mDesign = nullptr;
  OoSortableArray<short> mShorts;
  std::vector<OoIndex> mIndexLists;
  OoFloatArrayArray mDoubleLists;
};

// Space point types and design ids of the design's rows from firstRow on:
// a row found in the known points (1e-7) keeps its stored map; otherwise each
// factor kind (0, 2, 3, 1) gets Vertex, Edge, Center, Interior or Plane from
// the coded constraints that hold with equality at the row. A cancelled
// progress display leaves the remaining rows unchanged and answers false:
// the caller drops the build, which the user stopped.
bool AssignPointTypes(OoDesignBuilder& builder, const OoPointSet& knownPoints, int firstRow);

// Writes centre runs from row on: for each block b (in order), perBlock
// centre points, each as one run per combination w of the two levels of the
// categoric factors (combinations of them in all; the t-th categoric factor
// in factor order at level 1 when bit t of w is set, else 0), every numeric
// factor 0, design id 0, block b. Rows past the design's run count are not
// written. With markCenter each run's space point types become {0: Center},
// which is how a builder finds its centre runs again. A progress display (may
// be null) advances run by run. Answers the row after the last one written.
int AddCenterRuns(OoDesignBuilder& builder, int row, int blocks, int perBlock, int combinations, bool markCenter,
                  OoTaskProgress* progress = nullptr);
