/*
 * Builds a presentation as strings of XML: adding a slide turns a table or picture at once into
 * finished shape markup, and Parts later wraps the stored shapes in slide parts beside the master,
 * layout and theme. Slides and image bytes are kept in two lists, and a slide refers to its image
 * by a number counted from 1. Part names, relationship ids and content types are written in
 * separate places and have to agree, since the package links its parts through them. Lengths are
 * in EMU, 12700 to a point.
 */
#include "simulation/OoPresentation.h"

#include <algorithm>
#include <cmath>

namespace {

// The tallest a table row is made, about 29 points. AddTableSlide goes below it once the rows
// would no longer fit the content area.
constexpr long long kRowHeightEmu = 370840;
constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Starts with a space because it is appended directly to an element name such as "<p:sld". The
// slide, layout and master fragments use these prefixes without declaring them, so the root
// element has to carry this text.
constexpr const char* kNamespaces =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// Left open: Parts appends the relationships and then the closing tag.
constexpr const char* kRelationshipsStart =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
constexpr const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The type is just the last word of the type address, such as "slide". The target is relative to
// the folder of the part that owns the relationship, which is why slides reach their layout
// through "../slideLayouts/".
std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipType + type + "\" Target=\"" + target + "\"/>";
}

// The prefix includes its colon, so "a:" gives "<a:off .../><a:ext .../>". The caller writes the
// enclosing xfrm element, because a picture needs a:xfrm and a table frame p:xfrm.
std::string Offset(long long x, long long y, long long cx, long long cy, const char* prefix) {
  return std::string("<") + prefix + "off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><" + prefix +
         "ext cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/>";
}

// The head of a shape tree. The group takes shape id 1, so the shapes placed after it start at id
// 2.
const std::string kGroupStart =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm>"
    "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/>"
    "</a:xfrm></p:grpSpPr>";

// A placeholder shape of the master or layout.
std::string Placeholder(int id, const std::string& name, const std::string& ph, long long x, long long y, long long cx,
                        long long cy) {
  // The name and ph strings are inserted as they are and must already be valid XML. The empty
  // paragraph is there because a text body needs at least one.
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
         "\"/><p:cNvSpPr><a:spLocks noGrp=\"1\"/></p:cNvSpPr><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr><a:xfrm>" +
         Offset(x, y, cx, cy, "a:") +
         "</a:xfrm></p:spPr><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:endParaRPr lang=\"en-US\"/></a:p></p:txBody>"
         "</p:sp>";
}

// Used by both the master and the layout, so the two agree on positions. The content placeholder
// takes the same constants that place tables and pictures, which keeps slide contents lined up
// with it.
std::string PlaceholderShapes() {
  return Placeholder(2, "Title 1", "<p:ph type=\"title\"/>", 838200, 365125, 10515600, 1325563) +
         Placeholder(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", OoPresentation::kContentLeftEmu,
                     OoPresentation::kContentTopEmu, OoPresentation::kContentWidthEmu,
                     OoPresentation::kContentHeightEmu);
}

// Sizes are in hundredths of a point, so 1200 is 12 points. The properties come before the text,
// as the schema orders them.
std::string TextRun(const OoHtmlRun& run) {
  // A break returns early, so the text and formatting flags of such a run are ignored. It still
  // states the size, to keep the line as high as its neighbours.
  if (run.lineBreak) return "<a:br><a:rPr lang=\"en-US\" sz=\"1200\"/></a:br>";
  std::string properties = "<a:rPr lang=\"en-US\" sz=\"1200\"";
  if (run.bold) properties += " b=\"1\"";
  if (run.italic) properties += " i=\"1\"";
  if (run.underline) properties += " u=\"sng\"";
  // The baseline shift is in thousandths of a percent: 30000 raises the text by 30 percent, and
  // -25000 lowers it by 25.
  if (run.superscript) properties += " baseline=\"30000\"";
  if (run.subscript) properties += " baseline=\"-25000\"";
  // The colour is a child element, so it decides whether the properties tag closes itself or gets
  // an end tag. It must be six hex digits without a leading "#".
  properties += run.color.empty() ? "/>" : "><a:solidFill><a:srgbClr val=\"" + run.color + "\"/></a:solidFill></a:rPr>";
  return "<a:r>" + properties + "<a:t>" + EscapeXml(run.text) + "</a:t></a:r>";
}

// Writes one grid position. A null cell gives an empty one, used both for positions covered by a
// span (merged is true) and for filling short rows.
std::string TableCell(const OoHtmlCell* cell, int span, bool merged) {
  std::string xml = "<a:tc";
  if (span > 1) xml += " gridSpan=\"" + std::to_string(span) + "\"";
  if (merged) xml += " hMerge=\"1\"";
  xml += "><a:txBody><a:bodyPr/><a:lstStyle/><a:p>";
  if (cell != nullptr) {
    const std::string& align = cell->style.align;
    // Other alignments write nothing and leave the default. The paragraph properties have to stand
    // before the runs.
    if (align == "center") xml += "<a:pPr algn=\"ctr\"/>";
    if (align == "right") xml += "<a:pPr algn=\"r\"/>";
    for (const auto& run : cell->runs) xml += TextRun(run);
  }
  // Closes the paragraph after its last run; in an empty cell this element alone sets the text
  // size, which keeps the row from growing to a larger default font. The cell fill follows the
  // text body, inside tcPr.
  xml += "<a:endParaRPr lang=\"en-US\" sz=\"1200\"/></a:p></a:txBody><a:tcPr>";
  if (cell != nullptr && !cell->style.background.empty())
    xml += "<a:solidFill><a:srgbClr val=\"" + cell->style.background + "\"/></a:solidFill>";
  return xml + "</a:tcPr></a:tc>";
}

// The fill, line, effect and background lists hold three entries each because the format asks for
// at least three. phClr stands for the colour of whichever shape uses the style.
const char* const kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Tessaryn\">"
    "<a:themeElements><a:clrScheme name=\"Tessaryn\">"
    "<a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"1F3B57\"/></a:dk2><a:lt2><a:srgbClr val=\"E8ECF0\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"2F6EA5\"/></a:accent1><a:accent2><a:srgbClr val=\"D9822B\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"8A8A8A\"/></a:accent3><a:accent4><a:srgbClr val=\"E3B52C\"/></a:accent4>"
    "<a:accent5><a:srgbClr val=\"4D9ACF\"/></a:accent5><a:accent6><a:srgbClr val=\"5E9E48\"/></a:accent6>"
    "<a:hlink><a:srgbClr val=\"1F5FAD\"/></a:hlink><a:folHlink><a:srgbClr val=\"7A4B9A\"/></a:folHlink>"
    "</a:clrScheme><a:fontScheme name=\"Tessaryn\">"
    "<a:majorFont><a:latin typeface=\"Liberation Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Liberation Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
    "</a:fontScheme><a:fmtScheme name=\"Tessaryn\"><a:fillStyleLst>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:fillStyleLst><a:lnStyleLst>"
    "<a:ln w=\"6350\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
    "<a:ln w=\"12700\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
    "<a:ln w=\"19050\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln></a:lnStyleLst>"
    "<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle>"
    "<a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst><a:bgFillStyleLst>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:bgFillStyleLst></a:fmtScheme></a:themeElements>"
    "</a:theme>";

}  // namespace

void OoPresentation::AddTableSlide(const OoHtmlTable& table) {
  // At least one column, so that the division below cannot be by zero.
  const int columns = std::max(1, table.ColumnCount());
  // Whole-number division drops the remainder: 7 columns get 1502228 each, 10515596 in all, 4 less
  // than the content width. The frame below uses this product, so it matches the grid.
  const long long columnWidth = kContentWidthEmu / columns;
  // Up to 11 rows keep the full height; 12 rows get 4351338 / 12 = 362611 each. Testing for no
  // rows first avoids a division by zero.
  const long long rowHeight =
      table.rows.empty() ? kRowHeightEmu
                         : std::min(kRowHeightEmu, kContentHeightEmu / static_cast<long long>(table.rows.size()));
  std::string grid;
  for (int c = 0; c < columns; ++c) grid += "<a:gridCol w=\"" + std::to_string(columnWidth) + "\"/>";
  std::string rows;
  for (const auto& row : table.rows) {
    rows += "<a:tr h=\"" + std::to_string(rowHeight) + "\">";
    int used = 0;
    for (const auto& cell : row) {
      // Cuts a span to the columns left: with 4 columns and 3 used, a span of 3 becomes 1. Once
      // the row is full the result is 0 and the loop ends, so a row cannot pass the grid.
      const int span = std::min(cell.span, columns - used);
      if (span <= 0) break;
      rows += TableCell(&cell, span, false);
      // A spanned position still needs its own cell here: a span of 3 is one cell with gridSpan 3
      // followed by two with hMerge.
      for (int merged = 1; merged < span; ++merged) rows += TableCell(nullptr, 1, true);
      used += span;
    }
    // Every row has a cell for each grid column.
    for (; used < columns; ++used) rows += TableCell(nullptr, 1, false);
    rows += "</a:tr>";
  }
  Slide slide;
  slide.shapes =
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"2\" name=\"Table 1\"/><p:cNvGraphicFramePr>"
      "<a:graphicFrameLocks noGrp=\"1\"/></p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr><p:xfrm>" +
      Offset(kContentLeftEmu, kContentTopEmu, columnWidth * columns,
             rowHeight * static_cast<long long>(table.rows.size()), "a:") +
      "</p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">"
      "<a:tbl><a:tblPr firstRow=\"1\"/><a:tblGrid>" +
      grid + "</a:tblGrid>" + rows + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
  m_slides.push_back(std::move(slide));
}

void OoPresentation::AddPictureSlide(const OoOfficePicture& picture) {
  // The image is stored first, so the list size read below is its number counted from 1.
  m_media.push_back(picture.png);
  // The smaller ratio wins, so the picture fits both ways and keeps its aspect; small pictures are
  // enlarged too. The lower bound of 1 avoids dividing by zero.
  const double scale = std::min(static_cast<double>(kContentWidthEmu) / std::max(1, picture.width),
                                static_cast<double>(kContentHeightEmu) / std::max(1, picture.height));
  // A picture of 1600 × 800 is limited by height: the scale is about 5439.17, giving 8702676 ×
  // 4351338. Half of the spare width, 906462, moves x to 1744662, and y stays at the top of the
  // area.
  const long long cx = std::llround(picture.width * scale);
  const long long cy = std::llround(picture.height * scale);
  const long long x = kContentLeftEmu + (kContentWidthEmu - cx) / 2;
  const long long y = kContentTopEmu + (kContentHeightEmu - cy) / 2;
  Slide slide;
  slide.image = static_cast<int>(m_media.size());
  // The picture is found through rId2, the id Parts gives the image relationship of a slide.
  // Change both together.
  slide.shapes =
      "<p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"Picture 1\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/>"
      "</p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"rId2\"/><a:stretch><a:fillRect/>"
      "</a:stretch></p:blipFill><p:spPr><a:xfrm>" +
      Offset(x, y, cx, cy, "a:") + "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
  m_slides.push_back(std::move(slide));
}

// Assembles the package from the stored slides without changing them, so it can be called again
// after more slides are added.
std::vector<OoPackagePart> OoPresentation::Parts() const {
  const std::string pml = "application/vnd.openxmlformats-officedocument.presentationml.";
  std::string types =
      std::string(kXmlDeclaration) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"png\" ContentType=\"image/png\"/>"
      "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
      pml + "presentation.main+xml\"/><Override PartName=\"/ppt/slideMasters/slideMaster1.xml\" " + "ContentType=\"" +
      pml + "slideMaster+xml\"/><Override PartName=\"/ppt/slideLayouts/slideLayout1.xml\" " + "ContentType=\"" + pml +
      "slideLayout+xml\"/><Override PartName=\"/ppt/theme/theme1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
  // The png and xml defaults cover parts by extension, but a slide needs its own entry to be known
  // as one. These names must match the slide parts written further down.
  for (std::size_t i = 1; i <= m_slides.size(); ++i)
    types +=
        "<Override PartName=\"/ppt/slides/slide" + std::to_string(i) + ".xml\" ContentType=\"" + pml + "slide+xml\"/>";
  types += "</Types>";

  std::vector<OoPackagePart> parts;
  parts.push_back({"[Content_Types].xml", types});
  parts.push_back({"_rels/.rels", std::string(kXmlDeclaration) + kRelationshipsStart +
                                      Relationship("rId1", "officeDocument", "ppt/presentation.xml") +
                                      "</Relationships>"});

  std::string slideIds;
  std::string presentationRels = std::string(kXmlDeclaration) + kRelationshipsStart +
                                 Relationship("rId1", "slideMaster", "slideMasters/slideMaster1.xml") +
                                 Relationship("rId2", "theme", "theme/theme1.xml");
  // rId1 and rId2 belong to the master and theme, so slide 1 gets rId3. Its slide id is 256, the
  // lowest the format accepts.
  for (std::size_t i = 1; i <= m_slides.size(); ++i) {
    const std::string id = "rId" + std::to_string(i + 2);
    slideIds += "<p:sldId id=\"" + std::to_string(255 + i) + "\" r:id=\"" + id + "\"/>";
    presentationRels += Relationship(id, "slide", "slides/slide" + std::to_string(i) + ".xml");
  }
  // The slide list is left out when there are no slides. The master id here and the layout id in
  // the master share one number range from 2147483648 up, and must differ.
  parts.push_back({"ppt/presentation.xml",
                   std::string(kXmlDeclaration) + "<p:presentation" + kNamespaces +
                       "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>" +
                       (slideIds.empty() ? std::string() : "<p:sldIdLst>" + slideIds + "</p:sldIdLst>") +
                       "<p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
                       "</p:presentation>"});
  parts.push_back({"ppt/_rels/presentation.xml.rels", presentationRels + "</Relationships>"});

  // The colour map ties the names that shapes use, such as bg1 and tx1, to the theme's colours.
  // Its rId1 is resolved in the master's own relationships and means the layout, unlike rId1 of
  // the presentation.
  parts.push_back({"ppt/slideMasters/slideMaster1.xml",
                   std::string(kXmlDeclaration) + "<p:sldMaster" + kNamespaces + "><p:cSld><p:spTree>" + kGroupStart +
                       PlaceholderShapes() +
                       "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" "
                       "accent1=\"accent1\" accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" "
                       "accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/>"
                       "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/></p:sldLayoutIdLst>"
                       "</p:sldMaster>"});
  parts.push_back({"ppt/slideMasters/_rels/slideMaster1.xml.rels",
                   std::string(kXmlDeclaration) + kRelationshipsStart +
                       Relationship("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml") +
                       Relationship("rId2", "theme", "../theme/theme1.xml") + "</Relationships>"});
  parts.push_back({"ppt/slideLayouts/slideLayout1.xml",
                   std::string(kXmlDeclaration) + "<p:sldLayout" + kNamespaces +
                       " type=\"obj\" preserve=\"1\"><p:cSld name=\"Title and Content\"><p:spTree>" + kGroupStart +
                       PlaceholderShapes() +
                       "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>"});
  // The master lists the layout and the layout points back to the master; both directions are
  // needed.
  parts.push_back({"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
                   std::string(kXmlDeclaration) + kRelationshipsStart +
                       Relationship("rId1", "slideMaster", "../slideMasters/slideMaster1.xml") + "</Relationships>"});
  parts.push_back({"ppt/theme/theme1.xml", std::string(kXmlDeclaration) + kTheme});

  // Here the index counts from 0 and the names from 1, to agree with the content types and the
  // presentation's relationships.
  for (std::size_t i = 0; i < m_slides.size(); ++i) {
    const std::string name = "slide" + std::to_string(i + 1) + ".xml";
    parts.push_back(
        {"ppt/slides/" + name, std::string(kXmlDeclaration) + "<p:sld" + kNamespaces + "><p:cSld><p:spTree>" +
                                   kGroupStart + m_slides[i].shapes +
                                   "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"});
    std::string rels = std::string(kXmlDeclaration) + kRelationshipsStart +
                       Relationship("rId1", "slideLayout", "../slideLayouts/slideLayout1.xml");
    // Table slides have image 0 and so get just the layout relationship.
    if (m_slides[i].image > 0)
      rels += Relationship("rId2", "image", "../media/image" + std::to_string(m_slides[i].image) + ".png");
    parts.push_back({"ppt/slides/_rels/" + name + ".rels", rels + "</Relationships>"});
  }
  // The order of m_media gives the file names, so entry 0 is image1.png, the file a slide with
  // image 1 asks for.
  for (std::size_t i = 0; i < m_media.size(); ++i)
    parts.push_back({"ppt/media/image" + std::to_string(i + 1) + ".png", m_media[i]});
  return parts;
}
