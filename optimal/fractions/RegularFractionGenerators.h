#pragma once
// Generator words of the regular two-level fractions: k factors in 2^p runs
// built from p base factors, each added factor the product of some base
// factors, with or without 2, 4 or 8 blocks defined by block words.
//
// A word is a bit mask of base factors: bit 0 = A, bit 1 = B and so on (the
// factor letters skip I); 0 means that no word is stored. A caller looks up the
// row of a key, reads the k - p generator words from the row's first factor
// position with its blocking code (word i defines added factor p + i), and for
// 2^b blocks reads b block words from the row's position for that blocking.
// Positions are 1-based; 0 in a row means that the key has no generators (a
// full factorial) or does not offer that blocking. The reads do not test
// bounds: pass only positions a row gave.
//
// The tables hold every key of 4 to 32768 runs (p = 2..15) and p to 3, 7, 15
// or 31 factors (p = 2, 3, 4, more); generators are stored for up to 21
// factors (p = 5..9), 17 (p = 10..14) and 18 (p = 15), blocked designs up to
// 21 factors for p = 5..9. The tables are written by
// scripts/make-fraction-tables.
#include <cstdint>

// One row of the index: the key and the first positions of its words.
struct FractionGeneratorRow {
  std::int16_t key = 0;
  std::int16_t firstFactorWord = 0;  // 0: no generators
  std::int16_t firstBlock2Word = 0;  // 0: 2 blocks not offered
  std::int16_t firstBlock4Word = 0;  // 0: 4 blocks not offered
  std::int16_t firstBlock8Word = 0;  // 0: 8 blocks not offered
};

// factors x 256 + log2 runs.
int FactorialGeneratorKey(int factors, int log2Runs);
// Copies the first index row with the given key into row; leaves row as it was
// when no row has that key.
void FindFractionGenerators(int key, FractionGeneratorRow& row);
// The generator word at a 1-based position of the set for 2, 4 or 8 blocks
// (blocking code 2, 4 or 8), or of the set without blocks for any other code.
int GetFactorGeneratorWord(int position, int blockingCode);
// The block word at a 1-based position.
int GetBlockGeneratorWord(int position);
