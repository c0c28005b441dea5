/*
 * Creates, edits, removes and restores reference lines on an XY graph and keeps their graphics in
 * step with their records. The records live in the OoRefLineInfo handed to the constructor, in
 * data units; m_reflines holds the graphic of a line at the same index, built from device
 * positions and pointing at the label rectangles inside the record. Code that adds or removes a
 * record therefore has to rebind those pointers and then build what is missing. Commands work at
 * the point where the context menu was opened. Lines of a shared kind are also passed to the
 * holder, and shared changes are matched here by lineId. BuildContent removes the graphics, brings
 * the records up to date with ranges and font, and builds the graphics anew.
 */
#include "graphs/xy/ReflineGraph.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/TRefLine.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kHorizontal = OoReflineRecord::kHorizontal;
constexpr int kVertical = OoReflineRecord::kVertical;
constexpr int kSegment = OoReflineRecord::kSegment;
constexpr int kSharedHorizontal = OoReflineRecord::kSharedHorizontal;
constexpr int kSharedVertical = OoReflineRecord::kSharedVertical;

// A new segment reaches this far right of the point it is drawn at.
constexpr int kSegmentLength = 2500;
// A new line's label starts this far above the line's middle.
constexpr int kLabelRise = 250;
// StandardColor index of a new line.
constexpr int kBlue = 9;

bool IsHorizontalKind(int kind) { return kind == kHorizontal || kind == kSharedHorizontal; }
bool IsVerticalKind(int kind) { return kind == kVertical || kind == kSharedVertical; }
bool IsSharedKind(int kind) { return kind == kSharedHorizontal || kind == kSharedVertical; }

// Adds half the distance to the smaller value, rounded down: 10 and 25 give 10 + 15 / 2 = 17. The
// order of the arguments does not matter.
int Midpoint(int a, int b) { return a == b ? a : std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2; }

// The coordinate prompt's dialog and the sheet's line page by kind.
int PromptDialogOf(int kind) {
  if (IsHorizontalKind(kind)) return 5407;
  if (IsVerticalKind(kind)) return 5409;
  return 5408;
}

int SheetTemplateOf(int kind) {
  if (IsHorizontalKind(kind)) return 5415;
  if (IsVerticalKind(kind)) return 5414;
  return 5412;
}

bool GraphFlag(OoGraphPrefs::Index index) { return GetGraphPrefs().GetFlag(index); }

std::string FormatThrough(const std::shared_ptr<TScale>& scale, double value) {
  if (!scale) return FormatXmlNumber(value);
  return scale->GetFilter()->FormatValue(value);
}

double ParseThrough(const std::shared_ptr<TScale>& scale, const std::string& text) {
  // Without a scale nothing can be read, and the missing value makes DrawRefline keep the
  // coordinate as drawn.
  if (!scale) return kMissingValue;
  return scale->GetFilter()->ParseText(text);
}

}  // namespace

ReflineGraph::ReflineGraph(OoGraphHolder* holder, OoRefLineInfo& lines) : XYGraph(holder), m_lines(lines) {}

ReflineGraph::ReflineGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines)
    : XYGraph(holder, std::move(data)), m_lines(lines) {}

ReflineGraph::~ReflineGraph() {
  m_dragDC.reset();
  m_reflines.clear();
}

// ---------------------------------------------------------------- conversions

int ReflineGraph::XP(double x) const {
  const std::shared_ptr<TScale>& scale = GetXScale();
  return scale ? scale->ValueToPosition(x, true) : TScale::kNoPosition;
}

int ReflineGraph::YP(double y) const {
  const std::shared_ptr<TScale>& scale = GetYScale();
  return scale ? scale->ValueToPosition(y, true) : TScale::kNoPosition;
}

OoColor ReflineGraph::UniqueReflineColor(int n) {
  static constexpr int kCycle[] = {9, 2, 13, 12, 8, 5};
  const int slot = ((n % 6) + 6) % 6;
  return StandardColor(kCycle[slot]);
}

// ---------------------------------------------------------------- drag DC

void ReflineGraph::ReplaceDragDC() {
  m_dragDC.reset();
  m_dragDC = CreateDragDC();
  // Without a holder (or a holder without a window) texts are measured on a
  // window-less context, one logical unit per pixel.
  if (!m_dragDC) m_dragDC = std::make_unique<OoClientDC>(OoSize{1, 1});
}

OoDC& ReflineGraph::MeasuringDC() {
  if (!m_dragDC) ReplaceDragDC();
  return *m_dragDC;
}

// ---------------------------------------------------------------- texts

std::string ReflineGraph::CoordinateText(double x, double y, int kind) const {
  if (IsHorizontalKind(kind)) return "Y = " + FormatThrough(GetYScale(), y);
  if (IsVerticalKind(kind)) return "X = " + FormatThrough(GetXScale(), x);
  return "X = " + FormatThrough(GetXScale(), x) + ", Y = " + FormatThrough(GetYScale(), y);
}

std::string ReflineGraph::PointText(const OoPoint& point, int kind) const {
  return CoordinateText(X(point.x), Y(point.y), kind);
}

void ReflineGraph::UpdateGuideTexts(int index) {
  // Must run after the end points change and before the graphic is built, since the graphic gets
  // these strings as they stand then.
  OoReflineRecord& line = m_lines.GetLine(index);
  line.guideString1 = CoordinateText(line.pointX1, line.pointY1, line.type);
  line.guideString2 = CoordinateText(line.pointX2, line.pointY2, line.type);
}

// ---------------------------------------------------------------- creating lines

void ReflineGraph::CreateRefline(const OoPoint& point, int kind, bool buildGraphic) {
  // Turns the device point into data coordinates, adds a record at the end of m_lines and selects
  // it. Callers rely on it being last and find it at count - 1. For a kind that none of the
  // branches knows, the coordinates stay 0.
  ReplaceDragDC();
  const OoRect plot = GetPlotArea();
  OoPoint second = point;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (IsHorizontalKind(kind)) {
    second = OoPoint{plot.right, point.y};
    x1 = X(plot.left);
    y1 = Y(point.y);
    x2 = X(plot.right);
    y2 = Y(point.y);
  } else if (IsVerticalKind(kind)) {
    second = OoPoint{point.x, plot.bottom};
    x1 = X(point.x);
    y1 = Y(plot.top);
    x2 = X(point.x);
    y2 = Y(plot.bottom);
  } else if (kind == kSegment) {
    second = OoPoint{point.x + kSegmentLength, point.y};
    ClampPointToRect(plot, second);
    x1 = X(point.x);
    y1 = Y(point.y);
    x2 = X(second.x);
    y2 = Y(second.y);
  }

  // The middle is taken between device positions, not data values, so the label sits at the
  // visible middle on a scale that is not linear too. Smaller y is higher up, hence the
  // subtraction.
  OoPoint labelPoint{Midpoint(XP(x1), XP(x2)), Midpoint(YP(y1), YP(y2)) - kLabelRise};
  ClampPointToRect(plot, labelPoint);

  DeselectAll();
  const std::string guide1 = PointText(point, kind);
  const std::string guide2 = PointText(second, kind);
  const int fontHeight = GetReflineFont().GetCellHeight();
  OoPoint at1 = point;
  OoPoint at2 = second;
  OoPoint atLabel = labelPoint;
  const OoRect guide1Rect = MeasureLabelRect(at1, guide1, fontHeight);
  const OoRect guide2Rect = MeasureLabelRect(at2, guide2, fontHeight);
  const OoRect labelRect = MeasureLabelRect(atLabel, std::string(), fontHeight);

  // The count is read before the line is added, so the first line gets slot 0 of the cycle, which
  // is the same colour as the default.
  const OoColor color = GraphFlag(OoGraphPrefs::kUseUniqueReflineColors) ? UniqueReflineColor(m_lines.GetLineCount())
                                                                         : StandardColor(kBlue);
  OoReflineRecord line(x1, x2, y1, y2, x1, y1, x2, y2, X(labelPoint.x), Y(labelPoint.y), std::string(), guide1, guide2,
                       color, kind, OoReflineRecord::kThin, fontHeight);
  line.guideRect1 = guide1Rect;
  line.guideRect2 = guide2Rect;
  line.labelRect = labelRect;
  line.showGuides = true;
  line.showLabel = true;
  line.selected = true;
  // -1 stands for a line that has not been given an id by the holder; ShareRefline sets a real
  // one.
  line.lineId = -1;
  m_lines.AddLine(line);
  // Adding a record can move the others in memory, and the graphics hold pointers to the
  // rectangles inside them.
  RebindReflineRects();

  const int index = m_lines.GetLineCount() - 1;
  SelectRefline(index);
  SnapRefline(index, false, false);
  if (buildGraphic) BuildReflineGraphic(index);
  m_lines.ClearRemoved();
}

// Without a holder, a line of a shared kind is treated as a local one.
bool ReflineGraph::IsSharedForHolder(int kind) const { return GetHolder() != nullptr && IsSharedKind(kind); }

void ReflineGraph::ShareRefline(int index) {
  OoGraphHolder* holder = GetHolder();
  OoReflineRecord& line = m_lines.GetLine(index);
  // The id is stored before the holder is called, so that AddRefline on this same graph finds the
  // id taken and does not add the line twice.
  line.lineId = holder->NewReflineId();
  // A copy is handed over, because a line added during the call could move the records and leave a
  // reference into them dangling.
  const OoReflineRecord copy = line;
  holder->AddRefline(copy);
}

void ReflineGraph::DrawRefline(int kind, const OoPoint& point) {
  if (!GraphFlag(OoGraphPrefs::kPromptForReflineCoords)) {
    CreateRefline(point, kind, false);
    const int index = m_lines.GetLineCount() - 1;
    if (IsSharedForHolder(kind)) ShareRefline(index);
    PlaceReflineLabels(index);
    SeparateReflineLabels(index);
    BuildMissingReflineGraphics();
    return;
  }

  CreateRefline(point, kind, false);
  const int index = m_lines.GetLineCount() - 1;
  OoReflinePromptTexts texts;
  {
    const OoReflineRecord& line = m_lines.GetLine(index);
    texts.x1 = FormatThrough(GetXScale(), line.pointX1);
    texts.x2 = FormatThrough(GetXScale(), line.pointX2);
    texts.y1 = FormatThrough(GetYScale(), line.pointY1);
    texts.y2 = FormatThrough(GetYScale(), line.pointY2);
    texts.label = line.label;
  }
  OoGraphHolder* holder = GetHolder();
  const std::optional<OoReflinePromptTexts> answer =
      PromptReflineCoordinates(holder != nullptr ? holder->GetDialogParent() : nullptr, PromptDialogOf(kind), texts);
  if (answer) {
    OoReflineRecord& line = m_lines.GetLine(index);
    // A text that does not read as a number keeps the coordinate as drawn.
    const auto parsed = [](const std::shared_ptr<TScale>& scale, const std::string& text, double drawn) {
      const double value = ParseThrough(scale, text);
      return IsMissing(value) ? drawn : value;
    };
    line.pointX1 = parsed(GetXScale(), answer->x1, line.pointX1);
    line.pointX2 = parsed(GetXScale(), answer->x2, line.pointX2);
    line.pointY1 = parsed(GetYScale(), answer->y1, line.pointY1);
    line.pointY2 = parsed(GetYScale(), answer->y2, line.pointY2);
    // A horizontal line has a single y, so the first text overrules the second: 5 and 7 give 5 at
    // both ends. The same holds for x on a vertical line.
    if (IsHorizontalKind(kind)) line.pointY2 = line.pointY1;
    if (IsVerticalKind(kind)) line.pointX2 = line.pointX1;
    line.label = answer->label;
    // The line is shared after the typed values are in, so the holder receives the final
    // coordinates and label.
    if (IsSharedForHolder(kind)) ShareRefline(index);
    const int selected = static_cast<int>(m_lines.GetSelectedIndex());
    if (selected >= 0 && selected < m_lines.GetLineCount()) {
      PlaceReflineLabels(selected);
      SeparateReflineLabels(selected);
    }
  }
  // A cancelled prompt leaves the line as drawn at the point; either way the
  // line needs its graphic before it can be removed or dragged.
  BuildMissingReflineGraphics();
}

void ReflineGraph::AddRefline(const OoReflineRecord& line) {
  if (!IsReflineIdFree(line.lineId)) return;
  // This call does the adding, selecting and rebinding. The coordinates it works out from the
  // point do not matter, since the given record then overwrites the new one.
  CreateRefline(OoPoint{0, 0}, line.type, false);
  const int index = m_lines.GetLineCount() - 1;
  m_lines.GetLine(index) = line;
  PlaceReflineLabels(index);
  SeparateReflineLabels(index);
  BuildReflineGraphic(index);
  InvalidateHolder();
}

bool ReflineGraph::IsReflineIdFree(std::int32_t id) const { return m_lines.IsLineIdFree(id); }

int ReflineGraph::FindRefline(std::int32_t id) const {
  for (int i = 0; i < m_lines.GetLineCount(); ++i) {
    if (m_lines.GetLine(i).lineId == id) return i;
  }
  return -1;
}

// ---------------------------------------------------------------- graphics

void ReflineGraph::BuildReflineGraphic(int index) {
  const OoReflineRecord& line = m_lines.GetLine(index);
  const OoPoint end1{XP(line.pointX1), YP(line.pointY1)};
  const OoPoint end2{XP(line.pointX2), YP(line.pointY2)};
  const OoPoint guide1{XP(line.guideX1), YP(line.guideY1)};
  const OoPoint guide2{XP(line.guideX2), YP(line.guideY2)};
  const OoPoint label{XP(line.labelX), YP(line.labelY)};
  // The graphic gets the addresses of the record's three rectangles, so both work on the same
  // label areas. When records move, RebindReflineRects has to renew these addresses.
  OoReflineRecord& record = m_lines.GetLine(index);
  auto graphic =
      std::make_shared<TRefLine>(end1, end2, guide1, guide2, label, line.label, line.guideString1, line.guideString2,
                                 &record.guideRect1, &record.guideRect2, &record.labelRect, line.color, line.thickness,
                                 line.showGuides, line.showLabel, line.selected, line.type, line.fontHeight, this);
  // Graphic i belongs to line i. A rebuilt graphic goes back to its old index; an index past the
  // end is appended, which fits only if graphics are built in rising order.
  const auto at = index < static_cast<int>(m_reflines.size()) ? m_reflines.begin() + index : m_reflines.end();
  m_reflines.insert(at, graphic);
  AddGraphic(graphic, false);
}

void ReflineGraph::BuildMissingReflineGraphics() {
  // Starts at the number of graphics present and so takes the missing ones to be those of the last
  // lines. With 3 graphics and 5 lines it builds numbers 3 and 4.
  for (int i = static_cast<int>(m_reflines.size()); i < m_lines.GetLineCount(); ++i) BuildReflineGraphic(i);
}

void ReflineGraph::RebuildReflineGraphic(int index) {
  if (index < 0 || index >= m_lines.GetLineCount()) return;
  if (index < static_cast<int>(m_reflines.size())) {
    m_reflines[static_cast<std::size_t>(index)]->Invalidate();
    RemoveGraphic(m_reflines[static_cast<std::size_t>(index)]);
    m_reflines.erase(m_reflines.begin() + index);
  }
  BuildReflineGraphic(index);
}

void ReflineGraph::RemoveReflineGraphics() {
  for (const std::shared_ptr<TRefLine>& graphic : m_reflines) RemoveGraphic(graphic);
  m_reflines.clear();
}

void ReflineGraph::RebindReflineRects() {
  // Right after a line is added there is one record more than there are graphics, so the loop
  // stops at the smaller count.
  const int count = std::min(static_cast<int>(m_reflines.size()), m_lines.GetLineCount());
  for (int i = 0; i < count; ++i) {
    OoReflineRecord& line = m_lines.GetLine(i);
    m_reflines[static_cast<std::size_t>(i)]->SetRectangles(&line.guideRect1, &line.guideRect2, &line.labelRect);
  }
}

// ---------------------------------------------------------------- removing and restoring

void ReflineGraph::RemoveReflineAt(int index) {
  if (index < 0 || index >= m_lines.GetLineCount()) return;
  if (index < static_cast<int>(m_reflines.size())) {
    const std::shared_ptr<TRefLine> graphic = m_reflines[static_cast<std::size_t>(index)];
    graphic->Invalidate();
    RemoveGraphic(graphic);
    m_reflines.erase(m_reflines.begin() + index);
  }
  // The records behind the removed one move up by one, as the graphics did above. The indices
  // still match, but the rectangle addresses are stale until they are bound again.
  m_lines.RemoveLine(index);
  RebindReflineRects();
  DeselectAll();
}

void ReflineGraph::RemoveAllReflines() {
  while (m_lines.GetLineCount() > 0) {
    // The count shows whether the holder's call removed the line from this graph. Either way a
    // pass takes away at least one line, which ends the loop.
    const int before = m_lines.GetLineCount();
    const OoReflineRecord& first = m_lines.GetLine(0);
    if (IsSharedForHolder(first.type)) GetHolder()->RemoveRefline(first.lineId);
    // A holder that does not reach this graph removes nothing here.
    if (m_lines.GetLineCount() == before) RemoveReflineAt(0);
  }
  m_lines.SetHasRemoved(false);
  m_lines.SetAllRemoved(true);
}

void ReflineGraph::UndoRemoveRefline() {
  const int index = m_lines.RestoreLastRemoved();
  if (index < 0) return;
  RebindReflineRects();
  // Selected before the graphic is built, because the graphic takes the selected flag when it is
  // made.
  SelectRefline(index);
  BuildMissingReflineGraphics();
  const OoReflineRecord& line = m_lines.GetLine(index);
  if (IsSharedForHolder(line.type)) GetHolder()->RestoreRefline(line.lineId);
}

void ReflineGraph::RestoreRefline(std::int32_t id) {
  if (!m_lines.RestoreRemovedById(id)) return;
  RebindReflineRects();
  SelectRefline(static_cast<int>(m_lines.GetSelectedIndex()));
  BuildMissingReflineGraphics();
}

void ReflineGraph::UndoRemoveAllReflines() {
  m_lines.RestoreAllRemoved();
  RebindReflineRects();
  SelectRefline(static_cast<int>(m_lines.GetSelectedIndex()));
  BuildMissingReflineGraphics();
  if (GetHolder() != nullptr) {
    // The ids are collected first, so that a holder call that changes the lines cannot disturb the
    // loop over them.
    std::vector<std::int32_t> shared;
    for (int i = 0; i < m_lines.GetLineCount(); ++i) {
      if (IsSharedKind(m_lines.GetLine(i).type)) shared.push_back(m_lines.GetLine(i).lineId);
    }
    for (std::int32_t id : shared) GetHolder()->RestoreRefline(id);
  }
  BuildMissingReflineGraphics();
}

// ---------------------------------------------------------------- editing

void ReflineGraph::ApplyEditedRefline(double oldX1, double oldY1, double oldX2, double oldY2, int index) {
  OoReflineRecord& line = m_lines.GetLine(index);
  const auto mid = [](double a, double b) {
    return a == b ? a : std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2;
  };
  // The offset between a guide label and its end is kept: an end moved from 2 to 5 with its guide
  // at 2.5 gives 5 - (2 - 2.5) = 5.5. The main label keeps its offset from the middle in the same
  // way.
  line.guideX1 = line.pointX1 - (oldX1 - line.guideX1);
  line.guideY1 = line.pointY1 - (oldY1 - line.guideY1);
  line.guideX2 = line.pointX2 - (oldX2 - line.guideX2);
  line.guideY2 = line.pointY2 - (oldY2 - line.guideY2);
  line.labelX = mid(line.pointX1, line.pointX2) - (mid(oldX1, oldX2) - line.labelX);
  line.labelY = mid(line.pointY1, line.pointY2) - (mid(oldY1, oldY2) - line.labelY);
  NormalizeEndPoints(index, false, false);
  FitMainLabel(index);
  FitGuideLabels(index);
}

void ReflineGraph::ApplyUniqueColorsChange() {
  // Works as a switch: it inverts the stored flag and recolours every line, so a colour set on a
  // single line is replaced.
  if (!m_lines.GetUniqueColors()) {
    m_lines.SetUniqueColors(true);
    for (int i = 0; i < m_lines.GetLineCount(); ++i) m_lines.GetLine(i).color = UniqueReflineColor(i);
  } else {
    m_lines.SetUniqueColors(false);
    for (int i = 0; i < m_lines.GetLineCount(); ++i) m_lines.GetLine(i).color = StandardColor(kBlue);
  }
}

void ReflineGraph::ConfigureRefline() {
  const int index = static_cast<int>(m_lines.GetSelectedIndex());
  if (index < 0 || index >= m_lines.GetLineCount()) return;
  // The sheet edits a copy, and the second copy keeps the old coordinates that ApplyEditedRefline
  // needs to move the labels along.
  OoReflineRecord edited = m_lines.GetLine(index);
  const OoReflineRecord before = edited;
  OoGraphHolder* holder = GetHolder();
  const std::shared_ptr<TScale>& xScale = GetXScale();
  const std::shared_ptr<TScale>& yScale = GetYScale();
  const OoRef<OoFilter> xFilter = xScale ? xScale->GetFilter() : OoRef<OoFilter>();
  const OoRef<OoFilter> yFilter = yScale ? yScale->GetFilter() : OoRef<OoFilter>();
  const std::optional<OoReflineSheetResult> result =
      EditReflinePreferences(holder != nullptr ? holder->GetDialogParent() : nullptr, SheetTemplateOf(before.type),
                             edited, m_lines, xFilter.Get(), yFilter.Get());
  if (!result) return;

  OoReflineRecord& line = m_lines.GetLine(index);
  line = edited;
  if (result->placeMainLabel) PlaceMainLabel(index);
  // The record itself is passed, not a copy. UpdateRefline compares addresses, so a call that
  // comes back to this graph does nothing.
  if (IsSharedForHolder(line.type)) holder->UpdateRefline(line);
  ApplyEditedRefline(before.pointX1, before.pointY1, before.pointX2, before.pointY2, index);
  SeparateReflineLabels(index);
  if (result->uniqueColorsChanged) ApplyUniqueColorsChange();
  // Every graphic is rebuilt, since a colour switch changes all lines and not just the edited one.
  RemoveReflineGraphics();
  BuildMissingReflineGraphics();
  InvalidateHolder();
}

void ReflineGraph::UpdateRefline(const OoReflineRecord& record) {
  const int index = FindRefline(record.lineId);
  if (index < 0 || &m_lines.GetLine(index) == &record) return;
  SelectRefline(index);
  OoReflineRecord& line = m_lines.GetLine(index);
  const OoReflineRecord before = line;
  line.ApplyFrom(record);
  ApplyEditedRefline(before.pointX1, before.pointY1, before.pointX2, before.pointY2, index);
  SeparateReflineLabels(index);
  RebuildReflineGraphic(index);
}

// ---------------------------------------------------------------- content

void ReflineGraph::ExtendReflinesToPlot() {
  const OoRect plot = GetPlotArea();
  for (int i = 0; i < m_lines.GetLineCount(); ++i) {
    OoReflineRecord& line = m_lines.GetLine(i);
    // Segments keep their ends. The other kinds run from edge to edge, so their free coordinates
    // have to follow the plot when the axes change.
    if (line.type == kSegment) continue;
    OoPoint p1{XP(line.pointX1), YP(line.pointY1)};
    OoPoint p2{XP(line.pointX2), YP(line.pointY2)};
    if (IsVerticalKind(line.type)) {
      p1.y = plot.top;
      p2.y = plot.bottom;
    } else if (IsHorizontalKind(line.type)) {
      p1.x = plot.left;
      p2.x = plot.right;
    }
    line.pointX1 = X(p1.x);
    line.pointY1 = Y(p1.y);
    line.pointX2 = X(p2.x);
    line.pointY2 = Y(p2.y);
  }
}

void ReflineGraph::DropSegmentsOutOfView() {
  const OoRect plot = GetPlotArea();
  const double xa = X(plot.left), xb = X(plot.right);
  const double ya = Y(plot.bottom), yb = Y(plot.top);
  // Device y grows downward and a scale may run backwards, so the limits are sorted before
  // anything is compared with them.
  const double xLow = std::min(xa, xb), xHigh = std::max(xa, xb);
  const double yLow = std::min(ya, yb), yHigh = std::max(ya, yb);
  const auto inside = [&](double x, double y) { return x >= xLow && x <= xHigh && y >= yLow && y <= yHigh; };
  int selected = static_cast<int>(m_lines.GetSelectedIndex());
  for (int i = 0; i < m_lines.GetLineCount();) {
    const OoReflineRecord& line = m_lines.GetLine(i);
    // One end in view is enough to keep a segment. When both ends are outside it is removed, even
    // if its middle crosses the plot.
    if (line.type != kSegment || inside(line.pointX1, line.pointY1) || inside(line.pointX2, line.pointY2)) {
      ++i;
      continue;
    }
    if (i == selected)
      selected = -1;
    else if (i < selected)
      --selected;
    RemoveReflineAt(i);
  }
  if (selected >= 0) SelectRefline(selected);
}

void ReflineGraph::BuildContent() {
  // The graphics go first. The steps below change or drop records, and the last call builds a new
  // graphic for each record that is left.
  RemoveReflineGraphics();
  ReplaceDragDC();
  if (m_lines.GetRelayoutLabels()) {
    m_lines.SetRelayoutLabels(false);
    for (int i = 0; i < m_lines.GetLineCount(); ++i) RemeasureRefline(i);
  }
  for (int i = 0; i < m_lines.GetLineCount(); ++i) UpdateGuideTexts(i);

  const OoFloatRange xRange = GetXRange();
  const OoFloatRange yRange = GetYRange();
  const OoFloatRange& savedX = m_lines.GetXRange();
  const OoFloatRange& savedY = m_lines.GetYRange();
  // After a change of axis range the stored ends may no longer lie on the plot border, and
  // segments may be out of view. With the same range as last time this is skipped, and the labels
  // keep their places.
  if (xRange.low != savedX.low || xRange.high != savedX.high || yRange.low != savedY.low ||
      yRange.high != savedY.high) {
    m_lines.SetXRange(xRange);
    m_lines.SetYRange(yRange);
    ExtendReflinesToPlot();
    DropSegmentsOutOfView();
    for (int i = 0; i < m_lines.GetLineCount(); ++i) PlaceReflineLabels(i);
  }

  const OoFontSpec& font = GetReflineFont();
  if (font.GetFace() != m_lines.GetLabelFont()) {
    for (int i = 0; i < m_lines.GetLineCount(); ++i) m_lines.GetLine(i).fontHeight = font.GetCellHeight();
    m_lines.SetLabelFont(font.GetFace());
  }
  BuildMissingReflineGraphics();
}

// ---------------------------------------------------------------- menu and commands

void ReflineGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  // OnCommand(int) gets no point of its own, so the place where the menu was opened is kept for
  // it.
  m_menuPoint = point;
  const auto add = [&](const char* text, int id) {
    texts.emplace_back(text);
    ids.push_back(id);
  };
  const int picked = PickRefline(point);
  if (picked >= 0) {
    SelectRefline(picked);
    add("Configure reference line...", kCommandConfigureRefline);
    add("Remove reference line", kCommandRemoveRefline);
    return;
  }
  if (const OoGraphHolder* holder = GetHolder()) {
    // Modes 0 to 3 offer the plain horizontal and vertical lines, and mode 0 adds the segment.
    // Mode 3 combines the shared items of modes 1 and 2. Without a holder no drawing items appear.
    const int mode = holder->GetLayoutMode();
    if (mode == 0) add("Draw reference line", kCommandDrawRefline);
    if (mode >= 0 && mode <= 3) {
      add("Draw horizontal reference", kCommandDrawHorizontalRefline);
      add("Draw vertical reference", kCommandDrawVerticalRefline);
    }
    if (mode == 1 || mode == 3) add("Draw horizontal reference (All Factors)", kCommandDrawHorizontalReflineAllFactors);
    if (mode == 2 || mode == 3) add("Draw vertical reference (All Responses)", kCommandDrawVerticalReflineAllResponses);
  }
  if (m_lines.GetLineCount() > 0) add("Remove all reference lines", kCommandRemoveAllReflines);
  if (m_lines.GetAllRemoved()) add("Undo remove all", kCommandUndoRemoveAllReflines);
  if (m_lines.GetHasRemoved()) add("Undo remove", kCommandUndoRemoveRefline);
  const auto differs = [](const OoFloatRange& a, const OoFloatRange& b) { return a.low != b.low || a.high != b.high; };
  // A scale that does not exist counts as unmoved, so the item appears only when a shown range
  // differs from its default at either end.
  const bool xMoved = GetXScale() && differs(GetXScale()->GetRange(), GetDefaultXRange());
  const bool yMoved = GetYScale() && differs(GetYScale()->GetRange(), GetDefaultYRange());
  if (xMoved || yMoved) add("Default view window", kCommandDefaultViewWindow);
}

bool ReflineGraph::OnCommand(int command) { return OnCommand(command, m_menuPoint); }

bool ReflineGraph::OnCommand(int command, const OoPoint& point) {
  switch (command) {
    case kCommandRemoveRefline: {
      const int index = HitReflineGraphic(point);
      if (index < 0) {
        RemoveAllReflines();
      } else {
        const OoReflineRecord& line = m_lines.GetLine(index);
        if (IsSharedForHolder(line.type))
          GetHolder()->RemoveRefline(line.lineId);
        else
          RemoveReflineAt(index);
      }
      break;
    }
    case kCommandConfigureRefline:
      ConfigureRefline();
      break;
    case kCommandRemoveAllReflines:
      RemoveAllReflines();
      break;
    case kCommandDrawHorizontalRefline:
      DrawRefline(kHorizontal, point);
      break;
    case kCommandDrawVerticalRefline:
      DrawRefline(kVertical, point);
      break;
    case kCommandDrawRefline:
      DrawRefline(kSegment, point);
      break;
    case kCommandDrawHorizontalReflineAllFactors:
      DrawRefline(kSharedHorizontal, point);
      break;
    case kCommandDrawVerticalReflineAllResponses:
      DrawRefline(kSharedVertical, point);
      break;
    case kCommandUndoRemoveRefline:
      UndoRemoveRefline();
      break;
    case kCommandUndoRemoveAllReflines:
      UndoRemoveAllReflines();
      break;
    case kCommandDefaultViewWindow:
      ResetAxisRanges();
      break;
    default:
      // A command that is not handled here still clears the selection when its point is off the
      // lines. Returning false, without the broadcast, lets the caller go on with it.
      if (PickRefline(point) < 0) DeselectAll();
      return false;
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}
