#pragma once
// OoFactorTable: the editable table in which the factors of a design about to
// be built are defined: per factor its name, units, kind, subtype, change
// class, low and high, axial values and level texts. The build context owns
// it; the design-builder pages show it in a grid and edit it cell by cell.
//
// The table keeps a pool of definitions (OoFactorTableEntry) and a count per
// kind. Walking the pool in entry order, an entry is active while fewer than
// count(k) active entries of its counting kind k came before it (the counting
// kind is the entry's kind, except that in the Kinds layout a categoric entry
// counts as numeric). The active entries are the design's factors; a factor's
// index is the number of active entries before it. The visible rows are the
// active entries whose own kind the layout shows. Nothing of this is cached:
// every lookup walks the pool. Lowering a count never removes an entry, so a
// definition comes back when the count is raised again.
//
// Three kinds of index appear below: an entry index (position in the pool), a
// factor index (among the active entries) and a row (among the visible rows).
// The grid operations take grid cells; the general preference
// FactorTableAsRows decides on every call whether grid rows are the visible
// rows (1) or the attributes (otherwise).
#include "factors/vocabulary/DesignTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/tables/OoCellBlock.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/tables/OoTable.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/text/StringUtils.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class OoDesign;

// Subtype of a factor definition: discrete (numeric) or nominal (categoric),
// and continuous (numeric) or ordinal (categoric).
inline constexpr std::int32_t kFactorSubtypeDiscrete = 1137;
inline constexpr std::int32_t kFactorSubtypeContinuous = 1138;

// Column layouts of the factor table, chosen by the builder pages per design
// family.
enum FactorTableLayout : std::int32_t {
  kFactorTableLevels = 0,           // Type, Levels and level columns
  kFactorTableAxial = 1,            // Low, High, -alpha, +alpha
  kFactorTableKinds = 2,            // Type (Numeric or Categoric), Low, High
  kFactorTableRange = 3,            // Low, High
  kFactorTableCategoricLevels = 4,  // Levels and level columns; categoric entries nominal
  kFactorTableMixedRange = 5,       // as Range
};

// One factor definition of the table.
class OoFactorTableEntry {
 public:
  // Name "<None>", -1 to 1, no units, numeric and continuous, two default
  // levels "-1" and "1", not fixed, change class 0, default name.
  OoFactorTableEntry();

  // Stores the bound and rebuilds the level texts; false (nothing done) when
  // the value equals the stored one. With pruneLevels, when the rebuild
  // refused because of typed inner levels, the levels whose numbers lie below
  // the new low (above the new high) are dropped, every level becomes typed
  // and the bound becomes the number of the new first (last) level; at least
  // two levels always stay.
  bool SetLow(double value, bool pruneLevels);
  bool SetHigh(double value, bool pruneLevels);
  // For a numeric entry, spreads the level texts evenly from low to high.
  // Nothing changes when a bound is missing or low is not below high (with
  // two levels and low nearly equal to high both texts become the high's).
  // False, with nothing changed, when an inner level of three or more has a
  // typed text. Other kinds: true, nothing done.
  bool RebuildLevelTexts();
  // Changes the level count. New levels are default. A numeric entry keeps
  // its last level's text and flag at the new last position and rebuilds its
  // texts; another entry, given a letter index (>= 0), names each default
  // level "Level %d of <letter>".
  void ResizeLevels(std::int32_t count, int letterIndex);

  bool IsCategoric() const { return kind == kFactorCategoric; }
  bool IsNumeric() const { return kind == kFactorNumeric; }
  bool IsMixture() const { return IsMixtureType(kind); }
  bool IsDiscrete() const { return subtype == kFactorSubtypeDiscrete; }
  // A numeric entry with subtype continuous.
  bool IsContinuousNumeric() const { return IsNumeric() && subtype == kFactorSubtypeContinuous; }

  double low = -1.0;
  double high = 1.0;
  std::string units;
  std::int32_t kind = kFactorNumeric;  // EFactorType
  std::int32_t levelCount = 2;         // 2 to 999
  bool fixed = false;                  // mixture component held at one value
  std::int32_t subtype = kFactorSubtypeContinuous;
  std::int32_t changeClass = kChangeClassEasy;
  std::string name = "<None>";
  OoStringArray levelTexts;  // at least levelCount texts
  bool defaultName = true;
  OoSortableArray<bool> defaultLevels;  // per level: the text is generated

 private:
  // Drops the levels outside the new bound after a refused rebuild.
  void PruneLevels(bool belowLow);
};

// Attribute (column) indexes of the current layout; -1 for a column the layout
// does not have.
struct OoFactorTableColumns {
  std::int32_t name = -1;
  std::int32_t units = -1;
  std::int32_t type = -1;
  std::int32_t change = -1;
  std::int32_t levels = -1;
  std::int32_t low = -1;
  std::int32_t high = -1;
  std::int32_t firstLevel = -1;
  std::int32_t minusAlpha = -1;
  std::int32_t plusAlpha = -1;
};

class OoFactorTable : public OoTable, public OoNotify {
 public:
  // Notification codes: the property keys {185, 0} (a level count changed)
  // and {377, 0} (a Change cell was edited).
  static constexpr int kLevelCountChanged = 185;
  static constexpr int kChangeClassEdited = 377;
  // Low and high of a mixture component within this are the same value.
  static constexpr double kMixtureTolerance = kSqrtNearlyEqualTolerance;
  static constexpr std::int32_t kMinLevelCount = 2;
  static constexpr std::int32_t kMaxLevelCount = 999;

  // designType points at the build's EDesignType and is read on every access
  // (it must outlive the table). kindCounts gives the count per kind 0 to 3.
  // With numericAndCategoric the layout is Kinds showing kinds 0 and 1;
  // otherwise Levels showing the kinds of the counts.
  OoFactorTable(std::int32_t* designType, const std::map<int, int>& kindCounts, bool numericAndCategoric);
  // As above; with loadFromDesign (and a design) the build's design type
  // becomes the design's and the pool is filled from the design's factors
  // (LoadDesignFactors; DefinitionTablesTransfer.cpp).
  OoFactorTable(bool loadFromDesign, const OoDesign* design, std::int32_t* designType,
                const std::map<int, int>& kindCounts, bool numericAndCategoric);
  ~OoFactorTable() override;

  OoFactorTable(const OoFactorTable&) = delete;
  OoFactorTable& operator=(const OoFactorTable&) = delete;

  // ---- grid operations (OoFactorTableCells.cpp)
  OoTableExtent GetExtent() const override;
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override;
  bool GetColumnHeader(std::int32_t column, OoStringArray& lines) const override;
  // The block of grid cells to redraw after the cell was edited; false when none.
  bool GetDependentCells(std::int32_t column, std::int32_t row, OoCellBlock& out) const override;
  // The general preference "FactorTable" keeps the column widths.
  int GetColumnWidthPrefIndex() const override;
  void GetCell(std::int32_t column, std::int32_t row, OoValue& out) const override;
  // False when a message was queued (and for a refused or unchanged level count).
  bool SetCell(std::int32_t column, std::int32_t row, const OoValue& value) override;
  // The format (read-only flag and colours), then the value.
  void GetCellValue(std::int32_t column, std::int32_t row, OoTableCell& out) const override;
  bool GetCellChoices(std::int32_t column, std::int32_t row, OoChoiceList& out) const override;
  // True when the grid shows factors as rows (general preference FactorTableAsRows is 1).
  static bool FactorsAsRows();

  // ---- counts, rows and factors
  // Sum of the counts of kinds 0 to 3.
  int GetFactorCount() const;
  // Sum of the counts of the shown kinds.
  int GetRowCount() const;
  // The count of a kind, 0 when absent.
  int GetKindCount(int kind) const;
  const std::map<int, int>& GetKindCounts() const { return m_kindCounts; }
  int GetAttributeCount() const;
  // Entry of a factor; 0 when out of range.
  int EntryOfFactor(int factor) const;
  // Entry of a visible row; the pool size when out of range.
  int EntryOfRow(int row) const;
  // Factor index of a visible row; 0 when out of range.
  int GetFactorIndexOfRow(int row) const;
  // Number of active entries before the entry.
  int GetFactorIndexOfEntry(int entry) const;
  // Active state of an entry (a factor of the design).
  bool IsEntryActive(int entry) const;
  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  OoFactorTableEntry& GetEntry(int entry) { return m_entries.at(static_cast<std::size_t>(entry)); }
  const OoFactorTableEntry& GetEntry(int entry) const { return m_entries.at(static_cast<std::size_t>(entry)); }
  // The entry's kind; with fold in the Kinds layout a categoric entry reads numeric.
  int GetEntryKind(int entry, bool fold) const;
  bool IsDiscrete(int entry) const;
  // Active entries whose own kind is in the set, in entry order.
  std::vector<int> GetActiveEntries(const std::set<int>& kinds) const;
  // Low or high values of the factors of a kind, in factor order.
  OoFloatArray GetHighs(int kind) const;
  OoFloatArray GetLows(int kind) const;
  // Fixed flags of the factors of mixture group g (kind g + 2), or of all
  // factors for -1, in factor order.
  OoSortableArray<bool> GetFixedFlags(int group) const;
  // Product of the level counts of the categoric factors; 1 when none.
  long long GetCategoricCombinationCount() const;
  // First and last entry of mixture group g: the first entry of kind g + 2
  // and that index plus the group's count minus 1; {-1, -1} without entry.
  std::pair<int, int> GetGroupEntryRange(int group) const;

  // ---- texts as shown
  // The name, or for a default name the factor's letter: upper case for
  // change class 0, lower case for class 1, as generated for class 2.
  std::string GetRowText(int entry) const;
  // "Level %d of %s" for a default level of a categoric entry, else the stored
  // text; empty for a level outside the texts.
  std::string GetLevelText(int entry, int level) const;
  OoStringArray GetLevelTexts(int entry) const;
  std::string GetTypeText(int entry) const;
  std::string GetChangeText(int entry) const;
  // Header of an attribute column; empty for an index the layout lacks.
  std::string GetAttributeName(int attribute) const;
  // "%s [%s]": the factor's letter and Categoric, Numeric or Mixture.
  std::string GetFactorHeader(int entry) const;
  // The factor's letter as generated.
  std::string GetLetter(int entry) const;

  // ---- entry edits
  void SetName(int entry, const std::string& text, bool isDefault);
  void SetUnits(int entry, const std::string& text);
  // A count outside 2 to 999 queues message 58; true when the count changed
  // (then the listener hears kLevelCountChanged).
  bool SetLevelCount(int entry, int count);
  // True when the stored text changed. Numbers typed for a numeric or
  // mixture entry are normalised ("%G").
  bool SetLevelText(int entry, int level, const std::string& text, bool isDefault);
  // Makes a fresh entry an entry of the kind.
  void InitEntryAsKind(int entry, int kind);

  // ---- layout and counts
  // Stores the layout and change-column flag, shows the kinds whose value in
  // shownKinds is above 0 and lays out the columns. Layout 4 makes every
  // categoric entry nominal; leaving the Kinds layout for one showing numeric
  // factors turns every categoric entry into a continuous numeric one from
  // -1 to 1 with two levels.
  void SetLayout(int layout, const std::map<int, int>& shownKinds, bool changeColumn);
  void SetLayoutForKind(int layout, int kind, bool changeColumn);
  void SetLayoutNumericCategoric(int layout, bool changeColumn);
  // Stores the counts and inserts the entries they lack; never removes one.
  void SetKindCounts(const std::map<int, int>& counts);
  int GetLayout() const { return m_layout; }
  bool HasChangeColumn() const { return m_changeColumn; }
  bool IsKindShown(int kind) const;
  // Some shown kind is a mixture group.
  bool HasMixtureRows() const { return IsKindShown(kFactorMixture) || IsKindShown(kFactorMixture2); }
  const OoFactorTableColumns& GetColumns() const { return m_columns; }

  // ---- axial entry
  // axialEntry 1: numeric ranges are entered and stored as the +-alpha
  // values; 0: as the +-1 values. Switching rescales every numeric range.
  void SetAxialEntry(int axialEntry, double alpha);
  // Every numeric range is scaled about its centre by factor.
  void RescaleAxial(double factor);
  int GetAxialEntry() const { return m_axialEntry; }
  double GetAlpha() const { return m_alpha; }

  // ---- change classes
  // Sets the class of the n-th entry of the kind (active or not); its entry
  // index, -1 when there is none.
  int SetChangeClassOfNth(int n, int changeClass, int kind);
  void UnifyChangeClass(int kind);
  void ResetChangeClasses();
  bool HasHardFactor(const std::set<int>& kinds) const;
  // The row's Change cell is read-only.
  bool IsChangeLocked(int row) const;

  // ---- mixture groups and search state
  const OoStringArray& GetGroupUnits() const { return m_groupUnits; }
  void SetGroupUnits(int group, const std::string& units);
  const OoFloatArray& GetGroupTotals() const { return m_groupTotals; }
  void SetGroupTotal(int group, double total);
  bool GetSimplexResult(int group) const { return m_simplexResults.at(static_cast<std::size_t>(group)); }
  void SetSimplexResult(int group, bool simplex) { m_simplexResults.at(static_cast<std::size_t>(group)) = simplex; }
  bool IsSimplexCurrent(int group) const { return m_simplexCurrent.at(static_cast<std::size_t>(group)); }
  void SetSimplexCurrent(int group, bool current) { m_simplexCurrent.at(static_cast<std::size_t>(group)) = current; }
  double GetSimplexTotal(int group) const { return m_simplexTotals.at(static_cast<std::size_t>(group)); }
  void SetSimplexTotal(int group, double total) { m_simplexTotals.at(static_cast<std::size_t>(group)) = total; }
  bool IsLPseudo(int group) const { return m_lPseudoFlags.at(static_cast<std::size_t>(group)); }
  void SetLPseudo(int group, bool lPseudo) { m_lPseudoFlags.at(static_cast<std::size_t>(group)) = lPseudo; }
  // The actual-range search has run for the kind's current values.
  bool AreActualRangesFound(int kind) const;
  void SetActualRangesFound(int kind, bool found) { m_actualRangesFound[kind] = found; }

  std::int32_t GetDesignType() const { return m_designType ? *m_designType : 0; }

  // ---- the table and the design (DefinitionTablesTransfer.cpp)
  // Fills the entry at row from design factor i and advances row: name
  // (default when it is the factor's letter), units, kind, fixed flag, change
  // class, subtype, levels (a discrete factor's in actual units), range, and
  // for a component its group's total, unit text and pseudo coding.
  virtual void LoadFactor(const OoDesign& design, int i, int& row);
  // The build's design type becomes the design's, the pool holds one entry
  // per design factor, each loaded by LoadFactor.
  void LoadDesignFactors(const OoDesign& design);
  // Writes the active entries of the kinds, in entry order, into the
  // design's factors 0, 1, 2, ... (no more than the design has), sets the
  // mixture totals of their groups and records the change classes.
  void StoreIntoDesign(OoDesign& design, const std::set<int>& kinds) const;

  const OoChoiceList& GetKindsList() const { return m_kindsList; }
  const OoChoiceList& GetNumericSubtypeList() const { return m_numericSubtypeList; }
  const OoChoiceList& GetCategoricSubtypeList() const { return m_categoricSubtypeList; }
  const OoChoiceList& GetChangeList() const { return m_changeList; }

 private:
  // ---- grid helpers (OoFactorTableCells.cpp, but CountingKind, WalkActive and
  // HasVisibleMixtureRow in OoFactorTable.cpp)
  // A grid cell as (visible row, attribute).
  struct RowAttribute {
    int row = 0;
    int attribute = 0;
  };
  RowAttribute ToRowAttribute(std::int32_t column, std::int32_t row) const;
  // A block of (attribute, row) cells in grid terms.
  OoCellBlock MakeBlock(int attribute, int row, int attributeSpan, int rowSpan) const;
  int CountingKind(const OoFactorTableEntry& entry) const;
  // Calls visit(entry index, factor index) for each active entry, in entry
  // order, until it returns false.
  template <class Visit>
  void WalkActive(Visit visit) const;
  bool HasVisibleMixtureRow() const;
  // The cell operations on (visible row, attribute).
  void ReadAttribute(int row, int attribute, OoValue& out) const;
  bool WriteAttribute(int row, int attribute, const OoValue& value);
  bool WriteLow(int entry, const OoValue& value, bool& changed);
  bool WriteHigh(int entry, const OoValue& value, bool& changed);
  bool WriteLevel(int entry, int level, const OoValue& value, bool& changed);
  void WriteType(int entry, int row, const std::string& text);
  void WriteChange(int entry, const std::string& text);
  // The -alpha and +alpha cells take values (central composite design under
  // axial entry).
  bool AxialCellsEditable() const;

  OoStringArray m_groupUnits;
  OoFloatArray m_groupTotals;
  std::vector<OoFactorTableEntry> m_entries;
  std::int32_t* m_designType = nullptr;
  OoChoiceList m_kindsList;
  OoChoiceList m_numericSubtypeList;
  OoChoiceList m_categoricSubtypeList;
  OoChoiceList m_changeList;
  std::map<int, int> m_kindCounts;
  std::map<int, bool> m_shownKinds;
  std::map<int, bool> m_actualRangesFound;
  OoFactorTableColumns m_columns;
  std::int32_t m_layout = kFactorTableLevels;
  bool m_changeColumn = false;
  OoSortableArray<bool> m_simplexResults;
  OoSortableArray<bool> m_simplexCurrent;
  OoFloatArray m_simplexTotals;
  OoSortableArray<bool> m_lPseudoFlags;
  std::int32_t m_axialEntry = 0;
  double m_alpha = 1.0;

 public:
  // ---- checks before a build (OoFactorTableValidation.cpp)
  // Every check queues one catalogue message and answers false when the build
  // must not go on; repairs made before the refusal (default or swapped
  // bounds, bounds reset to 0 or to the total, fixed flags) stay in the table.
  //
  // Validates every visible row in row order: distinct names, numeric levels
  // unique and increasing (offers to reorder them), continuous bounds, the
  // bounds and fixed components of a mixture, distinct nominal levels; then
  // the component sums against the total and AdjustMixtureRanges, or the
  // advice on numeric-looking levels of a full factorial.
  bool Validate();
  // Tightens the highs (then the lows) of the visible components so that the
  // others' lows (highs) can still reach the total; the sums use the table as
  // it is. True when nothing needed adjusting; otherwise message 374 is asked
  // and a positive answer applies the adjusted ranges; false.
  bool AdjustMixtureRanges();
  // The active entries of the kinds hold an easy factor and a hard or very
  // hard one; otherwise message 317 (no easy factor) or 339 (only easy ones).
  bool CheckChangeClasses(const std::set<int>& kinds) const;
  // Quick sufficient test for a simplex: two components, or every free
  // component after the first from 0 to the first one's high, which is the
  // available total.
  bool IsFullSimplex(int group) const;
  // The constrained region of mixture group g is a simplex; the answer is kept
  // with the available total it was computed for. Counting the vertices may
  // throw CancelException (the cached answer is then left as it was).
  bool IsGroupSimplex(int group);
  // Chooses L_Pseudo or U_Pseudo coding for the group (the L-pseudo flag);
  // asks message 187 for an optimal design, else tells 312 on a switch.
  void ChooseMixtureCoding(int group);

 private:
  // Fixed-component sum S, free entries and available total T' of a group.
  struct MixtureGroupBounds {
    double fixedSum = 0.0;
    std::vector<int> freeEntries;
    double available = 0.0;
  };
  MixtureGroupBounds GetMixtureGroupBounds(int group) const;
  // Validate's check of the levels of a discrete numeric or ordinal entry.
  bool ValidateNumericLevels(int entry, const std::string& name);
  // ---- end of the checks before a build
};
