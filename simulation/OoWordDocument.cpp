/*
 * Builds a Word document by appending paragraphs, tables and pictures as XML to one growing body
 * string, in the order of the calls. Parts then puts that body between the document's head and its
 * page settings and adds the relationships and image files. Pictures are numbered by their place
 * in the media list, and that number ties the drawing in the body to its relationship and its
 * file.
 */
#include "simulation/OoWordDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// The text column of a Letter page with one-inch margins, in twips.
constexpr int kTextWidthTwips = 9360;

// Word expects run properties in a fixed order, so colour stands between italic and underline;
// keep it when adding one. A line break drops the text and formatting of its run.
std::string RunXml(const OoHtmlRun& run) {
  if (run.lineBreak) return "<w:r><w:br/></w:r>";
  std::string properties;
  if (run.bold) properties += "<w:b/>";
  if (run.italic) properties += "<w:i/>";
  if (!run.color.empty()) properties += "<w:color w:val=\"" + run.color + "\"/>";
  if (run.underline) properties += "<w:u w:val=\"single\"/>";
  if (run.superscript) properties += "<w:vertAlign w:val=\"superscript\"/>";
  if (run.subscript) properties += "<w:vertAlign w:val=\"subscript\"/>";
  std::string xml = "<w:r>";
  if (!properties.empty()) xml += "<w:rPr>" + properties + "</w:rPr>";
  // Without xml:space="preserve" Word would trim spaces at the ends of a run, joining words that
  // are split across runs.
  return xml + "<w:t xml:space=\"preserve\">" + EscapeXml(run.text) + "</w:t></w:r>";
}

// An unknown or empty alignment gives no element, so the paragraph keeps its default.
std::string Justification(const std::string& align) {
  if (align == "center") return "<w:jc w:val=\"center\"/>";
  if (align == "right") return "<w:jc w:val=\"right\"/>";
  if (align == "left") return "<w:jc w:val=\"left\"/>";
  return std::string();
}

// Table cells set noSpaceAfter to keep rows tight. Spacing goes before justification, the order
// the schema gives them. With no runs the result is an empty paragraph, which serves as a spacer
// or as the content of an empty cell.
std::string ParagraphXml(const std::vector<OoHtmlRun>& runs, const std::string& align, bool noSpaceAfter) {
  std::string properties = noSpaceAfter ? "<w:spacing w:after=\"0\"/>" : std::string();
  properties += Justification(align);
  std::string xml = "<w:p>";
  if (!properties.empty()) xml += "<w:pPr>" + properties + "</w:pPr>";
  for (const auto& run : runs) xml += RunXml(run);
  return xml + "</w:p>";
}

std::string TableXml(const OoHtmlTable& table) {
  const int columns = std::max(1, table.ColumnCount());
  // Rounded down: 7 columns get 1337 twips each, 9359 in all.
  const int columnWidth = kTextWidthTwips / columns;
  std::string xml =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>"
      "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>"
      "</w:tblBorders></w:tblPr><w:tblGrid>";
  for (int c = 0; c < columns; ++c) xml += "<w:gridCol w:w=\"" + std::to_string(columnWidth) + "\"/>";
  xml += "</w:tblGrid>";
  for (const auto& row : table.rows) {
    xml += "<w:tr>";
    int used = 0;
    for (const auto& cell : row) {
      // Cuts a span to the columns left and ends the row when none remain, so cells never run past
      // the grid.
      const int span = std::min(cell.span, columns - used);
      if (span <= 0) break;
      used += span;
      // A spanning cell is written once with the summed width, with no cells for the positions it
      // covers: a span of 2 in 7 columns is 2674 twips. Width, span and shading follow the
      // schema's order.
      xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(columnWidth * span) + "\" w:type=\"dxa\"/>";
      if (span > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
      if (!cell.style.background.empty())
        xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + cell.style.background + "\"/>";
      xml += "</w:tcPr>" + ParagraphXml(cell.runs, cell.style.align, true) + "</w:tc>";
    }
    // A short row is filled to the grid: every cell holds a paragraph.
    for (; used < columns; ++used)
      xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(columnWidth) + "\" w:type=\"dxa\"/></w:tcPr>" +
             ParagraphXml({}, std::string(), true) + "</w:tc>";
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

// Complete as it stands, closing tag included. The png default covers any number of images, so it
// does not depend on the content.
const char* const kContentTypesStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const kPackageRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

}  // namespace

void OoWordDocument::AppendHtml(const std::vector<OoHtmlBlock>& blocks) {
  // The empty paragraph sets this content apart from what an earlier call appended.
  m_body += ParagraphXml({}, std::string(), false);
  for (const auto& block : blocks) {
    if (block.isTable) {
      // A table needs a row to be one.
      if (block.table.rows.empty()) continue;
      m_body += TableXml(block.table);
      // Word joins tables that touch, and a body should not end in a table, so a paragraph follows
      // each one.
      m_body += ParagraphXml({}, std::string(), false);
    } else {
      m_body += ParagraphXml(block.runs, block.style.align, false);
    }
  }
}

void OoWordDocument::AppendPicture(const OoOfficePicture& picture) {
  m_media.push_back(picture.png);
  // Read after the push, so the first picture has number 1. It names the relationship and file
  // that Parts writes, and also keeps the drawing ids distinct.
  const std::string index = std::to_string(m_media.size());
  const long long width = kPictureWidthEmu;
  // The width is fixed and the height follows the aspect: a picture of 800 × 400 becomes half as
  // high as it is wide. A width of 0 gives height 0 instead of a division by zero.
  const long long height =
      picture.width > 0 ? std::llround(static_cast<double>(kPictureWidthEmu) * picture.height / picture.width) : 0;
  const std::string extent = "cx=\"" + std::to_string(width) + "\" cy=\"" + std::to_string(height) + "\"";
  // The extent is written twice, for the space kept in the line and for the picture itself; the
  // two must be equal or the picture is distorted.
  m_body += "<w:p><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " + extent +
            "/><wp:docPr id=\"" + index + "\" name=\"Picture " + index +
            "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"image" +
            index + ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" + index +
            "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
            extent +
            "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
            "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

std::vector<OoPackagePart> OoWordDocument::Parts() const {
  std::vector<OoPackagePart> parts;
  parts.push_back({"[Content_Types].xml", kContentTypesStart});
  parts.push_back({"_rels/.rels", kPackageRelationships});
  // The root declares the prefixes that the body fragments use. The page settings must come last
  // in the body; 12240 less two margins of 1440 leaves the 9360 twips that tables are fitted to.
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>" +
      m_body +
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
      "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  parts.push_back({"word/document.xml", document});
  std::string relationships =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The ids repeat those in the drawings, and the targets are relative to the word folder. With no
  // pictures the list is simply empty.
  for (std::size_t i = 1; i <= m_media.size(); ++i)
    relationships += "<Relationship Id=\"rIdImage" + std::to_string(i) +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"media/image" +
                     std::to_string(i) + ".png\"/>";
  parts.push_back({"word/_rels/document.xml.rels", relationships + "</Relationships>"});
  for (std::size_t i = 0; i < m_media.size(); ++i)
    parts.push_back({"word/media/image" + std::to_string(i + 1) + ".png", m_media[i]});
  return parts;
}
