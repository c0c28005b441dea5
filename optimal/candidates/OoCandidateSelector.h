#pragma once
// The candidates a coordinate exchanger may move one point of a design to:
// points that differ from it only in the coordinates of one group of factors,
// made on the fly instead of read from a fixed candidate list.
#include "foundation/values/OoFloatArray.h"

#include <memory>
#include <string>

class OoCandidateWorkMatrix;
class OoWorkMatrix;

class OoCandidateSelector {
 public:
  virtual ~OoCandidateSelector() = default;

  // Candidates that vary group g's coordinates of the point; step is a step
  // length, or the missing value for a grid of the selector's step count.
  // The matrix belongs to the selector and holds the candidates until its next
  // call.
  virtual std::shared_ptr<OoCandidateWorkMatrix> CandidatesFor(const OoFloatArray& point, int group, double step) = 0;
  // The same for the point of a row of the work matrix, or for a random
  // feasible start point when row is negative.
  virtual std::shared_ptr<OoCandidateWorkMatrix> CandidatesForRow(const OoWorkMatrix& work, int row, int group,
                                                                  double step) = 0;
  virtual int GetGroupCount(const OoWorkMatrix& work) const = 0;
  virtual std::string GetName() const = 0;

 protected:
  OoCandidateSelector() = default;
  OoCandidateSelector(const OoCandidateSelector&) = default;
  OoCandidateSelector& operator=(const OoCandidateSelector&) = default;
};
