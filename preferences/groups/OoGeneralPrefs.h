#pragma once
// OoGeneralPrefs: what the views and reports remember between runs: the
// column widths of every report and table grid, the standard columns that the
// design layout shows, and a set of view switches.
//
// Entries 0 to 31 (group "reports") hold width lists: the column count, then
// the widths, as decimal integers ("3 100  80  80 "). Entries 32 to 48 are in
// the group "misc".
#include "foundation/values/OoStringArray.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OoGeneralPrefs;

// The one general table, built at its defaults on the first call.
OoGeneralPrefs& GetGeneralPrefs();

class OoGeneralPrefs : public OoPreferences {
 public:
  // Entry indices; they never change.
  enum Index : std::size_t {
    // Width lists of the report and table grids.
    kAnova = 0,
    kAnovaREML = 1,
    kBlockNames = 2,
    kCatTable = 3,
    kCoefTable = 4,
    kCommandList = 5,
    kConstraintTable = 6,
    kColumnInfo = 7,
    kDesignConstraints = 8,
    kDesignLayout = 9,
    kDesignStatus = 10,
    kDiagnostics = 11,
    kEffectsReport = 12,
    kEqualityTable = 13,
    kEvaluation = 14,
    kFactorTable = 15,
    kFactorTool = 16,
    kFitSummary = 17,
    kGenFacCand = 18,
    kOptimaT = 19,
    kOptiSetup = 20,
    kOverlayReport = 21,
    kPointPrediction = 22,
    kConfirmationReport = 23,
    kPrefs = 24,
    kResponsePower = 25,
    kResponseTable = 26,
    kRunSheet = 27,
    kSelectionLog = 28,
    kSimFactor = 29,
    kSimPseudo = 30,
    kVertexTable = 31,
    // View switches and the default column list.
    kAnovaAnnotation = 32,
    kOmitDesignDescription = 33,
    kFactorTableAsRows = 34,
    kDefaultColumnStrings = 35,
    kShowPValColors = 36,
    kShowPValColorLegend = 37,
    kXmlCodingPref = 38,
    kXmlRunOrder = 39,
    kUserComfortLow = 40,
    kUserComfortHigh = 41,
    kSaveAnalysis = 42,
    kSaveDFBETAS = 43,
    kSaveStdErr = 44,
    kOptiResultsView = 45,
    kShowButtonIcons = 46,
    kDiagnosticsSortColumn = 47,
    kDiagnosticsSortAscending = 48,
    kEntryCount = 49,
  };
  // A grid without a width preference passes this index (never stored).
  static constexpr int kNoWidthPreference = 49;
  // The text of entry 35 while the list has never been set.
  static constexpr const char* kInitialColumnList = "init";

  explicit OoGeneralPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  // The base Load, then the default column list from entry 35: while it is
  // "init", run order and standard order; otherwise its keywords split at "|"
  // (an empty text leaves the list as it was).
  bool Load() override;

  // Reads the width list of the entry at the index into widths (emptied
  // first). False for an index outside 0..48, an empty text, a count that is
  // negative or larger than the text could hold (the list stays empty), or
  // fewer readable widths than the count (the widths read stay, the rest 0).
  bool GetColumnWidths(int index, std::vector<int>& widths) const;
  // Stores the widths as the entry's width list and writes the entry; an index
  // outside 0..48 stores nothing.
  void SetColumnWidths(int index, const std::vector<int>& widths);
  // The width-list text of the widths: the count with "%d", then " %d " per width.
  static std::string FormatColumnWidths(const std::vector<int>& widths);

  // Entry 35 still holds "init".
  bool IsColumnListInitial() const;
  // The keyword of the column kind is in the default column list.
  bool HasDefaultColumn(int columnKind) const;
  // Adds the kind's keyword when it is missing, keeps the list sorted and
  // stores entry 35 at once. A kind without a keyword adds nothing.
  void AddDefaultColumn(int columnKind);
  // Removes the kind's keyword when present, and stores entry 35 at once.
  void RemoveDefaultColumn(int columnKind);
  // The default column list: keywords of the run-sheet columns, sorted.
  const OoStringArray& GetDefaultColumns() const { return m_defaultColumns; }

 private:
  // Sorts the list, sets entry 35 to it joined with "|" and writes entry 35.
  void StoreDefaultColumns();

  OoStringArray m_defaultColumns;
};
