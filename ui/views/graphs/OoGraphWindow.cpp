/*
 * Connects a desktop window to the graph holder that does the real work. Events come in through
 * the window operations, are put into the form the holder expects and go on to it, and the
 * holder's answer becomes the window's. Two things are kept here instead: the recorded scroll
 * positions, and the text of the study's graph settings, which decides whether the window has
 * edited the study. Nearly every method allows for a missing holder, as there is none once
 * destruction has begun.
 */
#include "ui/views/graphs/OoGraphWindow.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "foundation/text/StatusText.h"
#include "graphs/base/OoGraph.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/store/OoXmlMarkup.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/GraphKeyEvent.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/views/graphs/OoGraphPrintout.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

namespace {

constexpr int kIdlePromptString = 57345;
// Window styles: both scroll bars.
constexpr std::uint32_t kScrollBarStyles = kStyleHScroll | kStyleVScroll;
// The Ctrl key among a wheel's key flags.
constexpr int kWheelControlFlag = 8;

}  // namespace

namespace {

// The graph settings of the open study as its design file writes them.
std::string SavedGraphSettingsText() {
  // A design without graph settings gives the empty text, so settings that first appear while the
  // window is open also count as a difference.
  const OoDesign& design = GetDocument().GetDesign();
  if (!design.graphSettings) return {};
  OoXmlMarkup xml;
  design.graphSettings->WriteXml(xml);
  return xml.GetDoc();
}

}  // namespace

// The settings text is taken here as the baseline that EditsDocument compares with, so changes
// made before the window existed are not charged to it.
OoGraphWindow::OoGraphWindow(wxWindow* parent, const std::string& name)
    : OoPrintableWindow(parent, name), m_holder(std::make_unique<OoWindowGraphHolder>()) {
  AddStyleBits(kScrollBarStyles);
  m_holder->Bind(this);
  m_holder->AddListener(this);
  m_savedSettingsOnEntry = SavedGraphSettingsText();
}

bool OoGraphWindow::EditsDocument() { return SavedGraphSettingsText() != m_savedSettingsOnEntry; }

// The saved state becomes the new baseline; otherwise edits already written to the file would go
// on counting as unsaved.
void OoGraphWindow::OnStudySaved() { m_savedSettingsOnEntry = SavedGraphSettingsText(); }

// reset() clears m_holder before it deletes the holder, so a call that comes back into the window
// during the deletion finds null and does nothing.
OoGraphWindow::~OoGraphWindow() {
  // The graphs go before the window part.
  m_holder.reset();
}

void OoGraphWindow::OnAttached() {
  m_scrollPosition[0] = m_scrollPosition[1] = 0;
  for (int axis = 0; axis < 2; ++axis) SetScrollBarState(*this, axis, 0, kGraphScrollMaximum, kGraphScrollPage, 0);
}

std::vector<OoRect> OoGraphWindow::GetPaletteKeepOutRects() {
  std::vector<OoRect> rects;
  if (m_holder == nullptr || GetPeer() == nullptr || !IsOnScreen(GetPeer())) return rects;
  // The loop works on a copy because the mapping rewrites the rectangle in place.
  for (OoRect rect : m_holder->GetAxesClientRects()) {
    MapRectBetweenWindows(GetPeer(), nullptr, rect);
    rects.push_back(rect);
  }
  return rects;
}

int OoGraphWindow::GetHelpId() {
  // With several graphs no single topic fits, and a topic of 0 means that the graph names none;
  // both cases fall through to the window's own topic.
  if (m_holder && m_holder->GetGraphs().size() == 1) {
    const int topic = m_holder->GetHelpId();
    if (topic != 0) return topic;
  }
  return OoPrintableWindow::GetHelpId();
}

void OoGraphWindow::ApplyScrollEvent(const OoScrollEvent& event) {
  const bool horizontal = event.code >= OoScrollEvent::kHorizontalOffset;
  const int axis = horizontal ? 0 : 1;
  const int code = horizontal ? event.code - OoScrollEvent::kHorizontalOffset : event.code;
  const OoSize client = GetClientSize();
  // Integer division: a client area 450 high gives a step of 56. Horizontal events use the width,
  // so 800 wide gives 100.
  const int step = (horizontal ? client.width : client.height) / 8;
  int& position = m_scrollPosition[axis];
  switch (code) {
    case OoScrollEvent::kLineUp:
    case OoScrollEvent::kPageUp:
      position -= step;
      break;
    case OoScrollEvent::kLineDown:
    case OoScrollEvent::kPageDown:
      position += step;
      break;
    case OoScrollEvent::kThumbPosition:
    case OoScrollEvent::kThumbTrack:
      position = event.position;
      break;
    default:
      // An unknown code leaves before the bar is touched, so neither the record nor the bar
      // changes.
      return;
  }
  SetScrollBarState(*this, axis, 0, kGraphScrollMaximum, kGraphScrollPage, position);
}

// Only the sign of delta counts: one event is one step however large delta is, and 0 is treated as
// away from the user. The position is recorded first, even without a holder, and the same code
// then tells the holder the direction as the event's kind.
bool OoGraphWindow::OnMouseWheel(int flags, int delta, const OoPoint& point, int /*linesPerNotch*/) {
  const bool control = (flags & kWheelControlFlag) != 0;
  OoScrollEvent scroll;
  scroll.axis = control ? 0 : 1;
  if (control)
    scroll.code = delta < 0 ? kWheelTowardsCtrl : kWheelAwayCtrl;
  else
    scroll.code = delta < 0 ? kWheelTowards : kWheelAway;
  ApplyScrollEvent(scroll);
  if (!m_holder) return false;
  // The toolkit hands the wheel's point in client units already.
  OoMouseEvent wheel;
  wheel.kind = scroll.code;
  wheel.control = control ? 1 : 0;
  wheel.point = point;
  return m_holder->OnMouseWheel(wheel, point);
}

bool OoGraphWindow::OnKey(const OoKeyEvent& key) { return m_holder && m_holder->OnKey(ToGraphKeyEvent(key)); }

void OoGraphWindow::Draw(OoDC& dc) {
  if (!m_holder) return;
  const OoSize client = GetClientSize();
  m_holder->Paint(dc, OoRect{0, 0, client.width, client.height});
  // Drawn as laid out, its titles measured: the palettes keep clear of it.
  if (!m_palettesKeptClear) {
    // Set once for each layout, so that ordinary repaints do not keep moving the palettes; OnSize
    // clears it and the next paint places them again.
    m_palettesKeptClear = true;
    OoToolbox::FollowHostsSoon();
  }
}

bool OoGraphWindow::OnSize(const OoRect& /*clientRect*/) {
  if (m_holder) m_holder->Relayout();
  InvalidateWindow(*this, nullptr, true);
  m_palettesKeptClear = false;
  return true;
}

int OoGraphWindow::OnMouse(const OoMouseEvent& event) { return m_holder && m_holder->OnMouse(event) ? 1 : 0; }

// The holder gets the code unchanged, with the horizontal offset still in it, while
// ApplyScrollEvent strips the offset for its own use.
bool OoGraphWindow::OnScroll(const OoScrollEvent& event) {
  ApplyScrollEvent(event);
  return m_holder && m_holder->OnScroll(event.code);
}

bool OoGraphWindow::OnSetCursor(const OoPoint& clientPoint) {
  if (!m_holder) return false;
  OoPoint point = clientPoint;
  // The point is converted twice in place: from client to holder coordinates, which the search for
  // the graph needs, and then to those of the graph found.
  if (!m_holder->ClientToLogical(point)) return false;
  OoGraph* graph = m_holder->GraphAtPoint(point);
  if (graph == nullptr) return false;
  m_holder->HolderToGraph(point, graph);
  // The graph gets the holder's state before the move, so that it handles the point with current
  // values.
  m_holder->PushStateToGraph(graph);
  if (!graph->OnMouseMove(point)) {
    SetGraphCursor(kCursorArrow);
    SetStatusText(kIdlePromptString);
  }
  return true;
}

OoPrintout* OoGraphWindow::CreatePrintout(OoPrintInfo* /*info*/) {
  if (!m_holder) return nullptr;
  return new OoGraphPrintout(this, m_holder->CreatePrintout(GetPeer()));
}

void OoGraphWindow::ExportToFile(int commandId, const std::string& path) {
  if (m_holder) m_holder->Export(commandId, path);
}

void OoGraphWindow::OnViewCommand(int commandId) {
  if (m_holder) m_holder->OnCommand(commandId);
}

void OoGraphWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  if (state.id == kExportGraphCommand) {
    if (!m_holder) return;
    // The holder decides about the export item. Its text is taken over only when it has set one,
    // so the caller's text otherwise stays.
    OoCommandState exportState{state.id, false, false, {}};
    m_holder->UpdateExportCommand(exportState);
    state.enabled = exportState.enabled;
    if (exportState.textSet) state.text = exportState.text;
  } else if (IsEditCommand(state.id)) {
    // This also turns off edit commands other than Copy, whatever state the caller gave them.
    state.enabled = m_holder && state.id == kCopyCommand;
  } else {
    // Not the window's command: its state stays as the caller set it.
    return;
  }
  WriteCommandUpdate(state, update);
}

void OoGraphWindow::OnMessage(std::uint16_t /*id*/, void* /*parameter*/) {}

void OoGraphWindow::SetGraph(OoGraph* graph) {
  if (m_holder) m_holder->SetGraph(graph);
}

void OoGraphWindow::SetPendingGraph(OoGraph* graph) {
  if (m_holder) m_holder->SetPendingGraph(graph);
}

void OoGraphWindow::SetGraphs(const std::vector<OoGraph*>& graphs) {
  if (m_holder) m_holder->SetGraphs(graphs);
}

void OoGraphWindow::SetPendingGraphs(const std::vector<OoGraph*>& graphs) {
  if (m_holder) m_holder->SetPendingGraphs(graphs);
}

void OoGraphWindow::SetLayoutMode(int mode) {
  if (m_holder) m_holder->SetLayoutMode(mode);
}

void OoGraphWindow::SetPendingLayoutMode(int mode) {
  if (m_holder) m_holder->SetPendingLayoutMode(mode);
}

OoGraph* OoGraphWindow::GetFirstGraph() const { return m_holder ? m_holder->GetFirstGraph() : nullptr; }

int OoGraphWindow::GetGraphCount() const { return m_holder ? static_cast<int>(m_holder->GetGraphs().size()) : 0; }

// The list of graphs may contain null entries, which are passed over.
void OoGraphWindow::ReleaseGraphState() {
  if (!m_holder) return;
  for (OoGraph* graph : m_holder->GetGraphs())
    if (graph != nullptr) graph->RestoreDisplayState();
}
