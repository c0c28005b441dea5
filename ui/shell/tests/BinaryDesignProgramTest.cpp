// The quick-start factorial through the built program with its design saved
// as a binary file and opened again: the analysis of the reopened study is
// that of the XML file; an older file's graph texts reach the graphs; a study
// without a study type comes back record by record.
#include "document/binary/BinaryDesignFile.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoChunkFile.h"
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoValue.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

std::string Line(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                 const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  return line + (children.empty() ? "/>\n" : ">" + children + "</scriptLine>\n");
}

double Number(const pugi::xml_document& doc, const std::string& path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path.c_str());
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

class BinaryDesignProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", PathOf("factorial.vqpx"));
  }
  // The quick-start study exported under the name and opened from it, then
  // fitted by A + B + C + AC.
  std::string Script(const std::string& name) const {
    return Line("BuildDesign", "factorial.vqpx") +
           Line("SimulateResponse", "", 1,
                "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>") +
           Line("ExportDesign", name) + Line("OpenDesignFile", name) + Line("SetResponseModel", "A+B+C+AC") +
           Line("ResponseAnalysisSelectionType", "Manual") + Line("AnalyzeResponse", "", 1) +
           Line("ExportAnova", "anova.xml") + Line("EndSession");
  }
};

}  // namespace

// A + B + C + AC over the equation's 8 runs: the coefficients are the
// equation's (the contrasts over 8), and what the model leaves out, 0.75AB +
// 0.25ABC, is the residual: 8 x (0.75^2 + 0.25^2) = 5 on 8 - 5 = 3 df.
TEST_F(BinaryDesignProgramTest, QuickStartAnalysisSurvivesEachBinaryFormat) {
  for (const char* name : {"runs.vq8", "runs.vq7", "runs.vq6"}) {
    SCOPED_TRACE(name);
    fs::remove(PathOf("anova.xml"));
    WriteScript("binary.xml", Script(name), "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "binary.xml"});
    const std::string log = ReadFile("script.log");
    ASSERT_EQ(run.exitStatus, 0) << run.err << log;
    EXPECT_FALSE(Contains(log, "Command failed!")) << log;
    pugi::xml_document anova;
    ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str(), pugi::parse_default | pugi::parse_doctype));
    // VQX6 and VQX7 name each unnamed factor by its letter: rows "A-A"; VQX8
    // keeps the names blank, as the XML study has them: rows "A".
    const bool blankNames = std::string(name) == "runs.vq8";
    const std::pair<const char*, double> coefficients[] = {
        {"Intercept", 64.25}, {"A-A", 11.5}, {"B-B", -2.5}, {"C-C", 0.75}, {"AC", 5.0}};
    for (const auto& [term, value] : coefficients) {
      const std::string row = blankNames && std::string(term).size() == 3 ? std::string(1, term[0]) : term;
      EXPECT_NEAR(Number(anova, "//coefEstRow[@name='" + row + "']", "coefEst"), value, 1e-9) << row;
    }
    EXPECT_NEAR(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), 8 * (0.75 * 0.75 + 0.25 * 0.25), 1e-9);
    EXPECT_EQ(Number(anova, "//anovaRow[@name='Residual']", "degF"), 3.0);
  }
}

TEST_F(BinaryDesignProgramTest, TruncatedBinaryFileEndsTheScript) {
  WriteScript("save.xml",
              Line("BuildDesign", "factorial.vqpx") + Line("ExportDesign", "runs.vq8") + Line("EndSession"));
  ASSERT_EQ(Vq10({"-ut", "save.xml"}).exitStatus, 0) << ReadFile("script.log");
  const std::string whole = ReadFile("runs.vq8");
  ASSERT_GT(whole.size(), 200U);
  WriteFile("cut.vq8", whole.substr(0, whole.size() / 2));
  WriteScript("open.xml", Line("OpenDesignFile", "cut.vq8") + Line("EndSession"), "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err << ReadFile("script.log");
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
}

namespace {

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

void PutWord(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The 16-bit value of a leaf with an 8-byte header, found by its tag.
void PutShortLeaf(std::string& bytes, const char* tag, std::int16_t value) {
  const std::size_t at = bytes.find(tag);
  ASSERT_NE(at, std::string::npos) << tag;
  bytes[at + 8] = static_cast<char>(value & 0xFF);
  bytes[at + 9] = static_cast<char>((value >> 8) & 0xFF);
}

// A dictionary chunk with 8-byte headers.
std::string DictionaryChunk(const std::string& tag, const OoDictionary& dictionary) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  InitDesignChunkFile(file);
  file.SetHeaderLength(8);
  EXPECT_TRUE(file.OpenStreamForWrite());
  WriteDictionaryChunk(file, tag, dictionary);
  stream.Flush();
  const auto length = static_cast<std::size_t>(stream.Device().GetLength());
  const auto block = stream.Detach();
  return std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

}  // namespace

// A "VQX7" file of version 7.0.3 keeps its graph texts in "GRDI": opened by
// vq10 and saved as XML, the contour graph's title (title, 4) is in the first
// response's model graphs and the reference line of the one-factor graph of A
// in the graph settings.
TEST_F(BinaryDesignProgramTest, OlderGraphTextsReachTheSavedGraphs) {
  WriteScript("fit.xml",
              Line("BuildDesign", "factorial.vqpx") +
                  Line("SimulateResponse", "", 1,
                       "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>") +
                  Line("SetResponseModel", "A+B+C+AC") + Line("ResponseAnalysisSelectionType", "Manual") +
                  Line("AnalyzeResponse", "", 1) + Line("ExportDesign", "fitted.vq7") + Line("EndSession"),
              "stopOnError=\"true\"");
  testsupport::ProgramRun run = Vq10({"-ut", "fit.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  // The file as version 7.0.3 wrote it: "GRDI" as the last child of "DESN".
  std::string bytes = ReadFile("fitted.vq7");
  ASSERT_EQ(bytes.substr(0, 4), "VQX7");
  PutShortLeaf(bytes, "vmaj", 7);
  PutShortLeaf(bytes, "vmin", 0);
  PutShortLeaf(bytes, "vrev", 3);
  OoDictionary graphs;
  graphs.SetValue("GraphMethod_Contour", OoValue("Old contour title"));
  graphs.SetValue(
      "<GraphType OneFactorGraph><Response 1><XAxisId A>",
      OoValue("<RefLineInfo NumOfRefLines=\"1\"><Refline LineType=\"Vertical\" AxisX=\"0.5\"/></RefLineInfo>"));
  const std::string grdi = DictionaryChunk("GRDI", graphs);
  const std::size_t desn = bytes.find("DESN");
  ASSERT_NE(desn, std::string::npos);
  const std::uint32_t desnSize = WordAt(bytes, desn + 4);
  bytes.insert(desn + desnSize, grdi);
  PutWord(bytes, desn + 4, desnSize + static_cast<std::uint32_t>(grdi.size()));
  PutWord(bytes, 4, static_cast<std::uint32_t>(bytes.size()));
  WriteFile("older.vq7", bytes);

  WriteScript("save.xml", Line("OpenDesignFile", "older.vq7") + Line("ExportDesign", "again.vqpx") + Line("EndSession"),
              "stopOnError=\"true\"");
  run = Vq10({"-ut", "save.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  pugi::xml_document again;
  ASSERT_TRUE(again.load_file(PathOf("again.vqpx").c_str()));
  const pugi::xml_node title =
      again
          .select_node(
              "//guiState/graphSettings/graphArea[@name='Model' and @index='0']/label[@type='title' and "
              "@index='4']")
          .node();
  ASSERT_TRUE(title) << ReadFile("again.vqpx");
  EXPECT_STREQ(title.child_value(), "Old contour title");
  const pugi::xml_node line = again.select_node("//guiState/graphSettings//refLineData//refLine").node();
  EXPECT_TRUE(line) << ReadFile("again.vqpx");
}

namespace {

// What a design file says of its study, element by element: the study type,
// the factors (id, name, type, low, high), the responses (id, name) and each
// run's attributes with its factor and response values as written.
std::vector<std::string> StudyRecords(const fs::path& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  const pugi::xml_node root = doc.document_element();
  std::vector<std::string> records{std::string("study ") + root.child("designInfo").attribute("studyType").value()};
  for (const pugi::xml_node& factor : root.child("factorInfo").children("factor")) {
    const pugi::xml_node numeric = factor.child("numeric");
    records.push_back(std::string("factor ") + factor.attribute("id").value() + " " + factor.attribute("name").value() +
                      " " + factor.attribute("type").value() + " " + numeric.attribute("low").value() + " " +
                      numeric.attribute("high").value());
  }
  for (const pugi::xml_node& response : root.child("responseInfo").children("response"))
    records.push_back(std::string("response ") + response.attribute("id").value() + " " +
                      response.attribute("name").value());
  for (const pugi::xml_node& run : root.children("run")) {
    std::string record = "run";
    for (const char* name : {"stdNo", "dsnId", "runNo", "blockNo", "rowStatus", "note"})
      record += std::string(" ") + name + "=" + run.attribute(name).value();
    for (const pugi::xml_node& value : run.children())
      record += std::string(" ") + value.name() + "(" + value.attribute("id").value() + ")=" + value.child_value();
    records.push_back(record);
  }
  return records;
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// A design file whose study type is "None" (the XML form of a design without
// one) opened by vq10, saved in each binary format and opened again: every
// record of the study comes back, the missing response value of run 1
// included. Before, the binary reader refused the study type 0 its writer had
// stored ("File numeric range error.") and the saved study could not be opened.
TEST_F(BinaryDesignProgramTest, StudyWithoutAStudyTypeReopensFromEachBinaryFormat) {
  WriteScript("build.xml",
              Line("BuildDesign", "factorial.vqpx") +
                  Line("SimulateResponse", "", 1, "<equation>64.25 + 11.5A - 2.5B + 0.75C</equation>") +
                  Line("ExportDesign", "built.vqpx") + Line("EndSession"),
              "stopOnError=\"true\"");
  testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  std::string text = ReplaceOnce(ReadFile("built.vqpx"), "studyType=\"Factorial\"", "studyType=\"None\"");
  text = ReplaceOnce(text, "<factor id=\"A\" name=\"\"", "<factor id=\"A\" name=\"Time\"");
  text = ReplaceOnce(text, "<factor id=\"B\" name=\"\"", "<factor id=\"B\" name=\"Temperature\"");
  text = ReplaceOnce(text, "<factor id=\"C\" name=\"\"", "<factor id=\"C\" name=\"Pressure\"");
  const std::size_t value = text.find("<resVal id=\"1\">");
  ASSERT_NE(value, std::string::npos);
  const std::size_t start = value + std::string("<resVal id=\"1\">").size();
  text.replace(start, text.find('<', start) - start, "Missing");
  WriteFile("none.vqpx", text);

  for (const char* name : {"none.vq8", "none.vq7", "none.vq6"}) {
    SCOPED_TRACE(name);
    fs::remove(PathOf("before.vqpx"));
    fs::remove(PathOf("after.vqpx"));
    WriteScript("round.xml",
                Line("OpenDesignFile", "none.vqpx") + Line("ExportDesign", "before.vqpx") + Line("ExportDesign", name) +
                    Line("OpenDesignFile", name) + Line("ExportDesign", "after.vqpx") + Line("EndSession"),
                "stopOnError=\"true\"");
    run = Vq10({"-ut", "round.xml"});
    const std::string log = ReadFile("script.log");
    ASSERT_EQ(run.exitStatus, 0) << run.err << log;
    EXPECT_FALSE(Contains(log, "Command failed!")) << log;
    const std::vector<std::string> before = StudyRecords(PathOf("before.vqpx"));
    // The study as the edited file gives it: no study type, three named
    // factors over -1..1, Y, and the factorial's 8 runs, one of them without
    // its response value.
    ASSERT_EQ(before.size(), 1u + 3u + 1u + 8u);
    EXPECT_EQ(before[0], "study None");
    EXPECT_EQ(before[1], "factor A Time Numeric -1 1");
    EXPECT_EQ(before[4], "response 1 Y");
    EXPECT_EQ(std::count_if(before.begin(), before.end(),
                            [](const std::string& r) { return Contains(r, "resVal(1)=Missing"); }),
              1);
    EXPECT_EQ(StudyRecords(PathOf("after.vqpx")), before);
  }
}
