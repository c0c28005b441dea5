#include "document/binary/DesignChunks.h"

#include "design/object/DesignDictionarySync.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/object/SpacePointTypes.h"
#include "document/binary/BinaryDesignFile.h"
#include "document/files/DesignFiles.h"
#include "document/binary/FactorChunks.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoChunkFile.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/binary/ResponseChunks.h"
#include "document/files/XmlDesignDocument.h"
#include "document/tests/ChunkBytes.h"
#include "document/tests/ProgramDocumentReset.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageIds.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoVersion.h"
#include "graphs/base/ConvertLegacyGraphSettings.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/OoAnalysisData.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "numerics/OoGraphSettingsStore.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string WriteFileOver(const std::function<void(OoChunkFile&)>& write) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  EXPECT_TRUE(file.OpenStreamForWrite());
  write(file);
  stream.Flush();
  const auto length = static_cast<std::size_t>(stream.Device().GetLength());
  const auto block = stream.Detach();
  return std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

// The document holds two numeric factors, a three-level categoric one, two
// responses and four runs with their values, notes and statuses.
class DesignChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code error;
    m_folder = std::filesystem::current_path(error);
    if (error) m_folder = std::filesystem::temp_directory_path();
    document_test::ResetProgramDocument();
    OoDesign& design = GetDocument().GetDesign();
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Numeric(2)
        .Categoric(1, 3)
        .Responses(2)
        .Rows({{-1, -1, 0}, {1, -1, 1}, {-1, 1, 2}, {1, 1, 0}})
        .ResponseValues(0, {10.5, 12.25, 9.0, 14.0})
        .ResponseValues(1, {1.0, 2.0, 3.0, 4.0})
        .Blocks(2)
        .Build();
    design.notes = "binary study";
    design.SetRunOrder(0, 3);
    design.SetRunOrder(3, 0);
    design.SetRunComment(2, "third run");
    design.GetRun(3).rowStatus = kRowIgnored;
    design.SetRunBlock(2, 1);
    design.SetRunBlock(3, 1);
    design.GetFactor(0)->name = "Time";
    design.GetFactor(1)->name = "Temperature";
    design.GetFactor(2)->name = "Catalyst";
    design.GetResponse(0)->name = "Yield";
    design.GetResponse(1)->name = "Cost";
    // Fresh traits: a cleared document keeps its design's traits, which may
    // be those of an earlier test's study.
    design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  }
  void TearDown() override {
    document_test::ResetProgramDocument();
    std::filesystem::current_path(m_folder);
  }
  std::string Path(const std::string& name) const { return folder.Root().string() + "/" + name; }
  bool Save(const std::string& name) { return SaveDocumentFile(GetDocument(), OoFileName(Path(name))); }
  bool Load(const std::string& name) { return LoadDocumentFile(GetDocument(), OoFileName(Path(name)), 0); }

  testsupport::TempConfigFolder folder{"vq10-designchunks"};
  testsupport::MessageBoxRecorder boxes;
  testsupport::MainFrameRecorder frame;

 private:
  std::filesystem::path m_folder;
};

struct RunSnapshot {
  std::vector<std::vector<double>> factorValues;
  std::vector<std::vector<double>> responseValues;
  std::vector<int> runOrders;
  std::vector<int> designIds;
  std::vector<int> statuses;
  std::vector<std::string> comments;
  std::vector<std::string> names;
  std::vector<int> blocks;
  int studyType = 0;
  int designType = 0;
  std::string notes;
  bool operator==(const RunSnapshot&) const = default;
};

RunSnapshot Snapshot(const OoDesign& design) {
  RunSnapshot s;
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    s.factorValues.emplace_back(factor.RunValues().begin(), factor.RunValues().end());
    s.names.push_back(factor.name);
  }
  for (int r = 0; r < design.GetResponseCount(); ++r) {
    const OoResponse& response = *design.GetResponse(r);
    s.responseValues.emplace_back(response.RunValues().begin(), response.RunValues().end());
    s.names.push_back(response.name);
  }
  for (int i = 0; i < design.GetRunCount(); ++i) {
    s.runOrders.push_back(design.GetRunOrder(i));
    s.designIds.push_back(design.GetDesignId(i));
    s.statuses.push_back(design.GetRowStatus(i));
    s.comments.push_back(design.GetRunComment(i));
    s.blocks.push_back(static_cast<int>(design.GetBlockFactor()->RunValues()[static_cast<std::size_t>(i)]));
  }
  s.studyType = design.studyType;
  s.designType = design.designType;
  s.notes = design.notes;
  return s;
}

}  // namespace

TEST_F(DesignChunks, SavedDesignReadsBackEqualInEachWrittenFormat) {
  const RunSnapshot before = Snapshot(GetDocument().GetDesign());
  for (const char* name : {"study.vq8", "study.vq7", "study.vq6"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Save(name));
    GetDocument().GetDesign().notes = "changed";
    ASSERT_TRUE(Load(name)) << testing::PrintToString(boxes.Texts());
    EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
    const OoDesign& design = GetDocument().GetDesign();
    const RunSnapshot after = Snapshot(design);
    EXPECT_EQ(after.factorValues, before.factorValues);
    EXPECT_EQ(after.responseValues, before.responseValues);
    EXPECT_EQ(after.runOrders, before.runOrders);
    EXPECT_EQ(after.designIds, before.designIds);
    EXPECT_EQ(after.statuses, before.statuses);
    EXPECT_EQ(after.comments, before.comments);
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.studyType, before.studyType);
    EXPECT_EQ(after.designType, before.designType);
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_EQ(design.GetBlockCount(), 2);
    EXPECT_EQ(design.GetFactor(2)->GetLevelCount(), 3);
  }
}

// The design as a new document holds it: no study type (0, as a cleared
// document and an XML design whose studyType is "None" have it). It is
// written with "styp" 0 and must read back with every value that went in:
// the factors' kinds, ranges and levels, the run values (coded, as stored;
// components in their pseudo coding, here equal to the actual values over
// 0..1 with total 1), the names and the missing response values.
TEST_F(DesignChunks, DesignWithoutAStudyTypeReadsBackInEachWrittenFormat) {
  const double m = kMissingValue;
  struct Case {
    const char* name;
    std::function<void(testsupport::DesignBuilder&)> build;
  };
  const Case cases[] = {
      {"numeric",
       [m](testsupport::DesignBuilder& b) {
         b.Numeric(2, 10.0, 30.0)
             .Responses(2)
             .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
             .ResponseValues(0, {10.5, m, 9.0, 14.0})
             .ResponseValues(1, {m, m, m, m});
       }},
      {"categoric",
       [m](testsupport::DesignBuilder& b) {
         b.Numeric(1).Categoric(1, 3).Responses(1).Rows({{-1, 0}, {1, 1}, {0.5, 2}}).ResponseValues(0, {1.0, 2.0, m});
       }},
      {"mixture",
       [m](testsupport::DesignBuilder& b) {
         b.Mixture(3)
             .Responses(1)
             .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.25, 0.25}})
             .ResponseValues(0, {2.5, m, 4.0, 6.25});
       }},
      {"runs without values", [](testsupport::DesignBuilder& b) { b.Numeric(3).Responses(1).Runs(3); }},
  };
  struct FactorShape {
    int kind;
    double low;
    double high;
    int levels;
    bool operator==(const FactorShape&) const = default;
  };
  auto shapes = [](const OoDesign& design) {
    std::vector<FactorShape> list;
    for (int f = 0; f < design.GetFactorCount(true); ++f) {
      const OoFactor& factor = *design.GetFactor(f);
      list.push_back({factor.kind, factor.low, factor.high, factor.GetLevelCount()});
    }
    return list;
  };
  for (const Case& c : cases) {
    for (const char* format : {"vq8", "vq7", "vq6"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + format);
      document_test::ResetProgramDocument();
      OoDesign& design = GetDocument().GetDesign();
      testsupport::DesignBuilder builder(design);
      c.build(builder);
      builder.Build();
      ASSERT_EQ(design.studyType, kStudyNone);
      for (int f = 0; f < design.GetFactorCount(true); ++f) design.GetFactor(f)->name = "Factor " + std::to_string(f);
      for (int r = 0; r < design.GetResponseCount(); ++r) design.GetResponse(r)->name = "Response " + std::to_string(r);
      design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
      const RunSnapshot before = Snapshot(design);
      const std::vector<FactorShape> shapesBefore = shapes(design);
      boxes.Clear();
      const std::string name = std::string("none.") + format;
      ASSERT_TRUE(Save(name)) << testing::PrintToString(boxes.Texts());
      GetDocument().GetDesign().notes = "changed";
      ASSERT_TRUE(Load(name)) << testing::PrintToString(boxes.Texts());
      EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
      const OoDesign& read = GetDocument().GetDesign();
      const RunSnapshot after = Snapshot(read);
      EXPECT_EQ(after.factorValues, before.factorValues);
      EXPECT_EQ(after.responseValues, before.responseValues);
      EXPECT_EQ(after.names, before.names);
      EXPECT_EQ(after.runOrders, before.runOrders);
      EXPECT_EQ(after.designIds, before.designIds);
      // The load's analysis set-up marks a run without factor values ignored,
      // as it does for every design it reads; the other runs keep theirs.
      std::vector<int> statuses = before.statuses;
      for (std::size_t r = 0; r < statuses.size(); ++r)
        for (const std::vector<double>& column : before.factorValues)
          if (IsMissing(column[r])) statuses[r] = kRowIgnored;
      EXPECT_EQ(after.statuses, statuses);
      EXPECT_EQ(after.notes, before.notes);
      EXPECT_EQ(read.studyType, kStudyNone);
      EXPECT_EQ(shapes(read), shapesBefore);
    }
  }
}

TEST_F(DesignChunks, Vqx6WritesVerificationRunsAsNotIgnored) {
  OoDesign& design = GetDocument().GetDesign();
  design.GetRun(0).rowStatus = kRowVerification;
  design.GetRun(2).rowStatus = kRowVerification;
  ASSERT_TRUE(Save("verify.vq6"));
  // Verification runs are a feature the format loses: message 337, asked.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFeaturesNotSupported});
  ASSERT_TRUE(Load("verify.vq6"));
  const OoDesign& read = GetDocument().GetDesign();
  EXPECT_EQ(read.GetRowStatus(0), kRowNormal);
  EXPECT_EQ(read.GetRowStatus(1), kRowNormal);
  EXPECT_EQ(read.GetRowStatus(2), kRowNormal);
  EXPECT_EQ(read.GetRowStatus(3), kRowIgnored);
}

// A discrete numeric factor (levels 80, 85, 90) has no place in VQX6: the
// save names it in message 337; VQX7 and VQX8 keep it and say nothing.
TEST_F(DesignChunks, Vqx6NamesTheDiscreteFactorsItLoses) {
  for (const char* format : {"vq6", "vq7", "vq8"}) {
    SCOPED_TRACE(format);
    document_test::ResetProgramDocument();
    OoDesign& design = GetDocument().GetDesign();
    testsupport::DesignBuilder(design).Numeric(1, 80.0, 90.0).Responses(1).Rows({{-1}, {0}, {1}}).Build();
    design.GetFactor(0)->name = "Time";
    design.GetResponse(0)->name = "Y";
    design.SetAnalysisTraits(design.MakeAnalysisTraits(1, -1));
    design.GetFactor(0)->MakeDiscrete(80.0, 90.0, OoFloatArray{80.0, 85.0, 90.0});
    ASSERT_TRUE(design.GetFactor(0)->IsDiscrete());
    boxes.Clear();
    ASSERT_TRUE(Save(std::string("discrete.") + format));
    if (std::string(format) == "vq6") {
      ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgFeaturesNotSupported});
      EXPECT_NE(boxes.Texts()[0].find("Discrete Numeric Factors"), std::string::npos) << boxes.Texts()[0];
    } else {
      EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
    }
  }
}

// The graph state of every graph data, saved, opened and saved twice more
// in the XML format: the second and third files hold the same graph-state
// elements, each response's effects area under its own index with its title,
// and the evaluation's area with its title.
TEST_F(DesignChunks, EveryGraphAreaSurvivesOpeningAndSaving) {
  OoDesign& design = GetDocument().GetDesign();
  for (int r = 0; r < 2; ++r) design.GetResponse(r)->SetAnalysisTraits(*design.GetAnalysisTraits());
  design.PrepareAllAnalyses();
  GetDocument().RebuildAnalyses(false, false);
  GetDocument().GetEvaluation()->GetModelGraphData(design)->SetText(kTextTitle, "Evaluated design");
  for (int r = 0; r < 2; ++r) {
    // As the effects view makes it.
    const auto effects = GetDocument().GetAnalysis(r)->GetEffectsGraphData(5, nullptr);
    ASSERT_NE(effects, nullptr) << r;
    effects->SetText(kTextTitle, r == 0 ? "Effects of Yield" : "Effects of Cost");
  }
  const auto graphState = [this](const std::string& name) {
    const std::string text = testsupport::ReadFileBytes(Path(name));
    const std::size_t start = text.find("<graphSettings");
    const std::size_t end = text.find("</graphSettings>");
    return start == std::string::npos || end == std::string::npos ? std::string() : text.substr(start, end - start);
  };
  // Opened as the program opens a file: read, then the analyses rebuilt.
  const auto open = [this](const std::string& name) {
    const OoOpenOutcome outcome = OpenDocumentFile(Path(name), nullptr);
    return outcome.read && outcome.rebuilt;
  };
  ASSERT_TRUE(Save("state1.vqpx"));
  ASSERT_TRUE(open("state1.vqpx"));
  ASSERT_TRUE(Save("state2.vqpx"));
  ASSERT_TRUE(open("state2.vqpx"));
  ASSERT_TRUE(Save("state3.vqpx"));
  const std::string second = graphState("state2.vqpx");
  EXPECT_EQ(graphState("state3.vqpx"), second);
  for (const std::string part : {"<graphArea name=\"EffectsNoRestriction\" index=\"0\">",
                                 "<graphArea name=\"EffectsNoRestriction\" index=\"1\">", ">Effects of Yield</label>",
                                 ">Effects of Cost</label>", ">Evaluated design</label>"})
    EXPECT_NE(second.find(part), std::string::npos) << part << "\n" << second;
  const std::string first = graphState("state1.vqpx");
  EXPECT_NE(first.find(">Effects of Cost</label>"), std::string::npos) << first;
}

// A mixture-process design (components A, B, C; D and E 0 to 10) under
// D + E <= 12 with the run (0.5, 0.5, 0, 8, 8), which breaks the process
// constraint: saved, opened, saved and opened again in XML and VQX8, every
// run keeps the values written and the breaking run is ignored.
TEST_F(DesignChunks, ARunBreakingAProcessConstraintKeepsItsValuesThroughTheFiles) {
  const std::vector<std::vector<double>> actual = {
      {1, 0, 0, 0, 0}, {0, 1, 0, 10, 0}, {0, 0, 1, 0, 10}, {0.5, 0.5, 0, 8, 8}, {1.0 / 3, 1.0 / 3, 1.0 / 3, 5, 5}};
  for (const char* format : {"vqpx", "vq8"}) {
    SCOPED_TRACE(format);
    document_test::ResetProgramDocument();
    OoDesign& design = GetDocument().GetDesign();
    std::vector<std::vector<double>> stored = actual;
    for (auto& row : stored)
      for (std::size_t f = 3; f < 5; ++f) row[f] = (row[f] - 5.0) / 5.0;  // D and E stored coded
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Components({{0, 1}, {0, 1}, {0, 1}})
        .Numeric(2, 0.0, 10.0)
        .MixtureTotal(1.0)
        .Rows(stored)
        .Responses(1)
        .ResponseValues(0, {1, 2, 3, 4, 5})
        .Build();
    OoConstraint sum;
    sum.SetCoefficient(3, 1.0);
    sum.SetCoefficient(4, 1.0);
    sum.SetAtMost(12.0);
    design.SetConstraints({sum});
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    for (int f = 0; f < 5; ++f) design.GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
    design.GetResponse(0)->name = "Y";
    const std::string first = std::string("combined.") + format;
    const std::string second = std::string("combined-again.") + format;
    ASSERT_TRUE(Save(first));
    for (const std::string& name : {first, second}) {
      ASSERT_TRUE(OpenDocumentFile(Path(name), nullptr).read) << name;
      const OoDesign& read = GetDocument().GetDesign();
      ASSERT_EQ(read.GetRunCount(), 5) << name;
      for (int run = 0; run < 5; ++run)
        for (int f = 0; f < 5; ++f) {
          const OoFactor& factor = *read.GetFactor(f);
          EXPECT_NEAR(factor.DefaultToActual(factor[static_cast<std::size_t>(run)]),
                      actual[static_cast<std::size_t>(run)][static_cast<std::size_t>(f)], 1e-9)
              << name << " run " << run << " factor " << f;
        }
      EXPECT_EQ(read.GetRuns()[3].rowStatus, kRowIgnored) << name;
      if (name == first) {
        ASSERT_TRUE(Save(second));
      }
    }
  }
}

TEST_F(DesignChunks, DefinitiveScreeningWithAVerificationRunIsReportedAndWritten) {
  OoDesign& design = GetDocument().GetDesign();
  design.designType = kDesignDefinitiveScreening;
  design.GetRun(1).rowStatus = kRowVerification;
  ASSERT_TRUE(Save("dsd.vq8"));
  ASSERT_EQ(boxes.Texts().size(), 1U);
  EXPECT_EQ(boxes.Texts()[0],
            "The following features are not supported in the vqp format:\n\nDefinitive Screening Design,"
            "Verification Runs\n\n Information may be lost. To avoid this message, save as a .vqpx file.");
  EXPECT_TRUE(std::filesystem::exists(Path("dsd.vq8")));
}

TEST_F(DesignChunks, DesignWithoutTraitsIsNotWritten) {
  GetDocument().GetDesign().SetAnalysisTraits(nullptr);
  testsupport::WriteFileBytes(Path("old.vq8"), "before");
  EXPECT_FALSE(Save("old.vq8"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to file. No design has been built!"});
  EXPECT_EQ(testsupport::ReadFileBytes(Path("old.vq8")), "before");
}

TEST_F(DesignChunks, Vqx7WithoutFactorsIsRefused) {
  OoDesign& design = GetDocument().GetDesign();
  testsupport::DesignBuilder(design).Responses(1).Runs(2).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  EXPECT_FALSE(Save("none.vq7"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"This design type is not supported with the VQX7 file format. "
                                                    "File was not saved."});
  EXPECT_FALSE(std::filesystem::exists(Path("none.vq7")));
}

// The counts open "DESN": "dfac" 2, "dres" 1, "drow" 4 as 8-byte headers
// (tag, size 10) and their 16-bit values.
TEST(DesignChunkBytes, CountsOpenTheDesignChunk) {
  document_test::ResetProgramDocument();
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  const std::string bytes = WriteFileOver([&](OoChunkFile& file) {
    file.WriteFileHeader("VQX8", kBinaryFileVersion);
    ASSERT_TRUE(WriteDesignChunks(file, design));
  });
  const std::size_t desn = bytes.find("DESN");
  ASSERT_NE(desn, std::string::npos);
  const std::string expected("dfac\x0A\0\0\0\x02\0dres\x0A\0\0\0\x01\0drow\x0A\0\0\0\x04\0", 30);
  EXPECT_EQ(bytes.substr(desn + 8, 30), expected);
  document_test::ResetProgramDocument();
}

// "igno" in "VQX6" (12-byte headers, bool array type 17): statuses 0, 1, 3, 0
// are written 0, 1, 0, 0 after the count 4.
TEST(DesignChunkBytes, Vqx6IgnoredRunsAreABoolArray) {
  document_test::ResetProgramDocument();
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  design.GetRun(1).rowStatus = kRowIgnored;
  design.GetRun(2).rowStatus = kRowVerification;
  testsupport::MessageBoxRecorder boxes;
  const std::string bytes = WriteFileOver([&](OoChunkFile& file) {
    file.WriteFileHeader("VQX6", kBinaryFileVersion);
    ASSERT_TRUE(WriteDesignChunks(file, design));
  });
  const std::string expected("igno\x12\0\0\0\x11\0\0\0\x04\0\0\x01\0\0", 18);
  EXPECT_NE(bytes.find(expected), std::string::npos);
  document_test::ResetProgramDocument();
}

// Hand-built "VQX8" file: the magic chunk, "vers" and a "DESN" that holds
// only its counts.
std::string CountsOnlyFile(std::int16_t factors, std::uint16_t runs, std::size_t padding, std::int16_t responses = 0) {
  auto leaf16 = [](const char* tag, std::uint16_t value) {
    std::string s(tag, 4);
    s += std::string("\x0A\0\0\0", 4);
    s += static_cast<char>(value & 0xFF);
    s += static_cast<char>(value >> 8);
    return s;
  };
  auto word = [](std::uint32_t value) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
  };
  std::string vers = "vers" + word(8 + 16) + word(10) + word(0) + word(7) + word(0);
  std::string body = leaf16("dfac", static_cast<std::uint16_t>(factors)) +
                     leaf16("dres", static_cast<std::uint16_t>(responses)) + leaf16("drow", runs) +
                     std::string(padding, '\0');
  std::string desn = "DESN" + word(static_cast<std::uint32_t>(8 + body.size())) + body;
  std::string inner = vers + desn;
  return "VQX8" + word(static_cast<std::uint32_t>(8 + inner.size())) + inner;
}

TEST_F(DesignChunks, HostileCountsAreAReadErrorAndTheStudyStays) {
  const std::string before = Snapshot(GetDocument().GetDesign()).notes;
  struct Case {
    std::int16_t factors;
    std::uint16_t runs;
    std::int16_t responses;
  };
  // "DESN" is 288 bytes (its header, three count leaves and 250 of padding):
  // less than 32767 or 37 chunk headers of 8 bytes even with no runs, and
  // less than 145 run orders of 2 bytes even with no column.
  for (const Case c :
       {Case{32767, 65535, 0}, Case{-1, 4, 0}, Case{40, 40, 0}, Case{32767, 0, 0}, Case{0, 0, 37}, Case{0, 145, 0}}) {
    SCOPED_TRACE(testing::Message() << c.factors << " factors, " << c.responses << " responses, " << c.runs << " runs");
    const std::string bytes = CountsOnlyFile(c.factors, c.runs, 250, c.responses);
    testsupport::WriteFileBytes(Path("bad.vq8"), bytes);
    boxes.Clear();
    EXPECT_FALSE(Load("bad.vq8"));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path("bad.vq8") + ". File read error."});
    EXPECT_EQ(GetDocument().GetDesign().notes, before);
    EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
  }
}

TEST_F(DesignChunks, DesignTypesOfTheDistanceSearchesLoadAsOptimal) {
  OoDesign& design = GetDocument().GetDesign();
  design.designType = kDesignDistanceBased;
  ASSERT_TRUE(Save("distance.vq7"));
  ASSERT_TRUE(Load("distance.vq7"));
  EXPECT_EQ(GetDocument().GetDesign().designType, kDesignOptimal);
}

// The open study as its XML design file.
std::string StudyText(const std::string& path) {
  EXPECT_TRUE(SaveXmlDocument(GetDocument().GetDesign(), OoFileName(path)));
  return testsupport::ReadFileBytes(path);
}

// The positions of the chunk headers of a file of 8-byte headers: four
// letters or digits followed by a size that stays inside the file.
std::vector<std::size_t> HeaderPositions(const std::string& bytes) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i + 8 <= bytes.size(); ++i) {
    bool tag = true;
    for (std::size_t k = 0; k < 4; ++k) tag = tag && std::isalnum(static_cast<unsigned char>(bytes[i + k])) != 0;
    if (!tag) continue;
    std::uint32_t size = 0;
    for (std::size_t k = 4; k-- > 0;) size = (size << 8) | static_cast<unsigned char>(bytes[i + 4 + k]);
    if (size >= 8 && i + size <= bytes.size()) found.push_back(i);
  }
  return found;
}

// A written file damaged in every way a table lists (cut at each chunk
// boundary, each size one more and one less, each first 16-bit value 0x7FFF,
// 0xFFFF and 0xFFFE (-2), each tag renamed) and by 2000 seeded byte changes
// either loads or is refused with message 156; a refusal leaves the open
// study's XML text as it was.
TEST_F(DesignChunks, DamagedFilesLoadOrAreRefused) {
  ASSERT_TRUE(Save("whole.vq8"));
  const std::string whole = testsupport::ReadFileBytes(Path("whole.vq8"));
  std::vector<std::string> damaged;
  for (const std::size_t at : HeaderPositions(whole)) {
    damaged.push_back(whole.substr(0, at));
    for (const int delta : {1, -1}) {
      std::string bytes = whole;
      bytes[at + 4] = static_cast<char>(static_cast<unsigned char>(bytes[at + 4]) + delta);
      damaged.push_back(bytes);
    }
    if (at + 10 <= whole.size()) {
      for (const std::uint16_t value : {0x7FFF, 0xFFFF, 0xFFFE}) {
        std::string bytes = whole;
        bytes[at + 8] = static_cast<char>(value & 0xFF);
        bytes[at + 9] = static_cast<char>(value >> 8);
        damaged.push_back(bytes);
      }
    }
    std::string renamed = whole;
    renamed[at] = 'q';
    damaged.push_back(renamed);
  }
  std::mt19937 random(138);
  for (int k = 0; k < 2000; ++k) {
    std::string bytes = whole;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    damaged.push_back(bytes);
  }
  ASSERT_TRUE(Load("whole.vq8"));
  const std::string before = StudyText(Path("study.vqpx"));
  int refused = 0;
  for (const std::string& bytes : damaged) {
    testsupport::WriteFileBytes(Path("damaged.vq8"), bytes);
    boxes.Clear();
    if (Load("damaged.vq8")) {
      ASSERT_TRUE(Load("whole.vq8"));
      continue;
    }
    ++refused;
    // A reader may warn on its way (a factor of too many levels, 155); the
    // refusal is message 156.
    ASSERT_FALSE(boxes.Ids().empty());
    EXPECT_EQ(boxes.Ids().back(), kMsgCannotRead);
    ASSERT_EQ(StudyText(Path("study.vqpx")), before);
  }
  EXPECT_GT(refused, 0);
}

namespace {

// A file of the magic and version whose "DESN" holds what body writes (the
// magic chunk closed; no "PREF").
std::string HandBuiltFile(const std::string& magic, const OoVersion& version,
                          const std::function<void(OoChunkFile&)>& body) {
  return WriteFileOver([&](OoChunkFile& file) {
    file.WriteFileHeader(magic, version);
    OoChunkEntry desn;
    desn.tag = "DESN";
    file.OpenChunk(desn);
    body(file);
    file.CloseChunk();
    file.CloseChunk();
  });
}

// The factors of a design built by the builder, as "DFMX".
void WriteFactorsOf(OoChunkFile& file, const std::function<void(testsupport::DesignBuilder&)>& build) {
  OoDesign source;
  testsupport::DesignBuilder builder(source);
  build(builder);
  builder.Build();
  WriteFactorsChunk(file, source);
}

std::vector<std::int16_t> RunOrders(int runs) {
  std::vector<std::int16_t> orders;
  for (int i = 0; i < runs; ++i) orders.push_back(static_cast<std::int16_t>(i));
  return orders;
}

}  // namespace

TEST_F(DesignChunks, Vqx5OneFactorStudyLoadsAsAFullFactorial) {
  const std::string bytes = HandBuiltFile("VQX5", OoVersion{5, 0, 0, 0}, [](OoChunkFile& file) {
    file.WriteShort("dfac", 1);
    file.WriteShort("dres", 0);
    file.WriteUShort("drow", 3);
    file.WriteString("cmnt", "older study");
    file.WriteShort("styp", kStudyOneFactor);
    file.WriteShort("dtyp", kDesignOptimal);
    file.WriteShortArray("runr", RunOrders(3));
    file.WriteShortArray("ptyp", {kPointVertex, kPointInterior, kPointAxialCB});
    WriteFactorsOf(file, [](testsupport::DesignBuilder& b) { b.Numeric(1).Rows({{-1}, {0.5}, {1}}); });
  });
  // The reader itself, before the load refreshes the point types.
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  ASSERT_TRUE(file.OpenStreamForRead());
  file.ReadFileHeader("VQX5");
  OoDesign design;
  ReadDesignChunksVqx5(file, design);
  EXPECT_EQ(design.notes, "older study");
  EXPECT_EQ(design.studyType, kStudyFactorial);
  EXPECT_EQ(design.designType, kDesignFullFactorial);
  ASSERT_EQ(design.GetRunCount(), 3);
  // The closing mixture check classifies every run again from its values
  // (the stored codes do not survive it): -1 and 1 are type 11, 0.5 interior.
  EXPECT_EQ(design.GetRun(1).GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{0, kPointInterior}}));
  EXPECT_EQ(std::vector<double>(design.GetFactor(0)->RunValues().begin(), design.GetFactor(0)->RunValues().end()),
            (std::vector<double>{-1, 0.5, 1}));

  // Through the program's load the file opens as a study.
  testsupport::WriteFileBytes(Path("old.vq5"), bytes);
  ASSERT_TRUE(Load("old.vq5")) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(GetDocument().GetDesign().studyType, kStudyFactorial);
}

TEST_F(DesignChunks, FactorialStudyWithoutTheFamilyFlagIsAnalysedAsFactorial) {
  const std::string bytes = HandBuiltFile("VQX7", OoVersion{7, 1, 0, 0}, [](OoChunkFile& file) {
    file.WriteShort("dfac", 2);
    file.WriteShort("dres", 0);
    file.WriteUShort("drow", 4);
    file.WriteShort("styp", kStudyFactorial);
    file.WriteShort("dtyp", kDesignModifiedDistance);
    WriteFactorsOf(file, [](testsupport::DesignBuilder& b) { b.Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}); });
    file.WriteShortArray("runr", RunOrders(4));
  });
  testsupport::WriteFileBytes(Path("fact.vq7"), bytes);
  ASSERT_TRUE(Load("fact.vq7")) << testing::PrintToString(boxes.Texts());
  const OoDesign& design = GetDocument().GetDesign();
  EXPECT_EQ(design.designType, kDesignOptimal);
  ASSERT_NE(design.GetAnalysisTraits(), nullptr);
  EXPECT_TRUE(design.GetAnalysisTraits()->IsFactorial());
}

TEST_F(DesignChunks, SlackIndexBeyondTheComponentsBecomesTheLastOne) {
  const std::string bytes = HandBuiltFile("VQX7", OoVersion{7, 1, 0, 0}, [](OoChunkFile& file) {
    file.WriteShort("dfac", 3);
    file.WriteShort("dres", 0);
    file.WriteUShort("drow", 3);
    file.WriteShort("styp", kStudyMixture);
    file.WriteShort("dtyp", kDesignOptimal);
    WriteFactorsOf(file, [](testsupport::DesignBuilder& b) {
      b.Study(kStudyMixture).Mixture(3).MixtureTotal(1.0).Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    });
    file.WriteShortArray("runr", RunOrders(3));
    file.WriteShort("dfop", 0);
    file.WriteShort("slki", 5);
    file.WriteDouble("mixt", 1.0);
  });
  testsupport::WriteFileBytes(Path("mix.vq7"), bytes);
  ASSERT_TRUE(Load("mix.vq7")) << testing::PrintToString(boxes.Texts());
  const OoDesign& design = GetDocument().GetDesign();
  EXPECT_EQ(design.GetComponentCount(true), 3);
  EXPECT_EQ(design.slackComponent, 2);
}

TEST_F(DesignChunks, RunListTakesTheLengthOfTheRunOrders) {
  const std::string bytes = HandBuiltFile("VQX8", kBinaryFileVersion, [](OoChunkFile& file) {
    file.WriteShort("dfac", 2);
    file.WriteShort("dres", 0);
    file.WriteUShort("drow", 4);
    file.WriteShort("styp", kStudyFactorial);
    file.WriteShort("dtyp", kDesignFullFactorial);
    WriteFactorsOf(file, [](testsupport::DesignBuilder& b) { b.Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}); });
    file.WriteShortArray("runr", {1, 0, 2});
    // Longer than the run list: only the first runs take their value.
    file.WriteUShortArray("dsid", {7, 8, 9, 10, 11, 12});
    file.WriteByteArray("igno", {0, 1, 0, 3, 9});
  });
  testsupport::WriteFileBytes(Path("short.vq8"), bytes);
  ASSERT_TRUE(Load("short.vq8")) << testing::PrintToString(boxes.Texts());
  const OoDesign& design = GetDocument().GetDesign();
  ASSERT_EQ(design.GetRunCount(), 3);
  EXPECT_EQ(design.GetRunOrder(0), 1);
  EXPECT_EQ(design.GetDesignId(2), 9);
  EXPECT_EQ(design.GetRowStatus(1), kRowIgnored);
}

TEST_F(DesignChunks, RowStatusOutsideItsCodesIsARangeError) {
  const std::string bytes = HandBuiltFile("VQX8", kBinaryFileVersion, [](OoChunkFile& file) {
    file.WriteShort("dfac", 2);
    file.WriteShort("dres", 0);
    file.WriteUShort("drow", 2);
    file.WriteShort("styp", kStudyFactorial);
    WriteFactorsOf(file, [](testsupport::DesignBuilder& b) { b.Rows({{-1, -1}, {1, 1}}); });
    file.WriteShortArray("runr", {0, 1});
    file.WriteByteArray("igno", {0, 4});
  });
  testsupport::WriteFileBytes(Path("status.vq8"), bytes);
  EXPECT_FALSE(Load("status.vq8"));
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Can't read " + Path("status.vq8") + ". File numeric range error."});
  EXPECT_EQ(GetDocument().GetDesign().notes, "binary study");
}

// "styp" names a study type 0 (none) to 5 (combined); others are refused.
TEST_F(DesignChunks, StudyTypeOutsideItsCodesIsARangeError) {
  struct Case {
    std::int16_t study;
    bool loads;
  };
  for (const Case c : {Case{-1, false}, Case{kStudyNone, true}, Case{kStudyCombined, true}, Case{6, false}}) {
    SCOPED_TRACE(c.study);
    const std::string bytes = HandBuiltFile("VQX8", kBinaryFileVersion, [&](OoChunkFile& file) {
      file.WriteShort("dfac", 2);
      file.WriteShort("dres", 0);
      file.WriteUShort("drow", 2);
      file.WriteShort("styp", c.study);
      WriteFactorsOf(file, [](testsupport::DesignBuilder& b) { b.Rows({{-1, -1}, {1, 1}}); });
      file.WriteShortArray("runr", {0, 1});
    });
    testsupport::WriteFileBytes(Path("study.vq8"), bytes);
    GetDocument().GetDesign().notes = "open study";
    boxes.Clear();
    EXPECT_EQ(Load("study.vq8"), c.loads);
    if (c.loads) {
      EXPECT_TRUE(boxes.Texts().empty()) << testing::PrintToString(boxes.Texts());
      EXPECT_EQ(GetDocument().GetDesign().studyType, c.study);
    } else {
      EXPECT_EQ(boxes.Texts(),
                std::vector<std::string>{"Can't read " + Path("study.vq8") + ". File numeric range error."});
      EXPECT_EQ(GetDocument().GetDesign().notes, "open study");
    }
  }
}

// "runr" holds 16-bit run orders: a design of 32768 runs is refused before
// "DESN" is opened.
TEST(DesignChunkLimits, MoreRunsThanRunOrdersHoldAreRefused) {
  document_test::ResetProgramDocument();
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Runs(32768).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(3, -1));
  const std::string bytes = WriteFileOver([&](OoChunkFile& file) {
    file.WriteFileHeader("VQX8", kBinaryFileVersion);
    EXPECT_THROW(WriteDesignChunks(file, design), std::length_error);
    EXPECT_EQ(file.GetDepth(), 1);
  });
  EXPECT_EQ(bytes.find("DESN"), std::string::npos);
  document_test::ResetProgramDocument();
}

namespace {

// Components 0 and 1 hold 0.6 of the mixture, 2 and 3 the other 0.4; with
// uncovered, a fifth component is left out of both groups, which then hold
// 0.5 and 0.3.
void BuildTwoGroupMixture(OoDesign& design, bool uncovered) {
  const int components = uncovered ? 5 : 4;
  // Stored in pseudo units: each group's values add up to 1.
  std::vector<std::vector<double>> rows = {
      {1.0, 0.0, 1.0, 0.0}, {0.0, 1.0, 0.0, 1.0}, {0.5, 0.5, 0.5, 0.5}, {1.0, 0.0, 0.0, 1.0}};
  if (uncovered) rows = {{1.0, 0.0, 1.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0, 1.0}, {0.5, 0.5, 0.5, 0.5, 1.0}};
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(components)
      .MixtureTotal(1.0)
      .Responses(1)
      .Rows(rows)
      .ResponseValues(0, uncovered ? std::vector<double>{3.0, 4.0, 5.0} : std::vector<double>{3.0, 4.0, 5.0, 6.5})
      .Build();
  std::vector<OoMixtureGroup> groups(2);
  groups[0].components = {0, 1};
  groups[0].total = uncovered ? 0.5 : 0.6;
  groups[1].components = {2, 3};
  groups[1].total = uncovered ? 0.3 : 0.4;
  for (OoMixtureGroup& group : groups) {
    group.coefficients = {1.0, 1.0};
    group.modelOrder = 2;
  }
  std::vector<OoConstraint> constraints;
  AddMixtureGroupConstraints(constraints, groups);
  design.SetConstraints(constraints);
  design.SetMixtureGroups(groups);
  design.SetComponentTotal(0, groups[0].total);
  design.SetComponentTotal(2, groups[1].total);
  if (!design.GetAnalysisTraits()) design.SetAnalysisTraits(design.MakeAnalysisTraits(1, -1));
  design.GetAnalysisTraits()->SetComponentGroups(groups);
}

// Run values in actual units, factor by factor.
std::vector<std::vector<double>> ActualValues(const OoDesign& design) {
  std::vector<std::vector<double>> values;
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    values.emplace_back();
    for (const double x : factor.RunValues()) values.back().push_back(factor.DefaultToActual(x));
  }
  return values;
}

std::vector<int> FactorKinds(const OoDesign& design) {
  std::vector<int> kinds;
  for (int f = 0; f < design.GetFactorCount(true); ++f) kinds.push_back(design.GetFactor(f)->GetType());
  return kinds;
}

}  // namespace

TEST_F(DesignChunks, TwoMixtureGroupsReadBackWithTheirComponentKinds) {
  BuildTwoGroupMixture(GetDocument().GetDesign(), false);
  const RunSnapshot before = Snapshot(GetDocument().GetDesign());
  const std::vector<std::vector<double>> actual = ActualValues(GetDocument().GetDesign());
  for (const char* name : {"groups.vq8", "groups.vq7"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Save(name)) << testing::PrintToString(boxes.Texts());
    GetDocument().GetDesign().SetMixtureGroups({});
    ASSERT_TRUE(Load(name)) << testing::PrintToString(boxes.Texts());
    const OoDesign& design = GetDocument().GetDesign();
    const std::vector<std::vector<double>> read = ActualValues(design);
    // Pseudo values times the group totals 0.6 and 0.4.
    const std::vector<std::vector<double>> expected = {
        {0.6, 0.0, 0.3, 0.6}, {0.0, 0.6, 0.3, 0.0}, {0.4, 0.0, 0.2, 0.0}, {0.0, 0.4, 0.2, 0.4}};
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t f = 0; f < read.size(); ++f)
      for (std::size_t i = 0; i < read[f].size() && i < expected[f].size(); ++i)
        EXPECT_NEAR(actual[f][i], expected[f][i], 1e-12) << f << " " << i;
    ASSERT_EQ(read.size(), actual.size());
    for (std::size_t f = 0; f < read.size(); ++f) {
      ASSERT_EQ(read[f].size(), actual[f].size());
      for (std::size_t i = 0; i < read[f].size(); ++i) EXPECT_NEAR(read[f][i], actual[f][i], 1e-12) << f << " " << i;
    }
    EXPECT_EQ(Snapshot(design).factorValues, before.factorValues);
    EXPECT_EQ(Snapshot(design).responseValues, before.responseValues);
    // The second group's components are of the second group's kind.
    EXPECT_EQ(FactorKinds(design),
              (std::vector<int>{kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2}));
    ASSERT_EQ(design.GetMixtureGroups().size(), 2u);
    EXPECT_EQ(std::vector<int>(design.GetMixtureGroups()[0].components.begin(),
                               design.GetMixtureGroups()[0].components.end()),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(std::vector<int>(design.GetMixtureGroups()[1].components.begin(),
                               design.GetMixtureGroups()[1].components.end()),
              (std::vector<int>{2, 3}));
    EXPECT_NEAR(design.GetMixtureGroups()[0].total, 0.6, 1e-12);
    EXPECT_NEAR(design.GetMixtureGroups()[1].total, 0.4, 1e-12);
  }
}

TEST_F(DesignChunks, ComponentsOutsideEveryGroupFormOneMoreGroup) {
  BuildTwoGroupMixture(GetDocument().GetDesign(), true);
  ASSERT_TRUE(Save("rest.vq8")) << testing::PrintToString(boxes.Texts());
  ASSERT_TRUE(Load("rest.vq8")) << testing::PrintToString(boxes.Texts());
  const OoDesign& design = GetDocument().GetDesign();
  EXPECT_EQ(FactorKinds(design),
            (std::vector<int>{kFactorMixture, kFactorMixture, kFactorMixture2, kFactorMixture2, kFactorMixture}));
  // The fifth component alone carries 1 - 0.5 - 0.3 = 0.2: x5 >= 0.2 and
  // x5 <= 0.2 join the four constraints of the two groups.
  const std::vector<OoConstraint> constraints(design.GetConstraintList().begin(), design.GetConstraintList().end());
  int onFifth = 0;
  for (const OoConstraint& c : constraints) {
    if (c.size() < 5 || std::fabs(c[4] - 1.0) > 1e-12) continue;
    bool alone = true;
    for (std::size_t i = 0; i < 4; ++i) alone = alone && std::fabs(c[i]) < 1e-12;
    if (alone) ++onFifth;
  }
  EXPECT_EQ(onFifth, 2) << constraints.size();
}

// ====================================================================== graph texts

namespace {

constexpr const char* kRefLineKey = "<GraphType OneFactorGraph><Response 1><XAxisId A>";
constexpr const char* kRefLines =
    "<RefLineInfo NumOfRefLines=\"1\"><Refline LineType=\"Vertical\" AxisX=\"2.5\"/></RefLineInfo>";

// A graph-settings dictionary: the contour graph's title, the first factor's
// and the response's axis texts, and a reference line of the one-factor
// graph of factor A.
OoDictionary GraphDictionary(const std::string& title) {
  OoDictionary dictionary;
  dictionary.SetValue("GraphMethod_Contour", OoValue(title));
  dictionary.SetValue("Temperature", OoValue("Temp (C)"));
  dictionary.SetValue("Yield", OoValue("Yield %"));
  dictionary.SetValue(kRefLineKey, OoValue(kRefLines));
  return dictionary;
}

// What a file's graph texts hold for the design of GraphTextFile.
struct GraphTexts {
  std::string grst;
  bool writeGrst = false;
  std::string dictTitle;  // "" leaves the graph keys out of "DICT"
  std::string grdiTitle;  // "" writes no "GRDI"
};

// Two numeric factors "Temperature" and "Time", the response "Yield", four
// runs; the build parameters "DICT", then "grst" and "GRDI" as asked.
std::string GraphTextFile(const std::string& magic, const OoVersion& version, const GraphTexts& texts) {
  return HandBuiltFile(magic, version, [&](OoChunkFile& file) {
    OoDesign source;
    testsupport::DesignBuilder(source)
        .Study(kStudyFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1)
        .ResponseValues(0, {1, 2, 3, 4})
        .Build();
    source.GetFactor(0)->name = "Temperature";
    source.GetFactor(1)->name = "Time";
    source.GetResponse(0)->name = "Yield";
    file.WriteShort("dfac", 2);
    file.WriteShort("dres", 1);
    file.WriteUShort("drow", 4);
    file.WriteShort("styp", kStudyFactorial);
    file.WriteShort("dtyp", kDesignFullFactorial);
    WriteFactorsChunk(file, source);
    file.WriteShortArray("runr", RunOrders(4));
    WriteResponses(file, source);
    OoDictionary build = texts.dictTitle.empty() ? OoDictionary() : GraphDictionary(texts.dictTitle);
    build.SetNumber("RunCount", 4);
    WriteDictionaryChunk(file, "DICT", build);
    if (texts.writeGrst) file.WriteString("grst", texts.grst);
    if (!texts.grdiTitle.empty()) WriteDictionaryChunk(file, "GRDI", GraphDictionary(texts.grdiTitle));
  });
}

// The labels of a graph-settings text as "type index text".
std::vector<std::string> Labels(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str())) << text;
  std::vector<std::string> labels;
  for (const pugi::xml_node label : doc.child("graphSettings").children("label"))
    labels.push_back(std::string(label.attribute("type").value()) + " " + label.attribute("index").value() + " " +
                     label.child_value());
  return labels;
}

// The graph layer's builder, installed as the program does at start-up.
class BinaryGraphTexts : public DesignChunks {
 protected:
  void SetUp() override {
    DesignChunks::SetUp();
    m_previous = SetGraphSettingsTextBuilder(ConvertLegacyGraphSettings);
    GetDocument().SetGraphSettingsText("");
  }
  void TearDown() override {
    SetGraphSettingsTextBuilder(m_previous);
    GetDocument().SetGraphSettingsText("");
    DesignChunks::TearDown();
  }

 private:
  GraphSettingsTextBuilder m_previous;
};

}  // namespace

// Up to version 7.0.2 the graph dictionary is "DICT" read once more; after it
// (major above 7, minor above 0 or revision above 2) "GRDI". The labels are
// the converter's: the first factor's name ("factor", 1), the response's
// ("response", 1), the contour graph's title ("title", 4).
TEST_F(BinaryGraphTexts, GraphDictionaryByFileVersion) {
  struct Case {
    OoVersion version;
    const char* title;
  };
  const Case cases[] = {{OoVersion{7, 0, 2, 0}, "from DICT"}, {OoVersion{7, 0, 1, 9}, "from DICT"},
                        {OoVersion{7, 0, 3, 0}, "from GRDI"}, {OoVersion{7, 1, 0, 0}, "from GRDI"},
                        {OoVersion{8, 0, 0, 0}, "from GRDI"}, {OoVersion{10, 0, 7, 0}, "from GRDI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatVersion(c.version));
    GraphTexts texts;
    texts.writeGrst = true;  // present and empty
    texts.dictTitle = "from DICT";
    texts.grdiTitle = "from GRDI";
    testsupport::WriteFileBytes(Path("graphs.vq7"), GraphTextFile("VQX7", c.version, texts));
    GetDocument().SetGraphSettingsText("");
    ASSERT_TRUE(Load("graphs.vq7")) << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(Labels(GetDocument().GetGraphSettingsText()),
              (std::vector<std::string>{"factor 1 Temp (C)", "response 1 Yield %", std::string("title 4 ") + c.title}));
    // The reference line of the one-factor graph of A is in the design's store.
    const OoDesign& design = GetDocument().GetDesign();
    ASSERT_NE(design.graphSettings, nullptr);
    ASSERT_EQ(design.graphSettings->GetRefLines().size(), 1u);
    ASSERT_EQ(design.graphSettings->GetRefLines().begin()->second->GetLineCount(), 1);
    EXPECT_EQ(design.graphSettings->GetRefLines().begin()->second->GetLine(0).pointX1, 2.5);
  }
}

// Without "grst" the dictionary is read just the same.
TEST_F(BinaryGraphTexts, MissingGrstReadsTheDictionary) {
  GraphTexts texts;
  texts.grdiTitle = "from GRDI";
  testsupport::WriteFileBytes(Path("graphs.vq7"), GraphTextFile("VQX7", OoVersion{7, 0, 3, 0}, texts));
  ASSERT_TRUE(Load("graphs.vq7")) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(Labels(GetDocument().GetGraphSettingsText()),
            (std::vector<std::string>{"factor 1 Temp (C)", "response 1 Yield %", "title 4 from GRDI"}));
}

// A "grst" text is the document's text as it is; no dictionary is read.
TEST_F(BinaryGraphTexts, GrstTextIsTakenAsItIs) {
  GraphTexts texts;
  texts.writeGrst = true;
  texts.grst = "<graphSettings><label type=\"title\" index=\"4\">Kept</label></graphSettings>";
  texts.grdiTitle = "from GRDI";
  testsupport::WriteFileBytes(Path("graphs.vq7"), GraphTextFile("VQX7", OoVersion{7, 1, 0, 0}, texts));
  ASSERT_TRUE(Load("graphs.vq7")) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), texts.grst);
  EXPECT_TRUE(GetDocument().GetDesign().graphSettings->GetRefLines().empty());
}

// Files before version 7 carry no graph texts: "grst" and "GRDI" are not read.
TEST_F(BinaryGraphTexts, FilesBeforeVersion7HaveNone) {
  GraphTexts texts;
  texts.writeGrst = true;
  texts.grst = "<graphSettings><label type=\"title\" index=\"4\">Kept</label></graphSettings>";
  texts.dictTitle = "from DICT";
  texts.grdiTitle = "from GRDI";
  testsupport::WriteFileBytes(Path("graphs.vq6"), GraphTextFile("VQX6", OoVersion{6, 5, 0, 0}, texts));
  ASSERT_TRUE(Load("graphs.vq6")) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), "");
  EXPECT_TRUE(GetDocument().GetDesign().graphSettings->GetRefLines().empty());
}

// Without a builder the reference lines still arrive; the text is empty.
TEST_F(BinaryGraphTexts, WithoutABuilderOnlyTheReferenceLinesArrive) {
  const GraphSettingsTextBuilder installed = SetGraphSettingsTextBuilder({});
  GraphTexts texts;
  texts.grdiTitle = "from GRDI";
  testsupport::WriteFileBytes(Path("graphs.vq7"), GraphTextFile("VQX7", OoVersion{7, 0, 3, 0}, texts));
  GetDocument().SetGraphSettingsText("");
  const bool loaded = Load("graphs.vq7");
  SetGraphSettingsTextBuilder(installed);
  ASSERT_TRUE(loaded) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), "");
  EXPECT_EQ(GetDocument().GetDesign().graphSettings->GetRefLines().size(), 1u);
}

// A read that fails after the graph texts (here in "PREF", whose child
// claims more bytes than its parent holds) leaves the open study's pending
// text and design as they were.
TEST_F(BinaryGraphTexts, FailedReadKeepsThePendingText) {
  GraphTexts texts;
  texts.grdiTitle = "from GRDI";
  std::string bytes = GraphTextFile("VQX7", OoVersion{7, 0, 3, 0}, texts);
  // "PREF" after "DESN" with one short-array child holding no element.
  const std::string child = std::string("dsvc") + std::string("\x0A\0\0\0", 4) + std::string("\0\0", 2);
  const std::string pref = std::string("PREF") + std::string("\x12\0\0\0", 4) + child;
  ASSERT_EQ(pref.size(), 0x12u);
  bytes += pref;
  const auto patchWord = [&bytes](std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  patchWord(4, static_cast<std::uint32_t>(bytes.size()));  // the magic chunk spans the file
  testsupport::WriteFileBytes(Path("sound.vq7"), bytes);
  ASSERT_TRUE(Load("sound.vq7")) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(Labels(GetDocument().GetGraphSettingsText()).size(), 3u);

  OoDesign& design = GetDocument().GetDesign();
  design.notes = "open study";
  design.graphSettings->Clear();
  const std::string pending = "<graphSettings><label type=\"title\" index=\"4\">Pending</label></graphSettings>";
  GetDocument().SetGraphSettingsText(pending);
  patchWord(bytes.size() - child.size() + 4, 0x7FFFFFFF);
  testsupport::WriteFileBytes(Path("broken.vq7"), bytes);
  EXPECT_FALSE(Load("broken.vq7"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't read " + Path("broken.vq7") + ". File read error."});
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), pending);
  EXPECT_EQ(design.notes, "open study");
  EXPECT_TRUE(design.graphSettings->GetRefLines().empty());
}

// A read into another document hands the text to it; the program's
// document keeps its own.
TEST_F(BinaryGraphTexts, ReadIntoAnotherDocumentHandsTheTextOver) {
  GraphTexts texts;
  texts.grdiTitle = "from GRDI";
  testsupport::WriteFileBytes(Path("graphs.vq7"), GraphTextFile("VQX7", OoVersion{7, 0, 3, 0}, texts));
  const std::string own = "<graphSettings/>";
  GetDocument().SetGraphSettingsText(own);
  OoDocument other;
  ASSERT_TRUE(LoadDocumentFile(other, OoFileName(Path("graphs.vq7")), 0)) << testing::PrintToString(boxes.Texts());
  EXPECT_EQ(Labels(other.GetGraphSettingsText()),
            (std::vector<std::string>{"factor 1 Temp (C)", "response 1 Yield %", "title 4 from GRDI"}));
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), own);
}

// A file with "grst" and "GRDI", cut at every byte from its "grst" on and
// changed by 500 seeded byte edits there, either loads or is refused with
// message 156; a refusal leaves the pending text as it was.
TEST_F(BinaryGraphTexts, DamagedGraphTextsLoadOrAreRefused) {
  GraphTexts texts;
  texts.writeGrst = true;
  texts.grdiTitle = "from GRDI";
  const std::string whole = GraphTextFile("VQX7", OoVersion{7, 0, 3, 0}, texts);
  const std::size_t from = whole.find("grst");
  ASSERT_NE(from, std::string::npos);
  std::vector<std::string> damaged;
  for (std::size_t cut = from; cut < whole.size(); ++cut) damaged.push_back(whole.substr(0, cut));
  std::mt19937 random(1381);
  for (int k = 0; k < 500; ++k) {
    std::string bytes = whole;
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < changes; ++c)
      bytes[from + random() % (bytes.size() - from)] = static_cast<char>(random() % 256);
    damaged.push_back(bytes);
  }
  const std::string pending = "<graphSettings/>";
  int refused = 0;
  for (const std::string& bytes : damaged) {
    testsupport::WriteFileBytes(Path("damaged.vq7"), bytes);
    GetDocument().SetGraphSettingsText(pending);
    boxes.Clear();
    if (Load("damaged.vq7")) continue;
    ++refused;
    ASSERT_FALSE(boxes.Ids().empty());
    EXPECT_EQ(boxes.Ids().back(), kMsgCannotRead);
    ASSERT_EQ(GetDocument().GetGraphSettingsText(), pending);
  }
  EXPECT_GT(refused, 0);
}

// ====================================================================== whole designs

namespace {

// Numeric, categoric and discrete factors in two blocks under a constraint on
// two factors (Temperature + 10 Time <= 95), two responses with models and transformations, goals, build
// parameters and column widths; with mixture, four components first, in two
// groups holding 0.6 and 0.4 of the mixture.
void BuildRichStudy(OoDocument& document, bool mixture) {
  OoDesign& design = document.GetDesign();
  const int first = mixture ? 4 : 0;  // the first process factor
  std::vector<std::vector<double>> rows;
  std::vector<double> yields, costs;
  // Pseudo values of the components: each group's add up to 1.
  const std::vector<std::vector<double>> blends = {
      {1.0, 0.0, 1.0, 0.0}, {0.0, 1.0, 0.0, 1.0}, {0.5, 0.5, 0.5, 0.5}, {1.0, 0.0, 0.0, 1.0}};
  for (int r = 0; r < 12; ++r) {
    std::vector<double> row;
    if (mixture) row = blends[static_cast<std::size_t>(r % 4)];
    for (const double x : {r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, static_cast<double>(r % 3), r & 4 ? 1.0 : -1.0})
      row.push_back(x);
    rows.push_back(row);
    yields.push_back(10.0 + r + 0.25 * (r % 3));
    costs.push_back(20.0 + 2 * r - 0.5 * (r & 1));
  }
  std::vector<int> kinds;
  if (mixture) kinds = {kFactorMixture, kFactorMixture, kFactorMixture, kFactorMixture};
  for (const int kind : {kFactorNumeric, kFactorNumeric, kFactorCategoric, kFactorNumeric}) kinds.push_back(kind);
  testsupport::DesignBuilder builder(design);
  builder.Study(mixture ? kStudyCombined : kStudyResponseSurface).Type(kDesignOptimal).Kinds(kinds, {3});
  if (mixture) builder.MixtureTotal(1.0);
  builder.Responses(2).Rows(rows).ResponseValues(0, yields).ResponseValues(1, costs).Blocks(2).Build();
  for (int r = 6; r < 12; ++r) design.SetRunBlock(r, 1);
  const char* names[] = {"Temperature", "Time", "Catalyst", "Dose"};
  for (int i = 0; i < 4; ++i) design.GetFactor(first + i)->name = names[i];
  const char* components[] = {"Water", "Oil", "Salt", "Sugar"};
  for (int i = 0; i < first; ++i) design.GetFactor(i)->name = components[i];
  design.GetFactor(first)->SetNumericRange(20.0, 80.0);
  design.GetFactor(first)->units = "C";
  OoFactor& dose = *design.GetFactor(first + 3);
  dose.SetNumericRange(0.5, 2.0);
  dose.MakeDiscrete(0.5, 2.0, OoFloatArray{0.5, 1.0, 2.0});
  dose.NormalizeDiscreteKind();

  std::vector<OoConstraint> constraints;
  std::vector<OoMixtureGroup> groups;
  if (mixture) {
    groups.resize(2);
    groups[0].components = {0, 1};
    groups[0].total = 0.6;
    groups[1].components = {2, 3};
    groups[1].total = 0.4;
    for (OoMixtureGroup& group : groups) {
      group.coefficients = {1.0, 1.0};
      group.modelOrder = 2;
    }
    AddMixtureGroupConstraints(constraints, groups);
  }
  OoConstraint sum;
  sum.SetCoefficient(static_cast<std::size_t>(first), 1.0);
  sum.SetCoefficient(static_cast<std::size_t>(first + 1), 10.0);
  sum.SetCoefficient(static_cast<std::size_t>(first + 3), 0.0);
  // Every run meets it: at most 80 + 10 = 90.
  sum.SetAtMost(95.0);
  constraints.push_back(sum);
  design.SetConstraints(constraints);
  if (mixture) {
    design.SetMixtureGroups(groups);
    design.SetComponentTotal(0, 0.6);
    design.SetComponentTotal(2, 0.4);
  }

  OoResponse& yield = *design.GetResponse(0);
  yield.name = "Yield";
  yield.units = "%";
  OoTransform logarithm;
  MakeTransform(logarithm, kTransformNaturalLog, false, 0.0, 0.0);
  yield.SetTransform(logarithm);
  yield.SetModel(OoUserModel(mixture ? "A B C D AE" : "A B AB"));
  OoResponse& cost = *design.GetResponse(1);
  cost.name = "Cost";
  OoTransform root;
  MakeTransform(root, kTransformSquareRoot, false, 0.5, 0.0);
  cost.SetTransform(root);
  cost.SetModel(OoUserModel(mixture ? "A B C D" : "A B"));
  design.SetAnalysisTraits(design.MakeAnalysisTraits(1, -1));
  if (mixture) design.GetAnalysisTraits()->SetComponentGroups(groups);

  design.GetOptimization()->RebuildCriteria(true);
  for (OoOptiCriterion& criterion : design.GetOptimization()->GetCriteria()) {
    OoOptiGoal goal = criterion.GetDisplayGoal();
    if (criterion.GetKind() == kCriterionResponse && criterion.GetIndex() == design.GetResponseId(0)) {
      goal.SetKind(kGoalMaximize);
      goal.SetLimits(15.0, 22.0);
      goal.SetWeights(1.0, 3.0);
      goal.SetImportance(4);
    } else if (criterion.GetKind() == kCriterionFactor && criterion.GetIndex() == first + 1) {
      goal.SetKind(kGoalTarget);
      goal.SetTargetValue(0.5);
    } else {
      continue;
    }
    ASSERT_TRUE(design.GetOptimization()->SetCriterionActive(criterion.GetKind(), criterion.GetIndex(), false, goal));
  }
  // The build parameters a build leaves, two of them as the user chose.
  design.dictionary->Clear();
  design.dictionary->SetDesignKind(design.studyType, design.designType, design.designSubtype);
  design.PrepareAnalysis(-1);
  SyncDesignDictionary(design);
  design.dictionary->SetNumber("OptModelCount", 10);
  design.dictionary->SetValue("OptCoordExch", OoValue(false));
  design.dictionary->SetNumber("ProcessModelOrder", 2);
  ASSERT_TRUE(design.IsDictionaryComplete());

  OoDesignColumnSettings& columns = document.GetColumnSettings();
  ResetViewColumnSettings(columns);
  columns.factorWidths = {90, 80, 70, 60};
  if (mixture) columns.factorWidths = {50, 51, 52, 53, 90, 80, 70, 60};
  columns.responseWidths = {110, 100};
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

template <typename Values>
std::string List(const Values& values) {
  std::string text;
  for (const double value : values) text += " " + Number(value);
  return text;
}

// What the study holds, line by line: factors, blocks, constraints,
// responses, goals, build parameters and column widths.
std::vector<std::string> Describe(OoDocument& document) {
  const OoDesign& design = document.GetDesign();
  std::vector<std::string> lines;
  lines.push_back("study " + std::to_string(design.studyType) + " design " + std::to_string(design.designType) +
                  " runs " + std::to_string(design.GetRunCount()));
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    std::string line = "factor " + factor.name + " [" + factor.units + "] kind " + std::to_string(factor.kind) +
                       " subtype " + std::to_string(factor.subtype) + " range " + Number(factor.low) + " " +
                       Number(factor.high) + " levels";
    line += " " + std::to_string(factor.GetLevelCount()) + ":";
    for (int i = 0; i < std::min(factor.GetLevelCount(), factor.levels.Count()); ++i)
      line += " " + factor.GetLevelName(factor.GetLevelId(i));
    lines.push_back(line + " runs" + List(factor.RunValues()));
  }
  lines.push_back("blocks " + std::to_string(design.GetBlockCount()) + List(design.GetBlockFactor()->RunValues()));
  for (const OoConstraint& constraint : design.GetConstraintList())
    lines.push_back("constraint" + List(constraint) + " constant " + Number(constraint.constant) + " sign " +
                    Number(constraint.sign));
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    lines.push_back("group" + List(group.components) + " total " + Number(group.total));
  for (int r = 0; r < design.GetResponseCount(); ++r) {
    const OoResponse& response = *design.GetResponse(r);
    const OoTransform& transform = response.GetTransform();
    std::string line = "response " + response.name + " [" + response.units + "] transform " +
                       std::to_string(transform.kind) + " " + Number(transform.parameter1) + " model";
    for (const std::string& term : response.GetModel().GetTermTexts()) line += " " + term;
    lines.push_back(line + " runs" + List(response.RunValues()));
  }
  for (const OoOptiCriterion& criterion : design.GetOptimization()->GetCriteria()) {
    const OoOptiGoal& goal = criterion.GetDisplayGoal();
    if (goal.GetKind() == kGoalNone) continue;
    lines.push_back("goal " + std::to_string(criterion.GetKind()) + ":" + std::to_string(criterion.GetIndex()) +
                    " kind " + std::to_string(goal.GetKind()) + " limits " + Number(goal.GetLimits().low) + " " +
                    Number(goal.GetLimits().high) + " weights " + Number(goal.GetWeights().first) + " " +
                    Number(goal.GetWeights().second) + " importance " + std::to_string(goal.GetImportance()) +
                    (goal.GetKind() == kGoalTarget ? " target " + Number(goal.GetTargetValue()) : ""));
  }
  for (const std::string& key : design.dictionary->GetNames()) {
    OoValue value;
    design.dictionary->GetValue(key, value);
    lines.push_back("parameter " + key + " " + value.ToString());
  }
  const OoDesignColumnSettings& columns = document.GetColumnSettings();
  std::string widths = "widths";
  for (const int width : columns.factorWidths) widths += " " + std::to_string(width);
  widths += " /";
  for (const int width : columns.responseWidths) widths += " " + std::to_string(width);
  lines.push_back(widths);
  return lines;
}

}  // namespace

// Each study as it was written, in the formats that can hold it: "VQX6" has
// no mixture groups, and no categoric subtype, so its discrete factor reads
// back as a numeric factor with the same levels.
TEST_F(DesignChunks, WholeStudyReadsBackAsItWasWritten) {
  for (const bool mixture : {false, true}) {
    SCOPED_TRACE(mixture ? "with mixture groups" : "process factors only");
    document_test::ResetProgramDocument();
    BuildRichStudy(GetDocument(), mixture);
    const std::vector<std::string> before = Describe(GetDocument());
    std::vector<std::string> names = {"rich.vq8", "rich.vq7"};
    if (!mixture) names.push_back("rich.vq6");
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      boxes.Clear();
      ASSERT_TRUE(Save(name)) << testing::PrintToString(boxes.Texts());
      ASSERT_TRUE(Load(name)) << testing::PrintToString(boxes.Texts());
      std::vector<std::string> expected = before;
      if (name == "rich.vq6") {
        std::string& dose = expected[4];
        const std::size_t at = dose.find(" subtype -99 ");
        ASSERT_NE(at, std::string::npos) << dose;
        dose.replace(at, 13, " subtype 0 ");
      }
      EXPECT_EQ(Describe(GetDocument()), expected);
    }
  }
}

// The binary model chunk holds each monomial's coefficient but not the
// term's model coefficient: a design model A B AB whose coefficients are
// 2.5, 3 and 4 loads with every coefficient 1.
TEST_F(DesignChunks, DesignModelCoefficientsLoadAsOne) {
  OoDesign& design = GetDocument().GetDesign();
  OoUserModel model("A B AB");
  ASSERT_EQ(model.GetTermCount(), 3);
  model.SetCoefficients(OoFloatArray{2.5, 3.0, 4.0});
  design.SetUserModel(model);
  OoFloatArray coefficients;
  design.GetUserModel().GetCoefficients(coefficients);
  ASSERT_EQ(coefficients[0], 2.5);
  ASSERT_TRUE(Save("coefficients.vq8"));
  ASSERT_TRUE(Load("coefficients.vq8")) << testing::PrintToString(boxes.Texts());
  const OoUserModel& read = GetDocument().GetDesign().GetUserModel();
  ASSERT_GT(read.GetTermCount(), 0);
  read.GetCoefficients(coefficients);
  for (const double c : coefficients) EXPECT_EQ(c, 1.0);
}

// Confirmation runs typed for the current point (two responses, three runs of
// the first, one of the second) survive a VQX8 save and open, stored as the
// point's set; VQX7 says in message 337 that it leaves them out.
TEST_F(DesignChunks, Vqx8KeepsTheConfirmationRuns) {
  OoDesign& design = GetDocument().GetDesign();
  OoConfirmationDataTable& table = *design.GetConfirmationTable();
  table.Resize(2, 3);
  table.SetRowCount(3);
  table.SetCurrentPoint(OoFloatArray{0.5, -0.25, 1.0});
  const double typed[3][2] = {{11.0, 20.5}, {11.5, kMissingValue}, {12.25, kMissingValue}};
  for (std::int32_t r = 0; r < 3; ++r)
    for (std::int32_t c = 0; c < 2; ++c) table.SetCell(c, r, OoValue(typed[r][c]));
  boxes.Clear();
  ASSERT_TRUE(Save("confirmed.vq7"));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgFeaturesNotSupported});
  EXPECT_NE(boxes.Texts()[0].find("Confirmation Runs"), std::string::npos) << boxes.Texts()[0];
  boxes.Clear();
  ASSERT_TRUE(Save("confirmed.vq8"));
  EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
  ASSERT_TRUE(Load("confirmed.vq8"));
  const std::vector<OoConfirmationData>& sets = GetDocument().GetDesign().GetConfirmationTable()->GetDataSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(std::vector<double>(sets[0].point.begin(), sets[0].point.end()), (std::vector<double>{0.5, -0.25, 1.0}));
  ASSERT_EQ(sets[0].values.size(), 2u);
  EXPECT_EQ(std::vector<double>(sets[0].values[0].begin(), sets[0].values[0].end()),
            (std::vector<double>{11.0, 11.5, 12.25}));
  ASSERT_EQ(sets[0].values[1].size(), 3u);
  EXPECT_EQ(sets[0].values[1][0], 20.5);
  EXPECT_TRUE(IsMissing(sets[0].values[1][1]));
}

// A factor left without a name is written as its letter by VQX6 and VQX7,
// which have no place to say it was blank: their saves name the change in
// message 337 and the file opens with the letter; VQX8 keeps the blank and
// says nothing.
TEST_F(DesignChunks, OlderFormatsSayTheyWriteBlankFactorNamesAsLetters) {
  for (const char* format : {"vq6", "vq7", "vq8"}) {
    SCOPED_TRACE(format);
    document_test::ResetProgramDocument();
    OoDesign& design = GetDocument().GetDesign();
    testsupport::DesignBuilder(design).Numeric(2, -1.0, 1.0).Responses(1).Rows({{-1, -1}, {1, -1}, {-1, 1}}).Build();
    design.GetFactor(0)->name = " ";
    design.GetFactor(1)->name = "Time";
    design.GetResponse(0)->name = "Y";
    design.SetAnalysisTraits(design.MakeAnalysisTraits(1, -1));
    boxes.Clear();
    const std::string name = std::string("blank.") + format;
    ASSERT_TRUE(Save(name));
    const bool older = std::string(format) != "vq8";
    if (older) {
      ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgFeaturesNotSupported});
      EXPECT_NE(boxes.Texts()[0].find("Blank Factor Names\n   -Saved as the factors' letters"), std::string::npos)
          << boxes.Texts()[0];
    } else {
      EXPECT_TRUE(boxes.Ids().empty()) << testing::PrintToString(boxes.Texts());
    }
    ASSERT_TRUE(Load(name));
    EXPECT_EQ(GetDocument().GetDesign().GetFactor(0)->name, older ? "A" : "");
    EXPECT_EQ(GetDocument().GetDesign().GetFactor(1)->name, "Time");
  }
}
