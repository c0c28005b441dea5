// The candidate-points file, read as a candidate set reads one: the XML form
// when the bytes are a CNDXMLDoc document, else the text form (the input's
// name ends in ".cnd"). The points are checked against three factors: A
// numeric over 10 .. 20, B categoric with the levels "lo" and "hi", C numeric
// over -1 .. 1.
#include "factors/factor/OoFactorInfo.h"
#include "fuzz/FuzzSupport.h"
#include "design/points/CandidatePointsFile.h"
#include "design/points/OoPointSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<OoFactorInfo> CandidateFactors() {
  OoFactorInfo a;
  a.SetNumericRange(10.0, 20.0);
  a.name = "A";
  OoFactorInfo b;
  b.MakeCategoric(2, true);
  b.levels.SetLabel(0, "lo");
  b.levels.SetLabel(1, "hi");
  b.name = "B";
  OoFactorInfo c;
  c.SetNumericRange(-1.0, 1.0);
  c.name = "C";
  return {a, b, c};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<OoFactorInfo> factors = CandidateFactors();
  const fuzz::InputScope scope;
  OoPointSet points;
  ReadCandidateFile(points, fuzz::WriteInputFile(data, size, "cnd"), factors);
  return 0;
}
