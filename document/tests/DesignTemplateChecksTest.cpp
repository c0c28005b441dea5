// Design files offered as simulation templates: XML documents and binary
// chunk files checked against the open design, with the lines each mismatch
// writes.
#include "document/files/DesignTemplateChecks.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/binary/BinaryDesignFile.h"
#include "document/files/DesignFiles.h"
#include "document/binary/FactorChunks.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/OoDiskStream.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoVersion.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// Its single trailing newline matters to the expected texts. Messages that end the check early,
// such as "Wrong document type.", follow it directly, while the line-by-line mismatches begin with
// their own newline and so stand below a blank line.
const std::string kMismatch = "Cannot run simulation. The following design information does not match:\n";

// The 2^k factorial in standard order, coded settings.
std::vector<std::vector<double>> Factorial(int k) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < (1 << k); ++r) {
    std::vector<double> row;
    // Bit i of the row number is the level of factor i, so the first factor alternates fastest.
    // For k = 2 the rows are (-1, -1), (1, -1), (-1, 1), (1, 1).
    for (int i = 0; i < k; ++i) row.push_back((r >> i) & 1 ? 1.0 : -1.0);
    rows.push_back(row);
  }
  return rows;
}

// Builds the reference design that many of the tests compare against. The rows stay coded at -1
// and 1; the real ranges are put on the factors afterwards.
void MakeFactorial(OoDesign& design, int k, int blocks = 1) {
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(Factorial(k))
      .Responses(1)
      .Blocks(blocks)
      .Build();
  // Each factor gets a range of its own: A 10..20, B 20..30, C 30..40, D 40..50. A message that
  // reports the wrong factor's limit therefore shows up in the expected text.
  for (int i = 0; i < k; ++i) {
    design.GetFactor(i)->low = 10.0 * (i + 1);
    design.GetFactor(i)->high = 10.0 * (i + 2);
  }
}

// Changes only the first occurrence of from, so the searched text has to be specific enough to hit
// the intended attribute.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A fatal assertion leaves only this helper, not the test that called it. The text then stays
  // unedited and the test runs on with a recorded failure.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class DesignTemplateChecks : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (m_folder.Root() / name).string(); }

  // The design saved by the program's writer, its text edited.
  std::string SaveXml(OoDesign& design, const std::string& name,
                      const std::function<void(std::string&)>& edit = nullptr) {
    const std::string path = Path(name);
    // EXPECT rather than ASSERT, because a fatal assertion can be used only in functions that
    // return void.
    EXPECT_TRUE(SaveXmlDocument(design, OoFileName(path)));
    // An empty edit leaves the file exactly as the writer made it. Otherwise the whole text is
    // read, changed in memory and written back over the same path.
    if (edit) {
      std::string text = testsupport::ReadFileBytes(path);
      edit(text);
      testsupport::WriteFileBytes(path, text);
    }
    return path;
  }

  // The open design's XML text, its build time aside.
  std::string XmlText(OoDesign& design) {
    // The file is overwritten at each call, so no test may use this name for a template of its
    // own. Two calls around a check show whether the check changed the design.
    const std::string path = Path("state.vqpx");
    EXPECT_TRUE(SaveXmlDocument(design, OoFileName(path)));
    return std::regex_replace(testsupport::ReadFileBytes(path), std::regex("buildTime=\"[^\"]*\""), "");
  }

  // A binary template: the header, "DESN" with the counts, the block factor
  // and the factors of the design, counts overridden where given.
  std::string SaveBinary(OoDesign& design, const std::string& name, int factors = -1, int runs = -1) {
    const std::string path = Path(name);
    OoDataStream stream{OoFileName(path)};
    EXPECT_TRUE(stream.Open(kStreamWrite | kStreamBinary, OoStream::kDefaultCapacity));
    OoChunkFile file(stream);
    InitDesignChunkFile(file);
    file.WriteFileHeader("VQX8", kBinaryFileVersion);
    OoChunkEntry desn;
    desn.tag = "DESN";
    file.OpenChunk(desn);
    // A negative override means the design's own count; zero would be written as given. Only the
    // number in the header part changes: with factors = 5 on a design of four, the chunks below
    // still hold four factors.
    file.WriteShort("dfac", static_cast<std::int16_t>(factors >= 0 ? factors : design.GetFactorCount(true)));
    file.WriteShort("dres", static_cast<std::int16_t>(design.GetResponseCount()));
    file.WriteUShort("drow", static_cast<std::uint16_t>(runs >= 0 ? runs : design.GetRunCount()));
    // The block factor is written apart from the list and ahead of it, the order in which the
    // reader of such a template meets them.
    WriteFactorChunk(file, "bloc", *design.GetBlockFactor());
    WriteFactorsChunk(file, design);
    // DESN stays open while the counts and factor chunks are written, which nests them inside it.
    // It has to be closed before the file is finished.
    file.CloseChunk();
    file.Finish();
    return path;
  }

  // The one box shown: its id and text.
  void ExpectOneBox(int id, const std::string& text) {
    // Comparing the whole list fails both on no box and on a second one. It is fatal so that the
    // first text is not read from an empty list. The recorder accumulates, so a test with several
    // cases must clear it between them.
    ASSERT_EQ(m_shown.Ids(), std::vector<int>{id});
    EXPECT_EQ(m_shown.Texts()[0], text);
  }

  // Members are built in this order and destroyed in reverse, and each test gets a new fixture
  // object, so neither files nor recorded boxes carry over from one test to the next.
  testsupport::TempConfigFolder m_folder{"vq10-template"};
  testsupport::MessageBoxRecorder m_shown;
};

}  // namespace

// ---------------------------------------------------------------- XML

TEST_F(DesignTemplateChecks, TheDesignsOwnFilesAreAccepted) {
  OoDesign design;
  MakeFactorial(design, 4);
  // Taken before the checks and compared at the end: checking a template must leave the open
  // design as it was, also when the template is accepted.
  const std::string before = XmlText(design);
  const std::string xml = SaveXml(design, "same.vqpx");
  EXPECT_TRUE(CheckDesignTemplate(OoFileName(xml), design, DetectFileType(OoFileName(xml))));
  const std::string binary = SaveBinary(design, "same.vq8");
  // Reading the binary header leaves the process's file version as it was.
  const OoVersion version = OoFileVersion();
  // A version set by hand makes a leftover change visible. The value is shared by the whole
  // process, so the previous one is put back before the other tests run.
  OoFileVersion() = OoVersion{7, 1, 2, 3};
  EXPECT_TRUE(CheckDesignTemplate(OoFileName(binary), design, DetectFileType(OoFileName(binary))));
  EXPECT_EQ(OoFileVersion(), (OoVersion{7, 1, 2, 3}));
  OoFileVersion() = version;
  // The streamed text is evaluated only when the expectation fails, which is when a box exists, so
  // indexing the first text does not fail on the normal path.
  EXPECT_TRUE(m_shown.Ids().empty()) << m_shown.Texts()[0];
  EXPECT_EQ(XmlText(design), before);
}

// These failures end the check with one message and no list of lines. The root case renames all
// occurrences of the element name, so start and end tags still agree and the document stays
// well-formed; otherwise the case would test the parse error instead.
TEST_F(DesignTemplateChecks, XmlEarlyFailuresShowTheirMessageAlone) {
  OoDesign design;
  MakeFactorial(design, 4);
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    int id;
    std::string text;
  } const cases[] = {
      {"factor count", [](std::string& t) { Replace(t, "noOfFactors=\"4\"", "noOfFactors=\"5\""); },
       kMsgSimulationFactorCount, "This simulation requires 5 factors while the design has 4 factors."},
      {"response count", [](std::string& t) { Replace(t, "noOfResponses=\"1\"", "noOfResponses=\"2\""); },
       kMsgSimulationResponseCount,
       "The number of responses in the simulation file does not match the number of responses in your design."},
      {"root", [](std::string& t) { t = std::regex_replace(t, std::regex("VQXXMLDoc"), "vqx7XmlDoc"); },
       kMsgTemplateMismatch, kMismatch + "Wrong document type."},
      {"not XML", [](std::string& t) { t = "this is no XML <"; }, kMsgTemplateMismatch,
       kMismatch + "Input not well-formed."},
      {"study type", [](std::string& t) { Replace(t, "studyType=\"Factorial\"", "studyType=\"Mixture\""); },
       kMsgTemplateMismatch, kMismatch + "Wrong study or design type."},
  };
  // Each round saves the unedited design again under the same name, so the edits of earlier cases
  // do not add up.
  for (const Case& c : cases) {
    m_shown.Clear();
    const std::string path = SaveXml(design, "edited.vqpx", c.edit);
    EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design)) << c.what;
    ExpectOneBox(c.id, c.text);
  }
}

TEST_F(DesignTemplateChecks, XmlMismatchLines) {
  OoDesign design;
  MakeFactorial(design, 4);
  // The expected number is derived from the design, so the test does not depend on how many groups
  // a 16-run factorial has.
  const int groups = design.GetGroupCount(-1, true);
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    std::string lines;
  } const cases[] = {
      {"rows", [](std::string& t) { Replace(t, "noOfRuns=\"16\"", "noOfRuns=\"12\""); }, "\nRow count should be 12."},
      {"no designInfo and a group count",
       [groups](std::string& t) {
         // The first alternative matches the self-closing form of the element, the second the form
         // with content. The second needs the lazy match and [\s\S], since a dot does not match
         // line breaks.
         t = std::regex_replace(t, std::regex("<designInfo[^>]*/>|<designInfo[\\s\\S]*?</designInfo>"), "");
         const std::string count = "noOfGroups=\"" + std::to_string(groups + 1) + "\"";
         const std::regex existing("(<buildInfo[^>]*)noOfGroups=\"[^\"]*\"");
         // An attribute may appear only once in an element. The count is replaced where the writer
         // lists it and added where it does not, since a duplicate would make the document
         // ill-formed and bring up the wrong message.
         if (std::regex_search(t, existing))
           t = std::regex_replace(t, existing, "$1" + count);
         else
           t = std::regex_replace(t, std::regex("<buildInfo"), "<buildInfo " + count);
       },
       "No factor information.\nGroup count should be " + std::to_string(groups + 1) + "."},
      {"a factor more",
       [](std::string& t) {
         // The declared noOfFactors stays at 4, so the early count check passes and the surplus
         // element is found later, as a line in the list. Raising the attribute itself gives the
         // separate factor count box.
         Replace(t, "</factorInfo>",
                 "<factor id=\"E\" name=\"E\" type=\"Numeric\"><numeric low=\"-1\" high=\"1\"/></factor></factorInfo>");
       },
       "\nFactor count should be 5."},
  };
  for (const Case& c : cases) {
    m_shown.Clear();
    const std::string path = SaveXml(design, "edited.vqpx", c.edit);
    EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design)) << c.what;
    ExpectOneBox(kMsgTemplateMismatch, kMismatch + c.lines);
  }
}

TEST_F(DesignTemplateChecks, XmlRunValuesBeyondTheRange) {
  OoDesign design;
  MakeFactorial(design, 2);
  // A runs over 10..20 in actual units; one run lists A at 25.
  std::string edited = testsupport::ReadFileBytes(SaveXml(design, "runs.vqpx"));
  const std::string path = Path("runs.vqpx");
  // The first run's value of A: 25 in actual units, or 2 in coded ones
  // ((25 - 15) / 5), whichever the writer lists.
  const bool actual = edited.find("<facActual") != std::string::npos;
  const std::string element = actual ? "<facActual" : "<facCoded";
  // Goes from the first run to its first factor element and then just past the bracket that closes
  // the start tag, where the value begins. If any of these searches finds nothing, the result is
  // npos + 1, which wraps to 0 and is caught by the assertion below.
  const std::size_t value = edited.find('>', edited.find(element, edited.find("<run "))) + 1;
  ASSERT_NE(value, 0u);
  edited.replace(value, edited.find("</fac", value) - value, actual ? "25" : "2");
  testsupport::WriteFileBytes(path, edited);
  // The factor's own low and high in the file still say 10 and 20, so only the run values can
  // reveal the difference, and a single maximum line is expected.
  EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design));
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nFactor A maximum should be 25.");
}

TEST_F(DesignTemplateChecks, XmlBlocksAndEquationResponses) {
  OoDesign design;
  MakeFactorial(design, 2, 3);
  const std::string path = SaveXml(design, "blocks.vqpx", [](std::string& t) {
    // The writer's type of the response, in lower case.
    t = std::regex_replace(t, std::regex("(<response [^>]*type=\")Normal\""), "$1equation\"");
  });
  // The conditional covers a failure that shows no box, where indexing the texts would be out of
  // range. A response type of "equation" must not count as a mismatch, nor must three blocks
  // against three.
  EXPECT_TRUE(ValidateXmlDesign(OoFileName(path), design)) << (m_shown.Texts().empty() ? "" : m_shown.Texts()[0]);

  // Without blockInfo the document has one block.
  const std::string none = SaveXml(design, "noblocks.vqpx", [](std::string& t) {
    t = std::regex_replace(t, std::regex("<blockInfo[^>]*/>|<blockInfo[\\s\\S]*?</blockInfo>"), "");
  });
  EXPECT_FALSE(ValidateXmlDesign(OoFileName(none), design));
  // The expected text has no full stop at its end, unlike the group and factor count lines; the
  // comparison is exact.
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nBlock count should be 1");
  m_shown.Clear();
  // The same removal on a design with one block is accepted, which shows that a missing element is
  // read as one block and not as an error.
  OoDesign single;
  MakeFactorial(single, 2, 1);
  const std::string one = SaveXml(single, "oneblock.vqpx", [](std::string& t) {
    t = std::regex_replace(t, std::regex("<blockInfo[^>]*/>|<blockInfo[\\s\\S]*?</blockInfo>"), "");
  });
  EXPECT_TRUE(ValidateXmlDesign(OoFileName(one), single));
  EXPECT_TRUE(m_shown.Ids().empty());
}

// Twelve factors differ but only eleven lines are expected, so the walk ends after the eleventh
// and a badly matching template cannot fill the box without limit.
TEST_F(DesignTemplateChecks, ElevenWrongLowsStopTheFactorWalk) {
  OoDesign design;
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(12)
      .Responses(1)
      .Blocks(1)
      .Build();
  // The lows are set on both designs and the rest is built alike, so the low is the only
  // difference and each factor gives exactly one line.
  for (int i = 0; i < 12; ++i) design.GetFactor(i)->low = -1.0;
  OoDesign other;
  DesignBuilder(other).Study(kStudyFactorial).Type(kDesignTwoLevelFactorial).Numeric(12).Responses(1).Blocks(1).Build();
  for (int i = 0; i < 12; ++i) other.GetFactor(i)->low = -2.0;
  const std::string path = SaveXml(other, "lows.vqpx");
  EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design));
  std::string lines;
  // Factor letters skip I, so the eleventh is L.
  for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L"})
    lines += std::string("\nFactor ") + letter + " low should be -2.";
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + lines);
}

// ---------------------------------------------------------------- binary

TEST_F(DesignTemplateChecks, BinaryCountsAndFactorLines) {
  OoDesign design;
  MakeFactorial(design, 4);
  {
    // Only the declared count is 5. The result is the same separate box as for an XML document
    // with too many factors, without the mismatch heading.
    const std::string path = SaveBinary(design, "more.vq8", 5);
    EXPECT_FALSE(CheckDesignTemplate(OoFileName(path), design, kFileVqx8));
    ExpectOneBox(kMsgSimulationFactorCount, "This simulation requires 5 factors while the design has 4 factors.");
  }
  {
    m_shown.Clear();
    // The factor count is left at -1 to keep the design's own. The binary row count line ends
    // without a full stop, where the XML one has it.
    const std::string path = SaveBinary(design, "rows.vq8", -1, 20);
    EXPECT_FALSE(CheckDesignTemplate(OoFileName(path), design, kFileVqx8));
    ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nRow count should be 20");
  }
  // A's low 5 in place of 10; its largest run value 0.5 in place of 1
  // (coded), 17.5 in actual units of the file's own 5..20 factor.
  OoDesign low;
  MakeFactorial(low, 4);
  // The high stays at 20, so no line about it is expected.
  low.GetFactor(0)->low = 5.0;
  // Half of the 16 runs have A at 1 and are moved to 0.5. The other eight stay at -1, so the
  // smallest run value still agrees with the open design and only the maximum differs.
  for (int r = 0; r < low.GetRunCount(); ++r)
    if (low.GetFactor(0)->RunValues()[static_cast<std::size_t>(r)] > 0)
      low.GetFactor(0)->RunValues()[static_cast<std::size_t>(r)] = 0.5;
  {
    m_shown.Clear();
    const std::string path = SaveBinary(low, "low.vq8");
    EXPECT_FALSE(CheckDesignTemplate(OoFileName(path), design, kFileVqx8));
    // The maximum in the open design's units: 0.5 coded over 10..20 is 17.5.
    ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nFactor A low should be 5.\nFactor A maximum should be 17.5.");
  }
}

// A template that breaks off in the middle must end in a read error, not in a list of mismatches,
// and must not leave the open design half changed.
TEST_F(DesignTemplateChecks, ACutBinaryTemplateCannotBeRead) {
  OoDesign design;
  MakeFactorial(design, 4);
  const std::string before = XmlText(design);
  const std::string path = SaveBinary(design, "cut.vq8");
  const std::string bytes = testsupport::ReadFileBytes(path);
  testsupport::WriteFileBytes(path, bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(path), design, kFileVqx8));
  ASSERT_EQ(m_shown.Ids(), std::vector<int>{kMsgCannotRead});
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix. What follows the path, the reason for the failure, is left open.
  EXPECT_EQ(m_shown.Texts()[0].rfind("Can't read " + path + ". ", 0), 0u) << m_shown.Texts()[0];
  EXPECT_EQ(XmlText(design), before);
}

namespace {

// Replaces the first from after the first after.
void ReplaceAfter(std::string& text, const std::string& after, const std::string& from, const std::string& to) {
  // The search begins at the start of after, not behind it. If after is absent the inner search
  // gives npos, the outer one then finds nothing, and the assertion below reports it.
  const std::size_t at = text.find(from, text.find(after));
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

}  // namespace

// Each edit touches one attribute or element, to show which lines one difference causes. A changed
// type gives only its own line, while a hard-to-change factor gives two: one for the restriction
// of the whole design and one for the factor.
TEST_F(DesignTemplateChecks, XmlFactorAndResponseLines) {
  // A over 10..20, B over 20..30.
  OoDesign design;
  MakeFactorial(design, 2);
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    std::string lines;
  } const cases[] = {
      {"type", [](std::string& t) { ReplaceAfter(t, "<factor ", "type=\"Numeric\"", "type=\"Categoric\""); },
       "\nFactor A should be Categoric."},
      {"hardness", [](std::string& t) { ReplaceAfter(t, "<factorInfo", "<factor ", "<factor changes=\"Hard\" "); },
       "\nRandomization restriction does not match.\nFactor A should be Hard to change."},
      {"ignored", [](std::string& t) { ReplaceAfter(t, "<factorInfo", "<factor ", "<factor ignored=\"true\" "); },
       "\nFactor A should be ignored."},
      {"high", [](std::string& t) { ReplaceAfter(t, "<factor id=\"B\"", "high=\"30\"", "high=\"35.5\""); },
       "\nFactor B high should be 35.5."},
      {"a response more",
       [](std::string& t) {
         // noOfResponses still says 1, so the early response count box does not appear and the
         // extra element is reported as a line.
         ReplaceAfter(t, "<responseInfo", "</responseInfo>", "<response type=\"Normal\"/></responseInfo>");
       },
       "\nResponse count should be 2."},
  };
  for (const Case& c : cases) {
    m_shown.Clear();
    const std::string path = SaveXml(design, "edited.vqpx", c.edit);
    EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design)) << c.what;
    ExpectOneBox(kMsgTemplateMismatch, kMismatch + c.lines);
  }
}

TEST_F(DesignTemplateChecks, BinaryFactorLinesStopAfterTheEleventh) {
  OoDesign design;
  MakeFactorial(design, 4);
  // A's low 5 and its smallest run value -0.5: the low line alone.
  OoDesign low;
  MakeFactorial(low, 4);
  low.GetFactor(0)->low = 5.0;
  low.GetFactor(0)->RunValues()[0] = -0.5;
  const std::string path = SaveBinary(low, "low.vq8");
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(path), design, kFileVqx8));
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nFactor A low should be 5.");

  // B categoric with three levels against a template of two: one line.
  OoDesign categoric;
  // Both designs are built alike except for the number of levels of B. The line names the
  // template's number, 2, as the one the open design should have.
  DesignBuilder(categoric).Study(kStudyFactorial).Numeric(1).Categoric(1, 3).Responses(1).Runs(4).Blocks(1).Build();
  OoDesign twoLevels;
  DesignBuilder(twoLevels).Study(kStudyFactorial).Numeric(1).Categoric(1, 2).Responses(1).Runs(4).Blocks(1).Build();
  m_shown.Clear();
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(SaveBinary(twoLevels, "levels.vq8")), categoric, kFileVqx8));
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nFactor B should have 2 levels.");

  // Twelve numeric factors against twelve categoric ones.
  OoDesign numeric;
  // The types differ for all twelve factors, and again the walk ends after eleven lines. The
  // wording differs from the XML check, which names the expected type.
  DesignBuilder(numeric).Study(kStudyFactorial).Numeric(12).Responses(1).Runs(2).Blocks(1).Build();
  OoDesign categorics;
  DesignBuilder(categorics).Study(kStudyFactorial).Categoric(12, 2).Responses(1).Runs(2).Blocks(1).Build();
  m_shown.Clear();
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(SaveBinary(categorics, "types.vq8")), numeric, kFileVqx8));
  std::string lines;
  for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L"})
    lines += std::string("\nFactor ") + letter + " is not correct type.";
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + lines);
}

TEST_F(DesignTemplateChecks, OtherTypesGoToTheXmlCheck) {
  OoDesign design;
  MakeFactorial(design, 2);
  // A binary file offered as XML is read as XML, never as chunks.
  const std::string binary = SaveBinary(design, "binary.vq8");
  // The type passed in selects the reader; the .vq8 ending of the name does not.
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(binary), design, kFileXml));
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "Input not well-formed.");
}

// Both formats must accept the design's own mixture template before the differing ones are tried,
// so that a later mismatch can come only from the change made.
TEST_F(DesignTemplateChecks, MixtureTemplates) {
  // Three components of 0..100 with total 100.
  OoDesign design;
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3, 0.0, 100.0)
      .MixtureTotal(100.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
      .Responses(1)
      .Blocks(1)
      .Build();
  const std::string same = SaveXml(design, "mixture.vqpx");
  EXPECT_TRUE(ValidateXmlDesign(OoFileName(same), design)) << (m_shown.Texts().empty() ? "" : m_shown.Texts()[0]);
  EXPECT_TRUE(CheckDesignTemplate(OoFileName(SaveBinary(design, "mixture.vq8")), design, kFileVqx8));
  EXPECT_TRUE(m_shown.Ids().empty());

  // Two components named where the design has three.
  const std::string fewer = SaveXml(design, "fewer.vqpx", [](std::string& t) {
    // The search starts at mixtureInfo, so the component count changes and not the factor count of
    // the whole design, which would bring up a different box.
    ReplaceAfter(t, "<mixtureInfo", "noOfFactors=\"3\"", "noOfFactors=\"2\"");
  });
  EXPECT_FALSE(ValidateXmlDesign(OoFileName(fewer), design));
  // Like the other early messages this one has no newline of its own, so it follows the heading
  // directly.
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "Mixture components do not match.");

  // An upper-bounded component in the template.
  OoDesign upper;
  DesignBuilder(upper)
      .Study(kStudyMixture)
      .Mixture(3, 0.0, 100.0)
      .MixtureTotal(100.0)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
      .Responses(1)
      .Blocks(1)
      .Build();
  // Only component B loses the flag in the template; A and C keep the builder's setting and give
  // no line.
  upper.GetFactor(1)->lPseudo = false;
  m_shown.Clear();
  EXPECT_FALSE(CheckDesignTemplate(OoFileName(SaveBinary(upper, "upper.vq8")), design, kFileVqx8));
  ExpectOneBox(kMsgTemplateMismatch, kMismatch + "\nComponent B should be upper-bounded pseudo.");
}

TEST_F(DesignTemplateChecks, XmlCategoricLinesAndBadRunIds) {
  // A numeric, B categoric with three nominal levels.
  OoDesign design;
  // The second column holds level indexes of B, 0 to 2, while the first holds coded values of A.
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Numeric(1)
      .Categoric(1, 3)
      .Rows({{-1, 0}, {1, 1}, {-1, 2}})
      .Responses(1)
      .Blocks(1)
      .Build();
  const std::string same = SaveXml(design, "categoric.vqpx");
  EXPECT_TRUE(ValidateXmlDesign(OoFileName(same), design)) << (m_shown.Texts().empty() ? "" : m_shown.Texts()[0]);
  struct Case {
    const char* what;
    std::function<void(std::string&)> edit;
    std::string lines;
  } const cases[] = {
      {"levels", [](std::string& t) { ReplaceAfter(t, "<categoric", "noOfLevels=\"3\"", "noOfLevels=\"2\""); },
       "\nFactor B should have 2 levels."},
      {"ordinal",
       [](std::string& t) {
         // 11 is the length of contrasts=" with its quote, so at is the first character of the
         // value, which is then replaced up to its closing quote whatever the writer put there.
         const std::size_t at = t.find("contrasts=\"", t.find("<categoric")) + 11;
         t.replace(at, t.find('"', at) - at, "ORDINAL");
       },
       "\nFactor B categoric type does not match."},
      {"bad id", [](std::string& t) { ReplaceAfter(t, "<run ", "id=\"A\"", "id=\"Z\""); }, "\nBad factor id: Z."},
  };
  // The level case changes only the declared number and the id case only the first run's entry for
  // A, so each must give one line and no further ones.
  for (const Case& c : cases) {
    m_shown.Clear();
    const std::string path = SaveXml(design, "edited.vqpx", c.edit);
    EXPECT_FALSE(ValidateXmlDesign(OoFileName(path), design)) << c.what;
    ExpectOneBox(kMsgTemplateMismatch, kMismatch + c.lines);
  }
}
