#pragma once
// OoFactor: a factor definition together with its run values, one double per
// run of the design (the array part). A run value is stored in the factor's
// default coding on its transformed scale: coded units for a numeric factor,
// the component's pseudo units for a mixture component, the level id for a
// categoric factor (a two-level categoric factor may also hold the coded
// settings -1 and +1 of a two-level design). The missing value marks an empty
// cell.
//
// The design owns its factors by shared pointer.
#include "factors/OoFactorInfo.h"
#include "foundation/OoFloatArray.h"

#include <memory>
#include <vector>

class OoFactor : public OoFactorInfo, public OoFloatArray {
 public:
  // A default definition with no runs.
  OoFactor() = default;
  // The definition with no runs.
  explicit OoFactor(const OoFactorInfo& definition) : OoFactorInfo(definition) {}
  // Definition (with a contrast matrix of its own) and run values.
  OoFactor(const OoFactor& other) : IRealArray(), OoFactorInfo(other), OoFloatArray(other) {}
  OoFactor& operator=(const OoFactor& other) {
    OoFactorInfo::operator=(other);
    OoFloatArray::operator=(other);
    return *this;
  }
  ~OoFactor() override = default;

  // The definition part alone.
  OoFactorInfo& Definition() { return *this; }
  const OoFactorInfo& Definition() const { return *this; }
  // The run values alone.
  OoFloatArray& RunValues() { return *this; }
  const OoFloatArray& RunValues() const { return *this; }
};

// SetMixtureTotal over the design's factors: the components of the given kind
// get the total and the two pseudo ranges of their lows and highs.
void SetMixtureTotal(std::vector<std::shared_ptr<OoFactor>> factors, double total, int kind);
