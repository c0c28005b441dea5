// Elements of the run sheet, the design status and the evaluation reports.
#include "xml/OoXmlVocabulary.h"

void OoXmlVocabulary::DefineLayoutElements() {
  constexpr int kText = 0, kAttributeName = 1;
  constexpr int kCdata = 1, kImplied = 0;
  constexpr int kOnce = 0, kOneOrMore = 2;
  // The design table (run sheet) document.
  InsertElement(2, OoXmlElementDef("designLayout", 0, kText, 0));
  GetElement(2).AddChild(3, kOnce);
  GetElement(2).AddChild(7, kOnce);
  InsertElement(3, OoXmlElementDef("designHeader", 0, kText, 0));
  GetElement(3).AddChild(6, kOneOrMore);
  GetElement(3).AddAttribute(4, "", "", kCdata, kImplied);
  GetElement(3).AddAttribute(5, "", "", kCdata, kImplied);
  InsertElement(4, OoXmlElementDef("designFactors", kAttributeName, kText, 1));
  InsertElement(5, OoXmlElementDef("designResponses", kAttributeName, kText, 1));
  InsertElement(6, OoXmlElementDef("headRow", 0, kText, 2));
  InsertElement(7, OoXmlElementDef("designTable", 0, kText, 0));
  GetElement(7).AddChild(9, kOneOrMore);
  GetElement(7).AddAttribute(8, "", "", kCdata, kImplied);
  InsertElement(8, OoXmlElementDef("factorCoding", kAttributeName, kText, 1));
  InsertElement(9, OoXmlElementDef("dsnRow", 0, kText, 0));
  InsertElement(DataItemAttributeId(125), OoXmlElementDef(GetDataItemTag(125), kAttributeName, kText, 1));
}
