#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/files/OoFileName.h"
#include "document/files/ProductIdentity.h"
#include "foundation/runtime/ProgramInfo.h"

namespace {

TEST(OoFileNameTest, FirstDoubleAngleSetsAppendAndIsErased) {
  struct Case {
    std::string text;
    std::string path;
    bool append;
  };
  const std::vector<Case> cases{
      {">>out.txt", "out.txt", true}, {"out>>.txt", "out.txt", true},    {"a>>>>b", "a>>b", true},
      {"> >x", "> >x", false},        {"plain.txt", "plain.txt", false}, {"", "", false},
  };
  for (const Case& c : cases) {
    const OoFileName name(c.text);
    EXPECT_EQ(name.GetPath(), c.path) << c.text;
    EXPECT_EQ(name.IsAppend(), c.append) << c.text;
    EXPECT_EQ(name.HasPath(), !c.path.empty()) << c.text;
  }
}

TEST(OoFileNameTest, CopyDropsAppendAssignmentKeepsIt) {
  const OoFileName appending(">>log.txt");
  const OoFileName copy(appending);
  EXPECT_EQ(copy.GetPath(), "log.txt");
  EXPECT_FALSE(copy.IsAppend());

  OoFileName assigned;
  assigned = appending;
  EXPECT_EQ(assigned.GetPath(), "log.txt");
  EXPECT_TRUE(assigned.IsAppend());

  // Assign never clears the flag.
  assigned.Assign("other.txt");
  EXPECT_TRUE(assigned.IsAppend());
}

TEST(OoFileNameTest, NameExtensionAndChangedExtension) {
  struct Case {
    std::string path;
    std::string name;
    std::string extension;  // as stored
    std::string changed;    // after ChangeExtension("vqpx")
  };
  const std::vector<Case> cases{
      {"C:\\data\\run.vqpx", "run.vqpx", "vqpx", "C:\\data\\run.vqpx"},
      {"C:/data/run.vqpx", "run.vqpx", "vqpx", "C:/data/run.vqpx"},
      // A backslash is present, so slashes are not looked for.
      {"C:\\data/run.vqpx", "data/run.vqpx", "vqpx", "C:\\data/run.vqpx"},
      {"C:\\data\\", "C:\\data\\", "", "C:\\data\\.vqpx"},
      {"C:\\my.data\\run", "run", "", "C:\\my.data\\run.vqpx"},
      {"C:\\data\\run.txt", "run.txt", "txt", "C:\\data\\run.vqpx"},
      {"run", "run", "", "run.vqpx"},
      {"name.", "name.", "", "name.vqpx"},
      {".cfg", ".cfg", "cfg", ".vqpx"},
      {"C:\\data\\Run.VQPX", "Run.VQPX", "VQPX", "C:\\data\\Run.vqpx"},
  };
  for (const Case& c : cases) {
    OoFileName name(c.path);
    EXPECT_EQ(name.GetName(), c.name) << c.path;
    EXPECT_EQ(name.GetExtension(), c.extension) << c.path;
    name.ChangeExtension("vqpx");
    EXPECT_EQ(name.GetPath(), c.changed) << c.path;
  }
  EXPECT_EQ(OoFileName("C:\\data\\Run.VQPX").GetExtension(true), "vqpx");
}

TEST(OoFileNameTest, FileExistsOnlyForReadableFiles) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq10_file_exists_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "present; echo x.txt";
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_FALSE(FileExists((folder / "missing.txt").string()));
  EXPECT_FALSE(FileExists(folder.string()));
  EXPECT_FALSE(FileExists(""));
  std::filesystem::remove_all(folder);
}

TEST(ProductIdentityTest, IdentityTexts) {
  EXPECT_EQ(GetProductVersionText(), "10.0.7.0");
  // The version the program shows is the one it writes into design files.
  EXPECT_EQ(ProductVersion(), GetProductVersionText());
  EXPECT_EQ(GetProductFileName(), "VQ10");
  EXPECT_EQ(GetProductNameWithVersion(), "Tessaryn 10");
  // No address is built in: the preference TutorialUrl names one.
  EXPECT_EQ(GetDefaultTutorialAddress(), "");
  // Built once: every call gives the same text.
  EXPECT_EQ(&GetProductVersionText(), &GetProductVersionText());
}

}  // namespace
