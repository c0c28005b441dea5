#pragma once
// Writing a candidate-points file: the XML form (extension "cndx", the
// default) or the older text form (extension "cnd", any case). Both describe
// the factors and hold one row of values per point; point values are in each
// factor's working (default) coding.
#include "factors/OoFactorInfo.h"
#include "foundation/OoFloatArray.h"

#include <string>
#include <vector>

// Writes the points under the "C" locale, choosing the form by the path's
// extension. Without points or factors, or when the first point does not hold
// one value per factor, message 168 is shown and nothing is written; a file
// that cannot be opened is reported with message 168 too. True when written.
bool WriteCandidatePoints(const std::string& path, const OoFloatArrayArray& points,
                          const std::vector<OoFactorInfo>& factors);

// Kind code of a factor in the text form: 0 numeric, 1 mixture component,
// the level count for a categoric factor.
int CandidateFactorKindCode(const OoFactorInfo& factor);
