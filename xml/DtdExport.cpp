/*
 * Turns rows of a document table into .dtd files, with the text coming from the XML vocabulary.
 * The caller gets the table first and hands it to ExportDtd, which picks rows by a text argument,
 * or to ExportAllDtds, which takes them all; both write through WriteDtdFile. A file that fails is
 * logged and the rest go on, while a bad argument is shown as a message and ends the export.
 */
#include "xml/DtdExport.h"

#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "xml/OoXmlVocabulary.h"

#include <filesystem>
#include <fstream>
#include <set>

void BuildDtdTargetTable(std::vector<OoDtdTarget>& table) {
  static const OoDtdTarget kTargets[] = {
      {"Summary", 18, 1},
      {"PointPrediction", 100, 19},
      {"Constraints", 135, 9},
      {"ColumnInfo", 10, 2},
      {"Analysis", 368, 0},
      {"Evaluation", 26, 3},
      {"Effects", 50, 4},
      {"CriteriaGraphic", 128, 5},
      {"CriteriaNumeric", 108, 11},
      {"FitSummary", 53, 6},
      {"SolutionsNumeric", 116, 10},
      {"VQXXMLDoc", 139, 12},
      {"VQXXMLScript", 346, 13},
      {"CoefTable", 417, 14},
      {"Vqx7XmlDoc", 478, 15},
      {"vqx7XmlScript", 479, 16},
      {"PreferencesLegacy", 481, 17},
      {"Preferences", 518, 18},
      {"Diagnostics", 94, 8},
      {"Anova", 63, 7},
      {"CNDXMLDoc", 494, 20},
      {"ModelSelection", 639, 21},
  };
  // Rows are appended, so what the table already holds stays in front, and a lookup by name takes
  // the first match.
  table.insert(table.end(), std::begin(kTargets), std::end(kTargets));
}

std::vector<OoDtdTarget> GetDtdTargetTable() {
  std::vector<OoDtdTarget> table;
  BuildDtdTargetTable(table);
  return table;
}

std::string GetDtdText(int rootId, int documentType) {
  // A fresh set for each call, so nothing gathered for one document carries over to the next.
  std::set<int> written;
  return GetXmlVocabulary().WriteDtd(rootId, documentType, written);
}

namespace {

// Replaces the file; false (and a log line) when it cannot be written.
bool WriteDtdFile(const std::filesystem::path& folder, const OoDtdTarget& target) {
  std::filesystem::path path = folder / target.documentName;
  path.replace_extension(".dtd");
  // Binary mode keeps each line end a single '\n' on Windows too. The stream creates no folders,
  // so a missing one ends in the failure branch.
  std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (file) file << GetDtdText(target.rootId, target.documentType) << '\n';
  // Closing here flushes the buffer, so a late write error, such as a full disk, still reaches the
  // test below; the destructor would hide it.
  if (file) file.close();
  if (!file) {
    WriteLog("Could not write the DTD file " + path.string(), 1);
    return false;
  }
  return true;
}

void ShowMessage() { AskQueuedMessage(-1); }

}  // namespace

bool ExportDtd(const std::vector<OoDtdTarget>& table, const std::string& argument) {
  if (argument.empty()) {
    QueueMessage(kMsgDtdNeedsDestination);
    ShowMessage();
    return false;
  }
  const std::size_t comma = argument.find(',');
  std::string folder = argument.substr(0, comma);
  if (folder.empty()) folder = argument;

  // The names after the first comma; a run of commas separates like one, but
  // a comma right after the first still gives an empty first name.
  std::vector<std::string> names;
  if (comma != std::string::npos) {
    const std::string list = argument.substr(comma + 1);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = list.find(',', start);
      // On the last name end is npos and the huge count is clamped to the rest of the list.
      // "Anova,,Effects" gives two names; "Anova," gives "Anova" and an empty one.
      names.push_back(list.substr(start, end - start));
      if (end == std::string::npos) break;
      start = list.find_first_not_of(',', end);
      if (start == std::string::npos) {
        names.emplace_back();
        break;
      }
    }
  }

  bool allWritten = true;
  // "all" has this meaning only as the first name and in lower case; further on it is looked up
  // like any document name.
  if (names.empty() || names.front().empty() || names.front() == "all") {
    // The write stands left of &&, so an earlier failure does not skip the remaining files.
    for (const OoDtdTarget& target : table) allWritten = WriteDtdFile(folder, target) && allWritten;
    return allWritten;
  }
  for (const std::string& name : names) {
    const OoDtdTarget* found = nullptr;
    for (const OoDtdTarget& target : table) {
      if (target.documentName == name) {
        found = &target;
        break;
      }
    }
    // Names are looked up one at a time, between writes, so an unknown one stops only itself and
    // those after it.
    if (!found) {
      QueueMessage(kMsgDtdNotFound, name);
      ShowMessage();
      return false;
    }
    allWritten = WriteDtdFile(folder, *found) && allWritten;
  }
  return allWritten;
}

// Unlike ExportDtd, this accepts an empty folder, and the files then go to the current directory.
bool ExportAllDtds(const std::vector<OoDtdTarget>& table, const std::string& folder) {
  bool allWritten = true;
  for (const OoDtdTarget& target : table) allWritten = WriteDtdFile(folder, target) && allWritten;
  return allWritten;
}
