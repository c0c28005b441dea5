#pragma once
// Linear programs over the region that a list of linear factor constraints cuts
// out: a bounded-variable revised simplex method in two phases.
//
// The program is built once from the constraints and the list of factors that
// take part, and solved for any number of objectives. Its variables are the n
// listed factors (structural variables, in list order) followed by one slack
// per constraint row. A constraint on a single factor becomes a bound of that
// factor instead of a row (unless it is flagged as a single-term constraint, or
// is an equality, which stay rows as well). Every structural variable starts
// with lower bound 0 and no upper bound: callers pass the factor limits as
// constraints.
//
// Phase one (FindFeasibleBasis) looks for a basis whose basic variables lie
// within their bounds; the first one found is kept, and every later solve
// starts from it. Phase two (Optimize) improves it under the objective.
//
// Failures are std::runtime_error: "you cancelled the search", "Objective
// function is unbounded", "the search couldn't find a valid basis, possibly due
// to inconsistent constraints", or the matrix layer's error for a singular basis.
// The program stays usable after any of them.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoMatrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OoConstraint;
class OoTaskProgress;

// Kinds of the program's variables.
enum OoLpVariableKind : std::int32_t {
  kLpStructural = 0,     // a factor
  kLpSlack = 1,          // slack of an inequality row
  kLpEqualitySlack = 2,  // slack of an equality row: held at 0, never re-enters the basis
};

// One basis of a program with its nonbasic variables held at their bounds.
// A plain value: copies share nothing.
class OoSimplexState {
 public:
  // The outcome of a ratio test: the basis position that leaves first (-1 when
  // none limits the step), the step length (missing when none), and whether the
  // leaving variable goes to its lower bound.
  struct Ratio {
    int position = -1;
    double ratio = kMissingValue;
    bool leaveAtLower = true;
  };

  OoSimplexState() = default;

  // The slack basis over the rows: basis position i holds slack n + i, every
  // other variable sits at its lower bound. Equality slacks are then pivoted
  // out, each by the lowest-indexed variable that is neither an equality slack
  // nor basic and has a non-zero pivot element in its row.
  void Initialize(const OoSortableArray<int>& kinds, const OoMatrix& a, const OoFloatArray& b,
                  const OoFloatArray& lower, const OoFloatArray& upper);

  // Solves B x = b - N_L x_L - N_U x_U for the basic values.
  void ComputeBasicValues();
  // The basic values in basis order, recomputed first when stale.
  const OoFloatArray& GetBasicValues();

  // Reduced costs of the nonbasic variables for the objective (one cost per
  // variable), at-lower list first, then at-upper list (see NonbasicAt). An
  // at-upper variable's cost is negated, so a negative reduced cost always
  // means that moving the variable off its bound lowers the objective; an
  // equality slack gets the missing value.
  OoFloatArray ComputeReducedCosts(const IRealArray& objective);
  // The variable at position k of the order of ComputeReducedCosts.
  int NonbasicAt(std::size_t k) const;
  std::size_t NonbasicCount() const { return m_atLower.size() + m_atUpper.size(); }

  // How far entering variable q can move off its bound before a basic variable
  // reaches one of its bounds. The first position with the smallest ratio
  // leaves; with lowestIndexOnTies, the one among the tied positions whose
  // variable has the lowest index.
  Ratio RatioTest(int q, bool lowestIndexOnTies = false);

  // For phase one, when nothing else limits entering variable q: the first step
  // at which a basic variable that lies below its lower bound (by more than
  // tolerance, relative to the bound) and rises with q reaches that bound; that
  // variable then leaves at its lower bound. Position -1 when there is none.
  Ratio RatioToFeasibility(int q, double tolerance);

  // Variable j is nonbasic at its upper bound.
  bool IsAtUpper(int j) const;
  // Moves nonbasic variable j to its other bound.
  void FlipBound(int j);
  // Variable q enters the basis at the position; the variable there leaves to
  // its lower or upper bound.
  void Pivot(int position, int q, bool leaveAtLower);

  // Every variable has exactly the same value in both states.
  bool HasSameValues(OoSimplexState& other);

  // The value of each structural variable.
  OoFloatArray GetSolution() const;

  int GetVariableCount() const { return static_cast<int>(m_kinds.size()); }
  int GetRowCount() const { return static_cast<int>(m_basis.size()); }
  int GetStructuralCount() const { return m_structuralCount; }
  const OoSortableArray<int>& GetBasis() const { return m_basis; }
  const OoSortableArray<int>& GetAtLower() const { return m_atLower; }
  const OoSortableArray<int>& GetAtUpper() const { return m_atUpper; }
  const OoSortableArray<int>& GetKinds() const { return m_kinds; }
  double GetLower(int j) const { return m_lower[static_cast<std::size_t>(j)]; }
  double GetUpper(int j) const { return m_upper[static_cast<std::size_t>(j)]; }

 private:
  // B⁻¹, computed on first use after the basis changed.
  const OoMatrix& BasisInverse();
  // B⁻¹ a_q.
  OoVector PivotColumn(int q);
  OoFloatArray SolveBasicValues() const;
  // The value of every variable, structural and slack.
  OoFloatArray AllValues() const;
  bool IsBasic(int j) const;

  bool m_dirty = true;
  OoMatrix m_a;
  OoFloatArray m_b;
  OoFloatArray m_lower;
  OoFloatArray m_upper;
  OoSortableArray<int> m_kinds;
  int m_structuralCount = 0;
  OoSortableArray<int> m_basis;
  OoMatrix m_basisMatrix;
  OoFloatArray m_basicValues;
  OoSortableArray<int> m_atUpper;
  OoFloatArray m_atUpperValues;
  OoSortableArray<int> m_atLower;
  OoFloatArray m_atLowerValues;

  OoMatrix m_inverse;
  bool m_inverseValid = false;
};

class OoLinearProgram {
 public:
  // Builds the rows, bounds and initial basis from the constraints over the
  // listed factors (coefficient positions; both users pass 0 .. n-1).
  OoLinearProgram(std::vector<OoConstraint> constraints, const std::vector<int>& variables);
  OoLinearProgram(const OoLinearProgram& other);
  OoLinearProgram(OoLinearProgram&& other) noexcept;
  OoLinearProgram& operator=(const OoLinearProgram& other);
  OoLinearProgram& operator=(OoLinearProgram&& other) noexcept;
  ~OoLinearProgram();

  // The optimal basis for the objective (entry j is the cost of variable j;
  // structural variables first; a short objective is padded with zeros).
  // Phase one runs without progress; phase two reports to the progress, when
  // given, and stops when it says so.
  OoSimplexState Solve(OoFloatArray objective, OoTaskProgress* progress = nullptr);

  // Phase one: a copy of the kept feasible basis, found first when there is none.
  OoSimplexState FindFeasibleBasis(OoTaskProgress* progress = nullptr);
  // Phase two from a copy of the start state.
  OoSimplexState Optimize(const IRealArray& objective, const OoSimplexState& start,
                          OoTaskProgress* progress = nullptr) const;
  // Pads an objective shorter than n + m to that length; entries from n on become 0.
  void ExtendObjective(OoFloatArray& objective) const;

  // The pivots in a row that move nothing after which entering and leaving
  // variables are chosen by the lowest-index rule, which cannot cycle, until
  // a pivot moves again. 0 uses that rule from the first pivot.
  static constexpr int kDefaultDegenerateRunLimit = 50;
  void SetDegenerateRunLimit(int pivots) { m_degenerateRunLimit = pivots; }
  int GetDegenerateRunLimit() const { return m_degenerateRunLimit; }

  int GetStructuralCount() const { return m_n; }
  int GetRowCount() const { return m_m; }
  bool IsFeasible() const { return m_feasible; }
  double GetLower(int j) const { return m_lower[static_cast<std::size_t>(j)]; }
  double GetUpper(int j) const { return m_upper[static_cast<std::size_t>(j)]; }
  const OoSortableArray<int>& GetKinds() const { return m_kinds; }
  // The constraints that became rows, with their slack coefficients.
  const std::vector<OoConstraint>& GetConstraints() const { return m_constraints; }
  const OoSimplexState& GetState() const { return m_state; }

 private:
  // Phase two; within phase one (feasibilityPass) a step that nothing limits
  // ends the pass instead of failing.
  OoSimplexState Iterate(const IRealArray& objective, const OoSimplexState& start, OoTaskProgress* progress,
                         bool feasibilityPass) const;

  std::vector<OoConstraint> m_constraints;
  OoSimplexState m_state;
  OoSortableArray<int> m_kinds;
  OoFloatArray m_lower;
  OoFloatArray m_upper;
  std::int32_t m_n = 0;
  std::int32_t m_m = 0;
  bool m_feasible = false;
  OoSortableArray<int> m_variables;
  std::int32_t m_degenerateRunLimit = kDefaultDegenerateRunLimit;
};
