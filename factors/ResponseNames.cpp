/*
 * Tells the user that a response got another name by queueing a message with both names and
 * showing it.
 */
#include "factors/ResponseNames.h"

#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "foundation/StringUtils.h"

void ShowResponseRenamed(const std::string& oldName, const std::string& newName) {
  QueueMessage(kMsgDuplicateName, FormatString("Response %s [changed to %s]", oldName.c_str(), newName.c_str()));
  ShowQueuedError();
}
