#pragma once
// The downhill simplex method of Nelder and Mead, the local minimiser of the
// numerical optimization.
//
// OoOptimizable  the function being minimised, with the search range of every
//                variable, a hook that pulls a start vertex toward the feasible
//                region, the tolerance and the evaluation limit.
// OoNelderMead   reflection 1.0, expansion 2.0, contraction 0.5 and a shrink
//                toward the best vertex, from an axis-aligned start simplex whose
//                steps are the math preference OptiSimpFrac (or a fraction given
//                to the constructor) times each range.
//
// When a minimisation reaches its evaluation limit the user may be asked whether
// to go on with twice the limit (catalogue message 397). The question goes
// through a replaceable hook (SetAskToDoubleLimitHook); the optimization views
// install their own, the default asks through the message display hook.
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoMatrix.h"

#include <cstdint>
#include <functional>
#include <string>

// The objective value that marks a point without a solution (outside the search
// ranges or the feasible region).
inline constexpr double kNoSolutionValue = 1e10;

class OoOptimizable {
 public:
  virtual ~OoOptimizable() = default;

  // The value to minimise at the point (one value per variable); exactly
  // kNoSolutionValue where the point has no solution.
  virtual double Objective(const IRealArray& point) = 0;
  virtual int GetVariableCount() const = 0;
  // The search range of variable i, low <= high.
  virtual void GetBounds(int i, double& low, double& high) const = 0;
  // May move a start vertex in place toward the feasible region.
  virtual void ApplyConstraints(IRealArray& vertex) = 0;
  // Convergence tolerance.
  virtual double GetTolerance() const = 0;
  // Evaluation limit of one minimisation.
  virtual int GetMaxIterations() const = 0;
  // Used by the trace only.
  virtual std::string GetVariableName(int i) const = 0;
};

// The question asked when a minimisation has used up its evaluation limit:
// (evaluation count, limit, always-double flag, stop flag) -> go on. A yes sets
// the always-double flag and doubles the limit; a no sets the stop flag.
using AskToDoubleLimitHook = std::function<bool(std::int64_t count, int& limit, bool& alwaysDouble, bool& stop)>;

// Installs the question (an empty function restores the default) and returns the
// one installed before (empty for the default).
AskToDoubleLimitHook SetAskToDoubleLimitHook(AskToDoubleLimitHook hook);

// The default question: a count above 10^9 answers false and changes nothing.
// Otherwise message 397 is queued and asked with Yes and No; No sets stop and
// answers false, Yes sets alwaysDouble, doubles the limit and answers true.
bool AskToDoubleLimitByMessage(std::int64_t count, int& limit, bool& alwaysDouble, bool& stop);

class OoNelderMead {
 public:
  // The start simplex's steps as the math preference OptiSimpFrac says.
  static constexpr double kPreferenceStepFraction = 0.0;

  // Bound to the target, which must outlive the minimiser. A positive step
  // fraction sizes every start simplex in place of the preference (a small
  // simplex to refine a point already found).
  explicit OoNelderMead(OoOptimizable& target, double stepFraction = kPreferenceStepFraction)
      : m_target(&target), m_fixedStepFraction(stepFraction) {}

  // Minimises from the start point (one value per variable, at least one). The
  // result receives vertex 0 of the final simplex in every case. True when the
  // simplex converged; false when it gave up (all vertices at kNoSolutionValue or
  // all at 0) or the evaluation limit ended it. alwaysDouble and stop belong to
  // the caller: set both false at the start of a search and pass the same two to
  // every minimisation of it. With alwaysDouble the limit doubles silently; with
  // stop the limit ends the minimisation; with neither the user is asked.
  bool Minimize(const OoFloatArray& start, OoFloatArray& result, bool& alwaysDouble, bool& stop);

  // The simplex of the last minimisation: d rows, one column per vertex.
  const OoMatrix& GetSimplex() const { return m_simplex; }
  // Evaluations counted by the last minimisation (start vertices not counted).
  std::int64_t GetEvaluationCount() const { return m_count; }

  // The process-wide trace switch (off): every pass and decision to the log at
  // level 5.
  static void SetTrace(bool on);
  static bool IsTraceOn();

 private:
  enum class SimplexState { kOpen, kConverged, kNoSolution };

  void BuildSimplex(const OoFloatArray& start);
  // Whether the ranked simplex has shrunk to a point, or found no solution.
  SimplexState CheckConvergence(double tolerance) const;
  // At the evaluation limit: whether the search may go on (the limit doubled
  // always, or when the user agrees).
  bool RaiseEvaluationLimit(int& limit, bool& alwaysDouble, bool& stop) const;
  // One move: reflect the highest vertex, then expand, contract or shrink.
  void ReflectExpandOrContract();
  void EvaluateVertices();
  // Ranks the vertices into m_lowest, m_highest and m_second.
  void Rank();
  // The trial point c + a (p_h - c); replaces the highest vertex when better.
  double Trial(double a);
  void Shrink();
  void TraceSimplex() const;

  OoMatrix m_simplex;
  OoOptimizable* m_target;
  int m_vertexCount = 0;
  int m_variableCount = 0;
  double m_stepFraction = 0.1;
  double m_fixedStepFraction = kPreferenceStepFraction;

  // Working values of one minimisation.
  OoFloatArray m_values;  // y, one per vertex
  OoFloatArray m_sums;    // coordinate sums over the vertices
  OoFloatArray m_trial;
  std::int64_t m_count = 0;
  int m_lowest = 0;
  int m_highest = 0;
  int m_second = 0;
};
