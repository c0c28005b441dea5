#pragma once
// OoWorkGroup: one whole plot (group) of a split-plot design under
// construction: the settings of its hard-to-change factors, how many rows it
// holds and may hold, its block and a balance tracker of its own rows.
//
// The hard-to-change factor list is shared, read only, by the group records of
// a work matrix and of its copies.
#include "foundation/values/OoFloatArray.h"
#include "optimal/search/WorkBuffers.h"

#include <cstdint>
#include <memory>
#include <vector>

using OoHardToChangeList = std::shared_ptr<const std::vector<int>>;

class OoWorkGroup {
 public:
  // Block 0, no rows, maximum size 1, nothing available, no values; the
  // tracker is a reset copy of the owner's that ignores the hard-to-change
  // factors.
  OoWorkGroup(const WorkBuffers& ownerTracker, OoHardToChangeList hardToChange);

  // Exchanges block, values, size, maximum size and tracker.
  void Swap(OoWorkGroup& other);

  // Whether the point's hard-to-change settings equal the group's (tolerant
  // comparison); false while the group has no values.
  bool Matches(const IRealArray& point) const;
  // The group's values become the point's hard-to-change settings.
  void TakeValues(const IRealArray& point);
  // Sets the value of a hard-to-change factor; other factors are ignored.
  void SetValue(int factor, double value);
  void SetValues(const OoFloatArray& values) { m_values = values; }

  void AddPoint(const IRealArray& point);
  void RemovePoint(const IRealArray& point);
  void UpdateCoordinate(int factor, double oldValue, double newValue);
  void DecrementAvailable();
  // No rows, nothing available, tracker reset; values, block and maximum
  // size stay.
  void Reset();

  int GetBlock() const { return m_block; }
  void SetBlock(int block) { m_block = block; }
  const OoFloatArray& GetValues() const { return m_values; }
  std::int64_t GetSize() const { return m_size; }
  void SetSize(std::int64_t size) { m_size = size; }
  std::int64_t GetMaxSize() const { return m_maxSize; }
  void SetMaxSize(std::int64_t maxSize) { m_maxSize = maxSize; }
  std::int64_t GetAvailable() const { return m_available; }
  void SetAvailable(std::int64_t available) { m_available = available; }
  const WorkBuffers& GetTracker() const { return m_tracker; }
  WorkBuffers& GetTracker() { return m_tracker; }
  const OoHardToChangeList& GetHardToChangeList() const { return m_hardToChange; }

 private:
  int m_block = 0;
  OoFloatArray m_values;
  std::int64_t m_size = 0;
  std::int64_t m_maxSize = 1;
  std::int64_t m_available = 0;
  WorkBuffers m_tracker;
  OoHardToChangeList m_hardToChange;
};
