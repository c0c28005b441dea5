#pragma once
// OoEdit3DGraphPrefs: the "Surface Graphs" page (template 5335) of the graph
// preferences: the graph resolution, the shading of 3D and contour graphs
// (stored as the style words of the graph table's lists), the 3D axis
// offset, projection and grid lines, the gradient fill of the display and of
// exports, and the reflection model with its mesh, constants and light
// source (three gauges, 50 x (component + 1)). Applying saves the graph
// table and loads it again, so its derived values follow; the gradient
// choices reach the process-wide switches at once, and again at OK.
#include "ui/shell/preferences/OoPreferencePage.h"

#include <string>

class OoGraphPrefs;

inline constexpr int k3DGraphPageTemplate = 5335;
// Controls of template 5335.
inline constexpr int kSurfaceResolutionList = 1501;
inline constexpr int kSurfaceShadingList = 1502;
inline constexpr int kSurfaceContourShadingList = 1503;
inline constexpr int kSurfaceOffsetEdit = 1504;
inline constexpr int kSurfaceProjectionCheck = 1505;
inline constexpr int kSurfaceContourGridCheck = 1506;
inline constexpr int kSurface3DGridCheck = 1507;
inline constexpr int kSurfaceGradientDisplayCheck = 1508;
inline constexpr int kSurfaceGradientExportCheck = 1509;
inline constexpr int kSurfaceReflectionCheck = 1510;
inline constexpr int kSurfaceMeshCheck = 1511;
inline constexpr int kSurfaceIntensityEdit = 1512;
inline constexpr int kSurfaceAmbientEdit = 1513;
inline constexpr int kSurfaceDiffuseEdit = 1514;
inline constexpr int kSurfaceSpecularEdit = 1515;
inline constexpr int kSurfaceExponentEdit = 1516;
inline constexpr int kSurfaceIntensityRange = 1517;
inline constexpr int kSurfaceAmbientRange = 1518;
inline constexpr int kSurfaceDiffuseRange = 1519;
inline constexpr int kSurfaceSpecularRange = 1520;
inline constexpr int kSurfaceExponentRange = 1521;
inline constexpr int kSurfaceLightXGauge = 1522;
inline constexpr int kSurfaceLightYGauge = 1523;
inline constexpr int kSurfaceLightZGauge = 1524;
inline constexpr int kSurfaceDefaultsButton = 1530;

// The ranges the page checks.
inline constexpr double kAxisOffsetLow = 0.0;
inline constexpr double kAxisOffsetHigh = 50.0;
inline constexpr double kLightConstantHigh = 1.0;
inline constexpr double kSpecularExponentHigh = 100.0;

class OoEdit3DGraphPrefs : public OoPreferencePage {
 public:
  OoEdit3DGraphPrefs();

  void LoadValues() override;
  void SetDefaults() override;
  void StoreValues() override;
  void DefineLinks(OoControlLinks& links) override;
  // The offset (message 184 first, then its range check), the enabling, the
  // Defaults button; on OK the offset and the five light edits are checked
  // again in order and the first failure refuses.
  bool Validate(OoControlLinks& links, int what) override;
  // The gradient choices into the process-wide switches, then the plain OK.
  bool OnOK() override;

  // The fields: list positions, texts of the edits' ranges, gauge positions.
  int resolution = 2;
  int surfaceStyle = 3;
  int contourStyle = 1;
  double axisOffset = 25.0;
  int projectionLines = 1;
  int contourGridLines = 0;
  int surfaceGridLines = 1;
  int gradientDisplay = 1;
  int gradientExport = 0;
  int reflectionModel = 1;
  int showMesh = 1;
  double lightIntensity = 0.8;
  double ambientConstant = 0.3;
  double diffuseConstant = 0.6;
  double specularConstant = 0.1;
  double specularExponent = 10.0;
  double lightX = 25.0;
  double lightY = 75.0;
  double lightZ = 85.0;
  // Enable flags: "Di&splay" on; "Di&splay" and the reflection model on.
  int displayEnabled = 1;
  int reflectionEnabled = 1;
  std::string constantRange;
  std::string exponentRange;

 private:
  void ReadFrom(const OoGraphPrefs& graph);
  void ApplyEnabling();

  std::string m_resolutionItems;
  std::string m_surfaceItems;
  std::string m_contourItems;
};
