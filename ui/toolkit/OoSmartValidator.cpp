/*
 * Answers true whatever it is given, so this check refuses nothing.
 */
#include "ui/toolkit/OoSmartValidator.h"

bool OoSmartValidator::Validate(OoControlLinks& /*links*/, int /*what*/) { return true; }
