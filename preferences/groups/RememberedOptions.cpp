/*
 * Saves a table or one entry and passes the outcome to Reported, which keeps a set of files whose
 * failure was already told. The set is keyed by file, so tables sharing a file share one message.
 */
#include "preferences/groups/RememberedOptions.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/store/PreferenceFileIO.h"

#include <set>
#include <string>

namespace {

// The files whose failed write the user has been told of.
std::set<std::string>& ToldFiles() {
  static std::set<std::string> files;
  return files;
}

bool Reported(OoPreferences& table, bool saved) {
  const std::string file = PreferenceFileOf(table);
  if (saved) {
    // Forgetting the file here lets its next failure be told again.
    ToldFiles().erase(file);
    return true;
  }
  // insert yields false in second when the file is already in the set, which silences repeats.
  if (!ToldFiles().insert(file).second) return false;
  ReportPreferenceWriteFailure(table);
  return false;
}

}  // namespace

void ReportPreferenceWriteFailure(OoPreferences& table) {
  const std::string& reason = LastXmlFileFailure();
  QueueMessage(kMsgCannotWrite, PreferenceFileOf(table),
               reason.empty() ? std::string("The preference file could not be written.") : reason);
  ShowQueuedError();
}

bool SaveRememberedOptions(OoPreferences& table) { return Reported(table, table.Save()); }

bool SaveRememberedOption(OoPreferences& table, std::size_t index) { return Reported(table, table.SaveEntry(index)); }
