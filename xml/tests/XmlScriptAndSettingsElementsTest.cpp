// The entries of the script, preference, candidate-point and simulation
// documents: counts, the preference-group names, and the DTDs that share
// elements with the design document.
#include <gtest/gtest.h>

#include "preferences/store/OoPreferenceGroups.h"
#include "xml/DtdExport.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/tests/DtdText.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using dtdtext::CountOccurrences;
using dtdtext::DeclaredElements;

// The ids of these documents' entries, as closed ranges.
const std::pair<int, int> kSettingsIdRanges[] = {
    {346, 354}, {356, 357}, {359, 361}, {363, 363}, {367, 367}, {369, 377}, {382, 382}, {401, 401},    {415, 415},
    {479, 481}, {487, 490}, {494, 508}, {518, 537}, {539, 539}, {542, 557}, {559, 561}, {12292, 12293}};

}  // namespace

// Walks the closed id ranges above and sums four figures over their entries, so a link, attribute
// or omission gained or lost in the fillers changes a total even when no written document is
// compared here.
TEST(XmlScriptAndSettingsElements, CountsOfEntriesLinksAttributesAndOmissions) {
  OoXmlVocabulary vocabulary;
  const std::size_t entries = vocabulary.ElementCount();
  std::size_t total = 0, elements = 0, links = 0, attributes = 0, omissions = 0;
  for (const auto& [first, last] : kSettingsIdRanges) {
    for (int id = first; id <= last; ++id) {
      // GetElement makes an entry for an id the vocabulary lacks, which is why the count was taken
      // first. A gap in the ranges would show as an empty name here and as a higher count after
      // the loop.
      const OoXmlElementDef& entry = vocabulary.GetElement(id);
      EXPECT_FALSE(entry.name.empty()) << id;
      ++total;
      if (entry.isAttribute == 0) ++elements;
      links += entry.children.size();
      attributes += entry.attributes.size();
      // An omission belongs to a link, not to the child element. A link left out of two document
      // types adds two.
      for (const OoXmlChildDef& link : entry.children) omissions += link.omittedIn.size();
    }
  }
  EXPECT_EQ(vocabulary.ElementCount(), entries);  // every id was already there
  // This total follows from the ranges alone (9 + 2 + 3 + 1 and so on), so it changes only when
  // the table is edited. The 78 below leaves 14 entries flagged as attributes.
  EXPECT_EQ(total, 92u);
  EXPECT_EQ(elements, 78u);
  EXPECT_EQ(links, 98u);
  // Counts uses, not attribute entries: an attribute carried by two elements is counted twice, so
  // 23 can exceed the 14 flagged entries.
  EXPECT_EQ(attributes, 23u);
  EXPECT_EQ(omissions, 22u);
  EXPECT_EQ(vocabulary.GetName(12292), "name");
  EXPECT_EQ(vocabulary.GetName(12293), "area");
  // Ids 505 and 507 are both named "id" and differ in value type, so neither can stand in for the
  // other.
  EXPECT_EQ(vocabulary.GetElement(505).valueType, 2);
  EXPECT_EQ(vocabulary.GetElement(507).valueType, 0);
}

TEST(XmlScriptAndSettingsElements, EveryIdAttributeName) {
  OoXmlVocabulary vocabulary;
  // The whole list is compared in ascending order, so a new entry named "id" anywhere in the
  // vocabulary must be added here too. The last one, 10813, lies in the range of data-item
  // attributes, which starts at 10244.
  EXPECT_EQ(vocabulary.FindIdsByName("id"), (std::vector<int>{95, 122, 178, 179, 204, 210, 218, 230, 249, 251, 256, 263,
                                                              277, 285, 343, 505, 507, 631, 10813}));
}

TEST(XmlScriptAndSettingsElements, PreferenceGroupElementsAreNamedByPosition) {
  // Listed by place in the group table, not by id: 537 comes before 535 and 536.
  const std::pair<int, const char*> expected[] = {{519, "misc"},
                                                  {520, "mathDisplay"},
                                                  {521, "mathAnalysis"},
                                                  {522, "reml"},
                                                  {523, "allGraphs"},
                                                  {524, "xyGraphs"},
                                                  {525, "surfaceGraphs"},
                                                  {526, "font"},
                                                  {527, "color"},
                                                  {528, "evaluation"},
                                                  {529, "optimization"},
                                                  {530, "optimal"},
                                                  {531, "browser"},
                                                  {532, "varTran"},
                                                  {533, "help"},
                                                  {534, "reports"},
                                                  {537, "graphColumnMatrix"},
                                                  {535, "test"},
                                                  {536, "customerData"}};
  OoXmlVocabulary vocabulary;
  for (const auto& [id, name] : expected) EXPECT_EQ(vocabulary.GetName(id), name) << id;

  // A table whose row at position 9 carries another id names color "ERROR".
  std::array<OoPreferenceGroup, OoPreferenceGroups.size()> groups = OoPreferenceGroups;
  // Only the copy is altered. Position 9 belongs to element 527, and its neighbour 528 must keep
  // its name, so a mismatch spoils one name without shifting the next.
  groups[9].id = 99;
  OoXmlVocabulary altered(groups);
  EXPECT_EQ(altered.GetName(527), "ERROR");
  EXPECT_EQ(altered.GetName(528), "evaluation");
  EXPECT_EQ(GetXmlName(527), "color");  // the program's vocabulary is untouched
}

TEST(XmlScriptAndSettingsElements, PreferencesDtdDeclaresPreferenceOnce) {
  const std::string dtd = GetDtdText(518, 18);
  // The order of the root's children is its own, neither the id order nor that of the group table.
  // Each child is followed at once by what it contains, so preference is declared inside misc,
  // ahead of reports.
  const std::string start =
      "<!ELEMENT VQXPreferenceDoc (misc?, reports?, test?, mathDisplay?, mathAnalysis?, reml?, evaluation?, "
      "optimization?, optimal?, allGraphs?, xyGraphs?, surfaceGraphs?, font?, color?, browser?, help?, varTran?, "
      "graphColumnMatrix?, customerData?)> \n<!ELEMENT misc (preference+)> \n<!ELEMENT preference (#PCDATA)> \n"
      "<!ATTLIST preference\n\tname CDATA #IMPLIED\n\tarea CDATA #IMPLIED\n\tkey CDATA #IMPLIED\n> \n"
      "<!ELEMENT reports (preference+)> \n";
  EXPECT_EQ(dtd.substr(0, start.size()), start);
  // The space after the name keeps longer names that begin with "preference" out of the count.
  EXPECT_EQ(CountOccurrences(dtd, "<!ELEMENT preference "), 1u);
  // One match for each of the root's 19 groups: all of them link to preference, yet it is declared
  // a single time.
  EXPECT_EQ(CountOccurrences(dtd, "(preference+)> \n"), 19u);
  // The older file: a flat list of preferences.
  EXPECT_EQ(GetDtdText(481, 17),
            "<!ELEMENT preferenceReport (preference+)> \n<!ELEMENT preference (#PCDATA)> \n"
            "<!ATTLIST preference\n\tname CDATA #IMPLIED\n\tarea CDATA #IMPLIED\n\tkey CDATA #IMPLIED\n> \n");
}

TEST(XmlScriptAndSettingsElements, SharedElementsAreDeclaredAtTheirPlaces) {
  // Script file: modelSelection is left out under scriptData and declared
  // where responseModel lists it.
  const std::vector<std::string> script = DeclaredElements(GetDtdText(346, 13));
  // Gives the index of the first match, or names.size() for a name that is absent. An absent name
  // on the right of a "less than" check would therefore pass, so the count of modelSelection is
  // checked first.
  const auto at = [&](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_EQ(std::count(script.begin(), script.end(), "modelSelection"), 1);
  EXPECT_LT(at(script, "responseModel"), at(script, "modelSelection"));
  EXPECT_LT(at(script, "actualPoint"), at(script, "responseModel"));
  EXPECT_EQ(script.front(), "VQXXMLScript");
  EXPECT_EQ(script[1], "script");

  // Design document: all three once, under the design document's own tree.
  const std::vector<std::string> design = DeclaredElements(GetDtdText(139, 12));
  for (const char* name : {"responseModel", "modelSelection", "response", "scriptData"})
    EXPECT_EQ(std::count(design.begin(), design.end(), name), 1) << name;
  // Under scriptData the walk goes from the points straight on to powerAlpha.
  EXPECT_EQ(design[at(design, "levelValue") + 1], "powerAlpha");
  // The same spot in the script document leads into responseModel instead. Together the two checks
  // show that the place of a shared declaration depends on the document being written.
  EXPECT_EQ(script[at(script, "levelValue") + 1], "responseModel");
}

TEST(XmlScriptAndSettingsElements, ScriptAndCandidateDeclarations) {
  const std::string script = GetDtdText(479, 16);
  // An element's attribute list comes directly after its declaration, so the first 200 characters
  // are enough to show that this root has none. The root of document 346, checked below, does
  // carry one.
  EXPECT_EQ(script.substr(0, 200).find("<!ATTLIST vqx7XmlScript"), std::string::npos);
  // The spacing is part of the expected text, including the two spaces between the choice of
  // values and the default "OFF".
  EXPECT_NE(script.find("<!ELEMENT script (scriptLine*, python*)> \n<!ATTLIST script\n"
                        "\tstatus (ON | OFF)  \"OFF\"\n\tlogFile CDATA #IMPLIED\n\texitOnFinish CDATA #IMPLIED\n"
                        "\tstopOnError CDATA #IMPLIED\n> \n"),
            std::string::npos);
  EXPECT_NE(GetDtdText(346, 13).find("<!ATTLIST VQXXMLScript\n\tname CDATA #IMPLIED\n\tcreator CDATA #IMPLIED\n"
                                     "\tversion CDATA #IMPLIED\n> \n"),
            std::string::npos);

  const std::string candidates = GetDtdText(494, 20);
  // Comparing the full list fixes the order and rules out repeats: factor brings high, low and
  // level before candidate is reached, and facValue closes the list.
  EXPECT_EQ(DeclaredElements(candidates),
            (std::vector<std::string>{"CNDXMLDoc", "header", "originalFileLocation", "coding", "noOfCandidates",
                                      "noOfFactors", "factor", "high", "low", "level", "candidate", "facValue"}));
  EXPECT_NE(candidates.find("<!ATTLIST candidate\n\tid CDATA #REQUIRED\n> \n"), std::string::npos);
  EXPECT_NE(candidates.find("<!ATTLIST factor\n\tid CDATA #REQUIRED\n\ttype CDATA #REQUIRED\n> \n"), std::string::npos);
}

TEST(XmlScriptAndSettingsElements, SimulationDocument) {
  // WriteDtd records the ids it has declared in this set, so it must start empty for a complete
  // document.
  std::set<int> written;
  const std::string dtd = GetXmlVocabulary().WriteDtd(545, 0, written);
  // The text is cut before the first newline, which leaves the space after ">" in the expected
  // string. Only equation and stdDev are mandatory, and run alone may repeat.
  EXPECT_EQ(dtd.substr(0, dtd.find('\n')),
            "<!ELEMENT VQXSimulation (password?, wait?, processCoding?, mixtureCoding?, equation, stdDev, "
            "varianceRatio?, sigDig?, low?, high?, transform?, run*, response?, factorInfo?)> ");
  // These elements are written with (CDATA) as their content, where preference has (#PCDATA); the
  // two forms are distinct and must not be merged.
  EXPECT_NE(dtd.find("<!ELEMENT password (CDATA)> \n"), std::string::npos);
  EXPECT_NE(dtd.find("<!ELEMENT run (CDATA)> \n<!ATTLIST run\n\tstdNo CDATA #REQUIRED\n> \n"), std::string::npos);
  EXPECT_NE(dtd.find("<!ELEMENT factorInfo (factor?, label*)> \n"), std::string::npos);
}

TEST(XmlScriptAndSettingsElements, EveryFillerHasRun) {
  OoXmlVocabulary vocabulary;
  // Counts the entries of a freshly built vocabulary, so a filler that is skipped, or one that
  // gains an entry, changes the figure. The search for an empty name then shows that no entry was
  // created without being given one.
  EXPECT_EQ(vocabulary.ElementCount(), 916u);
  EXPECT_TRUE(vocabulary.FindIdsByName("").empty());
}
