#pragma once
// A preference file that refuses every write for the length of a test.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class OoPreferences;

namespace testsupport {

// The tables given keep their entries in "refused/vqx.conf" under the folder
// (a test's TempConfigFolder root), and a folder stands where that file goes,
// so no write can replace it. Each table gets its default store back
// afterwards.
class RefusedPreferenceFile {
 public:
  RefusedPreferenceFile(const std::filesystem::path& folder, std::initializer_list<OoPreferences*> tables);
  ~RefusedPreferenceFile();
  RefusedPreferenceFile(const RefusedPreferenceFile&) = delete;
  RefusedPreferenceFile& operator=(const RefusedPreferenceFile&) = delete;

  // The file the tables write to.
  const std::string& Path() const { return m_path; }
  // Writes go through again: the folder in the file's place is removed.
  void Allow() const;

 private:
  std::string m_path;
  std::vector<OoPreferences*> m_tables;
};

}  // namespace testsupport
