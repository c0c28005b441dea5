#pragma once
// The test that keeps factors in a constraint of several factors from being
// deleted or ignored; the run sheet asks it before its own question, the
// document again for every factor of a range.
class OoDesign;

// Some constraint of several factors has a non-zero coefficient on one of
// the factors first .. first + count - 1: the message is shown as an error
// and true answered (the removal refused).
bool IsBlockedByConstraint(const OoDesign& design, int first, int count, int messageId);
