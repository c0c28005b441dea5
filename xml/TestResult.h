#pragma once
// The failures of a comparison that checks a written document against a
// reference copy, and the sinks they are reported to.
//
// TestFailure is one difference: its message and the line of the reference
// document it was found at (0 for a document that has no elements). Its text
// form is `(line):Failure: message In test: "" In suite: "None" `.
// TestResult counts the failures and hands each to ReportFailure;
// TestResultString turns one into its text form and a line end, and
// TestResultStdOut writes that text at once to its stream (standard output
// unless another is given), so that each failure shows among the console
// output of a script run as soon as it is found.
#include <iosfwd>
#include <string>

struct TestFailure {
  std::string message;
  std::string suite = "None";
  std::string test;
  std::string file;
  int line = 0;

  // file "(" line "):Failure: " message " In test: \"" test "\" In suite: \"" suite "\" ".
  std::string ToText() const;
};

class TestResult {
 public:
  virtual ~TestResult() = default;
  // Counts the failure and reports it.
  virtual void AddFailure(const TestFailure& failure);
  int GetFailureCount() const { return m_failureCount; }

 protected:
  virtual void ReportFailure(const TestFailure& failure) = 0;

 private:
  int m_failureCount = 0;
};

class TestResultString : public TestResult {
 public:
  // The failure's text form and a line end.
  static std::string FailureLine(const TestFailure& failure);
};

class TestResultStdOut : public TestResultString {
 public:
  TestResultStdOut();
  explicit TestResultStdOut(std::ostream& out) : m_out(&out) {}

 protected:
  // Writes the failure's line and flushes it.
  void ReportFailure(const TestFailure& failure) override;

 private:
  std::ostream* m_out;
};
