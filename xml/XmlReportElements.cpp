// Elements of the analysis reports.
#include "xml/OoXmlVocabulary.h"

void OoXmlVocabulary::DefineReportElements() { InsertElement(64, OoXmlElementDef("reportType", 1, 0, 1)); }
