#pragma once
// OoParameterizedFn: a function bound to its own factor space and to two unit
// systems: the units in which the model is evaluated (modelUnits) and those in
// which callers pass points (inputUnits). Implementations convert a point
// from inputUnits to modelUnits whenever the two differ in any field.
#include "factors/factor/FactorCodings.h"
#include "factors/filters/OoFn.h"
#include "model/space/OoModelSpace.h"

class OoParameterizedFn : public OoFn {
 public:
  // An empty factor space, both unit records at their default (numeric and
  // categoric Coded, mixture L_Pseudo, no offset), transformation None.
  OoParameterizedFn() = default;
  // The source's space and both unit records; the transformation starts at None.
  OoParameterizedFn(const OoParameterizedFn& other);
  OoParameterizedFn& operator=(const OoParameterizedFn&) = delete;
  ~OoParameterizedFn() override = default;

  // The owned space becomes a copy of space.
  virtual void SetModelSpace(const OoModelSpace& space);

  void SetModelUnits(const OoUnitsSpec& units) { m_modelUnits.Assign(units); }
  void SetInputUnits(const OoUnitsSpec& units) { m_inputUnits.Assign(units); }
  const OoModelSpace& GetModelSpace() const { return m_space; }
  const OoUnitsSpec& GetModelUnits() const { return m_modelUnits; }
  const OoUnitsSpec& GetInputUnits() const { return m_inputUnits; }
  // The two unit records differ in some field.
  bool UnitsDiffer() const { return !(m_modelUnits == m_inputUnits); }
  // The point in model units: converted from inputUnits when the two differ,
  // else the point itself. Returns a reference to point or to scratch.
  const OoFloatArray& ToModelPoint(const OoFloatArray& point, OoFloatArray& scratch) const;

 protected:
  OoModelSpace m_space;
  OoUnitsSpec m_modelUnits;
  OoUnitsSpec m_inputUnits;
};
