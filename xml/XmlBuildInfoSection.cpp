// The buildInfo section of the XML design document.
#include "design/object/OoDesign.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/OoBuildInfo.h"
#include "xml/XmlDesignSections.h"
#include "xml/XmlElementAccess.h"

bool ReadBuildInfo(OoDesign& /*design*/, OoXmlMarkup& /*doc*/, OoBuildInfo& /*info*/) { return false; }

void WriteBuildInfo(OoDesign& /*design*/, OoXmlMarkup& /*doc*/) {}
