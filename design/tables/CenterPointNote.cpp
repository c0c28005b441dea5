/*
 * Chooses and queues the message about repeated centre points, then asks the user whether to go
 * on.
 */
#include "design/tables/CenterPointNote.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"

#include <string>

bool BuildCenterPointNote(long requested, int categoricCount, int factorCount, long combinations, bool perCombination,
                          bool splitPlot) {
  // With nothing to repeat there is no question to ask, and the caller proceeds as after a Yes.
  if (requested <= 0 || combinations <= 0 || categoricCount <= 0) return true;
  if (categoricCount == factorCount) {
    QueueMessage(kMsgCenterPointsAllCategoric, requested);
  } else {
    std::string text;
    if (perCombination)
      text = splitPlot ? "Center point groups are duplicated for each combination of categoric levels."
                       : "Center points are duplicated for each combination of categoric levels.";
    else
      text =
          "Center points are duplicated at both the low and high levels of each categoric factor."
          "This doubles the number of center points for EACH categoric factor in the design.";
    text += "\n\n";
    // The total comes first, then the requested number: 3 points over 4 combinations pass 12 and
    // 3.
    QueueMessage(kMsgCenterPointsPerBlock, text, requested * combinations, requested);
  }
  return AskQueuedMessage(2) != 0;
}
