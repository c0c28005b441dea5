#pragma once
// OoDesignView: the right-pane view of the Design node (view kind 1). It
// shows the design's runs in one of three modes (OoDesignViewMode): the
// editable run sheet, the printable worksheet and the column information
// sheet. It owns the view's working copy of the design (the run-sheet table),
// builds the view menu with the mode, display and sort commands, makes the
// "Design Tool" and "Undo/Redo Viewer" palettes, runs the "Design Tools"
// commands of the main menu and decides whether the user may leave it:
// pending cell edits are stored, the run order and the group order are
// checked and the run sheet is copied into the document. Window thread only.
#include "ui/toolkit/windows/OoView.h"

#include <memory>
#include <string>
#include <vector>

struct OoCommandUpdate;
class OoDesign;
class OoDesignTable;
class OoDocument;
class OoViewMenuChoices;
class OoWorksheetReport;
struct OoRunSheetSettings;

inline constexpr int kDesignViewKind = 1;

// The mode of a design view, kept in the view's sub-view value.
enum OoDesignViewMode : int {
  kDesignLayoutMode = 0,
  kRunSheetMode = 1,
  kColumnInfoSheetMode = 2,
};
// "Design Layout", "Run Sheet", "Column Info Sheet"; empty for another value.
std::string DesignViewModeName(int mode);
// The name exports and printouts take: "Layout", "Worksheet", "Column Info".
std::string DesignViewExportName(int mode);

// Keys of the view menu and the Design Tool.
inline constexpr int kKeyDesignViewMode = 6002;
inline constexpr int kKeyShowCellBorders = 6003;
inline constexpr int kKeyShowDesignTool = 6004;
inline constexpr int kKeyShowUndoViewer = 6005;
inline constexpr int kCmdCellBorders = 6007;
inline constexpr int kKeyDisplayAll = 129;
inline constexpr int kKeyModeLayout = 3421;
inline constexpr int kKeyModeRunSheet = 3422;
inline constexpr int kKeyModeColumnInfo = 3423;
inline constexpr int kDesignToolId = 32002;
inline constexpr int kUndoViewerId = 32025;
inline constexpr int kCommandWriteCandidates = 10806;
// Help ids of the three windows.
inline constexpr int kDesignLayoutHelpId = 2003;
inline constexpr int kRunSheetHelpId = 2021;
inline constexpr int kColumnInfoHelpId = 2022;
// The largest design a replication may make.
inline constexpr int kMaxDesignRuns = 100000;

class OoDesignView : public OoView {
 public:
  // The table is the study's run sheet (OoDocument::GetRunSheetTable; a
  // copy has a table of its own), bound to the document
  // (OoDocument::SetUpDesignTable), and the worksheet report made over it.
  explicit OoDesignView(OoDocument& document, int mode = kDesignLayoutMode, int modeButton = kKeyModeLayout,
                        bool copy = false);
  ~OoDesignView() override;

  OoPrintableWindow* CreateWindow() override;
  OoView* Clone() override;
  void ForwardUpdateToWindow(wxUpdateUIEvent& update) override;
  // The view's own ruling on a frame command's state: 6007 on and checked
  // with the cell borders, 10806 on, 10808 on with a factor; false for what
  // goes on to the window.
  bool DecideCommandUpdate(OoCommandUpdate& state) const;
  void ForwardCommandToWindow(int commandId, OoExportStream* stream) override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CommitPendingEdit(bool warn) override;
  bool CanClose() override;
  // Whether the last committed edit changed the study's data: moving
  // through an unchanged sheet leaves the document unmodified.
  bool EditsDocument() override { return m_commitChangedStudy; }
  void ShowToolboxes(bool reload) override;
  // The linked values pushed (the run sheet asks after a sort) are read
  // from the table first, so the sort and column checks follow it.
  bool OnViewMessage(int message, void* parameter) override;
  // The sheet's copy taken again from the study, its shown columns kept,
  // when every edit of the sheet is in the study.
  void TakeStudyAgain();
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  // The Design Tool page goes with its palette.
  void HideToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int id) override;

  // The Design Tool's pressed button follows the mode (3421, 3422, 3423).
  void SetModeButton(int mode);
  // The column and default-column flags from the table and the preference,
  // the sort checks from the table, the display-item enable flag from the
  // mode.
  void SyncColumnChecks();
  // SyncColumnChecks, then the linked values pushed to the view menu and
  // the palettes: a column hidden or shown from the run sheet's header menu
  // shows at once in the view menu.
  void PushColumnChecks();

  // The Design Tools commands (10803, 10804, 10805, 10808); each changes
  // nothing when its dialog is cancelled, except that Edit Design Model
  // always keeps the traits its editor worked on.
  void AddCenterPoints();
  void ReplicateDesign();
  void SetBlocks();
  void EditDesignModel();
  // The free units Blocks may use: empty whole-plot groups less one with
  // hard-to-change factors, else the runs without any response value.
  static int CountFreeUnits(const OoDesign& design);

  OoDocument& GetDocument() const { return m_document; }
  const std::shared_ptr<OoDesignTable>& GetTable() const { return m_table; }
  const std::shared_ptr<OoWorksheetReport>& GetReport() const { return m_report; }
  int GetModeButton() const { return m_modeButton; }
  int GetDisplayEnabled() const { return m_displayEnabled; }
  OoViewMenuChoices* GetDesignToolPage() const { return m_toolPage; }
  const std::vector<std::string>& GetHelpTexts() const { return m_helpTexts; }
  // A popped-out copy (Clone) or a view the host popped out.
  bool IsCopy() const { return m_copy || IsPopOut(); }

 private:
  // Keeps OoView's sub-view value in step with the linked mode.
  void ApplyMode(int mode);
  // The current cell of a grid window becomes the first cell.
  void MoveToFirstCell();

  // Column-shown flags: standard order, run order, design id, space point
  // type, build point type, block, comments, group, row status.
  int m_shown[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Default-column flags in the same order.
  int m_defaults[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  int m_displayEnabled = 1;
  int m_modeButton = kKeyModeLayout;
  int m_modeValue = kDesignLayoutMode;
  bool m_commitChangedStudy = false;
  // A commit since the sheet was last written back into the study took the
  // table's change flags with it.
  bool m_editedSinceWriteBack = false;
  // The table's sort checks: [2k] ascending, [2k + 1] descending on kind k.
  int m_sortChecks[18] = {};
  std::shared_ptr<OoWorksheetReport> m_report;
  OoDocument& m_document;
  std::shared_ptr<OoDesignTable> m_table;
  std::vector<std::string> m_helpTexts;
  // Owned by its palette.
  OoViewMenuChoices* m_toolPage = nullptr;
  OoRunSheetSettings& m_settings;
  bool m_copy = false;
};

// The view factory's entry for view kind 1.
OoView* NewDesignView(OoDocument& document);
