// Queries and setters of the design: factor kinds and counts, responses by
// id, run fields, the analysis family, the reference point, free functions.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/filters/OoFactorFilter.h"
#include "model/space/OoAnalysisTraits.h"
#include "foundation/values/MissingValues.h"

#include <string>
#include <vector>

namespace {

// A design whose factors have the given kinds, with runs runs.
void WithKinds(OoDesign& d, const std::vector<int>& kinds, int runs = 2) {
  // The runs and one response are set up first. The kinds are then written straight into the
  // factors, so their other fields keep what SetSize gave them.
  d.SetRunCount(runs);
  d.SetSize(static_cast<int>(kinds.size()), 1);
  for (std::size_t i = 0; i < kinds.size(); ++i) d.GetFactor(static_cast<int>(i))->kind = kinds[i];
}

// Gives a factor the kind, limits and scales of a component. Writing the limits directly sidesteps
// SetNumericRange, which the tests use for numeric factors.
void MakeComponent(OoFactor& f, double low, double high) {
  f.kind = kFactorMixture;
  f.low = low;
  f.high = high;
  f.SetMixtureScales(1.0, 1.0, 1.0);
}

}  // namespace

// Held factors drop out of the counts unless the last argument asks for them: 3 of the 4 are free
// here.
TEST(OoDesignQueries, FactorCountsAndHeldFactors) {
  OoDesign d;
  WithKinds(d, {1, 1, 1, 1});
  d.GetFactor(2)->heldConstant = true;
  EXPECT_EQ(d.GetFactorCount(false), 3);
  EXPECT_EQ(d.GetFactorCount(true), 4);
  EXPECT_EQ(d.CountFactorsOfType(1, false, false), 3);
  EXPECT_EQ(d.CountFactorsOfType(1, false, true), 4);
  EXPECT_EQ(d.GetFactorShared(2).get(), d.GetFactor(2));
  // Index -1 stands for the block factor, which is not one of the counted factors.
  EXPECT_EQ(d.GetFactorShared(-1).get(), d.GetBlockFactor());

  std::vector<OoFactorInfo> infos;
  d.GetFactorInfos(infos, true);
  ASSERT_EQ(infos.size(), 4u);
  // With true, the infos report the factor as not held; with false, they pass on its actual flag.
  EXPECT_FALSE(infos[2].heldConstant);
  infos.clear();
  d.GetFactorInfos(infos, false);
  EXPECT_TRUE(infos[2].heldConstant);
}

// The answer depends on the ignored flags as well as on heldConstant.
TEST(OoDesignQueries, HeldConstantFactors) {
  OoDesign d;
  WithKinds(d, {1, 1});
  EXPECT_FALSE(d.HasFactorsHeldConstant());
  d.GetFactor(1)->heldConstant = true;
  EXPECT_TRUE(d.HasFactorsHeldConstant());
  d.GetFactor(1)->ignored = true;
  EXPECT_FALSE(d.HasFactorsHeldConstant());
  // Setting the flag on the block factor turns the answer back to true, although factor 1 is still
  // marked as ignored.
  d.GetBlockFactor()->ignored = true;
  EXPECT_TRUE(d.HasFactorsHeldConstant());
}

// The second argument moves discrete factors from kind 0 to kind 1. The two counts add up to 3
// either way: 2 + 1 with it, 1 + 2 without.
TEST(OoDesignQueries, DiscreteFactorsCountAsNumericOnRequest) {
  OoDesign d;
  WithKinds(d, {0, 1, 0});
  d.GetFactor(0)->subtype = kSubtypeDiscrete;
  EXPECT_EQ(d.CountFactorsOfType(1, true, true), 2);
  EXPECT_EQ(d.CountFactorsOfType(0, true, true), 1);
  EXPECT_EQ(d.CountFactorsOfType(1, false, true), 1);
  EXPECT_EQ(d.CountFactorsOfType(0, false, true), 2);
}

TEST(OoDesignQueries, KindsOfFactors) {
  struct Case {
    std::vector<int> kinds;
    // Categoric asks for factors of kind 0 alone, mixture for a component. Combined is true only
    // where components stand beside a process factor.
    bool categoric, mixture, process, numericOrMixture, combined;
  };
  // The pair {2, 3} and the triple {2, 3, 1} differ in the numeric factor alone, and that is what
  // makes the design a process and a combined one.
  const Case cases[] = {
      {{0, 0}, true, false, true, false, false},    {{1}, false, false, true, true, false},
      {{2, 2, 2}, false, true, false, true, false}, {{2, 3, 1}, false, true, true, true, true},
      {{2, 3}, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    OoDesign d;
    WithKinds(d, c.kinds);
    EXPECT_EQ(d.HasCategoricFactors(), c.categoric);
    EXPECT_EQ(d.HasMixtureComponents(), c.mixture);
    EXPECT_EQ(d.HasProcessFactors(), c.process);
    EXPECT_EQ(d.HasNumericOrMixtureFactors(), c.numericOrMixture);
    EXPECT_EQ(d.IsCombinedMixProcess(), c.combined);
  }
}

// A design can belong to several families at once: components alone satisfy 2 and 4, process
// factors satisfy 1 and 3.
TEST(OoDesignQueries, FactorsOfFamily) {
  OoDesign mixture;
  WithKinds(mixture, {2, 2, 2, 2});
  EXPECT_TRUE(mixture.HasFactorsOfFamily(4));
  EXPECT_TRUE(mixture.HasFactorsOfFamily(2));
  EXPECT_FALSE(mixture.HasFactorsOfFamily(3));
  // Having mixture groups takes the design out of family 4, although the kinds of its factors are
  // unchanged.
  mixture.mixtureGroups.resize(2);
  EXPECT_FALSE(mixture.HasFactorsOfFamily(4));
  EXPECT_FALSE(mixture.HasFactorsOfFamily(5));
  OoDesign process;
  WithKinds(process, {1, 0});
  EXPECT_TRUE(process.HasFactorsOfFamily(1));
  EXPECT_TRUE(process.HasFactorsOfFamily(3));
  EXPECT_FALSE(process.HasFactorsOfFamily(2));
  // A family number that the method does not know gives false and no error.
  EXPECT_FALSE(process.HasFactorsOfFamily(7));
}

// The static function maps the study type alone, while GetAnalysisFamily also looks at the
// factors, which can overrule the study.
TEST(OoDesignQueries, AnalysisFamily) {
  EXPECT_EQ(OoDesign::AnalysisFamilyOfStudy(4), 3);
  EXPECT_EQ(OoDesign::AnalysisFamilyOfStudy(1), 3);
  EXPECT_EQ(OoDesign::AnalysisFamilyOfStudy(3), 1);
  EXPECT_EQ(OoDesign::AnalysisFamilyOfStudy(2), 2);
  struct Case {
    std::vector<int> kinds;
    int study;
    int family;
  };
  // Study 3 maps to family 1, but two categoric factors make it 3, and components make it 2. Study
  // 4 maps to 3 and also becomes 2 with components. Without factors the study decides.
  const Case cases[] = {
      {{0, 0}, 3, 3}, {{0, 1}, 3, 1}, {{2, 2, 0}, 3, 2}, {{1, 1}, 4, 3}, {{2, 2}, 4, 2}, {{}, 3, 1}, {{}, 5, 2},
  };
  for (const Case& c : cases) {
    OoDesign d;
    WithKinds(d, c.kinds);
    d.studyType = c.study;
    EXPECT_EQ(d.GetAnalysisFamily(), c.family) << c.study << " " << c.kinds.size();
  }
  // Without factors or traits the study type alone counts: 1 leads to family 3, which is the
  // factorial one, and 3 leads to family 1.
  OoDesign factorial;
  factorial.studyType = 1;
  EXPECT_TRUE(factorial.IsFactorialFamily());
  factorial.studyType = 3;
  EXPECT_FALSE(factorial.IsFactorialFamily());
}

TEST(OoDesignQueries, LargestComponent) {
  OoDesign d;
  WithKinds(d, {1, 1, 1, 1});
  // The factors are all numeric so far, and -1 says that there is no component.
  EXPECT_EQ(d.GetLargestComponent(), -1);
  MakeComponent(*d.GetFactor(0), 0.0, 0.5);
  MakeComponent(*d.GetFactor(1), 0.0, 0.5 + 1e-9);  // a tie within 1e-8: the earlier wins
  EXPECT_EQ(d.GetLargestComponent(), 0);
  // 0.6 exceeds 0.5 by far more than the tolerance, so the later component wins this time.
  MakeComponent(*d.GetFactor(2), 0.0, 0.6);
  EXPECT_EQ(d.GetLargestComponent(), 2);
  EXPECT_EQ(d.GetComponentCount(true), 3);
  // A held component is counted only when the argument is true, so 3 becomes 2.
  d.GetFactor(2)->heldConstant = true;
  EXPECT_EQ(d.GetComponentCount(false), 2);
}

// The arguments are run, factor and value, then whether the run is a row index (else a run order),
// then whether the value is coded (else in display units).
TEST(OoDesignQueries, SetFactorValueFlagsOnlyARealChange) {
  OoDesign d;
  WithKinds(d, {1, 1}, 4);
  // The returned pointer leads to the value as stored.
  double* stored = d.SetFactorValue(1, 0, 0.5, true, true);
  EXPECT_EQ(*stored, 0.5);
  EXPECT_EQ((*d.GetFactor(0))[1], 0.5);
  EXPECT_TRUE(d.valuesChanged);
  // Cleared so that writing the same 0.5 again can show that an equal value does not count as a
  // change.
  d.valuesChanged = false;
  d.SetFactorValue(1, 0, 0.5, true, true);
  EXPECT_FALSE(d.valuesChanged);

  // A run order addresses the row that carries it.
  d.SetRunOrder(3, 0);
  // Rows 0 and 3 have now swapped run orders, so run order 0 leads to row 3, where the value is
  // expected.
  d.SetRunOrder(0, 3);
  d.SetFactorValue(0, 1, -1.0, false, true);
  EXPECT_EQ((*d.GetFactor(1))[3], -1.0);

  // Display units go through the factor's filter: actual 15 on 10 .. 20 is coded 0.
  d.GetFactor(1)->SetNumericRange(10.0, 20.0);
  OoDisplaySettingsScope scope;
  SetProcessDisplayCoding(kCodingActual);
  d.SetFactorValue(2, 1, 15.0, true, false);
  EXPECT_NEAR((*d.GetFactor(1))[2], 0.0, 1e-12);

  EXPECT_THROW(d.SetFactorValue(4, 0, 1.0, true, true), std::out_of_range);
  // Unlike GetFactorShared, this setter does not take -1 for the block factor; it throws as it
  // does for a factor or run past the end.
  EXPECT_THROW(d.SetFactorValue(0, -1, 1.0, true, true), std::out_of_range);
  EXPECT_THROW(d.SetFactorValue(0, 2, 1.0, true, true), std::out_of_range);
}

// Position and id are different things here: the response at position 0 has id 4, the one at
// position 1 has id 1.
TEST(OoDesignQueries, ResponsesById) {
  OoDesign d;
  WithKinds(d, {1}, 3);
  d.InsertResponses(1, 1, false);
  d.GetResponse(0)->index = 4;
  EXPECT_EQ(d.GetResponseIndex(1), 1);
  // Id 0 was in use until it was overwritten with 4; the lookup must go by the present ids and
  // return -1.
  EXPECT_EQ(d.GetResponseIndex(0), -1);
  EXPECT_EQ(d.GetResponseById(4), d.GetResponse(0));
  EXPECT_EQ(d.GetResponseById(-1), d.designResponse.get());
  // An unknown id yields the design response here, while FindResponseById and GetResponseShared
  // return null. A caller must pick the one whose fallback it can handle.
  EXPECT_EQ(d.GetResponseById(7), d.designResponse.get());
  EXPECT_EQ(d.GetResponseById(1), d.GetResponse(1));
  EXPECT_EQ(d.FindResponseById(7), nullptr);
  EXPECT_EQ(d.GetResponseShared(7), nullptr);
  EXPECT_EQ(d.GetResponseShared(4).get(), d.GetResponse(0));
  EXPECT_EQ(d.GetResponseInfoShared(1).get(), static_cast<OoResponseInfo*>(d.GetResponse(1)));

  EXPECT_FALSE(d.HasTransformedResponses());
  OoTransform sqrtTransform;
  sqrtTransform.kind = kTransformSquareRoot;
  // For this response, 1 is both the id and the position.
  d.SetResponseTransform(1, sqrtTransform);
  EXPECT_EQ(d.GetResponse(1)->GetTransform().kind, kTransformSquareRoot);
  EXPECT_TRUE(d.HasTransformedResponses());

  OoResponse source;
  source.name = "Yield";
  // Three values, one for each run, so that the response still fits the design after it is taken
  // over.
  source.assign(3, 7.0);
  // Takes over the values as well as the name.
  d.SetResponseInfo(0, source);
  EXPECT_EQ(d.GetResponse(0)->name, "Yield");
  EXPECT_EQ((*d.GetResponse(0))[2], 7.0);
}

TEST(OoDesignQueries, RunFields) {
  OoDesign d;
  WithKinds(d, {1, 1}, 3);
  (*d.GetFactor(0))[1] = 0.25;
  (*d.GetFactor(1))[1] = -1.0;
  OoFloatArray values;
  EXPECT_TRUE(d.GetRunFactorValues(1, values));
  EXPECT_EQ(values, (OoFloatArray{0.25, -1.0}));
  // An index equal to the run count, or a negative one, is reported by the return value and does
  // not throw.
  EXPECT_FALSE(d.GetRunFactorValues(3, values));
  EXPECT_FALSE(d.GetRunFactorValues(-1, values));

  d.SetRunComment(2, "late");
  EXPECT_EQ(d.GetRunComment(2), "late");
  // Hands a run its own comment. The text must survive even if the argument refers to the stored
  // string itself.
  d.SetRunComment(2, d.GetRunComment(2));
  EXPECT_EQ(d.GetRunComment(2), "late");
  d.SetBuildPointType(0, kBuildPointCenter);
  EXPECT_EQ(d.GetBuildPointType(0), kBuildPointCenter);

  EXPECT_FALSE(d.HasIgnoredRuns());
  EXPECT_FALSE(d.HasVerificationRuns());
  // The two statuses are asked for separately: an ignored run is not a verification run, nor the
  // reverse.
  d.GetRuns()[0].rowStatus = kRowIgnored;
  d.GetRuns()[1].rowStatus = kRowVerification;
  EXPECT_TRUE(d.HasIgnoredRuns());
  EXPECT_TRUE(d.HasVerificationRuns());

  d.SetRunOrder(0, 2);
  d.SetRunOrder(2, 0);
  OoPreanalysis record;
  // The record lists rows, and the method translates them to run orders: row 2 has order 0 and row
  // 0 has order 2, giving {0, 2}.
  record.usedRuns = {2, 0};
  OoIndex orders;
  d.GetUsedRunOrders(orders, record);
  EXPECT_EQ(orders, (OoIndex{0, 2}));
}

TEST(OoDesignQueries, ExtraConstraints) {
  OoDesign d;
  WithKinds(d, {2, 2, 1});
  // Four constraints on this design of two components and a numeric factor do not yet count as
  // extra; the fifth does.
  std::vector<OoConstraint> list(4);
  d.SetConstraints(list);
  EXPECT_TRUE(d.HasConstraints());
  EXPECT_FALSE(d.HasExtraConstraints());
  list.resize(5);
  d.SetConstraints(list);
  EXPECT_TRUE(d.HasExtraConstraints());
  // With a mixture group present the answer is false, even though the five constraints are still
  // there.
  d.mixtureGroups.resize(1);
  EXPECT_FALSE(d.HasExtraConstraints());
}

// The stored point has one value per factor, held ones included. How the input is read depends on
// its length.
TEST(OoDesignQueries, ReferencePoint) {
  OoDesign d;
  WithKinds(d, {1, 1, 1, 1});
  d.GetFactor(1)->heldConstant = true;
  // A list of another length than the factor count is dealt out to the free factors in turn: 0.5
  // to factor 0, -0.5 to factor 2. The held factor and the one left over get 0.
  d.SetReferencePoint(OoFloatArray{0.5, -0.5});
  EXPECT_EQ(d.referencePoint, (OoFloatArray{0.5, 0.0, -0.5, 0.0}));
  OoFloatArray out;
  // Passing false leaves out the held factor 1, so three of the four stored values come back.
  d.GetReferencePoint(out, false);
  EXPECT_EQ(out, (OoFloatArray{0.5, -0.5, 0.0}));
  d.GetReferencePoint(out, true);
  EXPECT_EQ(out, (OoFloatArray{0.5, 0.0, -0.5, 0.0}));

  // Exactly as many values as factors: each is stored at its own place, and the held factor gets
  // its 2.0 too.
  d.SetReferencePoint(OoFloatArray{1.0, 2.0, 3.0, 4.0});
  EXPECT_EQ(d.referencePoint, (OoFloatArray{1.0, 2.0, 3.0, 4.0}));
  // An empty list clears the point instead of filling it with zeros.
  d.SetReferencePoint(OoFloatArray{});
  EXPECT_TRUE(d.referencePoint.empty());
  // Five values do not match four factors, so the free factors take the first three, the held one
  // gets 0, and 4.0 and 5.0 are dropped.
  d.SetReferencePoint(OoFloatArray{1.0, 2.0, 3.0, 4.0, 5.0});
  EXPECT_EQ(d.referencePoint, (OoFloatArray{1.0, 0.0, 2.0, 3.0}));
}

TEST(OoDesignQueries, LessByDesignId) {
  OoDesignPointInfo a, b;
  a.designId = 3;
  b.designId = 5;
  EXPECT_TRUE(LessByDesignId(a, b));
  EXPECT_FALSE(LessByDesignId(b, a));
  // Equal ids must give false, as the standard sorting functions require a strict order.
  EXPECT_FALSE(LessByDesignId(a, a));
  a.designId = kMissingShort;
  EXPECT_TRUE(LessByDesignId(a, b));
  // Below the range of a 16-bit short. The missing id still comes first, so it is treated apart
  // and not compared as a number.
  b.designId = -40000;
  EXPECT_TRUE(LessByDesignId(a, b));
}

TEST(OoDesignQueries, FormatByFilter) {
  OoFactor f;
  f.SetNumericRange(10.0, 20.0);
  f.SetFormat(OoFormat::General());
  OoDisplaySettingsScope scope;
  SetProcessDisplayCoding(kCodingActual);
  std::string text;
  const std::string& out = FormatByFilter(f.MakeFilter(), text, 0.0);
  // The returned reference is the caller's own buffer, so the result lives only as long as that
  // string.
  EXPECT_EQ(&out, &text);
  EXPECT_EQ(text, f.MakeFilter()->FormatValue(0.0));
  EXPECT_FALSE(text.empty());
}

TEST(OoDesignQueries, FactorLevelsAndInfos) {
  OoDesign d;
  WithKinds(d, {1, 1}, 2);
  // An empty list of inner values leaves the two end levels, 10 and 30. Adding 20 makes three, and
  // removing it by value makes two again.
  d.GetFactor(0)->MakeDiscrete(10.0, 30.0, OoFloatArray{});
  d.AddFactorLevel(0, 20.0);
  EXPECT_EQ(d.GetFactor(0)->levels.Count(), 3);
  d.RemoveFactorLevel(0, 20.0);
  EXPECT_EQ(d.GetFactor(0)->levels.Count(), 2);

  OoFactor source;
  source.name = "Pressure";
  source.assign(2, 0.5);
  d.SetFactorInfo(1, source);
  EXPECT_EQ(d.GetFactor(1)->name, "Pressure");
  EXPECT_EQ((*d.GetFactor(1))[1], 0.5);
  // As with GetFactorShared, index -1 addresses the block factor.
  d.SetFactorInfo(-1, source);
  EXPECT_EQ(d.GetBlockFactor()->name, "Pressure");
}

// Once analysis traits are set they decide the family, ahead of the study type and the factors.
TEST(OoDesignQueries, TraitsDecideTheFamily) {
  OoDesign d;
  WithKinds(d, {0, 0});
  d.studyType = 3;
  EXPECT_EQ(d.GetAnalysisFamily(), 3);
  // Two categoric factors alone would give family 3; the traits made for family 1 overrule that.
  // The shared_ptr takes ownership of the new traits object.
  d.SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(d.MakeAnalysisTraits(1, -1)));
  ASSERT_NE(d.GetAnalysisTraits(), nullptr);
  EXPECT_EQ(d.GetAnalysisFamily(), 1);
  EXPECT_FALSE(d.IsFactorialFamily());
  d.SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(d.MakeAnalysisTraits(3, -1)));
  EXPECT_EQ(d.GetAnalysisFamily(), 3);
  EXPECT_TRUE(d.IsFactorialFamily());
}

TEST(OoDesignQueries, AcceptsModelsOfItsFreeFactors) {
  OoDesign d;
  WithKinds(d, {kFactorNumeric, kFactorNumeric, kFactorNumeric});
  // A held factor cannot appear in a model, so only the first two letters are open to the cases
  // below.
  d.GetFactor(2)->heldConstant = true;
  struct Case {
    const char* model;
    bool accepted;
  };
  const Case cases[] = {
      {"Intercept A B AB", true},
      {"A B", true},
      {"Intercept", true},
      {"A B C", false},  // C is held constant
      {"A AC", false},   // so is any term with C
      {"A D", false},    // no factor D
  };
  for (const Case& c : cases) EXPECT_EQ(d.AcceptsModel(OoUserModel(c.model)), c.accepted) << c.model;
  OoDesign empty;
  WithKinds(empty, {});
  EXPECT_TRUE(empty.AcceptsModel(OoUserModel("Intercept")));
  // Without factors, only a model with nothing but the intercept is accepted.
  EXPECT_FALSE(empty.AcceptsModel(OoUserModel("A")));
}
