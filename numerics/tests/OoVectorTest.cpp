#include "numerics/OoVector.h"

#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<double> Values(const IRealArray& a) {
  std::vector<double> v;
  for (std::size_t i = 0; i < a.Size(); ++i) v.push_back(*a.ElementPtr(i));
  return v;
}

}  // namespace

TEST(OoVector, ConstructionFromCountAndFromViews) {
  EXPECT_TRUE(OoVector(0, 5.0).empty());
  EXPECT_EQ(Values(OoVector(3, 2.5)), (std::vector<double>{2.5, 2.5, 2.5}));

  OoColumnVector nothing;
  EXPECT_TRUE(OoVector(nothing).empty());
  EXPECT_EQ(nothing.DataOrNull(), nullptr);

  double storage[] = {1, 2, 3, 4};
  OoColumnVector view(storage, 4);
  OoVector copy(view);
  storage[0] = 9;  // the copy owns its elements
  EXPECT_EQ(Values(copy), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Values(view.SubVector(1, 2)), (std::vector<double>{2, 3}));
}

TEST(OoVector, OneInterfaceOverOwnedAndViewedElements) {
  OoVector v{1, 2, 3};
  const IRealArray& asArray = v;  // one IRealArray, no ambiguity
  const IVector& asVector = v;
  EXPECT_EQ(asArray.Size(), 3u);
  EXPECT_EQ(asVector.Data(), v.data());
  EXPECT_EQ(asArray.ElementPtr(2), v.data() + 2);
  OoVector empty;
  EXPECT_EQ(empty.DataOrNull(), nullptr);
}

TEST(OoColumnVector, AssignCopiesTheShorterLength) {
  double five[] = {1, 2, 3, 4, 5};
  double two[] = {7, 8};
  double target[] = {0, 0, 0};
  OoColumnVector into(target, 3);

  into.Assign(OoColumnVector(five, 5));
  EXPECT_EQ(Values(into), (std::vector<double>{1, 2, 3}));

  into.Assign(OoColumnVector(two, 2));
  EXPECT_EQ(Values(into), (std::vector<double>{7, 8, 3}));

  const double range[] = {4, 5, 6, 7};
  into.CopyFrom(range, range + 4);
  EXPECT_EQ(Values(into), (std::vector<double>{4, 5, 6}));
  into.CopyFrom(range + 3, range + 4);
  EXPECT_EQ(Values(into), (std::vector<double>{7, 5, 6}));
}

TEST(IVector, ElementwiseOperations) {
  struct Case {
    const char* name;
    std::function<void(IVector&)> apply;
    std::vector<double> expected;
  };
  const OoVector other{10, 20, 30, 40};  // longer than the vectors operated on
  const std::vector<Case> cases = {
      {"Scale", [](IVector& v) { v.Scale(3); }, {3, -6, 12}},
      {"Scale by 0", [](IVector& v) { v.Scale(0); }, {0, 0, 0}},
      {"DivideScalar", [](IVector& v) { v.DivideScalar(2); }, {0.5, -1, 2}},
      {"AddScalar", [](IVector& v) { v.AddScalar(1.5); }, {2.5, -0.5, 5.5}},
      {"SubtractScalar", [](IVector& v) { v.SubtractScalar(1); }, {0, -3, 3}},
      {"AddVector", [&](IVector& v) { v.AddVector(other); }, {11, 18, 34}},
      {"SubtractVector", [&](IVector& v) { v.SubtractVector(other); }, {-9, -22, -26}},
      {"MultiplyElements", [&](IVector& v) { v.MultiplyElements(other); }, {10, -40, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OoVector owned{1, -2, 4};
    c.apply(owned);
    EXPECT_EQ(Values(owned), c.expected);

    double storage[] = {1, -2, 4, 99};
    OoColumnVector view(storage, 3);
    c.apply(view);
    EXPECT_EQ(Values(view), c.expected);
    EXPECT_EQ(storage[3], 99);  // nothing beyond the view is touched
  }
}

TEST(IVector, OperationsOnEmptyVectorsDoNothing) {
  OoVector empty;
  OoColumnVector view;
  for (IVector* v : {static_cast<IVector*>(&empty), static_cast<IVector*>(&view)}) {
    v->Scale(2);
    v->DivideScalar(0);
    v->AddScalar(1);
    v->AddVector(OoVector{1});
    EXPECT_EQ(v->Size(), 0u);
    EXPECT_EQ(v->Mean(), 0.0);
    EXPECT_EQ(v->SumOfSquares(), 0.0);
    EXPECT_EQ(v->Dot(OoVector{1}), 0.0);
  }
  EXPECT_EQ(empty.Sum(), 0.0);
  EXPECT_EQ(view.Sum(), 0.0);
  EXPECT_EQ(view.Mean(), 0.0);
}

TEST(IVector, SumsMeansAndDotProducts) {
  OoVector v{1, 2, 3, 6};
  EXPECT_EQ(v.Sum(), 12.0);
  EXPECT_EQ(v.Mean(), 3.0);
  EXPECT_EQ(v.SumOfSquares(), 50.0);
  EXPECT_EQ(v.Dot(OoVector{4, 5, 6, 0}), 32.0);
  // The array's own forms stay reachable.
  EXPECT_EQ(v.Sum(true), 12.0);

  double storage[] = {2, 4, 9};
  OoColumnVector view(storage, 3);
  EXPECT_EQ(view.Sum(), 15.0);
  EXPECT_EQ(view.Mean(), 5.0);
  EXPECT_EQ(view.SumOfSquares(), 101.0);
  EXPECT_EQ(view.Dot(v), 37.0);

  double inf[] = {1, 2};
  OoColumnVector zeroDivided(inf, 2);
  zeroDivided.DivideScalar(0);
  EXPECT_TRUE(std::isinf(inf[0]));
}

TEST(OoVector, MultiplyMatrixByKind) {
  // A = [1 2; 3 4] stored by columns.
  OoMatrix a({{1, 3}, {2, 4}});
  const OoVector x{5, 6};

  struct Case {
    std::int32_t kind;
    bool transpose;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {OoMatrix::kGeneral, false, {17, 39}},    // A x
      {OoMatrix::kGeneral, true, {23, 34}},     // A' x
      {OoMatrix::kUpper, false, {17, 24}},      // [1 2; 0 4] x
      {OoMatrix::kUpper, true, {5, 34}},        // [1 0; 2 4] x
      {OoMatrix::kLower, false, {5, 39}},       // [1 0; 3 4] x
      {OoMatrix::kLower, true, {23, 24}},       // [1 3; 0 4] x
      {OoMatrix::kSymmetric, false, {17, 34}},  // [1 2; 2 4] x
      {OoMatrix::kSymmetric, true, {17, 34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.transpose ? " transposed" : ""));
    a.kind = c.kind;
    EXPECT_EQ(Values(OoVector::MultiplyMatrix(a, x, c.transpose)), c.expected);
  }

  // Rectangular general matrix: 3 x 2.
  OoMatrix b({{1, 0, 2}, {0, 1, 3}});
  EXPECT_EQ(Values(OoVector::MultiplyMatrix(b, OoVector{1, 1})), (std::vector<double>{1, 1, 5}));
  EXPECT_EQ(Values(OoVector::MultiplyMatrix(b, OoVector{1, 1, 1}, true)), (std::vector<double>{3, 4}));

  EXPECT_TRUE(OoVector::MultiplyMatrix(OoMatrix(0, 3), x).empty());
  EXPECT_THROW(OoVector::MultiplyMatrix(b, OoVector{1}), std::invalid_argument);
  b.kind = OoMatrix::kUpper;
  EXPECT_THROW(OoVector::MultiplyMatrix(b, OoVector{1, 1, 1}), std::invalid_argument);
}
