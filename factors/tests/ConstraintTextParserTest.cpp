#include "factors/constraints/ConstraintTextParser.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

OoFloatArray Parse(const std::string& text, int factorCount = 3, int firstFactor = 0) {
  OoConstraint c;
  c.SetAtLeast(0.5);
  ParseConstraintTerms(c, text, factorCount, firstFactor, true);
  EXPECT_EQ(c.constant, -0.5) << "the limit is not touched";
  EXPECT_EQ(c.sign, 1.0);
  return OoFloatArray(static_cast<const OoFloatArray&>(c));
}

// The failure a text gives; nullopt when it parses.
std::optional<BadConstraintTerm> Failure(const std::string& text, int factorCount = 3, int firstFactor = 0) {
  OoConstraint c;
  try {
    ParseConstraintTerms(c, text, factorCount, firstFactor, true);
  } catch (const BadConstraintTerm& bad) {
    return bad;
  }
  return std::nullopt;
}

// Answers message questions and records what was asked.
class ConstraintParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessageQueue();
    ResetFactorLetterCase();
  }
  void TearDown() override {
    ClearMessageQueue();
    ResetMessageModes();
  }

  // The one message a failed ratio queued.
  OoMessage TakeMessage() {
    EXPECT_EQ(QueuedMessageCount(), 1u);
    std::optional<OoMessage> m = TakeNextQueuedMessage();
    return m ? *m : OoMessage{};
  }

  MessageBoxRecorder asked;
};

}  // namespace

TEST(ConstraintTextParser, LinearExpressions) {
  struct Case {
    const char* text;
    OoFloatArray expected;
  } cases[] = {
      {"2A + B - 0.5C", {2.0, 1.0, -0.5}},
      {"a+b", {1.0, 1.0, 0.0}},
      {"A+B", {1.0, 1.0, 0.0}},
      {"2*A", {2.0, 0.0, 0.0}},
      {"2A", {2.0, 0.0, 0.0}},
      {"-A+B", {-1.0, 1.0, 0.0}},
      {"2A+3A", {3.0, 0.0, 0.0}},  // the last term of a factor wins
      {"(A + B) - C", {1.0, 1.0, -1.0}},
      {".5B + 1.5E2C", {0.0, 0.5, 150.0}},
      {"1.5E+2C", {0.0, 0.0, 150.0}},
      {"A2 - B", {1.0, -1.0, 0.0}},  // characters after the letter are ignored
      {"", {0.0, 0.0, 0.0}},
  };
  for (const auto& k : cases) EXPECT_TRUE(AreEqual(Parse(k.text), k.expected)) << k.text << " gave " << Parse(k.text);

  // Primed letters name factors from 25 on; every coefficient is present.
  const OoFloatArray primed = Parse("2A' + B", 27);
  ASSERT_EQ(primed.size(), 27u);
  EXPECT_EQ(primed[25], 2.0);
  EXPECT_EQ(primed[1], 1.0);
  const OoFloatArray quoted = Parse("C\" - A", 53);
  EXPECT_EQ(quoted[52], 1.0);
  EXPECT_EQ(quoted[0], -1.0);
}

TEST(ConstraintTextParser, BadTerms) {
  struct Case {
    const char* text;
    const char* term;
    const char* reason;
  } cases[] = {
      {"AB", "+AB", "\n\nNot a linear constraint term."},
      {"2A*B", "+2A*B", "\n\nNot a linear constraint term."},
      {"A'B", "+A'B", "\n\nNot a linear constraint term."},
      {"A2B", "+A2B", "\n\nNot a linear constraint term."},
      {"2", "+2", "Bad Term"},
      {"A++B", "+", "Bad Term"},
      {"A+B-", "-", "Bad Term"},
      {"3%", "+3%", "Bad Term"},
      {"2*", "+2*", "Bad Term"},
      {"1.2.3A", "+1.2.3A", "Bad Term"},
      {"I", "+I", "Bad Term"},  // I names no factor
      {"A + 2i", "+2I", "Bad Term"},
      {"D", "+D", "  Use only terms A through C for these constraints"},
      {"(A+B", " A+B", "Unmatched or nested parenthesis."},
      {"(A+B)+(C", " C", "Unmatched or nested parenthesis."},
      {"-(A+B)", " A+B)", "\n\nA sign or number before a parenthesis would apply to its first term only."},
      {"2(A-C)", " A-C)", "\n\nA sign or number before a parenthesis would apply to its first term only."},
      {"(A+B) - (C+A)", " C+A)", "\n\nA sign or number before a parenthesis would apply to its first term only."},
  };
  for (const auto& k : cases) {
    const auto bad = Failure(k.text);
    ASSERT_TRUE(bad.has_value()) << k.text;
    EXPECT_EQ(bad->term, k.term) << k.text;
    EXPECT_EQ(bad->reason, k.reason) << k.text;
  }
  // Factors A to D, first factor 1.
  const auto bad = Failure("A+B", 4, 1);
  ASSERT_TRUE(bad.has_value());
  EXPECT_EQ(bad->term, "+A");
  EXPECT_EQ(bad->reason, "  Use only terms B through D for these constraints");
  EXPECT_STREQ(bad->what(),
               "Bad constraint: Couldn't parse term '+A'.   Use only terms B through D for these constraints");
  // A single term in parentheses after a sign reads as written.
  EXPECT_TRUE(AreEqual(Parse("-(A) + B"), OoFloatArray{-1.0, 1.0, 0.0}));
}

TEST_F(ConstraintParserTest, ExponentOrFactorE) {
  if (IsMessageBoxSuppressed()) GTEST_SKIP() << "message boxes are suppressed";
  // Six factors: E is a factor, so the text is ambiguous.
  asked.answer = 1;  // Yes: E is a factor
  OoFloatArray yes = Parse("2.5E-3A+B", 6);
  EXPECT_TRUE(AreEqual(yes, OoFloatArray{-3.0, 1.0, 0.0, 0.0, 2.5, 0.0})) << yes;
  ASSERT_EQ(asked.boxes.size(), 1u);
  EXPECT_EQ(asked.boxes[0].id, 224);
  EXPECT_EQ(asked.boxes[0].buttonKind, 2);
  EXPECT_EQ(asked.boxes[0].text,
            "Is E a factor in '2.5E-3A'?\n\nYes=Interpret E as a factor,\nNo=Interpret E as exponential notation");

  asked.answer = 0;  // No: exponential notation
  OoFloatArray no = Parse("2.5E-3A+B", 6);
  EXPECT_TRUE(AreEqual(no, OoFloatArray{0.0025, 1.0, 0.0, 0.0, 0.0, 0.0})) << no;
  EXPECT_EQ(asked.boxes.size(), 2u);

  // Asked again for every ambiguous term.
  Parse("1E-2A + 3E-1B", 6);
  EXPECT_EQ(asked.boxes.size(), 4u);

  // Four factors: no factor E, no question.
  OoFloatArray four = Parse("2.5E-3A+B", 4);
  EXPECT_TRUE(AreEqual(four, OoFloatArray{0.0025, 1.0, 0.0, 0.0})) << four;
  // E starting a term, or after a letter, is the factor.
  EXPECT_TRUE(AreEqual(Parse("E-3A", 6), OoFloatArray{-3.0, 0.0, 0.0, 0.0, 1.0, 0.0}));
  // With the first factor beyond E, E cannot be a factor either.
  EXPECT_TRUE(AreEqual(Parse("2E-1F+G", 7, 5), OoFloatArray{0, 0, 0, 0, 0, 0.2, 1.0}));
  EXPECT_EQ(asked.boxes.size(), 4u);

  // FindTermEnd reports the answer.
  int reply = -5;
  asked.answer = 1;
  EXPECT_EQ(FindTermEnd("2.5E-3A+B+", "+-", 0, 10, true, &reply, true), 4);
  EXPECT_EQ(reply, 1);
  EXPECT_EQ(FindTermEnd("2.5E-3A+B+", "+-", 0, 10, false, &reply, true), 7);
  EXPECT_EQ(FindTermEnd("2.5E-3A+B+", "+-", 0, 10, false, &reply, false), 4);  // exponents not allowed
  EXPECT_EQ(FindTermEnd("2.5E-3A+B+", "+-", 8, 2, false, &reply, true), 9);
  EXPECT_EQ(FindTermEnd("AB", "+-", 0, 2, false, &reply, true), -1);
}

TEST(ConstraintTextParser, DecimalSeparatorOfTheLocale) {
  OoGlobalLocaleScope scope(std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.')));
  EXPECT_TRUE(AreEqual(Parse("2,5A - 0,5B"), OoFloatArray{2.5, -0.5, 0.0}));
  const auto bad = Failure("2.5A");
  ASSERT_TRUE(bad.has_value());
  EXPECT_EQ(bad->reason, "Bad Term");
}

TEST_F(ConstraintParserTest, RatioRows) {
  DoubleConstraintList out;
  ASSERT_TRUE(ParseRatioConstraint(out, "(A+B)/C", 3, 0, 0, 1.0, 3.0));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(AreEqual(out[0], OoFloatArray{1.0, 1.0, -1.0}));
  EXPECT_EQ(out[0].low, 0.0);
  EXPECT_TRUE(IsMissing(out[0].high));
  EXPECT_TRUE(AreEqual(out[1], OoFloatArray{1.0, 1.0, -3.0}));
  EXPECT_TRUE(IsMissing(out[1].low));
  EXPECT_EQ(out[1].high, 0.0);
  EXPECT_FALSE(out[0].isSingleTerm);
  EXPECT_EQ(QueuedMessageCount(), 0u);

  // Only one limit, other accepted forms; rows are appended.
  ASSERT_TRUE(ParseRatioConstraint(out, " A / ( B + C ) ", 3, 0, 0, kMissingValue, 2.0));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(AreEqual(out[2], OoFloatArray{1.0, -2.0, -2.0}));
  ASSERT_TRUE(ParseRatioConstraint(out, "(A+B)/(B+C)", 3, 0, 0, 1.0, kMissingValue));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(AreEqual(out[3], OoFloatArray{1.0, 0.0, -1.0}));

  // One term left: a single-factor row where one term suffices.
  ASSERT_TRUE(ParseRatioConstraint(out, "A/B", 3, 0, 0, 1.0, kMissingValue));
  ASSERT_EQ(out.size(), 5u);
  EXPECT_TRUE(AreEqual(out[4], OoFloatArray{1.0, -1.0, 0.0}));
  ASSERT_TRUE(ParseRatioConstraint(out, "(A+B)/B", 3, 0, 0, 1.0, kMissingValue));
  EXPECT_TRUE(out.back().isSingleTerm);

  // Not a ratio: no message.
  EXPECT_FALSE(ParseRatioConstraint(out, "A+B", 3, 0, 0, 1.0, 2.0));
  EXPECT_FALSE(ParseRatioConstraint(out, "   ", 3, 0, 0, 1.0, 2.0));
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST_F(ConstraintParserTest, RatioFailures) {
  const std::string forms =
      "\n\nRatio constraints must be in one of the following forms:\n\n(A+B...)/C\n(A+B...)/(C+D...)\nA/(B+C...)";
  struct Case {
    const char* text;
    int componentCount;
    double low, high;
    int id;
    std::string message;
  } cases[] = {
      {"(A+B)/C", 0, 0.0, 3.0, 94,
       "Bad constraint: Couldn't parse term '(A+B)/C'. \n\nCannot calculate ratio with a limit of zero."},
      {"(A + B)/C", 0, 1.0, 0.0, 94,
       "Bad constraint: Couldn't parse term '(A+B)/C'. \n\nCannot calculate ratio with a limit of zero."},
      {"A+B/C", 0, 1.0, 3.0, 263, "Unable to parse ratio constraint: 'A+B/C'." + forms},
      {"A / B / C", 0, 1.0, 3.0, 263, "Unable to parse ratio constraint: 'A/B/C'." + forms},
      {"A/B+C", 0, 1.0, 3.0, 263, "Unable to parse ratio constraint: 'A/B+C'." + forms},
      {"(A)/(B)+(C)", 0, 1.0, 3.0, 263, "Unable to parse ratio constraint: '(A)/(B)+(C)'." + forms},
      {"(A+B/C", 0, 1.0, 3.0, 172, "Inconsistent constraint: '(A+B/C'.\n\nUnmatched or nested parenthesis."},
      {"(A+Q)/C", 0, 1.0, 3.0, 94,
       "Bad constraint: Couldn't parse term '+Q'.   Use only terms A through C for these constraints"},
      {"(AB)/C", 0, 1.0, 3.0, 94, "Bad constraint: Couldn't parse term '+AB'. \n\nNot a linear constraint term."},
      // Mixture of A, B, C: (A+B)/B >= 1 leaves only A.
      {"(A+B)/B", 3, 1.0, kMissingValue, 172,
       "Inconsistent constraint: 'A > 0.0'.\n\nThere must be at least two terms for each constraint."},
      // A/(B+C) >= -1 is A + B + C >= 0: the mixture total itself.
      {"A/(B+C)", 3, -1.0, kMissingValue, 172,
       "Inconsistent constraint: 'A/(B+C)'.\n\nCannot redefine mixture total in constraints."},
  };
  for (const auto& k : cases) {
    DoubleConstraintList out;
    EXPECT_FALSE(ParseRatioConstraint(out, k.text, 3, 0, k.componentCount, k.low, k.high)) << k.text;
    EXPECT_TRUE(out.empty()) << k.text;
    const OoMessage m = TakeMessage();
    EXPECT_EQ(m.id, k.id) << k.text;
    EXPECT_EQ(m.text, k.message) << k.text;
  }

  // The upper row fails after the lower one passed: nothing is added.
  DoubleConstraintList out(1);
  EXPECT_FALSE(ParseRatioConstraint(out, "(A+B)/B", 3, 0, 3, 0.5, 1.0));
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(TakeMessage().text,
            "Inconsistent constraint: 'A < 0.0'.\n\nThere must be at least two terms for each constraint.");
  // Components among the factors need two terms; a constraint on the process
  // factors only (first factor beyond the components) needs one.
  EXPECT_FALSE(ParseRatioConstraint(out, "(A+B)/B", 3, 0, 2, 1.0, kMissingValue));
  ClearMessageQueue();
  EXPECT_TRUE(ParseRatioConstraint(out, "(C+D)/D", 4, 2, 2, 1.0, kMissingValue));
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(out.back().isSingleTerm);
}
