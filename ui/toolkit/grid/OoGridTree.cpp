/*
 * Shows a tree as a one-column grid with a row per node, and paints the indentation, connecting
 * lines, expand boxes, icons and text itself. Rebuild refills the node list and marks on each row,
 * with one bit per depth, which vertical lines pass it. LevelShapes turns these bits into shapes,
 * which DrawLevelLines paints through DrawTreeLine. The cursor's row is drawn selected, with a
 * solid path to its ancestors over the dotted lines. OnAttached and OnNodeViewUpdate both rebuild
 * first, then size the grid, then ask for a repaint.
 */
#include "ui/toolkit/grid/OoGridTree.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/export/OoResourceData.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/ResourceLoaders.h"
#include "ui/toolkit/grid/OoGridTreeController.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>
#include <wx/window.h>

#include <algorithm>
#include <utility>

namespace {

// The deepest level told apart. Rebuild's table has one entry for each depth from 0 to 9, and each
// depth needs its own bit in the 16-bit lineBits.
constexpr int kMaxDepth = 9;
// Odd, so that the box has a middle pixel for the strokes of its plus or minus.
constexpr int kBoxSize = 11;

OoColor ButtonFace() { return UiElementColor(1); }
OoColor ButtonShadow() { return UiElementColor(2); }
OoColor ButtonText() { return UiElementColor(4); }

// The image list's icons as bitmaps the drawing layer can blit.
std::vector<OoDibBitmap> IconsOf(wxImageList* list) {
  std::vector<OoDibBitmap> icons;
  if (list == nullptr) return icons;
  // Saving to PNG below needs wxWidgets' PNG handler, which is registered just once; wxImage owns
  // it from then on.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  for (int i = 0; i < list->GetImageCount(); ++i) {
    OoDibBitmap icon;
    const wxImage image = list->GetBitmap(i).ConvertToImage();
    wxMemoryOutputStream out;
    if (image.IsOk() && image.SaveFile(out, wxBITMAP_TYPE_PNG)) {
      OoResourceData data(std::string{});
      data.data.resize(out.GetSize());
      out.CopyTo(data.data.data(), data.data.size());
      icon.Load(data);
    }
    // Added even when the conversion failed, so that an icon's index here stays its index in the
    // image list. DrawIcon skips an empty bitmap.
    icons.push_back(std::move(icon));
  }
  return icons;
}

// Keeps a node's depth usable as an array index and a bit number: a depth of 12 counts as 9, a
// negative one as 0.
int DepthOf(const OoTreeNode& node) { return std::clamp(node.depth, 0, kMaxDepth); }

}  // namespace

OoGridTree::OoGridTree(wxWindow* parent, int controlId, wxImageList* normalIcons, wxImageList* selectedIcons)
    : OoGridView(parent, controlId, 1, 1, "OoGridTree"),
      background(ButtonFace()),
      m_normalIcons(IconsOf(normalIcons)),
      m_selectedIcons(IconsOf(selectedIcons)) {
  // Without a list, or with an empty one, the icon size keeps its initial value. It sets more than
  // the icons: the indent of a level and the row height come from it too.
  if (normalIcons != nullptr) {
    int width = 16;
    int height = 16;
    if (normalIcons->GetImageCount() > 0 && normalIcons->GetSize(0, width, height)) m_iconSize = OoSize{width, height};
  }
  auto* controller = new OoGridTreeController(this);
  controller->SetHeaderValues(0, 0, true, 0);
  controller->SetDefaultColumnWidth(200);
  controller->SetDefaultRowHeight(m_iconSize.height + 4);
  controller->SetDimensions(1, 1);
  SetController(controller, true);
}

OoGridTree::~OoGridTree() = default;

// The strips are a second source of icons: DrawIcon turns to them only when the icon list it
// picked is empty.
void OoGridTree::SetIconStrips(OoDibBitmap normal, OoDibBitmap selected) {
  m_normalStrip = std::move(normal);
  m_selectedStrip = std::move(selected);
}

void OoGridTree::FillNodes(std::vector<OoTreeNode>& list) {
  struct Sample {
    int depth;
    int icon;
    const char* text;
  };
  static const Sample sample[] = {
      {0, 2, "C:\\RSM.DAT"}, {1, 1, "Design"},    {2, 22, "Status"},       {2, 3, "Master Model"}, {3, 17, "test"},
      {3, 17, "test"},       {3, 17, "test"},     {3, 17, "test"},         {2, 10, "Constraints"}, {1, 2, "Analysis"},
      {2, 23, "Conversion"}, {2, 23, "Activity"}, {1, 25, "Optimization"}, {2, 17, "Numeric"},     {2, 17, "Graphical"},
  };
  for (const Sample& s : sample) list.push_back(OoTreeNode{OoTreeNode::kPlain, s.depth, s.icon, s.text, 0});
}

// Refills the nodes and works out their line bits. Bit d is set on all rows from one node of depth
// d to its next sibling, both included. In the sample, "Master Model" (row 3) and "Constraints"
// (row 8) are siblings at depth 2, so rows 3 to 8 get bit 2.
void OoGridTree::Rebuild() {
  nodes.clear();
  FillNodes(nodes);
  // Keeps at least one node, so the grid never gets zero rows.
  if (nodes.empty()) nodes.push_back(OoTreeNode{OoTreeNode::kPlain, 0, 0, "Untitled", 0});
  // The last row seen at each depth; a step up forgets every deeper one.
  int last[kMaxDepth + 1];
  std::fill(std::begin(last), std::end(last), -1);
  int previous = 0;
  bool group = false;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    OoTreeNode& node = nodes[i];
    node.lineBits = 0;
    const int d = DepthOf(node);
    // Without this, nodes of the same depth under different parents would be joined by a line.
    if (d < previous)
      for (int k = d + 1; k <= kMaxDepth; ++k) last[k] = -1;
    if (last[d] >= 0)
      for (std::size_t r = static_cast<std::size_t>(last[d]); r <= i; ++r)
        nodes[r].lineBits = static_cast<std::uint16_t>(nodes[r].lineBits | (1u << d));
    last[d] = static_cast<int>(i);
    previous = d;
    if (node.kind == OoTreeNode::kGroup) group = true;
  }
  // The height is common to all rows, so a single group node makes every row tall: with 16-pixel
  // icons 48 pixels instead of 20.
  Controller().SetDefaultRowHeight(group ? 3 * m_iconSize.height : m_iconSize.height + 4);
  Controller().SetDimensions(1, static_cast<int>(nodes.size()));
}

// Answers one shape for each level left of the node's icon, so a node at depth 0 has none. For the
// first "test" of the sample (row 4, depth 3) these are a line through at levels 0 and 1 and a
// branch that continues at level 2.
std::vector<int> OoGridTree::LevelShapes(int row) const {
  std::vector<int> shapes;
  if (row < 0 || row >= static_cast<int>(nodes.size())) return shapes;
  const OoTreeNode& node = nodes[static_cast<std::size_t>(row)];
  const int depth = DepthOf(node);
  // A node's own bit is set even when it is the last of its siblings, because the marked run
  // includes its end. Only the next row's bit tells whether the line goes on below.
  const std::uint16_t nextBits =
      row + 1 < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(row + 1)].lineBits : 0;
  for (int i = 0; i < depth; ++i) {
    if (node.kind == OoTreeNode::kGroup) {
      // Group nodes get blank levels; DrawNode gives them an arrow instead.
      shapes.push_back(0);
    } else if (i == depth - 1) {
      int shape = (nextBits & (1u << depth)) != 0 ? kTreeLineContinues : kTreeLineEnds;
      if (node.kind == OoTreeNode::kExpanded) shape |= kTreeBoxMinus;
      if (node.kind == OoTreeNode::kCollapsed) shape |= kTreeBoxPlus;
      shapes.push_back(shape);
    } else {
      // Level i holds the line that joins nodes of depth i + 1, hence the shifted bit.
      shapes.push_back((node.lineBits & (1u << (i + 1))) != 0 ? kTreeLineThrough : 0);
    }
  }
  return shapes;
}

OoRect OoGridTree::LevelSquare(const OoRect& cell, int level) const {
  const int indent = m_iconSize.width;
  return OoRect{cell.left + level * indent, cell.top, cell.left + (level + 1) * indent, cell.bottom};
}

// Draws one level's line and box in the pen colour the caller has set. The low two bits of the
// flags choose the line, bits 4 and 5 the box, and the arrow is a flag of its own.
void OoGridTree::DrawTreeLine(OoDC& dc, int flags, const OoRect& rect, bool solid) {
  DCImp& imp = dc.BackEnd();
  const int previousStyle = imp.SetPenStyle(solid ? kPenSolid : kPenDot);
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  const int shape = flags & 3;
  auto line = [&imp](int x1, int y1, int x2, int y2) {
    imp.MoveTo(x1, y1);
    imp.LineTo(x2, y2);
  };
  // The arrow starts just below the icon, runs to the bottom of the row and gets two barbs half an
  // icon high.
  if ((flags & kTreeLineArrow) != 0 && shape < 3) {
    const int indent = m_iconSize.width;
    const int mid = rect.left + indent / 2;
    line(mid, rect.top + m_iconSize.height + 1, mid, rect.bottom);
    line(mid, rect.bottom, rect.left + 2, rect.bottom - m_iconSize.height / 2);
    line(mid, rect.bottom, rect.left + indent - 2, rect.bottom - m_iconSize.height / 2);
  } else if (shape == kTreeLineThrough) {
    line(cx, rect.top, cx, rect.bottom);
  } else if (shape == kTreeLineContinues) {
    line(cx, rect.top, cx, rect.bottom);
    line(cx, cy, rect.right, cy);
  } else if (shape == kTreeLineEnds) {
    line(cx, rect.top, cx, cy);
    line(cx, cy, rect.right, cy);
  }
  const int box = (flags >> 4) & 3;
  if (box != 0) {
    // The outline is solid even when the line is dotted, and the fill hides the line behind the
    // box.
    imp.SetPenStyle(kPenSolid);
    // Right and bottom are exclusive: around a centre of 20 the square runs from 15 to 26, which
    // is 11 pixels. The strokes below therefore stop at right - 1 and bottom - 1.
    const OoRect square{cx - kBoxSize / 2, cy - kBoxSize / 2, cx + kBoxSize / 2 + 1, cy + kBoxSize / 2 + 1};
    imp.FillRect(square, background);
    line(square.left, square.top, square.right - 1, square.top);
    line(square.right - 1, square.top, square.right - 1, square.bottom - 1);
    line(square.right - 1, square.bottom - 1, square.left, square.bottom - 1);
    line(square.left, square.bottom - 1, square.left, square.top);
    line(square.left + 2, cy, square.right - 2, cy);
    // The horizontal stroke alone is a minus; the value 2 adds the vertical one for a plus.
    if (box == 2) line(cx, square.top + 2, cx, square.bottom - 2);
  }
  imp.SetPenStyle(previousStyle);
}

// The box's rectangle for hit testing, empty for rows without one. Its centre must agree with the
// one DrawTreeLine takes from the node's last level square: with 16-pixel icons and depth 2, that
// square spans 16 to 32 from the cell's left, and both give 24.
OoRect OoGridTree::GetExpandBoxRect(int row) {
  if (row < 0 || row >= static_cast<int>(nodes.size()) || layout == nullptr) return OoRect{0, 0, 0, 0};
  const OoTreeNode& node = nodes[static_cast<std::size_t>(row)];
  if (DepthOf(node) == 0 || node.kind == OoTreeNode::kPlain) return OoRect{0, 0, 0, 0};
  const OoRect cell = layout->GetCellRect(0, row);
  const int cx = cell.left + (DepthOf(node) - 1) * m_iconSize.width + m_iconSize.width / 2;
  const int cy = (cell.top + cell.bottom) / 2;
  return OoRect{cx - kBoxSize / 2, cy - kBoxSize / 2, cx + kBoxSize / 2 + 1, cy + kBoxSize / 2 + 1};
}

void OoGridTree::DrawIcon(OoDC& dc, int icon, const OoPoint& at, bool selected) {
  const std::vector<OoDibBitmap>& list = selected && !m_selectedIcons.empty() ? m_selectedIcons : m_normalIcons;
  if (!list.empty()) {
    // An index outside the list, or an empty bitmap, draws nothing; the strips are not tried in
    // its place.
    if (icon >= 0 && icon < static_cast<int>(list.size()) && !list[static_cast<std::size_t>(icon)].IsEmpty())
      dc.BlitBitmap(list[static_cast<std::size_t>(icon)], at);
    return;
  }
  const OoDibBitmap& strip = selected && !m_selectedStrip.IsEmpty() ? m_selectedStrip : m_normalStrip;
  if (strip.IsEmpty() || icon < 0) return;
  // The strip has ten icons to a row, with one pixel before each icon both ways. For 16-pixel
  // icons, icon 23 is in column 3 of row 2 and starts at (1 + 3 * 17, 1 + 2 * 17) = (52, 35).
  const OoPoint source{1 + (icon % 10) * (m_iconSize.width + 1), 1 + (icon / 10) * (m_iconSize.height + 1)};
  dc.BlitBitmapPart(strip, OoRect{at.x, at.y, at.x + m_iconSize.width, at.y + m_iconSize.height}, source);
}

// Paints the dotted lines of one row. The row must be a valid node and the layout set, as neither
// is checked here; the callers do so.
void OoGridTree::DrawLevelLines(OoDC& dc, int row) {
  const OoTreeNode& node = nodes[static_cast<std::size_t>(row)];
  const OoRect cell = layout->GetCellRect(0, row);
  const std::vector<int> shapes = LevelShapes(row);
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(ButtonText());
  for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
    const OoRect square = LevelSquare(cell, i);
    // Clearing the square first also wipes a solid path left by an earlier cursor position.
    imp.FillRect(square, background);
    if (node.kind != OoTreeNode::kGroup && shapes[static_cast<std::size_t>(i)] != 0)
      DrawTreeLine(dc, shapes[static_cast<std::size_t>(i)], square, false);
  }
}

// Paints a whole row, background first. Rows outside the nodes or scrolled out of view are
// skipped.
void OoGridTree::DrawNode(OoDC& dc, const OoGridCell& cell, bool selected) {
  if (layout == nullptr || cell.row < 0 || cell.row >= static_cast<int>(nodes.size())) return;
  if (cell.row < layout->rows.first || cell.row > layout->rows.lastVisible) return;
  const OoRect rect = layout->GetCellRect(0, cell.row);
  if (rect.IsEmpty()) return;
  const OoTreeNode& node = nodes[static_cast<std::size_t>(cell.row)];
  DCImp& imp = dc.BackEnd();
  imp.FillRect(rect, background);
  imp.SetPenColor(ButtonText());
  DrawLevelLines(dc, cell.row);
  OoRect textRect;
  if (node.kind == OoTreeNode::kGroup) {
    const bool lastRow = cell.row == static_cast<int>(nodes.size()) - 1;
    DrawTreeLine(dc, kTreeLineArrow | (lastRow ? kTreeLineEnds : kTreeLineContinues), rect, false);
    DrawIcon(dc, node.icon, OoPoint{rect.left, rect.top}, selected);
    // A group's text stays beside its icon at the top of the tall row, leaving the room below for
    // the arrow.
    textRect = OoRect{rect.left + m_iconSize.width + 4, rect.top, rect.right, rect.top + m_iconSize.height};
  } else {
    const int x = rect.left + DepthOf(node) * m_iconSize.width;
    DrawIcon(dc, node.icon, OoPoint{x, rect.top}, selected);
    if (selected) {
      // A drop shadow along the icon's bottom and right edges.
      const int bottom = rect.top + m_iconSize.height;
      const int right = x + m_iconSize.width;
      imp.SetPenColor(UiElementColor(3));
      imp.MoveTo(x + 1, bottom);
      imp.LineTo(right, bottom);
      imp.LineTo(right, rect.top);
      imp.SetPenColor(ButtonShadow());
      imp.MoveTo(x + 2, bottom + 1);
      imp.LineTo(right + 1, bottom + 1);
      imp.LineTo(right + 1, rect.top + 1);
    }
    // The gap of 4 pixels keeps the text clear of the shadow, which reaches one pixel past the
    // icon's right edge.
    textRect = OoRect{x + m_iconSize.width + 4, rect.top, rect.right, rect.bottom};
  }
  dc.SetFont(GetControlFont());
  dc.SetFontStyle(OoFontSpec::kBold, selected);
  imp.SetTextColor(ButtonText());
  dc.SetTextAlign(kAlignLeft, kAlignMiddle);
  imp.DrawText(node.text, textRect, true);
}

// Draws the solid path from the selected node up to its ancestors. It first restores the dotted
// lines of the other shown rows, which removes the path of the previous selection.
void OoGridTree::DrawSelectedPath(OoDC& dc, const OoGridCell& cell) {
  if (layout == nullptr || cell.row < 0 || cell.row >= static_cast<int>(nodes.size())) return;
  const OoTreeNode& selected = nodes[static_cast<std::size_t>(cell.row)];
  if (selected.kind == OoTreeNode::kGroup) return;
  const int first = std::max(1, layout->rows.first);
  const int last = std::min(layout->rows.lastVisible, static_cast<int>(nodes.size()) - 1);
  for (int row = first; row <= last; ++row)
    if (row != cell.row) DrawLevelLines(dc, row);
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(ButtonText());
  int level = DepthOf(selected) - 1;
  // Walks up from the selected row, and each shallower row found is the next ancestor. From the
  // second "test" of the sample (row 5) the path is at level 2 until "Master Model" (row 3) moves
  // it to level 1, and "Design" (row 1) to level 0.
  for (int row = cell.row; row >= 1 && level >= 0; --row) {
    const int depth = DepthOf(nodes[static_cast<std::size_t>(row)]);
    int shape = kTreeLineThrough;
    if (row == cell.row) {
      shape = kTreeLineEnds;
    } else if (depth - 1 < level) {
      level = depth - 1;
      shape = kTreeLineEnds;
      if (level < 0) break;
    }
    // Rows scrolled out of view are still walked, since they can change the level, but not drawn.
    if (row >= layout->rows.first && row <= layout->rows.lastVisible)
      DrawTreeLine(dc, shape, LevelSquare(layout->GetCellRect(0, row), level), true);
  }
}

void OoGridTree::DrawCell(OoDC& dc, const OoGridCell& cell) { DrawNode(dc, cell, false); }

void OoGridTree::DrawCursorCell(OoDC& dc, const OoGridCell& cell) {
  // The node has to come first, because its background fill would cover the path.
  DrawNode(dc, cell, true);
  DrawSelectedPath(dc, cell);
}

// Fills what the cells leave free in two pieces that do not overlap: a strip at the right over the
// full height, and one below the cells that ends where the first begins.
void OoGridTree::DrawOutsideArea(OoDC& dc) {
  const OoRect cells = layout->GetCellAreaRect();
  const OoRect& bounds = layout->bounds;
  DCImp& imp = dc.BackEnd();
  if (cells.right < bounds.right)
    imp.FillRect(OoRect{cells.right, bounds.top, bounds.right, bounds.bottom}, background);
  if (cells.bottom < bounds.bottom)
    imp.FillRect(OoRect{bounds.left, cells.bottom, std::min(cells.right, bounds.right), bounds.bottom}, background);
}

void OoGridTree::OnAttached() {
  OoGridView::OnAttached();
  Rebuild();
  const OoSize client = GetClientSize();
  OnSize(OoRect{0, 0, client.width, client.height});
  if (wxWindow* peer = GetPeer()) peer->Refresh(false);
}

// Replaces both icon lists but leaves the icon size alone, so indent and row height stay as they
// were.
void OoGridTree::LoadIconResources(const std::vector<int>& normalIds, const std::vector<int>& selectedIds) {
  const auto load = [](const std::vector<int>& ids) {
    wxImageList list(16, 16, true, 0);
    for (int id : ids) {
      const wxIcon icon = LoadIconResource(id);
      if (icon.IsOk()) list.Add(icon);
    }
    return IconsOf(&list);
  };
  m_normalIcons = load(normalIds);
  m_selectedIcons = load(selectedIds);
}

void OoGridTree::SetWindowText(const std::string& text) {
  if (wxWindow* peer = GetPeer()) peer->SetLabel(wxString::FromUTF8(text));
}

// Rebuilds first, so that the cursor moves within the new rows. A row of -1 leaves the cursor
// where it is.
void OoGridTree::OnNodeViewUpdate(int row) {
  Rebuild();
  const OoSize client = GetClientSize();
  OnSize(OoRect{0, 0, client.width, client.height});
  const auto row16 = static_cast<std::int16_t>(row);
  // Naming the base class calls its MoveCursorTo directly, passing over any override in the tree's
  // controller.
  if (row16 >= 0 && row16 != Controller().GetCurrentCell().row) Controller().OoController::MoveCursorTo({0, row16});
  if (wxWindow* peer = GetPeer()) peer->Refresh(false);
}

bool OoGridTree::OnSize(const OoRect& clientRect) {
  // The single column takes the full client width, set before the base class handles the new size.
  Controller().SetDefaultColumnWidth(clientRect.right - clientRect.left);
  return OoGridView::OnSize(clientRect);
}

// Takes all the room offered; the base class decides only when a dimension is zero.
OoSize OoGridTree::AdjustSize(const OoSize& limit) {
  if (limit.width == 0 || limit.height == 0) return OoGridView::AdjustSize(limit);
  return limit;
}

int OoGridTree::OnMouse(const OoMouseEvent& event) {
  if (event.kind == kMouseLeftPress && layout != nullptr) {
    const OoGridCell cell = layout->CellAt(event.point);
    // The row is checked before it is used as an index, as a press may fall outside the nodes.
    if (cell.row >= 0 && cell.row < static_cast<int>(nodes.size()) &&
        nodes[static_cast<std::size_t>(cell.row)].kind != OoTreeNode::kPlain) {
      const OoRect box = GetExpandBoxRect(cell.row);
      if (!box.IsEmpty() && event.point.x >= box.left && event.point.x < box.right && event.point.y >= box.top &&
          event.point.y < box.bottom) {
        ToggleNode(cell.row);
        // A press on the box ends here, so the base class does not see it; other presses go on to
        // it.
        return 1;
      }
    }
  }
  return OoGridView::OnMouse(event);
}
