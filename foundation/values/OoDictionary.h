#pragma once
// OoDictionary: a named-value store of tagged values. Names are compared byte
// by byte (case-sensitive) and the entries are listed in that order. Design
// files carry such stores: the build parameters of a design (derived
// OoDesignDictionary) and older settings blocks read from binary files.
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"

#include <map>
#include <memory>
#include <string>

class OoDictionary {
 public:
  OoDictionary();
  OoDictionary(const OoDictionary& other);
  OoDictionary& operator=(const OoDictionary& other);
  virtual ~OoDictionary();

  // Stores the number as text written with "%.15G" in the "C" number format
  // (0.1 gives "0.1", 20 gives "20"), creating the entry when absent. No check
  // of the name.
  virtual void SetNumber(const std::string& name, double value);
  // Stores a copy of the value under the name, creating the entry when absent.
  virtual void SetValue(const std::string& name, const OoValue& value);

  // Copies the stored value; false, with the output untouched, when absent.
  bool GetValue(const std::string& name, OoValue& value) const;
  int GetCount() const;
  // The entry at a position in name order; at or past the end (or negative)
  // an empty name and a short 0.
  void GetEntry(int position, std::string& name, OoValue& value) const;
  OoStringArray GetNames() const;
  // Erases the entry when present.
  void Remove(const std::string& name);

 protected:
  using Store = std::map<std::string, OoValue>;
  // The store; throws std::runtime_error "Map pointer invalid." without one.
  Store& GetStore();
  const Store& GetStore() const;

 private:
  std::unique_ptr<Store> m_store;
};
