/*
 * Minimises a function by moving a simplex of d + 1 points, stored one per matrix column. Minimize
 * builds and evaluates the simplex, then loops: rank the vertices, test for convergence, check the
 * evaluation limit, make one move. Vertex values and coordinate sums describe the same simplex, so
 * code that moves a vertex must update both. The trace flag and the limit question are shared by
 * the whole process.
 */
#include "numerics/OoNelderMead.h"

#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <utility>

namespace {

constexpr double kReflection = -1.0;
constexpr double kExpansion = 2.0;
constexpr double kContraction = 0.5;
// Beyond this many evaluations nobody is asked and the limit no longer doubles.
constexpr std::int64_t kEvaluationCap = 1000000000;
constexpr int kYesNoButtons = 2;
constexpr int kTraceLevel = 5;

std::atomic<bool> g_trace{false};

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

AskToDoubleLimitHook& InstalledHook() {
  static AskToDoubleLimitHook hook;
  return hook;
}

// Copies the hook under the lock but calls it after release, so a question that waits for the user
// does not hold the mutex and the hook may itself install another.
bool AskToDoubleLimit(std::int64_t count, int& limit, bool& alwaysDouble, bool& stop) {
  AskToDoubleLimitHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = InstalledHook();
  }
  if (hook) return hook(count, limit, alwaysDouble, stop);
  return AskToDoubleLimitByMessage(count, limit, alwaysDouble, stop);
}

void Trace(const std::string& line) {
  if (g_trace.load(std::memory_order_relaxed)) WriteLog(line, kTraceLevel);
}

void Trace(const boost::format& line) {
  if (g_trace.load(std::memory_order_relaxed)) WriteLogFormat(line, kTraceLevel);
}

std::string FormatNumber(const char* format, double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

}  // namespace

AskToDoubleLimitHook SetAskToDoubleLimitHook(AskToDoubleLimitHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(InstalledHook(), std::move(hook));
}

bool AskToDoubleLimitByMessage(std::int64_t count, int& limit, bool& alwaysDouble, bool& stop) {
  if (count > kEvaluationCap) return false;
  QueueMessage(kMsgSearchStuck);
  if (AskQueuedMessage(kYesNoButtons) == 1) {
    alwaysDouble = true;
    limit *= 2;
    return true;
  }
  stop = true;
  return false;
}

void OoNelderMead::SetTrace(bool on) { g_trace.store(on, std::memory_order_relaxed); }

bool OoNelderMead::IsTraceOn() { return g_trace.load(std::memory_order_relaxed); }

bool OoNelderMead::Minimize(const OoFloatArray& start, OoFloatArray& result, bool& alwaysDouble, bool& stop) {
  m_count = 0;
  if (start.empty()) {
    // Nothing to minimise: no simplex can be built around an empty point.
    result.clear();
    return false;
  }
  BuildSimplex(start);
  EvaluateVertices();

  const int d = m_variableCount;
  int limit = m_target->GetMaxIterations();
  const double tolerance = m_target->GetTolerance();
  // One sum per variable over all vertices, the worst included. Trial works from these sums and
  // keeps them current, so they must be set before the first move.
  m_sums = OoFloatArray(m_simplex.RowSums());
  m_trial.assign(static_cast<std::size_t>(d), 0.0);

  bool converged = false;
  for (;;) {
    Rank();
    if (IsTraceOn()) TraceSimplex();
    const SimplexState state = CheckConvergence(tolerance);
    if (state != SimplexState::kOpen) {
      converged = state == SimplexState::kConverged;
      break;
    }
    // Tested after convergence, so a simplex that settles on its last permitted evaluation still
    // counts as converged. One move adds 1, 2 or d + 2 evaluations, so the count can overshoot the
    // limit.
    if (m_count >= limit && !RaiseEvaluationLimit(limit, alwaysDouble, stop)) break;
    ReflectExpandOrContract();
  }

  result.resize(static_cast<std::size_t>(d));
  m_simplex.CopyColumnTo(0, result);
  return converged;
}

OoNelderMead::SimplexState OoNelderMead::CheckConvergence(double tolerance) const {
  const double yLow = m_values[m_lowest];
  const double yHigh = m_values[m_highest];

  double distance = 0.0;
  const OoColumnVector& low = m_simplex.Column(m_lowest);
  const OoColumnVector& high = m_simplex.Column(m_highest);
  for (int j = 0; j < m_variableCount; ++j) {
    const double diff = low[j] - high[j];
    distance += diff * diff;
  }
  if (tolerance * tolerance > distance) {
    Trace("Converged on a Point.");
    return SimplexState::kConverged;
  }
  // Taking the case of all values at 0 here also keeps the next test from dividing 0 by 0.
  if (yLow >= yHigh && (yHigh == kNoSolutionValue || yHigh == 0.0)) {
    Trace("Give up. No solution.");
    return SimplexState::kNoSolution;
  }
  // The spread is relative to the size of the values: 9.9 and 10.1 give 2 * 0.2 / 20 = 0.02, which
  // passes a tolerance of 0.05 but not 0.01.
  if (tolerance > 2.0 * std::fabs(yHigh - yLow) / (std::fabs(yHigh) + std::fabs(yLow))) {
    Trace("Converged on a Point.");
    return SimplexState::kConverged;
  }
  return SimplexState::kOpen;
}

bool OoNelderMead::RaiseEvaluationLimit(int& limit, bool& alwaysDouble, bool& stop) const {
  // Checked first so that a limit doubled without asking cannot outgrow an int.
  if (m_count > kEvaluationCap) return false;
  if (alwaysDouble) {
    limit *= 2;
    return true;
  }
  if (stop) return false;
  return AskToDoubleLimit(m_count, limit, alwaysDouble, stop);
}

void OoNelderMead::ReflectExpandOrContract() {
  Trace("Attempting ordinary 1.0 reflection.");
  const double reflected = Trial(kReflection);
  if (m_values[m_lowest] >= reflected) {
    if (IsTraceOn())
      Trace(boost::format("Point improved (%1% <= %2%), attempting expansion by 2.0 in good direction.") % reflected %
            m_values[m_lowest]);
    // If the reflected point beat the highest vertex, Trial has already stored it there, so factor
    // 2 steps on along the same line to twice its distance from the centroid.
    Trial(kExpansion);
  } else if (reflected >= m_values[m_second] || std::isnan(reflected)) {
    if (IsTraceOn())
      Trace(boost::format("Point was worse than the middle point (%1% >= %2%), attempting 0.5 Contraction "
                          "away from the try point.") %
            reflected % m_values[m_second]);
    // Read after the reflection, which may have replaced the highest vertex: the contraction is
    // measured against the better of the two points.
    const double remembered = m_values[m_highest];
    const double contracted = Trial(kContraction);
    if (contracted >= remembered) {
      Shrink();
      if (IsTraceOn()) Trace(boost::format("Shrinking the simplex toward the best point = [%1%]") % m_lowest);
    }
  }
}

void OoNelderMead::BuildSimplex(const OoFloatArray& start) {
  const int d = static_cast<int>(start.size());
  m_variableCount = d;
  m_vertexCount = d + 1;
  m_simplex.Resize(static_cast<std::uint64_t>(m_vertexCount), static_cast<std::uint64_t>(d));
  std::fill(m_simplex.begin(), m_simplex.end(), 0.0);
  m_stepFraction = m_fixedStepFraction > 0.0 ? m_fixedStepFraction : OoMathPrefs::GetOptiSimpFrac();

  for (int i = 0; i < d; ++i) {
    double lo = 0.0;
    double hi = 0.0;
    m_target->GetBounds(i, lo, hi);
    const double step = (hi - lo) * m_stepFraction;
    const double x = start[static_cast<std::size_t>(i)];
    // Every vertex begins as the start point, then vertex i + 1 moves along variable i alone. With
    // range 0 to 10 and fraction 0.1, a start of 3 steps to 4 and a start of 8 to 7.
    for (int v = 0; v < m_vertexCount; ++v) m_simplex.Set(v, i, x);
    // Toward the farther bound; equal distances step upward.
    m_simplex.Set(i + 1, i, std::fabs(x - lo) > std::fabs(x - hi) ? x - step : x + step);
    for (int v = 1; v < m_vertexCount; ++v)
      if (m_simplex.Get(v, i) > hi) m_simplex.Set(v, i, x - step);
  }
  // Must precede EvaluateVertices, so that the stored values belong to the adjusted points.
  for (int v = 0; v < m_vertexCount; ++v) m_target->ApplyConstraints(m_simplex.Column(v));
}

void OoNelderMead::EvaluateVertices() {
  m_values.assign(static_cast<std::size_t>(m_vertexCount), 0.0);
  for (int v = 0; v < m_vertexCount; ++v) m_values[v] = m_target->Objective(m_simplex.Column(v));
}

// Seeds highest and second from vertices 0 and 1, so it needs at least two vertices, which d >= 1
// guarantees. A new highest demotes the old one to second. Values 3, 7, 5 give lowest 0, highest
// 1, second 2.
void OoNelderMead::Rank() {
  const OoFloatArray& y = m_values;
  m_lowest = 0;
  if (y[0] > y[1]) {
    m_highest = 0;
    m_second = 1;
  } else {
    m_highest = 1;
    m_second = 0;
  }
  for (int v = 0; v < m_vertexCount; ++v) {
    if (y[m_lowest] > y[v]) m_lowest = v;
    if (y[v] > y[m_highest]) {
      m_second = m_highest;
      m_highest = v;
    } else if (y[v] > y[m_second] && v != m_highest) {
      m_second = v;
    }
  }
}

double OoNelderMead::Trial(double a) {
  const int d = m_variableCount;
  // The centroid of the other vertices is (sum - worst) / d, and c1 and c2 fold that subtraction
  // in. With d = 2, coordinates 0 and 2 and worst 4, a = -1 gives c1 = 1, c2 = 2 and 6 - 8 = -2,
  // the mirror image of 4 about 1.
  const double c1 = (1.0 - a) / d;
  const double c2 = c1 - a;
  OoColumnVector& worst = m_simplex.Column(m_highest);
  for (int j = 0; j < d; ++j) m_trial[j] = m_sums[j] * c1 - worst[j] * c2;
  const double value = m_target->Objective(m_trial);
  ++m_count;
  if (m_values[m_highest] > value) {
    if (IsTraceOn()) {
      Trace(boost::format("%1% is better than comparison point ([%2%]) = %3%") % value % m_highest %
            m_values[m_highest]);
      std::ostringstream coordinates;
      coordinates << m_trial;
      Trace(boost::format("so replacing that point with %1%") % coordinates.str());
    }
    m_values[m_highest] = value;
    for (int j = 0; j < d; ++j) {
      // The sum needs the old coordinate, so it is updated before the vertex is overwritten.
      m_sums[j] += m_trial[j] - worst[j];
      worst[j] = m_trial[j];
    }
  }
  return value;
}

void OoNelderMead::Shrink() {
  const int d = m_variableCount;
  const OoColumnVector& best = m_simplex.Column(m_lowest);
  for (int v = 0; v < m_vertexCount; ++v) {
    if (v == m_lowest) continue;
    OoColumnVector& vertex = m_simplex.Column(v);
    for (int j = 0; j < d; ++j) vertex[j] = 0.5 * (vertex[j] + best[j]);
    m_values[v] = m_target->Objective(vertex);
  }
  // The best vertex stays in place and is not evaluated again, hence d and not d + 1. The sums are
  // rebuilt because the other vertices have all been moved.
  m_count += d;
  m_sums = OoFloatArray(m_simplex.RowSums());
}

void OoNelderMead::TraceSimplex() const {
  std::string header = "   ";
  for (int i = 0; i < m_variableCount; ++i) header += "        " + m_target->GetVariableName(i);
  header += "          Y";
  WriteLog(header, kTraceLevel);
  for (int v = 0; v < m_vertexCount; ++v) {
    std::string line = "[" + std::to_string(v) + "]";
    for (int j = 0; j < m_variableCount; ++j) line += FormatNumber("%9.4g", m_simplex.Get(v, j));
    line += FormatNumber("%11.4g", m_values[v]);
    if (v == m_highest) line += " highest";
    if (v == m_second) line += " secondHighest";
    if (v == m_lowest) line += " lowest";
    WriteLog(line, kTraceLevel);
  }
}
