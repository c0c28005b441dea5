/*
 * Steps a tuple of indexes like an odometer whose places have their own limits: Reset sets the
 * tuple and limits, and Next changes the tuple alone.
 */
#include "model/terms/OoTermGen.h"

bool OoTermGen::Next() {
  const int k = static_cast<int>(m_current.size());
  int i = k - 1;
  while (i >= 0 && m_current[i] >= m_limits[i]) --i;
  if (i < 0) return false;
  ++m_current[i];
  // Left to right, because LowestAt(j) reads the entry just written at j - 1.
  for (int j = i + 1; j < k; ++j) m_current[j] = LowestAt(j);
  return true;
}

bool OoFactorialTermGen::Reset(int n, int k) {
  m_current.clear();
  m_limits.clear();
  if (k < 0 || n < k) return false;
  m_current.resize(static_cast<std::size_t>(k));
  m_limits.resize(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) {
    m_current[i] = i;
    // For n = 4, k = 2 the limits are 2 and 3, so (0,3) steps to (1,2).
    m_limits[i] = n - k + i;
  }
  return true;
}

bool OoStandardTermGen::Reset(int n, int k) {
  m_current.clear();
  m_limits.clear();
  if (k < 0 || (k > 0 && n <= 0)) return false;
  m_current.assign(static_cast<std::size_t>(k), 0);
  m_limits.assign(static_cast<std::size_t>(k), n - 1);
  return true;
}
