/*
 * Stores, computes and randomizes a response's run values and keeps them in step with runs added
 * to or removed from the design. SetRunValue and FillRandom raise change flags 1 and 2; the other
 * methods do not set them. Inserting and removing first shift the inherited ignored run indices.
 */
#include "factors/response/OoResponse.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoCompModel.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "numerics/ThreadRng.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void OoResponse::GetRunValue(int i, OoValue& out) const {
  out = (i >= 0 && static_cast<std::size_t>(i) < size()) ? (*this)[static_cast<std::size_t>(i)] : kMissingValue;
}

bool OoResponse::SetRunValue(int i, const OoValue& value) {
  if (type == kResponseEquation) return true;
  if (!value.ConvertsToDouble()) return QueueMessage(kMsgValueNotNumeric);
  const double x = value.ToDouble();
  double& stored = at(static_cast<std::size_t>(i));
  // The tolerance decides only about the flags: 100.0001 over a stored 100 raises none, yet the
  // number is still stored below.
  if (!(changeFlag1 && changeFlag2) && !IsNearlyEqual(x, stored, std::sqrt(3e-12), true, 7.416913333333334e-297)) {
    SetChangeFlag(1, true);
    SetChangeFlag(2, true);
  }
  stored = x;
  return true;
}

void OoResponse::EvaluateRun(int i, const IRealArray& point) {
  double& stored = at(static_cast<std::size_t>(i));
  stored = GetCompModel() != nullptr ? GetCompModel()->Evaluate(OoFloatArray(point)) : kMissingValue;
}

void OoResponse::FillRandom(bool all) {
  for (double& x : *this) {
    if (all || IsMissing(x)) x = RandomNormal(100.0, 5.0);
  }
  SetChangeFlag(1, true);
  SetChangeFlag(2, true);
}

void OoResponse::InsertRuns(int i, int n) {
  ShiftIgnoredRuns(i, n);
  if (n <= 0) return;
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(i, 0)), size());
  insert(begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(n), 0.0);
}

void OoResponse::RemoveRuns(int i, int n) {
  // The negated count marks a deletion: removing 3 runs at 2 drops ignored runs 2 to 4 and turns 7
  // into 4.
  ShiftIgnoredRuns(i, -n);
  if (i < 0 || n <= 0) return;
  Erase(static_cast<std::size_t>(i), static_cast<std::size_t>(n));
}

int OoResponse::CountMissingValues() const {
  return static_cast<int>(std::count_if(begin(), end(), [](double x) { return IsMissing(x); }));
}
