// Run values of a factor as the run sheet shows and reads them, remapping of
// run values, and snapping a value onto the nearest level (OoFactorInfo and
// OoFactor members).
#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorNameOrLetter.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Values this close to 0 are stored and shown as 0.
constexpr double kZeroTolerance = 3e-12;
// A held component starts to vary once a value above this is typed.
constexpr double kHeldThreshold = 2.22e-14;
// Half-width of the window around a component's actual value, relative to its range.
constexpr double kComponentSlack = 1e-8;

std::size_t CheckedRun(const OoFactor& factor, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= factor.RunValues().size())
    throw std::out_of_range(FormatString("Row index %d is invalid, must be between 0 and %d.", i,
                                         static_cast<int>(factor.RunValues().size()) - 1));
  return static_cast<std::size_t>(i);
}

}  // namespace

// ---------------------------------------------------------------- display and entry

int OoFactorInfo::LevelOfRunValue(double value) const {
  // A value that is no int (the missing value among them) names no level.
  if (!(value > -2147483648.0 && value < 2147483647.0)) return kMissingInt;
  int k = static_cast<int>(value);
  // A two-level factor may hold the coded settings -1 and +1 of a two-level
  // design as well as the ids 0 and 1: (k + 1) / 2 finds the level of each.
  if (twoLevel && k < levelCount) k = (k + 1) / 2;
  return k;
}

void OoFactor::GetDisplayValue(int i, OoValue& out) const {
  const double v = RunValues()[CheckedRun(*this, i)];
  if (kind != kFactorCategoric) {
    if (IsMissing(v)) {
      out = kMissingValue;
      return;
    }
    if (IsMixture() && heldConstant) {
      const int coding = GetMixtureDisplayCoding();
      if (coding == GetDefaultCoding())
        out = 0.0;
      else if (coding == kCodingActual)
        out = low;
      else
        out = low / mixtureTotal;
      return;
    }
    const int coding = GetDisplayCoding();
    double shown = Change(v, kScaleTransformed, GetDisplayScale(), GetDefaultCoding(), coding);
    if (!IsMissing(shown)) {
      if (coding != kCodingActual && std::fabs(shown) < kZeroTolerance) shown = 0.0;
      // Components never show negative values, in any coding.
      if (IsMixture() && (std::fabs(shown) < kZeroTolerance || shown < 0.0)) shown = 0.0;
    }
    out = shown;
    return;
  }

  if (IsMissing(v)) {
    out = std::string();
    return;
  }
  const int k = LevelOfRunValue(v);
  if (GetProcessDisplayCoding() != kCodingActual) {
    out = LevelText(k, true);
    return;
  }
  if (k >= levels.Count())
    out = std::string("Missing");
  else
    out = GetLevelName(k);
}

bool OoFactor::SetRunValue(int i, const OoValue& value) {
  const std::size_t run = CheckedRun(*this, i);
  const double old = RunValues()[run];
  double entered = kMissingValue;

  if (kind != kFactorCategoric) {
    if (!value.ConvertsToDouble()) return QueueMessage(kMsgValueNotNumeric);
    entered = Change(value.ToDouble(), GetDisplayScale(), kScaleTransformed, GetDisplayCoding(), GetDefaultCoding());
    if (IsMixture() && !IsMissing(entered)) {
      const double actual = ConvertUnits(entered, GetDefaultCoding(), kCodingActual);
      const double h = std::fabs(high - low) * kComponentSlack;
      if (actual + h < low || actual - h > high)
        return QueueMessage(kMsgFactorOutOfRange, actual, low, high, FactorNameOrLetter(name, index));
    }
    // The check queues its own message.
    if (kind == kFactorNumeric && !CheckCodedLimit(entered, true)) return false;
    if (heldConstant && entered > kHeldThreshold) heldConstant = false;
  } else {
    const std::string text = value.ToString();
    const int level = GetProcessDisplayCoding() != kCodingActual ? ParseCodedLevelText(text) : GetLevelIdByName(text);
    if (level == kMissingInt || level < 0) {
      entered = kMissingValue;
    } else {
      entered = static_cast<double>(level);
      if (heldConstant && level > 0) heldConstant = false;
      if (level >= levelCount) {
        // A level beyond the count joins the levels, with contrasts for them all.
        levelCount = level + 1;
        twoLevel = levelCount == 2;
        RebuildContrasts();
      }
    }
  }

  if (!(changeFlag1 && changeFlag2) &&
      !IsNearlyEqual(entered, old, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) {
    SetChangeFlag(1, true);
    SetChangeFlag(2, true);
  }
  double stored = entered;
  if (!IsMissing(entered) && std::fabs(entered) < kZeroTolerance) stored = 0.0;
  if (heldConstant && kind != kFactorNumeric) stored = 0.0;
  RunValues()[run] = stored;
  return true;
}

void OoFactor::RemapRunValues(const OoFloatArray& from, const OoFloatArray& to) {
  const std::size_t pairs = std::min(from.size(), to.size());
  for (double& v : RunValues()) {
    for (std::size_t j = 0; j < pairs; ++j) {
      if (IsNearlyEqual(from[j], v, kNearlyEqualTolerance, true, kNearlyEqualFloor)) {
        v = to[j];
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- levels nearest a value

double OoFactorInfo::NearestLevelValue(double x, double lo, double hi) const {
  double best = x;
  double bestDistance = 0.0;
  bool found = false;
  for (double v : levelValues) {
    if (IsMissing(v) || v < lo || v > hi) continue;
    const double distance = std::fabs(v - x);
    // Ties go to the later level.
    if (!found || distance <= bestDistance) {
      best = v;
      bestDistance = distance;
      found = true;
    }
  }
  return best;
}

double OoFactorInfo::SnapToLevel(double x, double lo, double hi) const {
  switch (GetDisplayCoding()) {
    case kCodingCoded:
      return NearestLevelValue(x, lo, hi);
    case kCodingActual: {
      const double coded =
          NearestLevelValue(ConvertUnits(x, kCodingActual, kCodingCoded), ConvertUnits(lo, kCodingActual, kCodingCoded),
                            ConvertUnits(hi, kCodingActual, kCodingCoded));
      return ConvertUnits(coded, kCodingCoded, kCodingActual);
    }
    default:
      return x;
  }
}
