// A binary design file whose categoric factor has runs at a level it does not
// name, opened by a script through the built program: the open is refused
// with the file's name and the reason, the study open before stays, and the
// lines after it never meet a half-read study.
#include "testsupport/DesignFileWriter.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

// The file of the document tests: the quick-start factorial's binary form
// with factor C categoric (levels L1 and L2), hard to change, and its last
// run at level 3.
const fs::path kDamagedFile =
    fs::path(VQ10_EXAMPLES).parent_path() / "document" / "tests" / "data" / "categoric-run-at-unnamed-level.vq8";

const char kReason[] = "A run of factor C holds level 3, which the factor does not name.";

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

TEST_F(ProgramTest, DamagedBinaryDesignIsRefusedAndTheExportAfterItFails) {
  fs::copy_file(kDamagedFile, PathOf("c2.vq8"));
  WriteScript("open.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"c2.vq8\"/>\n"
              "<scriptLine command=\"ExportDesign\" stringArg=\"x.vqpx\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, std::string("Can't read c2.vq8. ") + kReason)) << run.err;
  // The refusal is told once, with its reason, and the failed line's report
  // repeats it; no second message without a reason follows.
  EXPECT_EQ(CountOf(run.err, "Can't read"), 2u) << run.err;
  EXPECT_TRUE(Contains(run.err, std::string("line 1: OpenDesignFile: Can't read c2.vq8. ") + kReason + "\nline 2:"))
      << run.err;
  EXPECT_FALSE(Contains(run.err, "Can't read c2.vq8. \n")) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_EQ(Files(), (std::vector<std::string>{"c2.vq8", "open.xml", "script.log"}));
}

TEST_F(ProgramTest, DamagedBinaryDesignLeavesTheOpenStudy) {
  fs::copy_file(kDamagedFile, PathOf("c2.vq8"));
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("design.vqpx").string()));
  // The study exported before and after the refused open: the same design.
  WriteScript("open.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"design.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesignTable\" stringArg=\"before.txt\"/>\n"
              "<scriptLine command=\"ImportDesign\" stringArg=\"c2.vq8\"/>\n"
              "<scriptLine command=\"ExportDesignTable\" stringArg=\"after.txt\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, kReason)) << run.err;
  ASSERT_TRUE(fs::exists(PathOf("after.txt"))) << ReadFile("script.log");
  EXPECT_FALSE(ReadFile("before.txt").empty());
  EXPECT_EQ(ReadFile("after.txt"), ReadFile("before.txt"));
}

// The quick-start factorial saved as VQX8 with the count of its run orders
// ("runr", eight shorts) raised to 60,000: the leaf holds 16 bytes of
// elements, not 120,000, so the open is refused as a damaged file before the
// count sizes anything.
TEST_F(ProgramTest, ArrayCountBeyondItsLeafRefusesTheFile) {
  CopyQuickStart();
  WriteScript("save.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesign\" stringArg=\"runs.vq8\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  ASSERT_EQ(Vq10({"-ut", "save.xml"}).exitStatus, 0) << ReadFile("script.log");
  std::string bytes = ReadFile("runs.vq8");
  const std::size_t at = bytes.find("runr");
  ASSERT_NE(at, std::string::npos);
  // An 8-byte header, then the 16-bit count.
  ASSERT_EQ(static_cast<unsigned char>(bytes[at + 8]), 8u);
  constexpr unsigned kDamagedCount = 60000;
  bytes[at + 8] = static_cast<char>(kDamagedCount & 0xFF);
  bytes[at + 9] = static_cast<char>(kDamagedCount >> 8);
  WriteFile("damaged.vq8", bytes);
  WriteScript("open.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"damaged.vq8\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "Can't read damaged.vq8.")) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
}
