// Writing and reading candidate-point files in the XML and the text form, and
// a design's runs saved as candidates.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/tables/CandidateFileName.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/UnitTestMode.h"
#include "design/points/CandidatePointsFile.h"
#include "design/points/OoPointSet.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "xml/OoXmlVocabulary.h"

#include <pugixml.hpp>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

namespace fs = std::filesystem;

// A folder that lives as long as the object and goes with its contents. The name joins the random
// seed and the test name, so differently named tests of a run do not share files. It has to be
// made inside a running test, since current_test_info() is null elsewhere.
struct TempFolder {
  TempFolder() {
    path =
        fs::temp_directory_path() / ("vq10-cand-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps the CR LF pairs as they stand in the file, which the line-end checks rely
  // on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A numeric factor 10 .. 20 and a categoric factor with levels "lo", "hi".
std::vector<OoFactorInfo> TwoFactors() {
  OoFactorInfo numeric;
  numeric.SetNumericRange(10.0, 20.0);
  OoFactorInfo categoric;
  categoric.MakeCategoric(2, true);
  // The label index is the level id that a point stores for this factor: 0 stands for "lo" and 1
  // for "hi".
  categoric.levels.SetLabel(0, "lo");
  categoric.levels.SetLabel(1, "hi");
  return {numeric, categoric};
}

// Rows may have any length; the mismatch test passes a single coordinate for two factors.
OoFloatArrayArray Points(const std::vector<std::vector<double>>& rows) {
  OoFloatArrayArray points;
  for (const auto& row : rows) {
    OoFloatArray point;
    for (double x : row) point.push_back(x);
    points.push_back(point);
  }
  return points;
}

}  // namespace

TEST(CandidatePointsFile, XmlFormHoldsActualValuesAndLevelNames) {
  TempFolder folder;
  const fs::path file = folder.path / "set.cndx";
  // The points go in coded and come out actual: with centre 15 and half range 5, -1 becomes 10 and
  // 0.5 becomes 15 + 0.5 * 5 = 17.5. Level ids 1 and 0 become "hi" and "lo".
  ASSERT_TRUE(WriteCandidatePoints(file.string(), Points({{-1.0, 1.0}, {0.5, 0.0}}), TwoFactors()));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(file.c_str()));
  pugi::xml_node root = document.child("CNDXMLDoc");
  pugi::xml_node header = root.child("header");
  EXPECT_STREQ(header.child_value("coding"), "Actual");
  EXPECT_STREQ(header.child_value("noOfCandidates"), "2");
  EXPECT_STREQ(header.child_value("noOfFactors"), "2");
  EXPECT_EQ(header.child_value("originalFileLocation"), file.string());
  pugi::xml_node factor = header.child("factor");
  EXPECT_STREQ(factor.attribute("id").value(), "A");
  EXPECT_STREQ(factor.attribute("type").value(), "Numeric");
  EXPECT_DOUBLE_EQ(std::stod(factor.child_value("high")), 20.0);
  EXPECT_DOUBLE_EQ(std::stod(factor.child_value("low")), 10.0);
  factor = factor.next_sibling("factor");
  EXPECT_STREQ(factor.attribute("type").value(), "Categoric");
  EXPECT_STREQ(factor.child("level").child_value(), "lo");
  std::vector<std::string> values;
  // Flattens the candidates point by point, so values[0] and values[1] belong to the first point
  // and the next two to the second.
  for (pugi::xml_node candidate : root.children("candidate"))
    for (pugi::xml_node value : candidate.children("facValue")) values.push_back(value.child_value());
  ASSERT_EQ(values.size(), 4u);
  EXPECT_DOUBLE_EQ(std::stod(values[0]), 10.0);
  EXPECT_EQ(values[1], "hi");
  EXPECT_DOUBLE_EQ(std::stod(values[2]), 17.5);
  EXPECT_EQ(values[3], "lo");
}

TEST(CandidatePointsFile, TextFormForTheLegacyExtensionInAnyCase) {
  TempFolder folder;
  // The upper-case extension must select the text form just as ".cnd" does.
  const fs::path file = folder.path / "set.CND";
  ASSERT_TRUE(WriteCandidatePoints(file.string(), Points({{-1.0, 1.0}, {0.5, kMissingValue}}), TwoFactors()));
  const std::string text = ReadAll(file);
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Splitting at the line feed leaves the carriage return at the end, so even a blank line holds
    // one character; back() and pop_back() need that.
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    lines.push_back(line);
  }
  // Stops the test before the fixed indices below, up to lines[12], could run past the end.
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0], ";Korvane Candidate Points File Format: Version 10.0.7");
  EXPECT_EQ(lines[1], ";Coding: Coded");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], ";Factors");
  // The number of factors, then one field per factor: 0 for the numeric one and the level count,
  // 2, for the categoric one.
  EXPECT_EQ(lines[4], "2\t0\t2");
  EXPECT_EQ(lines[6], ";Number of candidates");
  EXPECT_EQ(lines[7], "2");
  EXPECT_EQ(lines[9].substr(0, 13), ";    1 Actual");
  // Fourteen blanks and a tab come before the first value, so it starts at position 15; stod stops
  // at the tab behind it.
  EXPECT_EQ(lines[10].substr(0, 15), std::string(14, ' ') + "\t");
  // The stored values in scientific form; a missing value is empty.
  EXPECT_DOUBLE_EQ(std::stod(lines[10].substr(15)), -1.0);
  // The second point's last coordinate is missing, so its line ends with the separator alone.
  EXPECT_EQ(lines[12].back(), '\t');
}

TEST(CandidatePointsFile, MismatchedPointsAreReportedAndNothingWritten) {
  TempFolder folder;
  const fs::path file = folder.path / "bad.cndx";
  MessageBoxRecorder quiet;
  // One coordinate against two factors is refused, and so is a set without points; each call shows
  // its own box, hence two boxes below.
  EXPECT_FALSE(WriteCandidatePoints(file.string(), Points({{1.0}}), TwoFactors()));
  EXPECT_FALSE(WriteCandidatePoints(file.string(), OoFloatArrayArray(), TwoFactors()));
  EXPECT_FALSE(fs::exists(file));
  // An assertion rather than an expectation, because boxes[0] is read next.
  ASSERT_EQ(quiet.boxes.size(), 2u);
  EXPECT_NE(quiet.boxes[0].text.find("Candidate set doesn't match number of factors."), std::string::npos);
}

TEST(CandidatePointsFile, DesignRunsSavedAsCandidates) {
  TempFolder folder;
  OoDesign design;
  design.SetRunCount(3);
  design.SetSize(2, 0);
  const double values[3][2] = {{-1.0, 1.0}, {0.0, 0.5}, {1.0, -1.0}};
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 2; ++j) (*design.GetFactor(j))[static_cast<std::size_t>(r)] = values[r][j];

  // Cancelled: no file.
  design.SaveRunsAsCandidates();
  EXPECT_TRUE(fs::is_empty(folder.path));

  std::string offered;
  // The hook refers to the local variables offered and folder, so it has to be taken out again
  // before they go out of scope.
  auto previous = SetCandidateFileDialogHook([&](const std::string& name, std::string& chosen) {
    offered = name;
    chosen = (folder.path / name).string();
    return true;
  });
  design.SaveRunsAsCandidates();
  SetCandidateFileDialogHook(previous);
  EXPECT_EQ(offered, "2Fac(PxP).cndx");
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((folder.path / offered).c_str()));
  pugi::xml_node root = document.child("CNDXMLDoc");
  EXPECT_STREQ(root.child("header").child_value("noOfCandidates"), "3");
  std::vector<double> read;
  for (pugi::xml_node candidate : root.children("candidate"))
    for (pugi::xml_node value : candidate.children("facValue")) read.push_back(std::stod(value.child_value()));
  // The XML form writes actual values; for these factors they equal the coded ones, so the runs
  // come back unchanged in run order.
  EXPECT_EQ(read, (std::vector<double>{-1.0, 1.0, 0.0, 0.5, 1.0, -1.0}));
}

// ====================================================================== reading

namespace {

void WriteText(const fs::path& path, const std::string& text) {
  // Truncation lets the cases of a test reuse one path, and binary mode keeps line ends as given.
  // The stream closes on return, so a reader that follows sees the whole text.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// S3: numeric A over 10 .. 20, categoric B with levels "lo" and "hi",
// numeric C over -1 .. 1.
std::vector<OoFactorInfo> S3() {
  std::vector<OoFactorInfo> factors = TwoFactors();
  OoFactorInfo c;
  c.SetNumericRange(-1.0, 1.0);
  factors.push_back(c);
  factors[0].name = "A";
  factors[1].name = "B";
  factors[2].name = "C";
  return factors;
}

// S4: mixture components A and B (0 .. 1, total 1), numeric C over 10 .. 20
// and categoric D with three levels.
std::vector<OoFactorInfo> S4(OoDesign& design) {
  testsupport::DesignBuilder(design)
      .Mixture(2, 0.0, 1.0)
      .Numeric(1, 10.0, 20.0)
      .Categoric(1, 3)
      .MixtureTotal(1.0)
      .Responses(1)
      .Build();
  const char* const names[3] = {"x", "y", "z"};
  // Position 3 is the categoric factor, after two components and one numeric factor. The labels
  // must be set before the infos are collected below, or the infos would lack them.
  for (int i = 0; i < 3; ++i) design.GetFactor(3)->levels.SetLabel(i, names[i]);
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  return factors;
}

// The message a failed read left queued.
OoMessage TakeMessage() {
  // An empty queue gives a default message, which the tests compare with id 0 and an empty text
  // when a read is expected to succeed.
  std::optional<OoMessage> message = TakeNextQueuedMessage();
  return message ? *message : OoMessage();
}

// Boxes reach the recorder even where unit-test mode was on; it comes back
// afterwards.
class ShownBoxes : public MessageBoxRecorder {
 public:
  // The recorder base is constructed first, then the current mode is saved and switched off. The
  // destructor body runs before the base is destroyed, so the mode is back while the recorder
  // still exists.
  ShownBoxes() : m_unitTestMode(IsUnitTestMode()) { SetUnitTestMode(false); }
  ~ShownBoxes() {
    SetUnitTestMode(m_unitTestMode);
    ResetMessageModes();
  }

 private:
  bool m_unitTestMode;
};

// Copies a point into a plain vector, so that one comparison covers its length and its values.
std::vector<double> Row(const OoPointSet& set, std::size_t i) {
  const OoFloatArray& p = set.GetPoint(i);
  return std::vector<double>(p.begin(), p.end());
}

// A marker point, so that a test sees whether a failure left the set alone.
OoPointSet MarkedSet() {
  // Three coordinates fit the three factors of S3, and 9 occurs in none of the points the tests
  // read. A size of 1 alone does not prove the set untouched, because a file with one point gives
  // the same size.
  OoPointSet set;
  set.Append(OoFloatArray{9.0, 9.0, 9.0}, OoPointTypeMap());
  return set;
}

}  // namespace

TEST(CandidatePointsFile, BothFormsReadBackWhatWasWritten) {
  OoDesign design;
  const std::vector<OoFactorInfo> factors = S4(design);
  // The tolerance below depends on this setting: with 14 digits of output the 12-digit fractions
  // survive the trip through text to within 1e-12.
  ASSERT_EQ(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision), 14);
  // Components in L-pseudo units (summing to 1), C coded, D a level id.
  const OoFloatArrayArray points =
      Points({{0.3, 0.7, 0.25, 2.0}, {1.0, 0.0, -1.0, 0.0}, {0.123456789012, 0.876543210988, 0.6180339887, 1.0}});
  TempFolder folder;
  // The two forms take different routes: .cndx goes through actual values and level names and back
  // to codes, while .cnd holds the stored values. Both must end at the same points.
  for (const char* name : {"s4.cndx", "s4.cnd"}) {
    SCOPED_TRACE(name);
    const fs::path file = folder.path / name;
    ASSERT_TRUE(WriteCandidatePoints(file.string(), points, factors));
    OoPointSet set;
    ASSERT_TRUE(ReadCandidateFile(set, file.string(), factors));
    // Guards the indexing below, which runs over the points written and not over those read.
    ASSERT_EQ(set.Size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = 0; j < factors.size(); ++j) EXPECT_NEAR(set.GetPoint(i)[j], points[i][j], 1e-12);
    // Level ids come back exactly.
    EXPECT_EQ(set.GetPoint(0)[3], 2.0);
    EXPECT_EQ(set.GetPoint(2)[3], 1.0);
  }
}

TEST(CandidatePointsFile, ElementNamesAreThoseOfTheVocabulary) {
  // The reader and the writer spell the names themselves; the vocabulary
  // holds them by id.
  const std::vector<std::pair<int, std::string>> names = {
      {494, "CNDXMLDoc"}, {495, "coding"}, {496, "noOfCandidates"}, {497, "header"}, {498, "noOfFactors"},
      {499, "factor"},    {500, "type"},   {501, "high"},           {502, "low"},    {503, "level"},
      {504, "candidate"}, {505, "id"},     {506, "facValue"},       {507, "id"},     {508, "originalFileLocation"}};
  // The check goes from id to name, since the reverse is not unique: 505 and 507 both give "id".
  for (const auto& [id, name] : names) EXPECT_EQ(GetXmlName(id), name) << id;
}

TEST(CandidatePointsFile, TextFormHeaderAndDataFailures) {
  TempFolder folder;
  const fs::path file = folder.path / "s3.cnd";
  const std::string path = file.string();
  // Message 121 puts the path in quotation marks and message 72 does not, so both spellings are
  // needed.
  const std::string quoted = "\"" + path + "\"";
  struct Case {
    const char* text;
    bool read;
    // 0 means that no message is expected in the queue.
    int message;
    std::string messageText;  // empty: not compared
    std::size_t points;       // after the read; 1 is the marker left alone
  };
  // A failure in the header keeps the marker (size 1), while one in the data leaves an empty set
  // (size 0). A header with the count 3 alone is accepted without level counts, and blanks or
  // commas separate as tabs do. When the candidate count is missing, message 72 appears although
  // both factor counts are 3. A data failure names the factor whose value could not be read: four
  // points where five are claimed fail at factor 1 of the fifth, and "1 1" at the end of the file
  // fails at factor 3.
  const Case cases[] = {
      {";only\r\n; comments\r\n", false, 72,
       "The candidate file " + path + " requires 0 factors while the design has 3 matching factors.", 1},
      {";Factors\r\n2\t0\t2\r\n", false, 72,
       "The candidate file " + path + " requires 2 factors while the design has 3 matching factors.", 1},
      {"3\r\n;Number\r\n1\r\n  \t1.5E+00\t0\t-1\r\n", true, 0, "", 1},
      {"3\t0\t3\t0\r\n1\r\n 0\t0\t0\r\n", false, 121,
       "Factor 2 in the candidate file " + quoted +
           ", is a 3 level categoric factor while the design calls for a 2 level categoric factor.",
       1},
      {"3\t0\t2\t0\r\n", false, 72,
       "The candidate file " + path + " requires 3 factors while the design has 3 matching factors.", 1},
      {"3 0,2 0\r\n\r\n;Number of candidates\r\n0\r\n", true, 0, "", 0},
      {"3\t0\t2\t0\r\n5\r\n 0 0 0\r\n 1 1 1\r\n 0 1 0\r\n 1 0 1\r\n", false, 121,
       "Factor 1 in the candidate file " + quoted + ", is bad or no data while the design calls for a numeric factor.",
       0},
      {"3\t0\t2\t0\r\n2\r\n 0 0 0\r\n 1 abc 1\r\n", false, 121,
       "Factor 2 in the candidate file " + quoted +
           ", is bad or no data while the design calls for a 2 level categoric factor.",
       0},
      // A claimed count far beyond the lines costs nothing: the lines run out.
      {"3\t0\t2\t0\r\n2147483647\r\n 0 0 0\r\n", false, 121, "", 0},
      // The last point may end at the end of the file.
      {"3\t0\t2\t0\r\n2\r\n;    1 Actual\r\n 0 0 0\r\n 1 1", false, 121,
       "Factor 3 in the candidate file " + quoted + ", is bad or no data while the design calls for a numeric factor.",
       0},
      {"3\t0\t2\t0\r\n2\r\n 0 0 0\r\n 1 1 1", true, 0, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A message left over from an earlier case would otherwise be taken for this one's.
    ClearMessageQueue();
    WriteText(file, c.text);
    OoPointSet set = MarkedSet();
    EXPECT_EQ(ReadCandidateFile(set, path, S3()), c.read);
    EXPECT_EQ(set.Size(), c.points);
    const OoMessage message = TakeMessage();
    EXPECT_EQ(message.id, c.message);
    if (!c.messageText.empty()) {
      EXPECT_EQ(message.text, c.messageText);
    }
  }
  // The points read are the stored (coded) values.
  WriteText(file, "3\r\n;Number\r\n1\r\n  \t1.5E+00\t0\t-1\r\n");
  // In the table above this text gives size 1, the same as an untouched marker; reading into an
  // empty set and comparing the values tells the two apart.
  OoPointSet set;
  ASSERT_TRUE(ReadCandidateFile(set, path, S3()));
  // 1.5 lies outside the coded range -1 .. 1 and is still kept as it stands.
  EXPECT_EQ(Row(set, 0), (std::vector<double>{1.5, 0.0, -1.0}));
}

TEST(CandidatePointsFile, XmlFormHeaderChecks) {
  TempFolder folder;
  const fs::path file = folder.path / "s3.cndx";
  const std::string path = file.string();
  // The same three candidates go into each document, so a case differs in its header alone. The
  // third names the level "mid", which the design does not have.
  const std::string candidates =
      "<candidate id=\"1\"><facValue id=\"A\">15</facValue><facValue id=\"B\">hi</facValue>"
      "<facValue id=\"C\">0.5</facValue></candidate>"
      "<candidate id=\"2\"><facValue id=\"Z\">3</facValue><facValue id=\"B\">lo</facValue>"
      "<facValue id=\"C\">-1</facValue></candidate>"
      "<candidate id=\"3\"><facValue id=\"A\">20</facValue><facValue id=\"B\">mid</facValue>"
      "<facValue id=\"C\"></facValue></candidate>";
  // With header false the same elements stand directly under the root, which tests a missing
  // header element rather than missing contents.
  auto document = [&](const std::string& coding, const std::string& highA, const std::string& levelsB,
                      bool header = true) {
    std::string factors = "<factor id=\"A\" type=\"Numeric\"><high>" + highA +
                          "</high><low>10</low></factor><factor id=\"B\" type=\"categorical\">" + levelsB +
                          "</factor><factor id=\"C\" type=\"Numeric\"><high>1</high><low>-1</low></factor>";
    // The counts 99 and 7 contradict the three candidates and three factors present, and the
    // location is not the real path. Reads succeed all the same, so these entries must not become
    // conditions for reading.
    std::string head = "<originalFileLocation>elsewhere</originalFileLocation>" + coding +
                       "<noOfCandidates>99</noOfCandidates><noOfFactors>7</noOfFactors>" + factors;
    return "<?xml version=\"1.0\"?>\n<CNDXMLDoc>" + (header ? "<header>" + head + "</header>" : head) + candidates +
           "</CNDXMLDoc>\n";
  };
  const std::string twoLevels = "<level>lo</level><level>hi</level>";
  struct Case {
    std::string text;
    bool read;
    std::vector<int> boxes;  // warnings shown while reading
    int message;             // left queued
    std::string messageText;
  };
  // The coding is matched in any case and may be absent. A differing or empty high value of A
  // brings warning 315, yet the read goes on. The number of levels is judged before their names:
  // "lo", "hi", "mid" gives 352 although "mid" is unknown to the design, while "lo", "mid" has the
  // right number and gives 351.
  const Case cases[] = {
      {document("<coding>ACTUAL</coding>", "20", twoLevels), true, {}, 0, ""},
      {document("", "2.0000000000000E+01", twoLevels), true, {}, 0, ""},
      {document("<coding>Coded</coding>", "20", twoLevels),
       false,
       {},
       353,
       "The .cndx format currently supports only Actual coding."},
      // 20.00003: relative difference 3e-5 / 40.00003 = 7.5e-7, below 1.73e-6.
      {document("", "20.00003", twoLevels), true, {}, 0, ""},
      // 20.0001: 1e-4 / 40.0001 = 2.5e-6, a mismatch that only warns.
      {document("", "20.0001", twoLevels), true, {315}, 0, ""},
      {document("", "", twoLevels), true, {315}, 0, ""},
      {document("", "20", twoLevels, false),
       false,
       {},
       305,
       "There is insufficient header information in the given XML file."},
      {document("", "20", "<level>lo</level><level>mid</level>"),
       false,
       {},
       351,
       "Factor B does not contain a mid level."},
      {document("", "20", twoLevels + "<level>mid</level>"),
       false,
       {},
       352,
       "Factor B levels do not match the number of levels in the candidate file."},
      {document("", "20", "<level>lo</level>"), false, {}, 352, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Made anew for each case, so the ids compared below come from this read alone.
    ShownBoxes boxes;
    WriteText(file, c.text);
    OoPointSet set = MarkedSet();
    EXPECT_EQ(ReadCandidateFile(set, path, S3()), c.read);
    EXPECT_EQ(boxes.Ids(), c.boxes);
    const OoMessage message = TakeMessage();
    EXPECT_EQ(message.id, c.message);
    if (!c.messageText.empty()) {
      EXPECT_EQ(message.text, c.messageText);
    }
    if (!c.read) {
      // These failures must leave the caller's set as it was, so the marker is compared by value
      // too; the expectations after this block apply to successful reads.
      ASSERT_EQ(set.Size(), 1u);
      EXPECT_EQ(Row(set, 0), (std::vector<double>{9.0, 9.0, 9.0}));
      continue;
    }
    // Actual values coded; the unknown letter Z skipped, so A stays missing;
    // the name that is no level and the empty value stay missing too.
    ASSERT_EQ(set.Size(), 3u);
    // A is coded as (15 - 15) / 5 = 0, "hi" is level id 1, and 0.5 on the range -1 .. 1 stays 0.5.
    EXPECT_EQ(Row(set, 0), (std::vector<double>{0.0, 1.0, 0.5}));
    EXPECT_EQ(Row(set, 1), (std::vector<double>{kMissingValue, 0.0, -1.0}));
    EXPECT_EQ(Row(set, 2), (std::vector<double>{1.0, kMissingValue, kMissingValue}));
  }
}

TEST(CandidatePointsFile, FactorCountsAndTypesOfTheXmlForm) {
  TempFolder folder;
  const fs::path file = folder.path / "s3.cndx";
  const std::string path = file.string();
  const std::string a = "<factor id=\"A\" type=\"num\"><high>20</high><low>10</low></factor>";
  const std::string b = "<factor id=\"B\" type=\"Categoric\"><level>lo</level><level>hi</level></factor>";
  // "Process" here and "num" above are both accepted for a numeric factor.
  const std::string c = "<factor id=\"C\" type=\"Process\"><high>1</high><low>-1</low></factor>";
  struct Case {
    std::string factors;
    bool read;
    int message;
    std::string messageText;
  };
  // Factors are matched by position, not by letter: in the order A, C, B the second one is Process
  // where the design has its categoric B, although the same three factors are present.
  const Case cases[] = {
      {a + b + c, true, 0, ""},
      {a + b, false, 72, "The candidate file " + path + " requires 2 factors while the design has 3 matching factors."},
      {a + b + c + c, false, 72,
       "The candidate file " + path + " requires 4 factors while the design has 3 matching factors."},
      {a + c + b, false, 121,
       "Factor 2 in the candidate file \"" + path + "\", is Process while the design calls for Categoric."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.factors);
    ClearMessageQueue();
    // There is neither an XML declaration nor a candidate; the first case shows that such a file
    // is still read.
    WriteText(file, "<CNDXMLDoc><header>" + k.factors + "</header></CNDXMLDoc>");
    OoPointSet set = MarkedSet();
    EXPECT_EQ(ReadCandidateFile(set, path, S3()), k.read);
    // A successful read replaces the marker with the file's points, here none, while a refused
    // file leaves it in place.
    EXPECT_EQ(set.Size(), k.read ? 0u : 1u);
    const OoMessage message = TakeMessage();
    EXPECT_EQ(message.id, k.message);
    EXPECT_EQ(message.text, k.messageText);
  }
}

TEST(CandidatePointsFile, FilesOfNeitherFormAreRefused) {
  TempFolder folder;
  struct Case {
    const char* name;
    const char* text;
  };
  // Three ways to be unrecognized: plain text under another extension, XML that is not well
  // formed, and well-formed XML with a different root element. They share one message.
  const Case cases[] = {
      {"notes.txt", "plain text\r\n"},
      {"broken.cndx", "<CNDXMLDoc><header></CNDXMLDoc>"},
      {"other.cndx", "<?xml version=\"1.0\"?><Design/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearMessageQueue();
    const fs::path file = folder.path / c.name;
    WriteText(file, c.text);
    OoPointSet set = MarkedSet();
    EXPECT_FALSE(ReadCandidateFile(set, file.string(), S3()));
    EXPECT_EQ(set.Size(), 1u);
    const OoMessage message = TakeMessage();
    EXPECT_EQ(message.id, kMsgFailedToLoad);
    EXPECT_EQ(message.text, "Failed to load \"" + file.string() + "\". Could not recognize file.");
  }
}

TEST(CandidatePointsFile, ReadingDoesNotDependOnTheGlobalLocale) {
  const char* const german = "de_DE.UTF-8";
  std::locale locale;
  // The constructor throws when the system lacks the named locale. The skip then leaves the test
  // before a global setting has been changed.
  try {
    locale = std::locale(german);
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale " << german << " is not installed on this machine";
  }
  TempFolder folder;
  const fs::path text = folder.path / "s3.cnd";
  const fs::path xml = folder.path / "s3.cndx";
  WriteText(text, "3\t0\t2\t0\r\n1\r\n 1.25E-01\t1\t-5.0E-01\r\n");
  WriteText(xml,
            "<CNDXMLDoc><header><factor id=\"A\" type=\"Numeric\"><high>20</high><low>10</low></factor>"
            "<factor id=\"B\" type=\"Categoric\"><level>lo</level><level>hi</level></factor>"
            "<factor id=\"C\" type=\"Numeric\"><high>1</high><low>-1</low></factor></header>"
            "<candidate><facValue id=\"A\">15.625</facValue><facValue id=\"B\">hi</facValue>"
            "<facValue id=\"C\">-0.5</facValue></candidate></CNDXMLDoc>");
  // The decimal sign of this locale is a comma, so number parsing that followed it would stop at
  // the point and read 1.25E-01 as 1. Both the C++ and the C locale are switched, because library
  // functions may consult either.
  const std::locale previous = std::locale::global(locale);
  std::setlocale(LC_ALL, german);
  OoPointSet fromText;
  OoPointSet fromXml;
  // The results are kept and asserted after the locale is restored: a failing ASSERT_TRUE returns
  // at once and would leave the German locale to later tests.
  const bool textRead = ReadCandidateFile(fromText, text.string(), S3());
  const bool xmlRead = ReadCandidateFile(fromXml, xml.string(), S3());
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(textRead);
  ASSERT_TRUE(xmlRead);
  // 15.625 in 10 .. 20 codes to (15.625 - 15) / 5 = 0.125.
  EXPECT_EQ(Row(fromText, 0), (std::vector<double>{0.125, 1.0, -0.5}));
  EXPECT_EQ(Row(fromXml, 0), (std::vector<double>{0.125, 1.0, -0.5}));
}

TEST(CandidatePointsFile, AFailedWriteLeavesTheOldFile) {
  TempFolder folder;
  MessageBoxRecorder quiet;
  for (const char* name : {"old.cndx", "old.cnd"}) {
    SCOPED_TRACE(name);
    const fs::path file = folder.path / name;
    WriteText(file, "the old content\r\n");
    bool halfWritten = false;
    // The seam is called with the path of the temporary file once content is in it; returning
    // false makes the write fail at that point, before the target is replaced.
    CandidateWriteSeam previous = SetCandidateWriteSeam([&](const std::string& temporary) {
      halfWritten = fs::file_size(temporary) > 0;
      return false;
    });
    // The point fits the three factors, so the failure comes from the seam and not from the check
    // of the points.
    EXPECT_FALSE(WriteCandidatePoints(file.string(), Points({{0.0, 1.0, 0.0}}), S3()));
    SetCandidateWriteSeam(previous);
    // Shows that the seam really ran on a file with content; without this the old text could
    // survive merely because nothing had been written.
    EXPECT_TRUE(halfWritten);
    EXPECT_EQ(ReadAll(file), "the old content\r\n");
  }
  // No temporary file is left beside the targets.
  std::size_t files = 0;
  // The two old files are the regular files expected, so a leftover temporary would raise the
  // count to 3.
  for (const auto& entry : fs::directory_iterator(folder.path)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u);
  ASSERT_EQ(quiet.Ids(), (std::vector<int>{kMsgCannotWrite, kMsgCannotWrite}));

  // A folder that does not exist: the system's reason, and no file.
  quiet.Clear();
  const fs::path missing = folder.path / "missing" / "set.cnd";
  EXPECT_FALSE(WriteCandidatePoints(missing.string(), Points({{0.0, 1.0, 0.0}}), S3()));
  EXPECT_FALSE(fs::exists(missing));
  ASSERT_EQ(quiet.Ids(), std::vector<int>{kMsgCannotWrite});
  // The text ends with the system's own wording for a path that does not exist, so this comparison
  // depends on the platform.
  EXPECT_EQ(quiet.boxes[0].text, "Can't write to " + missing.string() + ". No such file or directory");
}
