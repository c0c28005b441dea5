/*
 * Converts plain vectors to dlib columns, runs dlib's BOBYQA on them and converts the result back.
 * The objective goes in wrapped, so that each evaluation also updates a record of the lowest value
 * and its point. That record is the fallback when dlib throws instead of returning.
 */
#include "analysis/mixed/BobyqaSearch.h"

#include <dlib/optimization.h>

namespace {

using DlibColumn = dlib::matrix<double, 0, 1>;

DlibColumn ToDlib(const std::vector<double>& v) {
  DlibColumn out(static_cast<long>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) out(static_cast<long>(i)) = v[i];
  return out;
}

std::vector<double> ToVector(const DlibColumn& v) {
  std::vector<double> out(static_cast<std::size_t>(v.size()));
  for (long i = 0; i < v.size(); ++i) out[static_cast<std::size_t>(i)] = v(i);
  return out;
}

// The objective as the minimizer sees it, remembering the best point met.
class TrackedObjective {
 public:
  explicit TrackedObjective(const BobyqaObjective& objective) : m_objective(objective) {}

  // Const because dlib takes the objective by const reference, hence the mutable record. The
  // strict comparison keeps the earlier of two equal points.
  double operator()(const DlibColumn& x) const {
    const double value = m_objective(ToVector(x));
    if (!m_hasBest || value < m_bestValue) {
      m_hasBest = true;
      m_bestValue = value;
      m_best = x;
    }
    return value;
  }

  bool HasBest() const { return m_hasBest; }
  const DlibColumn& Best() const { return m_best; }
  double BestValue() const { return m_bestValue; }

 private:
  const BobyqaObjective& m_objective;
  mutable bool m_hasBest = false;
  mutable double m_bestValue = 0.0;
  mutable DlibColumn m_best;
};

}  // namespace

double MinimizeBobyqa(const BobyqaObjective& objective, std::vector<double>& x, long npt,
                      const std::vector<double>& lower, const std::vector<double>& upper, double rhoBegin,
                      double rhoEnd, int maxEvaluations) {
  // With nothing to search (a model without variance components to
  // estimate) the minimum is the objective's one value; dlib refuses such a
  // search outright.
  if (x.empty()) return objective(x);
  DlibColumn point = ToDlib(x);
  const TrackedObjective tracked(objective);
  double minimum = 0.0;
  try {
    // dlib moves point in place and returns its value; on a failure both come from the record
    // instead.
    minimum =
        dlib::find_min_bobyqa(tracked, point, npt, ToDlib(lower), ToDlib(upper), rhoBegin, rhoEnd, maxEvaluations);
  } catch (const dlib::bobyqa_failure&) {
    if (!tracked.HasBest()) throw;
    point = tracked.Best();
    minimum = tracked.BestValue();
  }
  // x is written only here, so an exception that leaves the function leaves the caller's start
  // values unchanged.
  x = ToVector(point);
  return minimum;
}
