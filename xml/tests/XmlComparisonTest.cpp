#include "xml/XmlComparison.h"

#include "preferences/store/OoXmlMarkup.h"
#include "xml/TestResult.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The failure line of a message at a line of the answer document.
std::string Failure(int line, const std::string& message) {
  return "(" + std::to_string(line) + "):Failure: " + message + " In test: \"\" In suite: \"None\" \n";
}

struct Compared {
  bool same = false;
  std::string output;
};

Compared Compare(const std::string& answerText, const std::string& inputText, int digits) {
  OoXmlMarkup answer(answerText);
  OoXmlMarkup input(inputText);
  std::ostringstream out;
  TestResultStdOut result(out);
  Compared compared;
  compared.same = CompareXmlDocuments(answer, input, result, digits);
  compared.output = out.str();
  EXPECT_EQ(result.GetFailureCount() == 0, compared.same);
  return compared;
}

TEST(XmlComparison, TheTextFormOfAFailureEndsWithTheEmptyTestAndTheSuiteNone) {
  TestFailure failure;
  failure.message = "Input document is not well formed";
  EXPECT_EQ(failure.ToText(), "(0):Failure: Input document is not well formed In test: \"\" In suite: \"None\" ");
  EXPECT_EQ(TestResultString::FailureLine(failure), failure.ToText() + "\n");
}

TEST(XmlComparison, TheToleranceIsTenToMinusTheDigitsWithAFloorOf3eMinus11) {
  EXPECT_DOUBLE_EQ(XmlComparisonTolerance(3), 1e-3);
  EXPECT_DOUBLE_EQ(XmlComparisonTolerance(11), 1e-11);
  // 10^-12 is below 3e-12: the floor; 13 digits (OutputPrecision 14) too.
  EXPECT_DOUBLE_EQ(XmlComparisonTolerance(12), 3e-11);
  EXPECT_DOUBLE_EQ(XmlComparisonTolerance(13), 3e-11);
}

TEST(XmlComparison, IdenticalDocumentsGiveNoOutput) {
  const std::string text = "<r a=\"1\">\n  <b c=\"x\">text</b>\n  <b/>\n</r>\n";
  const Compared compared = Compare(text, text, 13);
  EXPECT_TRUE(compared.same);
  EXPECT_EQ(compared.output, "");
}

TEST(XmlComparison, ADocumentWithoutElementsIsTheOnlyFailure) {
  EXPECT_EQ(Compare("<r/>", "", 13).output, Failure(0, "Input document is not well formed"));
  EXPECT_EQ(Compare("", "<r/>", 13).output, Failure(0, "Answer document is not well formed"));
  EXPECT_EQ(Compare("", "", 13).output, Failure(0, "Answer document is not well formed"));
  EXPECT_EQ(Compare("<r>", "<r/>", 13).output, Failure(0, "Answer document is not well formed"));
}

// Attribute values of <r v="..."/> in both documents, by precision digits.
TEST(XmlComparison, NumbersAreEqualWithinTheRelativeTolerance) {
  const struct {
    const char* expected;
    const char* found;
    int digits;
    bool same;
  } cases[] = {
      // |0.1 - 0.10000000000001| / 0.20000000000001 = 5e-14 < 3e-11.
      {"0.1", "0.10000000000001", 13, true},
      // 0.001 / 2.001 = 5.0e-4 > 3e-11, but < 1e-3 with 3 digits (OutputPrecision 4).
      {"1", "1.001", 13, false},
      {"1", "1.001", 3, true},
      {"2", " 2 ", 13, true},
      {"abc", "ABC", 13, false},
      {"Missing", "Missing", 13, true},
      // The missing value is never compared with a tolerance: (1.797693 -
      // 1.7976929) / 3.5953859 = 2.8e-8 would be within 1e-3.
      {"1.797693e308", "1.7976929e308", 3, false},
      // Tiny sums: |1e-40| + |2e-40| is at most the tolerance.
      {"1e-40", "2e-40", 13, true},
      {"", "  ", 13, true},
  };
  for (const auto& c : cases) {
    const Compared compared =
        Compare(std::string("<r v=\"") + c.expected + "\"/>", std::string("<r v=\"") + c.found + "\"/>", c.digits);
    EXPECT_EQ(compared.same, c.same) << c.expected << " / " << c.found << " " << c.digits;
    if (!c.same) {
      EXPECT_EQ(compared.output, Failure(1, std::string("Attribute mismatch in <r v> on lines: 1/1 Expected: \"") +
                                                c.expected + "\" Found: \"" + c.found + "\""));
    }
  }
}

TEST(XmlComparison, AttributesAreComparedByNameWhateverTheirOrder) {
  EXPECT_TRUE(Compare("<r a=\"1\" b=\"2\"/>", "<r b=\"2\" a=\"1\"/>", 13).same);
  // Absent in the input: an empty found value; blank expected equals it.
  EXPECT_EQ(Compare("<r a=\"1\"/>", "<r/>", 13).output,
            Failure(1, "Attribute mismatch in <r a> on lines: 1/1 Expected: \"1\" Found: \"\""));
  EXPECT_TRUE(Compare("<r a=\" \"/>", "<r/>", 13).same);
  EXPECT_EQ(Compare("<r/>", "\n<r y=\"3\"/>", 13).output, Failure(1, "Unexpected attribute 'y' in <r> on lines: 1/2"));
}

TEST(XmlComparison, TrimmedDataIsCompared) {
  EXPECT_TRUE(Compare("<r> 12.5 </r>", "<r>12.5</r>", 13).same);
  // The line of an element with an end tag: 1 + the line feeds before it.
  EXPECT_EQ(Compare("<r>\n abc\n</r>", "<r>ABC</r>", 13).output,
            Failure(3, "Data mismatch in <r> on line: 3/1 Expected: \"abc\" Found: \"ABC\""));
}

TEST(XmlComparison, ElementsInAnotherOrderAreMissingThenUnexpected) {
  // Lines: a 2, b 3 in the answer; b 2, a 3 in the input.
  const Compared compared = Compare("<r>\n<a/>\n<b/>\n</r>\n", "<r>\n<b/>\n<a/>\n</r>\n", 13);
  EXPECT_FALSE(compared.same);
  // Phase 1: the search for b starts after the input's a (line 3). Phase 2:
  // b is found at answer line 3, then a is not found after it.
  EXPECT_EQ(compared.output, Failure(3, "Couldn't find element <b> in input document") +
                                 Failure(3, "Unexpected element <a> in input document on line: 3"));
}

TEST(XmlComparison, ChildrenAreComparedBelowTheirMatchedParents) {
  const std::string answer = "<r>\n<p n=\"1\">\n<c v=\"1\"/>\n</p>\n<p n=\"2\">\n<c v=\"2\"/>\n</p>\n</r>\n";
  const std::string input = "<r>\n<p n=\"1\">\n<c v=\"1\"/>\n</p>\n<p n=\"2\">\n<c v=\"2.5\"/>\n<d/>\n</p>\n</r>\n";
  const Compared compared = Compare(answer, input, 13);
  EXPECT_FALSE(compared.same);
  // The second c stands on line 6 of both; d (input line 7) is unexpected
  // after the answer's c on line 6.
  EXPECT_EQ(compared.output, Failure(6, "Attribute mismatch in <c v> on lines: 6/6 Expected: \"2\" Found: \"2.5\"") +
                                 Failure(6, "Unexpected element <d> in input document on line: 7"));
}

TEST(XmlComparison, AMissingElementBeforeTheFirstMatchHasLineZeroInPhaseTwo) {
  const Compared compared = Compare("<r>\n<a/>\n</r>", "<r>\n<x/>\n<a/>\n</r>", 13);
  EXPECT_EQ(compared.output, Failure(0, "Unexpected element <x> in input document on line: 2"));
}

}  // namespace
