/*
 * Keeps a sum of the differences beside the map of odd sizes, so the total of the axis needs no
 * walk over its items. The two must stay in step: Set updates both for one item, and Insert and
 * Delete rebuild the map with the indices behind the change shifted.
 */
#include "ui/toolkit/grid/OoGridSizes.h"

void OoGridSizes::Reset(int count, int size) {
  m_count = count < 0 ? 0 : count;
  m_common = size;
  m_different.clear();
  m_differenceSum = 0;
}

int OoGridSizes::Get(int index) const {
  const auto found = m_different.find(index);
  return found == m_different.end() ? m_common : found->second;
}

// Takes the old difference out before adding the new one. With a common size of 20, going from 30
// to 25 moves the sum from 10 to 5, and going to 20 removes the entry.
void OoGridSizes::Set(int index, int size) {
  const auto found = m_different.find(index);
  if (found != m_different.end()) {
    m_differenceSum -= static_cast<std::int64_t>(found->second) - m_common;
    m_different.erase(found);
  }
  if (size != m_common) {
    m_different.emplace(index, size);
    m_differenceSum += static_cast<std::int64_t>(size) - m_common;
  }
}

void OoGridSizes::Insert(int at, int n, int size) {
  if (n <= 0) return;
  std::map<int, int> moved;
  for (const auto& [index, value] : m_different) moved.emplace(index < at ? index : index + n, value);
  m_different.swap(moved);
  m_count += n;
  if (size != m_common) {
    for (int i = at; i < at + n; ++i) Set(i, size);
  }
}

void OoGridSizes::Delete(int at, int n) {
  if (n <= 0) return;
  std::map<int, int> kept;
  // Summed afresh from the items kept, so the removed differences drop out.
  m_differenceSum = 0;
  for (const auto& [index, value] : m_different) {
    if (index >= at && index < at + n) continue;
    kept.emplace(index < at ? index : index - n, value);
    m_differenceSum += static_cast<std::int64_t>(value) - m_common;
  }
  m_different.swap(kept);
  m_count -= n;
}

std::int64_t OoGridSizes::SumRange(int first, int end) const {
  if (end <= first) return 0;
  std::int64_t sum = static_cast<std::int64_t>(end - first) * m_common;
  for (auto it = m_different.lower_bound(first); it != m_different.end() && it->first < end; ++it) {
    sum += static_cast<std::int64_t>(it->second) - m_common;
  }
  return sum;
}

std::vector<int> OoGridSizes::ToVector() const {
  std::vector<int> sizes(static_cast<std::size_t>(m_count), m_common);
  for (const auto& [index, value] : m_different) sizes[static_cast<std::size_t>(index)] = value;
  return sizes;
}
