// XML names, the XML export stream, and the run sheet written through it.
#include <gtest/gtest.h>

#include "design/tables/OoDesignTable.h"
#include "document/binary/MemoryIO.h"
#include "xml/OoXmlStream.h"
#include "testsupport/MemoryOutput.h"

#include <pugixml.hpp>

#include <string>

namespace {

// An XML stream over memory; Text() closes it and answers what was written.
struct MemoryXml : testsupport::MemoryOutput {
  // The inherited memory is constructed before the member xml, so the pointer handed to the stream
  // already refers to a live object.
  MemoryXml() : xml(&memory) {}
  OoXmlStream xml;
};

}  // namespace

TEST(OoXmlStream, RowsBecomeElementsWithNamedCells) {
  MemoryXml out;
  OoXmlStream& s = out.xml;
  s.SetDocumentElement(2);
  s.SetRowElement(9);
  s.BeginDocument(OoRect{});
  s.BeginRow();
  // A text cell loses its surrounding blanks and has its markup characters escaped, giving a&lt;b
  // &amp; &quot;c&quot;. Id 132 names the attribute comments.
  s.WriteTextCell("  a<b & \"c\" ", 132, -1);
  // The largest int comes out as an empty value, run="", rather than as digits. In the last row
  // -32768 does the same.
  s.WriteIntegerCell(2147483647, 120, -1);
  s.WriteNumberCell(0.5, 127, 2, std::string(), false);
  s.WriteTextCell("unnamed", -1, -1);
  s.EndRow();
  s.BeginRow();  // no named cell: no element
  s.WriteTextCell("x", -1, -1);
  s.EndRow();
  // With indexed names on, the cell's third argument is appended to the attribute name: 127 with 3
  // becomes factor3, while the same id with 2 above was written as plain factor.
  s.SetIndexedNames(true);
  // From here the empty text cell and the cell holding 1.797693e308 leave no attribute at all. The
  // integer cell is the exception: run="" is still written.
  s.SetWriteEmptyAttributes(false);
  s.BeginRow();
  s.WriteNumberCell(0.25, 127, 3, std::string(), false);
  s.WriteTextCell("", 132, -1);
  s.WriteNumberCell(1.797693e308, 130, 1, std::string(), false);
  s.WriteIntegerCell(-32768, 120, -1);
  s.EndRow();
  s.EndDocument();
  const std::string expected =
      "<designLayout>\r\n"
      "<dsnRow comments=\"a&lt;b &amp; &quot;c&quot;\" run=\"\" factor=\"0.5\" />\r\n"
      "<dsnRow factor3=\"0.25\" run=\"\" />\r\n"
      "</designLayout>\r\n";
  EXPECT_EQ(out.Text(), expected);
}

TEST(OoXmlStream, ExampleReportWritesTheColumnInfoDocument) {
  // The title line has no named cell, so it writes no element.
  MemoryXml out;
  testsupport::WriteExampleReport(out.xml);
  EXPECT_EQ(out.Text(),
            "<columnInfoSheet>\r\n<infoRow name=\"A\" low=\"1.5\" />\r\n<infoRow name=\"B\" low=\"2\" />\r\n"
            "</columnInfoSheet>\r\n");
}

TEST(OoXmlStream, ElementsNamedByText) {
  MemoryXml out;
  OoXmlStream& s = out.xml;
  s.SetDocumentElement(10);
  s.BeginDocument(OoRect{});
  // The flag true turns free text into an element name: blanks and hyphens go, words are joined in
  // camel case, and a leading digit gets an underscore, so "3D Mix-Mix" becomes _3DMixMix. With
  // false, as for asIs, the text is used unchanged.
  s.SetSectionElementName("Point Prediction", true);
  s.BeginSection();
  s.SetRowElementName("3D Mix-Mix", true);
  s.BeginRow();
  s.WriteTextCell("A", 145, -1);
  s.EndRow();
  s.SetRowElementName("asIs", false);
  s.BeginRow();
  s.WriteTextCell("B", 145, -1);
  s.EndRow();
  s.SetRowElement(17);  // an id again replaces the text
  s.BeginRow();
  s.WriteTextCell("C", 145, -1);
  s.EndRow();
  s.EndSection();
  s.EndDocument();
  EXPECT_EQ(out.Text(),
            "<columnInfoSheet>\r\n<pointPrediction>\r\n<_3DMixMix name=\"A\" />\r\n<asIs name=\"B\" />\r\n"
            "<infoRow name=\"C\" />\r\n</pointPrediction>\r\n</columnInfoSheet>\r\n");
}

TEST(OoXmlStream, ContentCellsInsideElementsAndAttributesOfSections) {
  MemoryXml out;
  OoXmlStream& s = out.xml;
  s.SetSectionElement(3);
  s.AddAttribute(4, "2");
  // A second value for an id already in the list is dropped; the start tag shows
  // designFactors="2".
  s.AddAttribute(4, "ignored");
  s.BeginSection();
  s.ClearAttributes();
  s.BeginElement("Outer Element");
  // kContentItem puts the number between the tags instead of in an attribute, with no line end
  // after it, so the end tag follows 1.5 directly.
  s.WriteNumberCell(1.5, OoXmlStream::kContentItem, -1, std::string(), false);
  s.EndElement();
  // The end tag takes the section name in force when the section ends, not the one it began with,
  // so changing the name in between changes the output.
  s.SetSectionElement(0);
  s.EndSection();  // an empty name writes no end tag
  EXPECT_EQ(out.Text(), "<designHeader designFactors=\"2\">\r\n<outerElement>\r\n1.5</outerElement>\r\n");
}

TEST(OoXmlStream, AttributeValuesAreEscaped) {
  MemoryXml out;
  OoXmlStream& s = out.xml;
  s.SetSectionElement(3);
  // Blanks at both ends survive here, unlike in text cells, which are trimmed; only the markup
  // characters are replaced.
  s.AddAttribute(4, " 2 \"<&> ");
  s.BeginSection();
  EXPECT_EQ(out.Text(), "<designHeader designFactors=\" 2 &quot;&lt;&amp;&gt; \">\r\n");
}

TEST(OoXmlStream, ItemElementsHoldTheirTextOnOneLine) {
  MemoryXml out;
  OoXmlStream& s = out.xml;
  // Setting the row element is enough to read its name back; no row has to be begun, and the item
  // elements below are written outside of one.
  s.SetRowElement(124);
  EXPECT_EQ(s.GetRowElementName(), "optiSolRow");
  s.AddAttribute(122, "A");
  s.WriteItemElement(1553, " a<b ");
  // Without this the id attribute would still be pending for the next item; solResVal is expected
  // to have none.
  s.ClearAttributes();
  s.WriteItemNumber(1554, 0.25);
  s.WriteItemNumber(1554, kMissingValue);  // an empty element
  s.WriteItemElement(-1, "no name");       // nothing
  EXPECT_EQ(out.Text(),
            "<solFacVal id=\"A\">a&lt;b</solFacVal>\r\n<solResVal>0.25</solResVal>\r\n<solResVal></solResVal>\r\n");
}

TEST(OoXmlStream, RunSheetWritesTheDesignLayoutDocument) {
  OoDesign d;
  d.SetRunCount(2);
  d.SetSize(1, 1);
  d.SetBlockCount(1);
  d.GetFactor(0)->name = "Temp";
  d.GetResponse(0)->name = "Yield";
  for (int r = 0; r < 2; ++r) {
    // Run orders are stored from zero and written from one: run 0 has order 1 and appears as
    // run="2". The values run against the std order so that the two columns cannot be confused.
    d.GetRuns()[r].runOrder = 1 - r;
    d.GetRuns()[r].designId = r + 1;
    (*d.GetFactor(0))[static_cast<std::size_t>(r)] = r == 0 ? -1.0 : 1.0;
    (*d.GetResponse(0))[static_cast<std::size_t>(r)] = 10.0 * (r + 1);
  }
  // The line feed must not reach the attribute as it is; the sheet writes it as a slash, hot/run.
  d.GetRuns()[1].comment = "hot\nrun";
  OoDesignTable table;
  table.AssignFromDesign(d);
  table.SetColumnSelection({kColumnStdOrder, kColumnRunOrder, kColumnComments}, true);
  // Sorting by std order puts run 0, with std 1, first, and the row checks below rely on that.
  table.SortBy(kColumnStdOrder, -1, true);

  MemoryXml out;
  table.Write(out.xml, OoRect{0, 0, table.GetExtent().columns, 2});
  pugi::xml_document document;
  // The result is parsed rather than compared as text, so the checks do not depend on the order of
  // attributes or on columns not named here.
  ASSERT_TRUE(document.load_string(out.Text().c_str())) << out.Text();
  pugi::xml_node layout = document.child("designLayout");
  pugi::xml_node header = layout.child("designHeader");
  EXPECT_STREQ(header.attribute("designFactors").value(), "1");
  EXPECT_STREQ(header.attribute("designResponses").value(), "1");
  // reportType is added after the header section has begun, so no start tag carries it.
  EXPECT_TRUE(header.attribute("reportType").empty());
  pugi::xml_node names = header.child("headRow");
  EXPECT_STREQ(names.attribute("type").value(), "Name");
  EXPECT_STREQ(names.attribute("stdName").value(), "Std");
  // A factor's heading carries its letter before the name, a response's heading is the name alone.
  EXPECT_STREQ(names.attribute("facName1").value(), "A:Temp");
  EXPECT_STREQ(names.attribute("resName1").value(), "Yield");
  pugi::xml_node table1 = layout.child("designTable");
  EXPECT_FALSE(table1.attribute("factorCoding").empty());
  pugi::xml_node row = table1.child("dsnRow");
  EXPECT_STREQ(row.attribute("std").value(), "1");
  EXPECT_STREQ(row.attribute("run").value(), "2");
  EXPECT_STREQ(row.attribute("factor1").value(), "-1");
  EXPECT_STREQ(row.attribute("response1").value(), "10");
  row = row.next_sibling("dsnRow");
  EXPECT_STREQ(row.attribute("comments").value(), "hot/run");
}
