#pragma once
// OoXMLPreferences: the preference store kept in an XML document, used for
// the per-user file "vqx.conf" (when the process has no application object)
// and for importing and exporting preferences.
//
// One document holds any number of tables: each table reads and updates only
// the elements of its own groups and leaves the rest as it finds it. Current
// form (the only one written):
//   <VQXPreferenceDoc>
//     <mathDisplay><preference key="ForcedPrecision">3</preference></mathDisplay>
//   </VQXPreferenceDoc>
// The legacy form, read only, holds <preference name=".." area="group">
// elements directly under a <preferenceReport> root.
//
// The store keeps no document between operations: each one loads the file
// afresh and each write saves it at once. Only while a read batch
// (OoPreferenceReadBatch) is open on the thread do the tables' reads share one
// parse of each file.
#include "preferences/store/OoPreferenceInterface.h"

#include <memory>
#include <string>

// A base folder of the user's files by the XDG rule: the value of the
// variable (XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME) when it is an
// absolute path, else HOME followed by underHome (".config", ".cache",
// ".local/state") when HOME is an absolute path; an empty text when neither.
// An empty or relative value of either variable counts as unset. Nothing is
// created.
std::string GetUserBaseFolder(const char* variable, const char* underHome);

// The folder of the user's own files of the program: "vq10" under the data
// base folder (GetUserBaseFolder of XDG_DATA_HOME and ".local/share"),
// created with its parents; an empty text when there is no such base or the
// folder cannot be made.
std::string GetUserDataFolder();

// The folder of the per-user preference files: "vqx" under the configuration
// base folder (GetUserBaseFolder of XDG_CONFIG_HOME and ".config"), else
// under APPDATA/.config when APPDATA is an absolute path. The folder is
// created with its parents; an empty text (the reason noted for
// LastXmlFileFailure) when there is no such base or the folder cannot be
// made, never a folder of the working folder.
std::string GetPreferenceFolder();

class OoPreferences;

// The file a table's store writes: vqx.conf (or the file given to the store)
// for the XML store, the profile file otherwise.
std::string PreferenceFileOf(OoPreferences& table);

class OoXMLPreferences : public OoPreferenceInterface {
 public:
  // An empty path means the default file, resolved on first use and again
  // whenever the configuration variables it was resolved from change.
  explicit OoXMLPreferences(std::string path = {});
  ~OoXMLPreferences() override;

  std::unique_ptr<OoPreferenceInterface> CreateDefault() const override;
  bool ReadAll(std::vector<OoPrefEntry>& entries) override;
  // The XML store has no machine-wide defaults: false, nothing changes.
  bool ReadMachineDefaults(const std::string& productKey, std::vector<OoPrefEntry>& entries) override;
  bool ReadEntry(OoPrefEntry& entry) override;
  bool WriteAll(std::vector<OoPrefEntry>& entries) override;
  bool WriteEntry(OoPrefEntry& entry) override;

  // The document's path: the given one, or the default file "vqx.conf" in
  // GetPreferenceFolder (kept while XDG_CONFIG_HOME, HOME and APPDATA keep
  // the values it was resolved from). Empty when the folder cannot be made.
  std::string GetFilePath();

 private:
  // GetFilePath for a write: the default file's folder, removed since it was
  // resolved, is made again; empty when it cannot be.
  std::string GetFilePathForWrite();

  std::string m_givenPath;
  std::string m_path;
  std::string m_resolvedFrom;
};

// While one lives on the calling thread, every XML store's ReadAll on that
// thread parses each file once and reads its later tables from that parse,
// and the preference folder is resolved once (the configuration variables
// are taken as unchanged while it lives); a write through any XML store on
// the thread drops the parse of its file, so that a later read sees what was
// written. Batches nest; the outermost one frees the parses.
class OoPreferenceReadBatch {
 public:
  OoPreferenceReadBatch();
  ~OoPreferenceReadBatch();
  OoPreferenceReadBatch(const OoPreferenceReadBatch&) = delete;
  OoPreferenceReadBatch& operator=(const OoPreferenceReadBatch&) = delete;

 private:
  bool m_outermost = false;
};

// A new XML store on the path; an empty path means the default file.
std::unique_ptr<OoPreferenceInterface> MakeXmlPreferenceStore(const std::string& path);
