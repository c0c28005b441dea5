// Term texts with superscript markup.
#include <gtest/gtest.h>

#include <string>

#include "analysis/response/TermMarkup.h"
#include "foundation/text/RichText.h"

TEST(ConvertPowersToMarkup, ExponentsBecomeSuperscripts) {
  const std::string on = MakeRichCode(kRichSuperscript, true);
  const std::string off = MakeRichCode(kRichSuperscript, false);
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"A^2", "A" + on + "2" + off},
      {"-B^-1", "B" + on + "-1" + off},                         // the leading minus goes, the exponent keeps its sign
      {"C^12", "C" + on + "1" + off + "2"},                     // one digit only
      {"A^2B^3", "A" + on + "2" + off + "B" + on + "3" + off},  // every exponent
      {"AB", "AB"},
      {"     [A^2] = A^2 - BC", "     [A" + on + "2" + off + "] = A" + on + "2" + off + " - BC"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ConvertPowersToMarkup(text);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}
