/*
 * Checks the memory device, directly and through OoMemoryStream: how its block grows, where reads
 * and seeks stop, and what remains after Detach. Detach hands over the block, which can be longer
 * than the data, so the tests compare the written bytes and the zero behind them and not the whole
 * block. Afterwards the device answers like a file device that was never opened, with error -2.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/binary/MemoryIO.h"

namespace {

int CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const XFileError& e) {
    return e.GetCode();
  }
  return 0;
}

// The pattern repeats every 26 bytes and 1024 is no multiple of 26, so data displaced by a whole
// block would be noticed. It contains no zero byte that could pass for the terminator.
std::string Bytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// Bytes written through the stream and detached come back unchanged, followed
// by a zero byte: 3000 bytes (well past the first block) and exactly 1024 (a
// write that fills the first block to its last byte).
TEST(MemoryIOTest, DetachedDataEndsInZero) {
  // With 1023 bytes the zero just fits in the first block of 1024; with 1024 the block must grow
  // for the zero alone.
  for (std::size_t count : {std::size_t{3000}, std::size_t{1024}, std::size_t{1023}}) {
    OoMemoryStream stream;
    ASSERT_TRUE(stream.Open(kStreamWrite | kStreamBinary, 1024));
    const std::string data = Bytes(count);
    for (char c : data) stream.WriteChar(c);
    auto block = stream.Detach();
    ASSERT_TRUE(block.has_value());
    // Guards the read of element count below, which exists only if the block is longer than the
    // data.
    ASSERT_GT(block->size(), count) << count;
    EXPECT_EQ(std::string(block->begin(), block->begin() + static_cast<long>(count)), data) << count;
    EXPECT_EQ((*block)[count], 0) << count;
  }
}

TEST(MemoryIOTest, DeviceWriteFillingTheBlockGrowsIt) {
  MemoryIO device;
  const std::string data = Bytes(1024);
  EXPECT_EQ(device.Write(data.data(), 1024), 1024);
  auto block = device.Detach();
  ASSERT_TRUE(block.has_value());
  // 1024 + the growth step of 1024.
  EXPECT_EQ(block->size(), 2048u);
  EXPECT_EQ((*block)[1024], 0);
}

TEST(MemoryIOTest, ShortReadAtTheEnd) {
  MemoryIO device(std::string("0123456789"));
  EXPECT_EQ(device.GetSize(), 10);
  EXPECT_EQ(device.Seek(4), 4);
  char buffer[16] = {};
  // 10 - 4 = 6 bytes remain.
  EXPECT_EQ(device.Read(buffer, 16), 6);
  EXPECT_EQ(std::string(buffer, 6), "456789");
  // At the end a read returns 0 and throws nothing, so a caller has to check the count.
  EXPECT_EQ(device.Read(buffer, 16), 0);
}

TEST(MemoryIOTest, SeekLimits) {
  MemoryIO device(std::string("0123456789"));
  // The position just behind the last byte is valid, so the range is 0 to 10 inclusive for ten
  // bytes.
  EXPECT_EQ(device.Seek(10), 10);
  EXPECT_EQ(device.Tell(), 10);
  EXPECT_EQ(CodeOf([&] { device.Seek(11); }), -8);
  EXPECT_EQ(CodeOf([&] { device.Seek(-1); }), -8);
}

TEST(MemoryIOTest, DetachedDeviceRefusesReadsAndWrites) {
  MemoryIO device(std::string("abc"));
  ASSERT_TRUE(device.Detach().has_value());
  char buffer[4] = {};
  EXPECT_EQ(CodeOf([&] { device.Read(buffer, 1); }), -2);
  EXPECT_EQ(CodeOf([&] { device.Write("x", 1); }), -2);
  EXPECT_EQ(CodeOf([&] { device.GetSize(); }), -2);
  // A second Detach has no block to give and returns an empty optional, while the other calls
  // throw.
  EXPECT_FALSE(device.Detach().has_value());
}

}  // namespace
