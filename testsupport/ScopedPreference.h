#pragma once
// ScopedPreference: one preference of a table set for the life of the object
// and its earlier value put back afterwards, whatever the test does between.
// ScopedGraphPref and ScopedMathFlag are the two forms the graph tests use.
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>

namespace testsupport {

class ScopedPreference {
 public:
  ScopedPreference(OoPreferences& table, std::size_t index, const OoValue& value)
      : m_table(table), m_index(index), m_saved(table.GetValue(index)) {
    m_table.SetValue(m_index, value);
  }
  ~ScopedPreference() { m_table.SetValue(m_index, m_saved); }
  ScopedPreference(const ScopedPreference&) = delete;
  ScopedPreference& operator=(const ScopedPreference&) = delete;

 private:
  OoPreferences& m_table;
  std::size_t m_index;
  OoValue m_saved;
};

// A graph preference (GetGraphPrefs) for one test.
class ScopedGraphPref : public ScopedPreference {
 public:
  ScopedGraphPref(std::size_t index, const OoValue& value) : ScopedPreference(GetGraphPrefs(), index, value) {}
};

// A math preference flag (GetMathPrefs), stored as 0 or 1, for one test.
class ScopedMathFlag : public ScopedPreference {
 public:
  ScopedMathFlag(std::size_t index, bool on) : ScopedPreference(GetMathPrefs(), index, OoValue(on ? 1 : 0)) {}
};

}  // namespace testsupport
