#pragma once
// OoBaseFactorsEntry: the base of the factor pages. Above the page's grid it
// shows a header dialog with the factor counts (the count drop list 105 and
// its range 107, the categoric count 163 and its range 1048, or both as
// read-only texts 3251 and 3252), the orientation buttons "Horizontal"
// (1219) and "Vertical" (1222) and the grid's place in the tab order (1190).
//
// A changed count goes into the build context and keeps the rest of the
// build consistent: outside factorial studies the constraints the count
// invalidates are deleted (message 90) and a slack component past the new
// count moves to the last component (message 182); the model orders are
// capped for the new count (CapModelOrdersForCount); the design model is
// cleared; the builder checks the change and the grid is laid out again.
// The orientation buttons switch the grid between factors as rows and
// factors as columns and keep the choice in the general preference
// FactorTableAsRows, as the view's "Horizontal Factor Entry" does.
#include "ui/views/build/entry/OoBaseEntry.h"

#include <array>
#include <string>
#include <vector>

class OoFactorEdit;
class OoInfoDialog;

// The model orders a count change may cap: the process order and the
// orders of the two mixture groups (negative: the special forms; 99 the
// modified form of a combined design).
struct FactorModelOrders {
  int process = 2;
  std::array<int, 2> mixture{2, 2};
};

// The counts the caps read.
struct FactorCountsForCaps {
  int numeric = 0;
  std::array<int, 2> groups{0, 0};
  int total = 0;
};

// Caps the orders after the count control changed (105 and 163 the count
// pages, 3230 to 3233 the combined page); other controls change nothing.
void CapModelOrdersForCount(int controlId, const FactorCountsForCaps& counts, FactorModelOrders& orders);

// The header dialog a factor page of the build takes: 5219 on a mixture
// page, 5220 on the regular two-level page, 5309 on a pentagonal,
// hexagonal, three-level or hybrid page (unless it is a categoric-factor
// page), else 5218.
int FactorHeaderTemplate(const OoBuildContext& context, bool categoricPage);
// "Categoric factors:" for the factorial multilevel categoric and optimal
// designs, "Factors:" for the other factorial designs, "Numeric factors:"
// in every other study.
std::string FactorCountLabel(int studyType, int designType);

class OoBaseFactorsEntry : public OoBaseEntry {
 public:
  static constexpr int kHorizontal = 1219;
  static constexpr int kVertical = 1222;
  static constexpr int kCountCombo = 105;
  static constexpr int kCategoricCombo = 163;
  static constexpr int kMixtureTotal = 106;
  static constexpr int kRangeText = 107;
  static constexpr int kGroupUnits = 124;
  static constexpr int kCountLabel = 147;
  static constexpr int kDesignChoice = 290;
  static constexpr int kCategoricLabel = 1047;
  static constexpr int kCategoricRange = 1048;
  static constexpr int kComponentsLabel = 3229;
  static constexpr int kCountText = 3251;
  static constexpr int kCategoricText = 3252;
  // The combined page's count drop lists: first and second mixture group,
  // numeric, categoric.
  static constexpr int kFirstGroupCombo = 3230;
  static constexpr int kCategoricKindCombo = 3233;
  // The grid's commands: lay out again (the orientation changed), hide the
  // cell cursor.
  static constexpr int kCommandOrientation = 374;
  static constexpr int kCommandHideCursor = 375;

  OoBaseFactorsEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId,
                     bool categoricPage);
  ~OoBaseFactorsEntry() override;

  // The page's windows, then the header.
  void OnAttached() override;
  // The header on top of the content with its own height, the grid below.
  void Layout() override;
  void OnDesignKindChanged(int oldStudyType, int oldDesignType) override;
  // The header, or the grid on the regular two-level page (whose header has
  // only the orientation buttons); the page without either.
  void SetInitialFocus() override;
  // 374: the orientation from HorizontalFactorEntry, written into the
  // header; then the grid's command.
  void HandleCommand(int commandId) override;
  int GetHelpTopic() override;
  bool Validate(OoControlLinks& links, int what) override;
  // 185 and 377 of the grid also reach the builder.
  void Notify(const OoPropertyKey& key) override;

  OoInfoDialog* GetHeader() const { return m_header; }
  int GetHeaderTemplate() const { return m_headerTemplate; }
  OoFactorEdit* GetFactorGrid() const { return m_grid; }
  int GetOrientation() const { return m_orientation; }
  bool IsCategoricPage() const { return m_categoricPage != 0; }
  const std::string& GetCountLabel() const { return m_countLabel; }

 protected:
  // Makes the header of the page's template, binds it and fills it.
  virtual void BuildHeader();
  virtual int ChooseHeaderTemplate() const;
  // Binds the header's controls to the page's fields.
  virtual void BindHeader();
  // The counts, lists and texts of the header from the builder.
  virtual void FillHeader();
  // Stores the value of a count control into the context; false for a
  // control that is not a count.
  virtual bool StoreCount(int controlId);
  // The whole check of a changed count; the builder's answer.
  bool ValidateCount(int controlId);
  // Makes the header window of the template (none on failure).
  void MakeHeader(int templateId);
  void DestroyHeader();
  // Header, grid and builder dialog in one tab chain.
  void ChainTabOrder();
  void RebuildGridLayout();
  void RepaintGrid();
  void HideGridCursor();
  // The builder dialog rewritten from the builder.
  void RewriteBuilderDialog();
  OoInterface* BuilderControls() override;
  void SetGrid(OoFactorEdit* grid);
  // The factor grid on the context's factor table, made once.
  void MakeFactorGrid();
  void WriteHeader();

  OoInfoDialog* m_header = nullptr;
  int m_headerTemplate = 0;
  // The header's own height, as its template makes it.
  int m_headerHeight = 0;
  int m_orientation;
  int m_categoricPage;
  std::string m_rangeText = "(1 to 10)";
  std::string m_componentsLabel = "Mix components:";
  std::string m_countLabel;
  // What the header shows.
  int m_totalCount = 0;
  int m_categoricCount = 0;
  int m_editableShown = 1;
  int m_readOnlyShown = 0;
  int m_hidden = 0;
  // The count lists: their items and the index of the count shown.
  std::vector<int> m_countChoices;
  std::string m_countItems;
  int m_countIndex = -1;
  std::string m_categoricItems;
  std::string m_categoricRangeText = "(0 to 10)";
  double m_mixtureTotal = 0.0;
  std::string m_groupUnits;
  std::string m_choiceItems;

 private:
  OoFactorEdit* m_grid = nullptr;
};
