/*
 * Keeps a fixed number of slots, unused ones as empty strings, so Add and Remove shift entries and
 * leave the size alone. Both report to the change handler; ReadList and WriteList go slot by slot
 * to the profile without reporting.
 */
#include "ui/shell/app/OoRecentFileList.h"

#include "preferences/store/OoRegistryPreferences.h"

#include <algorithm>

namespace {

std::string EntryName(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

OoRecentFileList::OoRecentFileList(int size) : m_entries(std::clamp(size, 0, kMaxEntries)) {}

const std::string& OoRecentFileList::GetEntry(int index) const {
  static const std::string kNone;
  if (index < 0 || index >= GetSize()) return kNone;
  return m_entries[index];
}

std::vector<std::string> OoRecentFileList::GetLeadingEntries() const {
  std::vector<std::string> leading;
  for (const std::string& entry : m_entries) {
    if (entry.empty()) break;
    leading.push_back(entry);
  }
  return leading;
}

void OoRecentFileList::Add(const std::string& path) {
  if (m_entries.empty() || path.empty()) return;
  auto found = std::find(m_entries.begin(), m_entries.end(), path);
  // A new path takes over the last slot, which the rotation brings to the front: A, B, C plus D
  // gives D, A, B.
  if (found == m_entries.end()) found = m_entries.end() - 1;
  std::rotate(m_entries.begin(), found, found + 1);
  m_entries.front() = path;
  Changed();
}

void OoRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_entries.erase(m_entries.begin() + index);
  m_entries.push_back(std::string());
  Changed();
}

void OoRecentFileList::ReadList() {
  for (int i = 0; i < GetSize(); ++i) m_entries[i] = OoRegistryPreferences::ReadText(kSection, EntryName(i), "");
}

bool OoRecentFileList::WriteList() const {
  bool written = true;
  // The write stands before && written, so one failure does not stop the later entries.
  for (int i = 0; i < GetSize(); ++i)
    written = OoRegistryPreferences::WriteText(kSection, EntryName(i), m_entries[i]) && written;
  return written;
}
