#pragma once
// Reading and writing a candidate-points file: the XML form (extension
// "cndx", the default) or the older text form (extension "cnd", any case).
// Both describe the factors and hold one row of values per point; point
// values are in each factor's working (default) coding.
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"

#include <functional>
#include <string>
#include <vector>

class OoPointSet;

// Reads either form into points, checked against the factors (the candidate
// set's, in design order): a well-formed XML document whose top element is
// CNDXMLDoc is read as the XML form, else a name ending in ".cnd" (any case)
// as the text form; anything else is refused with message 316. On failure a
// catalogue message is queued (the caller shows it) and false returned. A
// failure in the header leaves points as they were; a failure in the text
// form's data lines leaves them empty. A header whose highs and lows differ
// from the factors' shows warning 315 and reading goes on. Numbers are read
// in the "C" form whatever the global locale; counts in the file never size
// anything before the data behind them has been read.
bool ReadCandidateFile(OoPointSet& points, const std::string& path, const std::vector<OoFactorInfo>& factors);

// WriteCandidatePoints with the points of the set.
bool WriteCandidatePointSet(const OoPointSet& points, const std::string& path,
                            const std::vector<OoFactorInfo>& factors);

// Writes the points under the "C" locale, choosing the form by the path's
// extension. Without points or factors, or when the first point does not hold
// one value per factor, message 168 is shown and nothing is written. The file
// is written whole beside the target and then renamed over it, so a failure
// leaves an existing file as it was; it is reported with message 168 carrying
// the system's error text. True when written.
bool WriteCandidatePoints(const std::string& path, const OoFloatArrayArray& points,
                          const std::vector<OoFactorInfo>& factors);

// Kind code of a factor in the text form: 0 numeric, 1 mixture component,
// the level count for a categoric factor.
int CandidateFactorKindCode(const OoFactorInfo& factor);

// Test seam: called with the temporary file's path when half of the content
// has been written to it; false makes the write fail there. Returns the seam
// installed before (an empty function: none).
using CandidateWriteSeam = std::function<bool(const std::string& temporaryPath)>;
CandidateWriteSeam SetCandidateWriteSeam(CandidateWriteSeam seam);
