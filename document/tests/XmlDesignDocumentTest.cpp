/*
 * Tests reading and writing of XML design documents, partly from short texts built here and partly
 * by saving a design to a temporary folder and reading it back. A read also touches process-wide
 * state: the file version, the display codings, the model caches and the factor letter case. Tests
 * of failed reads therefore set such state first and check afterwards that it is unchanged. Texts
 * without runs are accepted only during a script run, so a ScriptRun must exist before they are
 * read. Where messages are the subject, a MessageBoxRecorder collects them instead.
 */
#include "document/files/XmlDesignDocument.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "document/binary/FileIO.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScriptRunRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>
#include <vector>

namespace {

// Turns the folder's root into a filesystem path, so that file names can be added with the /
// operator.
std::filesystem::path Root(const testsupport::TempConfigFolder& folder) { return folder.Root().string(); }

// A document without runs counts as read only while a script runs; with a
// script the reader keeps the current folder and shows its messages as
// "Error: " lines of the log.
using ScriptRun = testsupport::ScriptRunRecorder;

// The root with its attributes around the sections given, closed by the
// factor and response sections that every readable document has (the reader
// takes the first of each).
std::string Document(const std::string& root, const std::string& rootAttributes, const std::string& sections) {
  return "<" + root + " " + rootAttributes + ">" + sections + "<factorInfo/><responseInfo/></" + root + ">";
}

// The counts 2 and 1 and the text "notes" are checked by OlderRootReadsLikeTheCurrentOne, so a
// change here has to be made there too.
const char* const kDesignInfo =
    "<designInfo studyType=\"ResponseSurface\" designType=\"Optimal\" noOfFactors=\"2\" noOfResponses=\"1\">"
    "<designNotes>notes</designNotes></designInfo>";

// Malformed text does not stop the construction of the markup. ReadXmlDocument is what reports it,
// by showing a message and returning false.
bool Read(OoDesign& design, const std::string& text) {
  OoXmlMarkup doc(text);
  return ReadXmlDocument(design, doc);
}

}  // namespace

TEST(XmlDesignDocument, VersionOfTheFileRead) {
  ScriptRun script;
  // Reads under the "C" locale: the record keeps the pieces as given.
  const struct {
    const char* version;  // nullptr: no attribute
    OoVersion expected;
  } cases[] = {
      {"10.0", {10, 0, 0, 0}},
      {"10.0.6.5.3", {10, 0, 6, 5}},
      {"x.2", {0, 2, 0, 0}},
      {nullptr, {10, 0, 6, 5}},  // the record holds its earlier value
  };
  for (const auto& c : cases) {
    // The record is process-wide, so it is set again for each case. The starting 6 and 5 also show
    // that "10.0" clears the last two pieces, while a root without the attribute leaves them
    // standing.
    OoFileVersion() = OoVersion{10, 0, 6, 5};
    OoDesign design;
    const std::string attributes = c.version ? std::string("version=\"") + c.version + "\"" : "";
    ASSERT_TRUE(Read(design, Document("VQXXMLDoc", attributes, kDesignInfo))) << (c.version ? c.version : "none");
    EXPECT_EQ(OoFileVersion(), c.expected) << (c.version ? c.version : "none");
  }
}

// Letter case does not matter but the spelling does: "Split-Plot" with a hyphen is not recognised
// and is read as randomized, without the document being refused.
TEST(XmlDesignDocument, SplitPlotOnlyForTheWordSplitPlotInAnyCase) {
  ScriptRun script;
  const struct {
    const char* subType;
    int expected;
  } cases[] = {{"SPLITPLOT", kSplitPlotRuns},
               {"SplitPlot", kSplitPlotRuns},
               {"Split-Plot", kRandomizedRuns},
               {"Randomized", kRandomizedRuns}};
  for (const auto& c : cases) {
    OoDesign design;
    const std::string info = std::string("<designInfo studyType=\"Factorial\" studySubType=\"") + c.subType +
                             "\" designType=\"Optimal\" noOfFactors=\"1\" noOfResponses=\"1\"/>";
    ASSERT_TRUE(Read(design, Document("VQXXMLDoc", "", info))) << c.subType;
    EXPECT_EQ(design.randomizationKind, c.expected) << c.subType;
  }
}

TEST(XmlDesignDocument, BadDocumentsShowTheirMessageAndChangeNothingOutside) {
  testsupport::MessageBoxRecorder boxes;
  const std::string good = Document("VQXXMLDoc", "version=\"9.1\"", kDesignInfo);
  // The half document still holds version="9.1" near its start, so a reader that stored the
  // version before checking the whole text would leave 9.1 in the record. The huge factor count is
  // well-formed XML, yet it is refused with the same message, before two billion factors could be
  // made.
  const struct {
    const char* label;
    std::string text;
    std::string message;
  } cases[] = {
      {"malformed", "<VQXXMLDoc><designInfo></VQXXMLDoc>", "The XML file is not well formed. Load aborted."},
      {"cut in half", good.substr(0, good.size() / 2), "The XML file is not well formed. Load aborted."},
      {"other root", Document("designLayout", "", kDesignInfo), "Expected header VQXXMLDoc, not found."},
      {"huge factor count", Document("VQXXMLDoc", "", "<designInfo noOfFactors=\"2000000000\" noOfResponses=\"1\"/>"),
       "The XML file is not well formed. Load aborted."},
  };
  for (const auto& c : cases) {
    // The recorder gathers messages over the whole test, so it is emptied to make the comparison
    // below see this case's message alone.
    boxes.Clear();
    OoFileVersion() = OoVersion{10, 0, 7, 0};
    SetProcessDisplayCoding(kCodingActual);
    SetMixtureDisplayCoding(kCodingActual);
    OoDesign design;
    EXPECT_FALSE(Read(design, c.text)) << c.label;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message}) << c.label;
    EXPECT_EQ(OoFileVersion(), (OoVersion{10, 0, 7, 0})) << c.label;
    EXPECT_EQ(GetProcessDisplayCoding(), kCodingActual) << c.label;
    EXPECT_EQ(GetMixtureDisplayCoding(), kCodingActual) << c.label;
  }
}

// The same text is accepted under a ScriptRun. Without one it is turned down silently: the caller
// gets false and no message, unlike the malformed documents above.
TEST(XmlDesignDocument, WithoutRunsOrBuildInformationTheDocumentIsNotRead) {
  testsupport::MessageBoxRecorder boxes;
  OoDesign design;
  EXPECT_FALSE(Read(design, Document("VQXXMLDoc", "", kDesignInfo)));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST(XmlDesignDocument, OlderRootReadsLikeTheCurrentOne) {
  ScriptRun script;
  OoDesign current;
  OoDesign older;
  ASSERT_TRUE(Read(current, Document("VQXXMLDoc", "name=\"a.vqpx\" creator=\"VQ7\"", kDesignInfo)));
  ASSERT_TRUE(Read(older, Document("vqx7XmlDoc", "name=\"a.vqpx\" creator=\"VQ7\"", kDesignInfo)));
  EXPECT_EQ(older.studyType, current.studyType);
  EXPECT_EQ(older.designType, current.designType);
  // Comparing the two designs would also pass if neither had been filled, so the older one is
  // checked against fixed values too.
  EXPECT_EQ(older.notes, "notes");
  EXPECT_EQ(older.GetFactorCount(true), 2);
  EXPECT_EQ(older.GetResponseCount(), 1);
}

TEST(XmlDesignDocument, DefaultCommentAndResponseCount) {
  ScriptRun script;
  OoDesign design;
  // No designNotes: the comment names the file and its creator. No
  // noOfResponses: no factors, one response.
  ASSERT_TRUE(Read(design, Document("VQXXMLDoc", "name=\"b.vqpx\" creator=\"VQ9\"",
                                    "<designInfo studyType=\"Mixture\" noOfFactors=\"3\"/>")));
  EXPECT_EQ(design.notes, "From XML document, b.vqpx, created by VQ9");
  // The document does say noOfFactors="3", but without a response count that number is dropped as
  // well.
  EXPECT_EQ(design.GetFactorCount(true), 0);
  EXPECT_EQ(design.GetResponseCount(), 1);
  EXPECT_EQ(design.wizardAnswerPath, "");
}

TEST(XmlDesignDocument, MixtureInfoBeforeDesignInfoAndAfterTheSecondIsNotRead) {
  ScriptRun script;
  OoDesign design;
  // The four mixture totals differ, so the sum tells which elements were read: 1.5 is right, 6.5
  // would include the one before designInfo and 8.5 the third one after it.
  const std::string info =
      "<mixtureInfo mixTotal=\"5\" noOfFactors=\"1\"/>"
      "<designInfo studyType=\"None\" noOfFactors=\"4\" noOfResponses=\"1\"/>"
      "<mixtureInfo mixTotal=\"1\" id=\"1\" noOfFactors=\"2\" slack=\"1\"/>"
      "<mixtureInfo mixTotal=\"0.5\" id=\"2\" noOfFactors=\"1\"/>"
      "<mixtureInfo mixTotal=\"7\" id=\"3\" noOfFactors=\"1\"/><factorInfo>"
      "<factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Mixture\"><mixture low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor></factorInfo>";
  ASSERT_TRUE(Read(design, Document("VQXXMLDoc", "", info)));
  ASSERT_EQ(design.GetMixtureGroups().size(), 2u);
  EXPECT_EQ(design.GetMixtureGroup(0).total, 1.0);
  EXPECT_EQ(design.GetMixtureGroup(0).components.size(), 2u);
  // The slack attribute becomes the group's major component, and a group without it holds -1.
  // Components are handed out by count, two to the first group and one to the second.
  EXPECT_EQ(design.GetMixtureGroup(0).majorComponent, 1);
  EXPECT_EQ(design.GetMixtureGroup(1).total, 0.5);
  EXPECT_EQ(design.GetMixtureGroup(1).components.size(), 1u);
  EXPECT_EQ(design.GetMixtureGroup(1).majorComponent, -1);
  EXPECT_EQ(design.GetMixtureTotal(), 1.5);  // 1 + 0.5; the 5 before and the 7 after are not read
  EXPECT_EQ(design.slackComponent, 1);
  EXPECT_EQ(design.studyType, kStudyMixture);  // study type None with a mixture total
}

// With a single mixtureInfo the group list stays empty, and the total and slack component sit in
// the design's own fields. Code that walks the groups must not take an empty list to mean that
// there is no mixture.
TEST(XmlDesignDocument, OneMixtureInfoLivesInTheDesignItself) {
  ScriptRun script;
  OoDesign design;
  ASSERT_TRUE(Read(design, Document("VQXXMLDoc", "",
                                    "<designInfo studyType=\"Mixture\" noOfFactors=\"3\" noOfResponses=\"1\"/>"
                                    "<mixtureInfo mixTotal=\"100\" id=\"1\" noOfFactors=\"3\" slack=\"2\"/>")));
  EXPECT_TRUE(design.GetMixtureGroups().empty());
  EXPECT_EQ(design.GetMixtureTotal(), 100.0);
  EXPECT_EQ(design.slackComponent, 2);
}

TEST(XmlDesignDocument, WrittenDocumentStartsWithTheDeclarationAndTheRoot) {
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyMixture).Type(kDesignOptimal).Mixture(3).Responses(2).Build();
  OoXmlMarkup doc;
  WriteXmlDocument(design, doc, "c.vqpx");
  const std::string text = doc.GetDoc();
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means that
  // the text begins with these words. The version is spelled out here and has to follow the one
  // the writer puts in the root.
  EXPECT_EQ(text.rfind("<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">\n<VQXXMLDoc name=\"c.vqpx\" creator=\"VQ10\" "
                       "version=\"10.0.7.0\">",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("<designInfo studyType=\"Mixture\" studySubType=\"Randomized\" designType=\"Optimal\" "
                      "noOfRuns=\"0\" noOfFactors=\"3\" noOfResponses=\"2\">"),
            std::string::npos)
      << text;
}

// A total of 1.5 would come out as "1,5" if the writer used the user's locale. The test needs that
// locale on the machine: the constructor throws when it is not installed, and the test is then
// skipped instead of failing.
TEST(XmlDesignDocument, NumbersUseThePointUnderADecimalCommaLocale) {
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design).Study(kStudyMixture).Mixture(2).Responses(1).Build();
  design.mixtureTotal = 1.5;
  OoGlobalLocaleScope userLocale(german);
  // Taken after the German locale is in force, so the check after the save is that the user's
  // locale is still the global one, whatever the writer used for its numbers.
  const std::string before = std::locale().name();
  const OoFileName name((Root(folder) / "d.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));
  EXPECT_EQ(std::locale().name(), before);
  const std::string text = testsupport::ReadFileBytes(Root(folder) / "d.vqpx");
  EXPECT_NE(text.find("mixTotal=\"1.5\""), std::string::npos) << text;
}

// Fractional settings and responses saved and read back under the user's
// decimal-comma locale come back exactly (the C library's number format
// stays "C", so no reader takes "1,5" for 1).
TEST(XmlDesignDocument, FractionalSettingsRoundTripUnderADecimalCommaLocale) {
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  // These fractions are exact in binary, so the values can be compared without a tolerance. 1312.5
  // is above a thousand and would also show a grouping mark, which the German form 1.312,5 has.
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{0.25, -0.5}, {-0.75, 0.125}, {0.5, 0.0}})
      .Responses(1)
      .ResponseValues(0, {12.5, 3.75, 1312.5})
      .Build();
  // The scope covers the save and the read, so both directions run under the decimal comma.
  OoGlobalLocaleScope userLocale(german);
  const OoFileName name((Root(folder) / "f.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));
  OoDesign read;
  ASSERT_TRUE(ReadXmlDocumentFile(read, name));
  ASSERT_EQ(read.GetRunCount(), 3);
  for (int run = 0; run < 3; ++run) {
    for (int f = 0; f < 2; ++f)
      EXPECT_EQ((*read.GetFactor(f))[static_cast<std::size_t>(run)],
                (*design.GetFactor(f))[static_cast<std::size_t>(run)])
          << run << " " << f;
    EXPECT_EQ((*read.GetResponse(0))[static_cast<std::size_t>(run)],
              (*design.GetResponse(0))[static_cast<std::size_t>(run)])
        << run;
  }
}

// Takes a design with two mixture groups and split-plot runs through a file. The group members are
// not compared by index: on reading, factors of the first mixture kind form group 0 and those of
// the second kind group 1.
TEST(XmlDesignDocument, SavedDesignReadsBack) {
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Type(kDesignOptimal)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture2, kFactorNumeric})
      .Responses(2)
      .Build();
  design.randomizationKind = kSplitPlotRuns;
  // The characters <, & and the quote have a meaning in XML, so the writer must escape them and
  // the reader must turn them back for the notes to match.
  design.notes = "a < b & \"c\"";
  design.wizardAnswerPath = "1/2/3";
  OoMixtureGroup first;
  first.total = 1.0;
  first.majorComponent = 1;
  first.components = {0, 1};
  OoMixtureGroup second;
  second.total = 0.25;
  second.components = {2};
  design.GetMixtureGroups() = {first, second};
  const OoFileName name((Root(folder) / "e.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));

  // The design was built without runs, so the reader accepts the saved file only while a script
  // runs.
  ScriptRun script;
  OoDesign back;
  ASSERT_TRUE(ReadXmlDocumentFile(back, name));
  EXPECT_EQ(back.studyType, kStudyMixture);
  EXPECT_EQ(back.designType, kDesignOptimal);
  EXPECT_EQ(back.randomizationKind, kSplitPlotRuns);
  EXPECT_EQ(back.notes, design.notes);
  EXPECT_EQ(back.wizardAnswerPath, "1/2/3");
  EXPECT_EQ(back.GetFactorCount(true), 4);
  EXPECT_EQ(back.GetResponseCount(), 2);
  ASSERT_EQ(back.GetMixtureGroups().size(), 2u);
  EXPECT_EQ(back.GetMixtureGroup(0).total, 1.0);
  EXPECT_EQ(back.GetMixtureGroup(0).components.size(), 2u);  // two factors of kind 2
  EXPECT_EQ(back.GetMixtureGroup(0).majorComponent, 1);
  EXPECT_EQ(back.GetMixtureGroup(1).total, 0.25);
  EXPECT_EQ(back.GetMixtureGroup(1).components.size(), 1u);  // one factor of kind 3
  EXPECT_EQ(back.GetMixtureGroup(1).majorComponent, -1);
  // The total is the sum over the groups, 1.0 + 0.25, and not a figure stored beside them.
  EXPECT_EQ(back.GetMixtureTotal(), 1.25);
}

// Neither text names its encoding, so the reader has to tell from the bytes. A lone B5 is not
// valid UTF-8, and the other text starts with the mark FF FE. Both must end as C2 B5, the UTF-8
// form of U+00B5.
TEST(XmlDesignDocument, EncodedFilesReadAsUtf8) {
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  // "µg" is U+00B5 'g': Windows-1252 B5 67, UTF-16 LE B5 00 67 00.
  const std::string latin = Document("VQXXMLDoc", "",
                                     "<designInfo noOfFactors=\"1\" noOfResponses=\"1\">"
                                     "<designNotes>\xB5g</designNotes></designInfo>");
  // Adding a zero byte after each character is enough here, because B5 and the ASCII characters
  // have the same number in Unicode as in the single-byte text. A Windows-1252 byte from 80 to 9F
  // would need a real conversion.
  std::string utf16("\xFF\xFE", 2);
  for (char c : latin) {
    utf16 += c;
    utf16 += '\0';
  }
  ScriptRun script;
  for (const std::string& bytes : {latin, utf16}) {
    const auto path = Root(folder) / "f.vqpx";
    testsupport::WriteFileBytes(path, bytes);
    OoDesign design;
    ASSERT_TRUE(ReadXmlDocumentFile(design, OoFileName(path.string())));
    EXPECT_EQ(design.notes, "\xC2\xB5g");
  }
}

TEST(XmlDesignDocument, FailedSaveLeavesTheOldFile) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();

  // A folder that does not exist cannot take the new file.
  const std::string missing = (Root(folder) / "no-such-folder" / "g.vqpx").string();
  // The save does not create missing folders. Its message gives the path without a reason, whereas
  // an export adds the text of the file error.
  EXPECT_FALSE(SaveXmlDocument(design, OoFileName(missing)));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + missing});
  EXPECT_FALSE(std::filesystem::exists(Root(folder) / "no-such-folder"));
}

TEST(XmlDesignDocument, ExportReportsAFileErrorWithThePath) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Build();
  const auto path = Root(folder) / "h.vqpx";
  {
    // The device has its own block, so it is gone before the file is read back from disk below.
    FileIOSTL device;
    ASSERT_TRUE(device.Open(OoFileName(path.string()), false, true));
    EXPECT_TRUE(ExportXmlDocument(design, device));
  }
  // The export is handed a design and a device but no name, so the name in the root comes from the
  // path the device was opened with.
  EXPECT_NE(testsupport::ReadFileBytes(path).find("<VQXXMLDoc name=\"h.vqpx\""), std::string::npos);
  EXPECT_TRUE(boxes.Ids().empty());

  // A device closed already throws on the first write.
  FileIOSTL closed;
  ASSERT_TRUE(closed.Open(OoFileName(path.string()), false, true));
  closed.Close();
  // The exception of the closed device does not reach the caller. The export turns it into false
  // and one message that joins the path and the reason.
  EXPECT_FALSE(ExportXmlDocument(design, closed));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + path.string() + ". " +
                                                    GetFileErrorText(XFileError::kNotOpen)});
}

// A categoric factor counting three levels with two names would be written
// as a file naming a level the factor does not have: save and export refuse
// it with message 313, and nothing is written.
TEST(XmlDesignDocument, CategoricFactorNamingFewerLevelsThanItCountsIsNotWritten) {
  testsupport::MessageBoxRecorder boxes;
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Categoric(1, 2).Responses(1).Runs(4).Build();
  // The factor holds its number of levels twice, as levelCount and as the length of its list of
  // names. The builder sets both to 2, and raising just the count puts them out of step.
  OoFactor& kind = *design.GetFactor(1);
  ASSERT_EQ(kind.levels.Count(), 2);
  kind.levelCount = 3;

  const auto path = Root(folder) / "short.vqpx";
  EXPECT_FALSE(SaveXmlDocument(design, OoFileName(path.string())));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + path.string()});
  // The levels are checked before the file is created, so a refused save leaves nothing at the
  // path.
  EXPECT_FALSE(std::filesystem::exists(path));

  boxes.Clear();
  {
    FileIOSTL device;
    ASSERT_TRUE(device.Open(OoFileName(path.string()), false, true));
    EXPECT_FALSE(ExportXmlDocument(design, device));
  }
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + path.string() + ". Factor " + kind.name +
                                                    " has 3 levels but names 2."});
  // Here the caller opened the file, so it exists, but the refusal comes before the first byte is
  // written and it stays empty.
  EXPECT_EQ(testsupport::ReadFileBytes(path), "");

  // In step again, the design is written.
  kind.levelCount = 2;
  boxes.Clear();
  // The empty file from the export still stands at this path, so this save also has to replace a
  // file that is already there.
  EXPECT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
  EXPECT_TRUE(boxes.Ids().empty());
}

// A run's block number must name a block of the file; a run without one is
// in the first block.
TEST(XmlDesignDocument, RunsMustNameTheirBlocks) {
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  ScriptRun script;
  OoDesign read;
  const OoFileName damaged(VQ10_TEST_DATA "/block-run-at-unnamed-block.vqpx");
  // This fault comes out as an exception and not as false with a message, so callers of the reader
  // have to be ready for both. Reaching ADD_FAILURE means that nothing was thrown.
  try {
    ReadXmlDocumentFile(read, damaged);
    ADD_FAILURE() << "read";
  } catch (const XFileError& e) {
    EXPECT_EQ(e.GetCode(), XFileError::kRangeError);
    EXPECT_STREQ(e.what(), "A run of factor Block holds level 5, which the factor does not name.");
  }

  // Block numbers count from 0: the first run's blockNo="1" means Day 2 and is stored as 1, and
  // the second run has no blockNo and gets 0, which is Day 1.
  const std::string runs =
      "<blockInfo><block code=\"0\" name=\"Day 1\"/><block code=\"1\" name=\"Day 2\"/></blockInfo>"
      "<factorInfo><factor id=\"A\" type=\"Numeric\"><numeric low=\"-1\" high=\"1\"/></factor></factorInfo>"
      "<responseInfo><response id=\"1\" name=\"Y\" type=\"Normal\"/></responseInfo>"
      "<designModel terms=\"1\"><designTerm id=\"0\" coef=\"1\" term=\"Intercept\"/></designModel>"
      "<run stdNo=\"1\" runNo=\"1\" blockNo=\"1\"><facActual id=\"A\">-1</facActual></run>"
      "<run stdNo=\"2\" runNo=\"2\"><facActual id=\"A\">1</facActual></run>";
  OoDesign design;
  ASSERT_TRUE(Read(design,
                   "<VQXXMLDoc><designInfo studyType=\"Factorial\" noOfRuns=\"2\" noOfFactors=\"1\" "
                   "noOfResponses=\"1\"/>" +
                       runs + "</VQXXMLDoc>"));
  ASSERT_EQ(design.GetRunCount(), 2);
  const OoFloatArray& blocks = design.GetBlockFactor()->RunValues();
  EXPECT_EQ(blocks[0], 1.0);
  EXPECT_EQ(blocks[1], 0.0);
}

TEST(XmlDesignDocument, FailedReadLeavesTheOpenStudysProcessStateAsItWas) {
  // The open study: a split-plot design (its hard factor A in lower case) whose
  // model cache holds a user-added term.
  OoDesign open;
  testsupport::DesignBuilder(open).Study(kStudyResponseSurface).Type(kDesignOptimal).Numeric(3).Responses(1).Build();
  open.GetFactor(0)->changeClass = 1;
  open.randomizationKind = kSplitPlotRuns;
  // The split-plot setting and the change class must be in place before RecordFactorChangeClasses
  // puts them into the process-wide letter case, which the snapshot below copies.
  open.RecordFactorChangeClasses();
  // Clearing first keeps terms left by earlier tests out of the caches. The polynomial, reference
  // and user-added terms are then given different contents, so a mix-up between them would show as
  // well.
  ClearModelCaches(true, true);
  PolynomialModelCache().AddTerm(OoModelTerm("A"));
  PolynomialModelCache().AddTerm(OoModelTerm("BC"));
  UserAddedTerms().insert(OoModelTerm("BC"));
  ReferenceDesignModel().AddTerm(OoModelTerm("A"));
  OoFileVersion() = OoVersion{10, 0, 5, 0};
  // The snapshots must come after the setup and before the first read, since the checks in the
  // loop compare the live state with them.
  const OoModelCacheState models = SaveModelCaches();
  const OoFactorLetterCase letters = FactorLetterCase();
  // The open design is written before and after each failed read. The design object is not touched
  // in between, so a difference in the text could come only from changed process state.
  OoXmlMarkup before;
  WriteXmlDocument(open, before, "open.vqpx");

  // A document that gets as far as the model caches (no hard factor there,
  // two factors, a new version) and then fails: no runs and no build
  // information. And one that is not well formed.
  const std::string readable = Document("VQXXMLDoc", "version=\"10.0.7.0\"",
                                        "<designInfo studyType=\"ResponseSurface\" noOfFactors=\"2\" "
                                        "noOfResponses=\"1\"/><factorInfo>"
                                        "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
                                        "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
                                        "</factorInfo><responseInfo/>");
  testsupport::MessageBoxRecorder boxes;
  // The whole text gets as far as the caches, while the half fails as malformed. Both are checked
  // against the same snapshot, so harm done by the first read is not taken as the starting point
  // of the second.
  for (const std::string& text : {readable, readable.substr(0, readable.size() / 2)}) {
    OoDesign fresh;
    EXPECT_FALSE(Read(fresh, text));
    const OoModelCacheState after = SaveModelCaches();
    EXPECT_EQ(after.polynomial, models.polynomial);
    EXPECT_EQ(after.factorial, models.factorial);
    EXPECT_EQ(after.reference, models.reference);
    EXPECT_EQ(after.userAdded, models.userAdded);
    EXPECT_TRUE(IsInCombinedModel(OoModelTerm("BC")));
    EXPECT_EQ(FactorLetterCase().changeClassCount, letters.changeClassCount);
    EXPECT_EQ(FactorLetterCase().changeClasses, letters.changeClasses);
    EXPECT_EQ(OoFileVersion(), (OoVersion{10, 0, 5, 0}));
    OoXmlMarkup again;
    WriteXmlDocument(open, again, "open.vqpx");
    EXPECT_EQ(again.GetDoc(), before.GetDoc());
  }
  // The terms and letter classes set above are process-wide and would otherwise reach the tests
  // that run later.
  ClearModelCaches(true, true);
  ResetFactorLetterCase();
}

TEST(XmlDesignDocument, DesignWithRunsAndModelReadsBackWithoutAScript) {
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  // Rows in coded units.
  testsupport::MakeSmallStudy(design);
  // The ignored mark goes through the file apart from the value: the loop below compares the
  // values of all four runs, this one included, and the mark is checked at the end.
  design.GetResponse(0)->IgnoreRun(3);
  const OoFileName name((Root(folder) / "runs.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));

  // With runs in the file no script is needed. The recorder is here to show that the read succeeds
  // without a message.
  testsupport::MessageBoxRecorder boxes;
  OoDesign back;
  ASSERT_TRUE(ReadXmlDocumentFile(back, name)) << testsupport::ReadFileBytes(Root(folder) / "runs.vqpx");
  EXPECT_TRUE(boxes.Ids().empty());
  ASSERT_EQ(back.GetRunCount(), 4);
  EXPECT_EQ(back.GetUserModel(), design.GetUserModel());
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ((*back.GetFactor(0))[r], (*design.GetFactor(0))[r]) << r;
    EXPECT_EQ((*back.GetFactor(1))[r], (*design.GetFactor(1))[r]) << r;
    OoValue a;
    OoValue b;
    back.GetResponse(0)->GetRunValue(r, a);
    design.GetResponse(0)->GetRunValue(r, b);
    EXPECT_EQ(a.ToDouble(), b.ToDouble()) << r;
  }
  EXPECT_TRUE(back.GetResponse(0)->IsRunIgnored(3));
}

// Confirmation runs typed into the grid of the current point (the
// confirmation view's data entry) are saved with the study, without a move
// to another point first, and come back as that point's data set.
TEST(XmlDesignDocument, TypedConfirmationRunsAreSavedAndReadBack) {
  testsupport::TempConfigFolder folder("vq10-xmldoc");
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(1)
      .Responses(1)
      .Rows({{-1}, {0}, {1}})
      .ResponseValues(0, {1, 2, 3})
      .Build();
  OoConfirmationDataTable& table = *design.GetConfirmationTable();
  // One response with two runs: the first index of SetCell is the response and the second the run,
  // as the set read back shows with 60 and 61.5 under values[0].
  table.Resize(1, 2);
  table.SetRowCount(2);
  table.SetCurrentPoint(OoFloatArray{0.5});
  table.SetCell(0, 0, OoValue(60.0));
  table.SetCell(0, 1, OoValue(61.5));
  // At this moment the typed values exist in the grid alone. The save therefore has to collect
  // them into a data set for the point 0.5, or they would be missing from the file.
  ASSERT_TRUE(table.GetDataSets().empty());
  const OoFileName name((Root(folder) / "confirmed.vqpx").string());
  ASSERT_TRUE(SaveXmlDocument(design, name));

  ScriptRun script;
  OoDesign back;
  ASSERT_TRUE(ReadXmlDocumentFile(back, name));
  const std::vector<OoConfirmationData>& sets = back.GetConfirmationTable()->GetDataSets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0].point.size(), 1u);
  // The point is compared with a small tolerance, while the typed values below must come back
  // exactly.
  EXPECT_NEAR(sets[0].point[0], 0.5, 1e-12);
  ASSERT_EQ(sets[0].values.size(), 1u);
  EXPECT_EQ(std::vector<double>(sets[0].values[0].begin(), sets[0].values[0].end()), (std::vector<double>{60.0, 61.5}));
}
