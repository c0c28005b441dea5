#pragma once
// TFlag: the prediction flag of a model graph, a framed box of point
// information (the predicted response, its intervals, the observed values,
// the factor settings) joined to its point by a pole. It is shown small (one
// row), full (every row the user chose) or minimized (a pennant on the
// pole); it is dragged, moved and resized from its menu, returned to its
// default place, has its rows chosen and is deleted. The rows, the chosen
// rows, the size and the place live in the flag's record (OoFlagInfo),
// shared with the graph data, so a flag made again from the record looks the
// same.
//
// TOverlayFlag: the flag of overlay graphs, always full, with a shorter menu;
// it is neither dragged nor resized.
//
// Both read the record in their .cpp only; the graph removes a deleted
// flag's record through OoGraphicOwner.
#include "drawing/elements/OoGraphic.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"

#include <memory>
#include <string>
#include <vector>

class OoFlagInfo;
struct OoFlagRowKey;

class TFlag : public OoGraphic, public LBroadcaster, public std::enable_shared_from_this<TFlag> {
 public:
  enum ESize : int { kSmall = 0, kFull = 1, kMinimized = 2 };

  // Menu commands of the flag.
  static constexpr int kCommandMinimized = 1001;
  static constexpr int kCommandSmall = 1002;
  static constexpr int kCommandFull = 1003;
  static constexpr int kCommandEditInfo = 1004;
  static constexpr int kCommandMoveLeft = 1005;
  static constexpr int kCommandMoveRight = 1006;
  static constexpr int kCommandMoveUp = 1007;
  static constexpr int kCommandMoveDown = 1008;
  static constexpr int kCommandBringToFront = 1009;
  static constexpr int kCommandSendToBack = 1010;
  static constexpr int kCommandDefaultPlace = 1011;
  static constexpr int kCommandDelete = 1012;

  // The size before measuring, both ways.
  static constexpr int kUnmeasuredSize = 2800;

  // The record's place and size are taken over: its default place, else the
  // place the user moved it to, else default placement at the first Place.
  TFlag(std::shared_ptr<OoFlagInfo> record, const OoRect& plotArea, const OoPoint& target,
        std::vector<OoFlagRowKey> rowKeys);
  ~TFlag() override;

  void Draw(OoDC& dc) override;
  void Export(OoExportStream& stream) const override;
  bool OnHover(const OoPoint& point) override;
  bool OnMouse(const OoMouseEvent& event) override;
  void ClipToPlotArea() override;
  void BringToFront() override;
  void SendToBack() override;
  // Measures and places the flag on a drag context of the graph; without a
  // graph (or a context) it is placed without measuring.
  void UpdateBounds() override;
  bool IsSelectable() const override { return true; }
  bool IsBackground() const override { return true; }
  void EndHover() override;
  // The box widened by 50, and the pole (target to attach point) when the
  // target lies outside the box.
  bool Invalidate() override;
  // 0 small (row count 1), 1 full (the shown keys), 2 minimized (none).
  virtual void SetSize(int size);

  // The row keys whose rows the record shows, in order.
  std::vector<OoFlagRowKey> ShownKeys() const;
  void ChangeSize(int size);
  // Full becomes minimized, minimized small, small full.
  void CycleSize();
  // Centre to the point, kept half a box inside the limits; the place
  // counts as moved by the user. Nothing for a minimized flag.
  void MoveCentreTo(const OoPoint& point);
  // Back to default placement; nothing for a minimized flag.
  void ResetPlace();
  // The flag-rows dialog; an accepted answer becomes the rows shown.
  void EditRows();
  // Takes the record out of the graph data and the flag out of its graph.
  void Delete();
  // Measures on the context (none: keeps the size) and places the box.
  void Place(OoDC* dc);
  int MeasureWidth(OoDC& dc) const;
  int MeasureHeight() const;
  // The flag font at the line height, the flag's colour, left and top.
  void SetFlagFont(OoDC& dc) const;
  // The extent of label + two blanks + value; labels of 20 characters or
  // more count with their first 19.
  static int MeasureRow(OoDC& dc, const std::string& label, const std::string& valueText);
  // The label as a row shows it: cut to 19 characters when it has 20 or more.
  static std::string RowLabel(const std::string& label);

  int GetSize() const { return m_size; }
  int GetRowCount() const { return m_rowCount; }
  int GetLineHeight() const { return m_lineHeight; }
  bool IsPressed() const { return m_pressed; }
  const OoPoint& GetCentre() const { return m_centre; }
  const OoPoint& GetAttachPoint() const { return m_attach; }
  const OoPoint& GetTarget() const { return m_target; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  const std::shared_ptr<OoFlagInfo>& GetRecord() const { return m_record; }
  const std::vector<OoFlagRowKey>& GetRowKeys() const { return m_rowKeys; }

 protected:
  // The menu's command, run on this flag.
  void RunCommand(int command);
  void* MenuWindow() const;
  void SetRowCount(int count) { m_rowCount = count; }
  void SetStoredSize(int size) { m_size = size; }

 private:
  void DrawRows(OoDC& dc) const;
  OoPoint Clamped(OoPoint centre) const;

  std::shared_ptr<OoFlagInfo> m_record;
  OoPoint m_centre{0, 0};
  OoRect m_plotArea;
  OoPoint m_target;
  OoPoint m_attach{0, 0};
  int m_width = kUnmeasuredSize;
  int m_height = kUnmeasuredSize;
  bool m_pressed = false;
  OoPoint m_dragOffset{0, 0};
  int m_size = kSmall;
  int m_rowCount = 1;
  int m_lineHeight = 0;
  OoRect m_limits{0, 0, 10000, 10000};
  std::vector<OoFlagRowKey> m_rowKeys;
};

class TOverlayFlag : public TFlag {
 public:
  static constexpr int kOverlayEditInfo = 1002;
  static constexpr int kOverlayDelete = 1003;

  TOverlayFlag(std::shared_ptr<OoFlagInfo> record, const OoRect& plotArea, const OoPoint& target,
               std::vector<OoFlagRowKey> rowKeys);
  // Left press brings it to the front; right press shows its two-item menu;
  // nothing else is taken.
  bool OnMouse(const OoMouseEvent& event) override;
  // Always full.
  void SetSize(int size) override;
};
