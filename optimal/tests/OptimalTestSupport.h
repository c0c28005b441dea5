#pragma once
// Helpers shared by the optimal tests.
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoValue.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cstddef>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace optimal_test {

inline OoConstraint AtLeast(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtLeast(limit);
  return k;
}
inline OoConstraint AtMost(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetAtMost(limit);
  return k;
}
inline OoConstraint EqualTo(std::initializer_list<double> c, double limit) {
  OoConstraint k(c);
  k.SetEqualTo(limit);
  return k;
}

// x_i >= low_i and x_i <= high_i for every component, in that order.
inline std::vector<OoConstraint> BoundConstraints(const OoFloatArray& low, const OoFloatArray& high) {
  std::vector<OoConstraint> list;
  AppendRangeBounds(list, low, high);
  return list;
}

// A math preference set for one test and put back afterwards.
class ScopedMathPref {
 public:
  ScopedMathPref(std::size_t index, int value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, OoValue(value));
  }
  ~ScopedMathPref() { GetMathPrefs().SetValue(m_index, m_saved); }
  ScopedMathPref(const ScopedMathPref&) = delete;
  ScopedMathPref& operator=(const ScopedMathPref&) = delete;

 private:
  std::size_t m_index;
  OoValue m_saved;
};

// A criterion whose coordinate changes are worth what `worth` says for the
// new value (the invalid value for values it does not list); keeping a value
// is worth noChange, every other move is invalid.
class LevelCriterion : public OoOptimalityCriterion {
 public:
  explicit LevelCriterion(double noChange = 0.0) : m_noChange(noChange) {}
  double Evaluate(const OoWorkMatrix&, bool) override { return 3.0; }
  double TwoRowExchangeValue(const OoWorkMatrix&, int, int, const arma::vec&, const arma::vec&) override {
    return kInvalidCriterionValue;
  }
  double CoordinateChangeValue(const OoWorkMatrix&, double value, int, int) override {
    const auto found = worth.find(value);
    return found == worth.end() ? kInvalidCriterionValue : found->second;
  }
  double ExchangeValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int, int, int) override {
    return kInvalidCriterionValue;
  }
  double RemovalValue(const OoWorkMatrix&, int) override { return kInvalidCriterionValue; }
  double AdditionValue(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int, std::int64_t) override {
    return kInvalidCriterionValue;
  }
  double NoChangeValue() const override { return m_noChange; }
  int GetKind() const override { return kCriterionD; }
  std::unique_ptr<OoOptimalityCriterion> Clone() const override { return std::make_unique<LevelCriterion>(*this); }
  bool Refresh(const OoWorkMatrix&, bool) override { return false; }
  void OnRowAdded(const OoWorkMatrix&, const arma::vec&) override {}
  void OnRowRemoved(const OoWorkMatrix&, const arma::vec&, int) override {}
  void OnRowChanged(const OoWorkMatrix&, const arma::vec&, const arma::vec&, int) override {}

  std::map<double, double> worth;

 private:
  double m_noChange;
};

}  // namespace optimal_test
