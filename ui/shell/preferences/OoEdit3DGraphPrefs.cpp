/*
 * Moves the surface graph preferences between the shared preference table and the fields of a
 * page. ReadFrom loads the fields from a given table, be it the shared one at the start or a copy
 * reset for the defaults button, and StoreValues writes them back and saves. In between, the
 * controls work on the fields through the links, and Validate checks ranges and updates which
 * controls are enabled. Some values change form on the way: light directions become gauge
 * positions, and styles become list positions.
 */
#include "ui/shell/preferences/OoEdit3DGraphPrefs.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"

#include <cmath>

namespace {

int Flag(bool on) { return on ? 1 : 0; }

// "Low", "Medium", "High", "Very High".
constexpr int kResolutionCount = 4;

// The gauge of a light-source component -1 to 1, and back.
double GaugeOf(double component) { return 50.0 * (component + 1.0); }
// Inverse of GaugeOf: component -1 is gauge 0, 0 is 50 and 1 is 100, so 0.5 shows as 75 and 0.02 *
// 75 - 1 gives 0.5 again. The two must change together.
double ComponentOf(double gauge) { return 0.02 * gauge - 1.0; }

// Builds the text a drop-down takes as its "list", with bars between the labels and none at the
// ends; an empty list gives an empty text.
std::string JoinLabels(const OoChoiceList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i) text += (i > 0 ? "|" : "") + list.LabelAt(i);
  return text;
}

// The list position of a style id; the first when the word is in no row.
int StylePosition(const OoChoiceList& words, int id) {
  const int index = words.IndexOfId(id);
  return index >= 0 ? index : 0;
}

// The style word at a list position; empty outside the list.
std::string StyleWord(const OoChoiceList& words, int position) {
  // StoreValues takes the empty word as nothing chosen and leaves the table's entry alone.
  return position >= 0 && position < words.Count() ? words.LabelAt(position) : std::string();
}

}  // namespace

OoEdit3DGraphPrefs::OoEdit3DGraphPrefs()
    : OoPreferencePage("Surface Graphs", k3DGraphPageTemplate),
      m_resolutionItems("Low|Medium|High|Very High"),
      m_surfaceItems(JoinLabels(OoGraphPrefs::SurfaceStylePageList())),
      m_contourItems(JoinLabels(OoGraphPrefs::ContourStylePageList())) {
  constantRange = FormatString("%g-%g", 0.0, kLightConstantHigh);
  exponentRange = FormatString("%g-%g", 0.0, kSpecularExponentHigh);
  LoadValues();
}

void OoEdit3DGraphPrefs::ReadFrom(const OoGraphPrefs& graph) {
  resolution = graph.GetInt(OoGraphPrefs::kGraphResolution);
  // The position is looked up in SurfaceStyleList while the drop-down shows SurfaceStylePageList,
  // so the two lists must keep the same row order; the contour lists below work the same way.
  surfaceStyle = StylePosition(OoGraphPrefs::SurfaceStyleList(), graph.GetSurfaceTypeIndex());
  contourStyle = StylePosition(OoGraphPrefs::ContourStyleList(), graph.GetContourBackgroundIndex());
  axisOffset = graph.GetDouble(OoGraphPrefs::kVertical3DAxisOffset);
  projectionLines = Flag(graph.GetFlag(OoGraphPrefs::k3DGraphProjectionLines));
  contourGridLines = Flag(graph.GetFlag(OoGraphPrefs::kShowContourGridLines));
  surfaceGridLines = Flag(graph.GetFlag(OoGraphPrefs::kShow3DGridLines));
  gradientDisplay = Flag(graph.GetFlag(OoGraphPrefs::kUseGradientFill));
  gradientExport = Flag(graph.GetFlag(OoGraphPrefs::kExportGradientFill));
  reflectionModel = Flag(graph.GetFlag(OoGraphPrefs::kUseReflectionModel));
  showMesh = Flag(graph.GetFlag(OoGraphPrefs::kShow3DMesh));
  lightIntensity = graph.GetDouble(OoGraphPrefs::kLightIntensity);
  ambientConstant = graph.GetDouble(OoGraphPrefs::kAmbientConstant);
  diffuseConstant = graph.GetDouble(OoGraphPrefs::kDiffuseConstant);
  specularConstant = graph.GetDouble(OoGraphPrefs::kSpecularConstant);
  specularExponent = graph.GetDouble(OoGraphPrefs::kSpecularExponent);
  lightX = GaugeOf(graph.GetDouble(OoGraphPrefs::kLightSourceX));
  lightY = GaugeOf(graph.GetDouble(OoGraphPrefs::kLightSourceY));
  lightZ = GaugeOf(graph.GetDouble(OoGraphPrefs::kLightSourceZ));
  // Comes last because the enable fields are derived from the flags just read.
  ApplyEnabling();
}

void OoEdit3DGraphPrefs::LoadValues() { ReadFrom(GetGraphPrefs()); }

void OoEdit3DGraphPrefs::SetDefaults() {
  // The reset is done on a copy, so the shared table keeps its values until StoreValues runs;
  // until then the defaults are in the page's fields only.
  OoGraphPrefs defaults(GetGraphPrefs());
  defaults.ResetToDefaults();
  ReadFrom(defaults);
  SetModified();
}

// The options form a chain: without gradient display, export and reflection are disabled, and mesh
// and the five light edits need both display and reflection. Disabled fields keep their values and
// are still stored.
void OoEdit3DGraphPrefs::ApplyEnabling() {
  displayEnabled = Flag(gradientDisplay != 0);
  reflectionEnabled = Flag(gradientDisplay != 0 && reflectionModel != 0);
}

void OoEdit3DGraphPrefs::StoreValues() {
  OoGraphPrefs& graph = GetGraphPrefs();
  // A drop-down with nothing chosen keeps what the table holds.
  if (resolution >= 0 && resolution < kResolutionCount)
    graph.SetValue(OoGraphPrefs::kGraphResolution, OoValue(resolution));
  // Resolution is stored as a number, but a style is stored as its word from the style list, not
  // as its position.
  const std::string surface = StyleWord(OoGraphPrefs::SurfaceStyleList(), surfaceStyle);
  if (!surface.empty()) graph.SetValue(OoGraphPrefs::kSurfaceType3D, OoValue(surface));
  const std::string contour = StyleWord(OoGraphPrefs::ContourStyleList(), contourStyle);
  if (!contour.empty()) graph.SetValue(OoGraphPrefs::kContourBackground, OoValue(contour));
  graph.SetValue(OoGraphPrefs::kVertical3DAxisOffset, OoValue(axisOffset));
  graph.SetValue(OoGraphPrefs::k3DGraphProjectionLines, OoValue(projectionLines));
  graph.SetValue(OoGraphPrefs::kShowContourGridLines, OoValue(contourGridLines));
  graph.SetValue(OoGraphPrefs::kShow3DGridLines, OoValue(surfaceGridLines));
  graph.SetValue(OoGraphPrefs::kUseGradientFill, OoValue(gradientDisplay));
  graph.SetValue(OoGraphPrefs::kExportGradientFill, OoValue(gradientExport));
  SetGradientFillSwitches(gradientDisplay != 0, gradientExport != 0);
  graph.SetValue(OoGraphPrefs::kUseReflectionModel, OoValue(reflectionModel));
  graph.SetValue(OoGraphPrefs::kShow3DMesh, OoValue(showMesh));
  graph.SetValue(OoGraphPrefs::kLightIntensity, OoValue(lightIntensity));
  graph.SetValue(OoGraphPrefs::kAmbientConstant, OoValue(ambientConstant));
  graph.SetValue(OoGraphPrefs::kDiffuseConstant, OoValue(diffuseConstant));
  graph.SetValue(OoGraphPrefs::kSpecularConstant, OoValue(specularConstant));
  graph.SetValue(OoGraphPrefs::kSpecularExponent, OoValue(specularExponent));
  // The gauges are turned back into components first, and the three are set in one call, not entry
  // by entry like the values above.
  graph.SetLightSource(ComponentOf(lightX), ComponentOf(lightY), ComponentOf(lightZ));
  // After a successful save the table is loaded again, so that it holds what the saved form gives
  // back; a failed save skips this.
  if (SaveTable(graph)) graph.Load();
}

bool OoEdit3DGraphPrefs::OnOK() {
  // StoreValues sets the switches too; here they are set before the base page handles OK, whatever
  // its answer.
  SetGradientFillSwitches(gradientDisplay != 0, gradientExport != 0);
  return OoPreferencePage::OnOK();
}

void OoEdit3DGraphPrefs::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kSurfaceResolutionList, "list"), OoLink(&m_resolutionItems)});
  links.Add({OoPropertyKey(kSurfaceResolutionList), OoLink(&resolution)});
  links.Add({OoPropertyKey(kSurfaceShadingList, "list"), OoLink(&m_surfaceItems)});
  links.Add({OoPropertyKey(kSurfaceShadingList), OoLink(&surfaceStyle)});
  links.Add({OoPropertyKey(kSurfaceContourShadingList, "list"), OoLink(&m_contourItems)});
  links.Add({OoPropertyKey(kSurfaceContourShadingList), OoLink(&contourStyle)});
  links.Add({OoPropertyKey(kSurfaceOffsetEdit), OoLink(&axisOffset)});
  links.Add({OoPropertyKey(kSurfaceProjectionCheck), OoLink(&projectionLines)});
  links.Add({OoPropertyKey(kSurfaceContourGridCheck), OoLink(&contourGridLines)});
  links.Add({OoPropertyKey(kSurface3DGridCheck), OoLink(&surfaceGridLines)});
  links.Add({OoPropertyKey(kSurfaceGradientDisplayCheck), OoLink(&gradientDisplay)});
  links.Add({OoPropertyKey(kSurfaceGradientExportCheck), OoLink(&gradientExport)});
  links.Add({OoPropertyKey(kSurfaceGradientExportCheck, "enab"), OoLink(&displayEnabled)});
  links.Add({OoPropertyKey(kSurfaceReflectionCheck), OoLink(&reflectionModel)});
  links.Add({OoPropertyKey(kSurfaceReflectionCheck, "enab"), OoLink(&displayEnabled)});
  links.Add({OoPropertyKey(kSurfaceMeshCheck), OoLink(&showMesh)});
  links.Add({OoPropertyKey(kSurfaceMeshCheck, "enab"), OoLink(&reflectionEnabled)});
  // Pairs each light edit with its field, so that all five get the same enable link; the light
  // gauges further down have none.
  const std::pair<int, double*> lights[] = {{kSurfaceIntensityEdit, &lightIntensity},
                                            {kSurfaceAmbientEdit, &ambientConstant},
                                            {kSurfaceDiffuseEdit, &diffuseConstant},
                                            {kSurfaceSpecularEdit, &specularConstant},
                                            {kSurfaceExponentEdit, &specularExponent}};
  for (const auto& [id, field] : lights) {
    links.Add({OoPropertyKey(id), OoLink(field)});
    links.Add({OoPropertyKey(id, "enab"), OoLink(&reflectionEnabled)});
  }
  for (const int id : {kSurfaceIntensityRange, kSurfaceAmbientRange, kSurfaceDiffuseRange, kSurfaceSpecularRange})
    links.Add({OoPropertyKey(id, "titl"), OoLink(&constantRange)});
  links.Add({OoPropertyKey(kSurfaceExponentRange, "titl"), OoLink(&exponentRange)});
  links.Add({OoPropertyKey(kSurfaceLightXGauge), OoLink(&lightX)});
  links.Add({OoPropertyKey(kSurfaceLightYGauge), OoLink(&lightY)});
  links.Add({OoPropertyKey(kSurfaceLightZGauge), OoLink(&lightZ)});
}

bool OoEdit3DGraphPrefs::Validate(OoControlLinks& links, int what) {
  // The constructor has loaded the fields already, so nothing is left to fill in here.
  if (what == 0) return true;
  // 0 and 1 are not control ids: 1 is OK or leaving the page, which is a check and not an edit.
  if (what > 1) SetModified();
  switch (what) {
    case kSurfaceGradientDisplayCheck:
    case kSurfaceReflectionCheck:
      ApplyEnabling();
      return true;
    case kSurfaceDefaultsButton:
      SetDefaults();
      // SetDefaults changes fields only, so the controls must be written to show them.
      links.WriteControls(-1);
      return true;
    case kSurfaceOffsetEdit:
      // The test is written as "not inside the range", so that a NaN, which fails both
      // comparisons, counts as outside.
      if (!(axisOffset >= kAxisOffsetLow && axisOffset <= kAxisOffsetHigh)) {
        QueueMessage(kMsgAxisOffsetOutOfRange);
        ShowQueuedErrorOver(GetWindow());
      }
      CheckRealInRange(links, axisOffset, kAxisOffsetLow, kAxisOffsetHigh);
      return true;
    case 1:
      break;
    default: {
      // One light edit alone.
      const std::pair<int, std::pair<double*, double>> edits[] = {
          {kSurfaceIntensityEdit, {&lightIntensity, kLightConstantHigh}},
          {kSurfaceAmbientEdit, {&ambientConstant, kLightConstantHigh}},
          {kSurfaceDiffuseEdit, {&diffuseConstant, kLightConstantHigh}},
          {kSurfaceSpecularEdit, {&specularConstant, kLightConstantHigh}},
          {kSurfaceExponentEdit, {&specularExponent, kSpecularExponentHigh}}};
      // Ids without a row here pass with no check beyond the modified mark. The result of the
      // range check is not returned: an edit is answered with true, and refusing is left to case
      // 1.
      for (const auto& [id, edit] : edits)
        if (what == id) CheckRealInRange(links, *edit.first, 0.0, edit.second);
      return true;
    }
  }
  // OK or leaving the page: in order, the first failure refuses.
  return CheckRealInRange(links, axisOffset, kAxisOffsetLow, kAxisOffsetHigh) &&
         CheckRealInRange(links, lightIntensity, 0.0, kLightConstantHigh) &&
         CheckRealInRange(links, ambientConstant, 0.0, kLightConstantHigh) &&
         CheckRealInRange(links, diffuseConstant, 0.0, kLightConstantHigh) &&
         CheckRealInRange(links, specularConstant, 0.0, kLightConstantHigh) &&
         CheckRealInRange(links, specularExponent, 0.0, kSpecularExponentHigh);
}
