/*
 * Formats both names into one message and queues it first, since the call that shows errors takes
 * no text.
 */
#include "factors/response/ResponseNames.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"

void ShowResponseRenamed(const std::string& oldName, const std::string& newName) {
  QueueMessage(kMsgDuplicateName, FormatString("Response %s [changed to %s]", oldName.c_str(), newName.c_str()));
  ShowQueuedError();
}
