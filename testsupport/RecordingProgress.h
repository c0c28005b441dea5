#pragma once
// A progress object for tests: records every value and text it is given and,
// when told, asks the computation to stop after a number of steps.
#include "foundation/runtime/OoTaskProgress.h"

#include <string>
#include <vector>

namespace testsupport {

// Counts and records every SetValue and SetText. With cancelAfter n >= 0 the
// first n SetValue calls go through and every later one requests a cancel, so
// it answers false; a negative n never cancels. A cancel wanted before the
// first step is asked for with RequestCancel.
class RecordingProgress : public OoTaskProgress {
 public:
  explicit RecordingProgress(int cancelAfter = -1, bool cancelEnabled = true);

  bool SetValue(double value) override;
  void SetText(const std::string& text) override;

  // From now on every further SetValue cancels.
  void CancelFromNextStep() { m_cancelAfter = calls; }

  int calls = 0;
  std::vector<double> values;
  std::vector<std::string> texts;

 private:
  int m_cancelAfter;
};

}  // namespace testsupport
