// The candidate set and its candidate-points file: validating the points
// read, loading a file through the open dialog and writing the candidates
// through the save dialog.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/tables/CandidateFileName.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/UnitTestMode.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "design/points/CandidatePointsFile.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

namespace fs = std::filesystem;

// A folder of the running test's own, named from the seed and the test name, so it has to be
// created inside a test body. The destructor deletes it with its contents; the tests declare it
// first so that it outlives the objects that use its files.
struct TempFolder {
  TempFolder() {
    path = fs::temp_directory_path() /
           ("vq10-candset-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

// Boxes reach the recorder even where unit-test mode was on; the mode, the
// message modes and the display codings come back afterwards.
class ShownBoxes : public MessageBoxRecorder {
 public:
  // The initializer list saves the three settings before the body switches unit-test mode off; the
  // destructor depends on that order.
  ShownBoxes()
      : m_unitTestMode(IsUnitTestMode()),
        m_mixtureCoding(GetMixtureDisplayCoding()),
        m_processCoding(GetProcessDisplayCoding()) {
    SetUnitTestMode(false);
  }
  ~ShownBoxes() {
    SetUnitTestMode(m_unitTestMode);
    ResetMessageModes();
    SetMixtureDisplayCoding(m_mixtureCoding);
    SetProcessDisplayCoding(m_processCoding);
  }

 private:
  bool m_unitTestMode;
  int m_mixtureCoding;
  int m_processCoding;
};

// Installs an open dialog for its lifetime.
class OpenDialog {
 public:
  // SetCandidateFileOpenHook hands back the hook it replaces, so nested instances restore
  // correctly when destroyed in reverse order of creation.
  explicit OpenDialog(CandidateFileOpenHook hook) : m_previous(SetCandidateFileOpenHook(std::move(hook))) {}
  ~OpenDialog() { SetCandidateFileOpenHook(m_previous); }

 private:
  CandidateFileOpenHook m_previous;
};

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

// S4: mixture components A and B (0 .. 1, total 1), numeric C over 10 .. 20
// and categoric D with three levels.
void BuildS4(OoDesign& d) {
  // The call order fixes the coordinate order of the points below: the shares of A and B, C in
  // coded units, then the zero-based level of D.
  DesignBuilder(d).Mixture(2, 0.0, 1.0).Numeric(1, 10.0, 20.0).Categoric(1, 3).MixtureTotal(1.0).Responses(1).Build();
}

// S3: numeric A over 10 .. 20, categoric B with two levels, numeric C.
void BuildS3(OoDesign& d) { DesignBuilder(d).Numeric(1, 10.0, 20.0).Categoric(1, 2).Numeric(1).Responses(1).Build(); }

OoPointSet PointsOf(const std::vector<std::vector<double>>& rows) {
  OoPointSet set;
  for (const auto& row : rows) {
    OoFloatArray point;
    for (double x : row) point.push_back(x);
    set.Append(point, OoPointTypeMap());
  }
  return set;
}

std::optional<OoMessage> PendingMessage() { return TakeNextQueuedMessage(); }

}  // namespace

TEST(AlgCandidateDataFile, InvalidPointsAreRemovedAndCounted) {
  // The row with C = 7 counts as bad only against this maximum, so the test stops at once if the
  // setting differs.
  ASSERT_EQ(GetCodedMaximum(), 5.0);
  OoDesign d;
  BuildS4(d);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 5, &d, false);
  ShownBoxes boxes;
  // Both codings start as actual so that the checks further down show that validation itself
  // switched them.
  SetMixtureDisplayCoding(kCodingActual);
  SetProcessDisplayCoding(kCodingActual);
  OoPointSet points = PointsOf({
      {0.5, 0.5, 0.0, 0.0},            // valid
      {0.5, 0.5, kMissingValue, 1.0},  // C missing: bad coding
      {0.3, 0.7, 7.0, 2.0},            // C beyond the coded maximum 5: bad coding
      {0.4, 0.5, 0.0, 0.0},            // components sum to 0.9: bad mix sum
      {0.2, 0.8, -1.0, 2.0},           // valid
  });
  EXPECT_TRUE(set.ValidateReadPoints(points));
  // The survivors are rows 0 and 4, in their original order.
  ASSERT_EQ(points.Size(), 2u);
  EXPECT_EQ(points.GetPoint(0)[0], 0.5);
  EXPECT_EQ(points.GetPoint(1)[0], 0.2);
  EXPECT_EQ(set.removedCount, 3);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgInvalidCandidatePoints});
  EXPECT_EQ(boxes.boxes[0].text,
            "Found 3 invalid candidate points. There are 2 valid points remaining.\n"
            "\nBad coding points: 2"
            "\nBad mix sum points: 1");
  EXPECT_EQ(set.ComputeCandidateTotals(), "(3 removed)");
  // The display codings are those of the candidates.
  EXPECT_EQ(GetMixtureDisplayCoding(), kCodingLPseudo);
  EXPECT_EQ(GetProcessDisplayCoding(), kCodingCoded);
  // The summary was shown as a box, so nothing stays queued, unlike the case where no point
  // survives.
  EXPECT_FALSE(PendingMessage().has_value());

  // A second run on the same set: the removed count starts again at 0, the flag now leads to
  // kCodingUPseudo, and a clean point set adds no box to the one shown before.
  set.mixtureLowerPseudo = false;
  OoPointSet clean = PointsOf({{1.0, 0.0, 1.0, 1.0}});
  EXPECT_TRUE(set.ValidateReadPoints(clean));
  EXPECT_EQ(clean.Size(), 1u);
  EXPECT_EQ(set.removedCount, 0);
  EXPECT_EQ(GetMixtureDisplayCoding(), kCodingUPseudo);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

// With every point invalid, validation returns false, empties the set and leaves its message in
// the queue instead of showing it. The four rows give the tally 2 categoric + 1 mix sum + 1
// constraint = 4.
TEST(AlgCandidateDataFile, NoValidPointLeftFails) {
  OoDesign d;
  BuildS4(d);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 5, &d, false);
  ShownBoxes boxes;
  OoPointSet points = PointsOf({
      {0.5, 0.5, 0.0, 3.0},   // level 3 of three (0 .. 2): bad categoric coding
      {0.6, 0.5, 0.0, 0.0},   // sum 1.1: bad mix sum
      {-0.2, 1.2, 0.0, 0.0},  // sum 1 but A below its lower bound 0: outside
      {0.5, 0.5, 0.0, -1.0},  // negative level: bad categoric coding
  });
  EXPECT_FALSE(set.ValidateReadPoints(points));
  EXPECT_TRUE(points.IsEmpty());
  // The caller shows the message.
  EXPECT_TRUE(boxes.boxes.empty());
  const std::optional<OoMessage> message = PendingMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, kMsgInvalidCandidatePoints);
  EXPECT_EQ(message->text,
            "Found 4 invalid candidate points. There are 0 valid points remaining.\n"
            "\nBad categoric coding points: 2"
            "\nBad mix sum points: 1"
            "\nPoints outside constraints: 1");
}

TEST(AlgCandidateDataFile, LoadingAFileShowsThePointsRead) {
  TempFolder folder;
  OoDesign d;
  BuildS4(d);
  const std::vector<OoFactorInfo> factors = FactorsOf(d);
  const fs::path file = folder.path / "s4.cndx";
  OoFloatArrayArray rows;
  rows.push_back(OoFloatArray{0.5, 0.5, 0.0, 0.0});
  rows.push_back(OoFloatArray{0.2, 0.8, -1.0, 2.0});
  rows.push_back(OoFloatArray{0.4, 0.5, 0.0, 1.0});  // sum 0.9: removed
  ASSERT_TRUE(WriteCandidatePoints(file.string(), rows, factors));

  OoCandidateCounts counts;
  AlgCandidateData set(factors, &counts, 5, &d, false);
  // Both methods must be on offer, with the choice at best; otherwise the later switch to point
  // exchange would prove nothing.
  ASSERT_NE(set.coordinateExchangeAvailable, 0);
  ASSERT_NE(set.pointExchangeAvailable, 0);
  set.chosenAlgorithm = kAlgorithmBest;
  ShownBoxes boxes;
  {
    // Cancelled: nothing changes.
    OpenDialog dialog([](std::string&) { return false; });
    EXPECT_FALSE(set.LoadCandidateFile());
    EXPECT_FALSE(set.readFromFile);
    EXPECT_EQ(set.GetPointCount(), 0u);
    EXPECT_EQ(set.chosenAlgorithm, kAlgorithmBest);
    for (const OoCandidateKinds& space : set.spaces) EXPECT_EQ(space.totalLabel, "Total points:");
  }
  OpenDialog dialog([&](std::string& chosen) {
    chosen = file.string();
    return true;
  });
  EXPECT_TRUE(set.LoadCandidateFile());
  EXPECT_TRUE(set.readFromFile);
  EXPECT_EQ(set.GetPointCount(), 2u);
  EXPECT_EQ(set.removedCount, 1);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgInvalidCandidatePoints});
  // Loading moves the choice from best to point exchange, the method that works on a list of
  // candidates, and the change also reaches the counts object whose address the set was given.
  EXPECT_EQ(set.chosenAlgorithm, kAlgorithmPoint);
  EXPECT_EQ(set.GetAlgorithm(), kAlgorithmPoint);
  EXPECT_EQ(counts.pointExchangeRuns, 1);
  EXPECT_EQ(set.candidatesPresent, 1);
  EXPECT_EQ(set.candidateTotal, 2);
  ASSERT_FALSE(set.spaces.empty());
  EXPECT_EQ(set.spaces.front().total, 2);
  for (const OoCandidateKinds& space : set.spaces) {
    EXPECT_EQ(space.totalLabel, "Points read from file:");
    EXPECT_EQ(space.countsShown, 1);
    EXPECT_EQ(space.editable, 0);
  }
  EXPECT_EQ(set.ComputeCandidateTotals(), "(1 removed)");
  EXPECT_FALSE(set.NeedsCandidates());

  // A file that cannot be read: its message is shown; the points stay.
  boxes.Clear();
  // The unnamed stream that writes this file closes at the end of its statement, so the text is
  // written out before the load opens the file.
  const fs::path notes = folder.path / "notes.txt";
  { std::ofstream(notes) << "plain text\n"; }
  // Replaces the hook of dialog, which is still in scope; leaving the test restores the two in
  // reverse order.
  OpenDialog other([&](std::string& chosen) {
    chosen = notes.string();
    return true;
  });
  EXPECT_FALSE(set.LoadCandidateFile());
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFailedToLoad});
  EXPECT_EQ(set.GetPointCount(), 2u);
  EXPECT_TRUE(set.readFromFile);
}

TEST(AlgCandidateDataFile, WritingTheCandidates) {
  TempFolder folder;
  OoDesign d;
  BuildS3(d);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  ASSERT_FALSE(set.spaces.empty());
  // Kind 0 alone is left on in each space; the count of eight points further down follows from it.
  for (OoCandidateKinds& space : set.spaces) {
    space.SetAllKinds(false);
    space.SetKind(0, true);
    space.dirty = true;
  }
  ShownBoxes boxes;
  std::string offered;
  // The subfolder is not created, so the first write has no place to open its file and must report
  // kMsgCannotWrite.
  fs::path target = folder.path / "missing" / "set.cndx";
  // The hook captures target by reference, so assigning a new path later redirects the second
  // write without installing another hook. Between here and the restoring call stand only EXPECT
  // checks: a failing ASSERT would return with a hook installed that refers to dead locals.
  CandidateFileDialogHook previous = SetCandidateFileDialogHook([&](const std::string& name, std::string& chosen) {
    offered = name;
    chosen = target.string();
    return true;
  });
  EXPECT_FALSE(set.WriteCandidateFile());
  // The offered name follows the factors in order: three of them, P for numeric A, C2 for the
  // two-level categoric B, P for numeric C.
  EXPECT_EQ(offered, "3Fac(PxC2xP).cndx");
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_FALSE(fs::exists(target));

  // The four vertices of A x C crossed with the two levels of B.
  target = folder.path / offered;
  EXPECT_TRUE(set.WriteCandidateFile());
  SetCandidateFileDialogHook(previous);
  ASSERT_EQ(set.GetPointCount(), 8u);
  OoPointSet read;
  ASSERT_TRUE(ReadCandidateFile(read, target.string(), set.GetFactors()));
  ASSERT_EQ(read.Size(), 8u);
  // The comparison goes by index, so the file has to keep the order of the points as well as their
  // values.
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(read.GetPoint(i)[j], set.GetPoints().GetPoint(i)[j], 1e-12);
}

TEST(AlgCandidateDataFile, CandidatesThatCannotBeMadeAreNotWritten) {
  // Every candidate of a user-defined build is a run: 4 vertices x 500 x 501
  // level combinations = 1002000 candidates, beyond the 100000 runs.
  TempFolder folder;
  OoDesign d;
  d.SetSize(4, 1);
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  d.GetFactor(2)->MakeCategoric(500, true);
  d.GetFactor(3)->MakeCategoric(501, true);
  OoCandidateCounts counts;
  // Only the list at index 1 is filled, and it picks kind 0, the vertices, so the candidates are
  // the plain product of vertices and level combinations.
  counts.kindsPerType = {{}, {0}, {}, {}};
  UserDefinedCandidateData set(FactorsOf(d), &counts, 3, &d);
  set.SetModel(nullptr);
  ShownBoxes boxes;
  const fs::path target = folder.path / "runs.cndx";
  CandidateFileDialogHook previous = SetCandidateFileDialogHook([&](const std::string&, std::string& chosen) {
    // The dialog is accepted, so the refusal below comes from the number of candidates and not
    // from a cancel.
    chosen = target.string();
    return true;
  });
  EXPECT_FALSE(set.WriteCandidateFile());
  SetCandidateFileDialogHook(previous);
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCandidatePointsFailed});
  EXPECT_EQ(boxes.boxes[0].text,
            "Can't create candidate based points for Response Surface design.\n\nThe number of candidates (1002000) "
            "exceeds the maximum size of the design (100000). Try reducing the set of points or the number of "
            "factors in your design.\nFile " +
                target.string() + " will not be written to.");
}
