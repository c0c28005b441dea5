#pragma once
// A display for the length of a test: installs a display-metrics hook that
// answers the given metrics and puts back the hook installed before.
#include "foundation/runtime/DisplayMetrics.h"

namespace testsupport {

class ScopedDisplayMetrics {
 public:
  explicit ScopedDisplayMetrics(const OoDisplayMetrics& metrics);
  ~ScopedDisplayMetrics();
  ScopedDisplayMetrics(const ScopedDisplayMetrics&) = delete;
  ScopedDisplayMetrics& operator=(const ScopedDisplayMetrics&) = delete;

 private:
  DisplayMetricsHook m_previous;
};

}  // namespace testsupport
