/*
 * Walks two XML documents in step and reports each difference to a TestResult, returning whether
 * they agree. CompareXmlDocuments checks that both parse, then CompareXmlElements handles one
 * level of siblings and recurses through CompareChildren. The documents' own cursors carry the
 * state, so both must enter and leave each level together. A mismatch does not stop the walk, so
 * one run reports the later differences too.
 */
#include "xml/XmlComparison.h"

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/TestResult.h"

#include <cmath>
#include <string>

namespace {

constexpr char kQuote = '"';

// Leaves suite, test and file at their defaults, so the text form shows suite "None" and no file
// name. The line is the answer document's.
void Report(TestResult& result, const std::string& message, int line) {
  TestFailure failure;
  failure.message = message;
  failure.line = line;
  result.AddFailure(failure);
}

std::string Lines(int answerLine, int inputLine) {
  return std::to_string(answerLine) + "/" + std::to_string(inputLine);
}

std::string Quoted(const std::string& text) { return kQuote + text + kQuote; }

// Every attribute of the answer element against the input element's value,
// then every attribute the answer element lacks.
bool CompareAttributes(const OoXmlMarkup& answer, const OoXmlMarkup& input, TestResult& result, double tolerance) {
  bool same = true;
  const std::string tag = answer.GetTagName();
  const int answerLine = answer.GetLine();
  const int inputLine = input.GetLine();
  for (int n = 0;; ++n) {
    const std::string name = answer.GetAttribName(n);
    if (name.empty()) break;
    const std::string expected = answer.GetAttrib(name);
    const std::string found = input.GetAttrib(name);
    // Values that differ as text can still match as numbers within the tolerance.
    if (TextEqualsNumber(expected, found, tolerance, true)) continue;
    same = false;
    Report(result,
           "Attribute mismatch in <" + tag + " " + name + "> on lines: " + Lines(answerLine, inputLine) +
               " Expected: " + Quoted(expected) + " Found: " + Quoted(found),
           answerLine);
  }
  for (int n = 0;; ++n) {
    const std::string name = input.GetAttribName(n);
    if (name.empty()) break;
    if (answer.HasAttrib(name)) continue;
    same = false;
    Report(result, "Unexpected attribute '" + name + "' in <" + tag + "> on lines: " + Lines(answerLine, inputLine),
           answerLine);
  }
  return same;
}

bool CompareData(const OoXmlMarkup& answer, const OoXmlMarkup& input, TestResult& result, double tolerance) {
  // Trimmed, so that indentation around the data does not count as a difference.
  const std::string expected = Trim(answer.GetData());
  const std::string found = Trim(input.GetData());
  if (TextEqualsNumber(expected, found, tolerance, true)) return true;
  Report(result,
         "Data mismatch in <" + answer.GetTagName() + "> on line: " + Lines(answer.GetLine(), input.GetLine()) +
             " Expected: " + Quoted(expected) + " Found: " + Quoted(found),
         answer.GetLine());
  return false;
}

// The children of the current element of each document.
bool CompareChildren(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, double tolerance) {
  answer.ResetChildPos();
  input.ResetChildPos();
  answer.IntoElem();
  input.IntoElem();
  // Recurses one level down; the OutOfElem calls then return both cursors to the parents, from
  // which the caller's sibling search goes on.
  const bool same = CompareXmlElements(answer, input, result, tolerance);
  answer.OutOfElem();
  input.OutOfElem();
  return same;
}

// Each answer element of the level against the next input element of its tag.
bool CompareAnswerElements(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, double tolerance) {
  bool same = true;
  while (answer.FindElem()) {
    const std::string tag = answer.GetTagName();
    // The search only moves forward, so sibling order matters: with answer a, b and input b, a,
    // the a matches the second input element and b is then reported as not found.
    if (!input.FindElem(tag)) {
      same = false;
      Report(result, "Couldn't find element <" + tag + "> in input document", answer.GetLine());
      continue;
    }
    // The call stands before "&& same" so that it runs, and reports, even after an earlier
    // mismatch.
    same = CompareAttributes(answer, input, result, tolerance) && same;
    same = CompareData(answer, input, result, tolerance) && same;
    same = CompareChildren(answer, input, result, tolerance) && same;
  }
  return same;
}

// Each input element of the level that the answer does not hold after the
// last one found.
bool FindUnexpectedElements(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result) {
  bool same = true;
  // Line of the last matching answer element, 0 before the first match, since an unexpected
  // element has no answer line of its own.
  int answerLine = 0;
  while (input.FindElem()) {
    const std::string tag = input.GetTagName();
    if (answer.FindElem(tag)) {
      answerLine = answer.GetLine();
      continue;
    }
    same = false;
    Report(result, "Unexpected element <" + tag + "> in input document on line: " + std::to_string(input.GetLine()),
           answerLine);
  }
  return same;
}

}  // namespace

double XmlComparisonTolerance(int precisionDigits) {
  const double tolerance = std::pow(10.0, -precisionDigits);
  // Keeps the tolerance from shrinking to nothing: 6 digits give 1e-6 and 11 give 1e-11, but 12
  // would give 1e-12 and so yields 3e-11.
  return tolerance <= 3e-12 ? 3e-11 : tolerance;
}

bool CompareXmlDocuments(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, int precisionDigits) {
  answer.ResetPos();
  input.ResetPos();
  if (!answer.IsWellFormed()) {
    Report(result, "Answer document is not well formed", 0);
    return false;
  }
  if (!input.IsWellFormed()) {
    Report(result, "Input document is not well formed", 0);
    return false;
  }
  return CompareXmlElements(answer, input, result, XmlComparisonTolerance(precisionDigits));
}

bool CompareXmlElements(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, double tolerance) {
  bool same = CompareAnswerElements(answer, input, result, tolerance);
  // The first pass has moved both cursors along the level; the second must start again from its
  // beginning.
  answer.ResetMainPos();
  input.ResetMainPos();
  same = FindUnexpectedElements(answer, input, result) && same;
  answer.ResetMainPos();
  input.ResetMainPos();
  return same;
}
