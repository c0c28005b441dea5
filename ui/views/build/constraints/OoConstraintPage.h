#pragma once
// OoConstraintPage: the "Inequalities" page (template 5262) of the sheet
// "Edit Constraints", the window form of the constraint editor. Its grid
// ("OoConstraintPage", made in place of 5325, columns 80, 200 and 80 wide)
// edits an OoConstraintTable over the caller's list: the rows are read from
// the list whenever the page becomes active and written back only when it
// is applied, so a cancelled sheet leaves the list alone. "Clear All" (725)
// asks message 375 and clears every row as one undoable step; "Add
// Constraint Tool" (724, shown for process constraints only; mixture
// constraints have help topic 5264 instead) applies the page and opens the
// vertex-exclusion tool, whose constraint then shows as the last row.
#include "factors/constraints/OoConstraint.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <functional>
#include <memory>

class OoConstraintTable;
class OoConstraintToolDialog;
class OoFactorTable;
class OoFrameDialog;
class OoGridEdit;
class OoPropertySheet;

inline constexpr int kConstraintPageTemplate = 5262;
inline constexpr int kMixtureConstraintHelpId = 5264;
// The help id the Constraint Tool's Help asks for.
inline constexpr int kConstraintToolHelpId = 5389;
inline constexpr int kConstraintToolButton = 724;
inline constexpr int kClearConstraintsButton = 725;
inline constexpr int kConstraintTabHelper = 1190;
inline constexpr const char* kConstraintPageName = "OoConstraintPage";

class OoConstraintPage : public OoSmartPage {
 public:
  OoConstraintPage(DoubleConstraintList& constraints, OoFactorTable& factors, int factorCount, int first, int boundary);
  ~OoConstraintPage() override;

  void DefineLinks(OoControlLinks& links) override;
  using OoSmartPage::Validate;
  // Any control above 1 marks the page modified; 724 and 725 run their
  // buttons.
  bool Validate(OoControlLinks& links, int what) override;
  // The grid in place of 5325, tied to the tab helper 1190.
  void AttachControls() override;
  // The controls read and checked, the grid's edit finished, the rows
  // stored into the caller's list; a refusal is shown over the page.
  bool OnApply() override;
  bool OnSetActive() override;
  bool IsModified() const override { return m_modified; }
  // {5325, 0} from the table: a limit changed.
  void Notify(const OoPropertyKey& key) override;

  OoConstraintTable& GetTable() const { return *m_table; }
  // The grid while the page has a window, else null.
  OoGridEdit* GetGrid() const { return m_grid; }

 private:
  void ClearAll();
  void OpenConstraintTool();
  void ReloadGrid();

  DoubleConstraintList& m_constraints;
  OoFactorTable& m_factors;
  std::shared_ptr<OoConstraintTable> m_table;
  OoGridEdit* m_grid = nullptr;
  // The "show" of 724: its id, or 0 to hide it.
  int m_toolShown = kConstraintToolButton;
  bool m_modified = false;
};

// Runs the sheet "Edit Constraints" (no Apply button) over the active
// window on the list; true when it ended with OK or a page was applied.
// groupSize counts the mixture components from offset on (0 for process
// factors). Installed as the build framework's constraint editor.
bool RunConstraintSheet(DoubleConstraintList& constraints, OoFactorTable& factors, int factorCount, int offset,
                        int groupSize);

// Runs the frame "Constraint Tool" over parent for the table's list; 1 when
// it ended with OK (one constraint appended).
int RunConstraintTool(wxWindow* parent, OoConstraintTable& table);

// Called with the sheet and its page, or the tool's frame and dialog, just
// before each runs (tests reach the windows through them); empty: none.
void SetConstraintSheetStartHook(std::function<void(OoPropertySheet&, OoConstraintPage&)> hook);
void SetConstraintToolStartHook(std::function<void(OoFrameDialog&, OoConstraintToolDialog&)> hook);
