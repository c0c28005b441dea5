/*
 * Finds a key's index row by a linear scan and reads generator words from the tables, turning
 * 1-based positions into array indices.
 */
#include "optimal/fractions/RegularFractionGenerators.h"

#include "optimal/fractions/RegularFractionGeneratorData.h"

// 7 factors in 16 runs give 7 * 256 + 4 = 1796.
int FactorialGeneratorKey(int factors, int log2Runs) { return factors * 256 + log2Runs; }

void FindFractionGenerators(int key, FractionGeneratorRow& row) {
  for (const FractionGeneratorRow& candidate : kFractionGeneratorIndex) {
    if (candidate.key == key) {
      row = candidate;
      return;
    }
  }
}

int GetFactorGeneratorWord(int position, int blockingCode) {
  const int set = blockingCode == 2 ? 1 : blockingCode == 4 ? 2 : blockingCode == 8 ? 3 : 0;
  return kFactorGeneratorWords[set][position - 1];
}

int GetBlockGeneratorWord(int position) { return kBlockGeneratorWords[position - 1]; }
