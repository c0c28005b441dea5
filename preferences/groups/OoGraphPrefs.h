#pragma once
// OoGraphPrefs: the graph preference table, the settings of every graph:
// which design points are drawn, line widths and dotted-line styles, colour
// shading, picture export size, reference-line defaults, LSD bars and interval
// bands, effects and Pareto options, and the resolution, shading, grid,
// gradient and lighting of contour and 3D graphs. Its entries are in the
// groups "allGraphs", "xyGraphs", "surfaceGraphs" and "effectsGraphs".
//
// Loading the table also sets the process-wide colour-ramp mode and
// gradient-fill switches (OoDrawingColors.h) and the light direction.
#include "foundation/values/OoChoiceList.h"
#include "preferences/store/OoPreferences.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class OoGraphPrefs;

// The one graph table, built at its defaults on the first call.
OoGraphPrefs& GetGraphPrefs();

// Getters that fetch the graph table themselves.
int GetDefaultLineWidth();
int GetDottedLineStyle();
int GetGraphResolution();

class OoGraphPrefs : public OoPreferences {
 public:
  // Entry indices; they never change.
  enum Index : std::size_t {
    kShowGraphWarnings = 0,
    kShowDesignPoints = 1,
    kShowIgnoredDesignPoints = 2,
    kShowMissingDesignPoints = 3,
    kShowVerificationDesignPoints = 4,
    kShowUnits = 5,
    kAnimateGraph = 6,
    kHorizontalYLabel = 7,
    kDefaultLineWidth = 8,
    kDottedLineStyle = 9,
    kShadingColorsUsed = 10,
    kShowEndPointsFact = 11,
    kShowEndPointsPoly = 12,
    kShowTraceEndPts = 13,
    kCustomScreenSize = 14,
    kScreenWidth = 15,
    kScreenHeight = 16,
    kTransparentBackground = 17,
    kUseUniqueReflineColors = 18,
    kPromptForReflineCoords = 19,
    kShowReflineLabelRects = 20,
    kSnapReflinesToTickDivisions = 21,
    kRefSnapDivisionsPerXTick = 22,
    kRefSnapDivisionsPerYTick = 23,
    kRefAlwaysShowGuides = 24,
    kRefAlwaysShowLabels = 25,
    kShow2DGridLines = 26,
    kDifferentLineStyles = 27,
    kForceYScaleAutoAdjust = 28,
    kShowReferencePoint = 29,
    kLSDDisplayType = 30,
    kLSDDisplayTypeFact = 31,
    kUseAverageLSD = 32,
    kMaxLSDPoints = 33,
    kDoLSDCIBands = 34,
    kDoLSDPIBands = 35,
    kDoLSDTIBands = 36,
    kParetoShowTLimits = 37,
    kParetoForceMaxTicks = 38,
    kParetoMaxTicks = 39,
    kShowNormalGuideLine = 40,
    kVerticalNormalScale = 41,
    kShowFullFactorNames = 42,
    kTwoLevelNormalEffects = 43,
    kRecalcSelection = 44,
    kBonferroniSelection = 45,
    kSeparatePureError = 46,
    kPercentFitToLine = 47,
    kShowDFFITSLimits = 48,
    kShowDFFITSPlusMinus2Limits = 49,
    kShowRotationTool = 50,
    kGraphResolution = 51,
    kSurfaceType3D = 52,
    kContourBackground = 53,
    k3DGraphProjectionLines = 54,
    kVertical3DAxisOffset = 55,
    kShowContourGridLines = 56,
    kShow3DGridLines = 57,
    kUseGradientFill = 58,
    kExportGradientFill = 59,
    kUseReflectionModel = 60,
    kShow3DMesh = 61,
    kLightIntensity = 62,
    kAmbientConstant = 63,
    kDiffuseConstant = 64,
    kSpecularConstant = 65,
    kSpecularExponent = 66,
    kLightSourceX = 67,
    kLightSourceY = 68,
    kLightSourceZ = 69,
    kEntryCount = 70,
  };

  // Control ids of the page's line-width choice.
  static constexpr int kLineWidthThinCommand = 1012;
  static constexpr int kLineWidthMediumCommand = 1013;
  static constexpr int kLineWidthThickCommand = 1014;

  explicit OoGraphPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);
  OoGraphPrefs(const OoGraphPrefs&) = default;
  OoGraphPrefs& operator=(const OoGraphPrefs&) = default;
  ~OoGraphPrefs() override = default;

  // The base Load; then the ramp mode, the shading styles (a text that is no
  // keyword of its list, compared upper-cased, becomes "graduated"), the
  // gradient-fill switches and the light direction (a light-source coordinate
  // outside -1 to 1 counts as its default). Answers the base Load's result.
  bool Load() override;

  // The style keywords of the shading entries with their ids: surfaces
  // WIREFRAME 0, SOLID 1, SHADED 2, GRADUATED 3, BANDED 4; contours SHADED 0,
  // GRADUATED 1, BANDED 2, PLAIN 3.
  static OoChoiceList SurfaceStyleList();
  static OoChoiceList ContourStyleList();
  // The same ids with the labels the preference page shows.
  static OoChoiceList SurfaceStylePageList();
  static OoChoiceList ContourStylePageList();

  // Id of the current ContourBackground / SurfaceType3D text in its list,
  // compared without regard to case; kNoChoiceId when it is in no row.
  int GetContourBackgroundIndex() const;
  int GetSurfaceTypeIndex() const;
  // The page's width choice for DefaultLineWidth: 1012 thin (at most 10),
  // 1013 medium (11 to 17), 1014 thick (18 and more).
  int GetLineWidthCommand() const;
  // Which run display statuses (0 missing, 1 normal, 2 ignored,
  // 3 highlighted, 4 verification) graphs show: normal and highlighted
  // always, the others by their switches.
  void GetRowStatusVisibility(std::map<int, bool>& visibility) const;

  // Sets the light direction to (-x, -y, -z, 1) and the three light-source
  // entries to x, y and z, in memory only.
  void SetLightSource(double x, double y, double z);
  // (-LightSourceX, -LightSourceY, -LightSourceZ, 1) as of the last Load or
  // SetLightSource; from the default light source before either.
  const std::array<double, 4>& GetLightDirection() const { return m_lightDirection; }

  // Whether effects graphs (normal and half-normal) and the Pareto chart show
  // their legends; for the run only, starting at 1 and 0.
  std::int32_t GetEffectsLegend() const { return m_effectsLegend; }
  void SetEffectsLegend(std::int32_t on) { m_effectsLegend = on; }
  std::int32_t GetParetoLegend() const { return m_paretoLegend; }
  void SetParetoLegend(std::int32_t on) { m_paretoLegend = on; }
  // Whether model graph windows show their legend panel; for the run only,
  // starting on (the model graph view's "Show Legend" toggles it).
  bool GetGraphLegend() const { return m_graphLegend; }
  void SetGraphLegend(bool on) { m_graphLegend = on; }

 private:
  // The current value of a light-source entry, or its default outside -1 to 1.
  double LightCoordinate(std::size_t index) const;
  void SetLightDirection(double x, double y, double z);

  std::int32_t m_effectsLegend = 1;
  std::int32_t m_paretoLegend = 0;
  bool m_graphLegend = true;
  std::array<double, 4> m_lightDirection{};
};
