// The optimization section of the XML design document.
#include "design/object/OoDesign.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"

namespace {
constexpr int kXmlOptimization = 280;
}  // namespace

bool ReadXmlOptimization(OoDesign& /*design*/, OoXmlMarkup& doc) { return !XmlFindChildElem(doc, kXmlOptimization); }

void WriteXmlOptimization(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}
