#pragma once
// OoRefLineInfo: the reference lines of one graph with the editing state that
// goes with them (removed lines kept for undo, the line being dragged, the drag
// flags, the selected line and the label layout). Saved as the XML element
// "refLines"; older binary design files hold the legacy "RefLineInfo" text.
//
// A process-wide count follows every line added to or restored into any list
// (+1) and every single removal (-1); the settings store writes reference
// lines only while it is not 0.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "preferences/groups/OoReflineRecord.h"

class OoXmlMarkup;

class OoRefLineInfo {
 public:
  OoRefLineInfo() = default;
  // The defaults, then ReadXml.
  explicit OoRefLineInfo(OoXmlMarkup& xml);
  // The defaults, then the lines of a legacy "RefLineInfo" text.
  explicit OoRefLineInfo(const std::string& legacyText);
  OoRefLineInfo(const OoRefLineInfo&) = delete;
  OoRefLineInfo& operator=(const OoRefLineInfo&) = delete;

  int GetLineCount() const { return static_cast<int>(lines.size()); }
  // The caller keeps the index below the count.
  OoReflineRecord& GetLine(int index) { return lines[static_cast<std::size_t>(index)]; }
  const OoReflineRecord& GetLine(int index) const { return lines[static_cast<std::size_t>(index)]; }
  static int GetProcessLineCount();

  // Appends a copy and raises the process-wide count.
  void AddLine(const OoReflineRecord& line);
  // No line and no removed line carries the id.
  bool IsLineIdFree(std::int32_t id) const;
  // Moves the line to the removed lines, lowers the count, sets hasRemoved.
  // An index outside the lines changes nothing.
  void RemoveLine(int index);
  // Moves removed line index back to the end of the lines, raises the count,
  // selects it and returns its new index; -1 (and no change) for an index
  // outside the removed lines.
  int RestoreLine(int index);
  // Undo remove: restores the last removed line; -1 when there is none.
  int RestoreLastRemoved();
  // Undo remove all: restores the removed lines in the order they were removed.
  void RestoreAllRemoved();
  // Restores the last removed line with that id; false when none has it.
  bool RestoreRemovedById(std::int32_t id);
  // Drops the removed lines (the count is left as it is).
  void ClearRemoved();
  // dragLine becomes a copy of lines[index].
  void SetDragLine(int index) { dragLine = lines[static_cast<std::size_t>(index)]; }
  const OoReflineRecord& GetDragLine() const { return dragLine; }
  int GetRemovedCount() const { return static_cast<int>(removedLines.size()); }
  const OoReflineRecord& GetRemovedLine(int index) const { return removedLines[static_cast<std::size_t>(index)]; }

  bool GetDraggingLine() const { return draggingLine; }
  void SetDraggingLine(bool on) { draggingLine = on; }
  bool GetDraggingLabel() const { return draggingLabel; }
  void SetDraggingLabel(bool on) { draggingLabel = on; }
  bool GetDraggingGuide1() const { return draggingGuide1; }
  void SetDraggingGuide1(bool on) { draggingGuide1 = on; }
  bool GetDraggingGuide2() const { return draggingGuide2; }
  void SetDraggingGuide2(bool on) { draggingGuide2 = on; }
  bool GetDraggingPoint1() const { return draggingPoint1; }
  void SetDraggingPoint1(bool on) { draggingPoint1 = on; }
  bool GetDraggingPoint2() const { return draggingPoint2; }
  void SetDraggingPoint2(bool on) { draggingPoint2 = on; }
  bool GetAllRemoved() const { return allRemoved; }
  void SetAllRemoved(bool on) { allRemoved = on; }
  bool GetHasRemoved() const { return hasRemoved; }
  void SetHasRemoved(bool on) { hasRemoved = on; }
  bool GetUniqueColors() const { return uniqueColors; }
  void SetUniqueColors(bool on) { uniqueColors = on; }
  bool GetRelayoutLabels() const { return relayoutLabels; }
  void SetRelayoutLabels(bool on) { relayoutLabels = on; }
  std::int64_t GetSelectedIndex() const { return selectedIndex; }
  void SetSelectedIndex(std::int64_t index) { selectedIndex = index; }
  const std::string& GetLabelFont() const { return labelFont; }
  void SetLabelFont(const std::string& face) { labelFont = face; }
  const OoPoint& GetDragStart() const { return dragStart; }
  void SetDragStart(const OoPoint& p) { dragStart = p; }
  const OoPoint& GetDragLast() const { return dragLast; }
  void SetDragLast(const OoPoint& p) { dragLast = p; }
  const OoFloatRange& GetXRange() const { return xRange; }
  void SetXRange(const OoFloatRange& r) { xRange = r; }
  const OoFloatRange& GetYRange() const { return yRange; }
  void SetYRange(const OoFloatRange& r) { yRange = r; }

  // Adds "refLines" after the current element with one "refLine" per line.
  void WriteXml(OoXmlMarkup& xml) const;
  // Looks for "refLines" at the current level and appends its lines; nothing
  // when it is absent.
  void ReadXml(OoXmlMarkup& xml);

 private:
  void ReadLegacyText(const std::string& text);

  std::vector<OoReflineRecord> lines;
  std::vector<OoReflineRecord> removedLines;
  OoReflineRecord dragLine;
  OoFloatRange xRange;
  OoFloatRange yRange;
  OoPoint dragStart;
  OoPoint dragLast;
  bool draggingLine = false;
  bool draggingLabel = false;
  bool draggingGuide1 = false;
  bool draggingGuide2 = false;
  bool draggingPoint2 = false;
  bool draggingPoint1 = false;
  bool allRemoved = false;
  bool hasRemoved = false;
  bool uniqueColors = false;
  bool relayoutLabels = false;
  std::int64_t selectedIndex = -1;
  std::string labelFont;
};
