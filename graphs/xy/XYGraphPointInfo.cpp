// The point information of XY graphs: the values under the pointer gathered
// into a record for the status bar and the views (message 1014), and the
// observed values of the design points there.
#include "graphs/xy/XYGraph.h"

#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/PointData.h"
#include "drawing/elements/TPolyLine.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "model/functions/OoCompModelStdError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// Row numbers of the record. The second number given with a row tells its entries apart: a running
// count for responses, the axis slot for factors, and 0 or the response index for observed values.
constexpr int kObservedRow = 1;
constexpr int kResponseRow = 0;
constexpr int kAxisFactorRow = 12;

// The number filter of the shown response's axis; a default one without data.
OoRef<OoFilter> ResponseAxisFilter(const OoModelGraphData* data) {
  return data ? data->GetAxisFormat(-1, true) : OoRef<OoFilter>();
}

// The label of a shown value by response kind; empty for the kinds that
// show no value row (overlay, FDS).
std::string ResponseRowLabel(int kind, const OoModelGraphData* data) {
  switch (kind) {
    case kShowPrediction:
      return "Prediction";
    case kShowStdError: {
      const OoCompModelStdError* model = data ? data->GetStdErrorFunction().get() : nullptr;
      // The error kind goes in front of "Mean", so without data or an error model the label reads
      // "SE Mean".
      return (model ? model->GetErrorKindText() : std::string("SE")) + " Mean";
    }
    case kShowDesirability:
      return "Desirability";
    case kShowPoe:
      return "POE";
    default:
      return std::string();
  }
}

// The graph methods whose y axis is a factor (the contour graphs).
bool IsContourMethod(int method) { return method == 4 || method == 6 || method == 13; }

}  // namespace

// A series with neither factor nor response values makes GetPointInfo return before it builds a
// record, so nothing is broadcast for the point.
OoLineSeries XYGraph::DeviceToData(const OoPoint& /*point*/) { return OoLineSeries(); }

void XYGraph::GetPointInfo(const OoPoint& point) {
  OoGraphHolder* holder = GetHolder();
  if (!holder) return;
  const OoLineSeries sample = DeviceToData(point);
  const bool hasFactors = !sample.factorValues.empty();
  // A sample with factor values goes on even when its responses are missing; one without them
  // needs a present first response.
  if (!hasFactors && (sample.responseValues.empty() || IsMissing(sample.responseValues[0]))) return;

  const std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  // Holds a key for every row set below, in the order they are added. The helpers append to this
  // same list, so a SetRow without its push_back would leave the list out of step with the record.
  std::vector<OoFlagRowKey> rows;
  const OoModelGraphData* data = GetModelData().get();
  const OoRef<OoFilter> filter = ResponseAxisFilter(data);
  const int kind = GetResponseKind();

  if (hasFactors && kind == kShowPrediction) {
    // The sample's own observed value wins. Only when it is missing are the design points under
    // the pointer looked up and averaged.
    if (IsMissing(sample.observed)) {
      AddObservedRows(sample.transform, *record, point, rows);
    } else {
      record->SetRow(kObservedRow, 0, "Observed", sample.observed, filter);
      rows.push_back(OoFlagRowKey{kObservedRow, 0});
    }
  }

  const std::string label = ResponseRowLabel(kind, data);
  if (!label.empty()) {
    // Counts shown values rather than positions, so missing ones leave no gap: responses {missing,
    // 4.2, 5.0} become entries 0 and 1.
    int n = 0;
    for (std::size_t i = 0; i < sample.responseValues.size(); ++i) {
      const double value = sample.responseValues[i];
      if (IsMissing(value)) continue;
      record->SetRow(kResponseRow, n, label, value, filter);
      rows.push_back(OoFlagRowKey{kResponseRow, n});
      ++n;
    }
  }

  const OoMouseEvent hover = HoverEventAt(point);
  GetPointInfoRows(sample.factorValues, record, hover, rows);

  if (hasFactors) {
    // Contour methods get the interval rows anywhere with factor values. Other methods get them
    // only while the pointer is on a response curve, which takes a search for the graphic there.
    bool intervals = IsContourMethod(GetGraphMethod());
    if (!intervals) {
      const auto curve = std::dynamic_pointer_cast<TPolyLine>(GraphicAtPoint(hover, true));
      intervals = curve && curve->IsResponseCurve();
    }
    if (intervals) AddIntervalInfo(sample.factorValues, *record, rows, kind == kShowStdError);
  }

  OoRect client{};
  holder->GetClientRect(client);
  // The temporary PointData works on the shared record and has to run before the broadcast, which
  // hands the record out. The receivers get a plain pointer without ownership; the local record
  // keeps it alive until this method returns.
  PointData(record).UpdateText(client);
  Broadcast(kGraphMsgPointInfo, record.get());
}

// Adds a row per axis slot that has a factor, looking up the slot's factor number and then that
// factor's value. With factor 3 on slot 1, the entry labelled X2 shows factors[3].
void XYGraph::GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                               const OoMouseEvent& /*event*/, std::vector<OoFlagRowKey>& rows) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || !record) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  static const char* const kLabels[kAxisSlotCount] = {"X1", "X2", "X3", "X4"};
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const int factor = settings.GetAxisFactor(slot);
    // A negative number is a slot without a factor, and a sample may hold fewer values than the
    // settings expect. Skipped slots keep their numbers, so these entries can have gaps, unlike
    // the response rows.
    if (factor < 0 || static_cast<std::size_t>(factor) >= factors.size()) continue;
    const std::size_t i = static_cast<std::size_t>(factor);
    const OoRef<OoFilter> filter = i < settings.filters.size() ? settings.filters[i] : OoRef<OoFilter>();
    record->SetRow(kAxisFactorRow, slot, kLabels[slot], factors[i], filter);
    rows.push_back(OoFlagRowKey{kAxisFactorRow, slot});
  }
}

// Averages the observed responses of the design points drawn at the pointer into one row. Returns
// false and leaves the record alone when there is no data, no point group or no usable value.
bool XYGraph::AddObservedRows(const OoTransform& transform, OoFlagInfo& record, const OoPoint& point,
                              std::vector<OoFlagRowKey>& rows) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return false;
  const auto group = std::dynamic_pointer_cast<OoPointGroup>(GraphicAtPoint(HoverEventAt(point), true));
  if (!group) return false;
  // In scale mode 0 each value is transformed before it is summed, so the row shows the mean of
  // the transformed values: under log10, 10 and 1000 give (1 + 3) / 2 = 2.
  const bool transformed = data->GetScaleMode() == 0;
  double sum = 0.0;
  int count = 0;
  for (const int index : group->PointsAt(point)) {
    if (index < 0) break;
    double value = data->GetPointResponseValue(static_cast<std::size_t>(index));
    // Ends the collection rather than skipping the point, but what was summed so far still counts:
    // 4, 6, missing, 8 gives 5 from two values.
    if (IsMissing(value)) break;
    // A value outside the transformation's domain has no transformed value:
    // it ends the collection as a missing one does.
    if (transformed) value = transform.Transform(value);
    if (IsMissing(value)) break;
    sum += value;
    ++count;
  }
  // Also guards the division by count below.
  if (count == 0) return false;
  const int response = data->GetResponseIndex();
  record.SetRow(kObservedRow, response, count >= 2 ? "Observed (avg)" : "Observed", sum / count,
                ResponseAxisFilter(data.get()));
  rows.push_back(OoFlagRowKey{kObservedRow, response});
  return true;
}
