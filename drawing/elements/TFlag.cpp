/*
 * Draws a flag that points at a target on the plot, as a text box or a small pennant, and lets the
 * user resize, move, edit and delete it. Mouse events become commands in RunCommand; these change
 * the size or place, and Place then derives bounds, centre and attachment point. Placement and
 * size are also written to the shared OoFlagInfo record, from which a later flag is restored.
 * Changes are bracketed by Invalidate calls, so the old and the new area are both repainted.
 * TOverlayFlag reuses this with a fixed full size and a shorter menu.
 */
#include "drawing/elements/TFlag.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoFontSpec.h"
#include "drawing/elements/OoFlagInfo.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Logical units between the target and the box, around the box in repaints,
// and the foot's half size.
constexpr int kTargetGap = 300;
constexpr int kRepaintMargin = 50;
// Must stay below kRepaintMargin, as Invalidate covers the foot by widening the leader's
// rectangle.
constexpr int kFootHalf = 25;
// The minimized pennant.
constexpr int kMinimizedWidth = 250;
constexpr int kMinimizedHeight = 125;
// Padding of the box around its rows.
constexpr int kWidthPadding = 100;
constexpr int kHeightPadding = 60;
// Half of each padding, which leaves equal margins: 50 of the 100 to the left of the text and 30
// of the 60 above it.
constexpr int kRowLeft = 50;
constexpr int kRowTop = 30;

OoRect Widened(const OoRect& rect, int margin) {
  return OoRect{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

OoRect Spanning(const OoPoint& a, const OoPoint& b) {
  return OoRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The record stores left, top, right, bottom; RectOf and ArrayOf must agree on this order.
OoRect RectOf(const std::array<std::int32_t, 4>& box) { return OoRect{box[0], box[1], box[2], box[3]}; }

std::array<std::int32_t, 4> ArrayOf(const OoRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Counts UTF-8 characters: every byte that does not continue a sequence.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The start of character n + 1 is the cut, so no multi-byte character is split: for "aéb"
      // and n = 2 it falls at byte 3 and gives "aé". A shorter text is returned whole.
      if (count == n) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

std::string FormatRowValue(const OoFlagRow& row) {
  const OoRef<OoFilter> filter = row.filter ? row.filter : MakeFormatFilter();
  return filter->FormatValue(row.value);
}

// Half way between the colour and black or white, whichever is farther.
OoColor PressedColor(OoColor color) {
  // The sum reaches 765 for white, so 382 is the middle. (200, 0, 0) sums to 200 and turns
  // lighter, to (227, 127, 127); white turns to (127, 127, 127).
  const int sum = color.Red() + color.Green() + color.Blue();
  const int other = sum > 382 ? 0 : 255;
  return OoColor(static_cast<std::uint8_t>((color.Red() + other) / 2),
                 static_cast<std::uint8_t>((color.Green() + other) / 2),
                 static_cast<std::uint8_t>((color.Blue() + other) / 2));
}

}  // namespace

TFlag::TFlag(std::shared_ptr<OoFlagInfo> record, const OoRect& plotArea, const OoPoint& target,
             std::vector<OoFlagRowKey> rowKeys)
    : m_record(std::move(record)), m_plotArea(plotArea), m_target(target), m_rowKeys(std::move(rowKeys)) {
  if (!m_record) m_record = MakeSharedFlagInfo();
  // The row height grows on screens lower than the logical square, so that
  // the box keeps its proportions; the division is an integer one.
  const int workHeight = std::max(1, GetDesktopWorkArea().Height());
  // A work area 1080 high gives 11550 / 1080 = 10 and a factor of 12.5; one 1440 high gives 8 and
  // 10. The height of at least 1 above avoids a division by zero.
  m_lineHeight = static_cast<int>(GetFlagFont().GetCellHeight() * ((11550 / workHeight) * 1.25));

  OoRect box{0, 0, 0, 0};
  // The default place takes precedence over a moved one. A record with neither is marked as
  // default and keeps an empty box here, since the constructor does not call Place; UpdateBounds
  // or Draw must run before the bounds mean anything.
  if (m_record->hasDefault) {
    box = RectOf(m_record->defaultBox);
    m_centre = OoPoint{m_record->defaultAnchor[0], m_record->defaultAnchor[1]};
  } else if (m_record->moved) {
    box = RectOf(m_record->box);
    m_centre = OoPoint{m_record->anchor[0], m_record->anchor[1]};
  } else {
    m_record->hasDefault = true;
  }
  SetBounds(box);

  // The record's smallSize stands for kMinimized, not kSmall. kSmall is the case where neither
  // flag is set, as ChangeSize writes them.
  if (m_record->smallSize) {
    m_size = kMinimized;
    m_rowCount = 0;
  } else if (m_record->fullSize) {
    m_size = kFull;
    m_rowCount = static_cast<int>(ShownKeys().size());
  } else {
    m_size = kSmall;
    m_rowCount = 1;
  }
}

TFlag::~TFlag() = default;

// Keeps the order of m_rowKeys. Measuring and drawing both go through this list, which keeps the
// height in step with the lines drawn.
std::vector<OoFlagRowKey> TFlag::ShownKeys() const {
  std::vector<OoFlagRowKey> shown;
  for (const OoFlagRowKey& key : m_rowKeys) {
    if (m_record->IsRowShown(key)) shown.push_back(key);
  }
  return shown;
}

// ------------------------------------------------------------------ fonts and sizes

void TFlag::SetFlagFont(OoDC& dc) const {
  OoFontSpec font(GetFlagFont().GetFace(), m_lineHeight, true);
  dc.SetFont(font);
  dc.BackEnd().SetTextColor(GetColor());
  dc.SetTextAlign(1, 4);
}

std::string TFlag::RowLabel(const std::string& label) {
  // A label of 19 characters stays whole, one of 20 or more is cut to 19. Measuring and drawing
  // share this cut, so the box fits the shortened text.
  return CharacterCount(label) >= 20 ? FirstCharacters(label, 19) : label;
}

int TFlag::MeasureRow(OoDC& dc, const std::string& label, const std::string& valueText) {
  return dc.BackEnd().GetTextExtent(RowLabel(label) + "  " + valueText).width;
}

int TFlag::MeasureWidth(OoDC& dc) const {
  if (m_size == kMinimized) return kMinimizedWidth;
  // Without a graph the last measured width stands.
  if (GetGraph() == nullptr) return m_width;
  SetFlagFont(dc);
  if (m_rowKeys.empty()) return kWidthPadding + MeasureRow(dc, "Prediction", "");
  if (m_size == kFull) {
    int widest = 0;
    for (const OoFlagRowKey& key : ShownKeys()) {
      const OoFlagRow* row = m_record->FindRow(key);
      if (row != nullptr) widest = std::max(widest, MeasureRow(dc, row->label, FormatRowValue(*row)));
    }
    return kWidthPadding + widest;
  }
  // The small flag shows the first key's row even when that row is marked hidden; DrawRows makes
  // the same choice.
  const OoFlagRow* row = m_record->FindRow(m_rowKeys.front());
  return kWidthPadding + (row != nullptr ? MeasureRow(dc, row->label, FormatRowValue(*row)) : 0);
}

int TFlag::MeasureHeight() const {
  if (m_size == kMinimized) return kMinimizedHeight;
  if (m_size == kSmall) return m_lineHeight + kHeightPadding;
  return static_cast<int>(ShownKeys().size()) * m_lineHeight + kHeightPadding;
}

// ------------------------------------------------------------------ placement

OoPoint TFlag::Clamped(OoPoint centre) const {
  const int halfWidth = m_width / 2;
  const int halfHeight = m_height / 2;
  // The lower limit is applied last, so a box larger than the limits is aligned to their left and
  // top. With limits 0 to 1000 and a width of 1200, the centre becomes 600 and the box runs from 0
  // to 1200.
  centre.x = std::max(m_limits.left + halfWidth, std::min(centre.x, m_limits.right - halfWidth));
  centre.y = std::max(m_limits.top + halfHeight, std::min(centre.y, m_limits.bottom - halfHeight));
  return centre;
}

// Computes the box by one of two rules: from the target alone for a pennant or a default place, or
// from the present box for a moved flag. With a null dc it works with the width and height
// measured last. SetBounds, m_centre and m_attach are updated together, as drawing and Invalidate
// use all three.
void TFlag::Place(OoDC* dc) {
  if (dc != nullptr) {
    m_width = MeasureWidth(*dc);
    m_height = MeasureHeight();
  }
  const int tx = m_target.x;
  const int ty = m_target.y;
  const int w = m_width;
  const int h = m_height;
  OoRect box = GetBounds();

  if (m_size == kMinimized || m_record->hasDefault) {
    if (m_size == kMinimized) {
      m_attach.x = tx;
      // The pennant stands above the target unless that would pass the plot's top. With the target
      // at y = 1000 and a height of 125 it spans 700 to 825; below, it spans 1175 to 1300. The
      // attachment is the end farther from the target, so the leader runs along the pole.
      if (ty - kTargetGap < m_plotArea.top) {
        m_attach.y = ty + kTargetGap;
        box.bottom = ty + kTargetGap;
        box.top = box.bottom - h;
      } else {
        m_attach.y = box.top = ty - kTargetGap;
        box.bottom = box.top + h;
      }
    } else {
      m_attach.x = tx;
      // A default box has its near edge 300 from the target: below when there is no room above,
      // otherwise above. The leader joins that edge.
      if (ty - h - kTargetGap < m_plotArea.top) {
        m_attach.y = box.top = ty + kTargetGap;
        box.bottom = ty + kTargetGap + h;
      } else {
        m_attach.y = box.bottom = ty - kTargetGap;
        box.top = ty - kTargetGap - h;
      }
    }
    // The box extends to the right of the target, or to the left when it would pass the plot's
    // right edge.
    if (tx + w > m_plotArea.right) {
      box.right = tx;
      box.left = tx - w;
    } else {
      box.left = tx;
      box.right = tx + w;
    }
    m_centre = OoPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    SetBounds(box);
    // A pennant's box is not recorded, so the place of the full or small box survives while the
    // flag is minimized.
    if (m_size != kMinimized) {
      m_record->defaultBox = ArrayOf(box);
      m_record->defaultAnchor = {m_centre.x, m_centre.y};
    }
    return;
  }

  // The corner nearest the target stays where it is while the size changes.
  const bool right = m_centre.x >= tx;
  const bool below = m_centre.y >= ty;
  OoPoint centre = m_centre;
  centre.x = right ? box.left + w / 2 : box.right - w / 2;
  centre.y = below ? box.top + h / 2 : box.bottom - h / 2;
  m_centre = Clamped(centre);
  // Built from halves on both sides of the centre, so an odd width or height loses one unit: 601
  // becomes 600.
  box = OoRect{m_centre.x - w / 2, m_centre.y - h / 2, m_centre.x + w / 2, m_centre.y + h / 2};
  m_attach = OoPoint{right ? box.left : box.right, below ? box.top : box.bottom};
  SetBounds(box);
  m_record->box = ArrayOf(box);
  m_record->anchor = {m_centre.x, m_centre.y};
}

// Borrows a dc from the graph to measure the text outside of painting. If the dc has no back end,
// the old sizes are used, and the dc is handed back through DeleteClientDC either way.
void TFlag::UpdateBounds() {
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) {
    Place(nullptr);
    return;
  }
  std::unique_ptr<OoDC> dc = graph->CreateDragDC();
  Place(dc && dc->HasBackEnd() ? dc.get() : nullptr);
  DeleteClientDC(dc);
}

void TFlag::MoveCentreTo(const OoPoint& point) {
  // A pennant's place follows from the target alone, so it cannot be moved.
  if (m_size == kMinimized) return;
  Invalidate();
  m_centre = Clamped(point);
  const OoRect box{m_centre.x - m_width / 2, m_centre.y - m_height / 2, m_centre.x + m_width / 2,
                   m_centre.y + m_height / 2};
  // The bounds and both record flags must be set before UpdateBounds: Place holds a corner of
  // these bounds, and with hasDefault still set it would send the box back to its default place.
  SetBounds(box);
  m_record->moved = true;
  m_record->hasDefault = false;
  m_record->box = ArrayOf(box);
  m_record->anchor = {m_centre.x, m_centre.y};
  UpdateBounds();
  Invalidate();
}

// ------------------------------------------------------------------ drawing

void TFlag::Draw(OoDC& dc) {
  SetFlagFont(dc);
  const OoRect before = GetBounds();
  Place(&dc);
  // The painting dc may measure the text differently from the one in UpdateBounds. When the box
  // changes, another repaint is requested for the new area.
  if (!(GetBounds() == before)) Invalidate();

  DCImp& imp = dc.BackEnd();
  const OoRect box = GetBounds();
  const OoColor background = GetGraphBackground();
  if (m_size == kMinimized) {
    const std::array<OoPoint, 3> pennant{OoPoint{m_attach.x, box.top}, OoPoint{m_attach.x, box.bottom}, m_centre};
    imp.SetPenColor(background);
    imp.SetBrushColor(background);
    imp.Polygon(pennant);
  } else {
    imp.FillRect(box, background);
    DrawRows(dc);
  }

  OoColor frame = GetColorPrefs().GetColor(OoColorPrefs::kFlagBorderColor);
  if (m_pressed) frame = PressedColor(frame);
  imp.SetPenColor(frame);
  const int lineWidth = GetDefaultLineWidth();
  imp.SetPenWidth(2 * lineWidth);
  if (m_size == kMinimized) {
    imp.MoveTo(m_attach.x, box.top);
    imp.LineTo(m_attach.x, box.bottom);
    imp.LineTo(m_centre.x, m_centre.y);
    imp.LineTo(m_attach.x, box.top);
  } else {
    imp.MoveTo(box.left, box.top);
    imp.LineTo(box.right, box.top);
    imp.LineTo(box.right, box.bottom);
    imp.LineTo(box.left, box.bottom);
    imp.LineTo(box.left, box.top);
  }
  // The leader and its foot are left out when the box covers the target; Invalidate applies the
  // same test.
  if (!Contains(m_target)) {
    imp.MoveTo(m_attach.x, m_attach.y);
    imp.LineTo(m_target.x, m_target.y);
    imp.SetBrushColor(frame);
    imp.Ellipse(m_target.x - kFootHalf, m_target.y - kFootHalf, m_target.x + kFootHalf, m_target.y + kFootHalf);
  }
  // Undoes the doubled width set for the frame, so it does not carry over to what is drawn next.
  imp.SetPenWidth(lineWidth);
}

void TFlag::DrawRows(OoDC& dc) const {
  if (m_size == kMinimized) return;
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(GetColor());
  const OoRect box = GetBounds();
  const auto drawRow = [&](int i, const std::string& text) {
    const int top = box.top + i * m_lineHeight + kRowTop;
    imp.DrawText(text, OoRect{box.left + kRowLeft, top, box.left + kRowLeft, top + m_lineHeight}, false);
  };
  const auto rowText = [](const OoFlagRow& row) { return RowLabel(row.label) + "  " + FormatRowValue(row) + " "; };
  if (m_rowKeys.empty()) {
    drawRow(0, "Prediction   ");
    return;
  }
  if (m_size == kSmall) {
    const OoFlagRow* row = m_record->FindRow(m_rowKeys.front());
    if (row != nullptr) drawRow(0, rowText(*row));
    return;
  }
  int i = 0;
  for (const OoFlagRowKey& key : ShownKeys()) {
    const OoFlagRow* row = m_record->FindRow(key);
    if (row != nullptr) drawRow(i, rowText(*row));
    // Advances even when the key has no row, because MeasureHeight reserves a line for each shown
    // key.
    ++i;
  }
}

void TFlag::Export(OoExportStream&) const {}

bool TFlag::OnHover(const OoPoint&) { return false; }

// Has no effect: m_plotArea merely picks the side of the target in Place, while Clamped holds a
// moved box within m_limits.
void TFlag::ClipToPlotArea() {}

void TFlag::EndHover() {}

// Uses the present bounds and attachment point, so it must be called before a change for the old
// area and again after it for the new one. Returns false when the flag belongs to no graph.
bool TFlag::Invalidate() {
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) return false;
  graph->InvalidateArea(Widened(GetBounds(), kRepaintMargin));
  if (!Contains(m_target)) graph->InvalidateArea(Widened(Spanning(m_target, m_attach), kRepaintMargin));
  return true;
}

void TFlag::BringToFront() {
  Invalidate();
  OoGraphic::BringToFront();
}

void TFlag::SendToBack() {
  Invalidate();
  OoGraphic::SendToBack();
}

// ------------------------------------------------------------------ mouse and menus

void* TFlag::MenuWindow() const {
  OoGraphHolder* holder = GetHolder();
  return holder != nullptr ? holder->GetWindow() : nullptr;
}

bool TFlag::OnMouse(const OoMouseEvent& event) {
  switch (event.kind) {
    case kMouseLeftPress:
      // Set before BringToFront, whose repaint then shows the frame in its pressed colour.
      m_pressed = true;
      BringToFront();
      return true;
    case kMouseLeftRelease:
      m_pressed = false;
      Invalidate();
      return true;
    case kMouseLeftDoubleClick:
      CycleSize();
      return true;
    case kMouseRightPress: {
      const std::vector<OoMenuItem> sizes{
          {"&Minimized", kCommandMinimized, {}}, {"&Small", kCommandSmall, {}}, {"&Full", kCommandFull, {}}};
      std::vector<OoMenuItem> items;
      // A pennant is offered no move, order or default-place commands. Titles of submenus carry
      // command 0.
      if (m_size == kMinimized) {
        items = {
            {"&Flag Size...", 0, sizes}, {"&Edit Info...", kCommandEditInfo, {}}, {"&Delete Flag", kCommandDelete, {}}};
      } else {
        items = {{"&Flag Size...", 0, sizes},
                 {"&Edit Info...", kCommandEditInfo, {}},
                 {"&Move Flag...",
                  0,
                  {{"&Left", kCommandMoveLeft, {}},
                   {"&Right", kCommandMoveRight, {}},
                   {"&Up", kCommandMoveUp, {}},
                   {"&Down", kCommandMoveDown, {}}}},
                 {"&Bring Flag to Front", kCommandBringToFront, {}},
                 {"&Send Flag to Back", kCommandSendToBack, {}},
                 {"&Default Flag Location", kCommandDefaultPlace, {}},
                 {"&Delete Flag", kCommandDelete, {}}};
      }
      RunCommand(ShowGraphPopupMenu(MenuWindow(), items, event.screenPoint));
      return true;
    }
    case kMouseDragStart:
      // Keeps the grabbed spot under the pointer. With the centre at (500, 500) and a start at
      // (450, 480) the offset is (50, 20), so a pointer at (600, 600) puts the centre at (650,
      // 620).
      m_dragOffset = OoPoint{m_centre.x - event.point.x, m_centre.y - event.point.y};
      return true;
    case kMouseDragMove:
      MoveCentreTo(OoPoint{event.point.x + m_dragOffset.x, event.point.y + m_dragOffset.y});
      return true;
    case kMouseDragEnd:
      Invalidate();
      return true;
    default:
      return false;
  }
}

void TFlag::RunCommand(int command) {
  // Deleting releases the graph's hold on this flag; it lives until the
  // handler has returned.
  const std::shared_ptr<TFlag> keep = weak_from_this().lock();
  const bool movable = m_size != kMinimized;
  switch (command) {
    case kCommandMinimized:
      ChangeSize(kMinimized);
      break;
    case kCommandSmall:
      ChangeSize(kSmall);
      break;
    case kCommandFull:
      ChangeSize(kFull);
      break;
    case kCommandEditInfo:
      EditRows();
      break;
    case kCommandMoveLeft:
    case kCommandMoveRight:
    case kCommandMoveUp:
    case kCommandMoveDown: {
      // MoveCentreTo would refuse a pennant as well, but BringToFront would already have changed
      // the drawing order.
      if (!movable) break;
      OoPoint to = m_centre;
      // A step is one whole box: with a width of 400, a centre at x = 1000 goes to 600, before
      // Clamped applies.
      if (command == kCommandMoveLeft) to.x -= m_width;
      if (command == kCommandMoveRight) to.x += m_width;
      if (command == kCommandMoveUp) to.y -= m_height;
      if (command == kCommandMoveDown) to.y += m_height;
      BringToFront();
      MoveCentreTo(to);
      break;
    }
    case kCommandBringToFront:
      BringToFront();
      break;
    case kCommandSendToBack:
      SendToBack();
      break;
    case kCommandDefaultPlace:
      ResetPlace();
      break;
    case kCommandDelete:
      Delete();
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------------ size, place, rows

void TFlag::SetSize(int size) {
  m_size = size;
  if (size == kFull)
    m_rowCount = static_cast<int>(ShownKeys().size());
  else
    m_rowCount = size == kSmall ? 1 : 0;
}

void TFlag::ChangeSize(int size) {
  if (size == m_size) return;
  Invalidate();
  BringToFront();
  // The bounds now hold the pennant, so the moved box is fetched from the record first; otherwise
  // Place would hold a corner of the pennant. A default place needs no such step, as it is
  // computed from the target.
  if (m_size == kMinimized && m_record->moved) {
    SetBounds(RectOf(m_record->box));
    m_centre = OoPoint{m_record->anchor[0], m_record->anchor[1]};
  }
  SetSize(size);
  UpdateBounds();
  Invalidate();
  m_record->fullSize = size == kFull;
  m_record->smallSize = size == kMinimized;
}

// Steps from full to minimized, then to small, then back to full.
void TFlag::CycleSize() {
  if (m_size == kFull)
    ChangeSize(kMinimized);
  else if (m_size == kMinimized)
    ChangeSize(kSmall);
  else
    ChangeSize(kFull);
}

void TFlag::ResetPlace() {
  if (m_size == kMinimized) return;
  Invalidate();
  // Changed before UpdateBounds, which reads hasDefault to choose the default rule and overwrites
  // the recorded default box.
  m_record->moved = false;
  m_record->hasDefault = true;
  UpdateBounds();
  Invalidate();
}

void TFlag::EditRows() {
  std::vector<OoFlagInfo::RowListEntry> entries;
  m_record->GetRowList(m_rowKeys, entries);
  std::vector<OoFlagRowChoice> choices;
  choices.reserve(entries.size());
  for (const auto& entry : entries) choices.push_back(OoFlagRowChoice{entry.text, entry.shown});
  const std::optional<std::vector<bool>> states = EditFlagRows(MenuWindow(), choices);
  // No result means the rows stay as they are.
  if (!states) return;
  m_record->SetRowsShown(m_rowKeys, *states);
  // Still covers the old box, which may be larger than the one left after rows are hidden.
  Invalidate();
  // The size is unchanged, but the row count has to be taken again from the rows now shown.
  SetSize(m_size);
  UpdateBounds();
  Invalidate();
}

void TFlag::Delete() {
  // Removing the graphic can release its last other owner, so this copy keeps the object alive
  // until the return. It is null if no shared_ptr owns the flag.
  const std::shared_ptr<TFlag> keep = weak_from_this().lock();
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) return;
  graph->RemoveFlag(m_record);
  graph->RemoveGraphicByPointer(this);
}

// ------------------------------------------------------------------ overlay flag

TOverlayFlag::TOverlayFlag(std::shared_ptr<OoFlagInfo> record, const OoRect& plotArea, const OoPoint& target,
                           std::vector<OoFlagRowKey> rowKeys)
    : TFlag(std::move(record), plotArea, target, std::move(rowKeys)) {
  // Replaces the size that the base constructor took from the record, so the record's size flags
  // do not affect an overlay flag.
  SetStoredSize(kFull);
  SetRowCount(static_cast<int>(ShownKeys().size()));
}

// Handles just the left and right press. Drags, double clicks and releases return false, so this
// flag is neither moved nor resized with the mouse.
bool TOverlayFlag::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseLeftPress) {
    BringToFront();
    Invalidate();
    return true;
  }
  if (event.kind != kMouseRightPress) return false;
  const std::vector<OoMenuItem> items{{"&Edit Info...", kOverlayEditInfo, {}}, {"&Delete Flag", kOverlayDelete, {}}};
  const int chosen = ShowGraphPopupMenu(MenuWindow(), items, event.screenPoint);
  const std::shared_ptr<TFlag> keep = weak_from_this().lock();
  if (chosen == kOverlayEditInfo) EditRows();
  if (chosen == kOverlayDelete) Delete();
  return true;
}

// Ignores the requested size and just counts the shown rows again.
void TOverlayFlag::SetSize(int) {
  SetStoredSize(kFull);
  SetRowCount(static_cast<int>(ShownKeys().size()));
}
