#pragma once
// OoModelListWindow: the term list of the model editor, a grid over the
// editor's term table: one row per candidate term of the edit data, then the
// rows of the first extra group (error rows) and of the second (summary
// rows). It turns clicks, menu choices and keys into changes of the term
// states the edit data holds (in the model, out of it, forced, excluded, and
// the curvature flag) and afterwards tells its listeners: 1003 when the edit
// data's order choices changed (UpdateOrderCodes), then 1013 with the int row
// index.
//
// The five term operations each answer whether the list took the command:
//   SetTermError (101)  curvature row: clears the flag when set. Term: takes
//                       it out of the forced list, then out of the model or
//                       else out of the excluded list; refused when it was in
//                       none of the three.
//   SetTermModel (102)  curvature row: sets the flag when clear. Term: refused
//                       when in the model and not forced; unforced; a term
//                       not in the model leaves the excluded list and goes in.
//   ForceTerm (104)     refused on the curvature row and for a forced model
//                       term; forces it and adds it to the model.
//   ExcludeTerm (113)   refused on the curvature row; takes it out of the
//                       model and puts it in the excluded list.
//   ToggleTerm          flips the curvature flag, or moves a term between
//                       the model and out of it (and, for an evaluation model
//                       with non-factorial rules, the excluded list).
// Error, Exclude and a toggle out of the model refuse (with a beep) a term the
// design family requires, and for the intercept of a coded model ask message
// 48 first. Rows below the candidates take no term command.
//
// The row flags mark the rows a command applies to; the controller keeps
// them in step with the cursor and the selection. A child window of the
// editor's dialog that deletes itself when its window goes. Window thread
// only.
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoZRArray.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/grid/OoTableController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OoModelEditData;
class OoModelTable;
class OoPopupMenu;
class OoTaskProgress;

// Messages of the term list to its listener.
inline constexpr std::uint16_t kMsgTermListOrdersChanged = 1003;
// The parameter points at the int row index.
inline constexpr std::uint16_t kMsgTermListRowChanged = 1013;

// Term commands of the list's menus.
inline constexpr int kTermCommandError = 101;
inline constexpr int kTermCommandModel = 102;
inline constexpr int kTermCommandForce = 104;
inline constexpr int kTermCommandExclude = 113;

// The term menus, built in code: Select/Clear (foldover factors, a design's
// base model), Model/Error/Exclude (evaluation model), Model/Error/Force.
inline constexpr int kTermMenuSelect = 173;
inline constexpr int kTermMenuForce = 1710;
inline constexpr int kTermMenuExclude = 1728;

// Row kinds.
inline constexpr int kTermRowMaster = 0;
inline constexpr int kTermRowCurvature = 1;
inline constexpr int kTermRowFirstExtra = 2;
inline constexpr int kTermRowSecondExtra = 3;

// The view message that applies a pending change.
inline constexpr std::uint32_t kViewMessageApplyChanges = 256;

// A command on more flagged rows than this shows a progress display.
inline constexpr int kTermProgressThreshold = 24;

// The controller of the term list: the table controller, and the row flags
// follow the cursor and the selection.
class OoModelListWindowController : public OoTableController {
 public:
  OoModelListWindowController(OoGridV* grid, std::shared_ptr<OoTable> table, OoSortableArray<bool>* flags);

  // The row left loses its flag (and is repainted), the row entered gets it.
  bool MoveCursorTo(const OoGridCell& cell) override;
  // Everything (11) flags every row, nothing (0) none; another range flags
  // its rows and, unless extended, clears the others.
  void OnRangeChanged(const OoCellRange& range, bool extend) override;
  void InsertRows(int first, int n) override;

 private:
  OoSortableArray<bool>* m_flags;
};

class OoModelListWindow : public OoExportableGridView, public LBroadcaster {
 public:
  // listener: the effects graph or the editor; may be null.
  OoModelListWindow(wxWindow* parent, std::shared_ptr<OoModelEditData> data, std::shared_ptr<OoModelTable> table,
                    LListener* listener);
  ~OoModelListWindow() override;

  // ---------------------------------------------------------------- term operations
  // sorted: a term goes in at its sorted place; otherwise it is appended and
  // the caller sorts after the batch.
  bool SetTermError(int row);
  bool SetTermModel(int row, bool sorted);
  bool ForceTerm(int row);
  bool ExcludeTerm(int row, bool sorted);
  bool ToggleTerm(int row, bool sorted);
  // The operation of a menu command (101, 102, 104, 113) on the cell's row;
  // the cell is repainted.
  bool ApplyTermCommand(int command, const OoGridCell& cell, bool sorted);
  // The context menu of a term row at a screen point.
  void ShowTermMenu(const OoGridCell& cell, const OoPoint& screenPoint);

  // ---------------------------------------------------------------- rows
  // 0 candidate, 1 the curvature candidate, 2 first extra group, 3 second.
  int GetRowKind(int row) const;
  // The first candidate row whose label is the text exactly, or -1.
  int FindTermRow(const std::string& label) const;
  // The menu of a candidate row by the edit data's owner: 173, 1728 or 1710.
  int GetTermMenuId() const;
  const OoSortableArray<bool>& GetRowFlags() const { return m_flags; }

  // Re-derives the edit data's order choices and tells the listeners: 1003
  // when they changed, then 1013 with the row when it is 0 or more. True
  // when the order choices changed.
  bool NotifyOrderChange(int row);
  // Brings the row flags and the grid's rows and columns to the term table's.
  void SyncRows();
  // Forgets the copy of the required terms (the traits in use changed): the
  // next check copies the required terms of the traits then in use.
  void DropDesignModelTerms();
  // The required terms, copied from the edit data's traits when missing.
  const OoUserModel& GetDesignModelTerms() const;
  // Repaints the whole list at once; Invalidate repaints it later.
  void Redraw();
  void Invalidate();

  // ---------------------------------------------------------------- replaceable parts
  // Tracks a menu and answers the command chosen (0 dismissed); the default
  // shows it over the list. Tests choose in its place.
  using MenuTracker = std::function<int(OoPopupMenu& menu, const OoPoint& screenPoint)>;
  void SetMenuTracker(MenuTracker tracker) { m_trackMenu = std::move(tracker); }
  // Makes the progress display of a long batch; the default is the shared
  // window display.
  using ProgressMaker = std::function<std::shared_ptr<OoTaskProgress>()>;
  void SetProgressMaker(ProgressMaker maker) { m_makeProgress = std::move(maker); }

  // Told when the window goes (the dialog forgets its pointer).
  void SetGoneHandler(std::function<void()> handler) { m_gone = std::move(handler); }

  // ---------------------------------------------------------------- window
  bool OnKey(const OoKeyEvent& key) override;
  int OnMouse(const OoMouseEvent& event) override;
  // Arrow keys and characters (129).
  bool GetDlgCode(int& code) override;
  bool OnContextKey(const OoGridCell& cell, bool atCell) override;
  void OnAttached() override;
  void OnDestroy() override;

 private:
  bool IsTermRow(int row) const;
  bool IsProtected(const OoModelTerm& term) const;
  // Message 48 for the intercept of a coded model: true when the user goes
  // on (always for any other term).
  bool ConfirmInterceptRemoval(const OoModelTerm& term) const;
  // The rows a batch applies to: every flagged candidate row and the cursor
  // row, ascending.
  std::vector<int> BatchRows() const;
  // Runs op on each row, with a progress display above the threshold.
  void RunBatch(const std::vector<int>& rows, const std::function<void(int)>& op);
  bool IsEvaluationWithoutFactorialRules() const;
  bool IsCoxResponseModel() const;
  void RepaintRow(int row);
  int TrackMenu(OoPopupMenu& menu, const OoPoint& screenPoint);
  void SetColumnLayout();

  std::shared_ptr<OoModelEditData> m_data;
  std::shared_ptr<OoModelTable> m_terms;
  // The required terms; empty while missing (made in the constructor and
  // again on first use after a drop or without traits then).
  mutable std::optional<OoUserModel> m_designTerms;
  OoSortableArray<bool> m_flags;
  MenuTracker m_trackMenu;
  ProgressMaker m_makeProgress;
  std::function<void()> m_gone;
};
