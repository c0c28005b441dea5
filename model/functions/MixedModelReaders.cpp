/*
 * Holds the installed reader functions in process-wide atomics, so code that cannot see inside a
 * fit's record can still fetch and call them.
 */
#include "model/functions/MixedModelReaders.h"

#include <atomic>

namespace {

using VarianceReader = std::pair<double, double> (*)(const OoREMLData&);
using DfReader = double (*)(const arma::vec&, const arma::mat&, const OoREMLData&);

std::atomic<VarianceReader> g_varianceReader{nullptr};
std::atomic<DfReader> g_dfReader{nullptr};

}  // namespace

// Passing a default MixedModelReaders uninstalls both, since its pointers are null.
void SetMixedModelReaders(const MixedModelReaders& readers) {
  g_varianceReader.store(readers.varianceAndResidualDf);
  g_dfReader.store(readers.degreesOfFreedom);
}

MixedModelReaders GetMixedModelReaders() {
  MixedModelReaders readers;
  readers.varianceAndResidualDf = g_varianceReader.load();
  readers.degreesOfFreedom = g_dfReader.load();
  return readers;
}
