/*
 * Runs the legend range editor and turns its texts back into numbers. EditLegendRange fills the
 * editor's fields and shows it, Validate keeps texts and scaled values in step while it is open,
 * and ParseEnd reads the texts on OK. The scaled values are display companions: they are never
 * read back into the returned range.
 */
#include "ui/views/graphs/OoEditLegend.h"

#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoCompModelStdError.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"

namespace {

constexpr int kOkCancelHelp = 3;

int HelpIdOfKind(int kind) {
  switch (kind) {
    case kShowStdError:
      return 5354;
    case kShowDesirability:
      return 5356;
    case kShowPoe:
      return 5355;
    default:
      return kEditLegendTemplate;
  }
}

// The standard-error model whose scaling the scaled column shows.
const OoCompModelStdError* ScalingModel(const OoModelGraphData* data) {
  // Null without graph data or without a standard-error function, so callers test the result
  // before scaling.
  return data != nullptr ? data->GetStdErrorFunction().get() : nullptr;
}

}  // namespace

OoEditLegend::OoEditLegend(const OoFilter* format, OoModelGraphData* data)
    : OoSmartObject("Edit Legend", kEditLegendTemplate), graphData(data), filter(MakeFormatFilter()) {
  // The cast is needed because the reference holds a non-const filter; the editor itself just
  // formats and parses with it.
  if (format != nullptr) filter = OoRef<OoFilter>(const_cast<OoFilter*>(format));
  // Depends on graphData, which the initializer list has already set.
  helpId = LegendHelpId();
}

int OoEditLegend::LegendHelpId() const {
  return graphData != nullptr ? HelpIdOfKind(graphData->GetResponseKind()) : kEditLegendTemplate;
}

std::string OoEditLegend::FormatEnd(double value) const { return filter->FormatValue(value); }

double OoEditLegend::ParseEnd(const std::string& text, double fallback) const {
  const std::string trimmed = Trim(text);
  double number = 0.0;
  // The plain number test comes before the filter sees the text, so words or an empty text take
  // the fallback at once. The number read here is dropped; the filter's own reading is what
  // counts.
  if (trimmed.empty() || !TryReadDouble(trimmed, number)) return fallback;
  const double value = filter->ParseText(trimmed);
  return IsMissing(value) ? fallback : value;
}

void OoEditLegend::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kLegendLowEdit), OoLink(&lowText)});
  links.Add({OoPropertyKey(kLegendHighEdit), OoLink(&highText)});
  links.Add({OoPropertyKey(kLegendScaledLow), OoLink(&scaledLow)});
  links.Add({OoPropertyKey(kLegendScaledHigh), OoLink(&scaledHigh)});
  // The scaled values and both column titles share one flag, so they appear or vanish together.
  for (const int id : {kLegendScaledLow, kLegendScaledHigh, kLegendUnscaledTitle, kLegendScaledTitle})
    links.Add({OoPropertyKey(id, "show"), OoLink(&showScaled)});
}

bool OoEditLegend::Validate(OoControlLinks& links, int what) {
  if (graphData == nullptr || what == 0) return true;
  const OoCompModelStdError* model = ScalingModel(graphData);
  if (what == kLegendDefaultsButton) {
    // The controls are read before the defaults overwrite the texts, and written afterwards so
    // that the dialog shows the new values.
    links.ReadControl(-1);
    const OoFloatRange defaults = graphData->GetShownDefaultColourRange();
    lowText = FormatEnd(defaults.low);
    highText = FormatEnd(defaults.high);
    if (showScaled != 0 && model != nullptr) {
      // Scaling uses the default ends themselves, not the formatted texts, so rounding in the
      // texts does not reach the scaled values here.
      scaledLow = model->ScaleError(defaults.low);
      scaledHigh = model->ScaleError(defaults.high);
    }
    links.WriteControls(-1);
    return true;
  }
  const OoFloatRange current = graphData->GetResponseRange();
  // Refilling comes before the rescaling below, so clearing the low edit when the current low is
  // 0.5 puts the text for 0.5 back and scales from that text.
  if (Trim(lowText).empty()) lowText = FormatEnd(current.low);
  if (Trim(highText).empty()) highText = FormatEnd(current.high);
  if (showScaled != 0 && model != nullptr) {
    if (what == kLegendLowEdit) scaledLow = model->ScaleError(ParseEnd(lowText, current.low));
    if (what == kLegendHighEdit) scaledHigh = model->ScaleError(ParseEnd(highText, current.high));
  }
  return true;
}

OoFloatRange EditLegendRange(wxWindow* parent, const OoFilter* filter, const OoFloatRange& current,
                             OoModelGraphData* data, double scaledLow, double scaledHigh, bool* accepted) {
  // Cleared at the start so that the cancel path below leaves it false.
  if (accepted != nullptr) *accepted = false;
  OoEditLegend editor(filter, data);
  editor.lowText = editor.FormatEnd(current.low);
  editor.highText = editor.FormatEnd(current.high);
  editor.scaledLow = scaledLow;
  editor.scaledHigh = scaledHigh;
  // Both scaled ends and a model are required; with one missing, the column stays hidden and
  // Validate skips the scaling.
  editor.showScaled =
      !IsMissing(scaledLow) && !IsMissing(scaledHigh) && data != nullptr && ScalingModel(data) != nullptr ? 1 : 0;
  if (editor.DoModalWithParent(parent, kOkCancelHelp) != 1) return current;
  if (accepted != nullptr) *accepted = true;
  // Each end falls back by itself: with a current range of 1 to 5, a low text of "abc" and a high
  // end read as 8 give 1 to 8.
  return OoFloatRange{editor.ParseEnd(editor.lowText, current.low), editor.ParseEnd(editor.highText, current.high)};
}

void InstallLegendEditor() {
  SetLegendEditor([](wxWindow* parent, const OoFilter* format, const OoFloatRange& range, OoModelGraphData* data,
                     double scaledLow, double scaledHigh) -> std::optional<OoFloatRange> {
    bool accepted = false;
    const OoFloatRange edited = EditLegendRange(parent, format, range, data, scaledLow, scaledHigh, &accepted);
    // An empty result marks a cancel, which the returned range alone could not tell from an OK
    // that changed nothing.
    if (!accepted) return std::nullopt;
    return edited;
  });
}
