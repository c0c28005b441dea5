#pragma once
// Proposes, for one point of a design, the points that a coordinate-exchange
// step may move it to.
#include "foundation/values/OoFloatArray.h"

#include <memory>
#include <vector>

class OoCandidateGenerator {
 public:
  explicit OoCandidateGenerator(int hardToChange = 0) : hardToChange_(hardToChange) {}
  virtual ~OoCandidateGenerator() = default;

  // Candidates around the point (one value per factor): count steps per
  // direction in grid mode; step is the fixed step length, or the missing
  // value for grid mode; option is not used by every kind.
  virtual std::vector<OoFloatArray> Generate(const OoFloatArray& point, int count, double step, int option) const = 0;
  // The same candidates into out, whose points' storage a kind may reuse.
  virtual void GenerateInto(const OoFloatArray& point, int count, double step, int option,
                            std::vector<OoFloatArray>& out) const {
    out = Generate(point, count, step, option);
  }
  // 7 constrained steps, 5 levels of one factor.
  virtual int GetKind() const = 0;
  // 1 process factors, 2 first mixture group, 3 second mixture group, 0 categoric.
  virtual int GetGroupKind() const = 0;
  // 1 when the generator's factors are hard to change.
  virtual int IsHardToChange() const { return hardToChange_; }
  virtual std::unique_ptr<OoCandidateGenerator> Clone() const = 0;

 protected:
  OoCandidateGenerator(const OoCandidateGenerator&) = default;
  OoCandidateGenerator& operator=(const OoCandidateGenerator&) = default;

  int hardToChange_ = 0;
};
