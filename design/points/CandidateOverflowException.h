#pragma once
// Thrown when a candidate computation would need more points than can be held
// ("There are too many vertices to calculate.", "There are too many candidate
// points to calculate.").  Carries the requested count and the largest count
// allowed, both 0 where no count applies.  Callers catch it as
// std::length_error.
#include <cstdint>
#include <stdexcept>
#include <string>

class CandidateOverflowException : public std::length_error {
 public:
  explicit CandidateOverflowException(const std::string& text, std::uint32_t requested = 0, std::uint32_t largest = 0)
      : std::length_error(text), requested_(requested), largest_(largest) {}

  std::uint32_t GetRequestedCount() const { return requested_; }
  std::uint32_t GetLargestCount() const { return largest_; }

 private:
  std::uint32_t requested_;
  std::uint32_t largest_;
};
