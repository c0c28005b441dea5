/*
 * Tests whether a categoric factor's level count, level list and run values agree, and words the
 * first disagreement found. LevelsOutOfStep checks the list first and reads the runs only when the
 * list passes. Both checks share one exemption, for a block factor that counts at most one level
 * and lists none.
 */
#include "factors/factor/LevelsInStep.h"

#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <cmath>

namespace {

// The program's own form of the block factor of a design without blocks: at
// most one level, named by no entry.
bool IsSingleUnnamedBlock(const OoFactorInfo& factor, bool block) {
  return block && factor.GetLevelCount() <= 1 && factor.levels.IsEmpty();
}

}  // namespace

std::string LevelListFault(const OoFactorInfo& factor, bool block) {
  if (!factor.IsCategoric() || IsSingleUnnamedBlock(factor, block)) return std::string();
  const int count = factor.GetLevelCount();
  // Surplus entries pass, because the list may keep entries that are not counted as levels.
  if (factor.levels.Count() >= count) return std::string();
  return FormatString("Factor %s has %d levels but names %d.", factor.name.c_str(), count, factor.levels.Count());
}

std::string RunLevelFault(const OoFactor& factor, bool block) {
  if (!factor.IsCategoric()) return std::string();
  const int count = factor.GetLevelCount();
  const bool singleUnnamedBlock = IsSingleUnnamedBlock(factor, block);
  for (const double value : factor.RunValues()) {
    if (IsMissing(value)) continue;
    // The range and whole-number tests run before the cast, so HasId is asked only about a valid
    // id. With 3 levels, 3 and 1.5 fail at once, while 2 passes if the list holds id 2.
    const bool named = singleUnnamedBlock
                           ? value == 0.0
                           : value >= 0.0 && value < static_cast<double>(count) && value == std::floor(value) &&
                                 factor.levels.HasId(static_cast<int>(value));
    if (!named)
      return FormatString("A run of factor %s holds level %s, which the factor does not name.", factor.name.c_str(),
                          FormatString("%.15G", value).c_str());
  }
  return std::string();
}

std::string LevelsOutOfStep(const OoFactor& factor, bool block) {
  std::string fault = LevelListFault(factor, block);
  return fault.empty() ? RunLevelFault(factor, block) : fault;
}
