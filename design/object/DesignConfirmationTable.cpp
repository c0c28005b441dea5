// The design's confirmation table kept in step with the design: emptied when
// the design's confirmation state is rebuilt, its response columns following
// the responses.
#include "design/object/OoDesign.h"

#include "factors/response/OoResponse.h"
#include "design/tables/OoConfirmationDataTable.h"

void OoDesign::RefreshConfirmationTable() {
  if (confirmationTable) confirmationTable->Reset();
}

void OoDesign::SyncConfirmationResponses() {
  if (!confirmationTable) return;
  OoConfirmationDataTable& table = *confirmationTable;
  const int count = GetResponseCount();
  if (table.GetExtent().columns != count) table.Resize(count, 1);
  for (int i = 0; i < count; ++i) {
    const OoResponse* response = GetResponseById(GetResponseId(i));
    if (response == nullptr) continue;
    table.SetHeaderLines(i, response->name);
    table.SetColumnFormat(i, response->format);
    table.SetColumnFlag(i, !response->IsSimulated());
  }
}
