#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/OptimizationChunks.h"
#include "document/tests/ChunkBytes.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"

using namespace chunkbytes;
using testsupport::DesignBuilder;

namespace {

// Three numeric factors and two responses with 8 runs, criteria built.
OoDesign& ProcessDesign(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  std::vector<double> first, second;
  for (int r = 0; r < 8; ++r) {
    rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0});
    first.push_back(10.0 + r);
    second.push_back(20.0 + r);
  }
  DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Rows(rows)
      .Responses(2)
      .ResponseValues(0, first)
      .ResponseValues(1, second)
      .Build();
  d.GetOptimization()->RebuildCriteria(true);
  return d;
}

OoOptiCriterion* Find(OoDesign& d, int kind, int index) {
  for (OoOptiCriterion& c : d.GetOptimization()->GetCriteria())
    if (c.GetKind() == kind && c.GetIndex() == index) return &c;
  return nullptr;
}

// The MODL size and whether the numbered criterion chunk exists.
int CriterionCount(const std::string& bytes, int header, int version, int& lastPresent) {
  int size = 0;
  ReadRecord(bytes, header, version, [&](OoChunkFile& f) {
    OoChunkEntry opti;
    opti.tag = "OPTI";
    ASSERT_TRUE(f.OpenChunk(opti));
    OoChunkEntry modl;
    modl.tag = "MODL";
    ASSERT_TRUE(f.OpenChunk(modl));
    std::int16_t count = 0;
    f.ReadShort("size", count);
    size = count;
    lastPresent = -1;
    for (int i = 0; i < 12; ++i) {
      OoChunkEntry m;
      m.tag = OoChunkTag(i < 10 ? "M00" + std::to_string(i) : "M0" + std::to_string(i));
      if (f.OpenChunk(m)) {
        lastPresent = i;
        f.CloseChunk();
      }
    }
  });
  return size;
}

std::string CriterionChunk(int kind, int index, std::initializer_list<std::string> rest, const char* tag = "M000") {
  std::string payload =
      Short("mtyp", static_cast<std::int16_t>(kind)) + Short("omid", static_cast<std::int16_t>(index));
  for (const std::string& leaf : rest) payload += leaf;
  return Chunk(tag, payload);
}

std::string Opti(int count, std::initializer_list<std::string> criteria) {
  std::string payload = Short("size", static_cast<std::int16_t>(count));
  for (const std::string& c : criteria) payload += c;
  return Outer({Chunk("OPTI", {Chunk("MODL", payload)})});
}

}  // namespace

// ---------------------------------------------------------------- optimization

TEST(OptimizationChunksTest, CriterionChunksPerFormat) {
  OoDesign d;
  ProcessDesign(d);
  // 3 factors, then response, POE and (from format 8 on) standard error of
  // each of the two responses.
  for (const auto& [version, expected] : {std::pair{8, 9}, std::pair{7, 7}, std::pair{6, 7}}) {
    const int header = version == 6 ? 12 : 8;
    const std::string bytes = WriteRecord(header, version, [&](OoChunkFile& f) { WriteOptimization(f, d); });
    int last = 0;
    EXPECT_EQ(CriterionCount(bytes, header, version, last), expected) << version;
    EXPECT_EQ(last, expected - 1) << version;
  }
}

TEST(OptimizationChunksTest, CriterionChunkSizes) {
  OoDesign d;
  ProcessDesign(d);
  const int id = d.GetResponseId(0);
  // Ten short leaves of 10 bytes, seven doubles of 16, the bool of 9 and the
  // header of 8: 229; an interval adds "omal" and "ompp", 32 more.
  EXPECT_EQ(WriteBare(8, 8, [&](OoChunkFile& f) { WriteCriterion(f, "M003", d, kCriterionResponse, id); }).size(),
            229u);
  OoOptiGoal goal = Find(d, kCriterionResponse, id)->GetDisplayGoal();
  goal.SetIntervalType(2);
  goal.SetIntervalFlag(1);
  ASSERT_TRUE(d.GetOptimization()->SetCriterionActive(kCriterionResponse, id, false, goal));
  EXPECT_EQ(WriteBare(8, 8, [&](OoChunkFile& f) { WriteCriterion(f, "M003", d, kCriterionResponse, id); }).size(),
            261u);
}

TEST(OptimizationChunksTest, GoalsRoundTrip) {
  for (const int header : {8, 12}) {
    OoDesign d;
    ProcessDesign(d);
    const int id = d.GetResponseId(1);
    OoOptiGoal goal = Find(d, kCriterionResponse, id)->GetDisplayGoal();
    goal.SetKind(kGoalMaximize);
    goal.SetLimits(21.0, 26.5);
    goal.SetWeights(1.0, 3.0);
    goal.SetImportance(4);
    goal.SetIntervalType(3);
    goal.SetIntervalFlag(1);
    goal.SetAlpha(0.1);
    goal.SetToleranceProportion(0.95);
    ASSERT_TRUE(d.GetOptimization()->SetCriterionActive(kCriterionResponse, id, false, goal));
    OoOptiGoal factor = Find(d, kCriterionFactor, 1)->GetDisplayGoal();
    factor.SetKind(kGoalTarget);
    factor.SetTargetValue(0.5);
    ASSERT_TRUE(d.GetOptimization()->SetCriterionActive(kCriterionFactor, 1, false, factor));
    const OoOptiGoal writtenFactor = Find(d, kCriterionFactor, 1)->GetDisplayGoal();

    const std::string bytes = WriteRecord(header, 8, [&](OoChunkFile& f) { WriteOptimization(f, d); });
    ReadRecord(bytes, header, 8, [&](OoChunkFile& f) { ReadOptimization(f, d); });
    const OoOptiGoal& read = Find(d, kCriterionResponse, id)->GetDisplayGoal();
    EXPECT_EQ(read.GetKind(), kGoalMaximize);
    EXPECT_EQ(read.GetLimits(), OoFloatRange(21.0, 26.5));
    EXPECT_EQ(read.GetWeights(), std::make_pair(1.0, 3.0));
    EXPECT_EQ(read.GetImportance(), 4);
    EXPECT_EQ(read.GetIntervalType(), 3);
    EXPECT_TRUE(read.UsesInterval());
    EXPECT_EQ(read.GetAlpha(), 0.1);
    EXPECT_EQ(read.GetToleranceProportion(), 0.95);
    const OoOptiGoal& readFactor = Find(d, kCriterionFactor, 1)->GetDisplayGoal();
    EXPECT_EQ(readFactor.GetKind(), kGoalTarget);
    EXPECT_EQ(readFactor.GetTargetValue(), writtenFactor.GetTargetValue());
    EXPECT_EQ(readFactor.GetLimits(), writtenFactor.GetLimits());
    // The other response was written as it was built.
    EXPECT_EQ(Find(d, kCriterionResponse, d.GetResponseId(0))->GetDisplayGoal().GetKind(), kGoalNone);
  }
}

TEST(OptimizationChunksTest, ChunkWithoutIntervalKeepsThePreviousAlphaAndProportion) {
  OoDesign d;
  ProcessDesign(d);
  const int id = d.GetResponseId(0);
  const std::string bytes =
      Opti(2, {CriterionChunk(kCriterionResponse, id,
                              {Short("omui", 1), Short("omin", 3), Double("omal", 0.2), Double("ompp", 0.8)}, "M000"),
               CriterionChunk(kCriterionPoe, id, {Short("omin", 0), Short("goal", kGoalMinimize)}, "M001")});
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadOptimization(f, d); });
  const OoOptiGoal& poe = Find(d, kCriterionPoe, id)->GetDisplayGoal();
  EXPECT_EQ(poe.GetKind(), kGoalMinimize);
  EXPECT_EQ(poe.GetAlpha(), 0.2);
  EXPECT_EQ(poe.GetToleranceProportion(), 0.8);
}

TEST(OptimizationChunksTest, CategoricFactorLimitsFitTheLevels) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyFactorial).Categoric(1, 3).Responses(1).Runs(3).Build();
  d.GetOptimization()->RebuildCriteria(true);
  ASSERT_NE(Find(d, kCriterionFactor, 0), nullptr);
  // Coded high of three levels: two contrasts.
  ASSERT_EQ(d.GetFactor(0)->GetCodedHigh(), 2.0);
  const std::string bytes = Opti(
      1, {CriterionChunk(kCriterionFactor, 0,
                         {Short("goal", kGoalInRange), Short("gtyp", 1), Double("glow", -1.0), Double("ghig", 0.0)})});
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadOptimization(f, d); });
  const OoOptiGoal& goal = Find(d, kCriterionFactor, 0)->GetGoal();
  EXPECT_EQ(goal.GetLimits().low, 0.0);
  EXPECT_GE(goal.GetLimits().high, 2.0);
  EXPECT_EQ(goal.IsNumeric(), 0);
}

TEST(OptimizationChunksTest, NumericLimitNearTheCodedBoundSnapsToIt) {
  OoDesign d;
  ProcessDesign(d);
  // In coded units: -1 - 5e-12 is within the relative 3e-12 of -1 (5e-12 / 2
  // < 3e-12) and is no coding snap (beyond 3e-12 absolute); 1 stays 1.
  const double low = -1.0 - 5e-12;
  const std::string bytes = Opti(1, {CriterionChunk(kCriterionFactor, 0,
                                                    {Short("goal", kGoalInRange), Short("gtyp", 1), Double("glow", low),
                                                     Double("ghig", 1.0), Short("fcod", 1)})});
  ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadOptimization(f, d); });
  EXPECT_EQ(Find(d, kCriterionFactor, 0)->GetGoal().GetLimits(), OoFloatRange(-1.0, 1.0));
}

// ---------------------------------------------------------------- mixture groups

namespace {

OoMixtureGroup Group(std::vector<int> components, double total, int slack, int order) {
  OoMixtureGroup g;
  for (const int c : components) {
    g.components.push_back(c);
    g.coefficients.push_back(1.0);
  }
  g.total = total;
  g.majorComponent = slack;
  g.modelOrder = order;
  return g;
}

}  // namespace

TEST(OptimizationChunksTest, MixtureGroupsReadBackInOrder) {
  OoDesign d;
  DesignBuilder(d).Mixture(6).Build();
  const std::vector<OoMixtureGroup> groups = {Group({0, 1, 2}, 0.6, 2, 2), Group({3, 4, 5}, 0.4, -1, 3),
                                              Group({1, 2}, 0.0, 1, 2)};
  for (const int header : {8, 12}) {
    const std::string bytes = WriteRecord(header, 8, [&](OoChunkFile& f) { WriteMixtureGroups(f, "MCON", groups); });
    std::vector<OoMixtureGroup> read = {Group({5}, 1.0, -1, 1)};
    ReadRecord(bytes, header, 8, [&](OoChunkFile& f) { ReadMixtureGroups(f, "MCON", read, d); });
    // The group of total 0 is dropped on reading.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], groups[0]);
    EXPECT_EQ(read[1], groups[1]);
  }
}

TEST(OptimizationChunksTest, DroppedGroupsAreNotWritten) {
  OoMixtureGroup dropped = Group({0, 1}, 1.0, -1, 2);
  dropped.totalIsFactor = true;
  // "size" 0 alone.
  EXPECT_EQ(WriteBare(8, 8, [&](OoChunkFile& f) { WriteMixtureGroups(f, "MCON", {dropped}); }),
            Chunk("MCON", {Short("size", 0)}));
}

// ---------------------------------------------------------------- response traits

TEST(OptimizationChunksTest, SlackBeyondTheComponentsIsTheLastComponent) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Mixture(4).Responses(1).Build();
  ASSERT_EQ(d.GetAnalysisFamily(), kModelKindScheffe);
  // A format 6 chunk: p and s only; the family 2 with a slack gives kind 5.
  ReadRecord(Outer({Chunk("RTRT", {Short("p000", 0), Short("s000", 7)})}), 8, 6,
             [&](OoChunkFile& f) { ReadResponseTraits(f, d); });
  const OoAnalysisTraits* traits = d.GetResponse(0)->GetAnalysisTraits();
  ASSERT_NE(traits, nullptr);
  EXPECT_EQ(traits->GetSlackComponent(), 3);
  EXPECT_EQ(traits->GetModelKind(), kModelKindSlack);
}

TEST(OptimizationChunksTest, ResponseTraitsRoundTrip) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Mixture(4).Responses(2).Build();
  std::unique_ptr<OoAnalysisTraits> polynomial = d.MakeAnalysisTraits(kModelKindScheffe, -1);
  d.GetResponse(0)->SetAnalysisTraits(*polynomial);
  d.GetResponse(0)->traits->SetUseStoredDesignModel(true);
  d.GetResponse(0)->traits->SetComponentGroups({Group({0, 1}, 0.5, -1, 2), Group({2, 3}, 0.5, 3, 2)});
  d.GetResponse(1)->SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindSlack, 2));

  for (const int version : {8, 6}) {
    const int header = version == 6 ? 12 : 8;
    const std::string bytes = WriteRecord(header, version, [&](OoChunkFile& f) { WriteResponseTraits(f, d); });
    OoDesign read;
    DesignBuilder(read).Study(kStudyMixture).Mixture(4).Responses(2).Build();
    ReadRecord(bytes, header, version, [&](OoChunkFile& f) { ReadResponseTraits(f, read); });
    const OoAnalysisTraits& first = *read.GetResponse(0)->GetAnalysisTraits();
    const OoAnalysisTraits& second = *read.GetResponse(1)->GetAnalysisTraits();
    EXPECT_EQ(second.GetModelKind(), kModelKindSlack) << version;
    EXPECT_EQ(second.GetSlackComponent(), 2) << version;
    if (version == 8) {
      EXPECT_EQ(first.GetModelKind(), kModelKindScheffe);
      EXPECT_TRUE(first.GetUseStoredDesignModel());
      ASSERT_EQ(first.GetComponentGroups().size(), 2u);
      EXPECT_EQ(first.GetComponentGroups()[1], Group({2, 3}, 0.5, 3, 2));
      EXPECT_TRUE(first.HasFreeGroups());
    } else {
      // p and s only: the family without a slack component, no groups.
      EXPECT_EQ(first.GetModelKind(), read.GetAnalysisFamily());
      EXPECT_FALSE(first.GetUseStoredDesignModel());
      EXPECT_TRUE(first.GetComponentGroups().empty());
    }
  }
}

// ---------------------------------------------------------------- damaged chunks

TEST(OptimizationChunksTest, DamagedChunksAreRefused) {
  OoDesign process;
  ProcessDesign(process);
  OoDesign mixture;
  DesignBuilder(mixture).Study(kStudyMixture).Mixture(3).Responses(1).Build();
  auto opti = [&](const std::string& bytes) {
    return FileErrorOf([&] { ReadRecord(bytes, 8, 8, [&](OoChunkFile& f) { ReadOptimization(f, process); }); });
  };
  auto groups = [&](const std::string& mcon) {
    return FileErrorOf([&] {
      std::vector<OoMixtureGroup> list;
      ReadRecord(Outer({mcon}), 8, 8, [&](OoChunkFile& f) { ReadMixtureGroups(f, "MCON", list, mixture); });
    });
  };
  auto traits = [&](const std::string& rtrt) {
    return FileErrorOf(
        [&] { ReadRecord(Outer({rtrt}), 8, 8, [&](OoChunkFile& f) { ReadResponseTraits(f, mixture); }); });
  };
  const std::string group = Short("size", 1) + Short("mc00", 0) + Double("mcof", 1.0) + Double("mtot", 1.0);
  struct Case {
    const char* what;
    int code;
    int actual;
  };
  const Case cases[] = {
      {"goal kind 9", -11, opti(Opti(1, {CriterionChunk(1, 0, {Short("goal", 9)})}))},
      {"fcod 7", -11, opti(Opti(1, {CriterionChunk(0, 0, {Short("fcod", 7)})}))},
      {"criterion kind 8", -11, opti(Opti(1, {CriterionChunk(8, 0, {})}))},
      {"M001 missing", -10, opti(Opti(2, {CriterionChunk(0, 0, {})}))},
      {"MODL size -1", -10, opti(Opti(-1, {}))},
      {"MCON group count 5 for 3 components", -11,
       groups(Chunk("MCON", {Short("size", 5), group, group, group, group, group}))},
      {"MCON group count -1", -10, groups(Chunk("MCON", {Short("size", -1)}))},
      {"MCON component 3 of 3 factors", -11,
       groups(Chunk("MCON", {Short("size", 1), Short("size", 1), Short("mc00", 3), Double("mtot", 1.0)}))},
      {"MCON component count beyond the chunk", -10, groups(Chunk("MCON", {Short("size", 1), Short("size", 3000)}))},
      {"traits kind 9", -11, traits(Chunk("RTRT", {Short("p000", 0), Short("s000", -1), Short("t000", 9)}))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.code) << c.what;
}

TEST(OptimizationChunksTest, WriterLimits) {
  OoMixtureGroup big;
  big.components.resize(32768);
  try {
    WriteRecord(8, 8, [&](OoChunkFile& f) { WriteMixtureGroups(f, "MCON", {big}); });
    FAIL();
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Too many components.");
  }
}
