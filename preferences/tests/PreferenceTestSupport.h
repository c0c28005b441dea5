#pragma once
// Shared pieces of the preference tests: a fixture on a temporary folder that
// stands for the user's configuration folder and the machine-wide folder, and
// two small tables of our own.
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "testsupport/TempConfigFolder.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace preftest {

namespace fs = boost::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path.string(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path.string(), std::ios::binary);
  out << text;
}

// A fresh temporary folder holding the user's configuration folder
// ("config", named by XDG_CONFIG_HOME) and the machine-wide folder
// ("machine"); no application object; removed afterwards.
class PreferenceFolderTest : public testing::Test {
 protected:
  PreferenceFolderTest() : m_folder("vq10-prefs") {
    SetHasApplicationObject(false);
    OoRegistryPreferences::SetProfilePath({});
  }
  ~PreferenceFolderTest() override { SetHasApplicationObject(false); }

  const fs::path& Root() const { return m_folder.Root(); }
  fs::path ConfigFile() const { return m_folder.ConfigFolder() / "vqx" / "vqx.conf"; }
  fs::path ProfileFile() const { return m_folder.ConfigFolder() / "vqx" / "vqx.profile"; }
  fs::path MachineFile(const std::string& productKey) const {
    return m_folder.MachineFolder() / (productKey + ".profile");
  }

 private:
  testsupport::TempConfigFolder m_folder;
};

// Entry indices of SampleTable.
enum SampleIndex : std::size_t {
  kPrecision = 0,  // integer 2..15, default 4, mathDisplay
  kAlpha,          // real 0.0001..0.9999, default 0.05, mathAnalysis
  kShowGrid,       // boolean, default 1, mathDisplay
  kTitle,          // text, default "none", reml
  kCount,          // integer without limits, default 7, mathAnalysis
  kRatio,          // real without limits, default 0.5, mathDisplay
  kExchanges,      // integer 1..100, default 10, optimal ("OptimalExchanges")
  kSampleCount,
};

// A small table on the math groups, entries deliberately not sorted by group.
class SampleTable : public OoPreferences {
 public:
  explicit SampleTable(std::unique_ptr<OoPreferenceInterface> store = nullptr) : OoPreferences(std::move(store)) {
    m_entries.resize(kSampleCount);
    m_entries[kPrecision] =
        OoPrefEntry("Precision", kPrefInteger, kPrefGroupMathDisplay, OoValue(4), OoValue(2), OoValue(15));
    m_entries[kAlpha] =
        OoPrefEntry("Alpha", kPrefReal, kPrefGroupMathAnalysis, OoValue(0.05), OoValue(0.0001), OoValue(0.9999));
    m_entries[kShowGrid] = OoPrefEntry("ShowGrid", kPrefBoolean, kPrefGroupMathDisplay, OoValue(1));
    m_entries[kTitle] = OoPrefEntry("Title", kPrefText, kPrefGroupReml, OoValue("none"));
    m_entries[kCount] = OoPrefEntry("Count", kPrefInteger, kPrefGroupMathAnalysis, OoValue(7));
    m_entries[kRatio] = OoPrefEntry("Ratio", kPrefReal, kPrefGroupMathDisplay, OoValue(0.5));
    m_entries[kExchanges] =
        OoPrefEntry("OptimalExchanges", kPrefInteger, kPrefGroupOptimal, OoValue(10), OoValue(1), OoValue(100));
  }
};

// A one-group table for any group, with an integer, a text and a colour.
class SmallTable : public OoPreferences {
 public:
  SmallTable(int group, const std::string& prefix, std::unique_ptr<OoPreferenceInterface> store = nullptr)
      : OoPreferences(std::move(store)) {
    m_entries.push_back(OoPrefEntry(prefix + "Number", kPrefInteger, group, OoValue(1)));
    m_entries.push_back(OoPrefEntry(prefix + "Text", kPrefText, group, OoValue("abc")));
    m_entries.push_back(OoPrefEntry(prefix + "Color", prefix + " colour", kPrefColor, group, OoValue(0x00FF00)));
  }
};

// The text of the preference element with the key in the group element of
// the current-form document at the path; nullopt when there is none.
inline std::optional<std::string> StoredText(const fs::path& path, const std::string& group, const std::string& key) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return std::nullopt;
  const pugi::xml_node element = doc.child("VQXPreferenceDoc").child(group.c_str());
  for (const pugi::xml_node& p : element.children("preference")) {
    if (key == p.attribute("key").value()) return std::string(p.text().get());
  }
  return std::nullopt;
}

}  // namespace preftest
