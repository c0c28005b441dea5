/*
 * Builds the graph preference table and passes some of its values on to drawing state. The
 * constructor places entries by index and sets the light direction from the defaults. Load then
 * reads the stored values, replaces unknown surface and contour styles, and hands over the ramp
 * mode, gradient switches and light direction. The free functions and the queries on line width,
 * styles and row visibility read the table at each call, so a change to those entries shows
 * without a Load.
 */
#include "preferences/groups/OoGraphPrefs.h"

#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoPreferenceGroups.h"

#include <string>

namespace {

// Positions differ between the surface and contour lists: GRADUATED is at 3 here and at 1 there,
// so a result of one index getter has no meaning for the other list.
const char* const kSurfaceKeywords[] = {"WIREFRAME", "SOLID", "SHADED", "GRADUATED", "BANDED"};
// Parallel to the keywords: same length, same order, so a position chosen on a page names the
// keyword to store. SHADED is shown as "Std Error".
const char* const kSurfaceLabels[] = {"Wire Frame", "Solid", "Std Error", "Graduated", "Banded"};
const char* const kContourKeywords[] = {"SHADED", "GRADUATED", "BANDED", "PLAIN"};
const char* const kContourLabels[] = {"Std Error", "Graduated", "Banded", "Plain Background"};

// The built-in default of both shading entries, and what a text that is no
// keyword of its list is replaced by.
const char* const kDefaultStyle = "graduated";

// Taking the array by reference lets N follow its length; a plain pointer would not compile.
template <std::size_t N>
OoChoiceList MakeList(const char* const (&labels)[N]) {
  OoChoiceList list;
  list.AssignTexts(labels, static_cast<int>(N));
  return list;
}

}  // namespace

OoGraphPrefs& GetGraphPrefs() { return GetPreferenceSingleton<OoGraphPrefs>(); }

// Reads the live entry, building the table on the first call, so a changed value is seen without a
// Load.
int GetDefaultLineWidth() { return GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth); }
int GetDottedLineStyle() { return GetGraphPrefs().GetInt(OoGraphPrefs::kDottedLineStyle); }
int GetGraphResolution() { return GetGraphPrefs().GetInt(OoGraphPrefs::kGraphResolution); }

OoGraphPrefs::OoGraphPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  // An index that gets no line below keeps a default-constructed entry, and nothing here checks
  // for that.
  m_entries.resize(kEntryCount);
  constexpr int kAll = kPrefGroupAllGraphs;
  constexpr int kXY = kPrefGroupXYGraphs;
  constexpr int kSurface = kPrefGroupSurfaceGraphs;
  constexpr int kEffects = kPrefGroupEffectsGraphs;
  constexpr int kBool = kPrefBoolean;
  constexpr int kChoice = kPrefChoice;
  constexpr int kInt = kPrefInteger;
  constexpr int kReal = kPrefReal;
  auto plain = [this](std::size_t index, const char* key, int kind, int group, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, group, def);
  };
  // For entries with a range; the default comes before the limits, so 10, 1, 50 means 10 within 1
  // to 50.
  auto limited = [this](std::size_t index, const char* key, int kind, int group, const OoValue& def, const OoValue& min,
                        const OoValue& max) { m_entries[index] = OoPrefEntry(key, kind, group, def, min, max); };

  plain(kShowGraphWarnings, "ShowGraphWarnings", kBool, kAll, OoValue(1));
  plain(kShowDesignPoints, "ShowDesignPoints", kBool, kAll, OoValue(1));
  plain(kShowIgnoredDesignPoints, "ShowIgnoredDesignPoints", kBool, kAll, OoValue(0));
  plain(kShowMissingDesignPoints, "ShowMissingDesignPoints", kBool, kAll, OoValue(0));
  plain(kShowVerificationDesignPoints, "ShowVerificationDesignPoints", kBool, kAll, OoValue(1));
  plain(kShowUnits, "ShowUnits", kBool, kAll, OoValue(1));
  plain(kAnimateGraph, "AnimateGraph", kBool, kAll, OoValue(1));
  plain(kHorizontalYLabel, "HorizontalYLabel", kBool, kAll, OoValue(0));
  limited(kDefaultLineWidth, "DefaultLineWidth", kInt, kAll, OoValue(10), OoValue(1), OoValue(50));
  limited(kDottedLineStyle, "DottedLineStyle", kInt, kAll, OoValue(2), OoValue(1), OoValue(4));
  plain(kShadingColorsUsed, "ShadingColorsUsed", kChoice, kAll, OoValue(3));
  plain(kShowEndPointsFact, "ShowEndPointsFact", kBool, kAll, OoValue(1));
  plain(kShowEndPointsPoly, "ShowEndPointsPoly", kBool, kAll, OoValue(0));
  plain(kShowTraceEndPts, "ShowTraceEndPts", kBool, kAll, OoValue(1));
  plain(kCustomScreenSize, "CustomScreenSize", kBool, kAll, OoValue(0));
  limited(kScreenWidth, "ScreenWidth", kInt, kAll, OoValue(1024), OoValue(1), OoValue(1000000));
  limited(kScreenHeight, "ScreenHeight", kInt, kAll, OoValue(768), OoValue(1), OoValue(1000000));
  plain(kTransparentBackground, "TransparentBackground", kBool, kAll, OoValue(1));
  plain(kUseUniqueReflineColors, "UseUniqueReflineColors", kBool, kAll, OoValue(0));
  plain(kPromptForReflineCoords, "PromptForReflineCoords", kBool, kAll, OoValue(0));
  plain(kShowReflineLabelRects, "ShowReflineLabelRects", kBool, kAll, OoValue(1));
  plain(kSnapReflinesToTickDivisions, "SnapReflinesToTickDivisions", kBool, kAll, OoValue(0));
  plain(kRefSnapDivisionsPerXTick, "RefSnapDivisionsPerXTick", kChoice, kAll, OoValue(10));
  plain(kRefSnapDivisionsPerYTick, "RefSnapDivisionsPerYTick", kChoice, kAll, OoValue(10));
  plain(kRefAlwaysShowGuides, "RefAlwaysShowGuides", kChoice, kAll, OoValue(0));
  plain(kRefAlwaysShowLabels, "RefAlwaysShowLabels", kChoice, kAll, OoValue(1));
  plain(kShow2DGridLines, "Show2DGridLines", kBool, kXY, OoValue(0));
  plain(kDifferentLineStyles, "DifferentLineStyles", kBool, kXY, OoValue(1));
  plain(kForceYScaleAutoAdjust, "ForceYScaleAutoAdjust", kBool, kAll, OoValue(0));
  plain(kShowReferencePoint, "ShowReferencePoint", kBool, kXY, OoValue(1));
  limited(kLSDDisplayType, "LSDDisplayType", kChoice, kXY, OoValue(1), OoValue(0), OoValue(2));
  limited(kLSDDisplayTypeFact, "LSDDisplayTypeFact", kChoice, kXY, OoValue(0), OoValue(0), OoValue(2));
  plain(kDoLSDCIBands, "DoLSDCIBands", kBool, kXY, OoValue(1));
  plain(kDoLSDPIBands, "DoLSDPIBands", kBool, kXY, OoValue(0));
  plain(kDoLSDTIBands, "DoLSDTIBands", kBool, kXY, OoValue(0));
  plain(kUseAverageLSD, "UseAverageLSD", kBool, kXY, OoValue(0));
  plain(kMaxLSDPoints, "MaxLSDPoints", kChoice, kXY, OoValue(200));
  plain(kParetoShowTLimits, "ParetoShowTLimits", kBool, kEffects, OoValue(1));
  plain(kParetoForceMaxTicks, "ParetoForceMaxTicks", kBool, kEffects, OoValue(1));
  limited(kParetoMaxTicks, "ParetoMaxTicks", kChoice, kEffects, OoValue(31), OoValue(0), OoValue(1024));
  plain(kShowNormalGuideLine, "ShowNormalGuideLine", kBool, kEffects, OoValue(1));
  plain(kVerticalNormalScale, "VerticalNormalScale", kBool, kEffects, OoValue(1));
  plain(kShowFullFactorNames, "ShowFullFactorNames", kBool, kEffects, OoValue(1));
  plain(kTwoLevelNormalEffects, "TwoLevelNormalEffects", kBool, kEffects, OoValue(0));
  plain(kRecalcSelection, "RecalcSelection", kBool, kEffects, OoValue(1));
  plain(kBonferroniSelection, "BonferroniSelection", kBool, kEffects, OoValue(1));
  plain(kSeparatePureError, "SeparatePureError", kInt, kEffects, OoValue(0));
  plain(kPercentFitToLine, "PercentFitToLine", kReal, kEffects, OoValue(50.0));
  plain(kShowDFFITSLimits, "ShowDFFITSLimits", kBool, kXY, OoValue(1));
  plain(kShowDFFITSPlusMinus2Limits, "ShowDFFITSPlusMinus2Limits", kBool, kXY, OoValue(0));
  plain(kShowRotationTool, "ShowRotationTool", kBool, kSurface, OoValue(0));
  limited(kGraphResolution, "GraphResolution", kChoice, kSurface, OoValue(2), OoValue(0), OoValue(3));
  // The two styles are kept as keyword text and not as numbers, and they have no range, so Load
  // checks them against their lists.
  plain(kSurfaceType3D, "SurfaceType3D", kPrefText, kSurface, OoValue(kDefaultStyle));
  plain(kContourBackground, "ContourBackground", kPrefText, kSurface, OoValue(kDefaultStyle));
  plain(k3DGraphProjectionLines, "3DGraphProjectionLines", kBool, kSurface, OoValue(1));
  plain(kVertical3DAxisOffset, "Vertical3DAxisOffset", kReal, kSurface, OoValue(25.0));
  plain(kShowContourGridLines, "ShowContourGridLines", kBool, kSurface, OoValue(0));
  plain(kShow3DGridLines, "Show3DGridLines", kBool, kSurface, OoValue(1));
  plain(kUseGradientFill, "UseGradientFill", kBool, kSurface, OoValue(1));
  plain(kExportGradientFill, "ExportGradientFill", kBool, kSurface, OoValue(0));
  plain(kUseReflectionModel, "UseReflectionModel", kBool, kSurface, OoValue(1));
  plain(kShow3DMesh, "Show3DMesh", kBool, kSurface, OoValue(1));
  const OoValue zero(0.0);
  const OoValue one(1.0);
  const OoValue minusOne(-1.0);
  limited(kLightIntensity, "LightIntensity", kReal, kSurface, OoValue(0.8), zero, one);
  limited(kAmbientConstant, "AmbientConstant", kReal, kSurface, OoValue(0.3), zero, one);
  limited(kDiffuseConstant, "DiffuseConstant", kReal, kSurface, OoValue(0.6), zero, one);
  limited(kSpecularConstant, "SpecularConstant", kReal, kSurface, OoValue(0.1), zero, one);
  limited(kSpecularExponent, "SpecularExponent", kReal, kSurface, OoValue(10.0), zero, OoValue(100.0));
  limited(kLightSourceX, "LightSourceX", kReal, kSurface, OoValue(-0.5), minusOne, one);
  limited(kLightSourceY, "LightSourceY", kReal, kSurface, OoValue(0.5), minusOne, one);
  // With X -0.5 and Y 0.5 this Z gives a vector of length 1: 0.25 + 0.25 + 0.5.
  limited(kLightSourceZ, "LightSourceZ", kReal, kSurface, OoValue(0.707106781186548), minusOne, one);

  // A graph built before the first Load lights its surfaces from the default
  // light source.
  SetLightDirection(LightCoordinate(kLightSourceX), LightCoordinate(kLightSourceY), LightCoordinate(kLightSourceZ));
}

bool OoGraphPrefs::Load() {
  const bool loaded = OoPreferences::Load();

  // The constructor does not make this call, so the mode takes the value of ShadingColorsUsed from
  // the first Load on.
  SetColorRampMode(GetInt(kShadingColorsUsed));

  const OoChoiceList contours = ContourStyleList();
  // Uppercased because the keywords are in capitals while the default is "graduated"; a known
  // style in any case passes and keeps its spelling. An unknown one is replaced without a
  // SaveEntry.
  if (contours.IdForLabel(ToUpper(GetText(kContourBackground)), true) == kNoChoiceId)
    SetValue(kContourBackground, OoValue(kDefaultStyle));
  const OoChoiceList surfaces = SurfaceStyleList();
  if (surfaces.IdForLabel(ToUpper(GetText(kSurfaceType3D)), true) == kNoChoiceId)
    SetValue(kSurfaceType3D, OoValue(kDefaultStyle));

  SetGradientFillSwitches(GetInt(kUseGradientFill) != 0, GetInt(kExportGradientFill) != 0);

  // Repeated from the constructor because the stored coordinates may differ from the defaults used
  // there.
  SetLightDirection(LightCoordinate(kLightSourceX), LightCoordinate(kLightSourceY), LightCoordinate(kLightSourceZ));
  return loaded;
}

OoChoiceList OoGraphPrefs::SurfaceStyleList() { return MakeList(kSurfaceKeywords); }
OoChoiceList OoGraphPrefs::ContourStyleList() { return MakeList(kContourKeywords); }
OoChoiceList OoGraphPrefs::SurfaceStylePageList() { return MakeList(kSurfaceLabels); }
OoChoiceList OoGraphPrefs::ContourStylePageList() { return MakeList(kContourLabels); }

// Load leaves a known keyword here; a text set later that is not in the list gives kNoChoiceId.
int OoGraphPrefs::GetContourBackgroundIndex() const {
  return ContourStyleList().IdForLabel(GetText(kContourBackground), false);
}

int OoGraphPrefs::GetSurfaceTypeIndex() const { return SurfaceStyleList().IdForLabel(GetText(kSurfaceType3D), false); }

// Sorts the width into three commands: up to 10 is thin, 11 to 17 medium, 18 and above thick. The
// default width of 10 is thus thin.
int OoGraphPrefs::GetLineWidthCommand() const {
  const int width = GetInt(kDefaultLineWidth);
  if (width <= 10) return kLineWidthThinCommand;
  if (width <= 17) return kLineWidthMediumCommand;
  return kLineWidthThickCommand;
}

// Keys are row status codes. Only 0, 2 and 4 have a switch; 1 and 3 are shown whatever the
// preferences say. Existing values for these five keys are overwritten and other keys in the map
// are left alone.
void OoGraphPrefs::GetRowStatusVisibility(std::map<int, bool>& visibility) const {
  visibility[0] = GetFlag(kShowMissingDesignPoints);
  visibility[1] = true;
  visibility[2] = GetFlag(kShowIgnoredDesignPoints);
  visibility[3] = true;
  visibility[4] = GetFlag(kShowVerificationDesignPoints);
}

void OoGraphPrefs::SetLightSource(double x, double y, double z) {
  // Takes effect at once, with no Load needed, and uses the coordinates as given. Pass values from
  // -1 to 1: Load reads the entries back through LightCoordinate, which swaps anything outside for
  // the default.
  SetLightDirection(x, y, z);
  SetValue(kLightSourceX, OoValue(x));
  SetValue(kLightSourceY, OoValue(y));
  SetValue(kLightSourceZ, OoValue(z));
}

double OoGraphPrefs::LightCoordinate(std::size_t index) const {
  const double value = GetDouble(index);
  // NaN fails both comparisons and so gets the default too. Each coordinate is judged alone: an X
  // of 1.5 becomes -0.5 while Y and Z stay.
  if (value >= -1.0 && value <= 1.0) return value;
  return GetDefault(index).ToDouble();
}

// The entries say where the light is, the direction says where it shines, hence the signs: the
// default source (-0.5, 0.5, 0.707) gives (0.5, -0.5, -0.707) with a fixed fourth value of 1. The
// vector is not scaled to length 1.
void OoGraphPrefs::SetLightDirection(double x, double y, double z) { m_lightDirection = {-x, -y, -z, 1.0}; }
