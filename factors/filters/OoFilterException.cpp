/*
 * Joins message and explanation into the what() text at construction and keeps both apart for the
 * getters; an empty explanation adds no line break.
 */
#include "factors/filters/OoFilterException.h"

namespace {

std::string JoinTexts(const std::string& message, const std::string& explanation) {
  return explanation.empty() ? message : message + "\n" + explanation;
}

}  // namespace

OoFilterException::OoFilterException(const std::string& message, const std::string& explanation)
    : std::runtime_error(JoinTexts(message, explanation)), m_message(message), m_explanation(explanation) {}
