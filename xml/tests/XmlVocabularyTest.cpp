// The XML vocabulary store: names by id, ids by name, data items.
#include <gtest/gtest.h>

#include "xml/DtdExport.h"
#include "xml/OoXmlVocabulary.h"

#include <algorithm>
#include <set>
#include <vector>

TEST(XmlVocabulary, NamesOfTheDesignLayoutDocument) {
  const std::pair<int, const char*> names[] = {{2, "designLayout"},    {3, "designHeader"}, {4, "designFactors"},
                                               {5, "designResponses"}, {6, "headRow"},      {7, "designTable"},
                                               {8, "factorCoding"},    {9, "dsnRow"},       {64, "reportType"}};
  for (const auto& [id, name] : names) EXPECT_EQ(GetXmlName(id), name) << id;
  EXPECT_EQ(GetXmlName(10369), "facName");
  EXPECT_EQ(&GetXmlVocabulary(), &GetXmlVocabulary());
}

TEST(XmlVocabulary, NamesAddedAfterTheFillers) {
  const std::pair<int, const char*> names[] = {
      {0, "assert"},
      {28, "evalFactors"},
      {67, "anovaSlack"},
      {68, "anovaBadLeverage"},
      {90, "oneFac"},
      {201, "majorMinorComponents"},
      {255, "responseModelActual"},
      {336, "noOfVerticesDesired"},
      {341, "penalty"},
      {355, "VQXXMLCmdArgList"},
      {392, "noOfCatFactors"},
      {410, "changes"},
      {493, "alertOnSuccess"},
      {509, "confirmationReport"},
      {510, "confirmationHeader"},
      {511, "confInfo"},
      {512, "noOfGroups"},
      {513, "noOfSubgroups"},
      {514, "noOfCenterGroups"},
  };
  OoXmlVocabulary vocabulary;
  for (const auto& [id, name] : names) {
    EXPECT_EQ(vocabulary.GetName(id), name) << id;
    const std::vector<int> ids = vocabulary.FindIdsByName(name);
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << name;
    const OoXmlElementDef& entry = vocabulary.GetElement(id);
    EXPECT_EQ(entry.isAttribute, 0);
    EXPECT_EQ(entry.contentKind, 0);
    EXPECT_TRUE(entry.attributes.empty() && entry.children.empty());
  }
}

// A lookup only reads: an absent id (-1, the placeholder 1, an unused
// data-item attribute, one past every index) is answered with an empty name
// and leaves no entry for a later search by name to find.
TEST(XmlVocabulary, AbsentIdsAreAnsweredWithoutAnEntry) {
  OoXmlVocabulary vocabulary;
  const std::size_t before = vocabulary.ElementCount();
  ASSERT_TRUE(vocabulary.FindIdsByName("").empty());
  for (const int id : {-1, 1, 10244, 1 << 16, 900004}) {
    EXPECT_EQ(vocabulary.GetName(id), "") << id;
    EXPECT_EQ(vocabulary.GetName(id), "") << id;  // asked again, still nothing made
  }
  EXPECT_EQ(vocabulary.ElementCount(), before);
  EXPECT_TRUE(vocabulary.FindIdsByName("").empty());
  EXPECT_TRUE(vocabulary.FindIdsByName("DesignLayout").empty());
  EXPECT_EQ(vocabulary.FindIdsByName("designLayout"), (std::vector<int>{2, 173}));
  // Known ids on either side of the direct index answer as before.
  EXPECT_EQ(vocabulary.GetName(2), "designLayout");
  EXPECT_EQ(vocabulary.GetName(71688), "termCoef");
}

// The program's one vocabulary, read by the window and a job at once, is
// not changed by a reader asking for an id no file holds.
TEST(XmlVocabulary, TheProgramsVocabularyIsNotChangedByAnUnknownId) {
  OoXmlVocabulary& vocabulary = GetXmlVocabulary();
  const std::size_t before = vocabulary.ElementCount();
  const std::vector<int> unnamed = vocabulary.FindIdsByName("");
  EXPECT_EQ(GetXmlName(-1), "");
  EXPECT_EQ(vocabulary.ElementCount(), before);
  EXPECT_EQ(vocabulary.FindIdsByName(""), unnamed);
}

TEST(XmlVocabulary, DataItemsOfTheLayoutColumns) {
  OoXmlVocabulary vocabulary;
  const std::size_t items = vocabulary.DataItemCount();
  EXPECT_EQ(vocabulary.GetDataItemTag(116), "std");
  EXPECT_EQ(vocabulary.GetDataItemKey(140), "dil_BUILD_TYPE_NAME");
  EXPECT_EQ(vocabulary.GetDataItemDescription(112), "DSN_LAYOUT: Heading Type");
  // The two subgroup items carry each other's tags.
  EXPECT_EQ(vocabulary.GetDataItemTag(135), "subgroupID");
  EXPECT_EQ(vocabulary.GetDataItemTag(136), "subgroupName");
  EXPECT_EQ(vocabulary.GetDataItemTag(-1), "");
  EXPECT_EQ(vocabulary.GetDataItemKey(794), "");
  EXPECT_EQ(vocabulary.GetDataItemDescription(-1), "");
  EXPECT_EQ(vocabulary.GetDataItemDescription(794), "");
  EXPECT_EQ(vocabulary.GetDataItemKey(-1), "");
  EXPECT_EQ(vocabulary.GetDataItemTag(794), "");
  EXPECT_EQ(vocabulary.DataItemCount(), items);
  EXPECT_EQ(DataItemAttributeId(145), 10389);
  EXPECT_EQ(DataItemAttributeId(0), 10244);
}

TEST(XmlVocabulary, FirstInsertionOfAnIdStays) {
  OoXmlVocabulary vocabulary;
  const auto [entry, inserted] = vocabulary.InsertElement(2, OoXmlElementDef("other", 0, 0, 0));
  EXPECT_FALSE(inserted);
  EXPECT_EQ(entry->name, "designLayout");
  vocabulary.GetElement(2).AddChild(9, 3);
  vocabulary.GetElement(2).AddChild(9, 1);
  vocabulary.GetElement(2).OmitChild(9, 4);
  const auto& children = vocabulary.GetElement(2).children;
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[2].omittedIn, (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(children[3].omittedIn.empty());
}

// The ids by name come from an index: entries added after a search, and
// names changed through GetElement, are found by the next one.
TEST(XmlVocabulary, SearchByNameSeesLaterEntries) {
  OoXmlVocabulary vocabulary;
  EXPECT_EQ(vocabulary.FindIdsByName("headRow"), (std::vector<int>{6, 14, 110}));
  EXPECT_TRUE(vocabulary.FindIdsByName("laterName").empty());
  vocabulary.InsertElement(900001, OoXmlElementDef("laterName", 0, 0, 0));
  EXPECT_EQ(vocabulary.FindIdsByName("laterName"), (std::vector<int>{900001}));
  vocabulary.GetElement(900002).name = "laterName";
  EXPECT_EQ(vocabulary.FindIdsByName("laterName"), (std::vector<int>{900001, 900002}));
  vocabulary.GetElement(6).name = "renamedRow";
  EXPECT_EQ(vocabulary.FindIdsByName("headRow"), (std::vector<int>{14, 110}));
  EXPECT_EQ(vocabulary.FindIdsByName("renamedRow"), (std::vector<int>{6}));
  // An absent id asked for by number leaves nothing for the search to find.
  const std::vector<int> unnamed = vocabulary.FindIdsByName("");
  EXPECT_EQ(vocabulary.GetName(900003), "");
  EXPECT_EQ(vocabulary.FindIdsByName(""), unnamed);
}

// Whether a name is known, answered as the search by name answers it: by
// the walk of the entries first, then from the index, which sees an entry
// added since it was made.
TEST(XmlVocabulary, HoldsNameAnswersAsTheSearchByName) {
  struct Case {
    const char* name;
    bool held;
  };
  const Case cases[] = {{"VQXXMLDoc", true},  {"designLayout", true},        {"facName", true}, {"name", true},
                        {"vqxxmldoc", false}, {"DesignLayout", false},       {"", false},       {"facName ", false},
                        {"laterName", false}, {"no such name at all", false}};
  OoXmlVocabulary vocabulary;
  const int rounds = OoXmlVocabulary::kLookupsBeforeIndex / static_cast<int>(std::size(cases)) + 2;
  for (int round = 0; round < rounds; ++round) {
    for (const Case& c : cases) {
      EXPECT_EQ(vocabulary.HoldsName(c.name), c.held) << c.name << " round " << round;
      EXPECT_EQ(vocabulary.HoldsName(c.name), !vocabulary.FindIdsByName(c.name).empty()) << c.name;
    }
  }
  vocabulary.InsertElement(900005, OoXmlElementDef("laterName", 0, 0, 0));
  EXPECT_TRUE(vocabulary.HoldsName("laterName"));
  EXPECT_EQ(vocabulary.GetName(900006), "");
  EXPECT_FALSE(vocabulary.HoldsName(""));
}

// Writing the declarations reads the vocabulary: a link to an id no filler
// defines (the placeholder of a group, one a test adds) is declared as an
// element without a name, as before, and leaves no entry behind.
TEST(XmlVocabulary, WritingTheDeclarationsAddsNoEntry) {
  OoXmlVocabulary vocabulary;
  const std::size_t before = vocabulary.ElementCount();
  std::set<int> written;
  std::size_t declared = 0;
  for (const OoDtdTarget& target : GetDtdTargetTable())
    declared += vocabulary.WriteDtd(target.rootId, target.documentType, written).size();
  EXPECT_GT(declared, 0u);
  EXPECT_TRUE(written.contains(1));  // the placeholder, which no filler defines
  constexpr int kUndefined = 900007;
  vocabulary.GetElement(900008).AddChild(kUndefined, 0);
  written.clear();
  EXPECT_EQ(vocabulary.WriteDtd(900008, 0, written), "<!ELEMENT  ()> \n<!ELEMENT  (#PCDATA)> \n");
  EXPECT_EQ(vocabulary.ElementCount(), before + 1);  // the element given a child, and no other
  EXPECT_EQ(vocabulary.FindIdsByName(""), std::vector<int>{900008});
}

TEST(XmlVocabulary, NamesFirstAnswersAsTheWholeFilling) {
  OoXmlVocabulary whole;
  OoXmlVocabulary namesFirst(EVocabularyBuild::kNamesFirst);
  EXPECT_TRUE(whole.HoldsStructure());
  EXPECT_FALSE(namesFirst.HoldsStructure());
  ASSERT_EQ(namesFirst.ElementCount(), whole.ElementCount());
  EXPECT_EQ(namesFirst.GetName(2), "designLayout");
  EXPECT_EQ(namesFirst.GetName(10369), "facName");
  EXPECT_EQ(namesFirst.GetDataItemTag(125), whole.GetDataItemTag(125));
  // Every id the fillers name (data-item attributes lie from 10244 up to
  // 65535 + 10244), and the empty name of every other id.
  for (int id = 0; id < 80000; ++id) ASSERT_EQ(namesFirst.GetName(id), whole.GetName(id)) << id;
  EXPECT_EQ(namesFirst.FindIdsByName("designLayout"), whole.FindIdsByName("designLayout"));
  EXPECT_FALSE(namesFirst.HoldsStructure());
  // The first entry handed out brings the lists: the verification element
  // carries six attributes, and every declaration reads as the whole one's.
  EXPECT_EQ(namesFirst.GetElement(99).attributes.size(), 6u);
  EXPECT_TRUE(namesFirst.HoldsStructure());
  std::set<int> writtenWhole, writtenNamesFirst;
  for (int id = 0; id < 80000; ++id)
    ASSERT_EQ(namesFirst.WriteDtd(id, 0, writtenNamesFirst), whole.WriteDtd(id, 0, writtenWhole)) << id;
  EXPECT_EQ(namesFirst.ElementCount(), whole.ElementCount());
}

TEST(XmlVocabulary, EntriesAddedBeforeTheListsStay) {
  OoXmlVocabulary whole;
  OoXmlVocabulary namesFirst(EVocabularyBuild::kNamesFirst);
  // An absent id looked up leaves no entry; an entry inserted for a new id
  // keeps its name once the lists are filled in.
  constexpr int kAbsent = 79999, kAdded = 79998;
  EXPECT_EQ(namesFirst.GetName(kAbsent), "");
  EXPECT_FALSE(namesFirst.HoldsStructure());
  EXPECT_TRUE(namesFirst.InsertElement(kAdded, OoXmlElementDef("added", 0, 0, 0)).second);
  EXPECT_TRUE(namesFirst.HoldsStructure());
  EXPECT_EQ(namesFirst.GetName(kAdded), "added");
  EXPECT_EQ(namesFirst.ElementCount(), whole.ElementCount() + 1);
  EXPECT_EQ(namesFirst.GetName(kAbsent), "");
  EXPECT_EQ(namesFirst.FindIdsByName("added"), std::vector<int>{kAdded});
  EXPECT_EQ(namesFirst.GetElement(99).attributes.size(), 6u);
  // An id the fillers define is not inserted again.
  EXPECT_FALSE(namesFirst.InsertElement(2, OoXmlElementDef("other", 0, 0, 0)).second);
  EXPECT_EQ(namesFirst.GetName(2), "designLayout");
}

TEST(XmlVocabulary, NamesHandedOutStayWhereTheyAreWhenTheListsComeIn) {
  OoXmlVocabulary namesFirst(EVocabularyBuild::kNamesFirst);
  // Names taken by reference before the lists are filled in are the
  // entries' own names afterwards; an absent id's empty name stays good.
  constexpr int kAbsent = 79997;
  const std::string& layout = namesFirst.GetName(2);
  const std::string& facName = namesFirst.GetName(10369);
  const std::string& absent = namesFirst.GetName(kAbsent);
  ASSERT_FALSE(namesFirst.HoldsStructure());
  EXPECT_EQ(namesFirst.GetElement(99).attributes.size(), 6u);
  ASSERT_TRUE(namesFirst.HoldsStructure());
  EXPECT_EQ(&layout, &namesFirst.GetElement(2).name);
  EXPECT_EQ(&facName, &namesFirst.GetElement(10369).name);
  EXPECT_EQ(layout, "designLayout");
  EXPECT_EQ(facName, "facName");
  EXPECT_EQ(absent, "");
  EXPECT_EQ(&namesFirst.GetName(2), &layout);
}
