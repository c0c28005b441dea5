// The XML rows of one alias entry.
#include <gtest/gtest.h>

#include <string>

#include "foundation/values/MissingValues.h"
#include "reports/streams/OoReport.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

namespace {

// Writes the alias rows of one entry.
class AliasRowsReport : public OoReport {
 public:
  void Write(OoExportStream& stream, const OoRect& range) override {
    stream.SetDocumentElement(26);
    BeginReport(stream, range);
    SetColumnCount(2);
    WriteAliasRows(4, coefficients, names, kMissingValue);
    EndReport();
  }
  int GetColumnWidthPrefIndex() const override { return 14; }
  OoFloatArray coefficients;
  OoStringArray names;
};

}  // namespace

TEST(OoReport, AliasRowsSkipMissingCoefficientsAndWriteUnitOnes) {
  AliasRowsReport report;
  // The gap sits in the middle, so the test also shows that rows after a missing coefficient are
  // still written, each with its own name.
  report.coefficients = {-1.0, kMissingValue, 0.3333333};
  report.names = {"CD", "BE", "AF"};
  testsupport::MemoryOutput out;
  {
    // The inner block destroys the stream before the text is read, so that anything its destructor
    // still writes is included.
    OoXmlStream stream(&out.memory);
    // 2147483647 is the largest 32-bit int, so the range cuts off no row or column.
    report.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  }
  const std::string xml = out.Text();
  EXPECT_NE(xml.find("termCoef=\"-1\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("alias=\"CD\""), std::string::npos) << xml;
  // Searches the whole document, so no other element or attribute may contain these two capitals.
  EXPECT_EQ(xml.find("BE"), std::string::npos) << xml;  // a missing coefficient writes no row
  EXPECT_NE(xml.find("termCoef=\"0.333\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("alias=\"AF\""), std::string::npos) << xml;
}
