#pragma once
// OoGridTree: a tree shown as a one-column grid. Every row is a node with a
// depth (0 to 9), an icon, a text, an expand or collapse box (kinds 1 and 2)
// and dotted connector lines to its siblings and parent; a tall group row
// (kind 3) draws a box and an arrow instead. The path from the root to the
// selected node is drawn in solid lines and the selected text is bold. The
// owner supplies the nodes (FillNodes), reacts to selection changes, toggles
// nodes and shows the node menu. Icons come from an image list by index,
// else from a strip bitmap of 10 icons per row (icon i at x = 1 + (i mod
// 10) x (width + 1), y = 1 + (i div 10) x (height + 1)). Window thread only.
#include "drawing/export/OoDibBitmap.h"
#include "foundation/values/OoColor.h"
#include "ui/toolkit/grid/OoGridView.h"

#include <cstdint>
#include <string>
#include <vector>

class wxImageList;

struct OoTreeNode {
  static constexpr int kPlain = 0;
  static constexpr int kExpanded = 1;
  static constexpr int kCollapsed = 2;
  static constexpr int kGroup = 3;

  int kind = kPlain;
  int depth = 0;
  int icon = 0;
  std::string text;
  // Bit d: a connector line of depth d passes through the row (Rebuild).
  std::uint16_t lineBits = 0;
};

// Connector shapes of DrawTreeLine (flags & 3), the arrow bit and the boxes
// (flags >> 4).
inline constexpr int kTreeLineThrough = 1;
inline constexpr int kTreeLineContinues = 2;
inline constexpr int kTreeLineEnds = 3;
inline constexpr int kTreeLineArrow = 4;
inline constexpr int kTreeBoxMinus = 1 << 4;
inline constexpr int kTreeBoxPlus = 2 << 4;

class OoGridTree : public OoGridView {
 public:
  // The image lists may be null; they are not owned.
  OoGridTree(wxWindow* parent, int controlId, wxImageList* normalIcons = nullptr, wxImageList* selectedIcons = nullptr);
  ~OoGridTree() override;

  // The owner's slots. The base fills a fixed sample.
  virtual void FillNodes(std::vector<OoTreeNode>& nodes);
  virtual void DrawTreeLine(OoDC& dc, int flags, const OoRect& rect, bool solid);
  // The 11 x 11 box of an expandable node; empty for depth 0 or kind 0.
  virtual OoRect GetExpandBoxRect(int row);
  // False refuses the change.
  virtual bool OnSelectionChanging(int /*newRow*/, int /*oldRow*/) { return true; }
  virtual void ToggleNode(int /*row*/) {}
  virtual void OnNodeMenu(int /*row*/) {}

  // Nodes from FillNodes ("Untitled" for none), connector bits, row height
  // and row count.
  void Rebuild();
  // Rebuilds after the owner's change and moves the cursor to the row
  // (a negative 16-bit row leaves it).
  void OnNodeViewUpdate(int row);
  const std::vector<OoTreeNode>& GetNodes() const { return nodes; }
  // The dotted shape at each level 0 to depth - 1 of the row (0: nothing),
  // boxes included at the node's own level.
  std::vector<int> LevelShapes(int row) const;
  // The icons from now on: two image lists of 16 x 16 icons with masks,
  // filled in order with the icon resources of the ids that load (a
  // missing one adds nothing).
  void LoadIconResources(const std::vector<int>& normalIds, const std::vector<int>& selectedIds);
  // The window's text (its label), once the window exists.
  void SetWindowText(const std::string& text);
  // The strip bitmaps used without image lists.
  void SetIconStrips(OoDibBitmap normal, OoDibBitmap selected);
  OoSize GetIconSize() const { return m_iconSize; }
  OoColor GetBackgroundColor() const { return background; }

  void DrawNode(OoDC& dc, const OoGridCell& cell, bool selected);
  void DrawSelectedPath(OoDC& dc, const OoGridCell& cell);

  void OnAttached() override;
  bool OnSize(const OoRect& clientRect) override;
  // The tree takes the bounds it is given: its column spans the width.
  OoSize AdjustSize(const OoSize& limit) override;
  int OnMouse(const OoMouseEvent& event) override;
  std::string GetClassName() override { return "ZRGRIDTREE"; }
  void DrawCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawCursorCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawOutsideArea(OoDC& dc) override;

 protected:
  OoColor background;
  std::vector<OoTreeNode> nodes;

 private:
  void DrawIcon(OoDC& dc, int icon, const OoPoint& at, bool selected);
  void DrawLevelLines(OoDC& dc, int row);
  OoRect LevelSquare(const OoRect& cell, int level) const;

  std::vector<OoDibBitmap> m_normalIcons;
  std::vector<OoDibBitmap> m_selectedIcons;
  OoDibBitmap m_normalStrip;
  OoDibBitmap m_selectedStrip;
  OoSize m_iconSize{16, 16};
};
