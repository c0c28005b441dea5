// The stop of a script run that a document cannot serve. The script element
// itself is read by the script runner's side (script/XmlScriptFiles.cpp).
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "xml/XmlDesignSections.h"

void StopBatchForUnbuildableDesign() {
  if (!IsScriptRunning()) return;
  StopScriptRun();
  QueueMessage(kMsgUnbuildableDesignBatchOff);
  ShowQueuedError();
}
