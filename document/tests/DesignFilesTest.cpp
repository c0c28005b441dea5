#include "document/binary/DesignChunkCodec.h"
#include "document/files/DesignFiles.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/FileIO.h"
#include "document/binary/MemoryIO.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "document/tests/ProgramDocumentReset.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoVersion.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "preferences/store/OoXmlMarkup.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/XmlScriptFiles.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The window layer's document: its path is the file the document was opened
// or saved under.
class TestHost : public OoDocumentHost {
 public:
  void SetModifiedFlag(bool value) override { modified = value; }
  std::string GetPathName() const override { return GetDocument().GetFileName().GetPath(); }
  bool modified = false;
};

// A response-surface design of four runs in two numeric factors (0 to 10)
// with a measured response and the model A B AB; with splitPlot the first
// factor is hard to change.
void MakeStudy(OoDesign& design, bool splitPlot) {
  testsupport::MakeSmallStudy(design);
  if (splitPlot) {
    design.GetFactor(0)->changeClass = kChangeClassHard;
    design.randomizationKind = kSplitPlotRuns;
    design.RecordFactorChangeClasses();
  }
}

// The design's XML text under a fixed name: equal texts, equal designs.
std::string DesignText(OoDesign& design) {
  OoXmlMarkup doc;
  WriteXmlDocument(design, doc, "study.vqpx");
  return doc.GetDoc();
}

// The design the file holds, read on its own.
std::string FileDesignText(const std::filesystem::path& path) {
  OoDesign design;
  EXPECT_TRUE(ReadXmlDocumentFile(design, OoFileName(path.string())));
  return DesignText(design);
}

// The program's document, emptied before and after, with a host attached and
// the message boxes recorded; the current folder comes back afterwards (the
// XML reader moves it to the file's).
class DesignFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another test's reader may have left the current folder in a folder
    // removed since.
    std::error_code error;
    m_folder = std::filesystem::current_path(error);
    if (error) {
      m_folder = std::filesystem::temp_directory_path();
      std::filesystem::current_path(m_folder);
    }
    Reset();
    GetDocument().AttachHost(&host);
  }
  void TearDown() override {
    Reset();
    GetDocument().AttachHost(nullptr);
    std::filesystem::current_path(m_folder);
  }
  static void Reset() { document_test::ResetProgramDocument(); }

  std::filesystem::path Path(const std::string& name) const { return folder.Root().string() + "/" + name; }
  // A study saved as name.
  std::filesystem::path SaveStudy(const std::string& name, bool splitPlot = false) {
    OoDesign design;
    MakeStudy(design, splitPlot);
    const std::filesystem::path path = Path(name);
    EXPECT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
    return path;
  }

  testsupport::TempConfigFolder folder{"vq10-designfiles"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;
  TestHost host;

 private:
  std::filesystem::path m_folder;
};

}  // namespace

TEST_F(DesignFiles, TypeFromContentAndName) {
  const std::string vqx8 = std::string("VQX8\x40\0\0\0vers\x30\0\0\0", 16);
  const struct {
    const char* name;
    std::string bytes;
    int expected;
  } cases[] = {
      {"nine.vqpx", "<!DOCTYPE", kFileUnknown},  // 9 bytes: too short whatever the name
      {"five.bin", "VQX5ABCDEF", kFileVqx5},
      {"blank.txt", " \t\r\n  <!DOCTYPE VQXXMLDoc>", kFileXml},
      {"lower.txt", "<!doctype VQXXMLDoc>", kFileUnknown},
      {"named.VQPX", "0123456789", kFileXml},
      {"named.Xml", "0123456789", kFileXml},
      {"script.py", "print('hello')", kFilePython},
      {"data.xml.vq8", vqx8, kFileVqx8},
      {"data.xml", vqx8, kFileVqx8},
      {"six.vq6", "VQX6ABCDEF", kFileVqx6},
      {"seven.vq7", "VQX7ABCDEF", kFileVqx7},
      {"other.vq9", "VQX9ABCDEF", kFileUnknown},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = Path(c.name);
    testsupport::WriteFileBytes(path, c.bytes);
    EXPECT_EQ(DetectFileType(OoFileName(path.string())), c.expected) << c.name;
    // The same from the bytes read already, without the file.
    EXPECT_EQ(DetectFileType(OoFileName(Path(std::string("unwritten-") + c.name).string()), c.bytes), c.expected)
        << c.name;
  }
  EXPECT_EQ(DetectFileType(OoFileName(Path("missing.vqpx").string())), kFileUnknown);
  // An appending name is still read from its start.
  EXPECT_EQ(DetectFileType(OoFileName(">>" + Path("five.bin").string())), kFileVqx5);
}

TEST(DesignFileTypes, Predicates) {
  for (int type = 0; type <= 20; ++type) {
    EXPECT_EQ(IsBinaryFileType(type), type >= 5 && type <= 15) << type;
    EXPECT_EQ(IsTemplateLoadType(type), type == 17 || type == 18) << type;
    EXPECT_EQ(IsTemplateFileType(type), type == 2 || (type >= 7 && type <= 15)) << type;
  }
}

TEST_F(DesignFiles, OpenedFileTakesItsNameAndShowsTheFirstView) {
  const std::filesystem::path path = SaveStudy("good.vqpx");
  ASSERT_TRUE(OpenDocument(path.string()));
  OoDocument& document = GetDocument();
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(document.GetFileName().GetPath(), path.string());
  EXPECT_EQ(document.GetTitle(), "good.vqpx");
  EXPECT_EQ(document.GetDesign().GetRunCount(), 4);
  EXPECT_EQ(document.GetAnalysisCount(), 1);
  EXPECT_TRUE(document.HasEvaluation());
  EXPECT_TRUE(frame.Has(kMsgDocumentAction, kActionShowFirstView));
  // No script ran and none started: nothing to run.
  EXPECT_FALSE(frame.Has(kCmdRunScriptQueue, 0));
  EXPECT_EQ(DesignText(document.GetDesign()), FileDesignText(path));
}

// A clean open leaves the study unmodified: the values the reader puts into
// the runs are the file's own. Modified, as the window layer would show it:
// the host's flag, or a modified notice posted to the frame during the open
// (handled after it). Saving and opening again leaves it unmodified too.
TEST_F(DesignFiles, ACleanOpenLeavesTheStudyUnmodified) {
  auto shownModified = [this] {
    const std::vector<std::uint64_t> notices = frame.WParams(kMsgSetModified);
    return host.modified || std::find(notices.begin(), notices.end(), 1u) != notices.end();
  };
  const std::filesystem::path path = SaveStudy("clean.vqpx");
  host.modified = true;
  ASSERT_TRUE(OpenDocument(path.string()));
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
  EXPECT_FALSE(shownModified());

  const std::filesystem::path again = Path("again.vqpx");
  ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(again.string())));
  frame.messages.clear();
  host.modified = true;
  ASSERT_TRUE(OpenDocument(again.string()));
  EXPECT_FALSE(shownModified());
}

// Every design file of the examples opens unmodified.
TEST_F(DesignFiles, TheExampleDesignFilesOpenUnmodified) {
  const std::filesystem::path examples =
      std::filesystem::path(VQ10_TEST_DATA).parent_path().parent_path().parent_path() / "examples";
  int opened = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(examples)) {
    if (entry.path().extension() != ".vqpx") continue;
    frame.messages.clear();
    host.modified = true;
    ASSERT_TRUE(OpenDocument(entry.path().string())) << entry.path();
    const std::vector<std::uint64_t> notices = frame.WParams(kMsgSetModified);
    EXPECT_FALSE(host.modified) << entry.path();
    EXPECT_EQ(std::find(notices.begin(), notices.end(), 1u), notices.end()) << entry.path();
    ++opened;
  }
  EXPECT_GE(opened, 1);
}

// A file the reader must correct leaves the study modified: the categoric
// factor B is marked held constant ("ignored") while its runs take both of
// its levels, so the reader lets B vary again. Saved, the corrected study
// opens clean.
TEST_F(DesignFiles, AFileTheReaderMustCorrectLeavesTheStudyModified) {
  auto shownModified = [this] {
    const std::vector<std::uint64_t> notices = frame.WParams(kMsgSetModified);
    return host.modified || std::find(notices.begin(), notices.end(), 1u) != notices.end();
  };
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Numeric(1, 0.0, 10.0)
      .Categoric(1, 2)
      .Responses(1)
      .Rows({{-1.0, 0.0}, {1.0, 0.0}, {-1.0, 1.0}, {1.0, 1.0}})
      .ResponseValues(0, {1.0, 2.0, 3.0, 4.5})
      .Build();
  design.GetFactor(1)->heldConstant = true;
  const std::filesystem::path path = Path("held.vqpx");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
  ASSERT_NE(testsupport::ReadFileBytes(path).find("ignored=\"true\""), std::string::npos);

  host.modified = false;
  ASSERT_TRUE(OpenDocument(path.string()));
  const OoFactor& b = *GetDocument().GetDesign().GetFactor(1);
  EXPECT_FALSE(b.IsHeldConstant());
  EXPECT_EQ(b.RunValues()[2], 1.0);
  EXPECT_TRUE(shownModified());

  const std::filesystem::path again = Path("corrected.vqpx");
  ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(again.string())));
  EXPECT_EQ(testsupport::ReadFileBytes(again).find("ignored=\"true\""), std::string::npos);
  frame.messages.clear();
  host.modified = true;
  ASSERT_TRUE(OpenDocument(again.string()));
  EXPECT_FALSE(shownModified());
}

TEST_F(DesignFiles, TheDesignObjectStaysThroughLoads) {
  const OoDesign* before = &GetDocument().GetDesign();
  ASSERT_TRUE(OpenDocument(SaveStudy("a.vqpx").string()));
  ASSERT_TRUE(OpenDocument(SaveStudy("b.vqpx", true).string()));
  OoDesign& design = GetDocument().GetDesign();
  EXPECT_EQ(&design, before);
  EXPECT_EQ(GetDocument().GetAnalysis(0)->GetDesign(), &design);
  // The responses' models read their factors from the document's design.
  EXPECT_EQ(design.GetResponse(0)->GetCompModel()->GetModelSpace().GetDesign(), &design);
}

TEST_F(DesignFiles, ShortFileIsOfUnknownTypeAndChangesNothing) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const std::string study = DesignText(GetDocument().GetDesign());
  const std::filesystem::path path = Path("short.vqpx");
  testsupport::WriteFileBytes(path, "<!DOCTYPE");
  boxes.Clear();
  EXPECT_FALSE(LoadDocumentFile(GetDocument(), OoFileName(path.string()), 0));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotRead});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + path.string() + ". Unknown file type."});
  EXPECT_EQ(DesignText(GetDocument().GetDesign()), study);
  EXPECT_EQ(GetDocument().GetFileName().GetPath(), Path("open.vqpx").string());
}

TEST_F(DesignFiles, NewerFileVersionLoadsWithAWarning) {
  const std::filesystem::path path = SaveStudy("newer.vqpx");
  std::string text = testsupport::ReadFileBytes(path);
  const std::string written = "version=\"10.0.7.0\"";
  ASSERT_NE(text.find(written), std::string::npos);

  // The program's own version shows nothing.
  ASSERT_TRUE(LoadDocumentFile(GetDocument(), OoFileName(path.string()), 0));
  EXPECT_TRUE(boxes.Ids().empty());

  text.replace(text.find(written), written.size(), "version=\"11.0.0.0\"");
  testsupport::WriteFileBytes(path, text);
  ASSERT_TRUE(LoadDocumentFile(GetDocument(), OoFileName(path.string()), 0));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The file newer.vqpx was created using version 11.0.0.0 which may "
                                                    "contain features that are not present in version 10.0.7.0."});
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
}

TEST_F(DesignFiles, RefusedOrFailedOpenLeavesTheTitledStudy) {
  const std::filesystem::path good = SaveStudy("good.vqpx");
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx", true).string()));
  OoDocument& document = GetDocument();
  ASSERT_EQ(document.GetTitle(), "open.vqpx");
  const std::string study = DesignText(document.GetDesign());
  const auto analysis = document.GetAnalysis(0);
  const auto evaluation = document.GetEvaluation();

  const std::string goodText = testsupport::ReadFileBytes(good);
  testsupport::WriteFileBytes(Path("script.py"), "print('hello')\n");
  testsupport::WriteFileBytes(Path("malformed.vqpx"), "<!DOCTYPE VQXXMLDoc><VQXXMLDoc><designInfo></VQXXMLDoc>");
  testsupport::WriteFileBytes(Path("half.vqpx"), goodText.substr(0, goodText.size() / 2));
  // A categoric factor of 30000 levels, whose contrasts alone would take
  // 30000 x 29999 doubles (7.2 GB): refused before anything is built for it.
  testsupport::WriteFileBytes(
      Path("levels.vqpx"),
      "<VQXXMLDoc version=\"10.0.6.0\"><designInfo studyType=\"Factorial\" noOfFactors=\"1\" noOfResponses=\"1\"/>"
      "<factorInfo><factor id=\"A\" name=\"m\" type=\"Categoric\"><categoric noOfLevels=\"30000\">"
      "<level name=\"x\"/><level name=\"y\"/></categoric></factor></factorInfo><responseInfo/></VQXXMLDoc>");
  // A binary file a fuzzer found: a categoric factor's run value of 4.3e96,
  // far beyond any level id, which the level bookkeeping took for one.
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "categoric-run-value-out-of-range.vq6",
                             Path("categoric-runs.vq6"));
  // Another: a model term whose powers run to thousands, whose divisors the
  // hierarchy check would have walked for days.
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "model-term-with-huge-powers.vq8",
                             Path("model-powers.vq8"));
  // Another: the quick-start factorial with its factor C categoric (levels
  // L1 and L2, ids 0 and 1), hard to change, and its last run at level 3,
  // which no level names. Taken, it left C with three levels and two names,
  // and the split-plot fit indexed past its matrices.
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "categoric-run-at-unnamed-level.vq8",
                             Path("c2.vq8"));
  // The XML form of the same fault: a design of two blocks whose last run is
  // in block 5, which the file does not name.
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "block-run-at-unnamed-block.vqpx",
                             Path("blocks.vqpx"));
  const struct {
    const char* name;
    std::vector<int> messages;
    const char* reason;  // of message 156
  } cases[] = {
      {"missing.vqpx", {}, nullptr},
      {"script.py", {kMsgCannotRead}, "Python scripting not enabled."},
      {"malformed.vqpx", {kMsgXmlNotWellFormed}, nullptr},
      {"half.vqpx", {kMsgXmlNotWellFormed}, nullptr},
      {"levels.vqpx", {kMsgTooManyLevels}, nullptr},
      {"categoric-runs.vq6", {kMsgCannotRead}, "File numeric range error."},
      {"model-powers.vq8", {kMsgCannotRead}, "File numeric range error."},
      {"c2.vq8", {kMsgCannotRead}, "A run of factor C holds level 3, which the factor does not name."},
      {"blocks.vqpx", {kMsgCannotRead}, "A run of factor Block holds level 5, which the factor does not name."}};
  for (const auto& c : cases) {
    boxes.Clear();
    EXPECT_FALSE(OpenDocument(Path(c.name).string())) << c.name;
    EXPECT_EQ(boxes.Ids(), c.messages) << c.name;
    if (c.reason != nullptr) {
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path(c.name).string() + ". " + c.reason});
    }
    EXPECT_EQ(DesignText(document.GetDesign()), study) << c.name;
    EXPECT_EQ(document.GetAnalysisCount(), 1) << c.name;
    EXPECT_EQ(document.GetAnalysis(0), analysis) << c.name;
    EXPECT_EQ(document.GetEvaluation(), evaluation) << c.name;
    EXPECT_EQ(document.GetTitle(), "open.vqpx") << c.name;
  }
  ASSERT_TRUE(OpenDocument(good.string()));
  EXPECT_EQ(document.GetTitle(), "good.vqpx");
  EXPECT_EQ(document.GetFileName().GetPath(), good.string());
  EXPECT_EQ(DesignText(document.GetDesign()), FileDesignText(good));
}

// The damaged file opened on the empty study, then the design exported, as a
// script's OpenDesignFile and ExportDesign do: the open is refused with the
// reason, the study stays empty, and the export fails without a file (it
// once read past the factor's level list).
TEST_F(DesignFiles, RefusedBinaryOpenLeavesNothingToExport) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "categoric-run-at-unnamed-level.vq8",
                             Path("c2.vq8"));
  EXPECT_FALSE(OpenDocument(Path("c2.vq8").string()));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path("c2.vq8").string() +
                                                    ". A run of factor C holds level 3, which the factor does not "
                                                    "name."});
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 0);
  EXPECT_EQ(GetDocument().GetAnalysisCount(), 0);
  boxes.Clear();
  EXPECT_FALSE(SaveDesignAs(Path("x.vqpx").string()));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFailedToSave});
  EXPECT_FALSE(std::filesystem::exists(Path("x.vqpx")));
}

// A binary file (found by fuzzing, 5 KB) whose block factor names thousands
// of blocks that no run is in: its level names ("cnam") count 65,535 in a
// leaf of 9 bytes after the count. Once the open made 65,535 levels and
// dropped the unused ones, whose renumbering searched all of them again for
// every one (5 seconds here, minutes for a few more); the count is damage,
// and the open refuses the file at once, before it sizes anything.
TEST_F(DesignFiles, ABlockFactorOfThousandsOfUnusedLevelsIsRefusedAtOnce) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "block-factor-of-thousands-of-levels.vq8",
                             Path("blocks.vq8"));
  EXPECT_FALSE(OpenDocument(Path("blocks.vq8").string()));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotRead});
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 0);
}

// A damaged file whose master term list holds tens of thousands of terms:
// describing the list cut to its limits searched the parts gathered so far for
// every term, half a minute for this file. It is refused as damaged after the
// message, at once.
TEST_F(DesignFiles, AMasterListOfTensOfThousandsOfTermsIsDescribedAtOnce) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_TEST_DATA) / "master-list-of-tens-of-thousands-of-terms.vq8",
                             Path("terms.vq8"));
  EXPECT_FALSE(OpenDocument(Path("terms.vq8").string()));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgTermsBeyondLimits, kMsgCannotRead}));
}

TEST_F(DesignFiles, FailedOpenLeavesTheProcessWideStateOfTheOpenStudy) {
  // The open study: a split-plot design (its hard factor A in lower case)
  // whose model caches hold a user-added term of the combined model.
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx", true).string()));
  OoDocument& document = GetDocument();
  PolynomialModelCache().AddTerm(OoModelTerm("A2"));
  UserAddedTerms().insert(OoModelTerm("A2"));
  const OoModelCacheState models = SaveModelCaches();
  const OoFactorLetterCase letters = FactorLetterCase();
  ASSERT_EQ(letters.changeClassCount, 2);
  const OoUserModel traitsModel = *document.GetDesign().GetAnalysisTraits()->GetDesignModel();
  const OoUserModel* responseModelNow = document.GetDesign().GetResponse(0)->GetTraitsDesignModel();
  const std::unique_ptr<OoUserModel> responseTraitsModel =
      responseModelNow != nullptr ? std::make_unique<OoUserModel>(*responseModelNow) : nullptr;
  const OoVersion version = OoFileVersion();
  ASSERT_TRUE(SaveDesignAs(Path("before.vqpx").string()));

  // A file that reads as far as the factors (an easy-to-change design of
  // three factors, another version) and fails for want of runs.
  testsupport::WriteFileBytes(
      Path("failing.vqpx"),
      "<VQXXMLDoc version=\"10.0.6.0\"><designInfo studyType=\"ResponseSurface\" noOfFactors=\"3\" "
      "noOfResponses=\"1\"/><factorInfo><factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor>"
      "<factor type=\"Numeric\"><numeric low=\"0\" high=\"1\"/></factor></factorInfo>"
      "<responseInfo/></VQXXMLDoc>");
  testsupport::WriteFileBytes(Path("malformed.vqpx"), "<VQXXMLDoc><designInfo></VQXXMLDoc>");
  for (const char* name : {"failing.vqpx", "malformed.vqpx"}) {
    EXPECT_FALSE(OpenDocument(Path(name).string())) << name;
    const OoModelCacheState after = SaveModelCaches();
    EXPECT_EQ(after.polynomial, models.polynomial) << name;
    EXPECT_EQ(after.factorial, models.factorial) << name;
    EXPECT_EQ(after.reference, models.reference) << name;
    EXPECT_EQ(after.userAdded, models.userAdded) << name;
    EXPECT_TRUE(IsInCombinedModel(OoModelTerm("A2"))) << name;
    EXPECT_EQ(*document.GetDesign().GetAnalysisTraits()->GetDesignModel(), traitsModel) << name;
    if (responseTraitsModel != nullptr) {
      EXPECT_EQ(*document.GetDesign().GetResponse(0)->GetTraitsDesignModel(), *responseTraitsModel) << name;
    }
    EXPECT_EQ(FactorLetterCase().changeClassCount, letters.changeClassCount) << name;
    EXPECT_EQ(FactorLetterCase().changeClasses, letters.changeClasses) << name;
    EXPECT_EQ(OoFileVersion(), version) << name;
  }
  ASSERT_TRUE(SaveDesignAs(Path("after.vqpx").string()));
  std::string after = testsupport::ReadFileBytes(Path("after.vqpx"));
  const std::string name = "name=\"after.vqpx\"";
  ASSERT_NE(after.find(name), std::string::npos);
  after.replace(after.find(name), name.size(), "name=\"before.vqpx\"");
  EXPECT_EQ(after, testsupport::ReadFileBytes(Path("before.vqpx")));
}

TEST_F(DesignFiles, SaveDesignAsWithoutExtensionWritesTheXmlDocument) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const std::string study = DesignText(GetDocument().GetDesign());
  ASSERT_TRUE(SaveDesignAs(Path("run").string()));
  EXPECT_FALSE(std::filesystem::exists(Path("run")));
  const std::string text = testsupport::ReadFileBytes(Path("run.vqpx"));
  EXPECT_EQ(text.rfind("<!DOCTYPE VQXXMLDoc", 0), 0u) << text.substr(0, 80);
  EXPECT_EQ(DetectFileType(OoFileName(Path("run.vqpx").string())), kFileXml);
  ASSERT_TRUE(OpenDocument(Path("run.vqpx").string()));
  EXPECT_EQ(DesignText(GetDocument().GetDesign()), study);
}

TEST_F(DesignFiles, TheEmptyStudyIsNotSavedInAnyFormat) {
  const std::vector<std::string> files = testsupport::FileNamesIn(folder.Root().string());
  for (const char* name : {"empty.vqpx", "empty.xml", "empty.vq8", "empty.vq6", "empty.vta", "empty"}) {
    boxes.Clear();
    EXPECT_FALSE(SaveDocumentFile(GetDocument(), OoFileName(Path(name).string()))) << name;
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Failed to save " + Path(name).string() + ". The study holds no design."})
        << name;
  }
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);

  // Nor is any study saved without a file name.
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const std::vector<std::string> opened = testsupport::FileNamesIn(folder.Root().string());
  for (const char* name : {"", ">>"}) {
    boxes.Clear();
    EXPECT_FALSE(SaveDesignAs(name)) << name;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save the design: no file name was given."}) << name;
  }
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), opened);
  EXPECT_FALSE(std::filesystem::exists(".vqpx"));

  // Its unnamed blocks are not written as block elements.
  OoDesign empty;
  EXPECT_EQ(DesignText(empty).find("<block "), std::string::npos);
}

TEST_F(DesignFiles, ExportChecksTheDevicesExtension) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const struct {
    const char* name;
    int exportType;
    bool written;
  } cases[] = {{"out.txt", kExportVarTran, false},     {"out.txt", kExportXmlDocument, false},
               {"out.vta", kExportXmlDocument, false}, {"out.xml", 7, false},  // 7: no export type
               {"out.XML", kExportXmlDocument, true},  {"out.vqpx", kExportXmlDocument, true}};
  for (const auto& c : cases) {
    const std::filesystem::path path = Path(c.name);
    std::filesystem::remove(path);
    FileIOSTL device;
    ASSERT_TRUE(device.Open(OoFileName(path.string()), false, true));
    EXPECT_EQ(GetDocument().ExportDocument(device, c.exportType), c.written) << c.name;
    if (device.IsOpen()) device.Close();
    EXPECT_EQ(testsupport::ReadFileBytes(path).empty(), !c.written) << c.name;
  }
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(DesignFiles, RefusedOrFailedSaveLeavesTheTargetAsItWas) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const std::string old = "the file before the save";
  for (const char* name : {"out.vta", "out.vq7", "out.vq6", "out"}) testsupport::WriteFileBytes(Path(name), old);
  const std::vector<std::string> files = testsupport::FileNamesIn(folder.Root().string());

  // Without the VarTran export and the design-chunk writer these formats
  // are refused.
  const OoDesignChunkCodec installed = SetDesignChunkCodec({});
  for (const char* name : {"out.vta", "out.vq7", "out"}) {
    boxes.Clear();
    EXPECT_FALSE(SaveDocumentFile(GetDocument(), OoFileName(Path(name).string()))) << name;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + Path(name).string()}) << name;
    EXPECT_EQ(testsupport::ReadFileBytes(Path(name)), old) << name;
  }
  SetDesignChunkCodec(installed);

  // A VarTran export that fails after writing part of the file, by a file
  // error or with its own message.
  const VarTranExporter previous = SetVarTranExporter([](OoDesign&, FileIO& device) -> bool {
    device.Write("VarTran", 7);
    throw XFileError(XFileError::kWriteError);
  });
  boxes.Clear();
  EXPECT_FALSE(SaveDocumentFile(GetDocument(), OoFileName(Path("out.vta").string())));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to " + Path("out.vta").string() + ". " +
                                                    GetFileErrorText(XFileError::kWriteError)});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vta")), old);
  SetVarTranExporter([](OoDesign&, FileIO& device) {
    device.Write("VarTran", 7);
    return false;
  });
  EXPECT_FALSE(SaveDocumentFile(GetDocument(), OoFileName(Path("out.vta").string())));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vta")), old);
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);

  // One that completes replaces the file.
  SetVarTranExporter([](OoDesign&, FileIO& device) {
    device.Write("VarTran", 7);
    device.Close();
    return true;
  });
  EXPECT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(Path("out.vta").string())));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("out.vta")), "VarTran");
  EXPECT_EQ(testsupport::FileNamesIn(folder.Root().string()), files);
  SetVarTranExporter(previous);
}

TEST_F(DesignFiles, TemplateLoadKeepsTheOpenDesignsNames) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  OoDesign& design = GetDocument().GetDesign();
  design.GetFactor(0)->name = "Temperature";
  design.GetFactor(0)->units = "deg C";
  design.GetFactor(1)->name = "Time";
  design.GetResponse(0)->name = "Yield";
  design.GetResponse(0)->units = "%";
  design.GetBlockFactor()->SetLevel(0, "Day 1", 0);

  // The template holds other numbers: its first response value is 7.
  OoDesign other;
  MakeStudy(other, false);
  other.GetFactor(0)->name = "X1";
  other.GetResponse(0)->name = "R1";
  other.GetResponse(0)->SetRunValue(0, OoValue(7.0));
  const std::filesystem::path path = Path("template.vqpx");
  ASSERT_TRUE(SaveXmlDocument(other, OoFileName(path.string())));

  ASSERT_TRUE(LoadDocumentFile(GetDocument(), OoFileName(path.string()), kFileXmlTemplate));
  EXPECT_EQ(design.GetFactor(0)->name, "Temperature");
  EXPECT_EQ(design.GetFactor(0)->units, "deg C");
  EXPECT_EQ(design.GetFactor(1)->name, "Time");
  EXPECT_EQ(design.GetResponse(0)->name, "Yield");
  EXPECT_EQ(design.GetResponse(0)->units, "%");
  EXPECT_EQ(design.GetBlockFactor()->GetLevelName(design.GetBlockFactor()->GetLevelId(0)), "Day 1");
  OoValue first;
  design.GetResponse(0)->GetRunValue(0, first);
  EXPECT_EQ(first.ToDouble(), 7.0);
}

TEST_F(DesignFiles, ScriptOfTheFileStartsOnlyWithAGoodLoad) {
  const DocumentScriptQuestion previous = SetDocumentScriptQuestion([](const std::string&, int) { return true; });
  const std::string script =
      "<script logFile=\"" + Path("script.log").string() + "\"><scriptLine command=\"ExportDesign\"/></script>";
  std::string text = testsupport::ReadFileBytes(SaveStudy("good.vqpx"));
  const std::size_t root = text.find('>', text.find("<VQXXMLDoc"));
  ASSERT_NE(root, std::string::npos);
  text.insert(root + 1, script);
  testsupport::WriteFileBytes(Path("good.vqpx"), text);
  // A design of a negative number of factors cannot be read.
  testsupport::WriteFileBytes(
      Path("bad.vqpx"),
      "<VQXXMLDoc>" + script +
          "<designInfo noOfFactors=\"-5\" noOfResponses=\"1\"/><factorInfo/><responseInfo/></VQXXMLDoc>");

  EXPECT_FALSE(OpenDocument(Path("bad.vqpx").string()));

  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kStopped);
  EXPECT_FALSE(frame.Has(kCmdRunScriptQueue, 0));
  GetScriptRunner().Clear();
  GetScriptCommands().CloseLog();

  ASSERT_TRUE(OpenDocument(Path("good.vqpx").string()));
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kRunning);

  EXPECT_TRUE(frame.Has(kCmdRunScriptQueue, 0));
  GetScriptRunner().Clear();
  GetScriptCommands().CloseLog();
  SetDocumentScriptQuestion(previous);
}

TEST_F(DesignFiles, RelativeNameIsKeptAsTheWholePath) {
  std::filesystem::create_directory(Path("sub"));
  const std::filesystem::path saved = SaveStudy("sub/rel.vqpx");
  std::filesystem::current_path(folder.Root().string());
  ASSERT_TRUE(OpenDocument("sub/rel.vqpx"));
  // The reader works in the file's folder; the name still finds the file.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("sub")));
  EXPECT_EQ(GetDocument().GetFileName().GetPath(), saved.string());
  EXPECT_TRUE(SaveDocumentFile(GetDocument(), GetDocument().GetFileName()));
  EXPECT_FALSE(std::filesystem::exists(Path("sub/sub")));
}

TEST_F(DesignFiles, VarTranExportThroughTheInstalledExporter) {
  ASSERT_TRUE(OpenDocument(SaveStudy("open.vqpx").string()));
  const std::filesystem::path path = Path("model.vta");
  {
    // None installed: refused.
    FileIOSTL device;
    ASSERT_TRUE(device.Open(OoFileName(path.string()), false, true));
    EXPECT_FALSE(GetDocument().ExportDocument(device, kExportVarTran));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to save " + path.string()});
  }
  const VarTranExporter previous = SetVarTranExporter([](OoDesign&, FileIO& device) -> bool {
    device.Write("Var", 3);
    throw XFileError(XFileError::kWriteError);
  });
  {
    boxes.Clear();
    FileIOSTL device;
    ASSERT_TRUE(device.Open(OoFileName(path.string()), false, true));
    EXPECT_FALSE(GetDocument().ExportDocument(device, kExportVarTran));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to " + path.string() + ". " +
                                                      GetFileErrorText(XFileError::kWriteError)});
  }
  SetVarTranExporter(previous);
}

// The bytes of a design file, read from memory, give the design and column
// settings its load reads, in both formats, and leave the current folder where it was (the
// XML file's load moves it to the file's); damaged binary bytes end the read
// with a file error, as they end a load.
TEST_F(DesignFiles, TheBytesOfADesignFileReadAsItsLoadReadsThem) {
  const std::filesystem::path xml = SaveStudy("bytes.vqpx", true);
  ASSERT_TRUE(OpenDocument(xml.string()));
  const std::string xmlLoaded = DesignText(GetDocument().GetDesign());
  OoDesignColumnSettings& shown = GetDocument().GetColumnSettings();
  ResizeFactorColumnWidths(shown, 2);
  ResizeResponseColumnWidths(shown, 1);
  shown.factorWidths[0] = 91;
  shown.factorWidths[1] = 57;
  const std::filesystem::path binary = Path("bytes.vq8");
  ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(binary.string())));
  ASSERT_TRUE(OpenDocument(binary.string()));
  const std::vector<int> factorWidths(GetDocument().GetColumnSettings().factorWidths.begin(),
                                      GetDocument().GetColumnSettings().factorWidths.end());
  ASSERT_EQ(factorWidths, (std::vector<int>{91, 57}));
  // The open study's text holds its run sheet's columns too.
  ResetViewColumnSettings(GetDocument().GetColumnSettings());
  const std::string binaryLoaded = DesignText(GetDocument().GetDesign());

  const std::filesystem::path elsewhere = std::filesystem::temp_directory_path();
  std::filesystem::current_path(elsewhere);
  OoDesign fromXml;
  EXPECT_TRUE(ReadXmlDocumentBytes(fromXml, testsupport::ReadFileBytes(xml)));
  EXPECT_EQ(std::filesystem::current_path(), elsewhere);
  EXPECT_EQ(DesignText(fromXml), xmlLoaded);

  const std::string bytes = testsupport::ReadFileBytes(binary);
  EXPECT_EQ(BinaryDesignType(bytes), kFileVqx8);
  EXPECT_EQ(BinaryDesignType("VQX5 and more"), kFileVqx5);
  EXPECT_EQ(BinaryDesignType("VQX7"), kFileUnknown);  // fewer than 10 bytes
  EXPECT_EQ(BinaryDesignType(testsupport::ReadFileBytes(xml)), kFileUnknown);
  ASSERT_TRUE(HasBinaryDesignReader(kFileVqx8));
  PrepareDesignRead();
  OoDesign fromBinary;
  OoDesignColumnSettings columns;
  OoMemoryStream stream(bytes);
  ASSERT_TRUE(stream.Open(kStreamBinary, OoStream::kWholeDataCapacity));
  ReadBinaryDesignContent(stream, kFileVqx8, fromBinary, columns);
  EXPECT_EQ(DesignText(fromBinary), binaryLoaded);
  EXPECT_EQ(std::vector<int>(columns.factorWidths.begin(), columns.factorWidths.end()), factorWidths);

  // Cut in half, and the XML file's bytes read as a binary file.
  OoMemoryStream cut(std::string_view(bytes).substr(0, bytes.size() / 2));
  ASSERT_TRUE(cut.Open(kStreamBinary, OoStream::kWholeDataCapacity));
  OoDesign damaged;
  EXPECT_THROW(ReadBinaryDesignContent(cut, kFileVqx8, damaged, columns), XFileError);
  OoMemoryStream text(testsupport::ReadFileBytes(xml));
  ASSERT_TRUE(text.Open(kStreamBinary, OoStream::kWholeDataCapacity));
  OoDesign notBinary;
  EXPECT_THROW(ReadBinaryDesignContent(text, kFileVqx8, notBinary, columns), XFileError);
}

// The bytes of a design file, read already, open at its path as the file
// opens: the same study, name, analyses and saved files, and the file itself
// is not read again (here there is none at that path).
TEST_F(DesignFiles, TheBytesOfAFileOpenAtItsPathAsTheFileOpens) {
  const std::filesystem::path xml = SaveStudy("file.vqpx", true);
  ASSERT_TRUE(OpenDocument(xml.string()));
  const std::filesystem::path binary = Path("file.vq8");
  ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(binary.string())));
  for (const std::filesystem::path& path : {xml, binary}) {
    const std::string bytes = testsupport::ReadFileBytes(path);
    ASSERT_TRUE(OpenDocument(path.string())) << path;
    const std::string fromFile = DesignText(GetDocument().GetDesign());
    const int analyses = GetDocument().GetAnalysisCount();
    // Saved under one name both times: an XML file holds its own name.
    const std::filesystem::path saved = Path("saved-" + path.filename().string());
    ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(saved.string())));
    const std::string savedFromFile = testsupport::ReadFileBytes(saved);
    Reset();

    const std::filesystem::path unwritten = Path("unwritten" + path.extension().string());
    ASSERT_FALSE(std::filesystem::exists(unwritten));
    boxes.Clear();
    ASSERT_TRUE(OpenDocumentBytes(unwritten.string(), bytes)) << path;
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(GetDocument().GetFileName().GetPath(), unwritten.string());
    EXPECT_EQ(DesignText(GetDocument().GetDesign()), fromFile) << path;
    EXPECT_EQ(GetDocument().GetAnalysisCount(), analyses);
    ASSERT_TRUE(SaveDocumentFile(GetDocument(), OoFileName(saved.string())));
    EXPECT_EQ(testsupport::ReadFileBytes(saved), savedFromFile) << path;
  }
  // Bytes of no design type open nothing and say so, as such a file does.
  Reset();
  boxes.Clear();
  EXPECT_FALSE(OpenDocumentBytes(Path("short.dat").string(), "VQX8"));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotRead}));
}
