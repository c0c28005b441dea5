/*
 * Tests replacing a file by way of a temporary one, with the content given either as a string or
 * by a writer callback. Each test works in its own temporary folder and checks two things: what
 * the target holds afterwards, and whether anything else was left beside it. Failures are provoked
 * with a file size limit, a missing folder, a target that is a folder, and a writer that refuses
 * or throws.
 */
#include "foundation/io/FileReplacement.h"

#include "testsupport/TempConfigFolder.h"
#include "testsupport/FileContents.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::filesystem::path Root(const testsupport::TempConfigFolder& folder) { return folder.Root().string(); }

// The folder's entries other than the named one.
int CountOtherEntries(const std::filesystem::path& folder, const std::string& name) {
  // Looks only at direct entries, which is enough to find a leftover temporary file because it is
  // made beside the target.
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != name) ++n;
  }
  return n;
}

// While it lives, files of this process cannot grow past the limit: a write
// beyond it fails as on a full disk (SIGXFSZ ignored, so the write reports
// EFBIG instead of ending the process).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    // The signal is ignored before the limit is lowered; the other way round, a write in between
    // could end the process.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
    // process could not raise it again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order, so the signal stays ignored for as long as the low limit holds.
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
  }
  // A copy would restore the saved limit and handler a second time, possibly while another limit
  // is in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  void (*m_handler)(int) = SIG_DFL;
};

}  // namespace

TEST(FileReplacement, NewContentReplacesTheFileWhole) {
  testsupport::TempConfigFolder folder("vq10-replace");
  const auto path = Root(folder) / "a.vqpx";
  // The old content is longer than the new, so writing over it in place without truncation would
  // leave a visible tail. The unnamed stream closes at the end of the statement, before the
  // replacement starts.
  std::ofstream(path, std::ios::binary) << "old content that is longer than the new";
  ASSERT_TRUE(WriteFileReplacing(path.string(), "new"));
  EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
  EXPECT_EQ(CountOtherEntries(Root(folder), "a.vqpx"), 0);

  // A file that does not exist yet is made.
  ASSERT_TRUE(WriteFileReplacing((Root(folder) / "b.vqpx").string(), "b"));
  EXPECT_EQ(testsupport::ReadFileBytes(Root(folder) / "b.vqpx"), "b");
}

// A first save into a folder of its own, by either writer: the save succeeds,
// and the folder holds the new file and nothing else.
TEST(FileReplacement, AFirstSaveIntoAFolderLeavesOnlyTheNewFile) {
  testsupport::TempConfigFolder folder("vq10-replace");
  const auto studies = Root(folder) / "studies";
  std::filesystem::create_directory(studies);
  ASSERT_TRUE(WriteFileReplacing((studies / "a.vqpx").string(), "a"));
  // The callback writes to the path it is handed, not to the target, and its true return lets the
  // replacement go ahead.
  ASSERT_TRUE(WriteFileReplacing((studies / "b.vqpx").string(), [](const std::string& temporaryPath) {
    std::ofstream(temporaryPath, std::ios::binary) << "b";
    return true;
  }));
  EXPECT_EQ(testsupport::ReadFileBytes(studies / "a.vqpx"), "a");
  EXPECT_EQ(testsupport::ReadFileBytes(studies / "b.vqpx"), "b");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(studies)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST(FileReplacement, FailuresLeaveTheOldFileAndNoTemporaryOne) {
  testsupport::TempConfigFolder folder("vq10-replace");
  const auto path = Root(folder) / "c.vqpx";
  const std::string old = "the good file";
  std::ofstream(path, std::ios::binary) << old;

  // The disk fills up midway through the new content.
  {
    // 64 bytes against 4096 makes the write fail partway. The enclosing braces lift the limit
    // before the checks and the writes that follow.
    FileSizeLimit limit(64);
    EXPECT_FALSE(WriteFileReplacing(path.string(), std::string(4096, 'x')));
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  EXPECT_EQ(CountOtherEntries(Root(folder), "c.vqpx"), 0);

  // The target's folder does not exist.
  EXPECT_FALSE(WriteFileReplacing((Root(folder) / "none" / "c.vqpx").string(), "x"));

  // The target is a folder: the rename fails after the write.
  std::filesystem::create_directory(Root(folder) / "d.vqpx");
  // The entry makes the folder non-empty, so a plain remove could not clear it out of the way
  // either.
  std::ofstream(Root(folder) / "d.vqpx" / "inside", std::ios::binary) << "i";
  EXPECT_FALSE(WriteFileReplacing((Root(folder) / "d.vqpx").string(), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(Root(folder) / "d.vqpx"));
  EXPECT_EQ(CountOtherEntries(Root(folder), "c.vqpx"), 1);  // the folder alone
}

TEST(FileReplacement, AWriterOfItsOwnReplacesTheFileOnlyWhenItAnswersTrue) {
  testsupport::TempConfigFolder folder("vq10-replace");
  const auto path = Root(folder) / "d.vq8";
  const std::string old = "the good file";
  std::ofstream(path, std::ios::binary) << old;
  // Builds a writer that leaves the given text in the temporary file and returns the given answer.
  // The inner lambda captures by value because the outer parameters are gone by the time it runs.
  auto writer = [](const std::string& text, bool answer) {
    return [text, answer](const std::string& temporary) {
      std::ofstream(temporary, std::ios::binary) << text;
      return answer;
    };
  };

  EXPECT_FALSE(WriteFileReplacing(path.string(), writer("half", false)));
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  // The exception must reach the caller, with the old file intact and the half-written temporary
  // one removed.
  EXPECT_THROW(WriteFileReplacing(path.string(),
                                  [](const std::string& temporary) -> bool {
                                    std::ofstream(temporary, std::ios::binary) << "half";
                                    throw std::runtime_error("stopped");
                                  }),
               std::runtime_error);
  EXPECT_EQ(testsupport::ReadFileBytes(path), old);
  EXPECT_EQ(CountOtherEntries(Root(folder), "d.vq8"), 0);

  // The temporary file lies beside the target.
  std::string temporaryPath;
  EXPECT_TRUE(WriteFileReplacing(path.string(), [&](const std::string& temporary) {
    // Keeps the path for the check below. Being in the same folder puts both files on one
    // filesystem, which a rename needs.
    temporaryPath = temporary;
    return writer("new", true)(temporary);
  }));
  EXPECT_EQ(std::filesystem::path(temporaryPath).parent_path(), Root(folder));
  EXPECT_EQ(testsupport::ReadFileBytes(path), "new");
  EXPECT_EQ(CountOtherEntries(Root(folder), "d.vq8"), 0);
}

TEST(FileReplacement, TheNewFileKeepsTheOldOnesPermissionBits) {
  namespace fs = std::filesystem;
  testsupport::TempConfigFolder folder("vq10-replace");
  const fs::perms ownerReadWriteGroupRead = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  // The second mode includes group write, which the common umask 022 takes away from newly created
  // files. A replacement that merely kept its creation mode would fail here.
  const fs::perms modes[] = {ownerReadWriteGroupRead,                                                     // 0640
                             ownerReadWriteGroupRead | fs::perms::others_read | fs::perms::group_write};  // 0664
  for (const fs::perms mode : modes) {
    const auto path = Root(folder) / "kept.vqpx";
    std::ofstream(path, std::ios::binary) << "old";
    // Sets exactly these bits, so the result does not depend on the umask in force when the file
    // was created.
    fs::permissions(path, mode, fs::perm_options::replace);
    ASSERT_TRUE(WriteFileReplacing(path.string(), "new"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
    // Starts from the file the first replacement made, so the bits must survive two replacements
    // in a row, one by each form of the function.
    ASSERT_TRUE(WriteFileReplacing(path.string(), [](const std::string& temporary) {
      std::ofstream(temporary, std::ios::binary) << "newer";
      return true;
    }));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "newer");
    // The next mode then starts with a newly created file rather than one carrying the earlier
    // bits.
    fs::remove(path);
  }
}
