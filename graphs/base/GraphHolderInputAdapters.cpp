// The graph holder's input (drawing/): the mouse with its capture by one
// graph, the wheel, scroll and keys of the only graph, the clicks and the
// menu of the legend panel, and the replacement of the graphs a graph asked
// for while it handled an event. These reach into the graphs and their
// data, which live in this folder.
#include "design/object/OoDesign.h"
#include "drawing/export/Clipboard.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoCompModelStdError.h"

#include <string>
#include <vector>

namespace {

inline constexpr int kCommandCopyLegendText = 101;
// The graph text element of the program-name line.
inline constexpr int kProgramNameElement = 15;

bool HoldsPoint(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// What a left press in the legend panel hit; a later entry wins over an
// earlier one of its kind.
struct LegendHit {
  int factor = -1;
  int response = -1;
  bool colourBar = false;
  int run = -1;
  bool programName = false;
  bool Any() const { return factor >= 0 || response >= 0 || colourBar || run >= 0 || programName; }
};

LegendHit FindLegendHit(const OoLegendEntryList& legend, const OoPoint& p) {
  LegendHit hit;
  const std::vector<OoLegendEntry>& entries = legend.GetEntries();
  const std::vector<OoRect>& rects = legend.GetEntryRects();
  int factors = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool on = i < rects.size() && HoldsPoint(rects[i], p);
    switch (entries[i].kind) {
      case kLegendFactor:
        if (on) hit.factor = factors;
        ++factors;
        break;
      case kLegendOverlayResponse:
        if (on) hit.response = entries[i].extra;
        break;
      case kLegendRangeBar:
        if (on) hit.colourBar = true;
        break;
      case kLegendRunComment:
        if (on) hit.run = entries[i].extra;
        break;
      case kLegendProgramName:
        if (on) hit.programName = true;
        break;
      default:
        break;
    }
  }
  return hit;
}

// The colour-range dialog on the shown kind's range, with the standard
// errors of its ends when the legend shows standard error; the range the
// user set is stored. False when cancelled.
bool EditColourRange(OoModelGraphData& data, void* window) {
  const OoFloatRange range = data.GetResponseRange();
  double lowExtra = kMissingValue;
  double highExtra = kMissingValue;
  if (data.UsesStdErrorColours()) {
    if (const auto& model = data.GetStdErrorFunction()) {
      lowExtra = model->ScaleError(range.low);
      highExtra = model->ScaleError(range.high);
    }
  }
  const OoRef<OoFilter> format = data.GetAxisFormat(-1, true);
  const std::optional<OoFloatRange> edited =
      EditLegendPosition(window, format.Get(), range, &data, lowExtra, highExtra);
  if (!edited) return false;
  data.SetShownColourRange(*edited);
  return true;
}

// A click on an overlay response: picked again, it sets the repeat flag;
// another response becomes the picked one.
void PickOverlayResponse(OoGraphHighlight& highlight, int response) {
  if (response == highlight.response) {
    highlight.repeat = 1;
  } else {
    highlight.response = response;
    highlight.repeat = 0;
    highlight.value = kMissingValue;
  }
}

// The run's comment in the text editor; false when cancelled or when the
// run is not one of the design's.
bool EditRunComment(OoDesign* design, int run, void* window) {
  if (!design || run >= design->GetRunCount()) return false;
  const std::optional<std::string> text = EditPlainGraphText(window, design->GetRunComment(run));
  if (!text) return false;
  design->SetRunComment(run, *text);
  return true;
}

bool EditProgramName(OoModelGraphData& data, void* window) {
  const std::optional<std::string> text =
      EditGraphText(window, data.GetText(kProgramNameElement), data.GetDefaultText(kProgramNameElement));
  if (!text) return false;
  data.SetText(kProgramNameElement, *text);
  return true;
}

// The entries' texts in order, one a line, without a last line end.
std::string JoinLegendTexts(const OoLegendEntryList& legend) {
  std::string text;
  const std::vector<OoLegendEntry>& entries = legend.GetEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += entries[i].text;
  }
  return text;
}

}  // namespace

bool OoGraphHolder::OnMouse(const OoMouseEvent& event) {
  OoMouseEvent copy = event;
  ClientToLogical(copy.point);
  OoGraph* target = m_activeGraph ? m_activeGraph : GraphAtPoint(copy.point);
  if (target) HolderToGraph(copy.point, target);

  if (copy.kind == kMouseLeftPress) m_activeGraph = target;
  if (copy.kind == kMouseLeftRelease) m_activeGraph = nullptr;
  if (m_activeGraph && copy.kind == kMouseRightPress) {
    // The graph that holds the mouse ends its drag before the right press.
    copy.kind = kMouseLeftRelease;
    m_activeGraph->OnMouseEvent(copy);
    copy.kind = kMouseRightPress;
    m_activeGraph = nullptr;
  }
  if (target) {
    PushStateToGraph(target);
    const bool used = target->OnMouseEvent(copy);
    ApplyPendingGraphs();
    return used;
  }
  OoGraph* first = GetFirstGraph();
  if (!m_legendVisible || !first || !InLegendPanel(event.point)) return false;
  PushStateToGraph(first);
  if (event.kind == kMouseLeftPress) return OnLegendClick(event.point);
  if (event.kind == kMouseRightPress) return OnLegendMenu(event.screenPoint);
  return false;
}

bool OoGraphHolder::InLegendPanel(const OoPoint& clientPoint) const {
  OoRect client;
  GetClientRect(client);
  // The panel's width is rounded as the legend is drawn.
  const float width = static_cast<float>(client.Width()) * static_cast<float>(m_legendFraction);
  const int panelWidth = RoundToInt(static_cast<double>(width));
  return clientPoint.x >= 0 && clientPoint.x < panelWidth && clientPoint.y >= 0 && clientPoint.y < client.Height();
}

bool OoGraphHolder::OnLegendClick(const OoPoint& clientPoint) {
  const LegendHit hit = FindLegendHit(m_legend, clientPoint);
  if (!hit.Any()) return false;
  const std::shared_ptr<OoModelGraphData> data = GetFirstGraph()->GetGraphData();
  bool applied = false;
  if (hit.colourBar) {
    if (!data) return false;
    applied = EditColourRange(*data, GetDialogParent()) || applied;
  }
  if (data) {
    OoGraphHighlight& highlight = data->GetHighlight();
    if (hit.factor >= 0) {
      highlight.factor = hit.factor;
      applied = true;
    }
    if (hit.response >= 0 && data->GetResponseKind() == kShowOverlay) {
      PickOverlayResponse(highlight, hit.response);
      applied = true;
    }
    if (hit.run >= 0) applied = EditRunComment(data->GetDesign(), hit.run, GetDialogParent()) || applied;
  }
  const bool programName = hit.programName && data && EditProgramName(*data, GetDialogParent());
  if (applied || programName) {
    Broadcast(kGraphMsgViewChanged, nullptr);
    ApplyPendingGraphs();
  }
  return applied;
}

bool OoGraphHolder::OnLegendMenu(const OoPoint& screenPoint) {
  const std::vector<OoMenuItem> items{{"Copy Legend Text", kCommandCopyLegendText, {}}};
  if (ShowGraphPopupMenu(GetWindow(), items, screenPoint) == kCommandCopyLegendText) {
    ClipboardState state;
    PutTextOnClipboard(state, JoinLegendTexts(m_legend));
  }
  return true;
}

bool OoGraphHolder::OnMouseWheel(const OoMouseEvent& event, const OoPoint& clientPoint) {
  if (!OnlyGraph()) return false;
  OoPoint point = clientPoint;
  ClientToLogical(point);
  OoGraph* graph = GraphAtPoint(point);
  if (!graph) return false;
  HolderToGraph(point, graph);
  const bool used = graph->OnMouseWheel(event, point);
  ApplyPendingGraphs();
  return used;
}

bool OoGraphHolder::OnScroll(int event) {
  OoGraph* graph = OnlyGraph();
  if (!graph) return false;
  const bool used = graph->OnScroll(event);
  ApplyPendingGraphs();
  return used;
}

bool OoGraphHolder::OnKey(const OoGraphKeyEvent& event) {
  OoGraph* graph = OnlyGraph();
  if (!graph) return false;
  const bool used = graph->OnKey(event);
  ApplyPendingGraphs();
  return used;
}

void OoGraphHolder::ApplyPendingGraphs() {
  if (m_pendingGraphs.empty()) return;
  const bool keep = m_activeGraph && m_pendingGraphs.size() == m_graphs.size();
  const int index = IndexOf(m_activeGraph);
  m_layoutMode = m_pendingLayoutMode;
  const std::vector<OoGraph*> pending = m_pendingGraphs;
  SetGraphs(pending);
  m_pendingGraphs.clear();
  if (keep && index >= 0) m_activeGraph = m_graphs[static_cast<std::size_t>(index)];
}
