#pragma once
// OoWordDocument: a Word document (.docx, Office Open XML) that the
// exports append to: report paragraphs and tables from clipboard HTML, and
// pictures inline at the page's text width.
#include "simulation/HtmlTables.h"
#include "simulation/OfficePackage.h"

#include <string>
#include <vector>

class OoWordDocument {
 public:
  // The picture width: 6.5 inches of 914400 EMU.
  static constexpr long long kPictureWidthEmu = 5943600;

  // An empty paragraph, then the body's paragraphs and tables in order;
  // every table paragraph has no space after, and an empty paragraph
  // follows each table.
  void AppendHtml(const std::vector<OoHtmlBlock>& blocks);
  // The picture in a paragraph of its own, 6.5 inches wide, its aspect
  // kept.
  void AppendPicture(const OoOfficePicture& picture);

  // The whole package: its parts, and the zip file of them.
  std::vector<OoPackagePart> Parts() const;
  std::string Package() const { return BuildOfficePackage(Parts()); }

 private:
  std::string m_body;
  std::vector<std::string> m_media;
};
