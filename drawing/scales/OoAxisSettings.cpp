/*
 * Keeps one axis record consistent: a data range goes through the display filter, becomes an
 * automatic range and tick count, and is then compared with what is shown. SetRanges is the hub,
 * used by SetDefaultRange and the constructor that fits a range, and it relies on
 * FitAutomaticRange, which picks ChooseTickCount or NiceRange by axis kind. The filter holds the
 * format in use, while the format member holds the one to compare against. SaveXml and LoadXml
 * carry the shown values and the filter's format, so the automatic values have to be set
 * separately.
 */
#include "drawing/scales/OoAxisSettings.h"

#include "factors/filters/OoFilterException.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <cmath>
#include <utility>

namespace {

// An absolute tolerance, used both to snap values to integers and to decide that a span is empty.
constexpr double kTolerance = 3e-12;

// Vocabulary ids of the "axis" element and its parts.
constexpr int kXmlAxis = 565;
constexpr int kXmlAxisType = 566;
constexpr int kXmlAxisIndex = 567;
constexpr int kXmlAxisTransformed = 568;
constexpr int kXmlAxisHigh = 569;
constexpr int kXmlAxisLow = 570;
constexpr int kXmlAxisTicks = 571;
constexpr int kXmlAxisFormat = 572;

// The text of a stored real: "Missing" reads as the missing value.
double ReadXmlReal(const std::string& text) {
  if (text == "Missing") return kMissingValue;
  return OoValue(text).ToDouble();
}

bool Differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

// False when either end is NaN, so such a range is never swapped.
bool IsDescending(const OoFloatRange& r) { return r.low > r.high; }

// 10^e, exact for negative e as well.
double PowerOfTen(int e) { return e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e); }

// Position of the last character of the text that is not '0'; -1 when none.
int LastNonZero(const std::string& text) {
  const std::size_t at = text.find_last_not_of('0');
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

}  // namespace

OoAxisSettings::OoAxisSettings() { Reset(false); }

OoAxisSettings::OoAxisSettings(const std::string& axisTitle, const OoFloatRange& axisRange,
                               const OoRef<OoFilter>& axisFilter, std::int32_t kind, bool descending)
    : title(axisTitle), axisKind(kind), filter(axisFilter), formatSet(true) {
  // The filter is used without a null test, so callers must pass one.
  format = filter->GetFormat();
  // FitAutomaticRange leaves the count of a mixture component alone, so this value is what
  // tickCount receives below.
  if (kind == kAxisMixtureComponent) defaultTickCount = 5;
  SetRanges(axisRange, axisRange);
  // Copied after the fitting, so the axis starts out showing the fitted range rather than
  // axisRange.
  range = defaultRange;
  tickCount = defaultTickCount;
  allowDescending = descending;
}

OoAxisSettings::OoAxisSettings(const std::string& axisTitle, const OoFloatRange& axisRange,
                               const OoFloatRange& automaticRange, std::int32_t ticks, std::int32_t automaticTicks,
                               const OoRef<OoFilter>& axisFilter, std::int32_t kind)
    : title(axisTitle),
      range(axisRange),
      defaultRange(automaticRange),
      tickCount(ticks),
      defaultTickCount(automaticTicks),
      axisKind(kind),
      filter(axisFilter),
      formatSet(true) {
  format = filter->GetFormat();
}

void OoAxisSettings::Reset(bool keepFormat) {
  title = "UNKNOWN";
  range = OoFloatRange(kMissingValue, kMissingValue);
  defaultRange = OoFloatRange(kMissingValue, kMissingValue);
  tickCount = 5;
  defaultTickCount = 5;
  dialogKey = OoPropertyKey(kAxisDialogId, 0);
  axisKind = kAxisFactor;
  if (!keepFormat) {
    format = OoFormat();
    formatSet = false;
    // The record gets another filter instead of a change to the old one, which other records may
    // share.
    filter = MakeFormatFilter();
  }
  switchA = switchB = switchC = switchD = switchE = true;
  allowDescending = false;
}

bool OoAxisSettings::HasMissingRange() const { return IsMissing(range.low) || IsMissing(range.high); }

bool OoAxisSettings::IsChanged(bool checkFormat) const {
  if (Differs(range.low, defaultRange.low) || Differs(range.high, defaultRange.high)) return true;
  if (tickCount != defaultTickCount) return true;
  // Compares the format the filter has now with the one remembered in format; without formatSet
  // there is nothing to compare with.
  return checkFormat && formatSet && GetFilterFormat() != format;
}

OoFormat OoAxisSettings::GetFilterFormat() const { return filter ? filter->GetFormat() : OoFormat(); }

// The format is not restored, so IsChanged(true) can still return true afterwards.
void OoAxisSettings::ResetToDefaults() {
  range = defaultRange;
  tickCount = defaultTickCount;
}

void OoAxisSettings::SetFilter(const OoRef<OoFilter>& value, bool keepFormat) {
  // Must be read before the filter is replaced, or the old format is lost.
  const OoFormat previous = GetFilterFormat();
  filter = value;
  format = GetFilterFormat();
  formatSet = true;
  // The format member keeps the new filter's own format, so a carried-over format that differs
  // from it counts as a change in IsChanged(true).
  if (keepFormat && filter) SetFormatFilter(filter, previous);
}

void OoAxisSettings::SetDefaultRange(const OoFloatRange& dataRange) { SetRanges(range, dataRange); }

void OoAxisSettings::SetRanges(const OoFloatRange& shownRange, const OoFloatRange& dataRange) {
  // SetDefaultRange passes the range member itself as shownRange, which makes this a harmless
  // self-assignment.
  range = shownRange;
  defaultRange = dataRange;
  if (filter) {
    // A filter that cannot convert the ranges stops here: both ranges stay
    // as just set and the automatic tick count keeps its value.
    try {
      FitAutomaticRange();
    } catch (const OoFilterException&) {
      return;
    }
  }
  // Ordering comes after the fitting, because FitAutomaticRange needs the ends in the order given.
  if (IsDescending(range)) range.Swap();
  if (IsDescending(defaultRange)) defaultRange.Swap();
}

void OoAxisSettings::FitAutomaticRange() {
  OoFloatRange shown = filter->ToDisplayPair(defaultRange);
  const bool swapped = IsDescending(shown);
  // A filter may reverse the order of the ends; both helpers below work on an ascending pair.
  if (swapped) shown.Swap();
  switch (axisKind) {
    case kAxisFactor:
      defaultTickCount = ChooseTickCount(shown.low, shown.high, filter->GetFormat());
      break;
    case kAxisMixtureComponent:
      break;
    default: {
      int ticks = defaultTickCount;
      double step = 0.0;
      int decimals = 0;
      NiceRange(shown.low, shown.high, ticks, step, decimals, false);
      // The original order is restored before converting back, so that each end returns to its own
      // side.
      if (swapped) shown.Swap();
      // Converted into a local first: if this throws, neither defaultRange nor defaultTickCount
      // has been touched.
      const OoFloatRange fitted = filter->FromDisplayPair(shown);
      defaultRange = fitted;
      defaultTickCount = ticks;
      break;
    }
  }
}

void OoAxisSettings::SaveXml(OoXmlMarkup& xml, const std::string& typeName, int index, bool transformed) const {
  if (!xml.AddElem(GetXmlName(kXmlAxis))) return;
  xml.SetAttrib(GetXmlName(kXmlAxisType), typeName);
  if (index >= 0) xml.SetAttrib(GetXmlName(kXmlAxisIndex), index);
  if (transformed) xml.SetAttrib(GetXmlName(kXmlAxisTransformed), "true");
  xml.AddChildElem(GetXmlName(kXmlAxisLow), FormatXmlNumber(range.low));
  xml.AddChildElem(GetXmlName(kXmlAxisHigh), FormatXmlNumber(range.high));
  // Written from the filter, not from the format member, so a format changed on the filter is the
  // one stored.
  xml.AddChildElem(GetXmlName(kXmlAxisFormat), GetFilterFormat().ToText());
  xml.AddChildElem(GetXmlName(kXmlAxisTicks), std::to_string(tickCount));
}

void OoAxisSettings::LoadXml(OoXmlMarkup& xml) {
  xml.ResetChildPos();
  // Children are looked up in the order SaveXml adds them; one that is not found leaves its field
  // as it was.
  if (xml.FindChildElem(GetXmlName(kXmlAxisLow))) range.low = ReadXmlReal(xml.GetChildData());
  if (xml.FindChildElem(GetXmlName(kXmlAxisHigh))) range.high = ReadXmlReal(xml.GetChildData());
  if (xml.FindChildElem(GetXmlName(kXmlAxisFormat))) {
    OoFormat read;
    read.Parse(xml.GetChildData());
    if (!filter) filter = MakeFormatFilter();
    // The format member is not updated, so IsChanged(true) compares the loaded format with the
    // earlier one.
    SetFormatFilter(filter, read);
    formatSet = true;
  }
  if (xml.FindChildElem(GetXmlName(kXmlAxisTicks))) tickCount = OoValue(xml.GetChildData()).ToInt();
}

int ChooseTickCount(double low, double high, const OoFormat& format) {
  int best = 5;
  int bestEnd = -1;
  std::string text;
  for (int n = 5; n <= 11; ++n) {
    format.FormatValue((high - low) / (n - 1), text);
    const int end = LastNonZero(text);
    // The first count seeds the search, since no end lies below the initial -1. With two decimals,
    // 0 to 10 gives "2.50" for 5 ticks (last non-zero at 2) and "2.00" for 6 (the point, at 1); 11
    // ticks give "1.00", only a tie, so 6 wins.
    if (n == 5 || end < bestEnd) {
      best = n;
      bestEnd = end;
    }
  }
  return best;
}

void NiceRange(double& low, double& high, int& tickCount, double& step, int& decimals, bool inward) {
  low = SnapToInteger(low);
  high = SnapToInteger(high);
  tickCount = 5;
  // Step and decimals are not written on this path, so callers must initialise them. A descending
  // pair also ends here.
  if (high - low <= kTolerance) return;
  static constexpr double kThresholds[] = {7.0, 3.0, 1.5, 0.7};
  static constexpr double kDivisors[] = {0.5, 1.0, 2.0, 5.0, 10.0};
  static constexpr int kExtraDecimals[] = {0, 0, 1, 1, 1};
  const int e = static_cast<int>(std::floor(std::log10(high - low)));
  const double u = PowerOfTen(e);
  const double g = low / u;
  const double h = high / u;
  int k = 4;
  for (int i = 0; i < 4; ++i) {
    // Tries the coarsest unit first, with low rounded down to the next finer one. For 12 to 47, u
    // is 10, g 1.2 and h 4.7: 1 + 7 is too large, but 2 / 2 + 3 = 4 is below 4.7, so k is 1 and
    // the unit 10. The result is 10 to 50 with 5 ticks.
    if (std::floor(g * kDivisors[i + 1]) / kDivisors[i + 1] + kThresholds[i] < h) {
      k = i;
      break;
    }
  }
  const double unit = u / kDivisors[k];
  const double first = inward ? std::ceil(low / unit) : std::floor(low / unit);
  const double last = inward ? std::floor(high / unit) : std::ceil(high / unit);
  low = unit * first;
  high = unit * last;
  const int intervals = static_cast<int>(last - first);
  // Units of 0.5, 0.2 or 0.1 times u need one decimal more than u itself.
  decimals = -e + kExtraDecimals[k];
  if (decimals < 1) decimals = 0;
  // The fallback avoids a division by zero should both ends round to the same multiple.
  step = intervals > 0 ? (high - low) / intervals : unit;
  tickCount = intervals + 1;
}

// Keeps rounding noise from costing a whole step: with low 0, a high of 10.000000000001 would
// otherwise be widened to 12 instead of 10.
double SnapToInteger(double x) {
  const double nearest = std::round(x);
  return std::fabs(x - nearest) <= kTolerance ? nearest : x;
}

OoInterLineChoices::OoInterLineChoices(const OoZRArray<bool>& xShown, const OoZRArray<bool>& yShown,
                                       const std::string& xLevelNames, const std::string& yLevelNames,
                                       const std::string& pageTitle, std::int32_t showUnselectedX)
    : xLevels(xShown),
      yLevels(yShown),
      xNames(xLevelNames),
      yNames(yLevelNames),
      title(pageTitle),
      showUnselectedXLabels(showUnselectedX) {}

OoLevelSettings::OoLevelSettings(const OoFloatArray& levelValues, double low, double high, std::int32_t levelMode,
                                 double first, double distance, std::int32_t levelCount, const OoFormat& labelFormat)
    : levels(levelValues),
      minimum(low),
      maximum(high),
      mode(levelMode),
      start(first),
      step(distance),
      count(levelCount),
      format(labelFormat) {
  const auto size = static_cast<std::int32_t>(levels.size());
  if (count != size) count = size;
}
