// Analysis traits of a response definition: made from given traits for a
// model kind, rebuilt, copied, and the design model taking the place of an
// empty model.
#include "factors/response/OoResponseInfo.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ResponseTraits : public ::testing::Test {
 protected:
  void SetUp() override { ClearModelCaches(true, true); }
  void TearDown() override { ClearModelCaches(true, true); }

  static std::unique_ptr<OoAnalysisTraits> Polynomial() {
    const OoFactorInfoList factors{std::make_shared<OoFactorInfo>(), std::make_shared<OoFactorInfo>()};
    auto traits = MakeAnalysisTraits(factors, nullptr, kModelKindPolynomial, -1, false);
    traits->SetDesignModelOrder(2);
    return traits;
  }
};

}  // namespace

TEST_F(ResponseTraits, EmptyModelTakesTheDesignModel) {
  const auto given = Polynomial();
  OoResponseInfo r;
  // Without traits an empty model stays empty.
  r.SetModel(OoUserModel());
  EXPECT_TRUE(r.GetModel().IsEmpty());
  EXPECT_EQ(r.GetTraitsDesignModel(), nullptr);

  r.SetAnalysisTraits(*given);
  ASSERT_NE(r.GetAnalysisTraits(), nullptr);
  EXPECT_NE(r.GetAnalysisTraits(), given.get());
  EXPECT_EQ(r.GetAnalysisTraits()->GetModelKind(), kModelKindPolynomial);
  EXPECT_EQ(r.GetAnalysisTraits()->GetDesignModelOrder(), 2);
  EXPECT_EQ(r.GetAnalysisTraits()->GetFactorCount(true), 2);

  const OoUserModel chosen("Intercept A");
  r.SetModel(chosen);
  EXPECT_TRUE(r.hasModel);
  r.SetModel(OoUserModel());
  EXPECT_FALSE(r.hasModel);
  ASSERT_NE(r.GetTraitsDesignModel(), nullptr);
  EXPECT_EQ(r.GetModel(), *r.GetTraitsDesignModel());
  EXPECT_FALSE(r.GetModel().IsEmpty());
}

TEST_F(ResponseTraits, RebuildForAnotherKindAndCopy) {
  OoResponseInfo r;
  r.RebuildAnalysisTraits(kModelKindFactorial);  // no traits: nothing
  EXPECT_EQ(r.GetAnalysisTraits(), nullptr);
  r.SetAnalysisTraitsOfKind(*Polynomial(), kModelKindFactorial);
  EXPECT_TRUE(r.GetAnalysisTraits()->IsFactorial());
  r.RebuildAnalysisTraits(kModelKindPolynomial);
  EXPECT_TRUE(r.GetAnalysisTraits()->IsPolynomial());
  EXPECT_EQ(r.GetAnalysisTraits()->GetDesignModelOrder(), 2);

  // A copy owns a clone; a source without traits leaves the target's.
  const OoResponseInfo copy(r);
  ASSERT_NE(copy.GetAnalysisTraits(), nullptr);
  EXPECT_NE(copy.GetAnalysisTraits(), r.GetAnalysisTraits());
  EXPECT_TRUE(copy.GetAnalysisTraits()->IsPolynomial());
  const OoAnalysisTraits* kept = r.GetAnalysisTraits();
  r = OoResponseInfo();
  EXPECT_EQ(r.GetAnalysisTraits(), kept);
}
