#pragma once
// OoModifyFactor: the edit of one factor's definition after the design was
// built: the block factor, a categoric, numeric or discrete numeric factor,
// or a mixture component. It holds a working copy of the editable values,
// binds them to the template of its kind, keeps the rules between the fields
// while the dialog is open (level count limits, unique names, the contrast
// choice and its level table) and, after OK, Apply changes the design's own
// factor in place: name, units, standard deviation, change class, the range
// with its run values or the levels and contrasts, the number format, and
// the change flags that tell the document what is stale.
//
// Kinds 2 and 4 are shown through DoModal; kinds 0, 1 and 3 inside
// OoCatFactorDialog, whose grid (OoCatEdit) edits the level table. The
// caller records undo data around Apply.
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <memory>
#include <string>

class OoCatEdit;
class OoCatTable;
class OoDesign;
class OoDiscreteNumTable;
class OoFactor;
class OoValueTable;

// Dialog kinds.
inline constexpr int kModifyBlockFactor = 0;
inline constexpr int kModifyCategoricFactor = 1;
inline constexpr int kModifyNumericFactor = 2;
inline constexpr int kModifyDiscreteFactor = 3;
inline constexpr int kModifyComponent = 4;

// Templates by kind, and the response's.
inline constexpr int kBlockFactorDialog = 5240;
inline constexpr int kCategoricFactorDialog = 5241;
inline constexpr int kNumericFactorDialog = 5242;
inline constexpr int kComponentDialog = 5243;
inline constexpr int kDiscreteFactorDialog = 5247;

// Help topics of the level-table frames (the discrete one is its template's).
inline constexpr int kBlockInfoHelpId = 5366;
inline constexpr int kCategoricInfoHelpId = 5367;

// Controls of the factor templates.
inline constexpr int kFactorNameEdit = 101;
inline constexpr int kFactorUnitsEdit = 102;
inline constexpr int kFactorFormatCombo = 103;
inline constexpr int kFactorStdDevEdit = 104;
inline constexpr int kFactorLowEdit = 111;
inline constexpr int kFactorHighEdit = 112;
inline constexpr int kLevelGridPlaceholder = 114;
inline constexpr int kFactorTotalStatic = 115;
inline constexpr int kFactorLevelCountEdit = 185;
inline constexpr int kFactorChangeClassCombo = 377;
inline constexpr int kNominalDefaultContrasts = 1108;
inline constexpr int kOrdinalDefaultContrasts = 1109;
inline constexpr int kEditNominalContrasts = 1110;
inline constexpr int kEditOrdinalContrasts = 1111;

// Limits of a typed level count.
inline constexpr int kMaxBlockCount = 1000;
inline constexpr int kMinFactorLevels = 2;
inline constexpr int kMaxFactorLevels = 999;

// The question of a format change while the forced precision is on; the
// factor dialog's text keeps its spelling.
inline constexpr const char* kFactorForcedPrecisionQuestion =
    "If forced precison is selected, changing the format\n will have no effect.\nWould you like to turn the forced "
    "precision off?";
inline constexpr const char* kResponseForcedPrecisionQuestion =
    "If forced precision is selected, changing the format\n will have no effect.\nWould you like to turn the forced "
    "precision off?";

class OoModifyFactor : public OoSmartObject, public LBroadcaster {
 public:
  // factor is the design's own factor at index (-1: the block factor);
  // noResponseData: every run value of every response is missing.
  OoModifyFactor(std::shared_ptr<OoDesign> design, OoFactor* factor, int index, int kind, bool noResponseData);
  ~OoModifyFactor() override;

  // 1 and 185: the level count within its limits (35 otherwise), the table
  // resized; 1: the name unique among the design's factors (133); 1108 to
  // 1111: the contrast choice applied to the table (an ordinal rebuild that
  // fails falls back to 1108). Throws std::runtime_error when the level
  // grid is missing at a level count or contrast change.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The edit applied to the design's factor (see the header comment).
  void Apply();

  // The table at a new level count, and the grid redrawn. The categoric
  // table answers false, unchanged, when an ordinal rebuild meets names that
  // are not unique numbers.
  bool ResizeCategoricTable();
  void ResizeDiscreteTable();

  int GetKind() const { return m_kind; }
  int GetIndex() const { return m_index; }
  OoFactor* GetFactor() const { return m_factor; }
  const std::shared_ptr<OoDesign>& GetDesign() const { return m_design; }
  bool IsBlock() const { return m_kind == kModifyBlockFactor; }
  // The table the grid shows: the discrete table for kind 3, else the
  // categoric one (null for kinds 2 and 4).
  std::shared_ptr<OoValueTable> GetLevelTable() const;
  const std::shared_ptr<OoCatTable>& GetCatTable() const { return m_catTable; }
  const std::shared_ptr<OoDiscreteNumTable>& GetDiscreteTable() const { return m_discreteTable; }
  // The grid registers itself when it is made and leaves when it goes.
  void SetLevelGrid(OoCatEdit* grid) { m_levelGrid = grid; }
  OoCatEdit* GetLevelGrid() const { return m_levelGrid; }
  bool AreContrastsEditable() const { return m_contrastsEditable != 0; }

  // The working values, as the controls hold them.
  std::string name;
  std::string units;
  double stdDev = 0.0;
  double low = 0.0;
  double high = 0.0;
  double total = 0.0;
  int contrastChoice = kNominalDefaultContrasts;
  int levelCount = 0;
  std::string formatText;
  std::string changeClass;

 private:
  void Init();
  bool CheckLevelCount();
  bool CheckUniqueName();
  void ChooseContrasts(int choice);
  OoCatEdit& RequireGrid(const char* error) const;
  void RedrawGrid();
  void ApplyName();
  void ApplyStdDev();
  void ApplyChangeClass();
  void ApplyRange();
  void ApplyFormat();

  std::shared_ptr<OoDesign> m_design;
  OoFactor* m_factor;
  int m_index;
  int m_kind;
  bool m_noResponseData;
  int m_contrastsEditable = 0;
  int m_ordinalAllowed = 1;
  int m_appliedChoice = kNominalDefaultContrasts;
  std::string m_formatChoices;
  std::string m_changeClassChoices;
  std::shared_ptr<OoCatTable> m_catTable;
  std::shared_ptr<OoDiscreteNumTable> m_discreteTable;
  OoCatEdit* m_levelGrid = nullptr;
};

// Asks the forced-precision question when the math preference
// ForceExponential is on; Yes turns it off, saves the math preferences and
// sets the design's format mark. The mark is cleared first.
void AskForcedPrecision(OoDesign& design, const char* question);
