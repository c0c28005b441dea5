#pragma once
// OoCatalogWindow: the design catalogue, the left pane of the design-build
// window. Four folder tabs, one a study family (Factorial, Response Surface,
// Mixture, Combined), are stacked at the pane's top right with the current
// family in front; below them a list (control 1432) shows the family's
// catalogue entries: group headers ("Randomized", "Split-Plot", ...) and, three
// blanks in, the designs of each group. A wedge-shaped pointer joins the
// selected entry to the pane's right edge.
//
// The entries are the build context's builders in registration order; the
// pane only reads them. It tells its listener 1435 when a tab was chosen with
// the mouse, and the list's selection changes as {1432, 0}; the listener asks
// it for the selected design type and group kind.
#include "builders/driver/OoBuildContext.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <array>
#include <string>
#include <vector>

class DesignBuilderInterface;
class OoListBox;

class OoCatalogWindow : public OoWindow {
 public:
  static constexpr int kListId = 1432;
  static constexpr int kTabChosen = 1435;

  // The pane's window is made by CreateWnd; the entries must outlive it.
  OoCatalogWindow(wxWindow* parent, int controlId, const OoFontSpec& font, const OoBuildContext::BuilderList& entries);

  // Makes the list when it is missing, measures the labels, fills the list
  // for the current family and places the pointer at item 0.
  void OnAttached() override;
  void Draw(OoDC& dc) override;
  // The list in the client less its margins; the pointer follows the
  // selection.
  bool OnSize(const OoRect& clientRect) override;
  // A press remembers the frontmost tab under it; a release on the same tab
  // makes its family current and tells 1435. True for presses and releases.
  int OnMouse(const OoMouseEvent& event) override;

  // Disabling keeps the list's selection (only while the list is enabled)
  // and shows none; enabling brings it back. The tabs and the list take the
  // shadow colour while disabled. Answers whether the window's state changed.
  bool Enable(bool enable);

  int GetStudyType() const { return m_studyType; }
  // The family becomes current: its entries fill the list (when it exists)
  // and the tabs and pointer are drawn anew; the selection is the list's.
  void SelectStudyType(int studyType);
  // Selects the current family's first entry of the catalogue design type
  // and group kind (item 0 when none), then RefreshPointer.
  void SelectEntry(int catalogDesignType, int groupKind);
  // The design type and group kind of the selected entry; 0 for none.
  int GetSelectedDesignType() const;
  // The builder of the selected entry, null when nothing is selected.
  DesignBuilderInterface* SelectedEntry() const;
  int GetSelectedSplitPlotKind() const;
  // Steps through every shown entry of all families, -1 or +1, switching the
  // tab at a family's end and wrapping round.
  void MoveSelection(int step);
  // Moves the pointer to the selection (item 0 when none, which becomes the
  // selection).
  void RefreshPointer();

  // The list's selection (-1 none) and texts, as shown.
  int GetSelection() const;
  void SetSelection(int item);
  std::vector<std::string> GetItemTexts() const;
  // The four tab labels, tab 0 first.
  std::array<std::string, 4> GetTabLabels() const;
  // The label size ("Response Surface" in the control font), the pointer's
  // corners and the rectangle it covers.
  const OoSize& GetLabelSize() const { return m_label; }
  const std::array<OoPoint, 3>& GetPointer() const { return m_pointer; }
  const OoRect& GetPointerRect() const { return m_pointerRect; }
  OoListBox* GetList() const { return m_list; }
  bool IsPaneEnabled() const { return m_enabled; }

  // The texts a family's list shows: its shown entries in registration
  // order, headers and the simple sample flush, the others three blanks in.
  static std::vector<std::string> ItemTextsOf(const OoBuildContext::BuilderList& entries, int studyType);

 private:
  std::vector<DesignBuilderInterface*> ShownEntries() const;
  void FillList();
  void ComputePointer(int item);
  void DrawTab(OoDC& dc, int tab) const;
  void DrawPointer(OoDC& dc) const;
  OoRect ClientRect() const;
  OoColor FaceColor() const;

  const OoBuildContext::BuilderList& m_entries;
  int m_studyType = 4;
  OoListBox* m_list = nullptr;
  OoFontSpec m_font;
  OoColor m_surface;
  OoColor m_accent;
  OoColor m_shadow;
  OoSize m_label;
  std::array<OoPoint, 3> m_pointer{};
  OoRect m_pointerRect{0, 0, 0, 0};
  int m_savedSelection = -1;
  int m_pressedTab = -1;
  bool m_enabled = true;
};
