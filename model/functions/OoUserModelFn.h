#pragma once
// OoUserModelFn: a parameterized function that carries a term list (the
// model) over its factor space.
#include "model/functions/OoParameterizedFn.h"
#include "model/functions/OoUserModel.h"

class OoUserModelFn : public OoParameterizedFn {
 public:
  // An empty space, default units, an empty model.
  OoUserModelFn() = default;
  // The base copy plus a copy of the source's model.
  OoUserModelFn(const OoUserModelFn& other) = default;
  ~OoUserModelFn() override = default;

  // used sized to the space's factor count; with clear every bit false
  // first; then bit i set for every factor i some term uses.
  void GetUsedFactors(OoFactorBits& used, bool clear) const override;

  const OoUserModel& GetModel() const { return m_model; }
  OoUserModel& GetModel() { return m_model; }

 protected:
  OoUserModel m_model;
};
