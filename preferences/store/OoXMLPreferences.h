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
// afresh and each write saves it at once.
#include "preferences/store/OoPreferenceInterface.h"

#include <memory>
#include <string>

// The folder of the per-user preference files: "vqx" under XDG_CONFIG_HOME
// when that is set (even empty), else under HOME/.config, else under
// APPDATA/.config, else under ".config". The folder is created with its
// parents; an empty text when it cannot be.
std::string GetPreferenceFolder();

class OoXMLPreferences : public OoPreferenceInterface {
 public:
  // An empty path means the default file, resolved on first use.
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
  // GetPreferenceFolder (kept once resolved). Empty when the folder cannot be made.
  std::string GetFilePath();

 private:
  std::string m_path;
};

// A new XML store on the path; an empty path means the default file.
std::unique_ptr<OoPreferenceInterface> MakeXmlPreferenceStore(const std::string& path);
