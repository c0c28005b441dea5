// The saved colour range of a model graph and the legend entry list.
#include "drawing/elements/OoGradientSettings.h"
#include "drawing/elements/OoLegendEntryList.h"

#include "preferences/store/OoXmlMarkup.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

// Short name for the missing value, used in the tables below for a range end that is not set.
const double M = kMissingValue;

// The document text after saving the settings inside <graphArea>; the answer
// of Save in saved.
std::string SaveInGraphArea(const OoGradientSettings& settings, bool& saved) {
  // IntoElem moves the position inside the element, so that the settings are saved as a child of
  // graphArea and not beside it.
  OoXmlMarkup xml("<graphArea/>");
  EXPECT_TRUE(xml.FindElem("graphArea"));
  xml.IntoElem();
  saved = settings.Save(xml);
  return xml.GetDoc();
}

// Loads the first "gradient" element of the text into the settings.
bool LoadFrom(const std::string& text, OoGradientSettings& settings) {
  // Load reads the element at the parser's current position, so the parser has to stand on
  // "gradient" before the call. The answer is that of Load, and false is an expected result in
  // some tests.
  OoXmlMarkup xml(text);
  EXPECT_TRUE(xml.FindElem("graphArea"));
  xml.IntoElem();
  EXPECT_TRUE(xml.FindElem("gradient"));
  return settings.Load(xml);
}

TEST(GradientSettings, DefaultsAndReset) {
  OoGradientSettings settings(OoFloatRange(1, 2), 3, 4, true);
  EXPECT_EQ(settings.GetRange().low, 1);
  EXPECT_EQ(settings.GetRange().high, 2);
  EXPECT_EQ(settings.GetQuantity(), 3);
  EXPECT_EQ(settings.GetIndex(), 4);
  EXPECT_TRUE(settings.IsTransformed());
  // All the fields were set to other values first, so each one shows that Reset touches it.
  // Quantity 6 is the value for no quantity, which Save refuses.
  settings.Reset();
  EXPECT_EQ(settings, OoGradientSettings());
  EXPECT_TRUE(IsMissing(settings.GetRange().low));
  EXPECT_TRUE(IsMissing(settings.GetRange().high));
  EXPECT_EQ(settings.GetQuantity(), 6);
  EXPECT_EQ(settings.GetIndex(), -1);
  EXPECT_FALSE(settings.IsTransformed());
}

TEST(GradientSettings, SavesTypeFlagIndexThenHighAndLow) {
  const OoGradientSettings settings(OoFloatRange(0.5, 2.25), 1, 2, true);
  bool saved = false;
  const std::string text = SaveInGraphArea(settings, saved);
  ASSERT_TRUE(saved);
  // Parsing the text with a second library leaves spacing and quoting out of the comparison, while
  // the order of attributes and children still counts. Quantity 1 is written as the name stdError,
  // and the high end comes before the low one.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  const pugi::xml_node gradient = doc.child("graphArea").child("gradient");
  ASSERT_TRUE(gradient);
  std::vector<std::string> attributes;
  for (const pugi::xml_attribute a : gradient.attributes())
    attributes.push_back(std::string(a.name()) + "=" + a.value());
  EXPECT_EQ(attributes, (std::vector<std::string>{"type=stdError", "transformed=true", "index=2"}));
  std::vector<std::string> children;
  for (const pugi::xml_node c : gradient.children()) children.push_back(std::string(c.name()) + "=" + c.text().get());
  EXPECT_EQ(children, (std::vector<std::string>{"gradientHigh=2.25", "gradientLow=0.5"}));

  // Reading the text back into a default object must give equal settings, which checks names,
  // flag, index and both ends in one comparison.
  OoGradientSettings loaded;
  EXPECT_TRUE(LoadFrom(text, loaded));
  EXPECT_EQ(loaded, settings);
}

TEST(GradientSettings, QuantityNamesAndTheUnsavedCases) {
  bool saved = false;
  // Quantity 0 is the response; no index attribute for -1.
  std::string text = SaveInGraphArea(OoGradientSettings(OoFloatRange(1, 2), 0, -1, false), saved);
  EXPECT_TRUE(saved);
  EXPECT_NE(text.find("type=\"response\""), std::string::npos) << text;
  EXPECT_NE(text.find("transformed=\"false\""), std::string::npos) << text;
  EXPECT_EQ(text.find("index"), std::string::npos) << text;

  // Default settings have no quantity and no ends, so this is the text of a document to which
  // nothing was added. The cases below are compared with it, to show that a refused save leaves no
  // half-written element behind.
  const std::string empty = SaveInGraphArea(OoGradientSettings(), saved);
  struct Case {
    OoGradientSettings settings;
    const char* what;
  };
  // Each row fails for one reason only. One missing end is enough to refuse the range, and so is a
  // quantity of 6 or 7, for which there is no type name.
  const Case unsaved[] = {{OoGradientSettings(OoFloatRange(1, 2), 6, 0, false), "no quantity"},
                          {OoGradientSettings(OoFloatRange(1, M), 1, 0, false), "missing high"},
                          {OoGradientSettings(OoFloatRange(M, 2), 1, 0, false), "missing low"},
                          {OoGradientSettings(OoFloatRange(1, 2), 7, 0, false), "unnamed quantity"}};
  for (const Case& c : unsaved) {
    text = SaveInGraphArea(c.settings, saved);
    EXPECT_FALSE(saved) << c.what;
    EXPECT_EQ(text, empty) << c.what;
  }
}

TEST(GradientSettings, EndsKeepTheirDigits) {
  // "%G" would write 1.23457E+06; the ends go out with fifteen digits.
  const OoGradientSettings settings(OoFloatRange(-0.000123456789, 1234567), 3, -1, false);
  bool saved = false;
  const std::string text = SaveInGraphArea(settings, saved);
  ASSERT_TRUE(saved);
  // The brackets pin the whole content of the element, so a decimal point or an exponent in the
  // number would fail here too.
  EXPECT_NE(text.find(">1234567<"), std::string::npos) << text;
  OoGradientSettings loaded;
  ASSERT_TRUE(LoadFrom(text, loaded));
  EXPECT_EQ(loaded.GetRange().high, 1234567);
  EXPECT_EQ(loaded.GetRange().low, -0.000123456789);
  EXPECT_EQ(loaded.GetQuantity(), 3);

  // A file written the old way still loads.
  ASSERT_TRUE(
      LoadFrom("<graphArea><gradient type=\"poe\" transformed=\"false\"><gradientHigh>1.23457E+06</gradientHigh>"
               "<gradientLow>Missing</gradientLow></gradient></graphArea>",
               loaded));
  // The digits cut off in such a file are lost: 1.23457E+06 is 1234570 and not 1234567. The word
  // "Missing" in the low end is read as the missing value.
  EXPECT_EQ(loaded.GetRange().high, 1234570);
  EXPECT_TRUE(IsMissing(loaded.GetRange().low));
}

TEST(GradientSettings, LoadRefusesUnknownTypesAndFlags) {
  struct Case {
    const char* element;
    bool answer;
    OoGradientSettings expected;
  };
  // The type and the transformed flag are both required and compared exactly: "Response" with a
  // capital and "yes" are refused. The index is lenient, and "2x" gives -1 and not 2. The names
  // stand for quantities by number, here desirability 2, overlay 4 and fds 5.
  const Case cases[] = {
      {"<gradient type=\"fds\" index=\"1\"><gradientHigh>2</gradientHigh></gradient>", false, {}},
      {"<gradient type=\"fds\" transformed=\"yes\"/>", false, {}},
      {"<gradient type=\"surface\" transformed=\"true\"/>", false, {}},
      {"<gradient transformed=\"true\"/>", false, {}},
      {"<gradient type=\"Response\" transformed=\"true\"/>", false, {}},
      // A negative or unreadable index leaves -1; absent ends stay missing.
      {"<gradient type=\"desirability\" transformed=\"true\" index=\"-3\"/>", true,
       OoGradientSettings(OoFloatRange(M, M), 2, -1, true)},
      {"<gradient type=\"overlay\" transformed=\"false\" index=\"2x\"><gradientLow>4</gradientLow></gradient>", true,
       OoGradientSettings(OoFloatRange(4, M), 4, -1, false)},
      // The ends are found in either order.
      {"<gradient type=\"fds\" transformed=\"false\" index=\"0\"><gradientLow>-1</gradientLow>"
       "<gradientHigh>1</gradientHigh></gradient>",
       true, OoGradientSettings(OoFloatRange(-1, 1), 5, 0, false)},
  };
  for (const Case& c : cases) {
    // The object starts with values that differ from every expected result. A refused element must
    // therefore reset the settings to their defaults and not leave the old range, and an accepted
    // one must not keep old ends that the text does not give.
    OoGradientSettings loaded(OoFloatRange(7, 8), 1, 9, true);
    EXPECT_EQ(LoadFrom(std::string("<graphArea>") + c.element + "</graphArea>", loaded), c.answer) << c.element;
    EXPECT_EQ(loaded, c.expected) << c.element;
  }
}

// Each AddEntry also adds a zero rectangle, so the two lists have the same length and an index
// fits both. The last two arguments are the kind and the extra value, and the reserved fields stay
// 0.
TEST(LegendEntryList, EntriesComeWithEmptyRectangles) {
  OoLegendEntryList list;
  list.AddEntry("A", OoColor(255, 0, 0), 3, 7);
  list.AddEntry("B", OoColor(0, 0, 255), -9, 12);
  ASSERT_EQ(list.GetEntries().size(), 2u);
  ASSERT_EQ(list.GetEntryRects().size(), 2u);
  const OoLegendEntry& second = list.GetEntries()[1];
  EXPECT_EQ(second.text, "B");
  EXPECT_EQ(second.color, OoColor(0, 0, 255));
  EXPECT_EQ(second.kind, -9);
  EXPECT_EQ(second.reserved1, 0);
  EXPECT_EQ(second.reserved2, 0);
  EXPECT_EQ(second.extra, 12);
  for (const OoRect& r : list.GetEntryRects()) EXPECT_EQ(r, (OoRect{0, 0, 0, 0}));

  list.SetFdsValue(5);
  // The copy has its own lists: after the original is cleared it still holds both entries.
  OoLegendEntryList copy = list;
  EXPECT_EQ(copy.GetFdsValue(), 5);
  // GetEntryRects gives access to the stored rectangles, so a caller can fill them in place. Clear
  // must empty both lists together, or their indexes would no longer match.
  list.GetEntryRects()[0] = {1, 2, 3, 4};
  list.Clear();
  EXPECT_TRUE(list.GetEntries().empty());
  EXPECT_TRUE(list.GetEntryRects().empty());
  EXPECT_EQ(copy.GetEntries().size(), 2u);
}

}  // namespace
