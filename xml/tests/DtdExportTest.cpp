// DTD declarations from the vocabulary, and the DTD files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/MessageBoxRecorder.h"
#include "xml/DtdExport.h"
#include "xml/OoXmlVocabulary.h"
#include "testsupport/FileContents.h"

namespace {

// Fixture entries in the one vocabulary, at ids no filler uses; names are
// looked up there.
enum FixtureId {
  kFactor = 9900,
  kNumeric,
  kCategoric,
  kMixture,
  kFacCoded,
  kFacActual,
  kResVal,
  kName,
  kLowLim,
  kX,
  kRoot = 9920,
  kA,
  kB,
  kUndefined = 9929,
};
constexpr int kPlaceholder = 1;
constexpr int kOnce = 0, kOptional = 1, kAny = 3, kOpen = 4, kClose = 5, kBar = 6;

void DefineFixtureElements() {
  static bool defined = false;
  if (defined) return;
  defined = true;
  OoXmlVocabulary& v = GetXmlVocabulary();
  const std::pair<int, const char*> names[] = {
      {kNumeric, "numeric"},   {kCategoric, "categoric"}, {kMixture, "mixture"},
      {kFacCoded, "facCoded"}, {kFacActual, "facActual"}, {kResVal, "resVal"},
      {kName, "name"},         {kLowLim, "lowLim"},       {kX, "x"}};
  for (const auto& [id, name] : names) v.InsertElement(id, OoXmlElementDef(name, 0, 0, 0));
  // root: a (left out of document type 3), b*, then a link to an id nobody
  // defines; b: a?, root? (a cycle back to the root).
  v.InsertElement(kRoot, OoXmlElementDef("root", 0, 0, 0));
  v.GetElement(kRoot).AddChild(kA, kOnce);
  v.GetElement(kRoot).AddChild(kB, kAny);
  v.GetElement(kRoot).AddChild(kUndefined, kOnce);
  v.GetElement(kRoot).OmitChild(kA, 3);
  v.InsertElement(kA, OoXmlElementDef("a", 1, 0, 1));
  v.InsertElement(kB, OoXmlElementDef("b", 0, 0, 2));
  v.GetElement(kB).AddChild(kA, kOptional);
  v.GetElement(kB).AddChild(kRoot, kOptional);
}

class DtdExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    m_folder = std::filesystem::temp_directory_path() /
               ("vq10_dtd_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(m_folder);
    DefineFixtureElements();
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string Folder() const { return m_folder.string(); }

  std::filesystem::path m_folder;
  testsupport::MessageBoxRecorder m_shown;
};

// The fixture root's DTD for document type 3, where a is reached through b.
const char* const kRootDtdType3 =
    "<!ELEMENT root (a, b*, )> \n"
    "<!ELEMENT b (a?, root?)> \n"
    "<!ELEMENT a (CDATA)> \n"
    "<!ELEMENT  (#PCDATA)> \n";

}  // namespace

TEST(DtdWriter, GroupsInContentModels) {
  DefineFixtureElements();
  OoXmlElementDef factor("factor", 0, 0, 0);
  for (const auto& [id, code] : std::vector<std::pair<int, int>>{{kPlaceholder, kOpen},
                                                                 {kNumeric, kOnce},
                                                                 {kPlaceholder, kBar},
                                                                 {kCategoric, kOnce},
                                                                 {kPlaceholder, kBar},
                                                                 {kMixture, kOnce},
                                                                 {kPlaceholder, kClose}})
    factor.AddChild(id, code);
  EXPECT_EQ(factor.WriteDtd(171), "<!ELEMENT factor ( (numeric |categoric |mixture))> \n");

  OoXmlElementDef run("run", 0, 0, 0);
  for (const auto& [id, code] : std::vector<std::pair<int, int>>{{kPlaceholder, kOpen},
                                                                 {kFacCoded, kAny},
                                                                 {kFacActual, kAny},
                                                                 {kPlaceholder, kClose},
                                                                 {kPlaceholder, kOptional},
                                                                 {kResVal, kAny}})
    run.AddChild(id, code);
  EXPECT_EQ(run.WriteContentModel(), " (facCoded*, facActual*)?, resVal*");
}

TEST(DtdWriter, ElementsWithoutChildren) {
  EXPECT_EQ(OoXmlElementDef("a", 1, 0, 1).WriteDtd(5), "<!ELEMENT a (CDATA)> \n");
  EXPECT_EQ(OoXmlElementDef("a", 0, 0, 0).WriteDtd(5), "<!ELEMENT a (#PCDATA)> \n");
  EXPECT_EQ(OoXmlElementDef("a", 0, 0, 2).WriteDtd(5), "<!ELEMENT a (#PCDATA)> \n");
  EXPECT_EQ(OoXmlElementDef("a", 0, 0, 0).WriteContentModel(), "");
  // The placeholder of group marks declares nothing.
  EXPECT_EQ(OoXmlElementDef("a", 0, 0, 0).WriteDtd(1), "");
}

TEST(DtdWriter, AttributeLines) {
  DefineFixtureElements();
  struct Case {
    const char* allowed;
    const char* defaultValue;
    int type;
    int presence;
    const char* line;
  };
  const Case cases[] = {
      {"", "", 1, 1, "\tname CDATA #REQUIRED\n"},
      {"", "", 0, 0, "\tname PCDATA #IMPLIED\n"},
      {"", "", 1, 2, "\tname CDATA #FIXED\n"},
      {"", "", 7, 3, "\tname\n"},
      {"", "0", 1, 1, "\tname CDATA \"0\"\n"},  // a default replaces the presence word
      {"Lower | Limit", "Lower", 1, 0, "\tname (Lower | Limit)  \"Lower\"\n"},
      {"a | b", "", 1, 3, "\tname (a | b) \n"},
  };
  for (const Case& c : cases) {
    OoXmlElementDef element("e", 0, 0, 0);
    element.AddAttribute(kName, c.allowed, c.defaultValue, c.type, c.presence);
    EXPECT_EQ(element.WriteAttributeList(), c.line) << c.line;
  }

  OoXmlElementDef limits("limits", 0, 0, 1);
  limits.AddAttribute(kName, "", "", 1, 1);
  limits.AddAttribute(kLowLim, "Lower | Limit", "Lower", 1, 0);
  limits.AddAttribute(kX, "a | b", "", 1, 3);
  EXPECT_EQ(limits.WriteDtd(9950),
            "<!ELEMENT limits (CDATA)> \n"
            "<!ATTLIST limits\n"
            "\tname CDATA #REQUIRED\n"
            "\tlowLim (Lower | Limit)  \"Lower\"\n"
            "\tx (a | b) \n"
            "> \n");
}

TEST(DtdWriter, WalkDeclaresEachElementOnceAndFollowsOmissions) {
  DefineFixtureElements();
  EXPECT_EQ(GetDtdText(kRoot, 0),
            "<!ELEMENT root (a, b*, )> \n"
            "<!ELEMENT a (CDATA)> \n"
            "<!ELEMENT b (a?, root?)> \n"
            "<!ELEMENT  (#PCDATA)> \n");
  EXPECT_EQ(GetDtdText(kRoot, 3), kRootDtdType3);

  std::set<int> written = {kB};
  EXPECT_EQ(GetXmlVocabulary().WriteDtd(kRoot, 0, written),
            "<!ELEMENT root (a, b*, )> \n"
            "<!ELEMENT a (CDATA)> \n"
            "<!ELEMENT  (#PCDATA)> \n");
  EXPECT_EQ(written, (std::set<int>{kRoot, kA, kB, kUndefined}));
}

TEST(DtdWriter, TargetTable) {
  const std::vector<OoDtdTarget> table = GetDtdTargetTable();
  ASSERT_EQ(table.size(), 22u);
  const std::vector<std::string> names = {
      "Summary",      "PointPrediction", "Constraints",     "ColumnInfo",    "Analysis",          "Evaluation",
      "Effects",      "CriteriaGraphic", "CriteriaNumeric", "FitSummary",    "SolutionsNumeric",  "VQXXMLDoc",
      "VQXXMLScript", "CoefTable",       "Vqx7XmlDoc",      "vqx7XmlScript", "PreferencesLegacy", "Preferences",
      "Diagnostics",  "Anova",           "CNDXMLDoc",       "ModelSelection"};
  const int roots[] = {18,  100, 135, 10,  368, 26,  50,  128, 108, 53,  116,
                       139, 346, 417, 478, 479, 481, 518, 94,  63,  494, 639};
  const int types[] = {1, 19, 9, 2, 0, 3, 4, 5, 11, 6, 10, 12, 13, 14, 15, 16, 17, 18, 8, 7, 20, 21};
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].documentName, names[i]) << i;
    EXPECT_EQ(table[i].rootId, roots[i]) << i;
    EXPECT_EQ(table[i].documentType, types[i]) << i;
  }
  std::vector<OoDtdTarget> appended(1);
  BuildDtdTargetTable(appended);
  EXPECT_EQ(appended.size(), 23u);
  EXPECT_EQ(appended[1].documentName, "Summary");
}

TEST_F(DtdExportTest, EveryDocument) {
  std::vector<std::string> all;
  for (const OoDtdTarget& target : GetDtdTargetTable()) all.push_back(target.documentName + ".dtd");
  std::sort(all.begin(), all.end());
  for (const std::string& argument : {Folder(), Folder() + ",all", Folder() + ",", Folder() + ",,Anova"}) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    EXPECT_TRUE(ExportDtd(GetDtdTargetTable(), argument)) << argument;
    EXPECT_EQ(testsupport::FileNamesIn(m_folder), all) << argument;
  }
  EXPECT_TRUE(m_shown.Ids().empty());
}

TEST_F(DtdExportTest, NamedDocuments) {
  struct Case {
    std::string list;
    bool result;
    std::vector<std::string> files;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {",Anova", true, {"Anova.dtd"}, {}},
      {",Anova,,Effects", true, {"Anova.dtd", "Effects.dtd"}, {}},
      {",Anova,all", false, {"Anova.dtd"}, {"Could not find associated DTD for all"}},
      {", Anova", false, {}, {"Could not find associated DTD for  Anova"}},
      {",Anova,", false, {"Anova.dtd"}, {"Could not find associated DTD for "}},
      {",anova", false, {}, {"Could not find associated DTD for anova"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_shown.Clear();
    EXPECT_EQ(ExportDtd(GetDtdTargetTable(), Folder() + c.list), c.result) << c.list;
    EXPECT_EQ(testsupport::FileNamesIn(m_folder), c.files) << c.list;
    EXPECT_EQ(m_shown.Texts(), c.messages) << c.list;
  }
}

TEST_F(DtdExportTest, EmptyArgumentAsksForADestination) {
  EXPECT_FALSE(ExportDtd(GetDtdTargetTable(), ""));
  EXPECT_EQ(m_shown.Ids(), std::vector<int>{323});
}

TEST_F(DtdExportTest, FilesHoldTheTextAndAreReplaced) {
  const std::vector<OoDtdTarget> table = {{"Fixture", kRoot, 3}};
  const std::filesystem::path file = m_folder / "Fixture.dtd";
  std::ofstream(file) << "an older and longer text that must go away entirely\n";
  EXPECT_TRUE(ExportDtd(table, Folder()));
  EXPECT_EQ(testsupport::ReadFileBytes(file), std::string(kRootDtdType3) + "\n");
  EXPECT_TRUE(ExportDtd(table, Folder() + ",Fixture"));
  EXPECT_EQ(testsupport::ReadFileBytes(file), std::string(kRootDtdType3) + "\n");
}

TEST_F(DtdExportTest, AFolderTakenWholeMayHoldACommaInItsName) {
  // The argument form would split "a, b" into the folder "a" and the name " b".
  const std::filesystem::path folder = m_folder / "a, b";
  std::filesystem::create_directories(folder);
  std::vector<std::string> all;
  for (const OoDtdTarget& target : GetDtdTargetTable()) all.push_back(target.documentName + ".dtd");
  std::sort(all.begin(), all.end());
  EXPECT_TRUE(ExportAllDtds(GetDtdTargetTable(), folder.string()));
  EXPECT_EQ(testsupport::FileNamesIn(folder), all);
  EXPECT_EQ(all.size(), 22u);
  // A folder that does not exist: nothing written, false, no message.
  EXPECT_FALSE(ExportAllDtds(GetDtdTargetTable(), (m_folder / "no" / "such").string()));
  EXPECT_FALSE(std::filesystem::exists(m_folder / "no"));
  EXPECT_TRUE(m_shown.Ids().empty());
}

TEST_F(DtdExportTest, MissingFolderFails) {
  const std::string missing = (m_folder / "no" / "such").string();
  EXPECT_FALSE(ExportDtd(GetDtdTargetTable(), missing));
  EXPECT_FALSE(ExportDtd(GetDtdTargetTable(), missing + ",Anova"));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(m_shown.Ids().empty());
}
