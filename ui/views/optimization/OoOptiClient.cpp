/*
 * Puts a strip with a solution selector and a response list above a content window, and ties the
 * strip to a shared optimization. Child windows are made in OnAttached, once there is a peer to
 * hold them, and the strip's height and places come from two free functions that work on measures
 * alone. A choice in the strip reaches OoOptiClient::Notify, which writes it into the optimization
 * before passing the notification on. Printing, export, keys, help and view commands go to the
 * content window when there is one.
 */
#include "ui/views/optimization/OoOptiClient.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/TextMeasurement.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/DesktopUtilities.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kListLabel = "  Response: ";
// Sets the width of the response list. The real names are not measured, so a longer one does not
// widen the strip.
constexpr const char* kWidestListText = "Very Long response";
constexpr const char* kSelectorHeading = "Solutions";

void CentredText(OoDC& dc, const std::string& text, const OoRect& rect, const OoFontSpec& font) {
  DCImp& imp = dc.BackEnd();
  dc.SetFont(font);
  imp.SetTextColor(SystemColor(kSysColorButtonText));
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.DrawText(text, rect, false);
}

// A strip too small for its parts gives them no room rather than a
// negative size.
OoRect NotInverted(OoRect rect) {
  // The left and top edges hold: a left of 10 with a right of 4 becomes an empty rect at 10.
  rect.right = std::max(rect.left, rect.right);
  rect.bottom = std::max(rect.top, rect.bottom);
  return rect;
}

}  // namespace

// ---------------------------------------------------------------- layout

int OptiStripHeight(int clientWidth, const OoOptiStripMeasures& measures) {
  int width = measures.selector.width;
  if (measures.showList) width += measures.list.width + measures.labelWidth;
  int height = measures.selector.height;
  // The selector's height counts a horizontal scroll bar, which is taken off when all parts fit
  // side by side. A selector of 500 by 60 with a list of 120 and a label of 80 needs 700; in a
  // client 800 wide with a 17-pixel bar the strip is 43 high plus its two margins.
  if (width < clientWidth) height -= measures.scrollBarHeight;
  return height + 2 * kOptiStripMargin;
}

OoOptiStripPlaces LayoutOptiStrip(const OoRect& strip, const OoOptiStripMeasures& measures) {
  const int width = strip.Width();
  const int a = measures.selector.width;
  const int b = measures.showList ? measures.labelWidth + measures.list.width : 0;
  const bool narrow = width < a + b;
  // The label and list keep their width and the selector gives way: in a strip of 600 with a = 500
  // and b = 200 the selector gets 400 and has to scroll.
  int c = narrow ? width - b : a;
  // When the label and list alone are too wide, the selector keeps one pixel. Its margins can then
  // turn the rect inside out, which OnSize straightens with NotInverted.
  if (c < 0) c = 1;
  const int x = strip.left;
  OoOptiStripPlaces places;
  places.selector = OoRect{x + kOptiStripMargin, strip.top + kOptiStripMargin, x + c - kOptiStripMargin,
                           strip.bottom - kOptiStripMargin};
  // In a narrow strip the label ends above the height of the scroll bar, so its text is centred
  // beside the numbers and not beside numbers and bar together.
  places.label =
      OoRect{x + c, strip.top, x + c + measures.labelWidth, strip.bottom - (narrow ? measures.scrollBarHeight : 0)};
  // The bottom includes room for the dropped part of the list; OnSize cuts it back when the
  // control reports a smaller height of its own.
  places.list = OoRect{x + c + measures.labelWidth + kOptiStripMargin, strip.top + 4, x + c + b - kOptiStripMargin,
                       strip.bottom - kOptiStripMargin + kOptiListDropHeight};
  return places;
}

// ---------------------------------------------------------------- the selector

OoHorzPointView::OoHorzPointView(wxWindow* parent, int solutionCount, int currentSolution)
    : OoGridView(parent, kOptiSelectorId, std::max(0, solutionCount), 1, "OoHorzPointView") {
  AddStyleBits(kStyleHScroll | kStyleVScroll);
  const OoFontSpec& font = GetControlFont();
  // Three digits set the cell width, so solutions up to 999 fit and all columns are equally wide.
  const OoSize number = MeasureTextInFont("100", font);
  const OoSize cell{number.width + 14, number.height + 6};
  const int heading = MeasureTextInFont(kSelectorHeading, font).width + 6;
  // Each solution is a column in a single row, so a column index is also a solution index. A
  // negative count gives an empty grid.
  Controller().GetLayout().ResetLayout(OoSize{std::max(0, solutionCount), 1}, cell, cell, OoRect{0, 0, 1, 1});
  Controller().SetHeaderValues(heading, 0, true, 0);
  // The grid keeps a current cell even when no solution is chosen, so m_noCurrent records that
  // case separately. A current solution of -1, or one past the end, sets it, and DrawCell then
  // highlights nothing.
  if (currentSolution >= 0 && currentSolution < solutionCount)
    Controller().SetCurrentCell(OoGridCell{currentSolution, 0});
  else
    m_noCurrent = true;
}

int OoHorzPointView::OnMouse(const OoMouseEvent& event) {
  // Both are read before the base class handles the event, because it can move the current cell
  // and clear the flag through CurrentCellChanged.
  const int before = Controller().GetCurrentCell().column;
  const bool none = m_noCurrent;
  const int answer = OoGridView::OnMouse(event);
  // A flag that is now clear means the grid has seen a change itself. If nothing was chosen and
  // the grid's current cell is column 0, a press on solution 1 is no change to the grid and gets
  // past this line.
  if (!none || !m_noCurrent || event.kind != kMouseLeftPress) return answer;
  // The press fell on the cell that was current already: no change was
  // told, so the choice is told here.
  const OoRect cell = GetCellRect(before);
  if (cell.IsEmpty() || event.point.x < cell.left || event.point.x >= cell.right || event.point.y < cell.top ||
      event.point.y >= cell.bottom)
    return answer;
  // Cleared before the repaint and the notification, so that both already find the solution
  // chosen.
  m_noCurrent = false;
  InvalidateWindow(*this, nullptr, false);
  Notify(OoPropertyKey(GetControlId(), PropertyTag("curs")));
  return answer;
}

void OoHorzPointView::CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) {
  // OnMouse relies on this to tell a real change of cell from a press that changed nothing.
  m_noCurrent = false;
  OoGridView::CurrentCellChanged(newCell, oldCell);
}

OoRect OoHorzPointView::GetCellRect(int column) const { return layout->GetCellRect(column, 0); }

void OoHorzPointView::DrawNumber(OoDC& dc, const OoRect& rect, int column) {
  char text[16];
  // Columns count from 0 and the solutions shown from 1.
  std::snprintf(text, sizeof text, "%d", column + 1);
  CentredText(dc, text, rect, GetControlFont());
}

void OoHorzPointView::DrawCell(OoDC& dc, const OoGridCell& cell) {
  const OoRect rect = layout->GetCellRect(cell.column, cell.row);
  if (rect.IsEmpty()) return;
  // The current solution stands out whether or not the strip has the focus.
  if (!m_noCurrent && cell.column == Controller().GetCurrentCell().column) {
    DrawCursorCell(dc, cell);
    return;
  }
  dc.DrawBevelFrame(rect);
  DrawNumber(dc, rect, cell.column);
}

void OoHorzPointView::DrawCursorCell(OoDC& dc, const OoGridCell& cell) {
  const OoRect rect = layout->GetCellRect(cell.column, cell.row);
  // Checked again although DrawCell has done so, since this method can also be called directly.
  if (rect.IsEmpty()) return;
  dc.FillGradientRect(rect);
  DrawNumber(dc, rect, cell.column);
}

void OoHorzPointView::DrawCorner(OoDC& dc, const OoRect& rect) {
  if (rect.IsEmpty()) return;
  dc.DrawBevelFrame(rect);
  CentredText(dc, kSelectorHeading, rect, GetControlFont());
}

// Without a column-heading row the corner has no height: the row heading
// carries the title.
void OoHorzPointView::DrawRowHeader(OoDC& dc, int, const OoRect& rect) { DrawCorner(dc, rect); }

bool OoHorzPointView::CanStartDrag(int, const OoPoint&) { return false; }

// ---------------------------------------------------------------- the strip

OoOptiSolTool::OoOptiSolTool(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, int currentSolution,
                             bool showResponseList)
    : OoWindow(parent, nullptr, "OoOptiSolTool"),
      m_optimization(std::move(optimization)),
      m_currentSolution(currentSolution),
      m_label(kListLabel),
      m_showResponseList(showResponseList ? 1 : 0),
      m_font(GetControlFont()) {
  // Measured from the font and not from the controls, so that Measures can give the list and label
  // sizes independently of the child windows.
  m_listSize = MeasureTextInFont(kWidestListText, m_font);
  m_listSize.width += VerticalScrollThumbHeight();
  m_labelWidth = MeasureTextInFont(m_label, m_font).width;
}

void OoOptiSolTool::OnAttached() {
  OoWindow::OnAttached();
  wxWindow* peer = GetPeer();
  if (peer == nullptr) return;
  // The tests for null let a second call keep the parts that exist and make just the ones that are
  // absent.
  if (m_selector == nullptr) {
    const int count = m_optimization ? m_optimization->GetSolutionCount() : 0;
    m_selector = new OoHorzPointView(peer, count, m_currentSolution);
    m_selector->SetListener(this);
    // CreateWnd answers 0 on failure. The object is then deleted and the pointer cleared, and the
    // other methods carry on as if the strip had no selector.
    if (m_selector->CreateWnd(nullptr) == 0) {
      delete m_selector;
      m_selector = nullptr;
    }
  }
  if (m_responseList == nullptr) {
    m_responseList = OoControlFactory::Instance().CreateDropListBox(peer, kOptiResponseListId);
    if (m_responseList != nullptr && m_responseList->CreateWnd(nullptr) == 0) {
      delete m_responseList;
      m_responseList = nullptr;
    }
  }
  // Has to follow the creation of the list: it fills and shows the list, or hides it, according to
  // the flag stored by the constructor.
  ShowResponseList(m_showResponseList != 0);
}

void OoOptiSolTool::ShowResponseList(bool flag) {
  // Stored before the test for a list, so a call made before the window exists still counts when
  // OnAttached runs. The list is not placed here; OnSize does that, and skips a hidden list.
  m_showResponseList = flag ? 1 : 0;
  if (m_responseList == nullptr) return;
  if (!flag) {
    ShowWnd(*m_responseList, 0);
    return;
  }
  SetWindowFont(*m_responseList, m_font);
  std::string choices = "Desirability";
  if (m_optimization) {
    std::vector<std::string> names;
    m_optimization->GetCriterionNames(names, kFilterResponseModels);
    // Entries are separated by "|": two responses R1 and R2 give "Desirability|R1|R2|All
    // Responses".
    for (const std::string& name : names) choices += "|" + name;
  }
  choices += "|All Responses";
  m_responseList->SetValue(OoPropertyKey("list"), OoValue(choices));
  // The graph criterion is one less than the entry's index: -1 is "Desirability", 0 the first
  // response, and with two responses 2 is "All Responses". OoOptiClient::Notify subtracts the 1
  // again, so the order of the entries and both conversions have to stay in step.
  const int graph = m_optimization ? m_optimization->GetGraphCriterion() : -1;
  m_responseList->SetValue(OoPropertyKey(0), OoValue(graph + 1));
  ShowWnd(*m_responseList, 1);
}

OoOptiStripMeasures OoOptiSolTool::Measures() const {
  OoOptiStripMeasures measures;
  // Asked with no room given. PlaceParts replaces this size with one for the real client area
  // before it computes the strip's height.
  if (m_selector != nullptr) measures.selector = m_selector->GetPreferredSize(OoSize{0, 0});
  // A list that could not be created counts as hidden, so no room is kept for it or its label.
  measures.showList = m_showResponseList != 0 && m_responseList != nullptr;
  measures.list = m_listSize;
  measures.labelWidth = m_labelWidth;
  measures.scrollBarHeight = HorizontalScrollBarHeight();
  return measures;
}

bool OoOptiSolTool::OnSize(const OoRect& clientRect) {
  const OoOptiStripPlaces places = LayoutOptiStrip(clientRect, Measures());
  if (m_selector != nullptr) m_selector->SetBounds(NotInverted(places.selector), true);
  // The label is painted by Draw and is not a window, so its place is kept here and the strip is
  // repainted below whenever the size changes.
  m_labelRect = places.label;
  if (m_responseList != nullptr && m_showResponseList != 0) {
    // The desktop's drop list draws its closed part over the whole height
    // it is given: it keeps the height it needs, the dropped part is its own.
    OoRect list = NotInverted(places.list);
    const int natural = ContentSizeOf(*m_responseList).height;
    // A height of 0 or less is taken as unknown and leaves the full rect.
    if (natural > 0 && natural < list.Height()) list.bottom = list.top + natural;
    m_responseList->SetBounds(list, true);
  }
  InvalidateWindow(*this, nullptr, true);
  return true;
}

void OoOptiSolTool::Draw(OoDC& dc) {
  if (!dc.HasBackEnd()) return;
  const OoRect client = GetClientRectOf(GetPeer());
  DCImp& imp = dc.BackEnd();
  imp.FillRect(client, SystemColor(kSysColorButtonFace));
  dc.DrawRaisedFrame(client);
  if (m_showResponseList != 0 && m_responseList != nullptr) CentredText(dc, m_label, m_labelRect, m_font);
}

bool OoOptiSolTool::OnMouseWheel(int, int, const OoPoint& point, int) {
  if (m_responseList != nullptr && m_responseList->GetPeer() != nullptr && m_showResponseList != 0) {
    // The point is compared in screen coordinates. Over the visible list the answer is false and
    // the focus stays where it is; elsewhere the strip's parent takes the focus and the wheel
    // counts as handled.
    const OoRect list = ScreenRectOf(m_responseList->GetPeer());
    if (point.x >= list.left && point.x < list.right && point.y >= list.top && point.y < list.bottom) return false;
  }
  if (OoWnd* parent = OoWnd::FromPeer(GetParentWindow())) parent->SetFocus();
  return true;
}

OoWnd* OoOptiSolTool::Route(const OoPropertyKey& key) const {
  // The id in a key names the part. The result is null for other ids and for a part that could not
  // be created, and HasKey then sends the client's lookups to its base class.
  if (key.id == kOptiSelectorId) return m_selector;
  if (key.id == kOptiResponseListId) return m_responseList;
  return nullptr;
}

bool OoOptiSolTool::SetValue(const OoPropertyKey& key, const OoValue& value) {
  OoWnd* part = Route(key);
  // The part gets the tag with an id of 0, since the id has done its work in Route.
  return part != nullptr && part->SetValue(OoPropertyKey(key.tag, 0), value);
}

bool OoOptiSolTool::GetValue(const OoPropertyKey& key, OoValue& value) {
  OoWnd* part = Route(key);
  return part != nullptr && part->GetValue(OoPropertyKey(key.tag, 0), value);
}

bool OoOptiSolTool::HasKey(const OoPropertyKey& key) { return Route(key) != nullptr; }

// ---------------------------------------------------------------- the client

OoOptiClient::OoOptiClient(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, bool showResponseList,
                           const std::string& name)
    : OoPrintableWindow(parent, name), m_optimization(std::move(optimization)), m_showResponseList(showResponseList) {}

void OoOptiClient::OnAttached() {
  OoPrintableWindow::OnAttached();
  wxWindow* peer = GetPeer();
  if (peer == nullptr) return;
  if (m_tool == nullptr) {
    // Without an optimization the current solution is -1, so the selector starts with nothing
    // chosen.
    const int current = m_optimization ? m_optimization->GetCurrentSolution() : -1;
    m_tool = new OoOptiSolTool(peer, m_optimization, current, m_showResponseList);
    m_tool->SetListener(this);
    if (m_tool->CreateWnd(nullptr) == 0) {
      delete m_tool;
      m_tool = nullptr;
    }
  }
  // Content set before the client had a window gets its own window here.
  if (m_content != nullptr && m_content->GetPeer() == nullptr) m_content->CreateWnd(nullptr);
  PlaceParts(GetClientRectOf(peer));
}

void OoOptiClient::SetContent(OoPrintableWindow* window, OoNotify* target, bool) {
  OoPrintableWindow* old = m_content;
  // Replaced before the old window goes, so calls forwarded during its destruction reach the new
  // one.
  m_content = window;
  // The client disposes of the content it replaces: through Destroy once it has a window, by
  // delete before that. Setting the same window again must not destroy it.
  if (old != nullptr && old != window) {
    if (old->GetPeer() != nullptr)
      old->Destroy();
    else
      delete old;
  }
  if (m_content != nullptr && GetPeer() != nullptr) {
    if (m_content->GetPeer() == nullptr && m_content->CreateWnd(nullptr) == 0) {
      // Content whose window cannot be made is deleted here, so a caller must not go on using the
      // pointer it passed in.
      delete m_content;
      m_content = nullptr;
    }
    PlaceParts(GetClientRectOf(GetPeer()));
    if (m_content != nullptr) {
      ShowWnd(*m_content, 1);
      InvalidateWindow(*m_content, nullptr, true);
    }
  }
  if (m_tool != nullptr) m_tool->SetListener(this);
  // Without a target the content itself listens to the client. This comes last because m_content
  // may have become null above.
  SetListener(target != nullptr ? target : m_content);
}

void OoOptiClient::Notify(const OoPropertyKey& key) {
  if (m_optimization && m_tool != nullptr) {
    if (key.id == kOptiSelectorId) {
      OoValue column;
      if (m_tool->GetValue(OoPropertyKey(kOptiSelectorId, "curX"), column)) {
        // The value is checked against the solution count, as the grid can report a column when
        // there are no solutions.
        const int i = column.ToInt();
        if (i >= 0 && i < m_optimization->GetSolutionCount()) m_optimization->SelectSolution(i);
      }
    } else if (key.id == kOptiResponseListId) {
      OoValue choice;
      if (m_tool->GetValue(OoPropertyKey(kOptiResponseListId, 0), choice))
        m_optimization->SetGraphCriterion(choice.ToInt() - 1);
    }
  }
  // Passed on after the optimization has changed, so that a listener reading it finds the new
  // solution or graph criterion.
  OoPrintableWindow::Notify(key);
}

bool OoOptiClient::OnSize(const OoRect& clientRect) {
  PlaceParts(clientRect);
  return true;
}

void OoOptiClient::PlaceParts(const OoRect& clientRect) {
  OoRect contentRect = clientRect;
  if (m_tool != nullptr) {
    OoOptiStripMeasures measures = m_tool->Measures();
    // The preferred size depends on the room, so it is asked for again with the client's width and
    // height.
    if (OoHorzPointView* selector = m_tool->GetSelector())
      measures.selector = selector->GetPreferredSize(OoSize{clientRect.Width(), clientRect.Height()});
    const int height = OptiStripHeight(clientRect.Width(), measures);
    const OoRect strip{clientRect.left, clientRect.top, clientRect.right, clientRect.top + height};
    m_tool->SetBounds(strip, true);
    // In a client lower than the strip the content gets an empty rect at the bottom and not a
    // negative height: a strip of 60 in a client of 40 leaves 40 to 40.
    contentRect.top = std::min(clientRect.bottom, strip.bottom);
  }
  if (m_content != nullptr && m_content->GetPeer() != nullptr) m_content->SetBounds(contentRect, true);
}

// Without content nothing can object to leaving.
bool OoOptiClient::CanLeave() { return m_content == nullptr || m_content->CanLeave(); }

int OoOptiClient::GetHelpId() { return m_content != nullptr ? m_content->GetHelpId() : OoPrintableWindow::GetHelpId(); }

bool OoOptiClient::OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch) {
  return m_content != nullptr && m_content->OnMouseWheel(flags, delta, point, linesPerNotch);
}

bool OoOptiClient::OnKey(const OoKeyEvent& key) { return m_content != nullptr && m_content->OnKey(key); }

OoPrintout* OoOptiClient::CreatePrintout(OoPrintInfo* info) {
  // With no content there is nothing to print, and the caller gets null.
  return m_content != nullptr ? m_content->CreatePrintout(info) : nullptr;
}

bool OoOptiClient::PrintsPages() { return m_content != nullptr && m_content->PrintsPages(); }

void OoOptiClient::ExportCommand(int commandId, OoExportStream* stream) {
  if (m_content != nullptr) m_content->ExportCommand(commandId, stream);
}

void OoOptiClient::ExportToFile(int commandId, const std::string& path) {
  if (m_content != nullptr) m_content->ExportToFile(commandId, path);
}

void OoOptiClient::OnViewCommand(int commandId) {
  if (m_content != nullptr) m_content->OnViewCommand(commandId);
}

void OoOptiClient::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  if (m_content != nullptr) m_content->OnUpdateViewCommand(update);
}

void OoOptiClient::Activate() {
  if (m_content != nullptr)
    m_content->Activate();
  else
    OoPrintableWindow::Activate();
}

bool OoOptiClient::SetValue(const OoPropertyKey& key, const OoValue& value) {
  // The tool is asked first, so ids of its existing parts do not reach the base class. GetValue
  // follows the same order, and a value is read back from where it was written.
  if (m_tool != nullptr && m_tool->HasKey(key)) return m_tool->SetValue(key, value);
  return OoPrintableWindow::SetValue(key, value);
}

bool OoOptiClient::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (m_tool != nullptr && m_tool->HasKey(key)) return m_tool->GetValue(key, value);
  return OoPrintableWindow::GetValue(key, value);
}
