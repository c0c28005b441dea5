/*
 * Reads and writes whole files in binary mode, so line ends pass through unconverted, and lists a
 * folder's entry names.
 */
#include "testsupport/FileContents.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testsupport {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The directory iterator gives entries in no specified order; sorting lets tests compare whole
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
