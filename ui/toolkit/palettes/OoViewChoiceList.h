#pragma once
// The choices of a button page: per choice a label, a command id (also the
// button's control id), a value (the icon resource of its button) and
// whether an extra gap sets it apart from the one above.
#include <string>
#include <vector>

class OoViewChoiceList {
 public:
  OoViewChoiceList() = default;
  OoViewChoiceList(const char* const* labels, const int* commandIds, const int* values, const bool* gapsBefore,
                   int count);

  // Answers the new number of choices.
  int Add(std::string label, int commandId, int value, bool gapBefore);
  void Clear();
  const std::string& GetLabel(int i) const { return m_labels[static_cast<std::size_t>(i)]; }
  int GetCommandId(int i) const { return m_commandIds[static_cast<std::size_t>(i)]; }
  int GetValue(int i) const { return m_values[static_cast<std::size_t>(i)]; }
  bool HasGapBefore(int i) const { return m_gapBefore[static_cast<std::size_t>(i)]; }
  void SetCommandId(int i, int id) { m_commandIds[static_cast<std::size_t>(i)] = id; }
  int Count() const { return static_cast<int>(m_commandIds.size()); }
  // The position of the choice with that command id, or -1.
  int IndexOf(int commandId) const;

 private:
  std::vector<bool> m_gapBefore;
  std::vector<std::string> m_labels;
  std::vector<int> m_commandIds;
  std::vector<int> m_values;
};
