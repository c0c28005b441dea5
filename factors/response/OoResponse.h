#pragma once
// OoResponse: a response definition together with its run values, one double
// per run of the design in the design's run order; the missing value marks a
// run without a value. The design owns its responses by shared pointer.
#include "factors/response/OoResponseInfo.h"
#include "foundation/values/OoFloatArray.h"

class OoValue;

class OoResponse : public OoResponseInfo, public OoFloatArray {
 public:
  // A default definition with no runs.
  OoResponse() = default;
  // The definition and the run values copied.
  OoResponse(const OoResponse& other) : IRealArray(), OoResponseInfo(other), OoFloatArray(other) {}
  OoResponse& operator=(const OoResponse& other) {
    OoResponseInfo::operator=(other);
    OoFloatArray::operator=(other);
    return *this;
  }
  ~OoResponse() override = default;

  OoResponseInfo& Definition() { return *this; }
  const OoResponseInfo& Definition() const { return *this; }
  OoFloatArray& RunValues() { return *this; }
  const OoFloatArray& RunValues() const { return *this; }

  // out becomes run i's value as a double; the missing value outside the runs.
  void GetRunValue(int i, OoValue& out) const;
  // A response of type 1 stores nothing and answers true. A value that is not
  // a number queues message 56 and answers false. Otherwise both change
  // flags are set when the number differs from the stored one (relative
  // sqrt(3e-12)) and the number is stored. std::out_of_range for a run
  // outside the array.
  bool SetRunValue(int i, const OoValue& value);
  // Run i's value becomes the computational model's value at the point (the
  // missing value while the response has no computational model).
  // std::out_of_range for a run outside the array.
  void EvaluateRun(int i, const IRealArray& point);
  // Every value (all) or every missing value (!all) becomes a normal random
  // number with mean 100 and standard deviation 5 from the thread's
  // generator; then change flags 1 and 2 are set.
  void FillRandom(bool all);
  // Ignored runs shifted, then n values 0 inserted before run i (clipped to
  // the array's end).
  void InsertRuns(int i, int n);
  // Ignored runs shifted, then n values erased from run i (clipped).
  void RemoveRuns(int i, int n);
  // Number of missing run values.
  int CountMissingValues() const;
};
