#include "numerics/ThreadRng.h"

#include "foundation/io/LogFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// Expected values were computed independently from the published MT19937
// algorithm (init_genrand / genrand_int32) and the C standard's sample rand.

namespace {

constexpr std::uint32_t kSeed = 2100;
const std::uint32_t kFirstOutputs[] = {3638837123u, 4149034086u, 99427597u};

// True when the next draw is the first output of MT19937 for seed 2100,
// i.e. nothing was drawn since the thread was seeded with it.
bool NothingDrawnSinceSeeding() { return RandomInt() == kFirstOutputs[0]; }

// Sets the thread's generator to a state whose next output is 2^32 - 1. With
// every state word 0 except word 397, the twist makes the first new word equal
// to word 397 (the words it mixes in are 0), and the output is that word
// tempered. 0x12dd9bb3 is the inverse of the MT19937 tempering applied to
// 0xffffffff, worked by undoing its four shift-and-mask steps in reverse
// order. The position 624 after the words says every word has been used, so
// the next draw twists.
void PutLargestDrawNext() {
  std::ostringstream state;
  for (int i = 0; i < 624; ++i) {
    state << (i == 397 ? 0x12dd9bb3u : 0u) << ' ';
  }
  state << 624;
  std::istringstream in(state.str());
  in >> GetThreadRng();
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A log at level 5 in a fresh temporary folder, switched off again at the end.
class TemporaryLog {
 public:
  TemporaryLog() : m_folder(std::filesystem::temp_directory_path() / ("vq10-rng-log-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_folder);
    SetLogLevel(5);
    SetLogFilePath((m_folder / "test.log").string(), false);
  }
  ~TemporaryLog() {
    SetLogLevel(0);
    SetLogFilePath("", false);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::vector<std::string> Lines() const { return ReadLines(m_folder / "test.log"); }

 private:
  std::filesystem::path m_folder;
};

}  // namespace

TEST(ThreadRng, FixedSeedGivesTheMersenneTwisterSequence) {
  for (int run = 0; run < 2; ++run) {
    SeedThreadRng(kSeed);
    EXPECT_EQ(GetThreadRngSeed(), kSeed);
    for (std::uint32_t expected : kFirstOutputs) {
      EXPECT_EQ(RandomInt(), expected);
    }
  }
}

TEST(ThreadRng, UniformValues) {
  SeedThreadRng(kSeed);
  EXPECT_DOUBLE_EQ(RandomUniform(2.0, 5.0), 4.5416983684990555);
  SeedThreadRng(kSeed);
  EXPECT_DOUBLE_EQ(RandomUniform01(3.0), 3638837123.0 / 4294967296.0 * 3.0);

  // The largest draw, 2^32 - 1, stays below the upper end: it maps to
  // 1 - 2^-32, which a double holds exactly.
  PutLargestDrawNext();
  EXPECT_EQ(RandomInt(), 4294967295u);
  PutLargestDrawNext();
  const double largest = RandomUniform(0.0, 1.0);
  EXPECT_EQ(largest, 1.0 - std::ldexp(1.0, -32));
  EXPECT_LT(largest, 1.0);
  SeedThreadRng(kSeed);
  for (int k = 0; k < 1000; ++k) {
    const double u = RandomUniform(0.0, 1.0);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
}

TEST(ThreadRng, EmptyRangesDrawNothing) {
  struct Case {
    const char* call;
    double result;
  };
  SeedThreadRng(kSeed);
  const Case cases[] = {
      {"RandomUniform(3, 3)", RandomUniform(3.0, 3.0)},
      {"RandomUniform(5, 1)", RandomUniform(5.0, 1.0)},
      {"RandomUniform01(0)", RandomUniform01(0.0)},
      {"RandomIndex(0)", static_cast<double>(RandomIndex(0))},
      {"RandomIndex(-4)", static_cast<double>(RandomIndex(-4))},
      {"RandomIndex(1)", static_cast<double>(RandomIndex(1))},
      {"RandomUnsigned(0)", static_cast<double>(RandomUnsigned(0))},
      {"RandomUnsigned(1)", static_cast<double>(RandomUnsigned(1))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, 0.0) << c.call;
  }
  EXPECT_TRUE(NothingDrawnSinceSeeding());
}

TEST(ThreadRng, IndicesAndUnsignedValues) {
  SeedThreadRng(kSeed);
  const std::int32_t expectedIndices[] = {5, 1, 3, 0, 1};
  for (std::int32_t expected : expectedIndices) {
    EXPECT_EQ(RandomIndex(7), expected);
  }

  // Beyond 2^32 two draws make one try.
  SeedThreadRng(kSeed);
  const std::uint64_t expectedLarge[] = {442904763494ull, 277916145607ull, 352922251778ull};
  for (std::uint64_t expected : expectedLarge) {
    EXPECT_EQ(RandomUnsigned(1000000000000ull), expected);
  }

  // Up to 2^32 one draw per try: the raw draw itself for n = 2^32.
  SeedThreadRng(kSeed);
  EXPECT_EQ(RandomUnsigned(4294967296ull), kFirstOutputs[0]);
  EXPECT_EQ(RandomUnsigned(10), kFirstOutputs[1] % 10);

  for (int k = 0; k < 200; ++k) {
    const std::int32_t index = RandomIndex(3);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
    EXPECT_LT(RandomUnsigned(5), 5u);
  }
}

TEST(ThreadRng, NormalDeviatesRepeatAfterReseeding) {
  SeedThreadRng(kSeed);
  const double first = RandomNormal(1.0, 2.0);
  const double second = RandomNormal(1.0, 2.0);
  EXPECT_DOUBLE_EQ(first, -0.7295706854228663);
  EXPECT_DOUBLE_EQ(second, -2.3173048320134457);

  // Two deviates took at least four draws: the next draw is not among the
  // first four outputs of the seed.
  std::mt19937 reference(kSeed);
  std::vector<std::uint32_t> outputs;
  for (int k = 0; k < 64; ++k) {
    outputs.push_back(static_cast<std::uint32_t>(reference()));
  }
  const auto next = std::find(outputs.begin(), outputs.end(), RandomInt());
  ASSERT_NE(next, outputs.end());
  EXPECT_GE(next - outputs.begin(), 4);

  SeedThreadRng(kSeed);
  EXPECT_EQ(RandomNormal(1.0, 2.0), first);
  EXPECT_EQ(RandomNormal(1.0, 2.0), second);
}

TEST(ThreadRng, FifteenBitGeneratorIsSeededWithTheThreadGenerator) {
  SeedThreadRng(kSeed);
  const int expected[] = {3771, 29110, 11892, 25519};
  for (int value : expected) {
    EXPECT_EQ(ThreadRand(), value);
  }
  // Drawing from it leaves the MT19937 sequence alone, and so does
  // reseeding it on its own.
  SeedThreadRand(kSeed);
  EXPECT_EQ(ThreadRand(), expected[0]);
  EXPECT_TRUE(NothingDrawnSinceSeeding());
  for (int k = 0; k < 1000; ++k) {
    const int value = ThreadRand();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, kThreadRandMax);
  }
}

TEST(ThreadRng, ThreadsDrawIndependently) {
  SeedThreadRng(5);
  std::mt19937 reference(5);
  EXPECT_EQ(RandomInt(), static_cast<std::uint32_t>(reference()));

  // Other threads seeded alike draw the same sequence whatever this thread
  // does meanwhile; this thread's sequence goes on undisturbed.
  std::vector<std::uint32_t> drawn[2];
  std::vector<std::thread> threads;
  for (auto& values : drawn) {
    threads.emplace_back([&values] {
      SeedThreadRng(kSeed);
      for (int k = 0; k < 3; ++k) {
        values.push_back(RandomInt());
      }
    });
  }
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(RandomInt(), static_cast<std::uint32_t>(reference()));
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const auto& values : drawn) {
    EXPECT_EQ(values, std::vector<std::uint32_t>(std::begin(kFirstOutputs), std::end(kFirstOutputs)));
  }
  EXPECT_EQ(RandomInt(), static_cast<std::uint32_t>(reference()));
  EXPECT_EQ(GetThreadRngSeed(), 5u);

  // Unseeded threads get generators of their own with their own seeds.
  const std::mt19937* generators[2] = {};
  std::uint32_t seeds[2] = {};
  std::thread a([&] {
    generators[0] = &GetThreadRng();
    seeds[0] = GetThreadRngSeed();
  });
  std::thread b([&] {
    generators[1] = &GetThreadRng();
    seeds[1] = GetThreadRngSeed();
  });
  a.join();
  b.join();
  EXPECT_NE(generators[0], &GetThreadRng());
  EXPECT_NE(seeds[0], seeds[1]);
}

TEST(ThreadRng, SeedingIsLogged) {
  TemporaryLog log;
  std::uint32_t reseeded = 0;
  std::uint32_t drawnSeed = 0;
  std::thread worker([&] {
    SeedThreadRng(7);
    ReseedThreadRngRandom();
    reseeded = GetThreadRngSeed();
  });
  worker.join();
  // A thread that draws before any seeding takes a random seed then, once.
  std::thread drawer([&] {
    RandomInt();
    RandomInt();
    drawnSeed = GetThreadRngSeed();
  });
  drawer.join();

  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  // Level 5 lines carry the asctime stamp first.
  const std::string stamp = R"(^\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}: )";
  std::smatch first;
  // A thread seeded before its first draw makes no random seed of its own.
  ASSERT_TRUE(std::regex_match(
      lines[0], first, std::regex(stamp + R"(Seeding thread local rng \(thread (\d+)\) with deterministic seed 7\.$)")))
      << lines[0];
  const std::string thread = first[1];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + "Seeding thread local rng \\(thread " + thread +
                                                    "\\) with random seed " + std::to_string(reseeded) + "\\.$")))
      << lines[1];
  std::smatch drawn;
  ASSERT_TRUE(std::regex_match(
      lines[2], drawn,
      std::regex(stamp + R"(Initializing thread local rng \(thread (\d+)\) with random seed (\d+)\.$)")))
      << lines[2];
  EXPECT_EQ(drawn[2], std::to_string(drawnSeed));
}
