// The program update without windows: the digest, the reply, the notes'
// formatting, the offline mirror (a file:// base address), the refused
// plain-http transfers and the time-out of a server that never answers.
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/process/ScopedEnv.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/update/Md5Digest.h"
#include "ui/shell/update/OoProgramUpdateDialog.h"
#include "ui/shell/update/ProgramUpdate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = boost::filesystem;
using testsupport::MessageBoxRecorder;
using testsupport::RecordingProgress;
using testsupport::ScopedEnv;
using testsupport::ScopedPreference;
using testsupport::TempConfigFolder;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path.string(), std::ios::binary);
  file << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path.string(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Expected digests: md5sum of the same bytes.
TEST(Md5DigestTest, TextsAndFilesOfEveryBlockEnding) {
  EXPECT_EQ(ComputeTextMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  std::string digits;
  for (int i = 0; i < 8; ++i) digits += "1234567890";
  EXPECT_EQ(ComputeTextMd5(digits), "57edf4a22be3c955ac49da2e2107b67a");

  TempConfigFolder folder("vq10-md5");
  const struct {
    std::size_t length;
    const char* digest;  // head -c N /dev/zero | tr '\0' a | md5sum
  } files[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
      {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
      {65, "c743a45e0d2e6a95cb859adae0248435"}, {200000, "561b1994f6baacd6e5eaf4baaa12849f"},
  };
  for (const auto& f : files) {
    const fs::path path = folder.Root() / ("a" + std::to_string(f.length));
    WriteFile(path, std::string(f.length, 'a'));
    testing::internal::CaptureStdout();
    EXPECT_EQ(ComputeFileMd5(path.string()), f.digest) << f.length;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reading file of size: " + std::to_string(f.length) + "\n");
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(ComputeFileMd5((folder.Root() / "missing").string()), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ProgramUpdateTest, RepliesRead) {
  const struct {
    const char* reply;
    UpdateInfo expected;
  } cases[] = {
      // Two x64 assets: the first; the digest line in any case; a size that
      // fits a signed 32-bit value.
      {R"({"name":"10.0.8","body":"Notes\nX64 MD5:AbC1\nmore","assets":[
          {"name":"src.tar","browser_download_url":"https://h/src.tar","size":5},
          {"name":"vq10-x64.deb","browser_download_url":"https://h/a.deb","size":2147483647},
          {"name":"vq10-x64-2.deb","browser_download_url":"https://h/b.deb","size":7}]})",
       {"https://h/a.deb", "AbC1", "Notes\nX64 MD5:AbC1\nmore", "10.0.8", 2147483647u, ""}},
      // 3000000000 is beyond a signed 32-bit value, -5 names no size.
      {R"({"name":"n","body":"b","assets":[{"name":"x64","browser_download_url":"u","size":3000000000}]})",
       {"u", "", "b", "n", 0, ""}},
      {R"({"name":"n","body":"b","assets":[{"name":"x64","browser_download_url":"u","size":-5}]})",
       {"u", "", "b", "n", 0, ""}},
      // The tag is matched as written in asset names; "x64" inside a word of
      // the notes is no digest line without one blank before "md5:".
      {R"({"name":"n","body":"x64  md5:ab\nx64\tmd5:cd_9","assets":[{"name":"X64"}]})",
       {"", "cd_9", "x64  md5:ab\nx64\tmd5:cd_9", "n", 0, ""}},
      // A pre-release is no release; types that do not count are not given.
      {R"({"name":"n","body":"b","prerelease":true,"assets":[]})", {}},
      {R"({"name":7,"body":["b"],"prerelease":"true","assets":{"name":"x64"}})", {}},
      {"not json", {}},
      {"[1,2]", {}},
  };
  for (const auto& c : cases) {
    const UpdateInfo info = ParseUpdateReply(c.reply);
    EXPECT_EQ(info.downloadUrl, c.expected.downloadUrl) << c.reply;
    EXPECT_EQ(info.digest, c.expected.digest) << c.reply;
    EXPECT_EQ(info.notes, c.expected.notes) << c.reply;
    EXPECT_EQ(info.releaseName, c.expected.releaseName) << c.reply;
    EXPECT_EQ(info.size, c.expected.size) << c.reply;
  }
  EXPECT_EQ(GetUrlFileName("h/a/b.msi"), "b.msi");
  EXPECT_EQ(GetUrlFileName("x"), "x");
  EXPECT_EQ(GetUrlFileName("h/"), "");
  EXPECT_EQ(UpdateQueryAddress("https://h/"), "https://h/update.php?maj=10&min=0&rev=7&int=0&prod=vq");
}

TEST(ProgramUpdateTest, NotesLinesBecomeRuns) {
  using R = OoNotesRun;
  EXPECT_EQ(AppendNotesLine("# Big\r", 9), (std::vector<R>{{"Big\n", true, 19, ""}}));
  EXPECT_EQ(AppendNotesLine("##  Middle", 9), (std::vector<R>{{"Middle\n", true, 14, ""}}));
  EXPECT_EQ(AppendNotesLine("#### Same", 9), (std::vector<R>{{"Same\n", true, 9, ""}}));
  EXPECT_EQ(AppendNotesLine("", 9), std::vector<R>{});
  EXPECT_EQ(AppendNotesLine("\r", 9), (std::vector<R>{{"\n", false, 9, ""}}));
  // Only the first link of a line; the address is not shown.
  EXPECT_EQ(AppendNotesLine("See [the notes](https://h/n) and [more](https://h/m).", 9),
            (std::vector<R>{{"See ", false, 9, ""},
                            {"the notes", false, 9, "https://h/n"},
                            {" and [more](https://h/m).\n", false, 9, ""}}));
  // A link text with a full stop is no link.
  EXPECT_EQ(AppendNotesLine("[v1.2](https://h)", 9), (std::vector<R>{{"[v1.2](https://h)\n", false, 9, ""}}));
  EXPECT_EQ(AppendNotesLine("## [Download](https://h/d)", 9),
            (std::vector<R>{{"Download", true, 14, "https://h/d"}, {"\n", true, 14, ""}}));
  EXPECT_EQ(NotesRuns("a\r\n\r\nb", 9).size(), 3u);

  EXPECT_TRUE(IsOpenableNotesLink("https://h/x"));
  EXPECT_TRUE(IsOpenableNotesLink("HTTP://h/x"));
  EXPECT_FALSE(IsOpenableNotesLink("file:///etc/passwd"));
  EXPECT_FALSE(IsOpenableNotesLink("javascript:alert(1)"));
  EXPECT_FALSE(IsOpenableNotesLink("https:"));
}

// A listening loopback socket that never accepts: whether anyone connected.
class LoopbackListener {
 public:
  LoopbackListener() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_socket, 4);
    socklen_t length = sizeof address;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    fcntl(m_socket, F_SETFL, O_NONBLOCK);
  }
  ~LoopbackListener() { close(m_socket); }
  int Port() const { return m_port; }
  bool SawConnection() {
    const int client = accept(m_socket, nullptr, nullptr);
    if (client < 0) return false;
    close(client);
    return true;
  }

 private:
  int m_socket = -1;
  int m_port = 0;
};

// An offline mirror in a temporary folder: "update.php" (the reply) and the
// installer beside it; the user's cache folder in the same place.
class UpdateMirrorTest : public testing::Test {
 protected:
  static constexpr const char* kInstaller = "mirror installer bytes\n";
  static constexpr const char* kDigest = "e807d2cdcb3639574475fa7d05d98fa1";  // printf '...' | md5sum

  UpdateMirrorTest()
      : m_cache("XDG_CACHE_HOME", (m_folder.Root() / "cache").c_str()),
        m_base(GetCustDataPrefs(), OoCustDataPrefs::kUpdateServiceAddress, OoValue(MirrorBase())),
        m_last(GetCustDataPrefs(), OoCustDataPrefs::kLastUpdateVersion, OoValue(std::string())),
        m_checked(GetCustDataPrefs(), OoCustDataPrefs::kLastCheckedForUpdates, OoValue(0)),
        m_interval(GetCustDataPrefs(), OoCustDataPrefs::kCheckForUpdates, OoValue(86400)),
        m_timeout(GetCustDataPrefs(), OoCustDataPrefs::kUpdateTimeoutSeconds, OoValue(20)) {
    fs::create_directories(Mirror());
    WriteFile(Mirror() / "vq10-x64.tar", kInstaller);
    WriteReply("file://" + (Mirror() / "vq10-x64.tar").string(), kDigest);
    OoUpdateEntries entries;
    entries.showDialog = [this](const std::string& notes, bool canInstall) {
      dialogs.push_back(notes);
      installable.push_back(canInstall);
      return dialogAnswer;
    };
    entries.makeProgress = [this]() -> std::unique_ptr<OoTaskProgress> {
      ++progressMade;
      return std::make_unique<RecordingProgress>(cancelAfter);
    };
    entries.showFolder = [this](const std::string& folder) {
      shownFolders.push_back(folder);
      return true;
    };
    entries.saveModified = [] { return true; };
    entries.exitProgram = [this] { ++exits; };
    m_previous = SetUpdateEntries(std::move(entries));
  }
  ~UpdateMirrorTest() override { SetUpdateEntries(std::move(m_previous)); }

  fs::path Mirror() const { return m_folder.Root() / "mirror"; }
  std::string MirrorBase() const { return "file://" + Mirror().string() + "/"; }
  fs::path Downloaded() const { return m_folder.Root() / "cache" / "vq10" / "updates" / "vq10-x64.tar"; }

  void WriteReply(const std::string& url, const std::string& digest, const std::string& name = "10.0.8") {
    WriteFile(Mirror() / "update.php", R"({"name":")" + name + R"(","body":"# New\nx64 md5:)" + digest +
                                           R"(\n","assets":[{"name":"vq10-x64.tar","browser_download_url":")" + url +
                                           R"(","size":23}]})");
  }

  // Runs the check with the console output caught.
  void Check(bool silent) {
    testing::internal::CaptureStdout();
    CheckForUpdates(silent);
    console = testing::internal::GetCapturedStdout();
  }

  TempConfigFolder m_folder{"vq10-update"};
  ScopedEnv m_cache;
  ScopedPreference m_base, m_last, m_checked, m_interval, m_timeout;
  OoUpdateEntries m_previous;
  MessageBoxRecorder boxes;

 public:
  int dialogAnswer = 1;
  int cancelAfter = -1;
  std::vector<std::string> dialogs;
  std::vector<bool> installable;
  int progressMade = 0;
  std::vector<std::string> shownFolders;
  int exits = 0;
  std::string console;
};

TEST_F(UpdateMirrorTest, ASilentCheckOffersAReleaseOnceTheCommandAgain) {
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kLastUpdateVersion, OoValue(std::string("10.0.8")));
  dialogAnswer = 2;  // Later
  Check(true);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_GT(GetCustDataPrefs().GetInt(OoCustDataPrefs::kLastCheckedForUpdates), 1700000000);
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kLastUpdateVersion), "10.0.8");
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kCheckForUpdates), 86400);

  Check(false);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], "# New\r\nx64 md5:e807d2cdcb3639574475fa7d05d98fa1\r\n");
  EXPECT_TRUE(installable[0]);
  EXPECT_EQ(progressMade, 0);
  EXPECT_FALSE(fs::exists(Downloaded()));

  // A release not offered yet: the silent check shows it and remembers it.
  WriteReply("file://" + (Mirror() / "vq10-x64.tar").string(), kDigest, "10.0.9");
  Check(true);
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(GetCustDataPrefs().GetText(OoCustDataPrefs::kLastUpdateVersion), "10.0.9");
}

TEST_F(UpdateMirrorTest, AGoodDownloadIsCheckedAndItsFolderShown) {
  Check(false);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(ReadFile(Downloaded()), kInstaller);
  EXPECT_EQ(shownFolders, std::vector<std::string>{Downloaded().parent_path().string()});
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_NE(console.find("Saving update to \"" + Downloaded().string() + "\""), std::string::npos) << console;
  // Nothing executable was made, and the folder is the user's alone.
  struct stat file {};
  ASSERT_EQ(stat(Downloaded().c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0111, 0u);
  struct stat folder {};
  ASSERT_EQ(stat(Downloaded().parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // Again: the file already matches, so nothing is transferred.
  progressMade = 0;
  Check(false);
  EXPECT_EQ(progressMade, 0);
  EXPECT_NE(console.find("File already exists, skipping download."), std::string::npos) << console;
  EXPECT_EQ(shownFolders.size(), 2u);
  EXPECT_EQ(exits, 2);
}

TEST_F(UpdateMirrorTest, ADigestThatDiffersIsReportedAndNothingShown) {
  WriteReply("file://" + (Mirror() / "vq10-x64.tar").string(), "0123456789abcdef0123456789abcdef");
  Check(false);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed});
  EXPECT_EQ(boxes.Texts()[0], std::string("MD5 mismatch! Expected 0123456789abcdef0123456789abcdef but was ") +
                                  kDigest + ". File download may have been interrupted or corrupted.");
  EXPECT_TRUE(shownFolders.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(UpdateMirrorTest, NotesWithoutADigestOfferNothingToInstall) {
  WriteReply("file://" + (Mirror() / "vq10-x64.tar").string(), "");
  Check(false);
  ASSERT_EQ(installable.size(), 1u);
  EXPECT_FALSE(installable[0]);
  EXPECT_EQ(progressMade, 0);
  EXPECT_EQ(exits, 0);
}

TEST_F(UpdateMirrorTest, CancelStopsTheTransfer) {
  // The installer comes through a pipe, slowly, so that the transfer is
  // still running when the progress display is asked.
  const fs::path pipe = Mirror() / "slow-x64.tar";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  WriteReply("file://" + pipe.string(), kDigest);
  std::signal(SIGPIPE, SIG_IGN);
  std::thread writer([&pipe] {
    const int out = open(pipe.c_str(), O_WRONLY);
    if (out < 0) return;
    const std::string piece(1024, 'x');
    for (int i = 0; i < 40; ++i) {
      if (write(out, piece.data(), piece.size()) < 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    close(out);
  });
  cancelAfter = 0;
  Check(false);
  writer.join();
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed});
  EXPECT_EQ(boxes.Texts()[0], "Download cancelled.");
  EXPECT_EQ(progressMade, 1);
  EXPECT_TRUE(shownFolders.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(UpdateMirrorTest, PlainHttpIsNeverTransferred) {
  LoopbackListener listener;
  const std::string http = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/";
  // An installer named over http by the mirror's reply.
  WriteReply(http + "vq10-x64.tar", kDigest);
  Check(false);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed});
  EXPECT_EQ(boxes.Texts()[0].rfind("Download failed: ", 0), 0u) << boxes.Texts()[0];
  EXPECT_FALSE(listener.SawConnection());
  EXPECT_EQ(exits, 0);

  // The service itself over http.
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(http));
  testing::internal::CaptureStdout();
  const UpdateInfo info = FetchUpdateInfo(false);
  const std::string console = testing::internal::GetCapturedStdout();
  UpdateInfo refused;
  refused.failure = "Unsupported protocol";
  EXPECT_EQ(info, refused);
  EXPECT_NE(console.find("Update check failed: Unsupported protocol"), std::string::npos) << console;
  EXPECT_FALSE(listener.SawConnection());
}

TEST_F(UpdateMirrorTest, AServerThatNeverAnswersTimesOut) {
  LoopbackListener listener;  // the handshake completes in the kernel; no reply ever comes
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress,
                              OoValue("https://127.0.0.1:" + std::to_string(listener.Port()) + "/"));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateTimeoutSeconds, OoValue(1));
  Check(false);
  EXPECT_NE(console.find("Update check failed: Timeout was reached"), std::string::npos) << console;
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The check for updates failed: Timeout was reached."});
  EXPECT_TRUE(dialogs.empty());
}

// A query that fails says that the check failed and why, in the box of the
// command and never as "no update"; the start-up check shows nothing. Each
// reply of the mirror stands for one way of failing.
TEST_F(UpdateMirrorTest, AFailedQueryNamesWhyAndIsNoNoUpdate) {
  const struct {
    const char* base;   // the service's address; empty: the mirror
    const char* reply;  // the mirror's reply; null: none written
    const char* shown;
  } cases[] = {
      // Nothing listens on the loopback's port 1.
      {"https://127.0.0.1:1/", nullptr, "The check for updates failed: Couldn't connect to server."},
      {"", "<html>Service unavailable</html>",
       "The check for updates failed: the update service's answer could not be read."},
      {"", "", "The check for updates failed: the update service's answer could not be read."},
  };
  for (const auto& c : cases) {
    fs::remove(Mirror() / "update.php");
    if (c.reply != nullptr) WriteFile(Mirror() / "update.php", c.reply);
    if (*c.base != '\0')
      GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(std::string(c.base)));
    boxes.Clear();
    Check(false);
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgUpdateFailed}) << c.shown;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.shown});
    EXPECT_EQ(console.find("No updates available"), std::string::npos) << console;
    boxes.Clear();
    Check(true);
    EXPECT_TRUE(boxes.Ids().empty()) << c.shown;
    EXPECT_TRUE(dialogs.empty());
    GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(MirrorBase()));
  }
  // A file the mirror lacks fails as such.
  fs::remove(Mirror() / "update.php");
  Check(false);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The check for updates failed: Couldn't read a file:// file."});
}

// Without a service address nothing is asked: the command says that no
// update service is set, the start-up check is not due whatever the time,
// and the time of the last check stays.
TEST_F(UpdateMirrorTest, WithoutAnAddressNothingIsAsked) {
  int fetched = 0;
  OoUpdateEntries counting = SetUpdateEntries({});
  const OoUpdateEntries mirror = counting;
  counting.fetch = [&fetched](bool) {
    ++fetched;
    return UpdateInfo{};
  };
  SetUpdateEntries(counting);
  for (const char* address : {"", "   "}) {
    GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(std::string(address)));
    EXPECT_FALSE(IsUpdateServiceSet());
    EXPECT_FALSE(IsStartupUpdateCheckDue(2000000000));
    boxes.Clear();
    Check(false);
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgNoUpdateService});
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "No update service is set, so updates cannot be checked. An administrator can set the "
                                 "service's address as UpdateServiceAddress in the customerData preferences."});
    Check(true);
    EXPECT_EQ(boxes.Ids().size(), 1u);
  }
  EXPECT_EQ(fetched, 0);
  EXPECT_EQ(GetCustDataPrefs().GetInt(OoCustDataPrefs::kLastCheckedForUpdates), 0);
  // With an address the day's interval applies: due a day and a second after
  // the last check, not a day after it.
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kUpdateServiceAddress, OoValue(MirrorBase()));
  GetCustDataPrefs().SetValue(OoCustDataPrefs::kLastCheckedForUpdates, OoValue(1700000000));
  EXPECT_TRUE(IsUpdateServiceSet());
  EXPECT_FALSE(IsStartupUpdateCheckDue(1700000000 + 86400));
  EXPECT_TRUE(IsStartupUpdateCheckDue(1700000000 + 86401));
  Check(true);
  EXPECT_EQ(fetched, 1);
  SetUpdateEntries(mirror);
}

}  // namespace
