#pragma once
// OoModelSpace: the factor space in which a model becomes numbers. It either
// holds its own copy of a list of factor definitions (unbound) or it is bound
// to a design and answers every factor question from the design's factors, so
// a bound space sees later edits of the design and an unbound one does not.
// An unbound space's copy is never changed once made: the spaces copied from
// it share it.
//
// Model matrices are held transposed with respect to the usual regression
// layout of the text below: one "row" per model column and one "column" per
// point. In OoMatrix terms (column-major, column index first) that is one
// OoMatrix column per model column, whose elements are the values at the
// points: Column(c) is model column c over all points, GetRowCount() is the
// number of points. The points matrix likewise has one OoMatrix column per
// factor and one OoMatrix row per point.
//
// Column order of every model matrix: intercept, block columns, group columns
// placed before the terms, the terms' columns, group columns placed after the
// terms. A term has one column per combination of the contrast columns of its
// categoric factors, the lowest-index factor varying fastest.
#include "factors/factor/FactorCodings.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoZRArray.h"

#include <armadillo>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class OoDesign;
class OoExpectations;
class OoFactor;
class OoFactorInfo;
class OoMatrix;
class OoModelTerm;
class OoPreanalysis;
class OoTaskProgress;
class OoUserModel;

// Column-kind flags: which column groups a model matrix holds.
inline constexpr int kModelColumnsBlocks = 1;
inline constexpr int kModelColumnsTerms = 2;
inline constexpr int kModelColumnsGroupsBefore = 4;
inline constexpr int kModelColumnsGroupsAfter = 8;
inline constexpr int kModelColumnsSorted = 16;

// Change class that counts every factor in CountModelColumns.
inline constexpr int kAllChangeClasses = 4;

// Where the column groups of a built model matrix lie.
struct OoModelMatrixShape {
  // Intercept column (0) or -1, and the intercept, blocks, model terms and
  // groups counted.
  int GetColumnCount() const;
  void Assign(const OoModelMatrixShape& other) { *this = other; }
  bool operator==(const OoModelMatrixShape& other) const = default;

  std::int32_t interceptColumn = -1;
  std::int32_t firstBlockColumn = -1;
  std::int32_t firstModelColumn = -1;
  std::int32_t firstGroupColumn = -1;
  std::int32_t blockColumnCount = 0;
  std::int32_t modelColumnCount = 0;
  std::int32_t groupColumnCount = 0;
};

class OoModelSpace {
 public:
  // Empty and unbound.
  OoModelSpace();
  // Unbound, holding a copy of every definition, in order.
  explicit OoModelSpace(const std::vector<OoFactorInfo>& factors);
  // Bound to the design (which must outlive the space): its factors are the
  // design's own, not copied.
  explicit OoModelSpace(OoDesign* design);
  OoModelSpace(const OoModelSpace& other);
  OoModelSpace& operator=(const OoModelSpace& other);
  ~OoModelSpace();

  // Takes other's design pointer and shares its factor copies.
  void Assign(const OoModelSpace& other);

  // ---------------------------------------------------------------- factors
  OoDesign* GetDesign() const { return m_design; }
  // Definition i: the design's factor when bound, else copy i. No range check.
  const OoFactorInfo& GetFactor(int i) const;
  // All factors, or those not held constant.
  int GetFactorCount(bool all = true) const;
  // EFactorType of factor i; 1 for a discrete numeric factor with the flag.
  int GetFactorKind(int i, bool discreteAsNumeric) const;
  bool IsFactorHeld(int i) const;
  // Bound, or owning at least one copy.
  bool HasFactors() const;
  // Factors (held ones included) of that kind.
  int CountFactorsOfKind(int kind, bool discreteAsNumeric) const;
  // Factors of kind 2 or 3; without all, held ones are not counted.
  int CountMixtureComponents(bool all) const;
  // One element per factor: the kind (discrete counted as numeric) equals kind.
  OoSortableArray<bool> GetFactorKindMask(int kind) const;
  // The design's block factor; std::runtime_error "Null design." when unbound.
  OoFactor* GetBlockFactor() const;
  // Indices, ascending, of the factors of change class 1.
  OoSortableArray<int> GetHardToChangeFactors() const;
  // Model-matrix columns of factor i's main effect (0 when held constant).
  int GetDegreesOfFreedom(int i) const;

  // ---------------------------------------------------------------- units
  // The point (one value per factor) converted factor by factor from the
  // source units (the factors' default codings when null) into the target
  // units; with the target's offset flag and inverse-term corrections summing
  // to S >= 3e-12, every value v_i becomes (d_i + v_i) / (S + 1). Returns out.
  OoFloatArray& ConvertPoint(OoFloatArray& out, const OoFloatArray& point, const OoUnitsSpec& target,
                             const OoUnitsSpec* source) const;
  // One value per model-space slot: a held factor keeps its slot unwritten,
  // a categoric factor writes its contrast values (0 for the level -2.0),
  // any other factor copies its value. out must be sized by the caller.
  void ToModelUnits(const IRealArray& point, IRealArray& out) const;

  // ---------------------------------------------------------------- columns and layout
  // Columns of one term: 1 for the intercept, 0 when no factor it uses has a
  // degree of freedom, else the product of the degrees of freedom of its
  // categoric factors with more than one.
  int GetTermColumnCount(const OoModelTerm& term) const;
  // Columns of the model, intercept included, saturating at 2147483647. A
  // change class other than 4 or 5 counts the model projected onto the
  // factors of that class.
  int CountModelColumns(const OoUserModel& model, int changeClass) const;
  // Block degrees of freedom over the runs (unused blocks dropped from a copy
  // of the block factor). "Null design." when unbound.
  int GetBlockDf(const OoPreanalysis& runs) const;
  // The shape BuildModelMatrix gives for these arguments. blockColumns -1:
  // from the design; modelColumns -1: counted.
  void GetModelMatrixShape(OoModelMatrixShape& out, const OoUserModel& model, int flags, int blockColumns,
                           int groupCount, int modelColumns) const;
  // First column of every term (the intercept's included), then the total.
  OoIndex GetTermColumnStarts(const OoUserModel& model, int flags, int blockColumns, int groupCount) const;
  // First column of term in the model's matrix; -1 when it is not in the model.
  int GetTermFirstColumn(const OoUserModel& model, const OoModelTerm& term, int flags, int blockColumns,
                         int groupCount) const;
  // Per matrix column the index of its term; -1 for block and group columns.
  OoIndex GetColumnTermIndex(const OoUserModel& model, int flags, int blockColumns, int groupCount) const;
  // One text per model column.
  std::vector<std::string> GetColumnNames(const OoUserModel& model, bool withNames, bool mainEffectsWithNames) const;
  // One text per combination of the levels of the model's categoric factors
  // ("1" when it has none).
  std::vector<std::string> GetCategoricCombinationNames(const OoUserModel& model) const;
  // Sorts the model and drops terms from its end until it fits the column,
  // term and byte limits (0 = no limit); true when terms were dropped.
  bool TrimModelToFit(OoUserModel& model, int columnLimit, int termLimit, std::int64_t byteLimit,
                      std::int64_t rowCount) const;
  // Whether the model's sums of squares are of type 2 (math preferences).
  bool UseCategoricSSType2(const OoUserModel& model) const;

  // ---------------------------------------------------------------- matrices
  // (ModelMatrices.cpp)

  // The transposed model matrix of the points (one OoMatrix column per model
  // column, one row per point) with the column groups the flags select;
  // returns its shape in out.
  void BuildModelMatrix(OoModelMatrixShape& out, const OoMatrix& points, const OoUserModel& model, int flags,
                        OoMatrix& matrix, const OoPreanalysis* runs, const OoFactor* blockFactor, int unitsMode) const;
  // The term columns (every term but a leading intercept) over the points.
  void BuildModelColumns(const OoMatrix& points, const OoUserModel& model, OoMatrix& out, int unitsMode) const;
  // One column per block degree of freedom over the used runs.
  void BuildBlockColumns(const OoPreanalysis& runs, OoMatrix& out, const OoFactor& blockFactor, bool sorted) const;
  // One indicator column per group over the used runs.
  void BuildGroupColumns(const OoPreanalysis& runs, OoMatrix& out, bool sorted) const;
  // The model row of one point, intercept term included. std::runtime_error
  // "Model is empty." for a model without terms.
  void ModelRow(const OoUserModel& model, const IRealArray& point, OoFloatArray& out) const;
  // The model rows of many points, each the same to the bit as ModelRow's;
  // what a term needs from the factors is worked out once for all of them.
  void ModelRows(const OoUserModel& model, std::span<const IRealArray* const> points,
                 std::vector<OoFloatArray>& out) const;
  // Writes the term's columns at the point into out from position on and
  // advances position.
  void TermColumnsAt(const OoModelTerm& term, const IRealArray& point, IRealArray& out, int& position) const;

  // What the model rows of a model need from the factors, worked out once:
  // the plan then gives the model row of any point of n coordinates, the
  // same to the bit as ModelRow's, without working it out again. It refers
  // to the space's factor definitions, which must outlive it, and keeps its
  // own copy of the terms.
  class RowPlan {
   public:
    // Over the first n factors of the space (n = min(factor count, point
    // length), as ModelRow takes it). std::runtime_error "Model is empty."
    // for a model without terms.
    RowPlan(const OoModelSpace& space, const OoUserModel& model, int n);
    ~RowPlan();
    RowPlan(const RowPlan&) = delete;
    RowPlan& operator=(const RowPlan&) = delete;

    // The factor count the plan was made for, and the row's length.
    int GetFactorCount() const { return m_factorCount; }
    std::size_t GetColumnCount() const { return m_columns; }
    // The model row of the point (at least n coordinates).
    void Row(const IRealArray& point, OoFloatArray& out) const;

    struct Term;

   private:
    int m_factorCount = 0;
    std::size_t m_columns = 0;
    std::vector<Term> m_terms;
  };
  // The term's columns at every point (one dense row per point), with the
  // given contrast matrices (one per factor, contrasts by levels).
  void BuildTermMatrix(const OoModelTerm& term, arma::mat& out, const std::vector<OoMatrix>& contrasts,
                       const OoMatrix& points, int unitsMode, bool offset, OoTaskProgress* progress) const;
  // The term's columns at one point with the given contrast matrices.
  void TermRowAt(const OoModelTerm& term, const IRealArray& point, arma::rowvec& out,
                 const std::vector<OoMatrix>& contrasts) const;
  // n - 1 zero rows and columns inserted at position 1 (intercept) or 0.
  static void InsertBlockRowsAndColumns(OoMatrix& matrix, int blockCount, bool intercept);

  // The moment matrix of the model over the design region (defined with the
  // expectations in the analysis). "Null design." when unbound, "Empty
  // model." for a model without terms.
  void ComputeExpectations(const OoUserModel& model, OoExpectations& expectations, int blockCount, bool blockMoments,
                           int regionMode, int sampleCount) const;

 private:
  // Null when the space holds no copies.
  std::shared_ptr<const std::vector<OoFactorInfo>> m_factors;
  OoDesign* m_design = nullptr;
};

// The units in which a model of the design is evaluated for units mode 0, 1
// or 2 (see the matrices); design may be null (no components).
void DefaultUnitsForModel(OoUnitsSpec& out, const OoUserModel& model, int unitsMode, const OoDesign* design);

// The q x q matrix with 2/(q+1) on the diagonal and 1/(q+1) elsewhere.
void MakeLevelMomentMatrix(int q, OoMatrix& out);
