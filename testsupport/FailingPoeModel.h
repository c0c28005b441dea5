#pragma once
// A propagation-of-error model whose every evaluation fails, as a damaged
// model would: whatever evaluates it over the runs (the optimization's
// criteria) meets "No variance at the point.".
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoPoeModel.h"

#include <stdexcept>

namespace testsupport {

class FailingPoeModel : public OoPoeModel {
 public:
  double Evaluate(const OoFloatArray& /*point*/) const override {
    throw std::runtime_error("No variance at the point.");
  }
  bool IsValid() const override { return true; }
  bool IsEmpty() const override { return false; }
  OoFn* Clone() const override { return new FailingPoeModel(*this); }
};

}  // namespace testsupport
