#pragma once
// The frame of the optimization views that follow the kept solutions: a
// strip along the top that numbers the solutions 1, 2, 3 ... (and, in the
// graphs views, a response list), above one content window.
//
// Choosing a number makes that solution the optimization's current one and
// the current point a copy of its record. Notifications climb from the
// selector to the strip, to the client, which acts on them and passes them
// on to its content. The client's print, export, edit, key and help
// requests go to the content.
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/grid/OoGridView.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <memory>
#include <string>

class OoOptimization;

// Control ids and notification keys of the strip: the selector's current
// column, the response list's choice.
inline constexpr int kOptiSelectorId = 1000;
inline constexpr int kOptiResponseListId = 1001;
// Room around the selector and the list, in pixels.
inline constexpr int kOptiStripMargin = 5;
// The height of the response list's dropped-down part.
inline constexpr int kOptiListDropHeight = 150;

// What the strip's layout needs to know of its parts.
struct OoOptiStripMeasures {
  // The selector's preferred size (for the client's size in OptiStripHeight,
  // unlimited in LayoutOptiStrip).
  OoSize selector;
  bool showList = false;
  // The response list's size and the width of its label.
  OoSize list;
  int labelWidth = 0;
  // The desktop's horizontal scroll-bar height.
  int scrollBarHeight = 0;
};

// Where the strip puts its parts, in its own client coordinates.
struct OoOptiStripPlaces {
  OoRect selector;
  OoRect label;
  OoRect list;
};

// The strip's height over a client W wide: the selector's height, less the
// scroll bar when the whole row (and the list) fits, plus both margins.
int OptiStripHeight(int clientWidth, const OoOptiStripMeasures& measures);
// The selector left of the label and the list; when the strip is too narrow
// for all three the selector gives way.
OoOptiStripPlaces LayoutOptiStrip(const OoRect& strip, const OoOptiStripMeasures& measures);

// The row of solution numbers: one column per solution, no column headings,
// the row heading "Solutions". The current cell is the current solution.
class OoHorzPointView : public OoGridView {
 public:
  OoHorzPointView(wxWindow* parent, int solutionCount, int currentSolution);

  void DrawCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawCursorCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawCorner(OoDC& dc, const OoRect& rect) override;
  void DrawRowHeader(OoDC& dc, int row, const OoRect& rect) override;
  bool CanStartDrag(int flags, const OoPoint& point) override;
  // While no solution is current (the current point moved away from them)
  // no cell stands out, and a press on any cell, the first one included,
  // chooses it.
  int OnMouse(const OoMouseEvent& event) override;
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;
  bool HasCurrentSolution() const { return !m_noCurrent; }

  // The cell's rectangle in the selector's client coordinates.
  OoRect GetCellRect(int column) const;

 private:
  void DrawNumber(OoDC& dc, const OoRect& rect, int column);

  bool m_noCurrent = false;
};

// The strip: the selector, and the response list with its label when it is
// shown.
class OoOptiSolTool : public OoWindow {
 public:
  OoOptiSolTool(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, int currentSolution,
                bool showResponseList);

  void OnAttached() override;
  // The list's choices: "Desirability", the graph criteria, "All Responses".
  void ShowResponseList(bool flag);
  bool OnSize(const OoRect& clientRect) override;
  void Draw(OoDC& dc) override;
  bool OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch) override;

  // {1000, tag} is the selector's own {tag, 0}, {1001, tag} the list's.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;
  bool HasKey(const OoPropertyKey& key) override;

  OoHorzPointView* GetSelector() const { return m_selector; }
  OoWnd* GetResponseList() const { return m_responseList; }
  bool IsResponseListShown() const { return m_showResponseList != 0; }
  // The measures of the layout; the selector's size unlimited.
  OoOptiStripMeasures Measures() const;
  const OoRect& GetLabelRect() const { return m_labelRect; }

 private:
  OoWnd* Route(const OoPropertyKey& key) const;

  std::shared_ptr<OoOptimization> m_optimization;
  OoHorzPointView* m_selector = nullptr;
  OoWnd* m_responseList = nullptr;
  int m_currentSolution;
  OoSize m_listSize;
  OoSize m_margin{kOptiStripMargin, kOptiStripMargin};
  int m_labelWidth = 0;
  std::string m_label;
  OoRect m_labelRect;
  int m_showResponseList;
  OoFontSpec m_font;
};

class OoOptiClient : public OoPrintableWindow {
 public:
  OoOptiClient(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, bool showResponseList,
               const std::string& name = "OoOptiClient");

  // The old content's window goes; the new one is made, placed and shown
  // when the client's window exists. A null target: the content itself
  // hears the client's notifications. The flag is not used.
  void SetContent(OoPrintableWindow* window, OoNotify* target = nullptr, bool flag = false);
  OoPrintableWindow* GetContent() const { return m_content; }
  OoOptiSolTool* GetTool() const { return m_tool; }
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }

  // 1000: the selector's column becomes the current solution; 1001: the
  // list's choice less one the graph response. Then on to the target.
  void Notify(const OoPropertyKey& key) override;
  void OnAttached() override;
  bool OnSize(const OoRect& clientRect) override;

  // Forwarded to the content; without one the plain answers.
  bool CanLeave() override;
  // The content's edits only: the solution and response chosen on the strip
  // are no part of the study's file.
  bool EditsDocument() override { return m_content != nullptr && m_content->EditsDocument(); }
  void OnStudySaved() override {
    if (m_content != nullptr) m_content->OnStudySaved();
  }
  int GetHelpId() override;
  bool OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch) override;
  bool OnKey(const OoKeyEvent& key) override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return m_content != nullptr; }
  bool PrintsPages() override;
  bool ExportsAsPicture() override { return true; }
  // The data as its content writes it.
  bool ExportsPictureData() override { return m_content != nullptr && m_content->ExportsPictureData(); }
  void ExportCommand(int commandId, OoExportStream* stream) override;
  void ExportToFile(int commandId, const std::string& path) override;
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  void Activate() override;

  // Offered to the strip first; what it does not answer is the client's.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  bool GetValue(const OoPropertyKey& key, OoValue& value) override;

 private:
  void PlaceParts(const OoRect& clientRect);

  std::shared_ptr<OoOptimization> m_optimization;
  OoOptiSolTool* m_tool = nullptr;
  OoPrintableWindow* m_content = nullptr;
  bool m_showResponseList;
};
