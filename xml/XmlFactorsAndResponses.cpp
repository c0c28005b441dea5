// The factor and response sections of the XML design document.
#include "design/object/OoDesign.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"

namespace {

// Vocabulary ids of the sections, in document order.
constexpr int kXmlGroupInfo = 157;
constexpr int kXmlBlockInfo = 159;
constexpr int kXmlFactorInfo = 168;
constexpr int kXmlConstraintInfo = 202;
constexpr int kXmlResponseInfo = 216;

}  // namespace

bool ReadXmlFactorsAndResponses(OoDesign& /*design*/, OoXmlMarkup& doc, const std::vector<int>& /*groupSizes*/) {
  for (int id : {kXmlGroupInfo, kXmlBlockInfo, kXmlFactorInfo, kXmlConstraintInfo, kXmlResponseInfo}) {
    XmlFindChildElem(doc, id);
  }
  return true;
}

void WriteXmlFactorsAndResponses(OoDesign& /*design*/, OoXmlMarkup& doc) { XmlAddChildElem(doc, kXmlResponseInfo); }
