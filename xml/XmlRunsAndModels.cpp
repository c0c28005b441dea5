// The runs, the design model and the response models of the XML design
// document.
#include "design/object/OoDesign.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"

namespace {

constexpr int kXmlDesignModel = 227;
constexpr int kXmlRun = 233;
constexpr int kXmlResponseModel = 254;

// Moves the child position past every element of the id that follows it;
// true when there was one.
bool SkipChildren(OoXmlMarkup& doc, int id) {
  bool found = false;
  while (XmlFindChildElem(doc, id)) found = true;
  return found;
}

}  // namespace

// Until their contents are read, a document holding these sections counts as
// not read: nothing of it is taken for read when it was not.
bool ReadXmlDesignModel(OoDesign& /*design*/, OoXmlMarkup& doc) {
  SkipChildren(doc, kXmlDesignModel);
  return false;
}

void WriteXmlDesignModel(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}

bool ReadXmlRuns(OoDesign& /*design*/, OoXmlMarkup& doc) {
  SkipChildren(doc, kXmlRun);
  return false;
}

void WriteXmlRuns(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}

bool ReadXmlResponseModels(OoDesign& /*design*/, OoXmlMarkup& doc) { return !SkipChildren(doc, kXmlResponseModel); }

void WriteXmlResponseModels(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}
