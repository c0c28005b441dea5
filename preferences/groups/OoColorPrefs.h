#pragma once
// OoColorPrefs: the colour preference table, every colour the user can choose
// for graphs, tables and reports (contour lines and backgrounds, design points
// by status, effect signs, reference and limit lines, interval bands, shading
// ramps, highlighted text and cells, the design catalogue), and two shading
// settings. All entries are in the group "color".
//
// Readers take a colour by its index (OoPreferences::GetColor). Loading the
// table also copies the colours that the drawing code reads directly into the
// process-wide OoDrawingColors; changing an entry does not reach them until
// the next Load.
#include "foundation/values/OoStringArray.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>

class OoColorPrefs;

// The one colour table, built at its defaults on the first call.
OoColorPrefs& GetColorPrefs();

class OoColorPrefs : public OoPreferences {
 public:
  // Entry indices; they never change. Entries 0 to 46 are colours.
  enum Index : std::size_t {
    kContourColor = 0,
    k2DContourBackgroundColor = 1,
    kOutsideLimitsColor = 2,
    kOutsideIntervalColor = 3,
    k3DContourBackgroundColor = 4,
    kHighlightedLineColor = 5,
    kPointGroupColor = 6,
    kHighlightedPointColor = 7,
    kDesignPointColor = 8,
    kSubsurfaceTintColor = 9,
    kIgnoredPointColor = 10,
    kMissingPointColor = 11,
    kVerificationPointColor = 12,
    kTermInModelColor = 13,
    kPositiveEffectColor = 14,
    kNegativeEffectColor = 15,
    kOutsideConstraintsColor = 16,
    kHighlitedTextColor = 17,
    kLowShadingColor = 18,
    kMidShadingColor = 19,
    kHighShadingColor = 20,
    kLowShadingGridColor = 21,
    kHighShadingGridColor = 22,
    kGridLinesColor = 23,
    kBarGraphBackgroundColor = 24,
    kCatalogSurfaceColor = 25,
    kCatalogHighlightColor = 26,
    kCatalogShadowColor = 27,
    kBonferroniLineColor = 28,
    kTValueLineColor = 29,
    kFDSLineColor = 30,
    kVerticalFDSLineColor = 31,
    kHorizontalFDSLineColor = 32,
    kRotatableLineColor = 33,
    kDFFITSLimitColor = 34,
    kDiagnosticsLimitColor = 35,
    kPValuePoorColor = 36,
    kPValueFairColor = 37,
    kPValueGoodColor = 38,
    kPValueExcellentColor = 39,
    kHighlightCell = 40,
    kIgnoredCell = 41,
    kConfidenceBands = 42,
    kPredictionBands = 43,
    kToleranceBands = 44,
    kSolidShadingColor = 45,
    kFlagBorderColor = 46,
    // settings
    kTransparencyPercent = 47,  // real, percent
    kDarkestSE = 48,            // integer grey level 0 to 255
    kEntryCount = 49,
  };
  // The colour index of a graphic element bound to no entry.
  static constexpr std::size_t kNoColorEntry = kEntryCount;
  // What readers take for DarkestSE outside 0 to 255.
  static constexpr int kDefaultDarkestSE = 120;

  explicit OoColorPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);
  OoColorPrefs(const OoColorPrefs&) = default;
  OoColorPrefs& operator=(const OoColorPrefs&) = default;
  ~OoColorPrefs() override = default;

  // The base Load, then the drawing colours from the loaded values; answers
  // the base Load's result.
  bool Load() override;

  // The labels of the colour entries in index order (47 texts, "Contour" to
  // "Flag border"): position k of the list is colour index k.
  OoStringArray ListColorLabels() const;

  // DarkestSE, or 120 when it is outside 0 to 255.
  int GetDarkestSE() const;
};
