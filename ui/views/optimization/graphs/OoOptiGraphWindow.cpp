/*
 * Shows an optimization's solutions and criteria as model graphs. Two things steer it: the current
 * solution, which becomes the factor point, and the graph criterion, an index that
 * SelectGraphResponse turns into settings of the graph data. The constructor brings both up to
 * date when the window is made, and Notify does so when the solution selector or the response list
 * changes. m_applied holds the last criterion accepted, so a refused choice can be put back.
 */
#include "ui/views/optimization/graphs/OoOptiGraphWindow.h"

#include "design/object/OoDesign.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponseInfo.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "ui/views/optimization/OoOptiClient.h"

#include <utility>
#include <vector>

namespace {

bool Is3DMethod(int method) { return method == kGraph3D || method == kGraph3DMixMix || method == kGraph3DMixMixProc; }

// Runs in the base class's initializer, before the constructor body can test for missing graph
// data, so it has to accept null itself.
OoDesign* DesignOf(const std::shared_ptr<OoModelGraphData>& data) { return data ? data->GetDesign() : nullptr; }

}  // namespace

// The solution is followed only when the results changed or another solution became current since
// lastFollowed was written; otherwise the factor point stays where it was. The integer belongs to
// the caller and has to outlive the window, as Notify writes through it too.
OoOptiGraphWindow::OoOptiGraphWindow(wxWindow* parent, OoOptiClient* client, std::shared_ptr<OoOptimization> shown,
                                     std::shared_ptr<OoModelGraphData> graphData, int* lastFollowed)
    : OoModelGraphWindow(parent, graphData, nullptr, DesignOf(graphData), nullptr),
      m_client(client),
      m_optimization(std::move(shown)),
      m_lastFollowed(lastFollowed) {
  if (!m_optimization || !m_graphData) return;
  OoOptimization& optimization = *m_optimization;
  OoModelGraphData& data = *m_graphData;
  if (data.GetDesirabilityFn() == nullptr) data.SetDesirabilityFn(&optimization.GetDesirabilityFn());
  m_applied = optimization.GetGraphCriterion();
  const int current = optimization.GetCurrentSolution();
  // Without a shared record the value is -1, so any solution with an index from 0 up counts as
  // new.
  const int followed = m_lastFollowed != nullptr ? *m_lastFollowed : -1;
  if (optimization.HaveResultsChanged() || current != followed) {
    if (m_lastFollowed != nullptr) *m_lastFollowed = current;
    const int count = optimization.GetSolutionCount();
    if (current >= 0 && current < count) {
      // The flags only grow here, which keeps SetFactorPoint's index in range; Notify fits them to
      // the exact count.
      if (data.GetFlags().size() < static_cast<std::size_t>(count)) data.SetFlagCount(static_cast<std::size_t>(count));
      SetFactorPoint(optimization.GetSolution(current).point, current);
      const int n = optimization.CountCriteria(kFilterResponseModels);
      // Criterion -2 becomes the all-responses index n when n + 1 rows are within the limit.
      // Otherwise it stays -2, which SelectGraphResponse refuses without touching the data.
      if (optimization.GetGraphCriterion() == -2 && n + 1 <= kMostAllResponsesRows) optimization.SetGraphCriterion(n);
      SelectGraphResponse(optimization.GetGraphCriterion());
    }
    // Cleared even when no valid solution was current, so the next window does not take the same
    // results for new ones.
    optimization.ClearResultsChanged();
  }
  m_applied = optimization.GetGraphCriterion();
  // A standard error graph that does not show the model scale is replaced by the graph of the
  // response's own criterion.
  if (data.GetResponseKind() == kShowStdError && !data.ShowsModelScale()) {
    MapToResponseCriterion();
    if (SelectGraphResponse(optimization.GetGraphCriterion())) m_applied = optimization.GetGraphCriterion();
  }
  // The strip was made before this window: its list shows the index applied.
  ShowListIndex(m_applied);
}

int OoOptiGraphWindow::GetHelpId() {
  // Has to come before the desirability test: the all-responses display also sets the kind to
  // desirability and would otherwise get that help page.
  if (m_graphData && m_graphData->ShowsAllResponses()) return kOptiAllResponsesHelpId;
  if (m_graphData && m_graphData->GetResponseKind() == kShowDesirability) return kOptiDesirabilityHelpId;
  return OoModelGraphWindow::GetHelpId();
}

// List entries lie one above the criterion index: desirability, -1, is entry 0 and criterion 0 is
// entry 1.
void OoOptiGraphWindow::ShowListIndex(int index) {
  if (m_client != nullptr) m_client->SetValue(OoPropertyKey(kOptiResponseListId, 0), OoValue(index + 1));
}

// With n = 3 response criteria, -1 selects desirability, 0 to 2 a single criterion, and 3 or more
// all responses. The index is stored as graph criterion only on success; a refusal returns false
// and leaves the graph data as it was.
bool OoOptiGraphWindow::SelectGraphResponse(int index) {
  if (!m_optimization || !m_graphData || index < -1) return false;
  OoOptimization& optimization = *m_optimization;
  OoModelGraphData& data = *m_graphData;
  const int n = optimization.CountCriteria(kFilterResponseModels);
  if (index == -1) {
    data.SetShowsAllResponses(false);
    data.SetResponseKind(kShowDesirability);
    data.SetResponse(-1);
  } else if (index < n) {
    data.SetShowsAllResponses(false);
    const OoOptiCriterion& criterion = optimization.GetCriterion(index, kFilterResponseModels);
    int kind = kShowPrediction;
    if (criterion.GetKind() == kCriterionPoe) kind = kShowPoe;
    if (criterion.GetKind() == kCriterionStdError) kind = kShowStdError;
    data.SetResponseKind(kind);
    data.SetResponse(criterion.GetResponse() ? criterion.GetResponse()->index : -1);
    // Without a valid function this returns at once and the ranges keep their earlier values.
    ComputeGraphResponseRanges(data, data.GetPoeFunction().get());
  } else {
    // All responses cannot be drawn by a 3D method, so the list goes back to the last accepted
    // index before the message appears.
    if (Is3DMethod(data.GetGraphMethod())) {
      ShowListIndex(m_applied);
      OoMessageBoxRequest box;
      box.text = kAllResponses2DOnlyText;
      box.buttonKind = -1;
      box.parent = GetPeer();
      DisplayMessageBox(box);
      return false;
    }
    data.SetShowsAllResponses(true);
    data.SetResponseKind(kShowDesirability);
    data.SetResponse(-1);
  }
  optimization.SetGraphCriterion(index);
  return true;
}

void OoOptiGraphWindow::ComputeGraphResponseRanges(OoModelGraphData& data, OoFn* function) {
  if (function == nullptr || !function->IsValid() || function->IsEmpty()) return;
  OoFloatRange& original = data.GetPoeRange(false);
  OoFloatRange& transformed = data.GetPoeRange(true);
  // Both ranges start inverted, so the first value found sets low and high together. With no
  // usable value a range stays inverted.
  original = OoFloatRange{kMissingValue, -kMissingValue};
  transformed = OoFloatRange{kMissingValue, -kMissingValue};
  const auto widen = [](OoFloatRange& range, double value) {
    if (IsMissing(value)) return;
    if (value < range.low) range.low = value;
    if (value > range.high) range.high = value;
  };
  // Evaluate depends on a global mode, so the points are run once in the present mode and once in
  // the other. Starting from 1, the first pass fills the original range and the second, in mode 0,
  // the transformed one. The mode is put back at the end because other code reads it too.
  const int previous = GetResponseScaleMode();
  const int other = previous == 0 ? 1 : 0;
  // The global scale mode says which scale the function reports on: 1 the
  // original, 0 the transformed.
  const OoFloatArrayArray points = data.GetDesignPoints(false);
  for (const OoFloatArray& point : points) widen(previous == 1 ? original : transformed, function->Evaluate(point));
  SetResponseScaleMode(other);
  for (const OoFloatArray& point : points) widen(other == 1 ? original : transformed, function->Evaluate(point));
  SetResponseScaleMode(previous);
}

// Moves the graph criterion from, say, a standard error criterion to the criterion of the same
// response. If any step finds nothing, the graph criterion stays unchanged.
void OoOptiGraphWindow::MapToResponseCriterion() {
  if (!m_optimization) return;
  OoOptimization& optimization = *m_optimization;
  const int index = optimization.GetGraphCriterion();
  if (index < 0 || index >= optimization.CountCriteria(kFilterResponseModels)) return;
  const OoOptiCriterion& selected = optimization.GetCriterion(index, kFilterResponseModels);
  if (!selected.GetResponse()) return;
  const OoOptiCriterion* response = optimization.FindResponseCriterion(selected.GetResponse()->index);
  if (response == nullptr) return;
  // The graph criterion counts within the filtered list, so the position is looked up with the
  // same filter.
  const int position = optimization.GetCriterionPosition(*response, kFilterResponseModels);
  if (position >= 0) optimization.SetGraphCriterion(position);
}

// Widens the view only where needed: an axis whose shown range already holds the solution's value
// keeps the user's range, and the others take the optimization's range for that factor.
void OoOptiGraphWindow::FitAxesToSolution() {
  if (!m_optimization || !m_graphData) return;
  OoOptimization& optimization = *m_optimization;
  const int current = optimization.GetCurrentSolution();
  if (current < 0 || current >= optimization.GetSolutionCount()) return;
  const OoFloatArray& point = optimization.GetSolution(current).point;
  OoFactorSettings& settings = m_graphData->GetFactorSettings();
  for (int slot = 0; slot < 4; ++slot) {
    // A slot may have no factor, and the point, the settings and the ranges may differ in length,
    // so the index is checked against each before use.
    const int factor = settings.GetAxisFactor(slot);
    if (factor < 0 || static_cast<std::size_t>(factor) >= point.size() ||
        static_cast<std::size_t>(factor) >= settings.GetFactorCount())
      continue;
    const auto i = static_cast<std::size_t>(factor);
    const OoFloatRange shown(settings.GetRangeLow(i), settings.GetRangeHigh(i));
    if (shown.Locate(point[i]) == 1) continue;
    std::vector<std::pair<double, double>> ranges;
    optimization.CopyFactorRanges(ranges);
    if (i >= ranges.size() || i >= optimization.GetFactorRangeCount()) continue;
    settings.SetFactorRange(i, OoFloatRange(ranges[i].first, ranges[i].second));
    const OoOptiFactorRange& range = optimization.GetFactorRange(factor);
    m_graphData->SetAxisRange(range.low, range.high, factor);
  }
}

// For a new solution the flags and axes are fitted first, then the point is set, and the broadcast
// comes last so that listeners find everything in place.
void OoOptiGraphWindow::Notify(const OoPropertyKey& key) {
  if (!m_optimization || !m_graphData) return;
  OoOptimization& optimization = *m_optimization;
  if (key.id == kOptiSelectorId) {
    const int current = optimization.GetCurrentSolution();
    if (m_lastFollowed != nullptr) *m_lastFollowed = current;
    const auto count = static_cast<std::size_t>(optimization.GetSolutionCount());
    if (m_graphData->GetFlags().size() != count) m_graphData->SetFlagCount(count);
    FitAxesToSolution();
    if (current >= 0 && current < optimization.GetSolutionCount())
      SetFactorPoint(optimization.GetSolution(current).point, current);
    Broadcast(kGraphMsgFactorSettings, nullptr);
    return;
  }
  if (key.id == kOptiResponseListId) {
    // The list has already written its choice into the optimization when this runs, so a refusal
    // has to restore the last accepted criterion there as well.
    if (!SelectGraphResponse(optimization.GetGraphCriterion())) {
      optimization.SetGraphCriterion(m_applied);
      return;
    }
    m_applied = optimization.GetGraphCriterion();
    BuildGraphs();
    if (m_graphData->GetResponseKind() == kShowStdError && !m_graphData->ShowsModelScale()) {
      MapToResponseCriterion();
      ShowListIndex(optimization.GetGraphCriterion());
      // Handles the same key again so that the mapped criterion is selected, recorded and drawn;
      // returning here leaves the response broadcast to that inner call.
      Notify(key);
      return;
    }
    Broadcast(kMsgGraphResponseChanged, nullptr);
    return;
  }
  OoModelGraphWindow::Notify(key);
}
