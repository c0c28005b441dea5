// The runs and the design model of the XML design document.
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "xml/XmlDesignSections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The general preferences at their defaults for the test's length, and the
// display codings put back.
class XmlRunsTest : public ::testing::Test {
 protected:
  // The preferences belong to the process, and the coding test below changes one of them.
  // Resetting before and after each test keeps the outcome independent of the order of the tests.
  void SetUp() override { GetGeneralPrefs().ResetToDefaults(); }
  void TearDown() override {
    GetGeneralPrefs().ResetToDefaults();
    SetProcessDisplayCoding(kCodingActual);
    SetMixtureDisplayCoding(kCodingActual);
  }
};

// Returns the reader's answer instead of asserting, since one test expects false. It takes a whole
// document, so the text from WriteRuns can be passed straight in; ReadRuns adds the root for bare
// run elements.
bool ReadDocument(OoDesign& design, const std::string& text) {
  OoXmlMarkup doc(text);
  doc.FindElem("VQXXMLDoc");
  return ReadXmlRuns(design, doc);
}

bool ReadRuns(OoDesign& design, const std::string& runs) {
  return ReadDocument(design, "<VQXXMLDoc>" + runs + "</VQXXMLDoc>");
}

// The root has the name that ReadDocument looks for, which is what lets the round trip feed this
// text back unchanged.
std::string WriteRuns(OoDesign& design) {
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlRuns(design, doc);
  return doc.GetDoc();
}

}  // namespace

TEST_F(XmlRunsTest, RunsTakeTheSlotsOfTheirStandardOrder) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Build();
  // The elements arrive as 3, 1, 2 and are stored by stdNo. Numbers count from 1 in the file and
  // from 0 in the design: stdNo 3 with runNo 1 becomes slot 2 with run order 0.
  ASSERT_TRUE(ReadRuns(design,
                       "<run stdNo=\"3\" dsnId=\"3\" runNo=\"1\" runName=\"c\" note=\"third\"/>"
                       "<run stdNo=\"1\" dsnId=\"1\" runNo=\"3\" runName=\"a\" rowStatus=\"Ignored\"/>"
                       "<run stdNo=\"2\" dsnId=\"2\" runNo=\"2\" runName=\"b\" groupId=\"2\"/>"));
  ASSERT_EQ(design.GetRunCount(), 3);
  const char* const names[] = {"a", "b", "c"};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(design.GetRun(r).standardOrder, r);
    EXPECT_EQ(design.GetRun(r).name, names[r]);
    EXPECT_EQ(design.GetRun(r).designId, r + 1);
    EXPECT_EQ(design.GetRun(r).runOrder, 2 - r);
  }
  EXPECT_EQ(design.GetRun(0).rowStatus, kRowIgnored);
  // groupId 2 is stored as group 1. The run in slot 0 has no groupId and gets group 0, the same as
  // the first group.
  EXPECT_EQ(design.GetRun(1).group, 1);
  EXPECT_EQ(design.GetRun(0).group, 0);
  EXPECT_EQ(design.GetRun(2).comment, "third");

  OoDesign gaps;
  testsupport::DesignBuilder(gaps).Numeric(1).Responses(1).Build();
  // Gaps in the standard orders take no slots: 9, 5 and 7 fill three slots in ascending order. The
  // numbers themselves are kept, less one, as 4, 6 and 8.
  ASSERT_TRUE(ReadRuns(gaps, "<run stdNo=\"9\"/><run stdNo=\"5\"/><run stdNo=\"7\"/>"));
  ASSERT_EQ(gaps.GetRunCount(), 3);
  EXPECT_EQ(gaps.GetRun(0).standardOrder, 4);
  EXPECT_EQ(gaps.GetRun(1).standardOrder, 6);
  EXPECT_EQ(gaps.GetRun(2).standardOrder, 8);

  OoDesign none;
  testsupport::DesignBuilder(none).Numeric(1).Responses(1).Build();
  // A document without any run element makes the reader return false, which is how a caller can
  // tell it from a design that was read.
  EXPECT_FALSE(ReadRuns(none, "<designModel/>"));
}

TEST_F(XmlRunsTest, EqualStandardOrdersLoseNoRun) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Build();
  // Equal standard orders do not overwrite each other: x and y keep their file order in the slots
  // 0 and 1. The run without stdNo comes first in the file but goes behind the numbered ones.
  ASSERT_TRUE(
      ReadRuns(design, "<run runName=\"none\"/><run stdNo=\"1\" runName=\"x\"/><run stdNo=\"1\" runName=\"y\"/>"));
  ASSERT_EQ(design.GetRunCount(), 3);
  EXPECT_EQ(design.GetRun(0).name, "x");
  EXPECT_EQ(design.GetRun(1).name, "y");
  EXPECT_EQ(design.GetRun(2).name, "none");
}

// Run elements of a damaged file: attributes reordered, repeated (the first
// of a name counts, as the XML search by name answers), missing, or near
// misses of the names read; each run's element differs from the one before.
TEST_F(XmlRunsTest, ReorderedRepeatedAndMissingAttributesReadAsTheFirstOfEachName) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Blocks(2).Build();
  // Repeated attributes are not well-formed XML, so this input relies on the markup class
  // searching by name rather than rejecting the document. Note the bases: runNo and groupId count
  // from 1 and are reduced by one, so 5 and 3 become 4 and 2, while blockNo is taken as it is.
  ASSERT_TRUE(ReadRuns(
      design,
      R"(<run stdNo="1" dsnId="11" runNo="5" runName="a" blockNo="1" note="n1" groupId="3"/>)"
      R"(<run note="n2" groupId="2" blockNo="0" runName="b" runNo="4" dsnId="12" stdNo="2"/>)"
      R"(<run stdNo="3" dsnId="13" dsnId="99" runName="c" runName="z" runNo="3" runNo="9" note="first" note="second" blockNo="1" blockNo="0"/>)"
      R"(<run stdNo="4"/>)"
      R"(<run stdNo="5" dsnIdx="77" dsnId="15" runNo="1" runNam="x" rowStatus="Ignored" rowStatus="Highlighted"/>)"));
  ASSERT_EQ(design.GetRunCount(), 5);
  struct Expected {
    int designId;
    int runOrder;
    const char* name;
    double block;
    const char* comment;
    int group;
  };
  // An absent integer reads as 2147483647; a run without runNo keeps its
  // slot as its order, one without blockNo the first block.
  const Expected expected[] = {
      {11, 4, "a", 1.0, "n1", 2},    {12, 3, "b", 0.0, "n2", 1},
      {13, 2, "c", 1.0, "first", 0}, {kMissingInt, 3, nullptr, 0.0, "", 0},
      {15, 0, nullptr, 0.0, "", 0},
  };
  for (int r = 0; r < 5; ++r) {
    const OoDesignPointInfo& run = design.GetRun(r);
    const Expected& e = expected[r];
    EXPECT_EQ(run.standardOrder, r);
    EXPECT_EQ(run.designId, e.designId) << r;
    EXPECT_EQ(run.runOrder, e.runOrder) << r;
    // A null name marks the runs without a runName attribute. Their name is not compared here; the
    // checks after the loop just make sure it is not the text of the misspelt runNam.
    if (e.name != nullptr) {
      EXPECT_EQ(run.name, e.name) << r;
    }
    EXPECT_EQ((*design.GetBlockFactor())[r], e.block) << r;
    EXPECT_EQ(run.comment, e.comment) << r;
    EXPECT_EQ(run.group, e.group) << r;
  }
  // rowStatus appears twice in this element, and the first, Ignored, wins over Highlighted.
  EXPECT_EQ(design.GetRun(4).rowStatus, kRowIgnored);
  EXPECT_NE(design.GetRun(3).name, "x");
  EXPECT_NE(design.GetRun(4).name, "x");
}

TEST_F(XmlRunsTest, PointTypesOfTwoMixturesAndProcessFactors) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorNumeric})
      .Responses(1)
      .Runs(2)
      .Build();
  // {2: 0, 3: 4, 1: 7}: 0 + (4 + 1) * 256 + (7 + 1) * 65536 = 525568.
  design.GetRun(0).SetPointTypes({{2, 0}, {3, 4}, {1, 7}});
  // No point types at all is a state of its own, written as -1, because 0 would be a valid number
  // for a type 2 value of 0.
  design.GetRun(1).SetPointTypes({});
  const std::string text = WriteRuns(design);
  EXPECT_NE(text.find("pointId=\"525568\""), std::string::npos) << text;
  EXPECT_NE(text.find("pointId=\"-1\""), std::string::npos) << text;
  OoDesign back;
  testsupport::DesignBuilder(back)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorNumeric})
      .Responses(1)
      .Build();
  // Taken apart again: 525568 is 8 * 65536 + 5 * 256 + 0. The upper two parts are stored one
  // higher than their value, so they give 7 for key 1 and 4 for key 3, and the lowest gives 0 for
  // key 2.
  ASSERT_TRUE(ReadRuns(back, "<run stdNo=\"1\" pointId=\"525568\"/>"));
  EXPECT_EQ(back.GetRun(0).GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{1, 7}, {2, 0}, {3, 4}}));
}

TEST_F(XmlRunsTest, FactorValuesByCodingIdAndPosition) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3, 0.0, 10.0).Responses(1).Build();
  // With both kinds only facActual counts. An element without id takes the
  // position of the elements read before it: the second one is factor B,
  // whatever the first named; Z is no factor of the design.
  ASSERT_TRUE(ReadRuns(design,
                       "<run stdNo=\"1\"><facCoded id=\"A\">1</facCoded>"
                       "<facActual id=\"B\">4</facActual><facActual>2.5</facActual><facActual>MISSING</facActual>"
                       "<facActual id=\"Z\">3</facActual></run>"));
  // Run values are kept in coded units: 2.5 over 0 .. 10 is -0.5.
  EXPECT_NE((*design.GetFactor(0))[0], 1.0);  // the coded 1 was not read
  // Factor B is written twice, first as 4 by its id and then as 2.5 by position. The later element
  // counts: 4 would have been -0.2 in coded units.
  EXPECT_EQ((*design.GetFactor(1))[0], -0.5);
  EXPECT_TRUE(IsMissing((*design.GetFactor(2))[0]));

  // Coded values alone: coded 1 over 0 .. 10 is 10 in actual units.
  OoDesign coded;
  testsupport::DesignBuilder(coded).Numeric(1, 0.0, 10.0).Responses(1).Build();
  ASSERT_TRUE(ReadRuns(coded, "<run stdNo=\"1\"><facCoded id=\"A\">1</facCoded></run>"));
  // GetDisplayValue answers in the current display coding, so it has to be set to actual units
  // before the value is asked for. Coded 1 is then 5 + 5 * 1 = 10.
  SetProcessDisplayCoding(kCodingActual);
  OoValue shown;
  coded.GetFactor(0)->GetDisplayValue(0, shown);
  EXPECT_DOUBLE_EQ(shown.ToDouble(), 10.0);
}

TEST_F(XmlRunsTest, FactorValuesReadAsTheFactorReadsTheirTexts) {
  // The reader turns a numeric text into its number once; the stored coded
  // value must be the one the factor makes of the text itself, to the bit.
  const char* const texts[] = {"0.1", "+2.5", "1e-3", "3.3333333333333335", "-0", "9.999999999999998", ""};
  for (const char* text : texts) {
    OoDesign read;
    testsupport::DesignBuilder(read).Numeric(1, 0.0, 10.0).Responses(1).Build();
    ASSERT_TRUE(ReadRuns(read, std::string("<run stdNo=\"1\"><facActual id=\"A\">") + text + "</facActual></run>"));
    OoDesign typed;
    testsupport::DesignBuilder(typed).Numeric(1, 0.0, 10.0).Responses(1).Build();
    // The comparison design is not read from a file and needs its one run made by hand before a
    // value can be stored in it.
    typed.SetRunCount(1);
    // Text given to SetRunValue is taken in the display coding, and facActual holds actual units,
    // so the coding must match. For 0.1 over 0 .. 10 both ways should then store the coded -0.98.
    SetProcessDisplayCoding(kCodingActual);
    ASSERT_TRUE(typed.GetFactor(0)->SetRunValue(0, OoValue(std::string(text)))) << text;
    const double fromFile = (*read.GetFactor(0))[0];
    const double fromFactor = (*typed.GetFactor(0))[0];
    // Comparing the bytes is stricter than ==, which treats 0 and -0 as equal, and it also holds
    // for a NaN, which is never equal to itself.
    EXPECT_EQ(std::memcmp(&fromFile, &fromFactor, sizeof fromFile), 0) << '"' << text << '"';
  }
}

TEST_F(XmlRunsTest, ResponseValuesMissingIgnoredAndRefused) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(2).Build();
  // The id counts from 1, so id 1 is response 0. Id 7 fits no response and is passed over without
  // a message: the list of boxes below holds one entry, for the lower-case text.
  ASSERT_TRUE(ReadRuns(design,
                       "<run stdNo=\"1\"><resVal id=\"1\" ignored=\"true\">12.5</resVal>"
                       "<resVal id=\"2\">missing</resVal><resVal id=\"7\">1</resVal></run>"
                       "<run stdNo=\"2\"><resVal id=\"1\">Missing</resVal><resVal id=\"2\">3</resVal></run>"));
  OoValue value;
  design.GetResponse(0)->GetRunValue(0, value);
  // Ignoring a run keeps its value: 12.5 is still there, and the mark is stored beside it.
  EXPECT_EQ(value.ToDouble(), 12.5);
  EXPECT_TRUE(design.GetResponse(0)->IsRunIgnored(0));
  EXPECT_FALSE(design.GetResponse(0)->IsRunIgnored(1));
  // Written with a capital, Missing is the accepted text for no value and raises no message.
  design.GetResponse(0)->GetRunValue(1, value);
  EXPECT_TRUE(IsMissing(value.ToDouble()));
  // "missing" in lower case is no number for a response: message 56.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgValueNotNumeric});
  design.GetResponse(1)->GetRunValue(1, value);
  EXPECT_EQ(value.ToDouble(), 3.0);
}

TEST_F(XmlRunsTest, CodingPreferenceChoosesTheValueElements) {
  OoDesign design;
  // Rows in coded units: A = 0, B = 10 and A = 5, B = 0 in actual units.
  testsupport::DesignBuilder(design).Numeric(2, 0.0, 10.0).Responses(1).Rows({{-1.0, 1.0}, {0.0, -1.0}}).Build();
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kXmlCodingPref, OoValue(std::string("both")));
  std::string text = WriteRuns(design);
  // The search text runs across the line break, so it also checks the order within a run: the
  // actual values of the factors come first, then the coded ones. B's coded 1 is 10 in actual
  // units.
  EXPECT_NE(text.find("<facActual id=\"B\">10</facActual>\n    <facCoded id=\"A\">-1</facCoded>"), std::string::npos)
      << text;
  EXPECT_NE(text.find("<facCoded id=\"A\">0</facCoded>"), std::string::npos) << text;
  // The preference is read at the time of writing, so the same design can be written again in the
  // other form without being rebuilt.
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kXmlCodingPref, OoValue(std::string("Coded")));
  text = WriteRuns(design);
  EXPECT_EQ(text.find("facActual"), std::string::npos) << text;
  EXPECT_NE(text.find("facCoded"), std::string::npos) << text;
}

TEST_F(XmlRunsTest, RunsRoundTripInRunOrder) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(2, 0.0, 10.0)
      .Responses(2)
      .Rows({{-1.0, 1.0}, {0.0, -1.0}, {1.0, 0.5}})
      .ResponseValues(0, {1.5, kMissingValue, 3.25})
      .ResponseValues(1, {7.0, 8.0, 9.0})
      .Blocks(2)
      .Build();
  // Reverses the run order against the standard order: slot 2 runs first. Written in slot order
  // instead, the file would fail the comparison of positions below.
  for (int r = 0; r < 3; ++r) design.GetRun(r).runOrder = 2 - r;
  design.GetRun(1).group = 1;
  design.GetRun(2).name = "centre";
  design.GetRun(2).rowStatus = kRowHighlighted;
  (*design.GetBlockFactor())[2] = 1;
  design.GetResponse(1)->IgnoreRun(2);
  const std::string text = WriteRuns(design);
  // Written in run order: standard order 3 first.
  EXPECT_LT(text.find("stdNo=\"3\""), text.find("stdNo=\"1\"")) << text;
  EXPECT_NE(text.find("groupId=\"2\""), std::string::npos) << text;

  OoDesign back;
  // The receiving design has the same factors, responses and blocks but no rows: the runs have to
  // come from the text.
  testsupport::DesignBuilder(back).Numeric(2, 0.0, 10.0).Responses(2).Blocks(2).Build();
  ASSERT_TRUE(ReadDocument(back, text));
  ASSERT_EQ(back.GetRunCount(), 3);
  for (int r = 0; r < 3; ++r) {
    // Compares the run as a whole, which takes in the name, the highlighted status, the group and
    // the reversed run order set above.
    EXPECT_EQ(back.GetRun(r), design.GetRun(r)) << r;
    for (int f = 0; f < 2; ++f) EXPECT_EQ((*back.GetFactor(f))[r], (*design.GetFactor(f))[r]) << r << f;
    EXPECT_EQ((*back.GetBlockFactor())[r], (*design.GetBlockFactor())[r]) << r;
  }
  OoValue value;
  back.GetResponse(0)->GetRunValue(2, value);
  EXPECT_EQ(value.ToDouble(), 3.25);
  back.GetResponse(0)->GetRunValue(1, value);
  EXPECT_TRUE(IsMissing(value.ToDouble()));
  EXPECT_TRUE(back.GetResponse(1)->IsRunIgnored(2));
}

// A plain TEST without the fixture: reading and writing the design model here changes neither the
// general preferences nor the display codings.
TEST(XmlDesignModel, NegligibleAndMissingCoefficientsDropTheirTerms) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  // Of the five terms AB (0), A^2 (Missing) and B^2 (1e-13, too small to count) are dropped. B and
  // A remain, are sorted to A, B, and lose their coefficients 2 and -0.5 for 1.
  OoXmlMarkup doc(
      "<VQXXMLDoc><designModel terms=\"5\">"
      "<designTerm id=\"0\" coef=\"2\" term=\"B\"/><designTerm id=\"1\" coef=\"0\" term=\"AB\"/>"
      "<designTerm id=\"2\" coef=\"Missing\" term=\"A^2\"/><designTerm id=\"3\" coef=\"1e-13\" term=\"B^2\"/>"
      "<designTerm id=\"4\" coef=\"-0.5\" term=\"A\"/></designModel></VQXXMLDoc>");
  doc.FindElem("VQXXMLDoc");
  ASSERT_TRUE(ReadXmlDesignModel(design, doc));
  const OoUserModel& model = design.GetUserModel();
  ASSERT_EQ(model.GetTermCount(), 2);
  EXPECT_EQ(model.GetTermText(0), "A");
  EXPECT_EQ(model.GetTermText(1), "B");
  EXPECT_EQ(model.GetTerm(0).GetCoefficient(), 1.0);
  EXPECT_EQ(model.GetTerm(1).GetCoefficient(), 1.0);

  OoXmlMarkup out;
  out.AddElem("VQXXMLDoc");
  WriteXmlDesignModel(design, out);
  // The count and the ids are made anew from the model and not carried over from the file: five
  // terms have become two, and B, once id 0, is now at position 1.
  EXPECT_NE(out.GetDoc().find("<designModel terms=\"2\">"), std::string::npos) << out.GetDoc();
  EXPECT_NE(out.GetDoc().find("<designTerm id=\"1\" coef=\"1\" term=\"B\" />"), std::string::npos) << out.GetDoc();
}
