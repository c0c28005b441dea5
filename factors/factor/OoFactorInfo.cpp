/*
 * Implements a factor definition: its range, kind, levels, contrasts and conversions between
 * codings. Unit conversions come down to the scale and offset from GetCodingScaleOffset, which
 * ConvertUnits applies; Change goes through actual units to add the transform, and the display
 * conversions build on Change. The contrast matrix has one column per level and one row per
 * contrast. Pseudo codings depend on the ranges that SetMixtureTotal derives from all components'
 * bounds, so those must be set before mixture values are converted.
 */
#include "factors/factor/OoFactorInfo.h"

#include "factors/filters/OoCategoryFilter.h"
#include "factors/filters/OoFactorFilter.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

OoFormat GeneralFormat() {
  OoFormat f;
  f.SetGeneral();
  return f;
}

// Component pseudo bounds below this are taken as 0.
constexpr double kCodedBoundFloor = 1e-8;

// Negative bounds become 0 too, not just tiny positive ones.
double FloorCodedBound(double x) { return x < kCodedBoundFloor ? 0.0 : x; }

}  // namespace

// ---------------------------------------------------------------- construction

OoFactorInfo::OoFactorInfo() : contrasts(std::make_shared<OoMatrix>()), format(GeneralFormat()) {
  // Reads contrasts, so the initializer list must already have made the matrix. The format is set
  // there as well, because SetNumericRange leaves it alone.
  SetNumericRange(-1.0, 1.0);
}

// The contrasts are made once, by Assign's copy.
OoFactorInfo::OoFactorInfo(const OoFactorInfo& other) : OoDataInfo() { Assign(other); }

OoFactorInfo& OoFactorInfo::operator=(const OoFactorInfo& other) {
  Assign(other);
  return *this;
}

OoFactorInfo::~OoFactorInfo() = default;

void OoFactorInfo::Assign(const OoFactorInfo& other) {
  if (&other == this) return;
  OoDataInfo::operator=(other);
  transform.Assign(other.transform);
  kind = other.kind;
  low = other.low;
  high = other.high;
  levels = other.levels;
  levelCount = other.levelCount;
  format = other.format;
  mixtureTotal = other.mixtureTotal;
  lPseudoRange = other.lPseudoRange;
  uPseudoRange = other.uPseudoRange;
  twoLevel = other.twoLevel;
  inverseCorrection = other.inverseCorrection;
  lPseudo = other.lPseudo;
  ignored = other.ignored;
  heldConstant = other.heldConstant;
  subtype = other.subtype;
  levelValues = other.levelValues;
  changeClass = other.changeClass;
  // A matrix of its own, not a shared pointer: FixTwoLevelContrast edits in place and would
  // otherwise change both definitions. The source's pointer must not be null.
  contrasts = std::make_shared<OoMatrix>(*other.contrasts);
}

// A bare definition has no runs to remap; OoFactor overrides this for its run values.
void OoFactorInfo::RemapRunValues(const OoFloatArray&, const OoFloatArray&) {}

// ---------------------------------------------------------------- kind queries

int OoFactorInfo::GetType(bool discreteAsNumeric) const {
  if (discreteAsNumeric && IsProcessType(kind) && subtype == kSubtypeDiscrete) return kFactorNumeric;
  return kind;
}

int OoFactorInfo::GetDegreesOfFreedom(bool includeHeld) const {
  if (!includeHeld && IsHeldConstant()) return 0;
  if (kind == kFactorCategoric) {
    if (subtype == kSubtypeDiscrete || twoLevel) return 1;
    // A 1 by 1 matrix counts as a single level, which leaves nothing to contrast; GetCodedHigh
    // treats it the same way.
    if (contrasts->GetColumnCount() == 1 && contrasts->GetRowCount() == 1) return 0;
    return GetContrastCount();
  }
  // A numeric factor or component takes one degree of freedom however many levels it has: 5 or 2
  // levels give 1, 1 level gives 0, and a count of 0 is held at 0.
  if (levelCount >= 3) return 1;
  return std::max(levelCount - 1, 0);
}

// ---------------------------------------------------------------- range and kind

void OoFactorInfo::SetRange(double lowValue, double highValue, int kindValue) {
  kind = kindValue;
  format = GeneralFormat();
  low = lowValue;
  high = highValue;
  levels.Clear();
  levelValues.clear();
  // Swaps in a new matrix instead of emptying the old one, so a pointer taken earlier from
  // GetContrastMatrix still sees the old contrasts.
  if (contrasts->GetColumnCount() > 0) contrasts = std::make_shared<OoMatrix>();
  levelCount = 2;
  twoLevel = false;
  // Bounds that nearly coincide leave the factor no room to vary, so it counts as held constant
  // and drops out of GetDegreesOfFreedom(false).
  heldConstant = IsNearlyEqual(lowValue, highValue, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor);
}

// Unlike SetRange, this keeps the format, level list and level settings, and clears heldConstant
// even when both bounds are equal.
void OoFactorInfo::SetNumericRange(double lowValue, double highValue) {
  kind = kFactorNumeric;
  low = lowValue;
  high = highValue;
  if (contrasts->GetColumnCount() > 0) contrasts = std::make_shared<OoMatrix>();
  levelCount = 2;
  twoLevel = false;
  heldConstant = false;
}

// Only the kind and bounds change; the level list, level count and contrasts stay.
void OoFactorInfo::ClearRange() {
  kind = kFactorCategoric;
  low = 0.0;
  high = 0.0;
}

void OoFactorInfo::NormalizeDiscreteKind() {
  if (subtype == kSubtypeDiscrete) kind = kFactorNumeric;
}

void OoFactorInfo::SetMixtureScales(double total, double lPseudo, double uPseudo) {
  mixtureTotal = total;
  lPseudoRange = lPseudo;
  uPseudoRange = uPseudo;
}

OoFormat OoFactorInfo::GetNumberFormat(bool coded) const {
  if (!coded) return format;
  if (kind == kFactorCategoric) {
    OoFormat f;
    f.Parse("0");
    return f;
  }
  return OoMathPrefs::GetCodedFormat();
}

// ---------------------------------------------------------------- codings

int OoFactorInfo::GetDefaultCoding() const {
  // Stored run values are read in this coding, so switching lPseudo changes their meaning; nothing
  // here converts them.
  if (IsMixture()) return lPseudo ? kCodingLPseudo : kCodingUPseudo;
  return kCodingCoded;
}

double OoFactorInfo::DefaultToActual(double x) const { return ConvertUnits(x, GetDefaultCoding(), kCodingActual); }

// The result is used as scale * x + offset. Categoric factors, equal codings and pairs without a
// case keep the identity map, so coded to L pseudo returns x unchanged; such a conversion has to
// go through actual units, as Change does.
void OoFactorInfo::GetCodingScaleOffset(int from, int to, double& scale, double& offset) const {
  scale = 1.0;
  offset = 0.0;
  if (IsCategoric()) return;
  const double L = low, H = high, T = mixtureTotal, RL = lPseudoRange, RU = uPseudoRange;
  switch (from) {
    case kCodingActual:
      switch (to) {
        case kCodingCoded:
          // Puts low at -1 and high at +1. For 10 to 30 the scale is 0.1 and the offset -2, so 10
          // gives -1 and 30 gives 1.
          scale = 2.0 / (H - L);
          offset = (-2.0 / (H - L)) * 0.5 * (L + H);
          break;
        case kCodingLPseudo:
          scale = 1.0 / RL;
          offset = -(L / RL);
          break;
        case kCodingReal:
          scale = 1.0 / T;
          offset = 0.0;
          break;
        case kCodingUPseudo:
          // U pseudo units run backwards, as (H - x) / RU. With H = 0.6 and RU = 0.5, 0.6 gives 0
          // and 0.1 gives 1.
          scale = -1.0 / RU;
          offset = H / RU;
          break;
        default:
          break;
      }
      break;
    case kCodingCoded:
      if (to == kCodingActual) {
        scale = (H - L) * 0.5;
        offset = (H + L) * 0.5;
      }
      break;
    case kCodingLPseudo:
      switch (to) {
        case kCodingActual:
          scale = RL;
          offset = L;
          break;
        case kCodingReal:
          scale = RL / T;
          offset = L / T;
          break;
        default:
          break;
      }
      break;
    case kCodingReal:
      switch (to) {
        case kCodingActual:
          scale = T;
          offset = 0.0;
          break;
        case kCodingLPseudo:
          // Joins real to actual and actual to L pseudo in one step. With T = 100, L = 20 and RL =
          // 50, real 0.45 is actual 45 and gives 2 * 0.45 - 0.4 = 0.5.
          scale = T / RL;
          offset = -(L / RL);
          break;
        case kCodingUPseudo:
          scale = -(T / RU);
          offset = H / RU;
          break;
        default:
          break;
      }
      break;
    case kCodingUPseudo:
      switch (to) {
        case kCodingActual:
          scale = -RU;
          offset = H;
          break;
        case kCodingReal:
          scale = -(RU / T);
          offset = H / T;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

OoCodingMap OoFactorInfo::GetCodingMap(int from, int to) const {
  OoCodingMap map{1.0, 0.0};
  GetCodingScaleOffset(from, to, map.first, map.second);
  return map;
}

double OoFactorInfo::ConvertUnits(double x, int from, int to) const {
  // The missing value must skip the map, which would turn it into an ordinary number.
  if (IsMissing(x)) return x;
  const double y = ApplyLinearMap(GetCodingMap(from, to), x);
  // A zero range or unset mixture scales divide by zero; such a result is no
  // value and must not be stored as one.
  return std::isfinite(y) ? y : kMissingValue;
}

double OoFactorInfo::Change(double x, int fromScale, int toScale, int fromCoding, int toCoding) const {
  // The bounds low and high apply to transformed values, so coded units have no meaning on the
  // original scale.
  if (fromScale == kScaleOriginal && fromCoding == kCodingCoded)
    throw std::runtime_error("OoFactorInfo::Change, not a legal start combo.");
  if (toScale == kScaleOriginal && toCoding == kCodingCoded)
    throw std::runtime_error("OoFactorInfo::Change, not a legal end combo.");
  // Order matters: coding to actual, then the transform, then the target coding, then the inverse
  // transform. With a base 10 log and bounds 1 to 3, original 100 becomes 2 and then coded 0. A
  // scale that is neither original nor transformed gives the missing value.
  double v = ConvertUnits(x, fromCoding, kCodingActual);
  if (!IsMissing(v) && fromScale != kScaleTransformed)
    v = fromScale == kScaleOriginal ? transform.Transform(v) : kMissingValue;
  double r = ConvertUnits(v, kCodingActual, toCoding);
  if (!IsMissing(r) && toScale != kScaleTransformed)
    r = toScale == kScaleOriginal ? transform.Untransform(r) : kMissingValue;
  return r;
}

int OoFactorInfo::LegalCoding(int coding) const {
  if (coding == kCodingActual) return kCodingActual;
  // A component has no coded units, so coded falls back to its own pseudo coding; the next line
  // does the reverse for other factors.
  if (IsMixture()) return coding == kCodingCoded ? (lPseudo ? kCodingLPseudo : kCodingUPseudo) : coding;
  return (coding >= kCodingLPseudo && coding <= kCodingUPseudo) ? kCodingCoded : coding;
}

double OoFactorInfo::GetCodedHigh() const {
  // Because U pseudo runs backwards, the actual low gives the coded high, and GetCodedLow uses the
  // actual high.
  if (IsMixture())
    return FloorCodedBound(lPseudo ? ConvertUnits(high, kCodingActual, kCodingLPseudo)
                                   : ConvertUnits(low, kCodingActual, kCodingUPseudo));
  if (IsCategoric()) {
    // The result is the highest level id: two levels have one contrast and give 1, four levels
    // with three contrasts give 3.
    if (contrasts->GetRowCount() == 1) return contrasts->GetColumnCount() == 1 ? 0.0 : 1.0;
    return static_cast<double>(contrasts->GetRowCount());
  }
  return 1.0;
}

double OoFactorInfo::GetCodedLow() const {
  if (IsMixture())
    return FloorCodedBound(lPseudo ? ConvertUnits(low, kCodingActual, kCodingLPseudo)
                                   : ConvertUnits(high, kCodingActual, kCodingUPseudo));
  if (IsCategoric()) return 0.0;
  return -1.0;
}

OoFloatRange OoFactorInfo::GetEntryRange(int coding) const {
  if (IsCategoric()) return OoFloatRange(0.0, GetCodedHigh());
  if (!IsMixture() || IsDiscrete()) {
    // Entries may lie outside low and high. If the coded maximum were 5, a factor from 10 to 30
    // would accept actual values from -30 to 70.
    const double maximum = GetCodedMaximum();
    return OoFloatRange(ConvertUnits(-maximum, kCodingCoded, coding), ConvertUnits(maximum, kCodingCoded, coding));
  }
  if (coding >= kCodingLPseudo && coding <= kCodingUPseudo) return OoFloatRange(0.0, 1.0);
  return OoFloatRange(low, high);
}

double OoFactorInfo::DisplayToDefault(double x) const {
  // Change throws when the display combines the original scale with coded units, so that pair must
  // not reach this call or its inverse below.
  return Change(x, GetDisplayScale(), kScaleTransformed, GetDisplayCoding(), GetDefaultCoding());
}

double OoFactorInfo::DefaultToDisplay(double x) const {
  return Change(x, kScaleTransformed, GetDisplayScale(), GetDefaultCoding(), GetDisplayCoding());
}

// ---------------------------------------------------------------- contrasts

void OoFactorInfo::FixTwoLevelContrast() {
  OoMatrix& m = *contrasts;
  if (levelCount != 2 || m.GetColumnCount() != 2 || m.GetRowCount() < 1) return;
  // Only a first contrast of -1, +1 is flipped, to +1, -1. The flipped form no longer matches, so
  // a repeated call changes nothing.
  if (IsNearlyEqual(m.Get(0, 0), -1.0, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor) &&
      IsNearlyEqual(m.Get(1, 0), 1.0, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) {
    m.Set(0, 0, 1.0);
    m.Set(1, 0, -1.0);
  }
}

std::shared_ptr<OoMatrix> OoFactorInfo::GetContrastMatrix(bool transposed) const {
  // Hands out the live matrix, so edits through it change this factor; the transposed form is a
  // separate copy.
  if (!transposed) return contrasts;
  return std::make_shared<OoMatrix>(contrasts->Transposed());
}

void OoFactorInfo::SetContrastMatrix(OoMatrix matrix, bool transpose) {
  // After the optional transpose the matrix must have one column per level, as the other methods
  // index it that way.
  contrasts = std::make_shared<OoMatrix>(transpose ? matrix.Transposed() : std::move(matrix));
}

OoFloatArray OoFactorInfo::ContrastColumnValues(int column, const IRealArray& levelIndices) const {
  OoFloatArray values(levelIndices.Size(), kMissingValue);
  const OoMatrix& m = *contrasts;
  // The column asked for is a contrast, stored as a row here, hence the check against the row
  // count. A contrast out of range leaves every value missing.
  if (column < 0 || static_cast<std::uint64_t>(column) >= m.GetRowCount()) return values;
  const double levels = static_cast<double>(m.GetColumnCount());
  for (std::size_t i = 0; i < levelIndices.Size(); ++i) {
    // An index that names no level of the matrix (a missing run among them)
    // gives the missing value rather than a read outside the matrix.
    const double level = std::trunc(levelIndices.ValueAt(i));
    if (level >= 0.0 && level < levels)
      values[i] = m.Get(static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(column));
  }
  return values;
}

std::string OoFactorInfo::LevelText(int level, bool braces) const {
  std::string text = braces ? "{ " : "";
  const OoMatrix& m = *contrasts;
  if (level >= 0 && level < levelCount && static_cast<std::uint64_t>(level) < m.GetColumnCount()) {
    // The smaller count keeps Get inside the matrix. A held factor has 0 degrees of freedom, so
    // its text holds no numbers.
    const int d = std::min(GetDegreesOfFreedom(false), GetContrastCount());
    for (int c = 0; c < d; ++c) {
      if (c > 0) text += ' ';
      text += OoValue(m.Get(static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(c))).ToString();
    }
  }
  if (braces) text += " }";
  return text;
}

int OoFactorInfo::ParseCodedLevelText(const std::string& text) const {
  const int d = GetDegreesOfFreedom(false);
  std::istringstream in(text);
  // The first token is dropped as the opening brace, so the text needs LevelText's braces form
  // with its space, as in "{ 1 0 }".
  std::string opening;
  in >> opening;
  OoFloatArray numbers(static_cast<std::size_t>(d), kMissingValue);
  for (int i = 0; i < d; ++i) {
    double x = 0.0;
    // A number that cannot be read gives kMissingInt, distinct from the -1 returned when no level
    // can be compared.
    if (!(in >> x) || IsMissing(x)) return kMissingInt;  // this number and every later one unread
    numbers[static_cast<std::size_t>(i)] = x;
  }
  const OoMatrix& m = *contrasts;
  // A matrix shorter than the level count or the degrees of freedom has no
  // row to compare for the levels it lacks.
  if (d > GetContrastCount()) return -1;
  const int comparable = std::min<int>(levelCount, static_cast<int>(m.GetColumnCount()));
  int best = -1;
  double bestDistance = 1e100;
  for (int j = 0; j < comparable; ++j) {
    // The nearest level wins, so rounded text still finds its level: 0.9 0.1 is about 0.14 away
    // from contrasts 1 0. Ties go to the lower level, and with d at 0 every distance is 0, so
    // level 0 wins.
    const double distance = std::sqrt(SquaredDistance(numbers, m.Column(static_cast<std::uint64_t>(j))));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = j;
    }
  }
  return best;
}

// ---------------------------------------------------------------- display filters

OoRef<OoFilter> OoFactorInfo::MakeFilter(bool noAverage) const {
  if (kind == kFactorCategoric) return OoRef<OoFilter>(new OoCategoryFilter(*this, noAverage));
  return OoRef<OoFilter>(new OoFactorFilter(*this));
}

void OoFactorInfo::MakeLevelChoices(OoChoiceList& out) const {
  int d = 0;
  if (kind == kFactorCategoric) {
    d = (subtype == kSubtypeDiscrete || twoLevel) ? 1 : static_cast<int>(GetCodedHigh());
  } else {
    d = levelCount >= 3 ? 1 : levelCount - 1;
  }
  d = std::max(d, 0);

  // Sorts positions rather than entries, so the factor's own list keeps its order.
  OoZRArray<int> order(static_cast<std::size_t>(levels.Count()));
  for (int i = 0; i < levels.Count(); ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return levels.IdAt(a) < levels.IdAt(b); });

  out.Clear();
  // Keeps the d + 1 lowest ids, which leaves out entries numbered past the levels. With two
  // contrasts and ids 2, 0, 3, 1, the choices are 0, 1, 2.
  const int keep = std::min(levels.Count(), d + 1);
  for (int i = 0; i < keep; ++i) {
    const int from = order[static_cast<std::size_t>(i)];
    out.Add(levels.LabelAt(from), levels.IdAt(from));
  }
}

// ---------------------------------------------------------------- free helpers

std::string FactorOrComponentWord(int kind) { return IsMixtureType(kind) ? "Component" : "Factor"; }

void StreamFactorType(std::ostream& stream, int kind) {
  switch (kind) {
    case kFactorCategoric:
      stream << "FactorType_Categorical";
      break;
    case kFactorNumeric:
      stream << "FactorType_Numeric";
      break;
    case kFactorMixture:
      stream << "FactorType_Mixture";
      break;
    case kFactorMixture2:
      stream << "FactorType_Mix2";
      break;
    default:
      // An unknown kind writes nothing.
      break;
  }
}

void SetMixtureTotal(std::vector<OoFactorInfo>& factors, double total, int kind) {
  double lows = 0.0, highs = 0.0;
  for (const OoFactorInfo& f : factors)
    if (f.kind == kind) {
      lows += f.low;
      highs += f.high;
    }
  // Needs the finished sums. With total 100, lows adding to 60 and highs to 180, every component
  // gets L range 40 and U range 80. Changing any bound later makes these ranges stale until this
  // runs again.
  for (OoFactorInfo& f : factors)
    if (f.kind == kind) f.SetMixtureScales(total, total - lows, highs - total);
}

double SquaredDistance(const IRealArray& a, const IRealArray& b) {
  double sum = 0.0;
  // The length of a decides, so b must have at least as many values; extra ones in b are ignored.
  for (std::size_t i = 0; i < a.Size(); ++i) {
    const double d = a.ValueAt(i) - b.ValueAt(i);
    sum += d * d;
  }
  return sum;
}
