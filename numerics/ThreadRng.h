#pragma once
// The per-thread random generator.
//
// Every random number of the program comes from the calling thread's own
// MT19937 generator, seeded with a random seed on the thread's first draw
// unless the thread seeded it before (then no random seed is made). A
// thread that must be reproducible reseeds its own generator with a fixed
// seed (SeedThreadRng); its results then repeat exactly for the same
// sequence of calls. No generator is shared between threads, so no lock is
// taken. Every seeding is written to the log at level 5.
//
// Beside the MT19937 each thread keeps a small generator of 15-bit values
// (ThreadRand), the classic C library generator, seeded together with the
// MT19937 whenever that is seeded. It feeds the uniform matrix fills that
// draw two 15-bit values per number.

#include <cstdint>
#include <memory>
#include <random>

// The calling thread's generator; seeded with a random seed on the thread's
// first use unless it was seeded before.
std::mt19937& GetThreadRng();

// The seed last given to the calling thread's generator.
std::uint32_t GetThreadRngSeed();

// One raw 32-bit draw.
std::uint32_t RandomInt();

// A value in [a, b) from one draw; 0 without drawing when a >= b.
double RandomUniform(double a, double b);
// RandomUniform(0, x).
double RandomUniform01(double x);

// A uniform integer in [0, n - 1]; 0 without drawing when n <= 1.
std::int32_t RandomIndex(std::int32_t n);
// A uniform integer in [0, n); 0 without drawing when n <= 1. One draw per
// try up to n = 2^32, two beyond.
std::uint64_t RandomUnsigned(std::uint64_t n);

// A normal deviate by the polar method, a fresh pair of draws (or more) on
// every call; the second deviate of the pair is not kept.
double RandomNormal(double mean, double standardDeviation);

// Reseeds the calling thread's generator (and its 15-bit generator) with the
// given seed; the next draw is the first MT19937 output for that seed.
void SeedThreadRng(std::uint32_t seed);
// Reseeds the calling thread's generators with a new random seed.
void ReseedThreadRngRandom();

// A new random seed: one value of the platform's random device plus a hash
// of the calling thread's numeric id, so that threads started together get
// different seeds.
std::uint32_t MakeRandomSeed();

// The calling thread's 15-bit generator: a value in [0, kThreadRandMax].
constexpr int kThreadRandMax = 32767;
int ThreadRand();
// Reseeds only the calling thread's 15-bit generator (the C library's srand
// on one thread); SeedThreadRng and ReseedThreadRngRandom seed it as well.
void SeedThreadRand(std::uint32_t seed);

struct ThreadRngState;

// A generator held aside from every thread, unseeded until it is first drawn
// from or seeded: SwapThreadRng trades it with the calling thread's own, so
// that the thread draws from it (and seeds it) until it trades back.
class SpareThreadRng {
 public:
  SpareThreadRng();
  ~SpareThreadRng();
  SpareThreadRng(const SpareThreadRng&) = delete;
  SpareThreadRng& operator=(const SpareThreadRng&) = delete;

 private:
  friend void SwapThreadRng(SpareThreadRng& spare);
  std::unique_ptr<ThreadRngState> state_;
};

void SwapThreadRng(SpareThreadRng& spare);
