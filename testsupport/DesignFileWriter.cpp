/*
 * Builds one small study in memory through DesignBuilder and can save it as XML, then splice extra
 * element text into the saved file by editing its bytes.
 */
#include "testsupport/DesignFileWriter.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"

namespace testsupport {

void MakeSmallStudy(OoDesign& design) {
  DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignOptimal)
      .Numeric(2, 0.0, 10.0)
      .Responses(1)
      .Rows({{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}, {1.0, 1.0}})
      .ResponseValues(0, {1.0, 2.0, 3.0, 4.5})
      .Build();
  design.SetUserModel(OoUserModel("A B AB"));
}

void MakeBuiltSmallStudy(OoDesign& design) {
  MakeSmallStudy(design);
  // The traits are made from the design itself, so the study has to be in place first.
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, design.slackComponent));
}

bool WriteSmallDesignFile(const std::string& path, const std::string& rootElement) {
  OoDesign design;
  MakeSmallStudy(design);
  if (!SaveXmlDocument(design, OoFileName(path))) return false;
  if (rootElement.empty()) return true;

  std::string text = ReadFileBytes(path);
  // The last "</" begins the root's closing tag, so the insert becomes the root's last child: in
  // "<a><b></b></a>" it goes in at offset 10.
  const std::size_t end = text.rfind("</");
  if (end == std::string::npos) return false;
  text.insert(end, rootElement + "\n");
  WriteFileBytes(path, text);
  // WriteFileBytes reports no failure, so reading the file back is what detects one.
  return ReadFileBytes(path) == text;
}

}  // namespace testsupport
