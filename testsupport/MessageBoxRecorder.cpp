#include "testsupport/MessageBoxRecorder.h"

namespace testsupport {

MessageBoxRecorder::MessageBoxRecorder(int answerGiven) : answer(answerGiven) {
  ClearMessageQueue();
  m_previous = SetMessageDisplayHook([this](const OoMessageBoxRequest& request) {
    boxes.push_back(request);
    if (!replies.empty()) {
      const OoMessageBoxReply reply = replies.front();
      replies.pop_front();
      return reply;
    }
    OoMessageBoxReply reply;
    reply.answer = answer;
    return reply;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageDisplayHook(m_previous);
  ClearMessageQueue();
}

std::vector<int> MessageBoxRecorder::Ids() const {
  std::vector<int> ids;
  for (const OoMessageBoxRequest& box : boxes) ids.push_back(box.id);
  return ids;
}

std::vector<std::string> MessageBoxRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const OoMessageBoxRequest& box : boxes) texts.push_back(box.text);
  return texts;
}

}  // namespace testsupport
