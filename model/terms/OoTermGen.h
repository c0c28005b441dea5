#pragma once
// Term generators: walk every index tuple of one degree k over a list of n
// factors in lexicographic order, in place and without allocating per tuple.
//
//   OoFactorialTermGen  strictly increasing tuples: the sets of k distinct
//                       factors (products of distinct factors).
//   OoStandardTermGen   non-decreasing tuples: the multisets of k factors
//                       (repeated entries give powers).
//
// For three factors and degree 2 the factorial generator gives (0,1), (0,2),
// (1,2) and the standard one (0,0), (0,1), (0,2), (1,1), (1,2), (2,2).
//
// Generators are owned through their concrete type (the base destructor is
// protected and not virtual).
#include "foundation/values/OoZRArray.h"

class OoTermGen {
 public:
  // Sets the first tuple of degree k over n factors and the largest value of
  // every position; false (with both lists empty) when there is no tuple.
  virtual bool Reset(int n, int k) = 0;
  // The lowest value position j (1 <= j < k) may take after position j - 1.
  virtual int LowestAt(int j) const = 0;

  // Advances to the next tuple: the last position still below its limit is
  // increased and every later position set to its lowest value. False, with
  // the tuple unchanged, when the current tuple is the last (or k is 0).
  bool Next();

  const OoZRArray<int>& GetTuple() const { return m_current; }
  const OoZRArray<int>& GetLimits() const { return m_limits; }

 protected:
  OoTermGen() = default;
  OoTermGen(const OoTermGen&) = default;
  OoTermGen& operator=(const OoTermGen&) = default;
  ~OoTermGen() = default;

  OoZRArray<int> m_current;
  OoZRArray<int> m_limits;
};

class OoFactorialTermGen final : public OoTermGen {
 public:
  OoFactorialTermGen(int n, int k) { Reset(n, k); }
  // n < k (or a negative degree): false. Otherwise tuple (0, 1, .., k-1) with
  // limits (n-k, .., n-1).
  bool Reset(int n, int k) override;
  int LowestAt(int j) const override { return m_current[j - 1] + 1; }
};

class OoStandardTermGen final : public OoTermGen {
 public:
  OoStandardTermGen(int n, int k) { Reset(n, k); }
  // Tuple (0, .., 0) with every limit n - 1. False only when there are no
  // factors to draw from (n <= 0 with k > 0) or k is negative.
  bool Reset(int n, int k) override;
  int LowestAt(int j) const override { return m_current[j - 1]; }
};
