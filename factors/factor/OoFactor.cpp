/*
 * Gives the components of one kind their total and pseudo ranges, in two passes because each range
 * needs the full sums.
 */
#include "factors/factor/OoFactor.h"

void SetMixtureTotal(std::vector<std::shared_ptr<OoFactor>> factors, double total, int kind) {
  double lows = 0.0, highs = 0.0;
  for (const std::shared_ptr<OoFactor>& f : factors)
    if (f && f->kind == kind) {
      lows += f->low;
      highs += f->high;
    }
  for (const std::shared_ptr<OoFactor>& f : factors)
    if (f && f->kind == kind) f->SetMixtureScales(total, total - lows, highs - total);
}
