/*
 * Checks the number of rows and the factor ranges entered for a design and tells the user what is
 * wrong. A result of true means that the caller can go on. Messages are queued first and then
 * shown or asked.
 */
#include "builders/EmptyRowChecks.h"

#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "foundation/MissingValues.h"
#include "foundation/OoFloatArray.h"
#include "foundation/StringUtils.h"

#include <algorithm>

namespace {

constexpr int kYesNoButtons = 2;
const char kRowsHint[] = "\n\nPlease enter a number in the Rows field.";

bool IsValidCount(int rows) { return rows >= kMinEntryRows && rows <= kMaxEntryRows; }

// Queues and shows the message that fits a count outside 2..100000.
void ShowRowCountMessage(int rows) {
  // Zero is tested first because it is also below the minimum and would otherwise get the general
  // limits message.
  if (rows == 0)
    QueueMessage(kMsgNoDesignRows, kRowsHint);
  else if (rows < kMinEntryRows)
    QueueMessage(kMsgValueNotWithinLimits);
  else
    QueueMessage(kMsgTooManyRows, static_cast<unsigned>(rows), kMaxEntryRows, "");
  ShowQueuedError();
}

}  // namespace

bool CheckRowCountEntry(int& rows) {
  // An empty field passes here; CheckRowCountEntered is the check that refuses it.
  if (rows == kMissingInt || IsValidCount(rows)) return true;
  ShowRowCountMessage(rows);
  // Done after the message, which depends on the original count: 1 becomes 2 and 200000 becomes
  // 100000. The result is still false.
  rows = std::clamp(rows, kMinEntryRows, kMaxEntryRows);
  return false;
}

bool CheckRowCountEntered(int rows) {
  if (rows != kMissingInt) return true;
  ShowRowCountMessage(0);
  return false;
}

bool CheckRowCountForBuild(int rows) {
  if (IsValidCount(rows)) return true;
  // A missing count is reported as 0, so it gets the message about no rows.
  ShowRowCountMessage(rows == kMissingInt ? 0 : rows);
  return false;
}

bool HasDefaultRanges(const OoFloatArray& lows, const OoFloatArray& highs) {
  // Without the test for empty lists the loop would find no difference and report default ranges.
  if (lows.empty() || lows.size() != highs.size()) return false;
  for (std::size_t i = 0; i < lows.size(); ++i)
    if (!IsNearlyEqual(lows[i], -1.0, kNearlyEqualTolerance, true, kNearlyEqualFloor) ||
        !IsNearlyEqual(highs[i], 1.0, kNearlyEqualTolerance, true, kNearlyEqualFloor))
      return false;
  return true;
}

bool CheckDefaultRanges(const OoFloatArray& lows, const OoFloatArray& highs) {
  if (!HasDefaultRanges(lows, highs)) return true;
  QueueMessage(kMsgDefaultFactorRanges);
  // Only answer 0 lets the caller go on with the default ranges.
  return AskQueuedMessage(kYesNoButtons) == 0;
}
