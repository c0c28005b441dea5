/*
 * Runs the file device made by CreateFileIOSTL, and the disk streams, against real files in a
 * scratch folder, then checks the number and string encoding with memory streams. WriteFile
 * prepares input and testsupport::ReadFileBytes inspects output without going through the device,
 * so a writing error can't be hidden by a matching reading error. Failures come in two forms: an
 * ordinary failed open returns false, while other errors throw XFileError, which CodeOf turns into
 * a number to compare. A stream or device is closed before its file is read back, because buffered
 * bytes may not be on disk until then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "document/binary/FileIO.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoDiskStream.h"
#include "testsupport/FileContents.h"

namespace {

// A fresh temporary folder per test, removed afterwards.
class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so tests of this fixture running at the same
    // time in separate processes don't delete each other's files.
    m_folder = std::filesystem::temp_directory_path() /
               ("vq10_fileio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run may have left; a folder that doesn't exist is no error here.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before a test opens it. Binary mode keeps line ends as given, and earlier contents
    // are replaced.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::filesystem::path m_folder;
};

// Returns 0 when nothing is thrown, so a test that expects a negative code also fails if the call
// succeeds. Exceptions of other types pass through and fail the test.
int CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const XFileError& e) {
    return e.GetCode();
  }
  return 0;
}

TEST_F(FileIOTest, OpeningMissingAndExistingFiles) {
  const std::string path = PathOf("new.bin");
  auto device = CreateFileIOSTL();
  // A missing file is reported by the return value; an exception here would fail the test.
  EXPECT_FALSE(device->Open(path, true, false));
  ASSERT_TRUE(device->Open(path, false, true));
  EXPECT_EQ(device->GetSize(), 0);
  EXPECT_FALSE(device->Open(path, false, true));  // already open
  device->Close();
  EXPECT_TRUE(std::filesystem::exists(path));

  WriteFile(path, std::string(100, 'x'));
  ASSERT_TRUE(device->Open(path, true, false));
  EXPECT_EQ(device->GetSize(), 100);
  EXPECT_EQ(device->Tell(), 0);
  device->Close();

  EXPECT_FALSE(device->Open(m_folder.string(), true, false));
  EXPECT_FALSE(device->Open(std::string(), true, false));
}

TEST_F(FileIOTest, ShortReadIsAReadErrorAndAnUnopenedDeviceIsNotOpen) {
  const std::string path = PathOf("short.bin");
  WriteFile(path, "0123456789");
  auto device = CreateFileIOSTL();
  char buffer[10];
  EXPECT_EQ(CodeOf([&] { device->Read(buffer, 1); }), -2);
  EXPECT_EQ(CodeOf([&] { device->Write(buffer, 1); }), -2);
  EXPECT_EQ(CodeOf([&] { device->Seek(0); }), -2);
  EXPECT_EQ(CodeOf([&] { device->Tell(); }), -2);
  try {
    device->Tell();
  } catch (const XFileError& e) {
    EXPECT_STREQ(e.what(), "File not open.");
  }

  ASSERT_TRUE(device->Open(path, true, false));
  // Four of the ten bytes remain after offset 6. The request for ten must throw instead of
  // returning 4, unlike MemoryIO, which returns the short count.
  EXPECT_EQ(device->Seek(6), 6);
  try {
    device->Read(buffer, 10);
    FAIL() << "a read past the end";
  } catch (const XFileError& e) {
    EXPECT_EQ(e.GetCode(), -10);
    EXPECT_STREQ(e.what(), "File read error.");
  }
  // The device is still usable.
  EXPECT_EQ(device->Seek(2), 2);
  // The failed read must leave no lasting error state behind: after the seek, offsets 2 to 4 are
  // read normally.
  EXPECT_EQ(device->Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "234");
}

TEST_F(FileIOTest, WritingCutsTheFileAndAnAppendingNameKeepsIt) {
  const std::string path = PathOf("out.txt");
  WriteFile(path, "old bytes");
  auto device = CreateFileIOSTL();
  ASSERT_TRUE(device->Open(path, false, true));
  device->Write("abc", 3);
  device->Close();
  EXPECT_EQ(testsupport::ReadFileBytes(path), "abc");

  // The ">>" prefix is taken off the name and selects appending. The size of 3 shows that "abc"
  // survived the open, and the next write lands behind it without a seek, giving 5 bytes.
  ASSERT_TRUE(device->Open(OoFileName(">>" + path), false, true));
  EXPECT_EQ(device->GetSize(), 3);
  device->Write("de", 2);
  device->Close();
  EXPECT_EQ(testsupport::ReadFileBytes(path), "abcde");
}

TEST_F(FileIOTest, NamesOfTheLastOpen) {
  auto device = CreateFileIOSTL();
  // The names are kept even though the open fails. The file name is what follows the last
  // backslash, on platforms with another path separator too.
  EXPECT_FALSE(device->Open(OoFileName("C:\\data\\run.txt"), true, false));
  EXPECT_EQ(device->GetFileName(), "run.txt");
  EXPECT_EQ(device->GetPathName(), "C:\\data\\run.txt");
}

TEST_F(FileIOTest, AFailedCloseOfAWriterIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto device = CreateFileIOSTL();
  ASSERT_TRUE(device->Open(OoFileName("/dev/full"), false, true));
  // Linux's /dev/full refuses data for lack of space, but three bytes stay in a buffer, so Write
  // succeeds and the failure appears only when Close flushes them.
  device->Write("abc", 3);
  EXPECT_EQ(CodeOf([&] { device->Close(); }), -4);
  EXPECT_EQ(GetFileErrorText(-4), "Couldn't close file.");
}

TEST_F(FileIOTest, FilesOf2GiBAreRefused) {
  const std::string path = PathOf("huge.bin");
  WriteFile(path, "");
  // 2^31 = 2,147,483,648 bytes is one more than a signed 32-bit integer can hold. Unlike a missing
  // file, this size is reported by an exception, and the device must not stay open afterwards.
  std::filesystem::resize_file(path, std::uintmax_t{1} << 31);  // sparse
  auto device = CreateFileIOSTL();
  EXPECT_EQ(CodeOf([&] { device->Open(path, true, false); }), -11);
  EXPECT_FALSE(device->IsOpen());
}

TEST_F(FileIOTest, DiskStreamWritesTextAppendsAndPatchesInPlace) {
  const std::string path = PathOf("stream.txt");
  {
    OoDiskStream stream(path);
    ASSERT_TRUE(stream.OpenForWrite());
    EXPECT_FALSE(stream.OpenForWrite());
    stream.WriteString("a\nb");
    EXPECT_TRUE(stream.Close());
  }
  // The stream is in text mode, so the newline becomes two bytes: three characters give a file of
  // four bytes.
  EXPECT_EQ(testsupport::ReadFileBytes(path), "a\r\nb");
  {
    OoDiskStream stream(">>" + path);
    EXPECT_EQ(stream.GetPathName(), path);
    ASSERT_TRUE(stream.OpenForWrite());
    stream.WriteString("c");
    stream.Close();
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), "a\r\nbc");

  // A binary write of three buffers, then two bytes patched near the start.
  const std::string data = PathOf("patch.bin");
  {
    OoDataStream stream(data);
    ASSERT_TRUE(stream.Open(kStreamWrite | kStreamBinary));
    const std::string block(2500, 'z');
    stream.PutBytes(block.data(), 2500);
    // Moving back must first put the pending bytes in their place. The later move to 2500, the end
    // of the block, makes the "!" extend the file to 2501 bytes instead of following "XY".
    stream.SetPosition(5);
    stream.PutBytes("XY", 2);
    stream.SetPosition(2500);
    stream.PutBytes("!", 1);
    stream.Close();
  }
  std::string expected(2500, 'z');
  expected.replace(5, 2, "XY");
  expected += '!';
  EXPECT_EQ(testsupport::ReadFileBytes(data), expected);

  OoDataStream reader(data);
  ASSERT_TRUE(reader.Open(kStreamBinary));
  reader.SetPosition(2499);
  EXPECT_EQ(reader.ReadChar(), 'z');
  EXPECT_EQ(reader.ReadChar(), '!');
  EXPECT_EQ(reader.ReadChar(), -1);
}

TEST(OoStreamBinaryTest, NumbersAndStringsRoundTrip) {
  OoMemoryStream stream;
  ASSERT_TRUE(stream.Open(kStreamWrite | kStreamBinary));
  stream.WriteInt(-2);
  stream.WriteDouble(1.0);
  stream.WriteString(std::string("ab\0c", 4));
  auto block = stream.Detach();
  ASSERT_TRUE(block.has_value());
  // -2 as 32-bit two's complement; 1.0 is 0x3FF0000000000000.
  const std::string expected(
      "\xFE\xFF\xFF\xFF"
      "\0\0\0\0\0\0\xF0\x3F"
      "\x04\0ab\0c",
      18);
  // Only 18 bytes are compared, 4 + 8 + (2 + 4), since the detached block may be longer. The
  // string's length of 4 is stored as 16 bits, low byte first.
  EXPECT_EQ(std::string(block->begin(), block->begin() + 18), expected);

  OoMemoryStream reader(expected);
  ASSERT_TRUE(reader.Open(kStreamBinary));
  std::int32_t i = 0;
  double x = 0;
  std::string text;
  EXPECT_TRUE(reader.ReadInt32(i));
  EXPECT_EQ(i, -2);
  EXPECT_TRUE(reader.ReadDouble(x));
  EXPECT_EQ(x, 1.0);
  EXPECT_TRUE(reader.ReadString(text));
  EXPECT_EQ(text, "ab");  // cut at the NUL
  // Running out of data makes a number read return false, whereas a bad string length throws, as
  // the next test shows.
  EXPECT_FALSE(reader.ReadDouble(x));
}

TEST(OoStreamBinaryTest, StringLengthsOutOfRange) {
  OoMemoryStream writer;
  ASSERT_TRUE(writer.Open(kStreamWrite | kStreamBinary));
  // 32,767 is the largest length a signed 16-bit field holds; one character more is refused on
  // writing, so no negative length gets into the data.
  EXPECT_NO_THROW(writer.WriteString(std::string(32767, 'a')));
  EXPECT_THROW(writer.WriteString(std::string(32768, 'a')), std::length_error);

  // A length of 0x8000 reads as negative.
  OoMemoryStream reader(std::string("\x00\x80xyz", 5));
  ASSERT_TRUE(reader.Open(kStreamBinary));
  std::string text;
  EXPECT_EQ(CodeOf([&] { reader.ReadString(text); }), -10);
}

TEST(OoStreamBinaryTest, TextIntegersAreDecimal) {
  OoMemoryStream stream;
  ASSERT_TRUE(stream.Open(kStreamWrite));
  stream.WriteInt(-12);
  stream.WriteChar('\n');
  auto block = stream.Detach();
  ASSERT_TRUE(block.has_value());
  // Without kStreamBinary the number is written as digits. Five characters, counting the expanded
  // line end, are followed by the zero byte that Detach leaves after the data.
  EXPECT_EQ(std::string(block->begin(), block->begin() + 6), std::string("-12\r\n\0", 6));
}

}  // namespace
