/*
 * Links the trace direction and the end-point switch of a model graph to the controls of a tool
 * page. The page template follows from the ShowOrtho preference and the data's options. Validate
 * then writes each edit to the shared graph data and, for the end points, to the graph preferences
 * as well. Without graph data no links are made and a change is accepted with no effect.
 */
#include "ui/views/graphs/OoTraceChoices.h"

#include "foundation/values/OoValue.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <utility>

namespace {

constexpr int kOrthoWithEndPoints = 5385;
constexpr int kOrthoDirectionsOnly = 5268;
constexpr int kWithEndPoints = 5402;
constexpr int kDirectionsOnly = 5401;

bool ShowOrthoPreference() { return GetMathPrefs().GetFlag(OoMathPrefs::kShowOrtho); }

}  // namespace

OoTraceChoices::OoTraceChoices(std::shared_ptr<OoModelGraphData> data)
    : OoSmartObject("Trace Graph", kOrthoWithEndPoints), graphData(std::move(data)), showOrtho(ShowOrthoPreference()) {
  if (graphData) showEndPoints = graphData->GetShowTraceEndPoints() ? 1 : 0;
  // The base class is built before graphData is set, so it gets a provisional template, and the
  // fitting one can be chosen only here.
  dialogId = ChooseTraceTemplate();
}

int OoTraceChoices::ChooseTraceTemplate() const {
  // Missing data counts as offering the end-point options. With ShowOrtho on and
  // hideEndPointOptions set, endPoints is false and the answer is 5268.
  const bool endPoints = !graphData || !graphData->GetOptions().hideEndPointOptions;
  if (ShowOrthoPreference()) return endPoints ? kOrthoWithEndPoints : kOrthoDirectionsOnly;
  return endPoints ? kWithEndPoints : kDirectionsOnly;
}

void OoTraceChoices::DefineLinks(OoControlLinks& links) {
  if (!graphData) return;
  OoModelGraphOptions& options = graphData->GetOptions();
  // The directions share one field, which holds the id of the chosen control.
  links.Add({OoPropertyKey(kTraceCox), OoLink(&options.viewOptionR)});
  links.Add({OoPropertyKey(kTracePiepel), OoLink(&options.viewOptionR)});
  if (showOrtho != 0) links.Add({OoPropertyKey(kTraceOrthogonal), OoLink(&options.viewOptionR)});
  links.Add({OoPropertyKey(kTraceShowEndPoints), OoLink(&showEndPoints)});
  links.Add({OoPropertyKey(kTraceShowEndPoints, "enab"), OoLink(&options.traceEndPointsEnabled)});
}

bool OoTraceChoices::Validate(OoControlLinks& /*links*/, int what) {
  if (!graphData) return true;
  OoModelGraphOptions& options = graphData->GetOptions();
  // The control id is itself the stored direction, so what = 106 sets viewOptionR to 106.
  // Orthogonal counts only under the same condition that linked it in DefineLinks.
  if (what == kTraceCox || what == kTracePiepel || (what == kTraceOrthogonal && showOrtho != 0))
    options.viewOptionR = what;
  if (what == kTraceShowEndPoints) {
    // showEndPoints is this object's own copy, so a change reaches the graph only through this
    // call.
    graphData->SetShowTraceEndPoints(showEndPoints != 0);
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowTraceEndPts, OoValue(showEndPoints != 0 ? 1 : 0));
  }
  return true;
}

OoSmartToolPage* OoTraceChoices::CreateDialog(wxWindow* parent) {
  dialogId = ChooseTraceTemplate();
  return new OoTraceChoicesDlg(*this, parent, dialogId);
}

void OoTraceChoices::ResetTraceReference() {
  if (graphData) graphData->SetTraceReference(graphData->GetFactorSettings().referenceLevels);
}

OoTraceChoicesDlg::OoTraceChoicesDlg(OoTraceChoices& choices, wxWindow* parent, int dialogId)
    : OoSmartToolPage(choices, parent, dialogId) {}
