// The least-squares road of the analysis of a response.
#include "analysis/OoAnalysisData.h"

#include <stdexcept>

void OoAnalysisData::AnalyzeLeastSquares(bool /*quiet*/) {
  throw std::runtime_error("The least-squares analysis of variance is not available yet.");
}
