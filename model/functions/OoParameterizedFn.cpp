/*
 * Carries a factor space and hands points on in model units, without copying when both unit
 * records agree.
 */
#include "model/functions/OoParameterizedFn.h"

OoParameterizedFn::OoParameterizedFn(const OoParameterizedFn& other)
    : OoFn(), m_space(other.m_space), m_modelUnits(other.m_modelUnits), m_inputUnits(other.m_inputUnits) {}

void OoParameterizedFn::SetModelSpace(const OoModelSpace& space) {
  // Passing back the space GetModelSpace returned changes nothing.
  if (&space != &m_space) m_space.Assign(space);
}

const OoFloatArray& OoParameterizedFn::ToModelPoint(const OoFloatArray& point, OoFloatArray& scratch) const {
  if (!UnitsDiffer()) return point;
  return m_space.ConvertPoint(scratch, point, m_modelUnits, &m_inputUnits);
}
