#include "document/files/OoFileName.h"

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/text/StringUtils.h"

OoFileName::OoFileName(const std::string& text) { Assign(text); }

OoFileName::OoFileName(const char* text) { Assign(text ? std::string(text) : std::string()); }

void OoFileName::Assign(const std::string& text) {
  m_path = text;
  const std::size_t at = m_path.find(">>");
  if (at != std::string::npos) {
    m_append = true;
    m_path.erase(at, 2);
  }
}

namespace {

// Index of the first character of the file-name part of a path.
std::size_t NameStart(const std::string& path) {
  std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) separator = path.rfind('/');
  if (separator == std::string::npos || separator + 1 == path.size()) return 0;
  return separator + 1;
}

}  // namespace

std::string OoFileName::GetName() const { return m_path.substr(NameStart(m_path)); }

std::string OoFileName::GetExtension(bool lowerCase) const {
  const std::string name = GetName();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = name.substr(dot + 1);
  return lowerCase ? ToLower(std::move(extension)) : extension;
}

void OoFileName::ChangeExtension(const std::string& extension) {
  const std::size_t start = NameStart(m_path);
  const std::size_t dot = m_path.rfind('.');
  if (dot != std::string::npos && dot >= start) m_path.erase(dot);
  m_path += '.';
  m_path += extension;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  // One look at the entry and one at the right to read it; no stream is
  // opened (an open asks this twice before it reads the file).
  struct stat entry {};
  if (::stat(path.c_str(), &entry) != 0 || S_ISDIR(entry.st_mode)) return false;
  return ::access(path.c_str(), R_OK) == 0;
}
