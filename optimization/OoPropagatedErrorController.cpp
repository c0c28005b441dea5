#include "optimization/OoPropagatedErrorController.h"

#include "preferences/OoMathPrefs.h"

bool OoPropagatedErrorController::IsPropagatedErrorActive() const { return m_propagatedError && UsePoeAdjustment(); }

bool UseSecondOrderPoe() { return GetMathPrefs().GetFlag(OoMathPrefs::kUse2ndOrderPOE); }
