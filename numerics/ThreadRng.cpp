#include "numerics/ThreadRng.h"

#include "foundation/io/LogFile.h"

#include <boost/format.hpp>

#include <cmath>
#include <memory>
#include <utility>
#include <unistd.h>

namespace {

constexpr double kTwoTo32 = 4294967296.0;
constexpr std::uint32_t kMaxDraw = 4294967295u;
constexpr int kSeedLogLevel = 5;

// The kernel's id of the calling thread, the number the log shows.
std::uint32_t ThreadNumericId() { return static_cast<std::uint32_t>(gettid()); }

// 64-bit FNV-1a of the id as eight little-endian bytes, folded to 32 bits.
std::uint32_t HashThreadId(std::uint32_t id) {
  const std::uint64_t value = id;
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (int byte = 0; byte < 8; ++byte) {
    hash ^= (value >> (8 * byte)) & 0xffu;
    hash *= 0x100000001b3ull;
  }
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

// The generator waits for its first draw to take a random seed: a thread
// that is seeded before it draws never asks the platform's random device.
struct ThreadRngState {
  // Seeds with a random seed unless a seed was given already.
  ThreadRngState& Seeded() {
    if (!seeded) {
      const std::uint32_t first = MakeRandomSeed();
      WriteLogFormat(
          boost::format("Initializing thread local rng (thread %1%) with random seed %2%.") % ThreadNumericId() % first,
          kSeedLogLevel, true);
      Reseed(first);
    }
    return *this;
  }

  void Reseed(std::uint32_t newSeed) {
    seed = newSeed;
    engine.seed(seed);
    randState = seed;
    seeded = true;
  }

  bool seeded = false;
  std::uint32_t seed = 0;
  std::mt19937 engine;
  std::uint32_t randState = 0;
};

namespace {

// Kept until the thread ends.
ThreadRngState& UnseededState() {
  thread_local ThreadRngState state;
  return state;
}

// The thread's generator, seeded at random on its first use without a seed.
ThreadRngState& State() { return UnseededState().Seeded(); }

}  // namespace

std::uint32_t MakeRandomSeed() {
  std::random_device device;
  const std::uint32_t random = static_cast<std::uint32_t>(device());
  return random + HashThreadId(ThreadNumericId());
}

std::mt19937& GetThreadRng() { return State().engine; }

std::uint32_t GetThreadRngSeed() { return State().seed; }

std::uint32_t RandomInt() { return static_cast<std::uint32_t>(GetThreadRng()()); }

double RandomUniform(double a, double b) {
  if (!(a < b)) {
    return 0.0;
  }
  return RandomInt() / kTwoTo32 * (b - a) + a;
}

double RandomUniform01(double x) { return RandomUniform(0.0, x); }

std::int32_t RandomIndex(std::int32_t n) {
  if (n <= 1) {
    return 0;
  }
  const auto range = static_cast<std::uint32_t>(n);
  // Reject the top partial copy of [0, n) so that every value is equally
  // likely.
  for (;;) {
    const std::uint32_t u = RandomInt();
    if (u / range < kMaxDraw / range || kMaxDraw % range == range - 1) {
      return static_cast<std::int32_t>(u % range);
    }
  }
}

std::uint64_t RandomUnsigned(std::uint64_t n) {
  if (n == 0) {
    return 0;
  }
  for (;;) {
    std::uint64_t r = 0;
    std::uint64_t m = 0;
    while (m < n - 1) {
      r = (r << 32) | RandomInt();
      m = (m << 32) | kMaxDraw;
    }
    if (r / n < m / n || m % n == n - 1) {
      return r % n;
    }
  }
}

double RandomNormal(double mean, double standardDeviation) {
  double x = 0.0;
  double s = 0.0;
  do {
    const std::uint32_t a = RandomInt();
    const std::uint32_t b = RandomInt();
    x = a / kTwoTo32 * 2.0 - 1.0;
    const double y = b / kTwoTo32 * 2.0 - 1.0;
    s = x * x + y * y;
    // s = 0 (both draws exactly at the centre) has no direction.
  } while (s >= 1.0 || s == 0.0);
  return x * std::sqrt(-2.0 * std::log(s) / s) * standardDeviation + mean;
}

void SeedThreadRng(std::uint32_t seed) {
  ThreadRngState& state = UnseededState();
  WriteLogFormat(
      boost::format("Seeding thread local rng (thread %1%) with deterministic seed %2%.") % ThreadNumericId() % seed,
      kSeedLogLevel, true);
  state.Reseed(seed);
}

void ReseedThreadRngRandom() {
  ThreadRngState& state = UnseededState();
  const std::uint32_t seed = MakeRandomSeed();
  WriteLogFormat(
      boost::format("Seeding thread local rng (thread %1%) with random seed %2%.") % ThreadNumericId() % seed,
      kSeedLogLevel, true);
  state.Reseed(seed);
}

int ThreadRand() {
  // The portable generator of the C standard, one state per thread.
  std::uint32_t& state = State().randState;
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state / 65536u) % 32768u);
}

void SeedThreadRand(std::uint32_t seed) { State().randState = seed; }

SpareThreadRng::SpareThreadRng() : state_(std::make_unique<ThreadRngState>()) {}

SpareThreadRng::~SpareThreadRng() = default;

void SwapThreadRng(SpareThreadRng& spare) { std::swap(UnseededState(), *spare.state_); }
