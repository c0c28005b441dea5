#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/io/DeviceIO.h"
#include "document/binary/MemoryIO.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/OoDiskStream.h"

namespace {

// The bytes written into a memory stream by a writer working on a container.
std::string WriteChunks(int headerLength, const std::function<void(OoChunkFile&)>& write) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  file.SetHeaderLength(headerLength);
  EXPECT_TRUE(file.OpenStreamForWrite());
  write(file);
  EXPECT_EQ(file.GetDepth(), 0);
  stream.Flush();
  const auto length = static_cast<std::size_t>(stream.Device().GetLength());
  auto block = stream.Detach();
  return std::string(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

void OpenOrFail(OoChunkFile& file, const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  ASSERT_TRUE(file.OpenChunk(chunk)) << TagText(tag);
}

int CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const XFileError& e) {
    return e.GetCode();
  }
  return 0;
}

TEST(OoChunkFileTest, HeadersOfEightAndTwelveBytes) {
  auto write = [](OoChunkFile& file) {
    OpenOrFail(file, "ABCD");
    file.WriteShort("EFGH", 5);
    file.CloseChunk();
  };
  // Sizes by hand: the leaf is header + 2 bytes, the outer chunk header + leaf.
  EXPECT_EQ(WriteChunks(8, write), std::string("ABCD\x12\0\0\0"
                                               "EFGH\x0A\0\0\0\x05\0",
                                               18));
  EXPECT_EQ(WriteChunks(12, write), std::string("ABCD\x1A\0\0\0\0\0\0\0"
                                                "EFGH\x0E\0\0\0\x02\0\0\0\x05\0",
                                                26));
}

// An array wanted only at its count: one of another count, or with a damaged
// count that runs past its leaf, is passed over, and the reads after it are
// those after a full read.
TEST(OoChunkFileTest, ArraysOfAWantedCount) {
  std::string bytes = WriteChunks(8, [](OoChunkFile& file) {
    OpenOrFail(file, "DSGN");
    file.WriteDoubleArray("two ", {1.5, -2.25});
    file.WriteShort("shrt", 7);
    file.WriteDoubleArray("one ", {4.0});
    file.WriteShort("end ", 0);
    file.CloseChunk();
  });
  // The first leaf's count (after the container's and its own 8-byte
  // headers) becomes 3: its third element is the next leaf's header.
  ASSERT_EQ(bytes.substr(16, 2), std::string("\x02\0", 2));
  bytes[16] = '\x03';

  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  file.SetHeaderLength(8);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "DSGN");
  std::vector<double> values{9.0};
  EXPECT_TRUE(file.ReadDoubleArrayOfCount("one ", values, 1));
  EXPECT_EQ(values, (std::vector<double>{4.0}));
  EXPECT_FALSE(file.ReadDoubleArrayOfCount("one ", values, 2));
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(file.ReadDoubleArrayOfCount("two ", values, 2));
  EXPECT_TRUE(values.empty());
  std::int16_t s = 0;
  EXPECT_TRUE(file.ReadShort("shrt", s));
  EXPECT_EQ(s, 7);
  // Wanting none, an array of some is passed over as well.
  EXPECT_FALSE(file.ReadDoubleArrayOfCount("one ", values, 0));
  EXPECT_TRUE(values.empty());
  // A missing leaf has no elements.
  EXPECT_TRUE(file.ReadDoubleArrayOfCount("none", values, 0));
  EXPECT_FALSE(file.ReadDoubleArrayOfCount("none", values, 1));
  EXPECT_EQ(file.GetDepth(), 1);
  // Read whole, or wanted at its damaged count, the array's 3 elements do not
  // fit in its leaf: refused.
  EXPECT_EQ(CodeOf([&] { file.ReadDoubleArrayOfCount("two ", values, 3); }), XFileError::kReadError);
  EXPECT_TRUE(values.empty());
  file.CloseChunk();
  EXPECT_EQ(CodeOf([&] { file.ReadDoubleArray("two ", values); }), XFileError::kReadError);
  EXPECT_TRUE(values.empty());
}

TEST(OoChunkFileTest, TagsAreFourRawBytes) {
  EXPECT_EQ(OoChunkTag("R1000"), OoChunkTag("R100"));
  EXPECT_NE(OoChunkTag("abcd"), OoChunkTag("ABCD"));
  const OoChunkTag shortTag("abc");
  EXPECT_EQ(shortTag.bytes[3], 0);
  EXPECT_EQ(TagText(shortTag), "abc");
  EXPECT_TRUE(OoChunkTag("").IsNone());
}

TEST(OoChunkFileTest, LeavesReadBackInAnyOrder) {
  const std::string bytes = WriteChunks(12, [](OoChunkFile& file) {
    OpenOrFail(file, "DSGN");
    file.WriteBool("bool", true);
    file.WriteShort("shrt", -7);
    file.WriteUShort("ushr", 65000);
    file.WriteInt("int ", -100000);
    file.WriteDouble("dbl ", 0.1);
    file.WriteString("text",
                     "Temp \xC2\xB0"
                     "C");
    file.WriteBoolArray("barr", {true, false, true});
    file.WriteShortArray("sarr", {-1, 2});
    file.WriteUShortArray("uarr", {65535});
    file.WriteIntArray("iarr", {-5, 1 << 20});
    file.WriteDoubleArray("darr", {1.5, -2.25});
    file.WriteStringArray("tarr", {"a", "", "\xE2\x82\xAC"});
    file.WriteByteArray("empt", {});
    OpenOrFail(file, "NEST");
    file.WriteInt("R1000", 42);
    file.CloseChunk();
    file.CloseChunk();
  });

  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "DSGN");
  // In reverse of the written order: each search wraps round once.
  OpenOrFail(file, "NEST");
  std::int32_t nested = 0;
  EXPECT_TRUE(file.ReadInt("R100", nested));
  EXPECT_EQ(nested, 42);
  file.CloseChunk();
  std::vector<unsigned char> empty{9};
  EXPECT_TRUE(file.ReadByteArray("empt", empty));
  EXPECT_TRUE(empty.empty());
  std::vector<std::string> texts;
  EXPECT_TRUE(file.ReadStringArray("tarr", texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "\xE2\x82\xAC"}));
  std::vector<double> doubles;
  EXPECT_TRUE(file.ReadDoubleArray("darr", doubles));
  EXPECT_EQ(doubles, (std::vector<double>{1.5, -2.25}));
  std::vector<std::int32_t> ints;
  EXPECT_TRUE(file.ReadIntArray("iarr", ints));
  EXPECT_EQ(ints, (std::vector<std::int32_t>{-5, 1 << 20}));
  std::vector<std::uint16_t> ushorts;
  EXPECT_TRUE(file.ReadUShortArray("uarr", ushorts));
  EXPECT_EQ(ushorts, (std::vector<std::uint16_t>{65535}));
  std::vector<std::int16_t> shorts;
  EXPECT_TRUE(file.ReadShortArray("sarr", shorts));
  EXPECT_EQ(shorts, (std::vector<std::int16_t>{-1, 2}));
  std::vector<unsigned char> flags;
  EXPECT_TRUE(file.ReadByteArray("barr", flags));
  EXPECT_EQ(flags, (std::vector<unsigned char>{1, 0, 1}));
  std::string text;
  EXPECT_TRUE(file.ReadString("text", text));
  EXPECT_EQ(text,
            "Temp \xC2\xB0"
            "C");
  double x = 0;
  EXPECT_TRUE(file.ReadDouble("dbl ", x));
  EXPECT_EQ(x, 0.1);
  std::int32_t i = 0;
  EXPECT_TRUE(file.ReadInt("int ", i));
  EXPECT_EQ(i, -100000);
  std::uint16_t u = 0;
  EXPECT_TRUE(file.ReadUShort("ushr", u));
  EXPECT_EQ(u, 65000);
  std::int16_t s = 0;
  EXPECT_TRUE(file.ReadShort("shrt", s));
  EXPECT_EQ(s, -7);
  bool flag = false;
  EXPECT_TRUE(file.ReadBool("bool", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(file.CloseChunk());
  EXPECT_FALSE(file.CloseChunk());
}

TEST(OoChunkFileTest, AbsentLeavesGiveTheirAbsentResults) {
  const std::string bytes = WriteChunks(8, [](OoChunkFile& file) {
    OpenOrFail(file, "TOP ");
    file.WriteInt("one ", 1);
    file.WriteInt("two ", 2);
    file.CloseChunk();
  });
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  file.SetHeaderLength(8);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "TOP ");

  bool flag = true;
  EXPECT_FALSE(file.ReadBool("none", flag));
  EXPECT_TRUE(flag);  // left alone
  std::int16_t s = 9;
  EXPECT_FALSE(file.ReadShort("none", s));
  EXPECT_EQ(s, 0);
  std::int32_t i = 9;
  EXPECT_FALSE(file.ReadInt("none", i, -1));
  EXPECT_EQ(i, -1);
  double x = 9;
  EXPECT_FALSE(file.ReadDouble("none", x));
  EXPECT_EQ(x, 0.0);
  std::string text = "old";
  EXPECT_FALSE(file.ReadString("none", text, "dflt"));
  EXPECT_EQ(text, "dflt");
  std::vector<double> values{1.0};
  EXPECT_FALSE(file.ReadDoubleArray("none", values));
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(file.GetDepth(), 1);

  // The children that are present are still found.
  EXPECT_TRUE(file.ReadInt("two ", i));
  EXPECT_EQ(i, 2);
  EXPECT_TRUE(file.ReadInt("one ", i));
  EXPECT_EQ(i, 1);
}

TEST(OoChunkFileTest, SharedTagsAreFoundOneAfterTheOther) {
  const std::string bytes = WriteChunks(12, [](OoChunkFile& file) {
    OpenOrFail(file, "MCON");
    for (std::int16_t group = 1; group <= 3; ++group) {
      file.WriteShort("grp ", group);
      file.WriteDouble("val ", group * 0.5);
    }
    file.CloseChunk();
  });
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "MCON");
  for (std::int16_t group = 1; group <= 3; ++group) {
    std::int16_t g = 0;
    double v = 0;
    EXPECT_TRUE(file.ReadShort("grp ", g));
    EXPECT_TRUE(file.ReadDouble("val ", v));
    EXPECT_EQ(g, group);
    EXPECT_EQ(v, group * 0.5);
  }
}

// Whether the buffer holds a few bytes, one chunk's children or the whole
// file, a search meets the same children: the wrap-round from the last child,
// shared tags in turn, absent tags, and a damaged header met on the way.
TEST(OoChunkFileTest, ChildSearchIsTheSameWhateverTheBufferHolds) {
  // 120 leaves of 14 bytes (1,692 bytes with the parent): "L000" .. "L119",
  // leaf i holding i, then three leaves sharing the tag "same" (1, 2, 3).
  const std::string bytes = WriteChunks(12, [](OoChunkFile& file) {
    OpenOrFail(file, "TOP ");
    for (int i = 0; i < 120; ++i) {
      char tag[5];
      std::snprintf(tag, sizeof tag, "L%03d", i);
      file.WriteShort(tag, static_cast<std::int16_t>(i));
    }
    for (std::int16_t k = 1; k <= 3; ++k) file.WriteShort("same", k);
    file.CloseChunk();
  });
  ASSERT_EQ(bytes.size(), 12u + 123u * 14u);
  // Tag looked for, then the value read (-1 for an absent leaf). A search
  // goes on from the child after the last one read, wrapping round once; a
  // failed one stands after the child where it began.
  const std::vector<std::pair<std::string, int>> lookups = {
      {"L000", 0},  {"L001", 1},  {"L119", 119}, {"L005", 5}, {"L004", 4},   {"same", 1},  {"same", 2},   {"L060", 60},
      {"none", -1}, {"L061", 61}, {"same", 1},   {"same", 2}, {"L118", 118}, {"none", -1}, {"L117", 117}, {"L002", 2}};
  for (const std::uint64_t capacity :
       {std::uint64_t{16}, std::uint64_t{100}, OoStream::kDefaultCapacity, OoStream::kWholeDataCapacity}) {
    OoMemoryStream stream(bytes);
    OoChunkFile file(stream);
    ASSERT_TRUE(stream.Open(kStreamBinary, capacity));
    OpenOrFail(file, "TOP ");
    for (const auto& [tag, value] : lookups) {
      std::int16_t read = -1;
      EXPECT_EQ(file.ReadShort(OoChunkTag(tag), read, -1), value >= 0) << tag << " capacity " << capacity;
      EXPECT_EQ(read, value) << tag << " capacity " << capacity;
    }
  }

  // Leaf 90's size made 0: the searches that find their child before it
  // read, the next one that reaches it is a read error.
  std::string damaged = bytes;
  damaged[12 + 90 * 14 + 4] = 0;
  for (const std::uint64_t capacity : {std::uint64_t{16}, OoStream::kDefaultCapacity, OoStream::kWholeDataCapacity}) {
    OoMemoryStream stream(damaged);
    OoChunkFile file(stream);
    ASSERT_TRUE(stream.Open(kStreamBinary, capacity));
    OpenOrFail(file, "TOP ");
    std::int16_t read = -1;
    EXPECT_TRUE(file.ReadShort("L010", read));
    EXPECT_EQ(read, 10);
    EXPECT_TRUE(file.ReadShort("L089", read));
    EXPECT_EQ(read, 89);
    EXPECT_EQ(CodeOf([&] { file.ReadShort("L095", read); }), -10) << "capacity " << capacity;
  }
}

TEST(OoChunkFileTest, WrongTopLevelTagAndDamagedSizesAreReadErrors) {
  const std::string good = WriteChunks(8, [](OoChunkFile& file) {
    OpenOrFail(file, "TOP ");
    file.WriteShort("a   ", 1);
    file.WriteShort("b   ", 2);
    file.CloseChunk();
  });
  auto codeOfReading = [](const std::string& bytes, const OoChunkTag& top, const OoChunkTag& child) {
    OoMemoryStream stream(bytes);
    OoChunkFile file(stream);
    file.SetHeaderLength(8);
    file.OpenStreamForRead();
    return CodeOf([&] {
      OoChunkEntry chunk;
      chunk.tag = top;
      file.OpenChunk(chunk);
      std::int16_t value = 0;
      file.ReadShort(child, value);
    });
  };
  EXPECT_EQ(codeOfReading(good, "TOP ", "x   "), 0);  // a missing child is no error
  EXPECT_EQ(codeOfReading(good, "POT ", "a   "), -10);
  EXPECT_EQ(codeOfReading(std::string(), "TOP ", "a   "), -10);

  // The second leaf starts at 8 + 10 = 18; its size field at 22.
  std::string zeroSize = good;
  zeroSize[22] = 0;
  EXPECT_EQ(codeOfReading(zeroSize, "TOP ", "x   "), -10);
  std::string pastParent = good;
  pastParent[22] = 11;
  EXPECT_EQ(codeOfReading(pastParent, "TOP ", "x   "), -10);
}

TEST(OoChunkFileTest, ExtraPayloadIsSkippedAndOtherBoolBytesAreFalse) {
  // Hand-made, header length 8: TOP holding "bool" with the byte 'X' and two
  // spare bytes (size 11), then "next" holding the short 7.
  const std::string bytes(
      "TOP \x1D\0\0\0"
      "bool\x0B\0\0\0X\1\1"
      "next\x0A\0\0\0\x07\0",
      29);
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  file.SetHeaderLength(8);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "TOP ");
  bool flag = true;
  EXPECT_FALSE(file.ReadBool("bool", flag));
  EXPECT_FALSE(flag);
  std::int16_t next = 0;
  EXPECT_TRUE(file.ReadShort("next", next));
  EXPECT_EQ(next, 7);
}

TEST(OoChunkFileTest, StringLeavesAreWindows1252OnDisk) {
  const std::string bytes = WriteChunks(8, [](OoChunkFile& file) {
    file.WriteString("TEXT",
                     "Temp \xC2\xB0"
                     "C");
  });
  // 8 header bytes, the length 7, then the code-page bytes.
  EXPECT_EQ(bytes, std::string("TEXT\x11\0\0\0\x07\0Temp \xB0"
                               "C",
                               17));
}

// Hand-made, header length 8: TOP holding one leaf whose count says more
// elements than the leaf's 14 bytes hold (a 2-byte count and 4 bytes of
// elements): the read is refused (-10) before the count sizes the array.
TEST(OoChunkFileTest, ArrayCountsBeyondTheirLeafAreReadErrors) {
  struct Case {
    const char* tag;
    std::function<void(OoChunkFile&)> read;
  };
  const Case cases[] = {
      {"sarr",
       [](OoChunkFile& file) {
         std::vector<std::int16_t> shorts;
         file.ReadShortArray("sarr", shorts);
       }},
      {"darr",
       [](OoChunkFile& file) {
         std::vector<double> doubles;
         file.ReadDoubleArray("darr", doubles);
       }},
      {"tarr",
       [](OoChunkFile& file) {
         std::vector<std::string> texts;
         file.ReadStringArray("tarr", texts);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The count 4 (shorts: 8 bytes, doubles: 32, texts: at least 8) and 65,535.
    for (const char count : {'\x04', '\xFF'}) {
      std::string bytes(
          "TOP \x16\0\0\0"
          "xxxx\x0E\0\0\0\x04\0\x01\0\x61\0",
          22);
      bytes.replace(8, 4, c.tag);
      bytes[16] = count;
      bytes[17] = count == '\x04' ? '\0' : '\xFF';
      OoMemoryStream stream(bytes);
      OoChunkFile file(stream);
      file.SetHeaderLength(8);
      ASSERT_TRUE(file.OpenStreamForRead());
      OpenOrFail(file, "TOP ");
      EXPECT_EQ(CodeOf([&] { c.read(file); }), XFileError::kReadError);
    }
  }
}

// The elements a leaf holds whole read back, the last text included.
TEST(OoChunkFileTest, ArrayCountsTheirLeafHoldsAreRead) {
  // "sarr" with the count 2 and the shorts 3 and 5; "tarr" with one text "a".
  const std::string bytes(
      "TOP \x23\0\0\0"
      "sarr\x0E\0\0\0\x02\0\x03\0\x05\0"
      "tarr\x0D\0\0\0\x01\0\x01\0\x61",
      35);
  OoMemoryStream stream(bytes);
  OoChunkFile file(stream);
  file.SetHeaderLength(8);
  ASSERT_TRUE(file.OpenStreamForRead());
  OpenOrFail(file, "TOP ");
  std::vector<std::int16_t> shorts{9, 9, 9};
  EXPECT_TRUE(file.ReadShortArray("sarr", shorts));
  EXPECT_EQ(shorts, (std::vector<std::int16_t>{3, 5}));
  std::vector<std::string> texts;
  EXPECT_TRUE(file.ReadStringArray("tarr", texts));
  EXPECT_EQ(texts, std::vector<std::string>{"a"});
}

TEST(OoChunkFileTest, AnEmptyArrayHoldsOnlyItsCount) {
  const std::string bytes = WriteChunks(8, [](OoChunkFile& file) { file.WriteIntArray("NONE", {}); });
  EXPECT_EQ(bytes, std::string("NONE\x0A\0\0\0\0\0", 10));
}

TEST(OoChunkFileTest, OversizedLeavesAreRefusedBeforeWriting) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  ASSERT_TRUE(file.OpenStreamForWrite());
  EXPECT_THROW(file.WriteString("long", std::string(32768, 'a')), std::length_error);
  EXPECT_THROW(file.WriteIntArray("many", std::vector<std::int32_t>(65536)), std::length_error);
  EXPECT_THROW(file.WriteStringArray("many", std::vector<std::string>(65536)), std::length_error);
  EXPECT_EQ(stream.GetPosition(), 0u);
  EXPECT_EQ(file.GetDepth(), 0);
  EXPECT_NO_THROW(file.WriteByteArray("full", std::vector<unsigned char>(65535)));
}

TEST(OoChunkFileTest, NestingIsLimitedToTenChunks) {
  OoMemoryStream stream;
  OoChunkFile file(stream);
  ASSERT_TRUE(file.OpenStreamForWrite());
  for (int depth = 0; depth < OoChunkFile::kStackDepth; ++depth) OpenOrFail(file, "LEVL");
  OoChunkEntry chunk;
  chunk.tag = "LEVL";
  EXPECT_THROW(file.OpenChunk(chunk), std::length_error);
  EXPECT_EQ(file.GetDepth(), OoChunkFile::kStackDepth);
}

TEST(OoChunkFileTest, DesignFileOnDiskRoundTrip) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vq10_chunk_file_test.bin";
  {
    OoDataStream stream(path.string());
    OoChunkFile file(stream);
    file.SetHeaderLength(8);
    ASSERT_TRUE(file.OpenStreamForWrite());
    OpenOrFail(file, "VQX8");
    // Enough leaves to fill several stream buffers, so that sizes are patched
    // in bytes already written out.
    for (int i = 0; i < 300; ++i) file.WriteDouble("R000", i);
    file.CloseChunk();
    EXPECT_TRUE(file.CloseStream());
  }
  // 8 + 300 × 16 bytes.
  EXPECT_EQ(std::filesystem::file_size(path), 4808u);
  OoDataStream stream(path.string());
  OoChunkFile file(stream);
  file.SetHeaderLength(8);
  ASSERT_TRUE(file.OpenStreamForRead());
  OoChunkEntry top;
  top.tag = "VQX8";
  ASSERT_TRUE(file.OpenChunk(top));
  EXPECT_EQ(top.size, 4808u);
  double sum = 0;
  for (int i = 0; i < 300; ++i) {
    double x = -1;
    ASSERT_TRUE(file.ReadDouble("R000", x));
    sum += x;
  }
  EXPECT_EQ(sum, 299.0 * 300.0 / 2.0);
  file.CloseStream();
  std::filesystem::remove(path);
}

TEST(OoVersionTest, ComparedFieldByField) {
  struct Case {
    OoVersion a;
    OoVersion b;
    bool less;
  };
  const std::vector<Case> cases{
      {{9, 9, 9, 9}, {10, 0, 0, 0}, true},  {{10, 0, 7, 0}, {10, 0, 7, 0}, false},
      {{10, 0, 6, 9}, {10, 0, 7, 0}, true}, {{10, 1, 0, 0}, {10, 0, 9, 9}, false},
      {{10, 0, 7, 0}, {10, 0, 7, 1}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OoVersion::IsLess(c.a, c.b), c.less) << c.a.major << "." << c.a.minor << "." << c.a.revision;
}

}  // namespace
