#pragma once
// OoEditLegend: the "Edit Legend" dialog (template 5353) of a model graph's
// colour legend: the low and high ends as texts in the response axis'
// number format, and, when the legend shows standard errors, the scaled
// ends beside them (the scaled column is hidden otherwise). "Defaults" puts
// the graph data's default range back; an emptied end is refilled with the
// current one; a change of an end rescales its scaled value.
//
// EditLegendRange runs it over a window and answers the range the caller
// stores back into the graph data: the range passed in when the user
// cancels; on OK the typed ends, an unreadable or empty end keeping the
// current one (a missing end would break the legend).
// InstallLegendEditor enters it as the window form of the graph UI hook's
// legend editor.
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRef.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class OoModelGraphData;
class wxWindow;

inline constexpr int kEditLegendTemplate = 5353;
inline constexpr int kLegendLowEdit = 1178;
inline constexpr int kLegendHighEdit = 1179;
inline constexpr int kLegendDefaultsButton = 1180;
inline constexpr int kLegendScaledLow = 5379;
inline constexpr int kLegendScaledHigh = 5378;
inline constexpr int kLegendUnscaledTitle = 5376;
inline constexpr int kLegendScaledTitle = 5377;

class OoEditLegend : public OoSmartObject {
 public:
  // The filter null: the default number format.
  OoEditLegend(const OoFilter* filter, OoModelGraphData* data);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // 5353, or by the data's response kind: 5354 standard error, 5356
  // desirability, 5355 propagation of error.
  int LegendHelpId() const;
  // The end typed into the text, or the fallback when the text is empty or
  // no number.
  double ParseEnd(const std::string& text, double fallback) const;
  std::string FormatEnd(double value) const;

  std::string lowText;
  std::string highText;
  double scaledLow = 0.0;
  double scaledHigh = 0.0;
  OoModelGraphData* graphData = nullptr;
  int showScaled = 0;
  OoRef<OoFilter> filter;
};

OoFloatRange EditLegendRange(wxWindow* parent, const OoFilter* filter, const OoFloatRange& current,
                             OoModelGraphData* data, double scaledLow, double scaledHigh, bool* accepted = nullptr);

void InstallLegendEditor();
