// The constraint text parser: the first byte gives the factor count (1 to
// 26), the first factor that may be named and whether an exponent may be
// read; the rest is the text, read as a linear constraint and as a ratio
// constraint between 1 and 2.
#include "factors/constraints/ConstraintTextParser.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/MessageCatalogue.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int factorCount = data[0] % 26 + 1;
  const int firstFactor = (data[0] / 26) % 2 == 0 ? 0 : factorCount / 2;
  const bool allowExponent = data[0] >= 128;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    OoConstraint constraint;
    ParseConstraintTerms(constraint, text, factorCount, firstFactor, allowExponent);
  } catch (const BadConstraintTerm&) {
  }
  DoubleConstraintList rows;
  ParseRatioConstraint(rows, text, factorCount, firstFactor, factorCount / 3, 1.0, 2.0);
  ClearMessageQueue();
  return 0;
}
