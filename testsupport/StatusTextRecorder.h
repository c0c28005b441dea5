#pragma once
// A status-bar hook for the length of a test that records every text shown.
#include "foundation/text/StatusText.h"

#include <string>
#include <vector>

namespace testsupport {

// Installs, for its lifetime, a status text hook that appends every text to
// `texts`, and puts back the hook installed before.
class StatusTextRecorder {
 public:
  StatusTextRecorder();
  ~StatusTextRecorder();
  StatusTextRecorder(const StatusTextRecorder&) = delete;
  StatusTextRecorder& operator=(const StatusTextRecorder&) = delete;

  std::vector<std::string> texts;

 private:
  StatusTextHook m_previous;
};

}  // namespace testsupport
