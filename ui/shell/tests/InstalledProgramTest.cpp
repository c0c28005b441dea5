// The build installed with `cmake --install` into a prefix of its own: the
// programs in bin/, the resources, help book and examples under share/, the
// desktop entry (checked by desktop-file-validate), the design files' MIME
// types and the icon at each size of the hicolor theme; then the installed
// vq10 runs the quick-start example from the prefix, and the program in
// bin/ finds the installed resources and help book.
#include "drawing/export/OoResourceData.h"
#include "testsupport/FileContents.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/app/CVQXApp.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Reads four bytes from the given offset, most significant first, so 00 00 01 00 gives 256. The
// cast to unsigned char matters where char is signed: a byte of 0x80 or more would otherwise be
// sign-extended and overwrite the higher bits. Fewer than four bytes left makes at() throw
// std::out_of_range.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return v;
}

// The build installed into build/install-test-<pid>, removed at the end.
class InstalledProgramTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test, so the tests share one installation
  // and must leave the prefix as they find it. The process id keeps test programs running at the
  // same time out of each other's folders.
  static void SetUpTestSuite() {
    s_prefix = new fs::path(fs::path(VQ10_BUILD_FOLDER) / ("install-test-" + std::to_string(::getpid())));
    // Process ids come round again. A tree left under the same id could hold files that the
    // present install rules no longer write, and the checks would still find them.
    fs::remove_all(*s_prefix);
    // The result is only stored here; SetUp judges it for each test.
    s_install = new testsupport::ProgramRun(testsupport::RunProgram(
        VQ10_CMAKE, {"--install", VQ10_BUILD_FOLDER, "--prefix", s_prefix->string()}, VQ10_BUILD_FOLDER));
  }
  // The folder goes first, as its path is read through the pointer deleted next.
  static void TearDownTestSuite() {
    fs::remove_all(*s_prefix);
    delete s_prefix;
    delete s_install;
  }
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so a failed install
  // shows its own output instead of a row of missing files.
  void SetUp() override { ASSERT_EQ(s_install->exitStatus, 0) << s_install->out << s_install->err; }

  // The path must be relative: with an absolute right-hand side, operator/ drops the prefix and
  // the check would look at the system's own files.
  static fs::path Installed(const std::string& path) { return *s_prefix / path; }

  // Static because GoogleTest makes a new fixture object for each test, while the installation has
  // to outlive them all.
  static inline fs::path* s_prefix = nullptr;
  static inline testsupport::ProgramRun* s_install = nullptr;
  testsupport::TempConfigFolder config{"vq10-installed"};
};

TEST_F(InstalledProgramTest, ProgramsResourcesHelpAndExamplesGoWhereTheRulesSay) {
  for (const char* program : {"bin/vq10", "bin/vq10-windows"}) {
    const fs::path path = Installed(program);
    ASSERT_TRUE(fs::is_regular_file(path)) << program;
    // Masking leaves either the owner's execute bit or nothing. A program installed without that
    // bit passes the regular-file check but could not be started.
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
  }
  for (const char* file :
       {"share/vq10/resources/3500.png", "share/vq10/resources/icon-128.png", "share/vq10/resources/help/Master.hhp",
        "share/vq10/resources/help/Popups.hhp", "share/doc/vq10/examples/quickstart/quickstart.xml"})
    EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
  EXPECT_TRUE(fs::is_directory(Installed("share/vq10/resources/tutorials")));
}

TEST_F(InstalledProgramTest, TheDesktopEntryIsValidAndOpensADesignFile) {
  const fs::path entry = Installed("share/applications/vq10.desktop");
  ASSERT_TRUE(fs::is_regular_file(entry));
  const fs::path validator = "/usr/bin/desktop-file-validate";
  // A missing validator fails the test instead of skipping it, so the entry cannot pass unchecked.
  ASSERT_TRUE(fs::exists(validator)) << "scripts/setup.sh installs desktop-file-utils";
  const testsupport::ProgramRun validated = testsupport::RunProgram(validator, {entry.string()}, *s_prefix);
  EXPECT_EQ(validated.exitStatus, 0) << validated.out << validated.err;
  // Warnings and hints can come with exit status 0, so the output has to be empty as well.
  EXPECT_EQ(validated.out + validated.err, "");
  const std::string text = testsupport::ReadFileBytes(entry);
  // The line breaks at both ends pin a whole line: "TryExec=vq10 %f" or an Exec line with further
  // arguments would not match. %f stands for a single file.
  EXPECT_TRUE(Contains(text, "\nExec=vq10 %f\n")) << text;
  EXPECT_TRUE(Contains(text, "\nIcon=vq10\n")) << text;
  // These two names must stay equal to the types declared in the MIME package, or the desktop
  // cannot link a design file to this entry.
  EXPECT_TRUE(Contains(text, "\nMimeType=application/x-korvane-design;application/x-korvane-design-binary;\n")) << text;
}

TEST_F(InstalledProgramTest, TheMimeTypesNameTheDesignFilesAndTheirBinaryVersions) {
  pugi::xml_document mime;
  const pugi::xml_parse_result parsed = mime.load_file(Installed("share/mime/packages/vq10.xml").c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  const pugi::xml_node info = mime.child("mime-info");
  // pugixml does not resolve namespaces: xmlns is read as a plain attribute, and the element names
  // below match only when written without a prefix.
  EXPECT_STREQ(info.attribute("xmlns").value(), "http://www.freedesktop.org/standards/shared-mime-info");
  const pugi::xml_node xml = info.find_child_by_attribute("mime-type", "type", "application/x-korvane-design");
  ASSERT_TRUE(xml);
  EXPECT_STREQ(xml.child("glob").attribute("pattern").value(), "*.vqpx");
  EXPECT_STREQ(xml.child("comment").child_value(), "Tessaryn Design File");
  EXPECT_STREQ(xml.child("sub-class-of").attribute("type").value(), "application/xml");
  const pugi::xml_node binary =
      info.find_child_by_attribute("mime-type", "type", "application/x-korvane-design-binary");
  ASSERT_TRUE(binary);
  EXPECT_STREQ(binary.child("comment").child_value(), "Tessaryn Binary Design File");
  std::set<std::string> globs;
  // A set makes the order of the globs in the file irrelevant, while a missing or an additional
  // pattern still fails the comparison.
  for (const pugi::xml_node glob : binary.children("glob")) globs.insert(glob.attribute("pattern").value());
  EXPECT_EQ(globs, (std::set<std::string>{"*.vq5", "*.vq6", "*.vq7", "*.vq8", "*.vqp"}));
  // The desktop's database, made again by the install in the prefix, knows the globs.
  const std::string globs2 = testsupport::ReadFileBytes(Installed("share/mime/globs2"));
  // A line of globs2 is weight:type:pattern, so the search leaves the weight open. The colon right
  // after the type keeps the binary type from matching here.
  EXPECT_TRUE(Contains(globs2, "application/x-korvane-design:*.vqpx")) << globs2;
  EXPECT_TRUE(Contains(globs2, "application/x-korvane-design-binary:*.vq8")) << globs2;
}

TEST_F(InstalledProgramTest, TheIconIsInTheThemeAtEachSize) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = testsupport::ReadFileBytes(Installed("share/icons/hicolor/" + folder + "/apps/vq10.png"));
    // The header needs 24 bytes up to the end of the height: signature 8, chunk length 4, chunk
    // type 4, width 4, height 4. That puts the width at offset 16 and the height at 20, and the
    // reads below stay inside the string.
    ASSERT_GT(png.size(), 24u) << folder;
    EXPECT_EQ(png.substr(1, 3), "PNG") << folder;
    EXPECT_EQ(BigEndian32(png, 16), static_cast<std::uint32_t>(size)) << folder;
    EXPECT_EQ(BigEndian32(png, 20), static_cast<std::uint32_t>(size)) << folder;
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(Installed("share/icons/hicolor/scalable/apps/vq10.svg").c_str()));
  EXPECT_STREQ(svg.document_element().name(), "svg");
}

TEST_F(InstalledProgramTest, TheInstalledProgramRunsTheExampleAndFindsItsResources) {
  // The run writes its output into its working folder, so the example is copied out of the prefix
  // that the other tests share.
  const fs::path work = fs::path(config.Root().string()) / "example";
  fs::create_directories(work);
  // The iterator does not descend and copy_file throws on a folder, so the installed example has
  // to be a flat folder.
  for (const fs::directory_entry& file : fs::directory_iterator(Installed("share/doc/vq10/examples/quickstart")))
    fs::copy_file(file.path(), work / file.path().filename());
  const testsupport::ProgramRun run =
      testsupport::RunProgram(Installed("bin/vq10"), {"-randoff", "quickstart.xml"}, work);
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_TRUE(fs::is_regular_file(work / "anova.xml"));
  const std::string png = testsupport::ReadFileBytes(work / "interaction.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // No "resources" beside bin/: the installed folder is the one found, and
  // the help book in it.
  const std::string bin = Installed("bin").string() + "/";
  EXPECT_FALSE(fs::exists(Installed("bin/resources")));
  // Comparing as paths ignores doubled separators, but a trailing one would still count as a
  // difference.
  EXPECT_EQ(fs::path(ResourceFolderOfProgram(bin)), Installed("share/vq10/resources"));
  EXPECT_EQ(fs::path(HelpFilePathFor("", bin)), Installed("share/vq10/resources/help/Master.hhp"));
  // The build's own folder keeps the resources copied beside its programs.
  EXPECT_EQ(fs::path(ResourceFolderOfProgram(VQ10_BUILD_FOLDER)), fs::path(VQ10_BUILD_FOLDER) / "resources");
}

}  // namespace
