// Build parameters measured from a design, and the build settings of an XML
// design file turned into build parameters.
#include "design/object/DesignDictionarySync.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/text/MessageCatalogue.h"
#include "model/terms/CombinedModels.h"
#include "model/space/OoAnalysisTraits.h"
#include "preferences/store/OoTestPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "design/object/OoBuildInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

namespace {

using Rows = std::vector<std::vector<double>>;

// Preferences and message modes are shared by the whole process, so they are reset before and
// after each test. The recorder member collects the message boxes that a sync raises, which lets
// tests assert that there were none.
class DesignDictionarySyncTest : public testing::Test {
 protected:
  DesignDictionarySyncTest() {
    GetTestPrefs().ResetToDefaults();
    ResetMessageModes();
  }
  ~DesignDictionarySyncTest() override {
    GetTestPrefs().ResetToDefaults();
    ResetMessageModes();
  }

  // A design of the kind whose run i holds rows[i], in one block, with its
  // reference point at the origin.
  static void BlockedDesign(OoDesign& d, int study, int designType, const Rows& rows) {
    DesignBuilder(d).Study(study).Type(designType).Rows(rows).Blocks(1).Build();
    // The reference point takes its length from the first row, so rows must not be empty. Runs
    // that lie on it are the ones counted as centre runs.
    d.SetReferencePoint(OoFloatArray(rows[0].size(), 0.0));
  }

  // The 2^k factorial in standard order.
  static Rows Factorial(int k) {
    Rows rows;
    for (int run = 0; run < (1 << k); ++run) {
      std::vector<double> row;
      // Factor i follows bit i of the run number, so the first factor changes fastest. With k = 2,
      // run 2 is (-1, 1).
      for (int i = 0; i < k; ++i) row.push_back((run >> i) & 1 ? 1.0 : -1.0);
      rows.push_back(row);
    }
    return rows;
  }

  // A key that is missing gives "<absent>", while a key stored with an empty text gives "", and
  // tests rely on the difference. The qualified call uses the base class lookup directly.
  static std::string Text(const OoDesign& d, const std::string& name) {
    OoValue v;
    return d.dictionary->OoDictionary::GetValue(name, v) ? v.ToString() : std::string("<absent>");
  }

  MessageBoxRecorder messages;
};

TEST_F(DesignDictionarySyncTest, CompleteDictionaryOnlyTakesTheKind) {
  OoDesign d;
  BlockedDesign(d, 4, 2, Factorial(2));
  d.dictionary->SetDesignKind(4, 2, 0);
  // The kind is set only to find out which keys it needs. Each gets the value 7, which measuring
  // this design would not give, so a surviving 7 shows that nothing was measured.
  for (const OoDictionaryKey& key : d.dictionary->GetKeysFor(4, 2, 0)) d.dictionary->SetValue(key.id, OoValue(7), -1);
  const int stored = d.dictionary->GetCount();
  // The kind is wiped again, so the sync has to take study 4 and type 2 from the design before it
  // can judge the dictionary complete.
  d.dictionary->SetDesignKind(0, 0, 0);
  ASSERT_EQ(d.slackComponent, kNoSlackComponent);

  EXPECT_TRUE(SyncDesignDictionary(d));
  EXPECT_EQ(d.dictionary->GetStudyType(), 4);
  EXPECT_EQ(d.dictionary->GetDesignType(), 2);
  EXPECT_TRUE(d.IsDictionaryComplete());
  EXPECT_EQ(d.dictionary->GetCount(), stored);
  EXPECT_EQ(Text(d, "CenterPointCount"), "7");
  EXPECT_EQ(d.slackComponent, kNoSlackComponent);                // not clamped
  EXPECT_TRUE(d.GetPreanalysisDesignLevel()->usedRuns.empty());  // no analysis prepared
}

TEST_F(DesignDictionarySyncTest, TwoLevelFactorialWithCentreRuns) {
  OoDesign d;
  Rows rows = Factorial(3);
  for (int i = 0; i < 4; ++i) rows.push_back({0, 0, 0});
  BlockedDesign(d, 4, 2, rows);
  // A value is stored and then cleared: the 9 must not reappear, and the sync has to measure 3
  // instead.
  d.dictionary->SetNumber("FacFullFactors", 9);
  d.dictionary->Clear();

  EXPECT_TRUE(SyncDesignDictionary(d));
  EXPECT_EQ(Text(d, "CenterPointCount"), "4");
  EXPECT_EQ(Text(d, "BlockCount"), "1");
  EXPECT_EQ(Text(d, "FacFullFactors"), "3");  // r = 3, c = 1: 12 - 3 - 1 = 8 = 2^3
  EXPECT_EQ(Text(d, "ReplicateCount"), "1");  // (12 - 4) / 8
  EXPECT_EQ(Text(d, "FacBaseFactors"), "0");
  // A full factorial has no base factors or generators, yet the first key of each list is stored
  // with an empty text and is not absent.
  EXPECT_EQ(Text(d, "FacBaseFactor_0"), "");
  EXPECT_EQ(Text(d, "FacFactorGen_0"), "");
  EXPECT_EQ(Text(d, "BuildTime"), "0");
  // Measuring prepares the analyses and turns the slack component from the no-slack constant into
  // -1, unlike the complete dictionary above.
  EXPECT_EQ(d.slackComponent, -1);
  EXPECT_FALSE(d.GetPreanalysisDesignLevel()->usedRuns.empty());
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(DesignDictionarySyncTest, ReplicatedFactorialAndGeneralFactorialReplicates) {
  // Two replicates of the 2^2 factorial, no centre runs: r = 4, 8 - 4 = 4 = 2^2.
  OoDesign d;
  Rows rows = Factorial(2);
  const Rows again = Factorial(2);
  rows.insert(rows.end(), again.begin(), again.end());
  BlockedDesign(d, 4, 2, rows);
  SyncDesignDictionary(d);
  EXPECT_EQ(Text(d, "CenterPointCount"), "0");
  EXPECT_EQ(Text(d, "FacFullFactors"), "2");
  EXPECT_EQ(Text(d, "ReplicateCount"), "2");

  // A 3 x 2 general factorial, twice over, in two blocks.
  OoDesign g;
  Rows levels;
  for (int rep = 0; rep < 2; ++rep)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 2; ++b) levels.push_back({double(a), double(b)});
  BlockedDesign(g, 4, 19, levels);
  // The cells already hold level indices from 0 up, so the factors can be turned categoric after
  // the design is built.
  g.GetFactor(0)->MakeCategoric(3, true);
  g.GetFactor(1)->MakeCategoric(2, true);
  g.SetBlockCount(2);
  // Runs 6 to 11 are the second replicate and form the second block. 12 runs over 6 combinations
  // give 2 replicates, which is 1 in each of the two blocks.
  for (int r = 6; r < 12; ++r) (*g.GetBlockFactor())[static_cast<std::size_t>(r)] = 1;
  SyncDesignDictionary(g);
  EXPECT_EQ(Text(g, "CatFacCount"), "2");
  EXPECT_EQ(Text(g, "BlockCount"), "2");
  EXPECT_EQ(Text(g, "ReplicateCount"), "2");
  EXPECT_EQ(Text(g, "GFD_BlockReplicates"), "1");
}

TEST_F(DesignDictionarySyncTest, TaguchiSubType) {
  struct Case {
    int factors;
    int twoLevelFactors;
    const char* expected;
  };
  // The number of factors alone does not settle the subtype: eight factors give 6 with one
  // two-level factor but 7 with two.
  const Case cases[] = {{7, 0, "1"}, {8, 1, "6"}, {8, 2, "7"}, {3, 3, "0"}, {21, 0, "18"}, {20, 0, "0"}};
  for (const Case& c : cases) {
    OoDesign d;
    BlockedDesign(d, 4, 20, Rows(4, std::vector<double>(static_cast<std::size_t>(c.factors), 0.0)));
    // The two-level factors come first and the remaining ones get three levels. The four runs are
    // all zeros, since factor and level counts are what differs between cases.
    for (int i = 0; i < c.factors; ++i) d.GetFactor(i)->MakeCategoric(i < c.twoLevelFactors ? 2 : 3, true);
    SyncDesignDictionary(d);
    EXPECT_EQ(Text(d, "TaguchiSubType"), c.expected) << c.factors << " factors";
  }
}

TEST_F(DesignDictionarySyncTest, OptimalCountsFitTheRuns) {
  OoDesign d;
  Rows rows;
  for (int r = 0; r < 20; ++r)
    rows.push_back({std::sin(r + 1.0), std::cos(2.0 * r + 1.0), std::sin(3.0 * r + 0.5), std::cos(0.7 * r)});
  BlockedDesign(d, 3, 10, rows);
  d.dictionary->SetDesignKind(3, 10, 0);
  // The model point count is stored beforehand, so the sync keeps 12 and fits the other counts
  // around it.
  d.dictionary->SetValue(DictKey::kOptModelCount, OoValue(12), -1);

  SyncDesignDictionary(d);
  EXPECT_EQ(Text(d, "CenterPointCount"), "0");
  EXPECT_EQ(Text(d, "ReplicateCount"), "5");
  // Lack of fit and replicates both start at 5. There are no centre points to reduce, so the
  // excess of 2 comes off lack of fit and leaves 3.
  EXPECT_EQ(Text(d, "OptLOFCount"), "3");  // 5 + 5 + 0 + 12 - 20 = 2 taken away
  EXPECT_EQ(Text(d, "OptCoordExch"), "1");
  EXPECT_EQ(Text(d, "OptPointExch"), "1");
  EXPECT_EQ(Text(d, "BuildCandMethod"), "0");

  // The excess comes from the centre points first, then lack of fit, then
  // replicates; keys already holding a value are otherwise left alone.
  OoDesign e;
  // All ten runs are zeros and lie on the reference point, so they count as centre runs.
  BlockedDesign(e, 3, 10, Rows(10, std::vector<double>{0, 0}));
  e.dictionary->SetDesignKind(3, 10, 0);
  e.dictionary->SetValue(DictKey::kOptModelCount, OoValue(6), -1);
  // Both exchange keys are stored before the sync and so are kept. With point exchange alone the
  // candidate method becomes 2, where the first design, using both, got 0.
  e.dictionary->SetValue(DictKey::kOptPointExch, OoValue(1), -1);
  e.dictionary->SetValue(DictKey::kOptCoordExch, OoValue(0), -1);
  SyncDesignDictionary(e);
  // n = 10 centre runs, l = 3, p = 3, m = 6: E = 12.
  EXPECT_EQ(Text(e, "CenterPointCount"), "0");
  // The excess of 12 takes all 10 centre points, then 2 of the 3 lack-of-fit points. That leaves 1
  // here and does not touch the 3 replicates.
  EXPECT_EQ(Text(e, "OptLOFCount"), "1");
  EXPECT_EQ(Text(e, "ReplicateCount"), "3");
  EXPECT_EQ(Text(e, "BuildCandMethod"), "2");
}

TEST_F(DesignDictionarySyncTest, MissingKeysAreListedOnceInRegistrationOrder) {
  OoDesign d;
  Rows rows = Factorial(3);
  rows.push_back({0, 0, 0});
  BlockedDesign(d, 4, 2, rows);
  d.dictionary->SetDesignKind(4, 2, 0);
  for (const OoDictionaryKey& key : d.dictionary->GetKeysFor(4, 2, 0))
    if (key.id != DictKey::kReplicateCount && key.id != DictKey::kCenterPointCount)
      d.dictionary->SetValue(key.id, OoValue(1), -1);
  // The list is shown only with this preference on. The two-level test above also has keys
  // missing, but runs with the default and expects no box.
  GetTestPrefs().SetValue(OoTestPrefs::kShowMissingDictKeys, OoValue(1));

  SyncDesignDictionary(d);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].id, 286);
  // CenterPointCount comes first although the loop above names ReplicateCount first: the order is
  // that of registration.
  EXPECT_EQ(messages.boxes[0].text,
            "Design dictionary reconstructed, missing keys were:\n\nCenterPointCount\nReplicateCount");
  EXPECT_EQ(Text(d, "CenterPointCount"), "1");
  EXPECT_EQ(Text(d, "ReplicateCount"), "4");  // (9 - 1) / 2^1, FacFullFactors being 1
  EXPECT_TRUE(d.IsDictionaryComplete());

  // Nothing missing: no message.
  SyncDesignDictionary(d);
  EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(DesignDictionarySyncTest, CentralCompositeAlphaAndCore) {
  const double a = 1.5;
  Rows rows = Factorial(2);
  // The rows are four factorial runs, four axial runs at distance 1.5 and three centre runs.
  rows.insert(rows.end(), {{-a, 0}, {a, 0}, {0, -a}, {0, a}, {0, 0}, {0, 0}, {0, 0}});
  OoDesign d;
  BlockedDesign(d, 3, 7, rows);
  SyncDesignDictionary(d);
  // 1.5 matches none of the recognised distances, so the type is 123 and the distance itself goes
  // into CCD_AlphaUser.
  EXPECT_EQ(Text(d, "CCD_AlphaType"), "123");
  EXPECT_EQ(Text(d, "CCD_AlphaUser"), "1.5");
  EXPECT_EQ(Text(d, "CCD_Type"), "1");
  EXPECT_EQ(Text(d, "CCD_Fraction"), "0");
  EXPECT_EQ(Text(d, "CCD_FacReps"), "1");
  EXPECT_EQ(Text(d, "CCD_AxialReps"), "1");
  // With a single block there is no separate factorial block, so the three centre runs are all
  // credited to the axial part and the factorial part gets 0.
  EXPECT_EQ(Text(d, "CCD_CtrPerAxialBlk"), "3");
  EXPECT_EQ(Text(d, "CCD_CtrPerFacBlk"), "0");
  EXPECT_EQ(Text(d, "CCD_Entry"), "0");
  EXPECT_EQ(Text(d, "NumFacCount"), "2");

  // Rotatable alpha (4^(1/4)), two blocks with 2 + 3 centre runs, replicated
  // axial points.
  const double rot = std::sqrt(2.0);
  Rows second = Factorial(2);
  second.insert(second.end(), {{0, 0}, {0, 0}});
  const Rows axial = {{-rot, 0}, {-rot, 0}, {rot, 0}, {rot, 0}, {0, -rot}, {0, -rot},
                      {0, rot},  {0, rot},  {0, 0},   {0, 0},   {0, 0}};
  second.insert(second.end(), axial.begin(), axial.end());
  OoDesign e;
  BlockedDesign(e, 3, 7, second);
  e.SetBlockCount(2);
  // Runs 0 to 5 are the four factorial and two centre runs and stay in the first block; the eight
  // axial and three centre runs move to the second.
  for (std::size_t r = 6; r < second.size(); ++r) (*e.GetBlockFactor())[r] = 1;
  SyncDesignDictionary(e);
  // r = 2, F = 4: rotatable (4/2)^(1/4) differs from sqrt 2; spherical matches.
  EXPECT_EQ(Text(e, "CCD_AlphaType"), "125");
  // For a recognised distance this key repeats the type code and does not hold the distance.
  EXPECT_EQ(Text(e, "CCD_AlphaUser"), "125");
  EXPECT_EQ(Text(e, "CCD_AxialReps"), "2");
  EXPECT_EQ(Text(e, "CCD_CtrPerAxialBlk"), "3");
  EXPECT_EQ(Text(e, "CCD_CtrPerFacBlk"), "2");
  EXPECT_EQ(Text(e, "BlockCount"), "2");
}

TEST_F(DesignDictionarySyncTest, CentralCompositeOnAHalfFraction) {
  // 2^(5-1) with E = ABCD, 10 axial runs at 2 and one centre run.
  Rows rows;
  for (const auto& run : Factorial(4)) {
    std::vector<double> row = run;
    // The fifth column is the product of the other four, which makes 16 runs do for five factors:
    // a half fraction, hence CCD_Fraction 1.
    row.push_back(run[0] * run[1] * run[2] * run[3]);
    rows.push_back(row);
  }
  for (int i = 0; i < 5; ++i)
    for (double sign : {-1.0, 1.0}) {
      std::vector<double> row(5, 0.0);
      row[static_cast<std::size_t>(i)] = 2.0 * sign;
      rows.push_back(row);
    }
  rows.push_back(std::vector<double>(5, 0.0));
  OoDesign d;
  BlockedDesign(d, 3, 7, rows);
  SyncDesignDictionary(d);
  EXPECT_EQ(Text(d, "CCD_Type"), "2");
  EXPECT_EQ(Text(d, "CCD_Fraction"), "1");
  EXPECT_EQ(Text(d, "CCD_AlphaType"), "121");  // 16^(1/4) = 2
}

TEST_F(DesignDictionarySyncTest, SplitPlotCounts) {
  struct Case {
    int factors, hard, runs;
    const char* wpFactors;
    const char* wpFullFactors;
  };
  // 2^3 with one hard factor: w = 1, q = 3. Four factors, three hard, four
  // distinct runs: q = 2 < w = 3 and an easy factor: q - 1. All hard: q.
  const Case cases[] = {{3, 1, 8, "1", "1"}, {4, 3, 4, "3", "1"}, {4, 4, 4, "4", "2"}, {3, 0, 8, "0", "0"}};
  for (const Case& c : cases) {
    Rows rows;
    for (int r = 0; r < c.runs; ++r) {
      std::vector<double> row;
      // The fourth factor repeats the first one's column because of i % 3. With four runs the
      // third column stays at -1, but the four runs are still distinct, so q = 2.
      for (int i = 0; i < c.factors; ++i) row.push_back((r >> (i % 3)) & 1 ? 1.0 : -1.0);
      rows.push_back(row);
    }
    OoDesign d;
    BlockedDesign(d, 4, 2, rows);
    d.randomizationKind = kSplitPlotRuns;
    // The hard-to-change factors are the leading ones, and their number is what WPFactors must
    // report.
    for (int i = 0; i < c.hard; ++i) d.GetFactor(i)->changeClass = kChangeClassHard;
    SyncDesignDictionary(d);
    EXPECT_EQ(Text(d, "WPFactors"), c.wpFactors) << c.factors << "/" << c.hard;
    EXPECT_EQ(Text(d, "WPFullFactors"), c.wpFullFactors) << c.factors << "/" << c.hard;
    EXPECT_EQ(Text(d, "RunCount"), std::to_string(c.runs)) << c.factors << "/" << c.hard;
    EXPECT_EQ(Text(d, "VarianceRatio"), "1");
    EXPECT_EQ(Text(d, "FacGroupGen_0"), "");
  }

  // Groups of a split-plot optimal design.
  OoDesign o;
  BlockedDesign(o, 3, 10, Rows(6, std::vector<double>{0.5, -0.5}));
  o.randomizationKind = kSplitPlotRuns;
  // The group numbers skip from 1 to 4 on purpose: the distinct groups are counted, which gives 3,
  // and not the highest number.
  const int groups[] = {0, 0, 1, 1, 4, 4};
  for (int r = 0; r < 6; ++r) o.GetRun(r).group = groups[r];
  SyncDesignDictionary(o);
  EXPECT_EQ(Text(o, "NumGroups"), "3");
  EXPECT_EQ(Text(o, "NumCenterGroups"), "0");
  EXPECT_EQ(Text(o, "NumSubgroups"), "<absent>");  // no design kind has it
}

TEST_F(DesignDictionarySyncTest, MixtureScreeningAndCentroidPointTypes) {
  // Simplex screening over six components: vertices, an axial check blend and
  // a blend of five components.
  Rows rows;
  for (int i = 0; i < 6; ++i) {
    std::vector<double> vertex(6, 0.0);
    vertex[static_cast<std::size_t>(i)] = 1.0;
    rows.push_back(vertex);
  }
  // This blend lies halfway between a vertex and the centroid: (1 + 1/6) / 2 = 7/12 for the first
  // component and (0 + 1/6) / 2 = 1/12 for the others.
  rows.push_back({7.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12});
  rows.push_back({0.2, 0.2, 0.2, 0.2, 0.2, 0.0});
  OoDesign d;
  BlockedDesign(d, 2, 13, rows);
  // The builder made plain numeric factors, so the kinds are set before the sync; MixFacCount_0
  // counts the factors of this kind.
  for (int i = 0; i < 6; ++i) d.GetFactor(i)->kind = kFactorMixture;
  SyncDesignDictionary(d);
  EXPECT_EQ(Text(d, "MixFacCount_0"), "6");
  EXPECT_EQ(Text(d, "MixFacCount_1"), "0");  // no second group
  EXPECT_EQ(Text(d, "MixScrIsSimplex"), "1");
  EXPECT_EQ(Text(d, "MixScrIncAxialCB"), "1");
  EXPECT_EQ(Text(d, "MixScrIncCentroids"), "1");

  // Without those runs both flags are 0.
  OoDesign v;
  BlockedDesign(v, 2, 13, Rows(rows.begin(), rows.begin() + 6));
  for (int i = 0; i < 6; ++i) v.GetFactor(i)->kind = kFactorMixture;
  SyncDesignDictionary(v);
  EXPECT_EQ(Text(v, "MixScrIncAxialCB"), "0");
  EXPECT_EQ(Text(v, "MixScrIncCentroids"), "0");

  // Non-simplex screening keeps the point types its builder stored.
  OoDesign n;
  BlockedDesign(n, 2, 18, Rows(5, std::vector<double>{0.5, 0.5, 0.0}));
  const int types[] = {0, 0, 7, 0, 1};
  // The count below comes from these stored types and not from the blends, which are identical.
  // Three of the five runs have type 0, hence 3.
  for (int r = 0; r < 5; ++r) n.GetRun(r).SetPointTypes({{2, types[r]}});
  SyncDesignDictionary(n);
  EXPECT_EQ(Text(n, "MixScrVerticesDesired"), "3");
  EXPECT_EQ(Text(n, "MixScrIsSimplex"), "0");

  // Simplex centroid of three components (7 blends): augmented when r + 7 < N.
  const Rows centroid = {
      {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3},
      {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const bool augmented : {false, true}) {
    Rows runs = centroid;
    if (augmented) runs.push_back({2.0 / 3, 1.0 / 6, 1.0 / 6});
    OoDesign c;
    BlockedDesign(c, 2, 12, runs);
    for (int i = 0; i < 3; ++i) c.GetFactor(i)->kind = kFactorMixture;
    SyncDesignDictionary(c);
    // The ten runs repeat the three vertices, so r = 3 and 3 + 7 = 10 is not below 10. The
    // eleventh run makes the comparison true.
    EXPECT_EQ(Text(c, "SimplexAugment"), augmented ? "1" : "0");
    EXPECT_EQ(Text(c, "ReplicateCount"), "3");  // r for a simplex design
  }
}

TEST_F(DesignDictionarySyncTest, ComponentCountsOfBothMixtureGroups) {
  // Combined design: three components of the first mixture, one process
  // factor; then two components of a second mixture as well.
  for (const int secondGroup : {0, 2}) {
    const std::size_t k = static_cast<std::size_t>(4 + secondGroup);
    OoDesign d;
    BlockedDesign(d, 5, 10, Rows(6, std::vector<double>(k, 0.25)));
    for (int i = 0; i < 3; ++i) d.GetFactor(i)->kind = kFactorMixture;
    // The second mixture starts at index 4, behind the process factor at index 3, so components
    // must be counted by kind and not by position.
    for (int i = 0; i < secondGroup; ++i) d.GetFactor(4 + i)->kind = kFactorMixture2;
    SyncDesignDictionary(d);
    EXPECT_EQ(Text(d, "MixFacCount_0"), "3") << secondGroup;
    // Without a second mixture the count is stored as 0 and the key is not absent.
    EXPECT_EQ(Text(d, "MixFacCount_1"), std::to_string(secondGroup)) << secondGroup;
    EXPECT_EQ(Text(d, "NumFacCount"), "1") << secondGroup;
  }
}

TEST_F(DesignDictionarySyncTest, ExtraMinimumRunResolutionIVRunsAndHistoricalRows) {
  Rows rows = Factorial(3);
  OoDesign d;
  BlockedDesign(d, 4, 23, rows);
  SyncDesignDictionary(d);
  EXPECT_EQ(Text(d, "UseExtraMinResIVRuns"), "1");  // 6 < 8
  // Three factors need 2 * 3 = 6 runs at least. Cutting the factorial to six runs leaves no extra
  // ones, so the flag turns to 0.
  rows.resize(6);
  OoDesign e;
  BlockedDesign(e, 4, 23, rows);
  SyncDesignDictionary(e);
  EXPECT_EQ(Text(e, "UseExtraMinResIVRuns"), "0");  // 6 < 6 fails

  OoDesign h;
  BlockedDesign(h, 3, 21, Rows(9, std::vector<double>{0.3, 0.1}));
  SyncDesignDictionary(h);
  // For this kind the key is simply the number of runs.
  EXPECT_EQ(Text(h, "DummyRows"), "9");
}

TEST_F(DesignDictionarySyncTest, ModelColumnsAndOrdersOfTheDesignModel) {
  struct Case {
    int study, order, components;
    const char* columns;
    const char* processOrder;
    const char* mixtureOrder;
  };
  // Four factors at order 2: 1 + 4 + 6 + 4 = 15 columns; linear: 5. Four
  // components, quadratic Scheffe model: 4 + 6 = 10.
  const Case cases[] = {
      {3, 2, 0, "15", "2", "<absent>"}, {3, 1, 0, "5", "1", "<absent>"}, {2, 2, 4, "10", "<absent>", "2"}};
  for (const Case& c : cases) {
    Rows rows;
    for (int r = 0; r < 20; ++r)
      rows.push_back({std::sin(r + 1.0), std::cos(2.0 * r + 1.0), std::sin(3.0 * r + 0.5), std::cos(0.7 * r)});
    OoDesign d;
    BlockedDesign(d, c.study, 10, rows);
    for (int i = 0; i < c.components; ++i) d.GetFactor(i)->kind = kFactorMixture;
    const auto traits = d.MakeAnalysisTraits(kModelKindPolynomial, -1);
    // The model is built from the factor kinds in the traits, so the traits are made after the
    // components have been marked; earlier they would describe process factors.
    d.SetUserModel(BuildUniformOrderModel(traits->GetFactorKinds(), c.order, -1, false));
    SyncDesignDictionary(d);
    EXPECT_EQ(Text(d, "OptModelCount"), c.columns) << c.study << "/" << c.order;
    // An order is stored only for a family the design contains: the process designs have no
    // mixture order and the mixture design has no process order.
    EXPECT_EQ(Text(d, "ProcessModelOrder"), c.processOrder) << c.study << "/" << c.order;
    EXPECT_EQ(Text(d, "MixModelOrder_0"), c.mixtureOrder) << c.study << "/" << c.order;
  }
}

TEST_F(DesignDictionarySyncTest, SimplexLatticeAugmentFromTheMixtureOrder) {
  // Three components, linear model, no slack component: the order list (with
  // Modified, Design Model, Mean, Linear, ...) puts Linear at position 3, which
  // counts as 2, so the lattice is augmented when C(5, 3) = 10 < N - r.
  for (const int runCount : {10, 11}) {
    Rows rows;
    for (int r = 0; r < runCount; ++r) {
      const double a = 0.05 + 0.08 * r, b = 0.5 * (1.0 - a) + (r % 2 ? 0.01 * r : -0.01 * r);
      // The third component is whatever remains to 1, so each row is a proper total. The varying
      // first component keeps the rows distinct, hence the 0 replicates expected below.
      rows.push_back({a, b, 1.0 - a - b});
    }
    OoDesign d;
    BlockedDesign(d, 2, 11, rows);
    for (int i = 0; i < 3; ++i) d.GetFactor(i)->kind = kFactorMixture;
    const auto traits = d.MakeAnalysisTraits(kModelKindScheffe, -1);
    d.SetUserModel(BuildUniformOrderModel(traits->GetFactorKinds(), 1, -1, false));
    SyncDesignDictionary(d);
    EXPECT_EQ(Text(d, "MixModelOrder_0"), "1");
    EXPECT_EQ(Text(d, "ReplicateCount"), "0");
    // With r = 0 the test is 10 < 10 for ten runs, which fails, and 10 < 11 for eleven, which
    // holds.
    EXPECT_EQ(Text(d, "SimplexAugment"), runCount == 11 ? "1" : "0") << runCount << " runs";
  }
}

TEST_F(DesignDictionarySyncTest, BuildInfoOfATwoLevelFactorial) {
  OoDesign d;
  Rows rows = Factorial(3);
  for (int i = 0; i < 4; ++i) rows.push_back({0, 0, 0});
  BlockedDesign(d, 4, 2, rows);
  OoBuildInfo settings;
  settings.noOfCenterPoints = 4;
  settings.buildTime = 2.5;
  // Each list is stored as a count key plus one key per element, numbered from 0. FacBaseFactor_1
  // is therefore the second element, 1.
  settings.baseFactors = {0, 1, 2};
  settings.factorGenerators = {7};
  settings.groupGenerators = {"AB"};
  EXPECT_TRUE(d.ApplyBuildInfo(settings));
  EXPECT_EQ(d.dictionary->GetDesignType(), 2);
  EXPECT_EQ(Text(d, "CenterPointCount"), "4");
  // No replicate count was given in the settings, and 1 is stored.
  EXPECT_EQ(Text(d, "ReplicateCount"), "1");
  EXPECT_EQ(Text(d, "FacFullFactors"), "3");  // (12 - 4) / 1 = 8 = 2^3
  EXPECT_EQ(Text(d, "FacBaseFactors"), "3");
  EXPECT_EQ(Text(d, "FacBaseFactor_1"), "1");
  EXPECT_EQ(Text(d, "FacFactorGens"), "1");
  EXPECT_EQ(Text(d, "FacFactorGen_0"), "7");
  EXPECT_EQ(Text(d, "FacGroupGen_0"), "AB");
  EXPECT_EQ(Text(d, "FacBlockGens"), "<absent>");
  EXPECT_EQ(Text(d, "BuildTime"), "2.5");
  EXPECT_EQ(Text(d, "BlockCount"), "<absent>");  // only above 1

  // A full-factor count in range is taken as it is; replicates at least 1.
  settings.noOfFullFactors = 2;
  settings.noOfReplicates = 2;
  // Applying the settings again overwrites the earlier values. The given count of 2 now wins over
  // the 3 worked out from the runs.
  d.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(d, "FacFullFactors"), "2");
  EXPECT_EQ(Text(d, "ReplicateCount"), "2");
}

TEST_F(DesignDictionarySyncTest, BuildInfoOfACentralCompositeDesign) {
  OoDesign d;
  BlockedDesign(d, 3, 7, Factorial(3));
  // The block count decides how the centre points are split: one block is taken as axial and the
  // other two as factorial.
  d.SetBlockCount(3);
  OoBuildInfo settings;
  settings.noOfCenterPoints = 6;
  settings.noOfCtrPerAxialBlk = 2;
  settings.alphaType = 123;
  settings.alpha = 1.75;
  settings.ccdType = 2;
  settings.ccdFraction = 1;
  // A count of 0 is not passed on; CCD_FacReps is raised to 1.
  settings.noOfFactorialReps = 0;
  settings.noOfAxialReplicates = 2;
  d.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(d, "CCD_AlphaType"), "123");
  EXPECT_EQ(Text(d, "CCD_AlphaUser"), "1.75");
  EXPECT_EQ(Text(d, "CCD_Type"), "2");
  EXPECT_EQ(Text(d, "CCD_Fraction"), "1");
  EXPECT_EQ(Text(d, "CCD_FacReps"), "1");
  EXPECT_EQ(Text(d, "CCD_AxialReps"), "2");
  EXPECT_EQ(Text(d, "CCD_CtrPerFacBlk"), "2");  // (6 - 2) / (3 - 1)
  EXPECT_EQ(Text(d, "CCD_CtrPerAxialBlk"), "2");
  EXPECT_EQ(Text(d, "CenterPointCount"), "<absent>");  // not a key of this kind

  OoDesign one;
  BlockedDesign(one, 3, 7, Factorial(2));
  // The settings still hold the distance 1.75, but it is stored only with type 123, so the key
  // stays absent here.
  settings.alphaType = 121;
  one.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(one, "CCD_AlphaUser"), "<absent>");
  EXPECT_EQ(Text(one, "CCD_CtrPerFacBlk"), "0");
  // With one block all six centre points go to the axial part, and the setting of 2 per axial
  // block is not used.
  EXPECT_EQ(Text(one, "CCD_CtrPerAxialBlk"), "6");
}

TEST_F(DesignDictionarySyncTest, BuildInfoOfACombinedOptimalDesign) {
  OoDesign d;
  BlockedDesign(d, 5, 10, Rows(3, std::vector<double>{0.5, 0.5, 0.0}));
  OoBuildInfo settings;
  // Only coordinate exchange is given; the point exchange key is stored as its opposite, 1.
  settings.coordinateExchange = false;
  settings.candMethodUsed = 2;
  settings.noOfLackOfFit = 4;
  settings.noOfModelPoints = 9;
  settings.optimality = 3;
  settings.mixOrder = 3;
  // The order is stored because this flag says it was given. The next test shows what happens to
  // an order without its flag.
  settings.mixOrderRead = true;
  settings.candidatePointTypes = {{1, {0, 1, 7}}, {2, {}}};
  d.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(d, "OptCoordExch"), "0");
  EXPECT_EQ(Text(d, "OptPointExch"), "1");
  EXPECT_EQ(Text(d, "BuildCandMethod"), "2");
  EXPECT_EQ(Text(d, "OptLOFCount"), "4");
  EXPECT_EQ(Text(d, "OptModelCount"), "9");
  EXPECT_EQ(Text(d, "OptimalType"), "3");
  EXPECT_EQ(Text(d, "ForceCatBalance"), "0");
  EXPECT_EQ(Text(d, "MixModelOrder_0"), "3");
  EXPECT_EQ(Text(d, "MixModelOrder_1"), "<absent>");  // no second order (-99)
  // The point types are joined with a comma after each one, the last included. The empty list for
  // 2 stores no key at all.
  EXPECT_EQ(Text(d, "UseCandidateType_1"), "0,1,7,");
  EXPECT_EQ(Text(d, "UseCandidateType_2"), "<absent>");
  EXPECT_EQ(Text(d, "NumGroups"), "<absent>");  // not split-plot
  EXPECT_TRUE(messages.boxes.empty());
}

// A description whose buildInfo names no order stores none: the record's
// defaults (linear, quadratic mixture) are not the description's, and the
// build takes its family's order.
TEST_F(DesignDictionarySyncTest, BuildInfoWithoutAnOrderStoresNone) {
  OoDesign d;
  BlockedDesign(d, 3, 10, Rows(2, std::vector<double>{0.0, 1.0}));
  OoBuildInfo settings;
  ASSERT_FALSE(settings.processOrderRead);
  d.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(d, "ProcessModelOrder"), "<absent>");
  settings.processOrderRead = true;
  // The order itself was never changed: the same default of 1 is stored as soon as the flag says
  // that it was read.
  d.ApplyBuildInfo(settings);
  EXPECT_EQ(Text(d, "ProcessModelOrder"), "1");
}

TEST_F(DesignDictionarySyncTest, BuildInfoOfOtherFamilies) {
  struct Case {
    int study, design;
    const char* key;
    const char* expected;
  };
  // One set of settings serves all the cases, so each design kind has to pick out its own keys.
  // The centroid flag is left at its default, which is stored as 1.
  OoBuildInfo settings;
  settings.rows = 17;
  settings.extraMinResIVRuns = false;
  settings.noOfVerticesDesired = 5;
  settings.includeAxialCB = false;
  settings.augmentDesign = false;
  settings.mixOrder = 3;
  settings.processOrder = 2;
  settings.processOrderRead = true;
  settings.mixOrderRead = true;
  const Case cases[] = {
      {3, 21, "DummyRows", "17"},       {4, 23, "UseExtraMinResIVRuns", "0"}, {2, 18, "MixScrVerticesDesired", "5"},
      {2, 13, "MixScrIncAxialCB", "0"}, {2, 13, "MixScrIncCentroids", "1"},   {2, 11, "SimplexAugment", "0"},
      {2, 12, "MixModelOrder_0", "3"},  {3, 1, "ProcessModelOrder", "2"},     {4, 25, "DummyRows", "17"},
      {2, 21, "DummyRows", "17"},
  };
  for (const Case& c : cases) {
    OoDesign d;
    // The design has two runs while the settings say 17 rows, so the 17 expected for DummyRows can
    // only come from the settings.
    BlockedDesign(d, c.study, c.design, Rows(2, std::vector<double>{0.0, 1.0}));
    d.ApplyBuildInfo(settings);
    EXPECT_EQ(Text(d, c.key), c.expected) << c.study << "/" << c.design << " " << c.key;
  }
}

}  // namespace

// A caller that prepares every analysis right after may have the design level
// prepared alone: the dictionary and the design-level analysis are the same,
// and no response's analysis is touched.
TEST_F(DesignDictionarySyncTest, TheDesignLevelAlonePreparedMeasuresTheSameKeys) {
  Rows rows = Factorial(3);
  for (int i = 0; i < 4; ++i) rows.push_back({0, 0, 0});
  // One factorial run is repeated, which brings the total to 8 + 4 + 1 = 13 runs.
  rows.push_back(rows[2]);
  OoDesign all, designLevel;
  for (OoDesign* d : {&all, &designLevel}) {
    DesignBuilder(*d).Study(4).Type(2).Rows(rows).Blocks(1).Responses(1).Build();
    d->SetReferencePoint(OoFloatArray(3, 0.0));
    for (std::size_t r = 0; r < rows.size(); ++r) (*d->GetResponse(0))[r] = static_cast<double>(r);
    // Both dictionaries are emptied, so each sync has to measure its keys instead of finding a
    // complete set and stopping early.
    d->dictionary->Clear();
  }
  SyncDesignDictionary(all);
  SyncDesignDictionary(designLevel, EDictionaryPreparation::kDesignLevelOnly);

  // Comparing the counts also catches a key that one way stores and the other does not, which the
  // named keys below might miss.
  ASSERT_EQ(all.dictionary->GetCount(), designLevel.dictionary->GetCount());
  for (const std::string name : {"CenterPointCount", "BlockCount", "FacFullFactors", "ReplicateCount", "BuildTime"})
    EXPECT_EQ(Text(designLevel, name), Text(all, name)) << name;
  EXPECT_EQ(Text(designLevel, "CenterPointCount"), "4");
  EXPECT_EQ(designLevel.GetPreanalysisDesignLevel()->usedRunCount, 13);
  EXPECT_EQ(all.GetPreanalysisDesignLevel()->usedRunCount, 13);
  EXPECT_EQ(all.GetPreanalysis(0)->usedRunCount, 13);
  // A count of 0 shows that the response's analysis was never prepared; the caller has to do so
  // before using it.
  EXPECT_EQ(designLevel.GetPreanalysis(0)->usedRunCount, 0);
}
