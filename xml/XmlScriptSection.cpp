// The script element of an XML design document, and the stop of a script run
// that a document cannot serve.
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"

// The script runner reads the script element and queues its lines; until it
// does, a design document's script is not run and builds nothing.
bool ReadXmlScript(OoXmlMarkup& /*doc*/) { return false; }

void StopBatchForUnbuildableDesign() {
  if (!IsScriptRunning()) return;
  StopScriptRun();
  QueueMessage(kMsgUnbuildableDesignBatchOff);
  ShowQueuedError();
}
