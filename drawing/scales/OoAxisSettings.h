#pragma once
// OoAxisSettings: what is known and what the user chose for one axis of a
// graph: its title, the range shown and the automatic range, the number of
// tick marks shown and the automatic count, the number format of the tick
// labels (through the axis's display filter) and the kind of quantity on the
// axis. Graph data keep one record per factor, per response quantity and
// scale, and per special axis; records are plain values, copied freely (the
// filter object is shared, not copied).
//
// A record starts unset (title "UNKNOWN", missing ranges); its owner sets it
// up on first use and brings the automatic range up to date with
// SetDefaultRange whenever the data change. IsChanged tells the owner whether
// the user changed the shown range, the ticks or the format.
//
// Beside it live the records two graph preference pages edit: the
// interaction-lines choices and the contour level settings.
#include "factors/filters/OoFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <string>

class OoXmlMarkup;

// What an axis shows; decides how the automatic range and tick count are made.
enum EAxisKind : std::int32_t {
  kAxisFactor = 0,
  kAxisMixtureComponent = 1,
  kAxisResponse = 2,
  kAxisDeviation = 3,
};

// The "Axis" dialog that edits a record.
inline constexpr std::int32_t kAxisDialogId = 5234;

class OoAxisSettings {
 public:
  // Reset(false).
  OoAxisSettings();
  // The record of an axis set up from values: the filter gives the format;
  // the range becomes the automatic range fitted to it (SetRanges), shown
  // with the automatic tick count (5 to start with for a mixture component).
  OoAxisSettings(const std::string& axisTitle, const OoFloatRange& axisRange, const OoRef<OoFilter>& axisFilter,
                 std::int32_t kind, bool descending);
  // Every part taken as given; allowDescending false.
  OoAxisSettings(const std::string& axisTitle, const OoFloatRange& axisRange, const OoFloatRange& automaticRange,
                 std::int32_t ticks, std::int32_t automaticTicks, const OoRef<OoFilter>& axisFilter, std::int32_t kind);

  // Title "UNKNOWN", all four range ends missing, both tick counts 5, the
  // dialog key, a factor axis, the switches on and no descending scale;
  // unless keepFormat also the General format on a new format filter.
  // The labels and the coding are left alone.
  void Reset(bool keepFormat);

  bool IsUnset() const { return title == "UNKNOWN"; }
  bool HasMissingRange() const;
  // The shown range or tick count differs from the automatic one (a NaN end
  // counts as different); with checkFormat also a filter whose format moved
  // away from the format given explicitly.
  bool IsChanged(bool checkFormat) const;
  OoFormat GetFilterFormat() const;

  void ResetToDefaults();
  // Takes the filter and its format; with keepFormat the new filter gets the
  // format of the one it replaces.
  void SetFilter(const OoRef<OoFilter>& value, bool keepFormat);
  // SetRanges(range, dataRange).
  void SetDefaultRange(const OoFloatRange& dataRange);
  // The shown range becomes shownRange and the automatic range is fitted to
  // dataRange through the filter: factor axes choose a tick count, response
  // and deviation axes a range of whole steps, mixture components keep the
  // data range. Both ranges end up ascending. A filter that cannot convert
  // the ranges (OoFilterException) stops it with both ranges as given and the
  // automatic tick count unchanged.
  void SetRanges(const OoFloatRange& shownRange, const OoFloatRange& dataRange);

  // An "axis" element added at the document's current level: "type", the
  // "index" when not negative and "transformed" when set; children "low",
  // "high", "format" and "ticks". The automatic range, the texts and the
  // kind are not written.
  void SaveXml(OoXmlMarkup& xml, const std::string& typeName, int index, bool transformed) const;
  // Reads the children of the current "axis" element that are present; a
  // format read is set on the filter. Unreadable values become missing.
  void LoadXml(OoXmlMarkup& xml);

  bool switchA = true;
  std::string title;
  OoFloatRange range;
  OoFloatRange defaultRange;
  bool switchB = true;
  bool switchC = true;
  std::int32_t tickCount = 5;
  std::int32_t defaultTickCount = 5;
  bool switchD = true;
  OoFormat format;
  OoPropertyKey dialogKey{kAxisDialogId, 0};
  std::int32_t axisKind = kAxisFactor;
  bool switchE = true;
  bool allowDescending = false;
  OoRef<OoFilter> filter;
  // The display coding the owner stored when it last brought the record up
  // to date; -1 until it does.
  std::int32_t coding = -1;
  std::string defaultLabel;
  std::string label;
  bool formatSet = false;

 private:
  // The automatic range and tick count from defaultRange through the filter;
  // throws the filter's OoFilterException before changing either.
  void FitAutomaticRange();
};

// The choices of the interaction-lines page of the graph preferences: which
// levels of the X and Y factors are drawn (a set entry is drawn), their names
// joined by "|" (empty: the axis has no levels to choose), the page title
// ("X Axis Lines", say) and whether unselected X-axis labels are shown.
struct OoInterLineChoices {
  OoInterLineChoices() = default;
  OoInterLineChoices(const OoZRArray<bool>& xShown, const OoZRArray<bool>& yShown, const std::string& xLevelNames,
                     const std::string& yLevelNames, const std::string& pageTitle, std::int32_t showUnselectedX);

  OoZRArray<bool> xLevels;
  OoZRArray<bool> yLevels;
  std::string xNames;
  std::string yNames;
  std::string title;
  std::int32_t showUnselectedXLabels = 0;
};

// The contour levels the "Contours" page hands to the graph data
// (OoModelGraphData's contour levels): the level list, the response range
// the page showed, the mode (0 no change, 101 automatic, 102 the list, 103
// from start by step), start, step, the count (always the number of levels)
// and the label format.
struct OoLevelSettings {
  // No levels, mode 0 (no change), missing start, step and range, the
  // default format.
  OoLevelSettings() = default;
  // Each value copied, except that the count becomes the number of levels
  // when the two differ.
  OoLevelSettings(const OoFloatArray& levelValues, double low, double high, std::int32_t levelMode, double first,
                  double distance, std::int32_t levelCount, const OoFormat& labelFormat);

  OoFloatArray levels;
  double minimum = kMissingValue;
  double maximum = kMissingValue;
  std::int32_t mode = 0;
  double start = kMissingValue;
  double step = kMissingValue;
  std::int32_t count = 0;
  OoFormat format;
};

// The tick count from 5 to 11 whose step (high - low) / (n - 1), written in
// the format, ends earliest; the smaller count wins a tie.
int ChooseTickCount(double low, double high, const OoFormat& format);

// Widens (outward) or narrows (inward) [low, high] to multiples of a simple
// step (1, 2 or 5 times a power of ten, or half of one); gives the tick
// count, the step and the decimals the labels need. A span of 3e-12 or less
// is left as it is, with 5 ticks.
void NiceRange(double& low, double& high, int& tickCount, double& step, int& decimals, bool inward);

// The integer within 3e-12 of x, else x.
double SnapToInteger(double x);
