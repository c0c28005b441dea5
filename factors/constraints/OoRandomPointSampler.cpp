#include "factors/constraints/OoRandomPointSampler.h"

#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "numerics/ThreadRng.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

constexpr double kFixedSpread = 3e-12;
constexpr double kUnitTolerance = 1.7320508075688774e-06;  // sqrt(3e-12)
constexpr double kUnitFloor = 7.416913333333334e-297;
// 2^-30: two 15-bit values make a 30-bit fraction.
constexpr double kThirtyBitScale = 9.313225754828403e-10;

// How a factor is drawn.
enum class DrawKind { Level, Numeric, Mixture1, Mixture2 };

DrawKind KindOf(const OoFactorInfo& f) {
  if (f.kind == kFactorMixture) return DrawKind::Mixture1;
  if (f.kind == kFactorMixture2) return DrawKind::Mixture2;
  // A discrete numeric factor takes one of its levels, whatever its kind.
  if (f.kind == kFactorCategoric || f.IsDiscrete()) return DrawKind::Level;
  return DrawKind::Numeric;
}

// The value of level i: a discrete factor's coded setting, otherwise i.
double LevelValue(const OoFactorInfo& f, std::int32_t i) {
  if (IsProcessType(f.kind) && f.IsDiscrete() && i >= 0 && static_cast<std::size_t>(i) < f.levelValues.size())
    return f.levelValues[static_cast<std::size_t>(i)];
  return static_cast<double>(i);
}

// A uniform value in (0, 1) from two values of the thread's 15-bit generator.
// Zero (both values 0) is drawn again: its logarithm would be infinite.
double UniformFromThreadRand() {
  for (;;) {
    const int r1 = ThreadRand();
    const int r2 = ThreadRand();
    const double u = (r1 * 32768.0 + r2) * kThirtyBitScale;
    if (u > 0.0) return u;
  }
}

}  // namespace

OoRandomPointSampler::OoRandomPointSampler(const std::vector<OoFactorInfo>& factors,
                                           const OoConstraintList& constraints, const OoFloatArray& centre)
    : factors_(factors), constraints_(std::make_unique<OoConstraintList>(constraints)), centre_(centre) {}

OoRandomPointSampler::OoRandomPointSampler(const OoRandomPointSampler& other)
    : factors_(other.factors_),
      constraints_(std::make_unique<OoConstraintList>(*other.constraints_)),
      centre_(other.centre_),
      unitComponents_(other.unitComponents_) {}

OoRandomPointSampler& OoRandomPointSampler::operator=(const OoRandomPointSampler& other) {
  if (this != &other) {
    factors_ = other.factors_;
    constraints_ = std::make_unique<OoConstraintList>(*other.constraints_);
    centre_ = other.centre_;
    unitComponents_ = other.unitComponents_;
  }
  return *this;
}

OoRandomPointSampler::~OoRandomPointSampler() = default;

void OoRandomPointSampler::CheckUnitComponents() {
  unitComponents_ = true;
  for (const OoFactorInfo& f : factors_) {
    if (!f.IsMixture()) continue;
    if (!IsNearlyEqual(f.GetCodedHigh(), 1.0, kUnitTolerance, true, kUnitFloor) ||
        std::fabs(f.GetCodedLow()) > kUnitTolerance) {
      unitComponents_ = false;
      return;
    }
  }
}

std::vector<double> OoRandomPointSampler::GetLows() const {
  std::vector<double> out;
  out.reserve(factors_.size());
  for (const OoFactorInfo& f : factors_) out.push_back(f.GetCodedLow());
  return out;
}

std::vector<double> OoRandomPointSampler::GetHighs() const {
  std::vector<double> out;
  out.reserve(factors_.size());
  for (const OoFactorInfo& f : factors_) out.push_back(f.GetCodedHigh());
  return out;
}

void OoRandomPointSampler::SampleInto(OoFloatArray& point) const { SampleInto(point, GetLows(), GetHighs()); }

void OoRandomPointSampler::SampleInto(OoFloatArray& point, const std::vector<double>& lows,
                                      const std::vector<double>& highs) const {
  const std::size_t count = factors_.size();
  if (lows.size() < count || highs.size() < count)
    throw std::invalid_argument("OoRandomPointSampler::SampleInto: fewer limits than factors");

  point.assign(count, kMissingValue);
  std::vector<std::size_t> levels, numeric, mixture[2];
  for (std::size_t i = 0; i < count; ++i) {
    if (highs[i] - lows[i] < kFixedSpread) {
      point[i] = lows[i];
      continue;
    }
    switch (KindOf(factors_[i])) {
      case DrawKind::Level:
        levels.push_back(i);
        break;
      case DrawKind::Numeric:
        numeric.push_back(i);
        break;
      case DrawKind::Mixture1:
        mixture[0].push_back(i);
        break;
      case DrawKind::Mixture2:
        mixture[1].push_back(i);
        break;
    }
  }

  for (int group = 0; group < 2; ++group) {
    std::vector<std::size_t>& list = mixture[group];
    if (list.empty()) continue;
    if (unitComponents_) {
      // Exponential spacings normalised: uniform over the whole simplex.
      std::vector<double> e(list.size());
      double sum = 0.0;
      for (std::size_t k = 0; k < list.size(); ++k) {
        e[k] = -std::log(UniformFromThreadRand());
        sum += e[k];
      }
      for (std::size_t k = 0; k < list.size(); ++k) point[list[k]] = e[k] / sum;
      continue;
    }
    // The group's lows and highs, fixed components included; the total is 1.
    const EFactorType kind = group == 0 ? kFactorMixture : kFactorMixture2;
    double sumLow = 0.0, sumHigh = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      if (factors_[i].kind != kind) continue;
      sumLow += lows[i];
      sumHigh += highs[i];
    }
    // A random order of the components.
    std::vector<double> keys(list.size());
    for (double& key : keys) key = RandomUniform01(1.0);
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    double left = 1.0 - sumLow;      // still to share out
    double room = sumHigh - sumLow;  // what the components can still hold
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
      const std::size_t w = list[order[k]];
      const double spread = highs[w] - lows[w];
      room -= spread;  // the room of the components after w
      const double most = std::min(left, spread);
      const double least = left - room;  // what the others cannot hold
      double share;
      if (least > 0.0)
        // At or beyond its spread the component must take all it can hold.
        share = least >= most ? most : RandomUniform(least, most);
      else
        share = RandomUniform01(most);
      point[w] = lows[w] + share;
      left -= share;
    }
    const std::size_t last = list[order.back()];
    point[last] = lows[last] + left;
  }

  for (std::size_t i : numeric) point[i] = RandomUniform(lows[i], highs[i]);
  for (std::size_t i : levels) {
    const OoFactorInfo& f = factors_[i];
    point[i] = LevelValue(f, RandomIndex(f.GetLevelCount()));
  }
}

void OoRandomPointSampler::Sample(OoFloatArray& point, const std::vector<double>& lows,
                                  const std::vector<double>& highs) const {
  const bool anyMixture =
      std::any_of(factors_.begin(), factors_.end(), [](const OoFactorInfo& f) { return f.IsMixture(); });
  if (constraints_->empty() && !anyMixture) {
    SampleInto(point, lows, highs);
    return;
  }

  std::size_t count = factors_.size();
  bool rejectionOnly = false;
  std::vector<bool> levelled(factors_.size(), false);
  for (std::size_t i = 0; i < factors_.size(); ++i) {
    const OoFactorInfo& f = factors_[i];
    if (f.IsCategoric()) --count;
    if (f.IsDiscrete()) rejectionOnly = true;
    levelled[i] = KindOf(f) == DrawKind::Level;
  }
  const int limit = rejectionOnly ? kRejectionLimit : kProjectionLimit;
  const std::vector<double> ownLows = GetLows();
  const std::vector<double> ownHighs = GetHighs();

  // Infeasible draws move toward the centre, except in the coordinates of
  // factors drawn as levels: a level cannot take a value between two levels,
  // so the aim takes the draw's own level there and the line keeps it.
  OoFloatArray aim(centre_);
  for (int attempt = 1; attempt < limit; ++attempt) {
    SampleInto(point, ownLows, ownHighs);
    for (std::size_t i = 0; i < levelled.size() && i < aim.size() && i < point.size(); ++i)
      if (levelled[i]) aim[i] = point[i];
    bool passed = true;
    for (const OoConstraint& constraint : *constraints_) {
      if (constraint.IsSatisfied(point, count)) continue;
      bool moved = false;
      if (rejectionOnly || !constraint.ProjectToFeasible(point, aim, count, moved)) {
        passed = false;
        break;
      }
    }
    if (!passed) continue;
    // A later move can undo an earlier constraint: test them all again.
    const bool all = std::all_of(constraints_->begin(), constraints_->end(),
                                 [&](const OoConstraint& c) { return c.IsSatisfied(point, count); });
    if (all) return;
  }
  point.clear();
}

void OoRandomPointSampler::SamplePoint(OoFloatArray& point) const { Sample(point, GetLows(), GetHighs()); }

std::size_t OoRandomPointSampler::GetFactorCount() const { return factors_.size(); }
