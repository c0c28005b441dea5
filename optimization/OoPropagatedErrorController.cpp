/*
 * Combines a model's own switch with global math preferences, which are asked on every call.
 */
#include "optimization/OoPropagatedErrorController.h"

#include "preferences/groups/OoMathPrefs.h"

bool OoPropagatedErrorController::IsPropagatedErrorActive() const { return m_propagatedError && UsePoeAdjustment(); }

bool UseSecondOrderPoe() { return GetMathPrefs().GetFlag(OoMathPrefs::kUse2ndOrderPOE); }
