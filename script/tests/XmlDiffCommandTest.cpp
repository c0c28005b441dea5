/*
 * Writes small XML pairs into a temporary folder, runs XMLDiff over them and checks both its
 * answer and the exact text it prints. Write makes the files, Pair names them as argument
 * elements, and Diff runs the command with standard output captured. The files must be written
 * before Diff runs, except where a missing one is the case under test.
 */
#include "preferences/groups/OoMathPrefs.h"
#include "script/ScriptControlCommands.h"
#include "testsupport/FileContents.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class XmlDiffTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (m_folder.Root() / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    testsupport::WriteFileBytes(PathOf(name), text);
  }

  // Runs the command over the argument elements; its standard output.
  std::string Diff(const std::string& elements, bool expected) {
    ::testing::internal::CaptureStdout();
    const bool same = XMLDiff(0, "<VQXXMLCmdArgList>" + elements + "</VQXXMLCmdArgList>");
    // Ends the capture before the check below, so a failed check is printed normally and the next
    // Diff can capture again; gtest allows one stdout capture at a time.
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(same, expected) << elements;
    return output;
  }
  // The input element comes last on purpose, since the last of the two names decides the input.
  std::string Pair(const std::string& answer, const std::string& input) {
    return "<fileName>" + PathOf(answer) + "</fileName><inputFileName>" + PathOf(input) + "</inputFileName>";
  }

 private:
  testsupport::TempConfigFolder m_folder{"vq10-xml-diff"};
};

TEST_F(XmlDiffTest, IdenticalFilesPrintNothing) {
  Write("a.xml", "<?xml version=\"1.0\"?>\n<r>\n  <p v=\"1.5\">x</p>\n</r>\n");
  Write("b.xml", "<?xml version=\"1.0\"?>\n<r>\n  <p v=\"1.5\">x</p>\n</r>\n");
  EXPECT_EQ(Diff(Pair("a.xml", "b.xml"), true), "");
}

TEST_F(XmlDiffTest, AMissingInputFileIsOneFailureAtLineZero) {
  Write("a.xml", "<r/>\n");
  EXPECT_EQ(Diff(Pair("a.xml", "missing.xml"), false),
            "(0):Failure: Input document is not well formed In test: \"\" In suite: \"None\" \n");
}

TEST_F(XmlDiffTest, TheInputIsTheLastOfFileNameAndInputFileName) {
  Write("a.xml", "<r v=\"1\"/>\n");
  Write("b.xml", "<r v=\"2\"/>\n");
  // inputFileName before fileName: the answer is also the input.
  EXPECT_EQ(
      Diff("<inputFileName>" + PathOf("b.xml") + "</inputFileName><fileName>" + PathOf("a.xml") + "</fileName>", true),
      "");
  EXPECT_EQ(Diff(Pair("a.xml", "b.xml"), false),
            "(1):Failure: Attribute mismatch in <r v> on lines: 1/1 Expected: \"1\" Found: \"2\" In test: \"\" In "
            "suite: \"None\" \n");
}

// |OutputPrecision - 1| digits: 13 give the floor 3e-11, 3 give 1e-3.
TEST_F(XmlDiffTest, TheOutputPrecisionSetsTheTolerance) {
  Write("a.xml", "<r x=\"0.1\" y=\"1\"/>\n");
  // Against a.xml, x is off by 1e-14 and y by 0.001, so a tolerance between the two reports y
  // alone.
  Write("b.xml", "<r x=\"0.10000000000001\" y=\"1.001\"/>\n");
  {
    testsupport::ScopedPreference precision(GetMathPrefs(), OoMathPrefs::kOutputPrecision, OoValue(14));
    EXPECT_EQ(Diff(Pair("a.xml", "b.xml"), false),
              "(1):Failure: Attribute mismatch in <r y> on lines: 1/1 Expected: \"1\" Found: \"1.001\" In test: \"\" "
              "In suite: \"None\" \n");
  }
  testsupport::ScopedPreference precision(GetMathPrefs(), OoMathPrefs::kOutputPrecision, OoValue(4));
  // The y difference of 0.001 lies right at the 1e-3 tolerance and still counts as equal.
  EXPECT_EQ(Diff(Pair("a.xml", "b.xml"), true), "");
}

}  // namespace
