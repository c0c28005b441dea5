#pragma once
// OoFilterException: a display filter could not convert a value or a range
// (a back-transformation outside its domain, say). It carries two texts for
// the user: what failed and why; callers show both (a graph that cannot be
// made, a page that refuses its fields) or stop the conversion they were
// doing.
#include <stdexcept>
#include <string>

class OoFilterException : public std::runtime_error {
 public:
  // what() is the message, followed by the explanation on a line of its own
  // when there is one.
  OoFilterException(const std::string& message, const std::string& explanation);

  std::string GetMessage() const { return m_message; }
  std::string GetExplanation() const { return m_explanation; }

 private:
  std::string m_message;
  std::string m_explanation;
};
