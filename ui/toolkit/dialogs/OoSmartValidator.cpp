/*
 * The base validator accepts every change; derived classes override Validate to refuse.
 */
#include "ui/toolkit/dialogs/OoSmartValidator.h"

bool OoSmartValidator::Validate(OoControlLinks& /*links*/, int /*what*/) { return true; }
