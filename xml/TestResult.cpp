/*
 * Formats a failure as one line of text, counts it and writes it to a stream.
 */
#include "xml/TestResult.h"

#include <iostream>

std::string TestFailure::ToText() const {
  return file + "(" + std::to_string(line) + "):Failure: " + message + " In test: \"" + test + "\" In suite: \"" +
         suite + "\" ";
}

void TestResult::AddFailure(const TestFailure& failure) {
  // Counted first, so GetFailureCount already includes this failure while ReportFailure runs.
  ++m_failureCount;
  ReportFailure(failure);
}

std::string TestResultString::FailureLine(const TestFailure& failure) { return failure.ToText() + "\n"; }

TestResultStdOut::TestResultStdOut() : m_out(&std::cout) {}

void TestResultStdOut::ReportFailure(const TestFailure& failure) { *m_out << FailureLine(failure) << std::flush; }
