#pragma once
// Two doubles side by side, for loops that work on pairs of rows. Each
// element of a pair is the same product and sum as one at a time: no
// contraction, no reordering, so a pairwise loop gives the numbers of the
// plain one.
#if !defined(__clang__)
#include <sys/platform/x86.h>
#endif

#include <cstdint>
#include <cstring>

typedef double DoublePair __attribute__((vector_size(16)));

// Whether the processor multiplies and adds four doubles at once (AVX). A
// loop built for it (a function with the "avx" target, which has no fused
// multiply-add) keeps every lane's products and sums as two at a time or one
// at a time makes them. The C library's answer, from the processor survey
// its loader made at start (the compiler's own check would survey it once
// more before main, in every run).
// clang's C++ does not take that header's C _Bool (the fuzz build): there the
// compiler's own check answers.
inline bool HasFourDoubleVectors() {
#if defined(__clang__)
  static const bool has = __builtin_cpu_supports("avx");
#else
  static const bool has = CPU_FEATURE_ACTIVE(AVX);
#endif
  return has;
}

inline DoublePair LoadPair(const double* p) {
  DoublePair pair;
  std::memcpy(&pair, p, sizeof pair);
  return pair;
}

// x += t * v over count elements, two at a time.
inline void AddScaled(double* x, const double* v, double t, std::uint64_t count) {
  const DoublePair scale = {t, t};
  std::uint64_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const DoublePair sum = LoadPair(x + i) + LoadPair(v + i) * scale;
    std::memcpy(x + i, &sum, sizeof sum);
  }
  if (i < count) x[i] += v[i] * t;
}
