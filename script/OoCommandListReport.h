#pragma once
// OoCommandListReport: the names of the script commands, one row per row of
// the command table in table order. Its XML form is the element
// commandListReport with one command element per command, the name in the
// attribute name.
#include "reports/streams/OoReport.h"

class OoCommandListReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override;
  // No grid of the program shows the list.
  int GetColumnWidthPrefIndex() const override { return 0; }
};
