/*
 * Keeps four vectors in step, one entry per choice at the same index, so Add pushes to all four
 * and Clear empties all four; a lookup by command id yields the index that the getters take.
 */
#include "ui/toolkit/palettes/OoViewChoiceList.h"

#include <algorithm>

OoViewChoiceList::OoViewChoiceList(const char* const* labels, const int* commandIds, const int* values,
                                   const bool* gapsBefore, int count) {
  for (int i = 0; i < count; ++i) Add(labels[i], commandIds[i], values[i], gapsBefore[i]);
}

int OoViewChoiceList::Add(std::string label, int commandId, int value, bool gapBefore) {
  m_gapBefore.push_back(gapBefore);
  m_labels.push_back(std::move(label));
  m_commandIds.push_back(commandId);
  m_values.push_back(value);
  return Count();
}

void OoViewChoiceList::Clear() {
  m_gapBefore.clear();
  m_labels.clear();
  m_commandIds.clear();
  m_values.clear();
}

// With a duplicated command id the first position wins.
int OoViewChoiceList::IndexOf(int commandId) const {
  const auto found = std::find(m_commandIds.begin(), m_commandIds.end(), commandId);
  return found == m_commandIds.end() ? -1 : static_cast<int>(found - m_commandIds.begin());
}
