// Element names made from display texts, and the attribute readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

// Blanks, tabs and punctuation are dropped and a capital at the very start becomes small, while
// later capitals stay. No capitals are added: "Tab\there" gives tabhere because the letter after
// the tab was small. A text with nothing usable, such as "%", gives an empty name.
TEST(XmlNames, NamesFromDisplayTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Point Prediction", "pointPrediction"},
      {"Std. Dev.", "stdDev"},
      {"Cook's Distance", "cooksDistance"},
      {"Alpha in:", "alphaIn"},
      {" CI Low", "CILow"},  // the first character is a blank: the capital stays
      {"F Value", "fValue"},
      {"Design Layout", "designLayout"},
      {"X  Axis ", "xAxis"},
      {"%", ""},
      {"", ""},
      {"3D Mix-Mix", "_3DMixMix"},  // XML names cannot begin with a digit
      {"Tab\there", "tabhere"},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(MakeXmlName(text), name) << text;
}

// Name and attributes end up one blank apart whether or not the attributes bring their own. If the
// text gives no name, the whole tag is empty, even with attributes.
TEST(XmlNames, StartTags) {
  EXPECT_EQ(MakeXmlStartTag("Point Prediction", ""), "<pointPrediction>");
  EXPECT_EQ(MakeXmlStartTag("Point Prediction", "a=\"1\""), "<pointPrediction a=\"1\">");
  EXPECT_EQ(MakeXmlStartTag("Point Prediction", " a=\"1\""), "<pointPrediction a=\"1\">");
  EXPECT_EQ(MakeXmlStartTag("%", "a=\"1\""), "");
}

// An item's attribute id is the item number plus 10244, so 145 gives 10389. The sum has no range
// check: -1 gives 10243, although the name of item -1 is empty.
TEST(XmlNames, DataItemTagsAndAttributeIds) {
  EXPECT_EQ(GetXmlItemName(116), "std");
  EXPECT_EQ(GetXmlItemName(-1), "");
  EXPECT_EQ(DataItemAttributeId(145), 10389);
  EXPECT_EQ(DataItemAttributeId(0), 10244);
  EXPECT_EQ(DataItemAttributeId(-1), 10243);
}

// True is the word in any case or a whole number above zero. The entire text has to match, so "
// 1", "1.5" and "truex" are all false.
TEST(XmlNames, ParseXmlBool) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true},   {"TRUE", true}, {"True", true}, {"1", true},    {"2", true},   {"0", false},   {"-1", false},
      {"false", false}, {"yes", false}, {"", false},    {"   ", false}, {" 1", false}, {"1.5", false}, {"truex", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseXmlBool(text), expected) << '"' << text << '"';
}

namespace {
// Attribute 341 ("penalty", a name added after the fillers) on the main
// element and on its child, both with the same text.
struct AttributeDoc {
  // Leaves the markup on r with c as its current child, so one document serves reads from either
  // element. The checks are EXPECT because the fatal ASSERT forms can't be used in a constructor.
  explicit AttributeDoc(const std::string& attribute) {
    const std::string text = "<r " + attribute + "><c " + attribute + "/></r>";
    EXPECT_TRUE(doc.SetDoc(text)) << text;
    EXPECT_TRUE(doc.FindElem("r"));
    EXPECT_TRUE(doc.FindChildElem("c"));
  }
  OoXmlMarkup doc;
};
constexpr int kPenalty = 341;
}  // namespace

TEST(XmlNames, ReadXmlBool) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},  // absent
      {"penalty=\"TRUE\"", true},
      {"penalty=\"True\"", true},
      {"penalty=\"2\"", true},
      {"penalty=\"0\"", false},
      {"penalty=\"-1\"", false},
      {"penalty=\"false\"", false},
      {"penalty=\"yes\"", false},
      {"penalty=\"\"", false},
      {"penalty=\"   \"", false},
      {"other=\"true\"", false},
  };
  // The last argument picks the element: false reads the main element, true its child. Both carry
  // the same text, so both must give the same answer.
  for (const auto& [attribute, expected] : cases) {
    AttributeDoc in(attribute);
    EXPECT_EQ(ReadXmlBool(in.doc, kPenalty, false), expected) << attribute;
    EXPECT_EQ(ReadXmlBool(in.doc, kPenalty, true), expected) << attribute;
  }
}

// ReadXmlBool answers false for an absent attribute as well as for "false"; this check tells them
// apart, since only presence counts.
TEST(XmlNames, HasXmlAttribute) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"penalty=\"\"", true},  // present, though empty
      {"penalty=\"false\"", true},
      {"other=\"1\"", false},
  };
  for (const auto& [attribute, expected] : cases) {
    AttributeDoc in(attribute);
    EXPECT_EQ(HasXmlAttribute(in.doc, kPenalty), expected) << attribute;
  }
  AttributeDoc in("penalty=\"1\"");
  EXPECT_FALSE(HasXmlAttribute(in.doc, -5));  // an id without a name
}

// Text that can't be read gives the missing value of its type, not zero, so a caller has to test
// for it before calculating. The integer reader needs a whole number: "1.5" is missing as an
// integer but 1.5 as a real. A leading blank makes both missing, and the word Missing counts in
// any case.
TEST(XmlNames, ReadXmlIntAndDouble) {
  constexpr std::int32_t kMissingInt = 2147483647;
  constexpr double kMissingReal = 1.797693e308;
  struct Case {
    const char* attribute;
    std::int32_t integer;
    double real;
  };
  const Case cases[] = {
      {"", kMissingInt, kMissingReal},
      {"penalty=\"12\"", 12, 12.0},
      {"penalty=\"-3\"", -3, -3.0},
      {"penalty=\" 12\"", kMissingInt, kMissingReal},
      {"penalty=\"1.5\"", kMissingInt, 1.5},
      {"penalty=\"0.5\"", kMissingInt, 0.5},
      {"penalty=\"\"", kMissingInt, kMissingReal},
      {"penalty=\"   \"", kMissingInt, kMissingReal},
      {"penalty=\"abc\"", kMissingInt, kMissingReal},
      {"penalty=\"Missing\"", kMissingInt, kMissingReal},
      {"penalty=\"MISSING\"", kMissingInt, kMissingReal},
      {"penalty=\"mIsSiNg\"", kMissingInt, kMissingReal},
  };
  for (const Case& c : cases) {
    AttributeDoc in(c.attribute);
    for (bool child : {false, true}) {
      EXPECT_EQ(ReadXmlInt(in.doc, kPenalty, child), c.integer) << c.attribute;
      // The missing real is stored as the nearest double to 1.797693e308.
      EXPECT_DOUBLE_EQ(ReadXmlDouble(in.doc, kPenalty, child), c.real) << c.attribute;
    }
  }
}
