/*
 * Builds contours from a segment collector, draws them, and handles picking, deleting and editing
 * them with the mouse. Adding a contour marks the labels dirty, and the next Draw measures and
 * places them before painting. The selected index is a position in the graph's level list, not in
 * the set's own contours, so SelectContourAt has to run before DeleteContour. Changes to levels go
 * through the contour owner, and a successful edit or menu deletion ends in AfterEdit.
 */
#include "graphs/contour/TContourSet.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourSetOwner.h"
#include "graphs/contour/OoPointListCollector.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <climits>

namespace {

// The response kind of the overlay graph.
constexpr int kOverlayResponseKind = 4;
// GetContourBackgroundIndex of "BANDED".
constexpr int kBandedBackground = 2;
// The label font's cell height is scaled by this over the work area's height.
constexpr int kLabelFontScale = 11550;

bool IsNearlySame(double a, double b) { return IsNearlyEqual(a, b, kSqrtNearlyEqualTolerance, true); }

// Strictly overlapping: rectangles that share only an edge do not meet.
bool Meet(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsEmptyPlace(const OoRect& r) { return r == OoRect{0, 0, 0, 0}; }

// The contour font with its cell height scaled for the desktop's height
// (the quotient taken first).
OoFontSpec MakeLabelFont() {
  OoFontSpec font(GetContourFont());
  const int height = GetDesktopWorkArea().Height();
  // Integer division: a work area 1080 high gives the factor 10, not 10.69. A height of 0 leaves
  // the font unscaled.
  if (height > 0) font.SetCellHeight(font.GetCellHeight() * (kLabelFontScale / height));
  return font;
}

}  // namespace

TContourSet::TContourSet(const OoRect& bounds, const OoRef<OoFilter>& format)
    : OoGraphic(bounds),
      m_labelFont(MakeLabelFont()),
      m_format(format),
      m_highlightColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor)) {
  OoGraphic::SetColor(GetColorPrefs().GetColor(OoColorPrefs::kContourColor));
}

TContourSet::~TContourSet() = default;

// Null both without a graph and on a graph of another kind, so callers test the result before
// using it.
OoContourSetOwner* TContourSet::GetContourOwner() const { return dynamic_cast<OoContourSetOwner*>(GetGraph()); }

bool TContourSet::ShowsOverlay() const {
  return m_graphData != nullptr && m_graphData->GetResponseKind() == kOverlayResponseKind;
}

void TContourSet::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetBrushColor(GetGraph() != nullptr ? GetGraphBackground() : OoColor::None());
  imp.SetPenColor(GetColor());
  dc.SetFont(m_labelFont);
  dc.SetTextAlign(kAlignCenter, kAlignBottom);
  imp.SetTextColor(GetColor());
  // Comes after SetFont because PlaceLabels measures the texts with the font set in the dc.
  if (m_labelsDirty) PlaceLabels(dc);
  for (const auto& contour : m_contours) contour->DrawLines(dc);
  // A second pass, so that no contour's line is drawn across a label box painted earlier.
  for (const auto& contour : m_contours) contour->DrawLabels(dc);
}

void TContourSet::Export(OoExportStream& stream) const {
  for (const auto& contour : m_contours) contour->Export(stream);
}

bool TContourSet::OnHover(const OoPoint&) { return false; }

void TContourSet::SetGraph(OoGraphicOwner* graph) {
  OoGraphic::SetGraph(graph);
  for (const auto& contour : m_contours) contour->SetGraph(graph);
}

bool TContourSet::Contains(const OoPoint& point) const { return ContourAt(point) != nullptr; }

void TContourSet::AddContours(OoPointListCollector& collector, const OoRect& plotRect, const OoFloatArray& levels,
                              const OoRef<OoFilter>& format, int functionIndex, const std::string& name) {
  if (levels.empty()) return;
  collector.FinishChains();
  const bool overlay = ShowsOverlay();
  // Levels and collector entries are paired by position; the smaller count keeps k valid in both.
  const std::size_t count = std::min(levels.size(), static_cast<std::size_t>(collector.GetLevelCount()));
  for (std::size_t k = 0; k < count; ++k) {
    auto contour = std::make_shared<TContour>(plotRect, levels[k]);
    // The collector hands its lines over through AddPolyline. The contour has no graph yet;
    // AddContour passes the set's graph on to it and its lines.
    collector.EmitPolylines(static_cast<int>(k), *contour);
    contour->SetFunctionIndex(functionIndex);
    // The overlay test comes first because it also proves m_graphData non-null, and a negative
    // index would turn into a huge unsigned one.
    const int flag = overlay && functionIndex >= 0
                         ? m_graphData->GetContourLevels().GetFlag(static_cast<std::size_t>(functionIndex))
                         : 0;
    if (flag != 0) {
      std::string level;
      // The level becomes part of the prefix, and the hide value keeps DrawnLabelText from adding
      // it again: name "A" with a level formatted as "5" is drawn as "A 5", not "A 55".
      contour->SetLabelPrefix(name + " " + FormatByFilter(format, level, levels[k]));
      contour->SetHideValue(flag);
    } else {
      contour->SetLabelPrefix(name);
    }
    contour->SetFormat(format);
    if (m_graphData != nullptr) ++m_graphData->GetContourLevels().contoursMade;
    AddContour(contour);
  }
}

// Replaces the contour's own highlight colour with the set's and gives it a plain back pointer to
// the set. If the set has no graph yet, SetGraph supplies it to the contour later.
void TContourSet::AddContour(const std::shared_ptr<TContour>& contour) {
  m_labelsDirty = true;
  contour->SetHighlightColor(m_highlightColor);
  contour->SetParent(this);
  if (GetGraph() != nullptr) contour->SetGraph(GetGraph());
  m_contours.push_back(contour);
}

void TContourSet::DeleteContour(const std::shared_ptr<TContour>& contour) {
  std::erase(m_contours, contour);
  // A level that is not listed leaves the list alone.
  if (OoContourSetOwner* owner = GetContourOwner()) {
    // The level is erased by the selected index, not looked up from the contour, so a stale index
    // would remove another level. The initial -1 skips the erase.
    if (m_selectedIndex >= 0) owner->EraseContourLevel(static_cast<std::size_t>(m_selectedIndex));
    if (contour) owner->AfterContourDeleted(*contour);
  }
  m_selectedIndex = kNoSelection;
}

std::shared_ptr<TContour> TContourSet::ContourAt(const OoPoint& point) const {
  if (point.x == INT_MAX || point.y == INT_MAX) return nullptr;
  for (const auto& contour : m_contours)
    if (contour->Contains(point)) return contour;
  return nullptr;
}

std::shared_ptr<TContour> TContourSet::SelectContourAt(const OoPoint& point) {
  // Registers the holder before an edit or deletion, so that it is already listening when
  // AfterEdit broadcasts.
  if (OoGraphHolder* holder = GetHolder()) AddListener(holder);
  std::shared_ptr<TContour> contour = ContourAt(point);
  OoContourSetOwner* owner = GetContourOwner();
  m_selectedIndex =
      contour != nullptr && owner != nullptr ? owner->FindContourLevelIndex(contour->GetLevel()) : kNoSelection;
  return contour;
}

std::shared_ptr<TContour> TContourSet::FindContourByLevel(double level) const {
  if (IsMissing(level)) return nullptr;
  for (const auto& contour : m_contours)
    if (IsNearlySame(contour->GetLevel(), level)) return contour;
  return nullptr;
}

std::shared_ptr<TContour> TContourSet::FindNextContour(int functionIndex, double level, bool advance) const {
  const std::size_t n = m_contours.size();
  if (!IsMissing(level) && advance && n >= 2) {
    std::size_t last = n;
    // Runs to the end without a break so that the last match counts; stepping on from an earlier
    // one could land on the same level again.
    for (std::size_t i = 0; i < n; ++i)
      if (m_contours[i]->GetFunctionIndex() == functionIndex && IsNearlySame(m_contours[i]->GetLevel(), level))
        last = i;
    if (last < n) {
      // k goes up to n, so the search ends at the starting contour itself, which is returned when
      // the function has no other. For functions 0, 1, 0 with function 0 at index 2, k = 1 gives
      // index 0.
      for (std::size_t k = 1; k <= n; ++k) {
        const auto& contour = m_contours[(last + k) % n];
        if (contour->GetFunctionIndex() == functionIndex) return contour;
      }
    }
  }
  for (const auto& contour : m_contours)
    if (contour->GetFunctionIndex() == functionIndex && (IsMissing(level) || IsNearlySame(contour->GetLevel(), level)))
      return contour;
  return nullptr;
}

void TContourSet::ClearSelection() {
  for (const auto& contour : m_contours) contour->SetSelected(false);
}

void TContourSet::GetLevels(OoFloatArray& levels) const {
  levels.clear();
  for (const auto& contour : m_contours) levels.push_back(contour->GetLevel());
}

int TContourSet::GetSelectedIndex() const {
  return m_selectedIndex < static_cast<int>(m_contours.size()) ? m_selectedIndex : kNoSelection;
}

// The right edge is built from left + width, so an odd width is not cut: point (500, 300) with
// extent 101 x 40 gives x 400 to 601 and y 260 to 300.
OoRect TContourSet::LabelRect(const OoPoint& point, int width, int height) {
  const int left = point.x - width / 2;
  return OoRect{left - kLabelMargin, point.y - height, left + width + kLabelMargin, point.y};
}

bool TContourSet::IsLabelPlaceFree(const OoRect& rect, const OoRect& plot) const {
  if (rect.left < plot.left || rect.right > plot.right || rect.top < plot.top || rect.bottom > plot.bottom)
    return false;
  for (const auto& contour : m_contours)
    for (const auto& polyline : contour->GetPolylines()) {
      const OoRect& place = polyline->GetLabelPlace();
      // An all-zero place marks a line without a placed label. Without the test it would block
      // rectangles that have the origin inside them.
      if (!IsEmptyPlace(place) && Meet(place, rect)) return false;
    }
  return true;
}

void TContourSet::PlaceLabels(OoDC& dc) {
  for (const auto& contour : m_contours)
    for (const auto& polyline : contour->GetPolylines()) {
      // All places are cleared in a pass of their own; otherwise places left from the previous run
      // would count as taken while the new ones are chosen.
      polyline->SetContourLabelAnchor({-1, -1});
      polyline->SetLabelPlace({0, 0, 0, 0});
    }
  const OoContourSetOwner* owner = GetContourOwner();
  for (const auto& contour : m_contours) {
    const OoSize extent = dc.BackEnd().GetTextExtent(contour->GetLabelText());
    for (const auto& polyline : contour->GetPolylines()) {
      // Stays at {0, 0} when no point of the line is accepted, and DrawLabels then skips the
      // label.
      polyline->SetContourLabelAnchor({0, 0});
      const OoZRArray<OoPoint>& points = polyline->GetPoints();
      const int n = static_cast<int>(points.size());
      const int mid = n / 2;
      // mid, mid + 1, mid - 1, mid + 2, mid - 2, ... up to the first index outside the line.
      for (int step = 0;; ++step) {
        // Five points are tried as 2, 3, 1, 4, 0. Four points are tried as 2, 3, 1, and the search
        // stops at index 4. An empty line stops at once.
        const int index = step % 2 == 1 ? mid + (step + 1) / 2 : mid - step / 2;
        if (index < 0 || index >= n) break;
        const OoRect place = LabelRect(points[index], extent.width, extent.height);
        // Without an owner the middle point is taken unchecked.
        if (owner == nullptr || owner->CanPlaceLabel(place)) {
          polyline->SetContourLabelAnchor(points[index]);
          // Stored at once so that IsLabelPlaceFree sees it for the lines that follow; earlier
          // contours thus get the first choice of place.
          polyline->SetLabelPlace(place);
          break;
        }
      }
    }
  }
  m_labelsDirty = false;
}

bool TContourSet::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseLeftDoubleClick) {
    const std::shared_ptr<TContour> contour = ContourAt(event.point);
    if (contour == nullptr || !contour->IsEditable()) return false;
    // Sets the selected index to this contour's level before the dialog opens.
    SelectContourAt(event.point);
    if (EditContour(*contour)) AfterEdit();
    // The double click counts as handled even when the dialog was cancelled or the value refused.
    return true;
  }
  if (event.kind == kMouseRightPress) return OnRightPress(event);
  return false;
}

bool TContourSet::OnRightPress(const OoMouseEvent& event) {
  if (m_locked) return true;
  const std::shared_ptr<TContour> under = ContourAt(event.point);
  if (under == nullptr || !under->IsEditable()) return false;
  std::vector<OoMenuItem> items{{"Delete contour", kCommandDeleteContour, {}},
                                {"Set contour value...", kCommandSetContourValue, {}}};
  auto* graph = dynamic_cast<OoGraph*>(GetGraph());
  if (graph != nullptr) {
    std::vector<std::string> texts;
    std::vector<int> ids;
    graph->BuildContextMenu(texts, ids, event.point);
    // Stops at the shorter of the two lists, so each graph item has both a text and an id.
    for (std::size_t i = 0; i < texts.size() && i < ids.size(); ++i) items.push_back({texts[i], ids[i], {}});
  }
  OoGraphHolder* holder = GetHolder();
  const int command = ShowGraphPopupMenu(holder != nullptr ? holder->GetWindow() : nullptr, items, event.screenPoint);
  if (command == kCommandDeleteContour) {
    // Looks the contour up again at the pressed point once the menu has closed, which also sets
    // the index that DeleteContour erases by.
    if (const std::shared_ptr<TContour> contour = SelectContourAt(event.point)) {
      DeleteContour(contour);
      AfterEdit();
    }
  } else if (command == kCommandSetContourValue) {
    if (const std::shared_ptr<TContour> contour = SelectContourAt(event.point))
      if (EditContour(*contour)) AfterEdit();
  } else if (command != 0 && graph != nullptr) {
    graph->OnCommand(command);
  }
  return true;
}

// Both callers hold a shared pointer during the call, so the reference stays valid even if the
// owner's update takes the contour out of the set.
bool TContourSet::EditContour(TContour& contour) {
  double value = contour.GetLevel();
  if (GetResponseScaleMode() == 1 && contour.GetFormat()) value = contour.GetFormat()->ToDisplay(value);
  OoGraphHolder* holder = GetHolder();
  const std::optional<double> accepted =
      EditContourLevel(holder != nullptr ? holder->GetWindow() : nullptr, value, contour.GetFormat());
  // No value came back from the dialog, so nothing changes and no error is shown.
  if (!accepted) return false;
  OoContourSetOwner* owner = GetContourOwner();
  // A missing owner and a refused value both end in the out-of-limits message below.
  if (owner != nullptr && owner->SetContourLevel(contour, *accepted)) {
    owner->AfterContourLevelChange();
    return true;
  }
  QueueMessage(kMsgContourValueOutOfLimits, *accepted);
  ShowQueuedError();
  return false;
}

void TContourSet::AfterEdit() {
  // Edited levels count as manual from here on; a set without graph data has no mode to change.
  if (m_graphData != nullptr) m_graphData->GetContourLevels().mode = kContourLevelsManual;
  Invalidate();
  // Only a banded background needs the broadcast; for the other styles the repaint above is
  // enough.
  if (GetGraphPrefs().GetContourBackgroundIndex() == kBandedBackground) Broadcast(kGraphMsgViewChanged, nullptr);
}
