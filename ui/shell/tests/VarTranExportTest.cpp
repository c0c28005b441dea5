// The VarTran model export as a user runs it: a script builds the 2^2 design
// of temperature and time from its description, simulates Yield, fits A + B
// and saves the study as a .vta file.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

// A = Temp 10..20 C, B = Time 1..3 min, the response Yield in %.
const char kDescription[] =
    "<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">\n"
    "<VQXXMLDoc name=\"yield.vqpx\" creator=\"VQ10\" version=\"10.0.7.0\">\n"
    "  <designInfo studyType=\"Factorial\" studySubType=\"Randomized\" designType=\"Factorial2\" noOfRuns=\"0\" "
    "noOfFactors=\"2\" noOfResponses=\"1\" />\n"
    "  <blockInfo />\n"
    "  <factorInfo>\n"
    "    <factor id=\"A\" name=\"Temp\" unit=\"C\" type=\"Numeric\">\n"
    "      <numeric format=\"General\" low=\"10\" high=\"20\" stdDev=\"0\" />\n"
    "    </factor>\n"
    "    <factor id=\"B\" name=\"Time\" unit=\"min\" type=\"Numeric\">\n"
    "      <numeric format=\"General\" low=\"1\" high=\"3\" stdDev=\"0\" />\n"
    "    </factor>\n"
    "  </factorInfo>\n"
    "  <constraintInfo />\n"
    "  <responseInfo>\n"
    "    <response id=\"1\" name=\"Yield\" unit=\"%\" type=\"Normal\" format=\"General\" modelBase=\"Polynomial\" "
    "stdDevSource=\"ANOVA\" stdDev=\"0\" />\n"
    "  </responseInfo>\n"
    "  <designModel terms=\"0\" />\n"
    "  <optimization models=\"0\" />\n"
    "  <buildInfo />\n"
    "</VQXXMLDoc>\n";

std::string ScriptLine(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                       const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  return line + (children.empty() ? "/>\n" : ">" + children + "</scriptLine>\n");
}

// Builds, simulates Yield = 14 + 3a + 2b + ab in coded units and fits A + B.
std::string FitLines() {
  return ScriptLine("BuildDesign", "yield.vqpx") +
         ScriptLine("SimulateResponse", "", 1,
                    "<processCoding>Coded</processCoding><equation>14 + 3A + 2B + AB</equation>") +
         ScriptLine("SetResponseModel", "A+B") + ScriptLine("ResponseAnalysisSelectionType", "Manual") +
         ScriptLine("AnalyzeResponse", "", 1);
}

const char kZeroLine[] = "  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0\r\n";

}  // namespace

// The simulated runs at (a, b) = (-1, -1), (1, -1), (-1, 1), (1, 1) are 10,
// 14, 12, 20; A + B fits 14 + 3a + 2b, with a = (A - 15) / 5 and b = B - 2
// that is 1 + 0.6A + 2B; the residuals +1, -1, -1, +1 give the residual
// standard deviation sqrt(4 / 1) = 2.
TEST_F(ProgramTest, ExportDesignWritesTheVarTranModelOfTheFit) {
  WriteFile("yield.vqpx", kDescription);
  WriteScript("vartran.xml", FitLines() + ScriptLine("ExportDesign", "model.vta") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "vartran.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::string tail = " \"\" \"\" 0 \"0\" \"0\" \"1\" \"1.5 SD\" \"1.5 SD\" 0 0 0 0\r\n";
  const std::string expected =
      std::string("\"VarTran\" 3.1\r\n") + " \"Untitled\"\r\n" + " 3\r\n" +
      " \"A\" \"Temp\" \"C\" -5 \"15\" \"10\" \"20\" 1 1" + tail + " \"B\" \"Time\" \"min\" -5 \"2\" \"1\" \"3\" 1 1" +
      tail +
      " \"s_R1\" \"Yield residual std dev\" \"%\" -5 \"0\" \"0\" \"0\" 0 1 \"\" \"\" 0 \"2\" \"0\" \"1\" "
      "\"1.5 SD\" \"1.5 SD\" 0 0 0 0\r\n" +
      " 0\r\n" + " 1\r\n" + " \"R1\" \"Yield\" \"%\" -5 \"( +1 +0.6*A +2*B) + s_R1\" 6 1 \"\" \"\" \"\"\r\n" +
      kZeroLine + kZeroLine + kZeroLine + kZeroLine + " 0\r\n" + "3 0 0\r\n" +
      "\"0.01\" \"100000\" \"1.0 10^-40\" \"1.0 10^40\" \"0.0000001\" \"10000\" \"10^-40\" \"10^40\"\r\n" +
      "5 0 10 10 752 300 0\r\n" + "0\r\n";
  EXPECT_EQ(ReadFile("model.vta"), expected);
}

TEST_F(ProgramTest, AVarTranFileThatCannotBeWrittenFailsTheCommand) {
  WriteFile("yield.vqpx", kDescription);
  WriteScript("vartran.xml",
              FitLines() + ScriptLine("ExportDesign", "before.vqpx") + ScriptLine("ExportDesign", "missing/model.vta") +
                  ScriptLine("ExportDesign", "after.vqpx") + ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "vartran.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "Failed to save ")) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
  // The study is the same before and after the failed save, the file's own
  // name aside.
  const std::string before = ReadFile("before.vqpx");
  ASSERT_FALSE(before.empty());
  std::string after = ReadFile("after.vqpx");
  for (std::size_t at; (at = after.find("after.vqpx")) != std::string::npos;) after.replace(at, 10, "before.vqpx");
  EXPECT_EQ(after, before);
}
