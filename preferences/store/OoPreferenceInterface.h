#pragma once
// The store through which a preference table is loaded and saved: the XML
// preference file (OoXMLPreferences) or the per-user profile with its
// machine-wide defaults (OoRegistryPreferences).
//
// Every read and write applies the range rule of the entry it touches, so an
// out-of-range value is replaced by its default in memory as well as in the store.
#include "preferences/store/OoPrefEntry.h"

#include <memory>
#include <string>
#include <vector>

class OoPreferenceInterface {
 public:
  virtual ~OoPreferenceInterface() = default;

  // A new store of the same kind on its default location.
  virtual std::unique_ptr<OoPreferenceInterface> CreateDefault() const = 0;
  // Reads the current value of the entries; false when the store cannot be
  // read (entries not found keep their values).
  virtual bool ReadAll(std::vector<OoPrefEntry>& entries) = 0;
  // Reads machine-wide defaults for the product key into the entries.
  virtual bool ReadMachineDefaults(const std::string& productKey, std::vector<OoPrefEntry>& entries) = 0;
  // Reads one entry's current value.
  virtual bool ReadEntry(OoPrefEntry& entry) = 0;
  // Writes every entry's current value; false when the write failed.
  virtual bool WriteAll(std::vector<OoPrefEntry>& entries) = 0;
  // Writes one entry's current value; false when the write failed.
  virtual bool WriteEntry(OoPrefEntry& entry) = 0;
};
