/*
 * Draws a value flag on the surface and handles its deletion. The pole's two ends are projected
 * anew at each use, so the flag follows the view, while the box sized from the formatted value is
 * stored as the bounds. Hit testing and invalidation read those bounds, so Draw or UpdateBounds
 * must run first. Deletion goes through the graph in a fixed order while the flag holds a
 * reference to itself.
 */
#include "graphs/surface3d/TFlag3D.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/DCImp.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/holder/OoMenuItem.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/surface3d/OoSurfaceProjector.h"

#include <algorithm>
#include <vector>

namespace {

// Both ends of the pole must be projected with the same factor, or they would belong to different
// views.
constexpr double kPerspective = 0.15;

void* HolderWindow(const OoGraphic& graphic) {
  OoGraphHolder* holder = graphic.GetHolder();
  return holder != nullptr ? holder->GetWindow() : nullptr;
}

OoRect Widened(const OoRect& r, int by) { return OoRect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

}  // namespace

TFlag3D::TFlag3D(std::shared_ptr<OoFlagInfo> record) : m_record(std::move(record)), m_filter(MakeFormatFilter()) {}

// A copy is a new flag: it does not share the original's self-reference.
TFlag3D::TFlag3D(const TFlag3D& other)
    : TGraphic3D(other),
      LBroadcaster(other),
      std::enable_shared_from_this<TFlag3D>(),
      m_poleHeight(other.m_poleHeight),
      m_marginX(other.m_marginX),
      m_marginY(other.m_marginY),
      m_cellRow(other.m_cellRow),
      m_cellColumn(other.m_cellColumn),
      m_record(other.m_record),
      m_x(other.m_x),
      m_y(other.m_y),
      m_z(other.m_z),
      m_w(other.m_w),
      m_value(other.m_value),
      m_filter(other.m_filter),
      m_coordinates(other.m_coordinates) {}

// The members are copied by hand here and in the copy constructor, so a new field must be added to
// both. The record is shared with the other flag, not cloned, and the self-reference stays this
// object's own.
TFlag3D& TFlag3D::operator=(const TFlag3D& other) {
  if (this == &other) return *this;
  TGraphic3D::operator=(other);
  LBroadcaster::operator=(other);
  m_poleHeight = other.m_poleHeight;
  m_marginX = other.m_marginX;
  m_marginY = other.m_marginY;
  m_cellRow = other.m_cellRow;
  m_cellColumn = other.m_cellColumn;
  m_record = other.m_record;
  m_x = other.m_x;
  m_y = other.m_y;
  m_z = other.m_z;
  m_w = other.m_w;
  m_value = other.m_value;
  m_filter = other.m_filter;
  m_coordinates = other.m_coordinates;
  return *this;
}

TFlag3D::~TFlag3D() = default;

void TFlag3D::SetPoint(double x, double y, double z, double w) {
  m_x = x;
  m_y = y;
  m_z = z;
  m_w = w;
}

void TFlag3D::SetValue(double value, const OoRef<OoFilter>& filter) {
  m_value = value;
  // An empty reference falls back to the default filter, so GetText still has one to format with.
  m_filter = filter ? filter : MakeFormatFilter();
}

void TFlag3D::SetCell(int row, int column) {
  m_cellRow = row;
  m_cellColumn = column;
}

std::string TFlag3D::GetText() const {
  std::string text;
  FormatByFilter(m_filter, text, m_value);
  return text;
}

// The top keeps the surface point's x and y but takes the pole height and w = 1 in place of m_z
// and m_w.
OoPoint TFlag3D::TopPoint() const {
  const OoSurfaceProjector* projector = GetProjector();
  return projector != nullptr ? projector->ProjectDataPoint(m_x, m_y, m_poleHeight, 1.0, kPerspective) : OoPoint{0, 0};
}

OoPoint TFlag3D::BasePoint() const {
  const OoSurfaceProjector* projector = GetProjector();
  return projector != nullptr ? projector->ProjectDataPoint(m_x, m_y, m_z, m_w, kPerspective) : OoPoint{0, 0};
}

void TFlag3D::Draw(OoDC& dc) {
  const OoPoint top = TopPoint();
  const OoPoint base = BasePoint();
  // The pole comes first so that the box is painted over its upper end.
  dc.MoveTo(base);
  dc.LineTo(top);
  const std::string text = GetText();
  DCImp& imp = dc.BackEnd();
  const OoFontSpec previous = dc.GetFont();
  OoFontSpec font = previous;
  font.SetCharHeight(kTextHeight);
  font.SetEscapement(0);
  dc.SetFont(font);
  // Measured only after the flag's font is set, since the box must fit the text as it will be
  // drawn.
  const OoSize extent = imp.GetTextExtent(text);
  const int w = extent.width + m_marginX;
  const int h = extent.height + m_marginY;
  // The projected top is the box's lower right corner. A text of 300 × 175 with margins 40 and 20
  // and the top at (1000, 800) gives the box 660, 605, 1000, 800, and the text starts at (680,
  // 615).
  SetBounds(OoRect{top.x - w, top.y - h, top.x, top.y});
  const OoRect box = GetBounds();
  imp.FillRect(box, OoColor(255, 255, 255));
  dc.DrawRectOutline(box);
  imp.SetTextColor(StandardColor(1));
  dc.SetTextAlign(1, 4);
  imp.TextOut(text, OoPoint{top.x - w + m_marginX / 2, top.y - h + m_marginY / 2});
  dc.SetFont(previous);
}

void TFlag3D::UpdateBounds() {
  std::unique_ptr<OoDC> dc = CreateGraphDC();
  // Without a context nothing can be measured, and the old bounds stay.
  if (!dc) return;
  const OoPoint top = TopPoint();
  const OoSize extent = dc->BackEnd().GetTextExtent(GetText());
  const int f = top.x - m_marginX - extent.width - 5;
  const int d = top.y - m_marginY - extent.height - 5;
  // The extra 5 goes to the left and top only; right and bottom end at the projected top.
  SetBounds(OoRect{std::min(f, top.x), std::min(d, top.y), std::max(f, top.x), std::max(d, top.y)});
  DeleteClientDC(dc);
}

// With a margin of 200 a box from x = 660 to 1000 takes the pointer from 460 to 1199.
bool TFlag3D::Contains(const OoPoint& p) const {
  const OoRect& b = GetBounds();
  return b.left - kHitMargin <= p.x && p.x < b.right + kHitMargin && b.top - kHitMargin <= p.y &&
         p.y < b.bottom + kHitMargin;
}

bool TFlag3D::Invalidate() {
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) return false;
  const OoRect& b = GetBounds();
  graph->InvalidateArea(Widened(b, 50));
  const OoPoint base = BasePoint();
  // The box's right edge is the pole's x at the top, so this rectangle reaches from the box to the
  // base. The minima and maxima are needed because the turned view can put the base on either
  // side.
  const OoRect pole{std::min(b.right, base.x), std::min(b.top, base.y), std::max(b.right, base.x),
                    std::max(b.top, base.y)};
  graph->InvalidateArea(Widened(pole, 50));
  return true;
}

bool TFlag3D::OnMouse(const OoMouseEvent& event) {
  if (event.kind != kMouseRightPress) return false;
  // Deleting releases the graph's hold on this flag; it lives until the
  // handler has returned.
  const std::shared_ptr<TFlag3D> keep = weak_from_this().lock();
  const std::vector<OoMenuItem> items{{"&Delete Flag", kCommandDelete, {}}};
  // The press counts as handled even when the menu is dismissed without a choice.
  if (ShowGraphPopupMenu(HolderWindow(*this), items, event.screenPoint) == kCommandDelete) DeleteFlag();
  return true;
}

void TFlag3D::DeleteFlag() {
  // Held here too, since a caller other than OnMouse may have no reference of its own. lock()
  // gives null for a flag that no shared_ptr owns, where shared_from_this() would throw.
  const std::shared_ptr<TFlag3D> keep = weak_from_this().lock();
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) return;
  // The record must be gone before the rebuild, or the graph would make this flag again from its
  // data. The graphic itself leaves the list last.
  graph->RemoveFlag(m_record);
  if (OoSurfaceProjector* projector = GetProjector()) projector->RebuildFlags();
  graph->RemoveGraphicByPointer(this);
}
