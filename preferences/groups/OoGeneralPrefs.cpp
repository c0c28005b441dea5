/*
 * Remembers grid column widths and the design layout's standard columns as text entries. Widths
 * are parsed and formatted on each call, while the column list is kept split in m_defaultColumns
 * and joined back into entry 35 on a change. Load fills that list, so it has to run before columns
 * are added or removed; otherwise the stored text would be rebuilt from an empty list. Column
 * kinds are translated to keywords through ColumnKindMap, and a kind without a keyword matches
 * nothing.
 */
#include "preferences/groups/OoGeneralPrefs.h"

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoPreferenceGroups.h"

#include <locale>
#include <map>
#include <sstream>

// The run-sheet column keywords, kind -> keyword; defined with the factor
// and response vocabularies.
std::map<int, std::string> ColumnKindMap();

namespace {

// Kinds, not positions: they are looked up in ColumnKindMap to build the list that stands in for
// "init".
constexpr int kStandardOrderColumn = 0;
constexpr int kRunOrderColumn = 4;

// The keyword of a run-sheet column kind; empty for a kind without one.
std::string ColumnKeyword(int columnKind) {
  const std::map<int, std::string> keywords = ColumnKindMap();
  const auto found = keywords.find(columnKind);
  return found == keywords.end() ? std::string() : found->second;
}

// Turns away negative numbers and kNoWidthPreference (49), so a grid without a preference can call
// the width functions without a test of its own.
bool IsWidthIndex(int index) { return index >= 0 && index < static_cast<int>(OoGeneralPrefs::kEntryCount); }

struct TextEntry {
  const char* key;
  const char* defaultText;
};

// Entries 0 to 31, in index order.
constexpr TextEntry kWidthEntries[] = {
    {"Anova", ""},
    {"AnovaREML", "7 100 80 80 80 80 80 80"},
    {"BlockNames", ""},
    {"CatTable", ""},
    {"CoefTable", ""},
    {"CommandList", ""},
    {"ConstraintTable", ""},
    {"ColumnInfo", ""},
    {"DesignConstraints", ""},
    {"DesignLayout", ""},
    {"DesignStatus", ""},
    {"Diagnostics", ""},
    {"EffectsReport", ""},
    {"EqualityTable", ""},
    {"Evaluation", ""},
    {"FactorTable", ""},
    {"FactorTool", ""},
    {"FitSummary", ""},
    {"GenFacCand", ""},
    {"OptimaT", ""},
    {"OptiSetup", ""},
    {"OverlayReport", ""},
    {"PointPrediction", ""},
    {"ConfirmationReport", ""},
    {"Prefs", ""},
    {"ResponsePower", ""},
    {"ResponseTable", ""},
    {"RunSheet", ""},
    {"SelectionLog", ""},
    {"SimFactor", ""},
    {"SimPseudo", ""},
    {"VertexTable", ""},
};
// Ties the row count to the first entry that is not a width list. The order of the rows is not
// checked; a swapped pair would exchange two grids' keys.
static_assert(std::size(kWidthEntries) == OoGeneralPrefs::kAnovaAnnotation);

}  // namespace

OoGeneralPrefs& GetGeneralPrefs() { return GetPreferenceSingleton<OoGeneralPrefs>(); }

OoGeneralPrefs::OoGeneralPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  // Entries are placed by index below, so an index added to the enum without a line here keeps a
  // default-constructed entry.
  m_entries.resize(kEntryCount);
  for (std::size_t i = 0; i < std::size(kWidthEntries); ++i) {
    m_entries[i] = OoPrefEntry(kWidthEntries[i].key, kPrefText, kPrefGroupReports,
                               OoValue(std::string(kWidthEntries[i].defaultText)));
  }
  const auto misc = [this](std::size_t index, const char* key, int kind, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, kPrefGroupMisc, def);
  };
  misc(kAnovaAnnotation, "AnovaAnnotation", kPrefBoolean, OoValue(1));
  misc(kOmitDesignDescription, "OmitDesignDescription", kPrefBoolean, OoValue(0));
  misc(kFactorTableAsRows, "FactorTableAsRows", kPrefBoolean, OoValue(1));
  misc(kDefaultColumnStrings, "DefaultColumnStrings", kPrefText, OoValue(std::string(kInitialColumnList)));
  misc(kShowPValColors, "ShowPValColors", kPrefBoolean, OoValue(1));
  misc(kShowPValColorLegend, "ShowPValColorLegend", kPrefBoolean, OoValue(1));
  misc(kXmlCodingPref, "XmlCodingPref", kPrefText, OoValue(std::string("actual")));
  misc(kXmlRunOrder, "XmlRunOrder", kPrefBoolean, OoValue(1));
  misc(kUserComfortLow, "UserComfortLow", kPrefReal, OoValue(0.5));
  misc(kUserComfortHigh, "UserComfortHigh", kPrefReal, OoValue(1.5));
  misc(kSaveAnalysis, "SaveAnalysis", kPrefBoolean, OoValue(0));
  misc(kSaveDFBETAS, "SaveDFBETAS", kPrefBoolean, OoValue(1));
  misc(kSaveStdErr, "SaveStdErr", kPrefBoolean, OoValue(1));
  misc(kOptiResultsView, "OptiResultsView", kPrefInteger, OoValue(1));
  misc(kShowButtonIcons, "ShowButtonIcons", kPrefBoolean, OoValue(1));
  misc(kDiagnosticsSortColumn, "DiagnosticsSortColumn", kPrefText, OoValue(std::string("RunOrder")));
  misc(kDiagnosticsSortAscending, "DiagnosticsSortAscending", kPrefBoolean, OoValue(1));
}

bool OoGeneralPrefs::Load() {
  const bool result = OoPreferences::Load();
  // The list is built in memory only: entry 35 keeps "init" until a change stores real keywords.
  if (IsColumnListInitial()) {
    m_defaultColumns.clear();
    m_defaultColumns.push_back(ColumnKeyword(kStandardOrderColumn));
    m_defaultColumns.push_back(ColumnKeyword(kRunOrderColumn));
    m_defaultColumns.Sort(true);
    return result;
  }
  const std::string text = GetText(kDefaultColumnStrings);
  if (!text.empty()) m_defaultColumns = OoStringArray(text, "|", '\n');
  return result;
}

bool OoGeneralPrefs::GetColumnWidths(int index, std::vector<int>& widths) const {
  // Tested before the list is emptied, so a rejected index leaves the caller's widths as they
  // were.
  if (!IsWidthIndex(index)) return false;
  widths.clear();
  const std::string text = GetText(static_cast<std::size_t>(index));
  if (text.empty()) return false;

  std::istringstream in(text);
  // Keeps a global locale with digit grouping from changing how the numbers are read.
  in.imbue(std::locale::classic());
  int count = 0;
  if (!(in >> count)) {
    // No leading integer reads as a count of 0; a count beyond int (the
    // extraction then gives the nearer limit) as a failed list.
    if (count != 0) return false;
  }
  // Every width takes at least one character, so a larger count cannot be met.
  if (count < 0 || static_cast<std::size_t>(count) > text.size()) return false;
  // Filled with zeros first, so a short list keeps them: "3 100 80" gives 100, 80, 0 and false.
  widths.assign(static_cast<std::size_t>(count), 0);
  for (int& width : widths) {
    if (!(in >> width)) {
      // A number too large for int leaves the nearer limit in width, so the 0 is restored.
      width = 0;
      return false;
    }
  }
  return true;
}

// For 100, 80, 80 the text is "3 100  80  80 "; the doubled blanks do no harm because the reader
// skips white space. No widths give "0", which reads back as an empty list with true, unlike an
// empty text.
std::string OoGeneralPrefs::FormatColumnWidths(const std::vector<int>& widths) {
  std::string text = FormatString("%d", static_cast<int>(widths.size()));
  for (const int width : widths) text += FormatString(" %d ", width);
  return text;
}

void OoGeneralPrefs::SetColumnWidths(int index, const std::vector<int>& widths) {
  if (!IsWidthIndex(index)) return;
  const std::size_t entry = static_cast<std::size_t>(index);
  SetValue(entry, OoValue(FormatColumnWidths(widths)));
  SaveEntry(entry);
}

bool OoGeneralPrefs::IsColumnListInitial() const { return GetText(kDefaultColumnStrings) == kInitialColumnList; }

bool OoGeneralPrefs::HasDefaultColumn(int columnKind) const {
  const std::string keyword = ColumnKeyword(columnKind);
  return !keyword.empty() && m_defaultColumns.IndexOf(keyword, true) >= 0;
}

void OoGeneralPrefs::AddDefaultColumn(int columnKind) {
  const std::string keyword = ColumnKeyword(columnKind);
  if (keyword.empty() || m_defaultColumns.IndexOf(keyword, true) >= 0) return;
  m_defaultColumns.push_back(keyword);
  StoreDefaultColumns();
}

void OoGeneralPrefs::RemoveDefaultColumn(int columnKind) {
  const std::string keyword = ColumnKeyword(columnKind);
  const std::int64_t position = keyword.empty() ? -1 : m_defaultColumns.IndexOf(keyword, true);
  if (position >= 0) m_defaultColumns.erase(m_defaultColumns.begin() + position);
  // Also runs when nothing was removed, so the first call turns "init" into the actual keywords.
  StoreDefaultColumns();
}

void OoGeneralPrefs::StoreDefaultColumns() {
  // Sorting before the join keeps the list in memory and the stored text in the same order.
  m_defaultColumns.Sort(true);
  SetValue(kDefaultColumnStrings, OoValue(m_defaultColumns.JoinBar()));
  SaveEntry(kDefaultColumnStrings);
}
