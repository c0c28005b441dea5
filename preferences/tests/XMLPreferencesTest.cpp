/*
 * Checks the preference store that keeps values in an XML file shared by several tables: where the
 * file lies, what is read from it, and how a save leaves the values of others in place. A
 * SampleTable or SmallTable holds the entries and hands them to an OoXMLPreferences store; the
 * tests then look at the file itself with pugixml, StoredText or ReadFile. The path follows
 * environment variables, which ScopedEnv sets for one block or loop pass. Inside an
 * OoPreferenceReadBatch, reads share one parse of the file until a write drops it.
 */
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/store/PreferenceFileIO.h"
#include "preferences/tests/PreferenceTestSupport.h"
#include "testsupport/process/ScopedEnv.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

using testsupport::ScopedEnv;

namespace {

using namespace preftest;

class XMLPreferences : public PreferenceFolderTest {};

// Lists the direct children in file order, so one comparison covers order, gaps and duplicates.
// With pugixml's default options neither comments nor the XML declaration become nodes, so they do
// not turn up as empty names.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_node& child : node.children()) names.emplace_back(child.name());
  return names;
}

// An element without a key attribute would give an empty string, because pugixml returns a null
// attribute with an empty value and does not fail.
std::vector<std::string> Keys(const pugi::xml_node& group) {
  std::vector<std::string> keys;
  for (const pugi::xml_node& p : group.children("preference")) {
    keys.emplace_back(p.attribute("key").value());
  }
  return keys;
}

TEST_F(XMLPreferences, DefaultPathFollowsTheConfigurationVariables) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", (Root() / "xdg").c_str());
    // XDG_CONFIG_HOME is used directly, while .config is put in between when the base is HOME or
    // APPDATA.
    EXPECT_EQ(OoXMLPreferences().GetFilePath(), (Root() / "xdg" / "vqx" / "vqx.conf").string());
    // Nothing has been saved yet: making the store and asking for its path is enough to create the
    // folder.
    EXPECT_TRUE(fs::is_directory(Root() / "xdg" / "vqx"));
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", (Root() / "home").c_str());
    EXPECT_EQ(OoXMLPreferences().GetFilePath(), (Root() / "home" / ".config" / "vqx" / "vqx.conf").string());
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    // APPDATA comes last, so the two variables before it have to be unset for this case.
    ScopedEnv home("HOME", nullptr);
    ScopedEnv appData("APPDATA", (Root() / "appdata").c_str());
    EXPECT_EQ(OoXMLPreferences().GetFilePath(), (Root() / "appdata" / ".config" / "vqx" / "vqx.conf").string());
  }
  // A path given to the store is used as it is.
  EXPECT_EQ(OoXMLPreferences("/some/where/export.xml").GetFilePath(), "/some/where/export.xml");
}

// An empty or relative XDG_CONFIG_HOME counts as unset: the file goes under
// HOME/.config, never into a folder of the working folder.
TEST_F(XMLPreferences, EmptyOrRelativeConfigurationHomeCountsAsUnset) {
  ScopedEnv home("HOME", (Root() / "home").c_str());
  const fs::path expected = Root() / "home" / ".config" / "vqx" / "vqx.conf";
  for (const char* value : {"", "relative", "./dot/config"}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", value);
    EXPECT_EQ(OoXMLPreferences().GetFilePath(), expected.string()) << "XDG_CONFIG_HOME=\"" << value << "\"";
  }
  // Taken as it stands, a value would have left a folder here: vqx for the empty one, relative or
  // dot for the others.
  EXPECT_FALSE(fs::exists(fs::current_path() / "vqx"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "dot"));
}

// HOME and APPDATA follow the same rule: an empty or relative value counts as
// unset, so the file goes under the next absolute base, and with none the
// store has no file and says why rather than writing into the working folder.
TEST_F(XMLPreferences, EmptyOrRelativeHomeFoldersCountAsUnset) {
  fs::create_directories(Root() / "work");
  // Moves into an empty folder of the test's own, so that the listing at the end shows whatever a
  // relative path would have made.
  fs::current_path(Root() / "work");
  // The table below keeps only a pointer to these characters, so the string needs a name and must
  // outlive the loop.
  const std::string appData = (Root() / "appdata").string();
  struct Case {
    const char* home;
    const char* appData;
    std::string expected;
  } const cases[] = {
      {"", appData.c_str(), (Root() / "appdata" / ".config" / "vqx" / "vqx.conf").string()},
      {"relative-home", appData.c_str(), (Root() / "appdata" / ".config" / "vqx" / "vqx.conf").string()},
      {"", "", ""},
      {"relative-home", "relative-appdata", ""},
      {nullptr, "relative-appdata", ""},
  };
  // XDG_CONFIG_HOME would win over both variables under test, so it stays unset for the whole
  // loop.
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("HOME=\"") + (c.home ? c.home : "(unset)") + "\" APPDATA=\"" + c.appData + "\"");
    ScopedEnv home("HOME", c.home);
    ScopedEnv data("APPDATA", c.appData);
    EXPECT_EQ(OoXMLPreferences().GetFilePath(), c.expected);
    if (c.expected.empty()) {
      // Without a base the path is empty, and the failure text has to name the reason, the need
      // for an absolute folder.
      EXPECT_NE(LastXmlFileFailure().find("absolute"), std::string::npos) << LastXmlFileFailure();
    }
  }
  std::vector<std::string> made;
  for (const fs::directory_entry& entry : fs::directory_iterator(Root() / "work"))
    made.push_back(entry.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{});
}

// The user's data folder of the program: vq10 under XDG_DATA_HOME, else
// under HOME/.local/share, made; none without an absolute base, or where a
// file stands in its place.
TEST_F(XMLPreferences, TheUsersDataFolderFollowsTheDataVariables) {
  // An absolute path that exists but cannot hold a folder; the last case needs it.
  WriteFile(Root() / "plain-file", "x");
  const std::string xdg = (Root() / "xdg-data").string();
  const std::string home = (Root() / "home").string();
  const std::string file = (Root() / "plain-file").string();
  struct Case {
    const char* xdgData;
    const char* home;
    std::string expected;
  } const cases[] = {
      {xdg.c_str(), home.c_str(), (Root() / "xdg-data" / "vq10").string()},
      {"relative-data", home.c_str(), (Root() / "home" / ".local" / "share" / "vq10").string()},
      {nullptr, home.c_str(), (Root() / "home" / ".local" / "share" / "vq10").string()},
      {nullptr, "relative-home", ""},
      {file.c_str(), home.c_str(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=\"") + (c.xdgData ? c.xdgData : "(unset)") + "\"");
    ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    ScopedEnv homeFolder("HOME", c.home);
    // A relative XDG_DATA_HOME passes the search on to HOME. In the last row the value is absolute
    // but its folder cannot be made, and that ends the search: the result is empty although HOME
    // is valid.
    EXPECT_EQ(GetUserDataFolder(), c.expected);
    if (!c.expected.empty()) {
      EXPECT_TRUE(fs::is_directory(c.expected));
    }
  }
}

TEST_F(XMLPreferences, FolderThatCannotBeMadeFailsEveryOperation) {
  WriteFile(Root() / "plain-file", "x");
  // The path is absolute and so accepted as the base, but no folder can be made below a plain
  // file. HOME is not tried in its place, as the empty path shows.
  ScopedEnv xdg("XDG_CONFIG_HOME", (Root() / "plain-file").c_str());
  OoXMLPreferences store;
  EXPECT_EQ(store.GetFilePath(), "");
  SampleTable table;
  // A copy, so whatever the store does to the entries leaves the table alone.
  std::vector<OoPrefEntry> entries = table.GetEntries();
  EXPECT_FALSE(store.ReadAll(entries));
  EXPECT_FALSE(store.WriteAll(entries));
  EXPECT_FALSE(store.WriteEntry(entries[0]));
}

TEST_F(XMLPreferences, FirstSaveCreatesFileWithGroupsAscendingAndEntriesInIndexOrder) {
  SampleTable table;
  ASSERT_FALSE(fs::exists(ConfigFile()));
  EXPECT_TRUE(table.Save());
  ASSERT_TRUE(fs::exists(ConfigFile()));

  pugi::xml_document doc;
  // Parsed with pugixml directly, so the file is judged without the store's own reading code.
  ASSERT_TRUE(doc.load_file(ConfigFile().c_str()));
  EXPECT_EQ(ChildNames(doc), (std::vector<std::string>{"VQXPreferenceDoc"}));
  const pugi::xml_node root = doc.child("VQXPreferenceDoc");
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"mathDisplay", "mathAnalysis", "reml", "optimal"}));
  EXPECT_EQ(Keys(root.child("mathDisplay")), (std::vector<std::string>{"Precision", "ShowGrid", "Ratio"}));
  EXPECT_EQ(Keys(root.child("mathAnalysis")), (std::vector<std::string>{"Alpha", "Count"}));
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "4");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Alpha"), "0.05");
  EXPECT_EQ(*StoredText(ConfigFile(), "reml", "Title"), "none");
}

TEST_F(XMLPreferences, SecondTableAddsItsGroupsAfterAndLeavesTheFirstAlone) {
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  ASSERT_TRUE(graphs.Save());
  const std::string before = ReadFile(ConfigFile());
  SampleTable math;  // lower group ids than the first table
  ASSERT_TRUE(math.Save());
  SmallTable reports(kPrefGroupReports, "Report");
  ASSERT_TRUE(reports.Save());

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ConfigFile().c_str()));
  const pugi::xml_node root = doc.child("VQXPreferenceDoc");
  // The groups of a later table go behind those already in the file, even though their ids are
  // lower. What the first table wrote is not moved.
  EXPECT_EQ(ChildNames(root),
            (std::vector<std::string>{"allGraphs", "mathDisplay", "mathAnalysis", "reml", "optimal", "reports"}));
  EXPECT_EQ(Keys(root.child("allGraphs")), (std::vector<std::string>{"GraphNumber", "GraphText", "GraphColor"}));

  // Saving the first table again changes nothing in the file.
  ASSERT_TRUE(graphs.Save());
  const std::string after = ReadFile(ConfigFile());
  ASSERT_TRUE(math.Save());
  // A save that changes no value has to give back the same file, character for character; here it
  // is the second table's turn.
  EXPECT_EQ(ReadFile(ConfigFile()), after);
  // Guards the comparison above: the later tables must have added something to the first state, or
  // equal texts would prove nothing.
  EXPECT_NE(before, after);
}

TEST_F(XMLPreferences, LoadAppliesTheRangeRuleAndTheNextSaveWritesTheDefault) {
  WriteFile(ConfigFile(), R"(<?xml version="1.0"?>
<VQXPreferenceDoc>
  <mathDisplay>
    <preference key="Precision">16</preference>
    <preference key="ShowGrid">5</preference>
    <preference key="Ratio">0.25</preference>
  </mathDisplay>
  <mathAnalysis>
    <preference key="Alpha">1</preference>
    <preference key="Count">12</preference>
  </mathAnalysis>
  <reml><preference key="Title">A &amp; B</preference></reml>
</VQXPreferenceDoc>
)");
  SampleTable table;
  // Values outside their limits do not make the load fail. They are corrected one by one, and the
  // result is still true.
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 4);
  // The stored 5 gives 1, held as an integer, and 1 is also what the next save writes.
  EXPECT_EQ(table.GetInt(kShowGrid), 1);
  EXPECT_EQ(table.GetValue(kShowGrid).Kind(), kValueInt);
  EXPECT_DOUBLE_EQ(table.GetDouble(kRatio), 0.25);
  // Alpha 1 lies outside the limits of the entry, so the default takes its place.
  EXPECT_DOUBLE_EQ(table.GetDouble(kAlpha), 0.05);
  EXPECT_EQ(table.GetInt(kCount), 12);
  // The entity is decoded on reading. The check after the save shows that the ampersand also
  // survives being written again.
  EXPECT_EQ(table.GetText(kTitle), "A & B");
  EXPECT_EQ(table.GetInt(kExchanges), 10);  // not in the file: unchanged

  // Memory now holds the corrected values, so this save replaces the 16, the 5 and the 1 in the
  // file.
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "4");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Alpha"), "0.05");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "ShowGrid"), "1");
  EXPECT_EQ(*StoredText(ConfigFile(), "reml", "Title"), "A & B");
}

TEST_F(XMLPreferences, RealsAreWrittenWithSixSignificantDigits) {
  SampleTable table;
  table.SetValue(kRatio, OoValue(0.123456789));
  table.SetValue(kAlpha, OoValue(1e-300));  // below the minimum: written as the default
  table.SetValue(kCount, OoValue(1e-300));  // unlimited integer holding a double
  ASSERT_TRUE(table.Save());
  // Six digits counted from the first that is not zero: 0.123456789 becomes 0.123457.
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Ratio"), "0.123457");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Alpha"), "0.05");
  // The digits are significant digits and not decimal places, so a tiny number keeps its size,
  // where six decimals would give 0. The exponent is written with a capital E.
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Count"), "1E-300");
}

TEST_F(XMLPreferences, UnknownKeysAreIgnoredOnReadAndKeptOnWrite) {
  WriteFile(ConfigFile(), R"(<VQXPreferenceDoc>
  <!-- kept -->
  <mathDisplay>
    <preference key="Retired">yes</preference>
    <preference key="Precision">9</preference>
  </mathDisplay>
  <otherTool><setting>1</setting></otherTool>
</VQXPreferenceDoc>)");
  SampleTable table;
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 9);
  // A real change, so the save has something to write beside the parts it does not know.
  table.SetValue(kPrecision, OoValue(11));
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Retired"), "yes");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "11");
  const std::string text = ReadFile(ConfigFile());
  // Searches the raw text, because pugixml's default parse would drop the comment and the test
  // could not see it.
  EXPECT_NE(text.find("<!-- kept -->"), std::string::npos);
  EXPECT_NE(text.find("<setting>1</setting>"), std::string::npos);
}

TEST_F(XMLPreferences, FirstElementOfAKeyIsReadAndTheFollowingOneWritten) {
  WriteFile(ConfigFile(), R"(<VQXPreferenceDoc><mathDisplay>
    <preference key="ShowGrid">0</preference>
    <preference key="Precision">5</preference>
    <preference key="Precision">6</preference>
    <preference key="ShowGrid">1</preference>
  </mathDisplay></VQXPreferenceDoc>)");
  SampleTable table;
  // Each key has two elements, and the first one counts: Precision gives 5 and not 6, ShowGrid 0
  // and not 1.
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 5);
  EXPECT_EQ(table.GetInt(kShowGrid), 0);
  // Precision updates the first of its elements; ShowGrid, searched forward
  // from there, the second of its elements; Ratio is added after that one.
  table.SetValue(kPrecision, OoValue(7));
  // Precision is found as the second element and becomes 7. The search for ShowGrid goes on from
  // there and reaches the fourth element, whose 1 becomes 0. Ratio is found nowhere, so it is
  // added as a fifth with its default 0.5.
  ASSERT_TRUE(table.Save());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ConfigFile().c_str()));
  std::vector<std::string> seen;
  for (const pugi::xml_node& p : doc.child("VQXPreferenceDoc").child("mathDisplay").children()) {
    // Joins key and value, so a single comparison covers order, duplicates and contents.
    seen.push_back(std::string(p.attribute("key").value()) + "=" + p.text().get());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ShowGrid=0", "Precision=7", "Precision=6", "ShowGrid=0", "Ratio=0.5"}));
}

TEST_F(XMLPreferences, OutOfOrderGroupIsUpdatedNotDuplicated) {
  WriteFile(ConfigFile(), R"(<VQXPreferenceDoc>
  <reml><preference key="Title">old</preference></reml>
  <mathDisplay><preference key="Precision">5</preference></mathDisplay>
</VQXPreferenceDoc>)");
  SampleTable table;
  ASSERT_TRUE(table.Load());
  table.SetValue(kTitle, OoValue("new"));
  // mathDisplay is found as the second group, and mathAnalysis, which is absent, goes behind it.
  // Nothing named reml follows, so the search begins again at the top and finds the existing
  // group; otherwise the file would hold it twice.
  ASSERT_TRUE(table.Save());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ConfigFile().c_str()));
  // mathAnalysis follows mathDisplay; optimal follows reml, found again from the start.
  EXPECT_EQ(ChildNames(doc.child("VQXPreferenceDoc")),
            (std::vector<std::string>{"reml", "optimal", "mathDisplay", "mathAnalysis"}));
  // A new table starts from its defaults, so "new" can only come from the file.
  SampleTable reread;
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.GetText(kTitle), "new");
}

TEST_F(XMLPreferences, LegacyDocumentIsReadForItsOwnAreaOnly) {
  WriteFile(ConfigFile(), R"(<preferenceReport>
  <preference name="Precision" area="mathDisplay">8</preference>
  <preference name="Count" area="misc">3</preference>
  <preference name="Alpha" area="mathAnalysis">0.2</preference>
</preferenceReport>)");
  SampleTable table;
  ASSERT_TRUE(table.Load());
  // The older form names key and group in the attributes name and area, and here both match the
  // entry.
  EXPECT_EQ(table.GetInt(kPrecision), 8);
  EXPECT_EQ(table.GetInt(kCount), 7);  // filed under another group
  EXPECT_DOUBLE_EQ(table.GetDouble(kAlpha), 0.2);

  // ReadEntry does not look at the area.
  OoXMLPreferences store;
  OoPrefEntry count = table.GetEntry(kCount);
  // One document, two results: Load passes over the Count filed under misc and keeps 7, while
  // ReadEntry goes by the name alone and gets 3.
  ASSERT_TRUE(store.ReadEntry(count));
  EXPECT_EQ(count.current.ToInt(), 3);
}

TEST_F(XMLPreferences, WritingALegacyDocumentAddsACurrentRootThatReadsPrefer) {
  const std::string legacy = R"(<preferenceReport>
  <preference name="Precision" area="mathDisplay">8</preference>
</preferenceReport>)";
  WriteFile(ConfigFile(), legacy);
  SampleTable table;
  ASSERT_TRUE(table.Load());
  table.SetValue(kPrecision, OoValue(12));
  ASSERT_TRUE(table.Save());

  const std::string text = ReadFile(ConfigFile());
  // The old element keeps its 8. The save adds the current root beside the legacy one, so the file
  // then has two top-level elements, which pugixml reads.
  EXPECT_NE(text.find("<preference name=\"Precision\" area=\"mathDisplay\">8</preference>"), std::string::npos);
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "12");
  SampleTable reread;
  ASSERT_TRUE(reread.Load());
  // With both roots present the current one wins: 12, not the 8 that is still in the legacy part.
  EXPECT_EQ(reread.GetInt(kPrecision), 12);
}

TEST_F(XMLPreferences, FileWithoutPreferenceRootFailsToLoad) {
  // An empty file, text that is no XML, and well-formed XML with a foreign root all count as
  // having no preferences.
  const std::vector<std::string> contents = {"", "not xml at all <<<", "<other><a/></other>"};
  for (const std::string& content : contents) {
    WriteFile(ConfigFile(), content);
    SampleTable table;
    // Differs from the default 4, so the check after the load shows that a failed load neither
    // changes the value nor resets it.
    table.SetValue(kPrecision, OoValue(9));
    EXPECT_FALSE(table.Load()) << content;
    EXPECT_EQ(table.GetInt(kPrecision), 9) << content;
    OoPrefEntry entry = table.GetEntry(kPrecision);
    EXPECT_FALSE(OoXMLPreferences().ReadEntry(entry)) << content;
  }
  fs::remove(ConfigFile());
  // With the file gone altogether the load gives false as well.
  SampleTable table;
  EXPECT_FALSE(table.Load());
}

TEST_F(XMLPreferences, AFolderInPlaceOfTheFileIsUnreadable) {
  // The path exists but is no file. The load fails and keeps the value in memory, and LoadXmlFile
  // reports a state of its own for it.
  fs::create_directories(ConfigFile());
  SampleTable table;
  table.SetValue(kPrecision, OoValue(9));
  EXPECT_FALSE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 9);
  pugi::xml_document doc;
  EXPECT_EQ(LoadXmlFile(ConfigFile().string(), doc, pugi::parse_default), EXmlFileState::Unreadable);
  fs::remove_all(ConfigFile());
}

TEST_F(XMLPreferences, CurrentRootWithoutTheTablesGroupsLoadsTrueAndChangesNothing) {
  WriteFile(ConfigFile(), "<VQXPreferenceDoc><allGraphs/></VQXPreferenceDoc>");
  SampleTable table;
  table.SetValue(kPrecision, OoValue(9));
  // The root element decides the result: a current document without these groups is still a valid
  // one, unlike a file with a foreign root. Nothing is read, so the 9 stays.
  EXPECT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 9);
}

TEST_F(XMLPreferences, FileThatIsNotXmlIsKeptAsBackupBeforeAWrite) {
  const std::string junk = "this is { not } xml & never was";
  WriteFile(ConfigFile(), junk);
  SampleTable table;
  // Succeeds in spite of the junk. The old text ends up under the same name with .bak added, and
  // the load at the end shows that a proper document has taken its place.
  ASSERT_TRUE(table.Save());
  fs::path backup = ConfigFile();
  backup += ".bak";
  EXPECT_EQ(ReadFile(backup), junk);
  SampleTable reread;
  EXPECT_TRUE(reread.Load());
}

TEST_F(XMLPreferences, ReadEntryConvertsRealsAndFindsKeysExactly) {
  WriteFile(ConfigFile(), R"(<VQXPreferenceDoc>
  <mathAnalysis><preference key="alpha">0.3</preference><preference key="Alpha">0.25</preference>
  </mathAnalysis>
  <reml><preference key="Title">  spaced  </preference></reml>
</VQXPreferenceDoc>)");
  SampleTable table;
  OoXMLPreferences store;
  OoPrefEntry alpha = table.GetEntry(kAlpha);
  // Keys are compared with their case. The element "alpha" with 0.3 comes first but is passed
  // over.
  ASSERT_TRUE(store.ReadEntry(alpha));
  // The file holds plain text; the entry is a real, so the store turns it into a double.
  EXPECT_EQ(alpha.current.Kind(), kValueDouble);
  EXPECT_DOUBLE_EQ(alpha.current.ToDouble(), 0.25);
  OoPrefEntry title = table.GetEntry(kTitle);
  ASSERT_TRUE(store.ReadEntry(title));
  // The spaces belong to the value and are not trimmed.
  EXPECT_EQ(title.current.ToString(), "  spaced  ");
  OoPrefEntry count = table.GetEntry(kCount);
  // A key that is not in the file gives false, and the entry keeps the value it had.
  EXPECT_FALSE(store.ReadEntry(count));
  EXPECT_EQ(count.current.ToInt(), 7);
}

TEST_F(XMLPreferences, WriteEntryAddsOrUpdatesOneValue) {
  SampleTable table;
  OoXMLPreferences store;
  OoPrefEntry precision = table.GetEntry(kPrecision);
  precision.current = OoValue("99");  // out of limits: the default is written
  ASSERT_TRUE(store.WriteEntry(precision));
  // The correction also reaches the caller's entry and not just the file, so after the call both
  // hold 4.
  EXPECT_EQ(precision.current.ToInt(), 4);
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "4");

  OoPrefEntry grid = table.GetEntry(kShowGrid);
  grid.current = OoValue(0);
  ASSERT_TRUE(store.WriteEntry(grid));
  precision.current = OoValue(13);
  // Updates the element where it stands. The order stays Precision, ShowGrid, and no second
  // Precision appears.
  ASSERT_TRUE(store.WriteEntry(precision));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ConfigFile().c_str()));
  EXPECT_EQ(Keys(doc.child("VQXPreferenceDoc").child("mathDisplay")),
            (std::vector<std::string>{"Precision", "ShowGrid"}));
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "13");
}

TEST_F(XMLPreferences, FailedSaveIsReported) {
  // A plain file stands where the export path needs a folder, so nothing can be written below it.
  WriteFile(Root() / "blocker", "x");
  const std::string path = (Root() / "blocker" / "export.xml").string();
  OoXMLPreferences store(path);
  SampleTable table;
  std::vector<OoPrefEntry> entries = table.GetEntries();
  EXPECT_FALSE(store.WriteAll(entries));
  EXPECT_FALSE(store.WriteEntry(entries[0]));
  // The request for machine defaults is false here too, whereas the registry store answers true
  // when none are set.
  EXPECT_FALSE(store.ReadMachineDefaults("Any 10", entries));
}

}  // namespace

namespace {

// This text and the next have the same shape but different numbers, 5 and 6 here against 8 and 9
// there, so a value read tells which version it came from.
constexpr const char* kGraphNumberFive = R"(<?xml version="1.0"?>
<VQXPreferenceDoc>
  <allGraphs><preference key="GraphNumber">5</preference></allGraphs>
  <reports><preference key="ReportNumber">6</preference></reports>
</VQXPreferenceDoc>
)";

constexpr const char* kGraphNumberEight = R"(<?xml version="1.0"?>
<VQXPreferenceDoc>
  <allGraphs><preference key="GraphNumber">8</preference></allGraphs>
  <reports><preference key="ReportNumber">9</preference></reports>
</VQXPreferenceDoc>
)";

}  // namespace

// The tables read inside a batch share the first read's parse: a change made
// to the file by another program meanwhile is seen only after the batch.
TEST_F(XMLPreferences, TablesReadInABatchShareOneParseOfTheFile) {
  WriteFile(ConfigFile(), kGraphNumberFive);
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  SmallTable reports(kPrefGroupReports, "Report");
  {
    // The batch lasts as long as this object, so it needs a name; an unnamed temporary would end
    // on the same line and cover nothing.
    const OoPreferenceReadBatch batch;
    ASSERT_TRUE(graphs.Load());
    // A direct write to the file goes unnoticed by the batch, unlike a save through a table.
    WriteFile(ConfigFile(), kGraphNumberEight);
    ASSERT_TRUE(reports.Load());
  }
  EXPECT_EQ(graphs.GetInt(0), 5);
  // Comes from the first parse, although the file already held 9 when this table was loaded.
  EXPECT_EQ(reports.GetInt(0), 6);

  // The block has ended the batch, so this load parses the file again.
  ASSERT_TRUE(reports.Load());
  EXPECT_EQ(reports.GetInt(0), 9);
}

// A write inside a batch drops its parse: what one table saves, the next
// table's read of the same file sees, and the other groups are read as saved.
TEST_F(XMLPreferences, WriteInsideABatchIsSeenByTheNextRead) {
  WriteFile(ConfigFile(), kGraphNumberFive);
  const OoPreferenceReadBatch batch;
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  ASSERT_TRUE(graphs.Load());
  ASSERT_TRUE(graphs.SetByName("GraphNumber", OoValue(11)));
  ASSERT_TRUE(graphs.Save());

  SmallTable sameGroup(kPrefGroupAllGraphs, "Graph");
  ASSERT_TRUE(sameGroup.Load());
  // Had the parse from before the save been kept, this would still be 5.
  EXPECT_EQ(sameGroup.GetInt(0), 11);
  SmallTable reports(kPrefGroupReports, "Report");
  ASSERT_TRUE(reports.Load());
  EXPECT_EQ(reports.GetInt(0), 6);
  {
    const OoPreferenceReadBatch inner;  // a nested batch keeps the outer one's parse
  }
  WriteFile(ConfigFile(), kGraphNumberEight);
  // The parse shared here was made after the save, by the load of sameGroup. If the end of the
  // inner batch had dropped it, this load would find 9 in the file and not 6.
  ASSERT_TRUE(reports.Load());
  EXPECT_EQ(reports.GetInt(0), 6);
}

namespace {

// Repeats the vqx/vqx.conf part that the store adds to the configuration folder, so the two have
// to change together.
fs::path ConfigFileIn(const testsupport::TempConfigFolder& folder) {
  return folder.ConfigFolder() / "vqx" / "vqx.conf";
}

}  // namespace

// A table lives as long as the process and keeps its store: when the
// configuration folder is changed under it (one test's folder after
// another's, or the user's variables changed while the program runs), a save
// lands in the folder now named and a load reads from there, never from the
// first folder's file.
TEST_F(XMLPreferences, AStoreKeptAcrossTwoConfigurationFoldersSavesIntoTheCurrentOne) {
  // Made before either of the two folders exists, so its store cannot have taken a path from them
  // at the start.
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  fs::path firstFile;
  {
    const testsupport::TempConfigFolder first("vq10-first");
    firstFile = ConfigFileIn(first);
    ASSERT_TRUE(graphs.SetByName("GraphNumber", OoValue(3)));
    ASSERT_TRUE(graphs.Save());
    EXPECT_EQ(StoredText(firstFile, "allGraphs", "GraphNumber"), "3");
  }
  // The first folder is gone with its guard. A store that still held the old path would make it
  // again on the next save, and the check of the parent folder below would show that.
  ASSERT_FALSE(fs::exists(firstFile));
  const testsupport::TempConfigFolder second("vq10-second");
  ASSERT_TRUE(graphs.SetByName("GraphNumber", OoValue(4)));
  ASSERT_TRUE(graphs.Save());
  EXPECT_EQ(PreferenceFileOf(graphs), ConfigFileIn(second).string());
  EXPECT_EQ(StoredText(ConfigFileIn(second), "allGraphs", "GraphNumber"), "4");
  EXPECT_FALSE(fs::exists(firstFile.parent_path()));

  // The table last saved 4, so the 8 can only come from a load of the second folder's file.
  WriteFile(ConfigFileIn(second), kGraphNumberEight);
  ASSERT_TRUE(graphs.Load());
  EXPECT_EQ(graphs.GetInt(0), 8);
}

// HOME alone (no XDG_CONFIG_HOME) names the folder too: a change of it is
// followed the same way.
TEST_F(XMLPreferences, AStoreFollowsAChangeOfHome) {
  // Has to be unset, because it would win over HOME and hide the change.
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  for (const char* name : {"home-one", "home-two"}) {
    SCOPED_TRACE(name);
    ScopedEnv home("HOME", (Root() / name).c_str());
    // The same table and store serve both passes and only HOME changes, so the second pass shows
    // that the path is worked out afresh and not kept from the first.
    ASSERT_TRUE(graphs.Save());
    EXPECT_EQ(PreferenceFileOf(graphs), (Root() / name / ".config" / "vqx" / "vqx.conf").string());
    EXPECT_TRUE(fs::exists(Root() / name / ".config" / "vqx" / "vqx.conf"));
  }
}

// The preference folder removed while the program runs is made again by the
// next save, which lands where the next start of the program reads.
TEST_F(XMLPreferences, ASaveAfterTheFolderWasRemovedMakesItAgain) {
  SmallTable graphs(kPrefGroupAllGraphs, "Graph");
  ASSERT_TRUE(graphs.Save());
  ASSERT_TRUE(fs::exists(ConfigFile()));
  // Removes the folder and not just the file, so the save has to make both again. A path
  // remembered as ready from the first save would make it fail.
  fs::remove_all(ConfigFile().parent_path());
  ASSERT_TRUE(graphs.SetByName("GraphNumber", OoValue(12)));
  ASSERT_TRUE(graphs.Save());
  EXPECT_EQ(StoredText(ConfigFile(), "allGraphs", "GraphNumber"), "12");
}
