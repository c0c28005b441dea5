#pragma once
// The tool pages of the confirmation view. OoConfirmChoices is the smart
// object of the "Confirmation Tool" page (template 5423): the interval bound,
// alpha, the number of confirmation runs n and the stored confirmation point,
// kept in the view's prediction settings and the design's confirmation table.
// OoConfirmationDlg shows it and passes every changed choice to the view as
// a command with the control's key (a new stored point also broadcasts
// 1011). OoDataEntryDlg (template 5433) holds the grid OoRunDataEdit where
// the values of the n runs are typed, one column per response; a simulated
// response's column is read-only.
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/graphs/OoSmartToolPage.h"

#include <memory>
#include <string>

class OoConfirmationDataTable;
class OoFactorSettings;
struct PredictionSetup;

inline constexpr int kConfirmChoicesTemplate = 5423;
inline constexpr int kConfirmSideCombo = 1790;
inline constexpr int kConfirmAlphaEdit = 1791;
inline constexpr int kConfirmRunsEdit = 1792;
inline constexpr int kConfirmPointCombo = 1778;
inline constexpr int kConfirmPointLabel = 1779;
inline constexpr int kConfirmEnterData = 1796;
inline constexpr int kConfirmHelpButton = 1797;
inline constexpr int kDataEntryTemplate = 5433;
inline constexpr int kRunDataEditId = 3506;
// The broadcast of a stored point chosen in "&Point #:".
inline constexpr int kMsgConfirmPointChosen = 1011;
// The Data Entry grid is sized within this square.
inline constexpr int kDataEntryMaxSize = 400;
// The Data Entry page's key that stores the typed values and loads the
// settings' point.
inline constexpr int kStoreAndReloadKey = 200000;
// The bounds of alpha and n.
inline constexpr double kConfirmLowestAlpha = 0.0001;
inline constexpr double kConfirmHighestAlpha = 0.9999;
inline constexpr int kConfirmMostRuns = 1000000;

class OoConfirmChoices : public OoSmartObject {
 public:
  OoConfirmChoices(PredictionSetup& prediction, std::shared_ptr<OoConfirmationDataTable> table);

  // Reason 0 sets the side index from the side; 1 checks every field (side
  // 1 .. 3 else 3, alpha missing 0.05 else within [0.0001, 0.9999], n
  // within 1 .. 1000000 else 1); a control's id checks and applies that
  // control. The show-points flag follows the table; always true.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  PredictionSetup& prediction;
  std::shared_ptr<OoConfirmationDataTable> table;
  int sideIndex = 2;
  int showPoints = 0;
  bool changed = false;
};

// The "Confirmation Tool" page.
class OoConfirmationDlg : public OoSmartToolPage, public LBroadcaster {
 public:
  OoConfirmationDlg(OoConfirmChoices& choices, wxWindow* parent);

 protected:
  void PassOn(const OoPropertyKey& key) override;

 private:
  OoConfirmChoices& m_choices;
};

// The grid of the confirmation runs: a column's editable flag chooses the
// text editor, else the read-only one.
class OoRunDataEdit : public OoGridEdit {
 public:
  OoRunDataEdit(wxWindow* parent, std::shared_ptr<OoConfirmationDataTable> table);
  void BeginCellEdit(const OoGridCell& cell) override;
  int CanEditCell(const OoGridCell& cell) override;
  // A value written into the table as the cursor leaves its cell tells the
  // listener (key 3506), so that the report shows it.
  bool EraseCursor(const OoGridCell& cell) override;
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override;

 private:
  bool IsEditableColumn(int column) const;
  OoValue CellValue(const OoGridCell& cell) const;
  void TellIfChanged(const OoGridCell& cell, const OoValue& before);
  std::shared_ptr<OoConfirmationDataTable> m_table;
};

// The "Confirmation Data" page.
class OoDataEntryDlg : public OoToolDialog {
 public:
  OoDataEntryDlg(wxWindow* parent, std::shared_ptr<OoConfirmationDataTable> table, OoFactorSettings& settings);

  void AttachControls() override;
  bool OnResize(const OoRect& client) override;
  // 200000: the typed values stored with the current point, the settings'
  // point loaded and the grid sized again; 0: only laid out and sized; any
  // other key goes to the page's listener.
  void Notify(const OoPropertyKey& key) override;
  // Enter writes the value being typed into the table, and the report
  // shows it.
  void OnOKCommand() override;
  OoRunDataEdit* GetGrid() const { return m_grid; }

 private:
  void FitGrid();

  std::shared_ptr<OoConfirmationDataTable> m_table;
  OoFactorSettings& m_settings;
  OoRunDataEdit* m_grid = nullptr;
};
