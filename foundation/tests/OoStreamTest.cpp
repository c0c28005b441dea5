#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/DeviceIO.h"
#include "document/binary/MemoryIO.h"
#include "foundation/io/OoStream.h"
#include "foundation/tests/CommaLocale.h"

namespace {

std::string ReadAll(OoStream& stream) {
  std::string out;
  for (int c = stream.ReadChar(); c != -1; c = stream.ReadChar()) out.push_back(static_cast<char>(c));
  return out;
}

TEST(OoStreamTest, TextModeFoldsCrLfKeepsLoneCrAndStopsAtNul) {
  OoMemoryStream stream(std::string("ab\r\ncd\re\0zz", 11));
  ASSERT_TRUE(stream.Open(0));
  EXPECT_EQ(ReadAll(stream), "ab\ncd\re");
  // The NUL stays where it is: every later read ends there again.
  EXPECT_EQ(stream.ReadChar(), -1);
  EXPECT_FALSE(stream.AtEnd());
  stream.Close();

  ASSERT_TRUE(stream.Open(kStreamBinary));
  EXPECT_EQ(ReadAll(stream), std::string("ab\r\ncd\re\0zz", 11));
  EXPECT_TRUE(stream.AtEnd());
}

TEST(OoStreamTest, OpenTwiceFailsAndCloseAllowsReopening) {
  OoMemoryStream stream(std::string("x"));
  EXPECT_TRUE(stream.Open(0));
  EXPECT_FALSE(stream.Open(0));
  EXPECT_TRUE(stream.Close());
  EXPECT_TRUE(stream.Open(0));
  EXPECT_EQ(stream.ReadChar(), 'x');
  EXPECT_EQ(stream.ReadChar(), -1);
}

TEST(OoStreamTest, EmptyDataIsAtItsEndAtOnce) {
  OoMemoryStream stream(std::string{});
  ASSERT_TRUE(stream.Open(0));
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadChar(), -1);
  char bytes[4];
  EXPECT_EQ(stream.GetBytes(bytes, 4), 0);
}

TEST(OoStreamTest, UngetAndPositionAcrossBufferRefills) {
  // Three buffers of 4 bytes.
  OoMemoryStream stream(std::string("0123456789"));
  ASSERT_TRUE(stream.Open(0, 4));
  EXPECT_EQ(ReadAll(stream), "0123456789");
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadChar(), -1);

  stream.SetPosition(4);
  EXPECT_EQ(stream.ReadChar(), '4');
  stream.SetPosition(3);
  EXPECT_EQ(stream.ReadChar(), '3');
  EXPECT_EQ(stream.ReadChar(), '4');
  EXPECT_EQ(stream.Unget(), 0);
  EXPECT_EQ(stream.Unget(), 0);  // back over a buffer boundary
  EXPECT_EQ(stream.ReadChar(), '3');

  // Moving to the end and back must not reread stale buffer bytes.
  stream.SetPosition(10);
  EXPECT_EQ(stream.ReadChar(), -1);
  stream.SetPosition(0);
  EXPECT_EQ(stream.Unget(), -1);
  EXPECT_EQ(stream.PeekChar(), '0');
  EXPECT_EQ(stream.ReadChar(), '0');
}

TEST(OoStreamTest, ReadIntWithSeparators) {
  struct Case {
    std::string text;
    int separator;
    std::vector<int> values;  // read until the first failure
  };
  const std::vector<Case> cases{
      {"12,34", OoStream::kSeparatorList, {12, 34}}, {"12abc\t7", OoStream::kSeparatorTab, {12, 7}},
      {" -5 6", OoStream::kSeparatorNone, {-5, 6}},  {"-x", OoStream::kSeparatorNone, {}},
      {"+3", OoStream::kSeparatorNone, {}},          {",4", OoStream::kSeparatorList, {}},
  };
  for (const Case& c : cases) {
    OoMemoryStream stream(c.text);
    stream.SetSeparator(c.separator);
    ASSERT_TRUE(stream.Open(0));
    std::vector<int> got;
    std::int32_t value = 99;
    while (stream.ReadInt(value)) got.push_back(value);
    EXPECT_EQ(value, 0) << c.text;
    EXPECT_EQ(got, c.values) << c.text;
  }
}

TEST(OoStreamTest, EmptySeparatorLeavesTheNextCharacter) {
  OoMemoryStream stream(std::string("42;X"));
  stream.SetSeparatorText("");
  stream.SetWhitespace(" \t\n");
  ASSERT_TRUE(stream.Open(0));
  std::int32_t value = 0;
  ASSERT_TRUE(stream.ReadInt32(value));
  EXPECT_EQ(value, 42);
  EXPECT_EQ(stream.ReadChar(), ';');
}

TEST(OoStreamTest, ListSeparatorFollowsTheDecimalPoint) {
  OoMemoryStream stream;
  stream.SetSeparator(OoStream::kSeparatorList);
  EXPECT_EQ(stream.GetSeparator(), ",");
  {
    ScopedGlobalNumpunct comma(new CommaNumpunct);
    stream.SetSeparator(OoStream::kSeparatorList);
    EXPECT_EQ(stream.GetSeparator(), ";");
  }
  stream.SetSeparator(OoStream::kSeparatorTab);
  EXPECT_EQ(stream.GetSeparator(), "\t");
  stream.SetSeparator(OoStream::kSeparatorLine);
  EXPECT_EQ(stream.GetSeparator(), "\n");
  stream.SetSeparator(9);
  EXPECT_EQ(stream.GetSeparator(), "\n");
  stream.SetSeparator(OoStream::kSeparatorNone);
  EXPECT_EQ(stream.GetSeparator(), "");
}

TEST(OoStreamTest, ReadLineWithoutFinalLineEnd) {
  OoMemoryStream stream(std::string("one\r\ntwo"));
  ASSERT_TRUE(stream.Open(0));
  std::string line;
  EXPECT_TRUE(stream.ReadLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(stream.ReadLine(line));
  EXPECT_EQ(line, "two");
}

TEST(OoStreamTest, WrittenTextGetsCrLfAndAZeroTail) {
  OoMemoryStream stream;
  ASSERT_TRUE(stream.Open(kStreamWrite, 16));
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line\n";
  stream.WriteString(text);
  auto block = stream.Detach();
  ASSERT_TRUE(block.has_value());
  ASSERT_GT(block->size(), 1800u);
  EXPECT_EQ(std::string(block->begin(), block->begin() + 7), "line\r\nl");
  EXPECT_EQ((*block)[1800], 0);
  EXPECT_EQ(std::string(block->begin() + 1794, block->begin() + 1800), "line\r\n");

  // Read back in text mode: the line ends fold again.
  OoMemoryStream reader(*block);
  ASSERT_TRUE(reader.Open(0));
  EXPECT_EQ(ReadAll(reader), text);
}

TEST(OoStreamTest, WrittenTextsLongerThanTheBufferAndBareLineEnds) {
  // A 16-byte buffer: runs that fit go in whole, longer ones and those that
  // meet a full buffer go character by character; every line end becomes
  // CR LF either way. Each case is written in the pieces listed.
  struct Case {
    std::vector<std::string> pieces;
    std::string written;
  };
  const Case cases[] = {
      {{""}, ""},
      {{"\n\n"}, "\r\n\r\n"},
      {{"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrstuvwxyz"},
      {{"ab\ncdefghijklmnopqrstu\n\nv"}, "ab\r\ncdefghijklmnopqrstu\r\n\r\nv"},
      {{"0123456789abcd", "ef\n", "gh"}, "0123456789abcdef\r\ngh"},
  };
  for (const Case& c : cases) {
    OoMemoryStream stream;
    ASSERT_TRUE(stream.Open(kStreamWrite, 16));
    for (const std::string& piece : c.pieces) stream.WriteString(piece);
    EXPECT_EQ(stream.GetSize(), c.written.size()) << c.written;
    auto block = stream.Detach();
    ASSERT_TRUE(block.has_value());
    ASSERT_GE(block->size(), c.written.size());
    EXPECT_EQ(std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(c.written.size())), c.written);
  }
}

TEST(OoStreamTest, BinaryStringHasALengthPrefix) {
  OoMemoryStream stream;
  ASSERT_TRUE(stream.Open(kStreamWrite | kStreamBinary));
  stream.WriteString("a\nb");
  auto block = stream.Detach();
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(std::string(block->begin(), block->begin() + 5), std::string("\3\0a\nb", 5));
}

TEST(OoStreamTest, AReadingBufferHoldsAtMostTheDataAndShowsWhatItHolds) {
  // 3,000 bytes: byte i is i mod 251.
  std::string data(3000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);

  OoMemoryStream whole(data);
  ASSERT_TRUE(whole.Open(kStreamBinary, OoStream::kWholeDataCapacity));
  // One fill holds the whole data: any range inside it is shown, one that
  // runs past its end is not.
  const unsigned char* last = whole.BufferedBytes(2990, 10);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last[0], 2990 % 251);
  EXPECT_EQ(last[9], 2999 % 251);
  EXPECT_EQ(whole.BufferedBytes(2995, 10), nullptr);
  EXPECT_EQ(whole.BufferedBytes(3000, 1), nullptr);
  EXPECT_NE(whole.BufferedBytes(0, 3000), nullptr);
  EXPECT_EQ(whole.GetPosition(), 0u);  // looking moves nothing
  whole.SetPosition(2500);
  EXPECT_EQ(whole.ReadChar(), 2500 % 251);
  EXPECT_NE(whole.BufferedBytes(10, 4), nullptr);  // still the same fill

  // The default buffer holds 1,024 bytes from the position of its fill.
  OoMemoryStream part(data);
  ASSERT_TRUE(part.Open(kStreamBinary, OoStream::kDefaultCapacity));
  EXPECT_NE(part.BufferedBytes(1020, 4), nullptr);
  EXPECT_EQ(part.BufferedBytes(1021, 4), nullptr);
  part.SetPosition(2000);
  EXPECT_EQ(part.BufferedBytes(10, 4), nullptr);
  const unsigned char* moved = part.BufferedBytes(2000, 4);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved[3], 2003 % 251);

  // A write stream shows nothing.
  OoMemoryStream out;
  ASSERT_TRUE(out.Open(kStreamWrite | kStreamBinary));
  out.PutBytes("abcd", 4);
  EXPECT_EQ(out.BufferedBytes(0, 4), nullptr);
}

// A memory device that claims more bytes than it holds, as a file cut short
// after the stream measured it: its reads come back short.
class ShortDevice : public MemoryIO {
 public:
  ShortDevice(std::string_view bytes, std::int32_t claimed) : MemoryIO(bytes), m_claimed(claimed) {}
  std::int32_t GetSize() override { return m_claimed; }

 private:
  std::int32_t m_claimed;
};

TEST(OoStreamTest, AShortReadGivesTheBytesTheDeviceHeldAndNothingElse) {
  // The device holds "012345" and claims 10 bytes: a reader gets those six,
  // neither bytes the device never gave nor bytes of an earlier fill.
  struct Case {
    std::uint64_t capacity;
    const char* what;
  };
  for (const Case& row : {Case{4, "a short second fill"}, Case{OoStream::kDefaultCapacity, "a short first fill"}}) {
    SCOPED_TRACE(row.what);
    ShortDevice device("012345", 10);
    OoStream stream(&device);
    ASSERT_TRUE(stream.Open(kStreamBinary, row.capacity));
    EXPECT_EQ(ReadAll(stream), "012345");
    EXPECT_EQ(stream.ReadChar(), -1);

    stream.SetPosition(0);
    char bytes[10] = {};
    EXPECT_EQ(stream.GetBytes(bytes, 6), 6);
    EXPECT_EQ(std::string(bytes, 6), "012345");
    EXPECT_EQ(stream.GetBytes(bytes, 1), 0);
    stream.SetPosition(0);
    EXPECT_EQ(stream.GetBytes(bytes, 10), 0);  // the ten claimed never all arrive
  }
}

TEST(MemoryIOTest, ReadsAreCutAtTheEndAndErrorsCarryTheirCodes) {
  MemoryIO device(std::string("0123456789"));
  char buffer[16];
  device.Seek(4);
  EXPECT_EQ(device.Read(buffer, 16), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  EXPECT_EQ(device.Read(buffer, 4), 0);
  try {
    device.Seek(11);
    FAIL() << "seek past the data";
  } catch (const XFileError& e) {
    EXPECT_EQ(e.GetCode(), -8);
    EXPECT_STREQ(e.what(), "File seek error.");
  }
  ASSERT_TRUE(device.Detach().has_value());
  EXPECT_FALSE(device.Detach().has_value());
  EXPECT_THROW(device.Read(buffer, 1), XFileError);
  EXPECT_EQ(GetFileErrorText(-12), "Unknown file error.");
  EXPECT_EQ(GetFileErrorText(5), "Unknown file error.");
  EXPECT_EQ(GetFileErrorText(-2), "File not open.");
}

TEST(MemoryIOTest, StreamWithoutABlockDoesNotOpen) {
  OoMemoryStream stream(std::string("abc"));
  ASSERT_TRUE(stream.Device().Detach().has_value());
  EXPECT_FALSE(stream.Open(0));
}

}  // namespace
