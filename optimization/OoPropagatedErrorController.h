#pragma once
// OoPropagatedErrorController: the propagation-of-error switch every response
// function model carries. Propagation of error is active for a model when its
// switch is on and the math preference UsePOEAdjustment is on. Models that
// contain member models forward the switch to them before storing it.

class OoPropagatedErrorController {
 public:
  OoPropagatedErrorController() = default;
  OoPropagatedErrorController(const OoPropagatedErrorController&) = default;
  OoPropagatedErrorController& operator=(const OoPropagatedErrorController&) = default;
  virtual ~OoPropagatedErrorController() = default;

  virtual void SetPropagatedError(bool on) { m_propagatedError = on; }
  bool GetPropagatedError() const { return m_propagatedError; }
  // The switch is on and the UsePOEAdjustment preference too.
  bool IsPropagatedErrorActive() const;

 protected:
  bool m_propagatedError = true;
};

// The math preference Use2ndOrderPOE (second-order propagation of error).
bool UseSecondOrderPoe();
