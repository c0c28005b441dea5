/*
 * Records each call before handing it on to the base class.
 */
#include "testsupport/RecordingProgress.h"

namespace testsupport {

RecordingProgress::RecordingProgress(int cancelAfter, bool cancelEnabled)
    : OoTaskProgress(cancelEnabled), m_cancelAfter(cancelAfter) {}

bool RecordingProgress::SetValue(double value) {
  ++calls;
  values.push_back(value);
  // Requested before the base call, so this same step sees it: with m_cancelAfter 2, the third
  // call is the first to cancel.
  if (m_cancelAfter >= 0 && calls > m_cancelAfter) RequestCancel();
  return OoTaskProgress::SetValue(value);
}

void RecordingProgress::SetText(const std::string& text) {
  texts.push_back(text);
  OoTaskProgress::SetText(text);
}

}  // namespace testsupport
