#pragma once
// Message-display hooks for the length of a test: a recorder that answers
// every box shown, so nothing reaches the console, or any hook of the test's.
#include "foundation/text/MessageCatalogue.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Installs, for its lifetime, a display hook that records every message box
// and answers it: from the front of `replies` while that holds any, otherwise
// with `answer` (1 Yes/OK unless given; a test may change either between
// boxes). Of each box with a Help button it expects a popup page of its own
// in the popup book, one that says more than the box. The message queue is
// emptied when the hook is installed and again when the previous hook comes
// back.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answerGiven = 1);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The message ids of the boxes shown, in order.
  std::vector<int> Ids() const;
  // Their texts, in order.
  std::vector<std::string> Texts() const;
  // Forgets the boxes shown so far.
  void Clear() { boxes.clear(); }

  int answer;
  std::deque<OoMessageBoxReply> replies;
  std::vector<OoMessageBoxRequest> boxes;

 private:
  MessageDisplayHook m_previous;
};

// Installs a display hook for its lifetime (an empty one: the default
// display, which writes the text to standard error and answers as a
// suppressed box) and puts back the hook installed before.
class ScopedMessageDisplay {
 public:
  explicit ScopedMessageDisplay(MessageDisplayHook hook) : m_previous(SetMessageDisplayHook(std::move(hook))) {}
  ~ScopedMessageDisplay() { SetMessageDisplayHook(m_previous); }
  ScopedMessageDisplay(const ScopedMessageDisplay&) = delete;
  ScopedMessageDisplay& operator=(const ScopedMessageDisplay&) = delete;

 private:
  MessageDisplayHook m_previous;
};

}  // namespace testsupport
