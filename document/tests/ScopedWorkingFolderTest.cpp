// Reading a design file makes its folder the working folder; the test
// folders put the earlier working folder back before they are removed, so a
// later test never runs in a folder that is gone.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/process/ScopedWorkingFolder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TEST(ScopedWorkingFolder, ATempFolderWhoseDesignWasReadLeavesTheWorkingFolderAsItFoundIt) {
  const fs::path before = fs::current_path();
  fs::path root;
  {
    testsupport::TempConfigFolder folder("vq10-working-folder");
    root = fs::path(folder.Root().string());
    const std::string path = (root / "small.vqpx").string();
    ASSERT_TRUE(testsupport::WriteSmallDesignFile(path));
    OoDesign design;
    ASSERT_TRUE(ReadXmlDocumentFile(design, OoFileName(path)));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), root));
  }
  EXPECT_FALSE(fs::exists(root));
  std::error_code error;
  EXPECT_EQ(fs::current_path(error), before);
  EXPECT_FALSE(error) << error.message();
}

TEST(ScopedWorkingFolder, AWorkingFolderAlreadyGoneIsReplacedByTheTemporaryFolder) {
  const fs::path before = fs::current_path();
  const fs::path gone = fs::temp_directory_path() / "vq10-working-folder-gone";
  fs::create_directories(gone);
  fs::current_path(gone);
  fs::remove(gone);
  {
    testsupport::ScopedWorkingFolder guard;
    EXPECT_EQ(guard.Folder(), fs::temp_directory_path());
    fs::current_path(before);
  }
  std::error_code error;
  EXPECT_EQ(fs::current_path(error), fs::temp_directory_path());
  EXPECT_FALSE(error) << error.message();
  fs::current_path(before);
}
