#pragma once
// OoDesirabilityFn: the overall desirability of an optimization, the
// importance-weighted geometric mean of the desirabilities of the criteria
// that carry goals. It reads the criteria list of the optimization that owns
// it (it never changes the list, only the penalties its evaluations leave in
// the criteria's goals).
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <vector>

class OoOptiCriterion;

class OoDesirabilityFn : public OoFn {
 public:
  // A function over the list, with no listed criteria (evaluates to 1).
  explicit OoDesirabilityFn(std::vector<OoOptiCriterion>& criteria);
  OoDesirabilityFn(const OoDesirabilityFn& other) = default;
  ~OoDesirabilityFn() override = default;

  std::string GetName() const override { return "Desirability Function"; }
  double Evaluate(const OoFloatArray& point) const override { return Product(point, true); }
  bool IsValid() const override { return true; }
  bool IsEmpty() const override { return false; }
  void Invalidate() override {}
  OoFn* Clone() const override { return new OoDesirabilityFn(*this); }
  double EvaluateWithoutIntervals(const OoFloatArray& point) const { return Product(point, false); }
  // D minus scale times the sum of the listed criteria's out-of-range penalties.
  double EvaluatePenalized(const OoFloatArray& point, double scale) const;

  // Lists the criteria that are included, have a valid model, a goal other
  // than none and are not factor criteria marked "not in any model"; each
  // gets exponent 1 ("equal to", "in range" without an interval) or
  // (importance + 1) / R.
  void Rebuild();
  // Lists nothing (D = 1) until the next Rebuild; the criteria list calls it
  // whenever criteria are added, removed or moved, since the listed positions
  // then no longer name the same criteria.
  void Clear() {
    listed.clear();
    exponents.clear();
  }
  const OoSortableArray<int>& GetListed() const { return listed; }
  const OoFloatArray& GetExponents() const { return exponents; }

 private:
  double Product(const OoFloatArray& point, bool withIntervals) const;

  std::vector<OoOptiCriterion>* criteria;
  OoSortableArray<int> listed;
  OoFloatArray exponents;
};
