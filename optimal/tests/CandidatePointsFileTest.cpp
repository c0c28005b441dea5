// Writing candidate-point files in the XML and the text form, and a design's
// runs saved as candidates.
#include <gtest/gtest.h>

#include "design/tables/CandidateFileName.h"
#include "design/object/OoDesign.h"
#include "foundation/MissingValues.h"
#include "optimal/candidates/CandidatePointsFile.h"
#include "testsupport/MessageBoxRecorder.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

namespace fs = std::filesystem;

// The folder is made in the constructor and removed with its contents in the destructor, so it
// also goes when an ASSERT returns early from a test. The name includes the running test's name,
// so this must be built inside a test body: outside one, current_test_info() is null.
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

// Binary mode keeps each "\r\n" as it is on disk; text mode on Windows would drop the '\r' that
// the text-form test looks for. A file that can't be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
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
  // The label index is the value a candidate point carries for this factor: 0.0 is written as "lo"
  // and 1.0 as "hi".
  categoric.levels.SetLabel(0, "lo");
  categoric.levels.SetLabel(1, "hi");
  return {numeric, categoric};
}

// Rows are copied as given, with no check on their length, which lets a test pass points that
// don't fit the factors.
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
  // Numeric values go in coded and come out actual: with the range 10 .. 20, -1 becomes 10 and 0.5
  // becomes 15 + 0.5 * 5 = 17.5.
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
  // Numbers are parsed before comparing, so the test doesn't depend on how many digits are
  // written.
  EXPECT_DOUBLE_EQ(std::stod(factor.child_value("high")), 20.0);
  EXPECT_DOUBLE_EQ(std::stod(factor.child_value("low")), 10.0);
  factor = factor.next_sibling("factor");
  EXPECT_STREQ(factor.attribute("type").value(), "Categoric");
  EXPECT_STREQ(factor.child("level").child_value(), "lo");
  std::vector<std::string> values;
  // The values are flattened candidate by candidate, so values[0] and values[1] belong to the
  // first point, values[2] and values[3] to the second.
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
  const fs::path file = folder.path / "set.CND";
  ASSERT_TRUE(WriteCandidatePoints(file.string(), Points({{-1.0, 1.0}, {0.5, kMissingValue}}), TwoFactors()));
  const std::string text = ReadAll(file);
  std::vector<std::string> lines;
  std::stringstream in(text);
  // getline removes only the '\n', so each line must still end in '\r'. The check for an empty
  // line comes first because back() on an empty string is undefined. A blank line of the file
  // therefore arrives as "" only after pop_back.
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    lines.push_back(line);
  }
  // Guards the fixed indices below, which go up to lines[12].
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0], ";Korvane Candidate Points File Format: Version 10.0.7");
  EXPECT_EQ(lines[1], ";Coding: Coded");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], ";Factors");
  EXPECT_EQ(lines[4], "2\t0\t2");
  EXPECT_EQ(lines[6], ";Number of candidates");
  EXPECT_EQ(lines[7], "2");
  EXPECT_EQ(lines[9].substr(0, 13), ";    1 Actual");
  // Fourteen blanks and a tab fill the first 15 characters, so the first value starts at position
  // 15.
  EXPECT_EQ(lines[10].substr(0, 15), std::string(14, ' ') + "\t");
  // The stored values in scientific form; a missing value is empty.
  EXPECT_DOUBLE_EQ(std::stod(lines[10].substr(15)), -1.0);
  EXPECT_EQ(lines[12].back(), '\t');
}

TEST(CandidatePointsFile, MismatchedPointsAreReportedAndNothingWritten) {
  TempFolder folder;
  const fs::path file = folder.path / "bad.cndx";
  // Must exist before the writes, since it collects the message boxes they raise, one for each
  // refused call.
  MessageBoxRecorder quiet;
  EXPECT_FALSE(WriteCandidatePoints(file.string(), Points({{1.0}}), TwoFactors()));
  EXPECT_FALSE(WriteCandidatePoints(file.string(), OoFloatArrayArray(), TwoFactors()));
  EXPECT_FALSE(fs::exists(file));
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
  // The hook gets the offered name, fills in the chosen path and returns true to accept. It refers
  // to locals of this test, so the previous hook is put back right after the save, before any
  // ASSERT can leave the function.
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
  // Exact comparison works here because these values are short decimals that a double holds
  // exactly.
  EXPECT_EQ(read, (std::vector<double>{-1.0, 1.0, 0.0, 0.5, 1.0, -1.0}));
}
