/*
 * Swaps a recording callback in as the main frame and answers queries by scanning the recorded
 * messages in arrival order.
 */
#include "testsupport/MainFrameRecorder.h"

namespace testsupport {

MainFrameRecorder::MainFrameRecorder(std::intptr_t answerGiven) : answer(answerGiven) {
  // The callback holds this, so the recorder must stay at one address until the destructor removes
  // the hook. It reads answer at each message, so a changed value applies from the next one.
  m_previous = SetMainFrameHook([this](const OoFrameMessage& message) -> std::intptr_t {
    messages.push_back(message);
    return answer;
  });
}

MainFrameRecorder::~MainFrameRecorder() { SetMainFrameHook(m_previous); }

std::vector<std::uint32_t> MainFrameRecorder::Codes() const {
  std::vector<std::uint32_t> codes;
  for (const OoFrameMessage& m : messages) codes.push_back(m.message);
  return codes;
}

std::vector<std::uint64_t> MainFrameRecorder::WParams(std::uint32_t message) const {
  std::vector<std::uint64_t> out;
  for (const OoFrameMessage& m : messages)
    if (m.message == message) out.push_back(m.wParam);
  return out;
}

bool MainFrameRecorder::Has(std::uint32_t message, std::uint64_t wParam) const {
  for (const OoFrameMessage& m : messages)
    if (m.message == message && m.wParam == wParam) return true;
  return false;
}

}  // namespace testsupport
