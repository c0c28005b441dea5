#include "preferences/groups/OoColorPrefs.h"

#include "foundation/runtime/OoDrawingColors.h"
#include "preferences/store/OoPreferenceGroups.h"

namespace {

struct ColorRow {
  const char* key;
  const char* label;
  std::uint8_t red, green, blue;
};

// Entries 0 to 46, in index order.
constexpr ColorRow kColorRows[] = {
    {"ContourColor", "Contour", 0, 0, 0},
    {"2DContourBackgroundColor", "Contour background", 255, 255, 0},
    {"OutsideLimitsColor", "Outside prediction", 224, 224, 224},
    {"OutsideIntervalColor", "Outside interval", 224, 224, 128},
    {"3DContourBackgroundColor", "3D contour background", 255, 255, 0},
    {"HighlightedLineColor", "Highlighted line", 255, 0, 0},
    {"PointGroupColor", "Point group", 255, 128, 0},
    {"HighlightedPointColor", "Highlighted point", 0, 0, 255},
    {"DesignPointColor", "Design point", 180, 0, 0},
    {"SubsurfaceTintColor", "Subsurface tint", 255, 255, 255},
    {"IgnoredPointColor", "Ignored design point", 180, 0, 0},
    {"MissingPointColor", "Missing design point", 128, 128, 128},
    {"VerificationPointColor", "Verification point", 1, 0, 0},
    {"TermInModelColor", "Term in model", 255, 255, 255},
    {"PositiveEffectColor", "Positive effect", 255, 128, 0},
    {"NegativeEffectColor", "Negative effect", 0, 128, 255},
    {"OutsideConstraintsColor", "Outside of constraints", 192, 192, 192},
    {"HighlitedTextColor", "Highlighted text", 0, 0, 255},
    {"LowShadingColor", "Low shading", 0, 0, 255},
    {"MidShadingColor", "Middle shading", 0, 255, 0},
    {"HighShadingColor", "High shading", 255, 0, 0},
    {"LowShadingGridColor", "Low grid shading", 0, 0, 255},
    {"HighShadingGridColor", "High grid shading", 255, 0, 0},
    {"GridLinesColor", "Grid lines", 160, 160, 160},
    {"BarGraphBackgroundColor", "Bar graph background", 255, 255, 255},
    {"CatalogSurfaceColor", "Catalog tab", 255, 255, 168},
    {"CatalogHighlightColor", "Catalog accent", 255, 255, 255},
    {"CatalogShadowColor", "Catalog shadow", 255, 255, 202},
    {"BonferroniLineColor", "Bonferroni line", 255, 0, 0},
    {"TValueLineColor", "t-value line", 0, 0, 0},
    {"FDSLineColor", "FDS line", 0, 0, 0},
    {"VerticalFDSLineColor", "Vertical FDS line", 255, 0, 0},
    {"HorizontalFDSLineColor", "Horizontal FDS line", 0, 0, 255},
    {"RotatableLineColor", "Rotatable line", 255, 128, 128},
    {"DFFITSLimitColor", "DFFITS/DFBETAS limits", 0, 0, 255},
    {"DiagnosticsLimitColor", "Diagnostics limits", 255, 0, 0},
    {"PValuePoorColor", "p-value poor", 0, 0, 0},
    {"PValueFairColor", "p-value fair", 0, 0, 255},
    {"PValueGoodColor", "p-value good", 0, 128, 0},
    {"PValueExcellentColor", "p-value excellent", 255, 0, 0},
    {"HighlightCell", "Highlighted cell", 0, 0, 160},
    {"IgnoredCell", "Ignored column cell", 192, 192, 192},
    {"ConfidenceBands", "Confidence bands", 0, 128, 128},
    {"PredictionBands", "Prediction bands", 0, 0, 128},
    {"ToleranceBands", "Tolerance bands", 102, 2, 60},
    {"SolidShadingColor", "Solid shading", 128, 128, 128},
    {"FlagBorderColor", "Flag border", 128, 128, 128},
};
static_assert(std::size(kColorRows) == OoColorPrefs::kTransparencyPercent);

}  // namespace

OoColorPrefs& GetColorPrefs() { return GetPreferenceSingleton<OoColorPrefs>(); }

OoColorPrefs::OoColorPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  m_entries.resize(kEntryCount);
  for (std::size_t i = 0; i < std::size(kColorRows); ++i) {
    const ColorRow& row = kColorRows[i];
    const OoColor color(row.red, row.green, row.blue);
    m_entries[i] = OoPrefEntry(row.key, row.label, kPrefColor, kPrefGroupColor, OoValue(color.ToInt()));
  }
  m_entries[kTransparencyPercent] = OoPrefEntry("TransparencyPercent", kPrefReal, kPrefGroupColor, OoValue(12.5));
  m_entries[kDarkestSE] = OoPrefEntry("DarkestSE", kPrefChoice, kPrefGroupColor, OoValue(kDefaultDarkestSE));
}

bool OoColorPrefs::Load() {
  const bool loaded = OoPreferences::Load();
  OoDrawingColors colors;
  colors.lowShading = GetColor(kLowShadingColor);
  colors.midShading = GetColor(kMidShadingColor);
  colors.highShading = GetColor(kHighShadingColor);
  colors.lowGridShading = GetColor(kLowShadingGridColor);
  colors.highGridShading = GetColor(kHighShadingGridColor);
  colors.designPoint = GetColor(kDesignPointColor);
  colors.missingPoint = GetColor(kMissingPointColor);
  colors.ignoredPoint = GetColor(kIgnoredPointColor);
  colors.verificationPoint = GetColor(kVerificationPointColor);
  colors.subsurfaceTint = GetColor(kSubsurfaceTintColor);
  colors.highlightedCell = GetColor(kHighlightCell);
  colors.solidShading = GetColor(kSolidShadingColor);
  colors.transparencyPercent = GetDouble(kTransparencyPercent);
  SetDrawingColors(colors);
  return loaded;
}

OoStringArray OoColorPrefs::ListColorLabels() const {
  OoStringArray labels;
  for (const OoPrefEntry& entry : m_entries) {
    if (entry.group == kPrefGroupColor && entry.kind == kPrefColor) labels.push_back(entry.label);
  }
  return labels;
}

int OoColorPrefs::GetDarkestSE() const {
  const int grey = GetInt(kDarkestSE);
  return grey >= 0 && grey <= 255 ? grey : kDefaultDarkestSE;
}
