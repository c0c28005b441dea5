#pragma once
// OoRecentFileList: the recent design files, newest first, kept in the
// profile's "Recent File List" section as "File1", "File2", ... The list
// holds MaxMRUCount entries, at most 16: the commands 57616 to 57631 are the
// only ones that open an entry (57632 is the edit command "Clear").
// Window thread only.
#include <functional>
#include <string>
#include <vector>

class OoRecentFileList {
 public:
  static constexpr int kMaxEntries = 16;
  static constexpr const char* kSection = "Recent File List";

  // size below 0 counts as 0, above kMaxEntries as kMaxEntries.
  explicit OoRecentFileList(int size);

  int GetSize() const { return static_cast<int>(m_entries.size()); }
  // The entry at index ("" when empty or outside the list).
  const std::string& GetEntry(int index) const;
  // The entries before the first empty one, in order.
  std::vector<std::string> GetLeadingEntries() const;

  // Puts the path first; an entry with the same path moves up, the last one
  // drops out.
  void Add(const std::string& path);
  // Removes the entry; the later ones move up.
  void Remove(int index);

  // Reads and writes the profile's section (the entries past the list's
  // size are neither read nor written).
  void ReadList();
  bool WriteList() const;

  // Called after each Add and Remove (the frame's File menu shows the list);
  // an empty one removes it.
  void SetChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

 private:
  void Changed() const {
    if (m_changed) m_changed();
  }
  std::vector<std::string> m_entries;
  std::function<void()> m_changed;
};
