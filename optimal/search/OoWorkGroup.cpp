/*
 * Keeps the record of one whole plot, with its row counts and balance tracker updated together as
 * rows come and go. The hard-to-change values are kept apart from the rows: adding a point does
 * not set them, and Matches compares against what was stored. Value k belongs to factor k of the
 * shared list.
 */
#include "optimal/search/OoWorkGroup.h"

#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <utility>

OoWorkGroup::OoWorkGroup(const WorkBuffers& ownerTracker, OoHardToChangeList hardToChange)
    : m_tracker(ownerTracker), m_hardToChange(std::move(hardToChange)) {
  // A null list becomes an empty one, so the other methods can dereference it without a test.
  if (!m_hardToChange) m_hardToChange = std::make_shared<const std::vector<int>>();
  // The copy brings the owner's counts along, which do not describe this group's rows.
  m_tracker.Reset();
  for (int factor : *m_hardToChange) m_tracker.IgnoreFactor(factor);
}

void OoWorkGroup::Swap(OoWorkGroup& other) {
  std::swap(m_block, other.m_block);
  std::swap(m_values, other.m_values);
  std::swap(m_size, other.m_size);
  std::swap(m_maxSize, other.m_maxSize);
  std::swap(m_tracker, other.m_tracker);
}

bool OoWorkGroup::Matches(const IRealArray& point) const {
  if (m_values.empty()) return false;
  const std::vector<int>& factors = *m_hardToChange;
  for (std::size_t k = 0; k < factors.size() && k < m_values.size(); ++k) {
    const std::size_t f = static_cast<std::size_t>(factors[k]);
    if (f >= point.Size() || !IsNearlyEqual(point.ValueAt(f), m_values[k])) return false;
  }
  return true;
}

void OoWorkGroup::TakeValues(const IRealArray& point) {
  m_values.clear();
  for (int factor : *m_hardToChange) {
    const std::size_t f = static_cast<std::size_t>(factor);
    // A point too short for the factor still gets an entry, keeping the later values in step with
    // the list.
    m_values.push_back(f < point.Size() ? point.ValueAt(f) : 0.0);
  }
}

void OoWorkGroup::SetValue(int factor, double value) {
  const std::vector<int>& factors = *m_hardToChange;
  const auto at = std::find(factors.begin(), factors.end(), factor);
  if (at == factors.end()) return;
  const std::size_t k = static_cast<std::size_t>(at - factors.begin());
  // Setting the second of three factors on a group without values stores (0, value, 0), and
  // Matches then compares all three.
  if (m_values.size() < factors.size()) m_values.resize(factors.size(), 0.0);
  m_values[k] = value;
}

void OoWorkGroup::AddPoint(const IRealArray& point) {
  ++m_size;
  ++m_available;
  m_tracker.AddPoint(point, true);
}

void OoWorkGroup::RemovePoint(const IRealArray& point) {
  if (m_size > 0) --m_size;
  if (m_available > 0) --m_available;
  m_tracker.RemovePoint(point, true);
}

void OoWorkGroup::UpdateCoordinate(int factor, double oldValue, double newValue) {
  m_tracker.ChangeLevel(factor, oldValue, newValue, true);
}

void OoWorkGroup::DecrementAvailable() {
  if (m_available > 0) --m_available;
}

void OoWorkGroup::Reset() {
  m_size = 0;
  m_available = 0;
  m_tracker.Reset();
}
