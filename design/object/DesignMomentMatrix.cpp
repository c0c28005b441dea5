// The moment matrix of the design's user model over the design space.
#include "design/object/OoDesign.h"

// The expectations the design keeps are computed with the analysis code.
#include "model/space/OoExpectations.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

void OoDesign::GetMomentMatrix(OoMatrix& out, bool withBlocks) {
  if (!expectations) expectations = std::make_shared<OoExpectations>();
  const OoModelSpace space(this);
  // Recomputed only when the kept matrix was made for another model or space.
  space.ComputeExpectations(*userModel, *expectations, 1, false, 0, 0);
  OoMatrix::AssignFrom(out, *expectations);
  // Block columns follow the intercept; a mixture model has none, so they
  // go in front.
  if (withBlocks) OoModelSpace::InsertBlockRowsAndColumns(out, GetBlockCount(), !HasMixtureComponents());
}
