// The attributes of a run of elements read in one pass an element.
#include "preferences/store/OoXmlMarkup.h"
#include "xml/XmlAttributeRow.h"
#include "xml/XmlElementAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one vocabulary id of the name.
int IdOf(const std::string& name) {
  const std::vector<int> ids = FindXmlIdsByName(name);
  EXPECT_FALSE(ids.empty()) << name;
  return ids.empty() ? -1 : ids.front();
}

struct RowCase {
  const char* element;
  // The values of stdNo, runName and note.
  const char* stdNo;
  const char* runName;
  const char* note;
};

// In this order through one row: each element's places differ from the one
// before in some way (the row keeps the names of the last one's places).
const RowCase kCases[] = {
    {R"(<run stdNo="1" runName="a" note="n"/>)", "1", "a", "n"},
    {R"(<run stdNo="2" runName="b" note="m"/>)", "2", "b", "m"},
    // Reordered.
    {R"(<run note="x" stdNo="3" runName="c"/>)", "3", "c", "x"},
    // Repeated names: the first of each gives the value, as a search by name answers.
    {R"(<run runName="first" runName="second" stdNo="4" stdNo="40"/>)", "4", "first", ""},
    // Others' names, one of them where a read name stood before, and a near miss.
    {R"(<run dsnId="7" runNam="y" runNameX="z" note="k"/>)", "", "", "k"},
    // Nothing read.
    {R"(<run/>)", "", "", ""},
    // Empty values are values.
    {R"(<run stdNo="" runName="" note="q" note=""/>)", "", "", "q"},
    {R"(<run stdNo="8" runName="h" note="o"/>)", "8", "h", "o"},
};

}  // namespace

TEST(XmlAttributeRow, EachElementReadsAsASearchByNameAnswers) {
  XmlAttributeRow kept({IdOf("stdNo"), IdOf("runName"), IdOf("note")});
  for (const RowCase& c : kCases) {
    OoXmlMarkup doc(std::string("<runs>") + c.element + "</runs>");
    ASSERT_TRUE(doc.FindChildElem()) << c.element;
    XmlAttributeRow fresh({IdOf("stdNo"), IdOf("runName"), IdOf("note")});
    for (XmlAttributeRow* row : {&kept, &fresh}) {
      row->ReadChild(doc);
      EXPECT_EQ(row->Value(0), c.stdNo) << c.element;
      EXPECT_EQ(row->Value(1), c.runName) << c.element;
      EXPECT_EQ(row->Text(2), c.note) << c.element;
    }
  }
}

TEST(XmlAttributeRow, WithoutAChildEveryAttributeIsAbsent) {
  XmlAttributeRow row({IdOf("stdNo"), IdOf("runName")});
  OoXmlMarkup doc(R"(<runs><run stdNo="1" runName="a"/></runs>)");
  ASSERT_TRUE(doc.FindChildElem());
  row.ReadChild(doc);
  ASSERT_EQ(row.Value(0), "1");
  doc.ResetChildPos();
  row.ReadChild(doc);
  EXPECT_EQ(row.Value(0), "");
  EXPECT_EQ(row.Value(1), "");
}

TEST(XmlAttributeRow, IdsOfOneNameReadTheSameAttribute) {
  const std::vector<int> ids = FindXmlIdsByName("id");
  ASSERT_GE(ids.size(), 2U);
  XmlAttributeRow row({ids[0], IdOf("note"), ids[1]});
  OoXmlMarkup doc(R"(<r><resVal x="0" id="2" id="3"/></r>)");
  ASSERT_TRUE(doc.FindChildElem());
  row.ReadChild(doc);
  EXPECT_EQ(row.Value(0), "2");
  EXPECT_EQ(row.Value(1), "");
  EXPECT_EQ(row.Value(2), "2");
}
