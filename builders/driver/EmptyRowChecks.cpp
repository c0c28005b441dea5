/*
 * Checks a typed row count at three moments, while it is entered, on leaving the page and before a
 * build, and asks about factor ranges still at their defaults. The three differ mainly in how they
 * treat a missing count: it passes while typing and is refused at the later two. The two page
 * functions at the end tie these checks to the controls and the context.
 */
#include "builders/driver/EmptyRowChecks.h"

#include "builders/driver/MixtureRegionChecks.h"
#include "builders/driver/OoBuildContext.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>

namespace {

constexpr int kYesNoButtons = 2;
const char kRowsHint[] = "\n\nPlease enter a number in the Rows field.";

bool IsValidCount(int rows) { return rows >= kMinEntryRows && rows <= kMaxEntryRows; }

// Queues and shows the message that fits a count outside 2..100000.
void ShowRowCountMessage(int rows) {
  // Zero has to be tested before the lower limit, which would also catch it and lose the hint;
  // negative counts take the second branch.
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
  if (rows == kMissingInt || IsValidCount(rows)) return true;
  ShowRowCountMessage(rows);
  // Clamping follows the message so that the message names the typed count: 150000 is reported as
  // such and then becomes 100000, while 1 becomes 2.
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
  // The missing marker is turned into 0 so that its own numeric value does not pick the message.
  ShowRowCountMessage(rows == kMissingInt ? 0 : rows);
  return false;
}

bool HasDefaultRanges(const OoFloatArray& lows, const OoFloatArray& highs) {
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
  // Yes is the nonzero answer, so only No lets the user leave the page.
  return AskQueuedMessage(kYesNoButtons) == 0;
}

bool ValidateRowsPageEntry(OoInterface& page, int controlId, int editConstraintsId, int rowsId, int& rows,
                           OoBuildContext* context) {
  if (controlId == editConstraintsId) {
    // Mode 1 is one of the modes in which EditConstraints stores the edited list.
    if (context != nullptr) EditConstraints(*context, 1);
  } else if (controlId == rowsId) {
    OoValue value;
    // When the page gives no value, rows keeps its earlier count and that one is checked.
    if (page.GetValue(OoPropertyKey(rowsId), value)) rows = value.ToInt();
    if (!CheckRowCountEntry(rows)) page.SetValue(OoPropertyKey(rowsId), OoValue(rows));
  }
  return true;
}

bool CanLeaveRowsPage(int rows, OoBuildContext* context, int factorKind) {
  // The count comes first, so a page without one is refused even when there is no context to
  // supply ranges.
  if (!CheckRowCountEntered(rows)) return false;
  if (context == nullptr || context->GetFactorTable() == nullptr) return true;
  OoFloatArray lows;
  OoFloatArray highs;
  context->CtxGetFactorLows(lows, factorKind);
  context->CtxGetFactorHighs(highs, factorKind);
  return CheckDefaultRanges(lows, highs);
}
