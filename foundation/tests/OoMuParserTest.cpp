// muParser through its C interface: values, variables from a factory,
// errors with their positions, the process-wide separators and the number
// reader.
#include "foundation/runtime/OoMuParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

double Evaluate(const std::string& expression, char argumentSeparator = ',') {
  OoMuParser parser;
  parser.SetArgSep(argumentSeparator);
  parser.SetExpr(expression);
  return parser.Eval();
}

// Two named slots; any other name gets no slot (the parser reports it).
struct Slots {
  double x = 0;
  double y = 0;
  int asked = 0;
};

double* SlotOf(const char* name, void* data) {
  auto* slots = static_cast<Slots*>(data);
  ++slots->asked;
  const std::string text(name);
  if (text == "x") return &slots->x;
  if (text == "y") return &slots->y;
  return nullptr;
}

// The separators back to the library's own, whatever a test does.
class OoMuParserTest : public ::testing::Test {
 protected:
  void TearDown() override { SetMuParserSeparators('.', 0); }
};

}  // namespace

TEST_F(OoMuParserTest, ValuesOfTheLibrarysOwnFunctions) {
  struct Case {
    const char* expression;
    double value;
  };
  const Case cases[] = {
      {"2 + 3 * 4", 14.0},              // precedence: 2 + 12
      {"2 ^ 10 - 24", 1000.0},          // 1024 - 24
      {"sqrt(16) + abs(-2.5)", 6.5},    // 4 + 2.5
      {"max(1, 5, 3) - min(4, 2)", 3},  // 5 - 2
      {"-(1.5e1) / 4", -3.75},          // -15 / 4
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Evaluate(c.expression), c.value) << c.expression;
}

TEST_F(OoMuParserTest, VariablesAreReadInPlaceFromTheFactorysSlots) {
  Slots slots;
  OoMuParser parser;
  parser.SetVarFactory(&SlotOf, &slots);
  parser.SetExpr("x * 2 + y");
  slots.x = 1.5;
  slots.y = 0.25;
  EXPECT_DOUBLE_EQ(parser.Eval(), 3.25);  // 1.5 * 2 + 0.25
  slots.x = 2;
  EXPECT_DOUBLE_EQ(parser.Eval(), 4.25);  // 2 * 2 + 0.25, no new parse
  EXPECT_EQ(slots.asked, 2);
  // Forgotten variables are asked for again at the next parse.
  parser.ClearVar();
  EXPECT_DOUBLE_EQ(parser.Eval(), 4.25);
  EXPECT_EQ(slots.asked, 4);
}

TEST_F(OoMuParserTest, ErrorsCarryTheLibrarysMessageAndPosition) {
  // "1 + * 2": the operator '*' at position 4 follows another operator.
  try {
    Evaluate("1 + * 2");
    FAIL() << "no error";
  } catch (const OoMuParserError& error) {
    EXPECT_EQ(error.Position(), 4);
    EXPECT_EQ(std::string(error.what()).rfind("Unexpected operator", 0), 0u) << error.what();
  }
  // An error leaves the parser usable: a new expression evaluates.
  OoMuParser parser;
  parser.SetExpr("(1");
  EXPECT_THROW(parser.Eval(), OoMuParserError);
  parser.SetExpr("(1 + 1)");
  EXPECT_DOUBLE_EQ(parser.Eval(), 2.0);
}

TEST_F(OoMuParserTest, AMessageLongerThanTheLibrarysBufferIsNotRead) {
  // The library writes a message into a buffer of 2048 characters; an
  // unknown character ('@' at position 6) makes the rest of the text the
  // message's token. A 3000-character rest is reported by position alone.
  const std::string expression = "1 + 2 @" + std::string(3000, ' ') + "3";
  try {
    Evaluate(expression);
    FAIL() << "no error";
  } catch (const OoMuParserError& error) {
    EXPECT_EQ(error.Position(), 6);
    EXPECT_STREQ(error.what(), "Parser error at position 6.");
  }
  // The short form of the same error is the library's own message.
  try {
    Evaluate("1 + 2 @ 3");
    FAIL() << "no error";
  } catch (const OoMuParserError& error) {
    EXPECT_EQ(error.Position(), 6);
    EXPECT_EQ(std::string(error.what()).rfind("Unexpected token", 0), 0u) << error.what();
  }
}

TEST_F(OoMuParserTest, SeparatorsHoldForEveryParser) {
  SetMuParserSeparators(',', 0);
  EXPECT_DOUBLE_EQ(Evaluate("1,5 * 2", ';'), 3.0);
  EXPECT_DOUBLE_EQ(Evaluate("max(1,5; 2)", ';'), 2.0);
  // The decimal point may not be the argument separator.
  EXPECT_THROW(Evaluate("1,5", ','), OoMuParserError);
  SetMuParserSeparators('.', 0);
  EXPECT_DOUBLE_EQ(Evaluate("max(1.5, 2) + 0.5"), 2.5);
}

TEST_F(OoMuParserTest, ATextSetBeforeItsSeparatorPassesTheSeparatorCheck) {
  // Under a decimal comma ',' may not separate arguments when the text is
  // set; set first and given ',' afterwards, the parser reads "max(2 , 5)"
  // with it: 5 (the blank ends the number 2, which would take a comma
  // right after it as its decimal point).
  SetMuParserSeparators(',', 0);
  OoMuParser refused;
  refused.SetArgSep(',');
  EXPECT_THROW(refused.SetExpr("max(2 , 5)"), OoMuParserError);
  OoMuParser parser;
  parser.SetExprThenArgSep("max(2 , 5)", ',');
  EXPECT_DOUBLE_EQ(parser.Eval(), 5.0);
  EXPECT_FALSE(OoMuParser::TakesAtOnce("max(2, 5)", ','));
  EXPECT_TRUE(OoMuParser::TakesAtOnce("max(2; 5)", ';'));
  // Too long for the library (20000 characters and more) or nothing to read.
  SetMuParserSeparators('.', 0);
  EXPECT_TRUE(OoMuParser::TakesAtOnce("max(2, 5)", ','));
  EXPECT_FALSE(OoMuParser::TakesAtOnce(std::string(20000, '1'), ','));
  EXPECT_TRUE(OoMuParser::TakesAtOnce(std::string(19999, '1'), ','));
  EXPECT_FALSE(OoMuParser::TakesAtOnce(" \t ", ','));
  EXPECT_FALSE(OoMuParser::TakesAtOnce("", ','));
}

TEST_F(OoMuParserTest, NumberReaderReadsAsTheLibraryDoes) {
  struct Case {
    const char* text;
    char point, separator;
    int read;  // 1: a number
    int end;   // the position after it, from 3
    double value;
  };
  const Case cases[] = {
      {"12.5e1 + x", '.', 0, 1, 3 + 6, 125.0},  // "12.5e1": six characters
      {"2.5)", '.', 0, 1, 3 + 3, 2.5},
      {"x + 1", '.', 0, 0, 3, 0.0},
      {"1,25;", ',', 0, 1, 3 + 4, 1.25},
      {"1.234,5 ", ',', '.', 1, 3 + 7, 1234.5},  // grouped by three
      // A number that ends the text is not read (the stream's end makes
      // the position unknown); the parser ends every expression with a
      // space.
      {"7", '.', 0, 0, 3, 0.0},
  };
  for (const Case& c : cases) {
    SetMuParserSeparators(c.point, c.separator);
    int position = 3;
    double value = 0;
    EXPECT_EQ(ReadMuParserNumber(c.text, &position, &value), c.read) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}
