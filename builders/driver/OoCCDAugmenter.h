#pragma once
// Augmentation of a two-level design to a central composite design: the
// axial runs at +-alpha and centre runs are appended to the existing runs,
// in one of the design's blocks or in a new one, and the design becomes a
// response-surface CCD with the quadratic design model.
//
// The augmentation dialog of the design-build window fills an OoCCDAugmenter
// (its alphas from ComputeCCDAlphas) and calls AugmentToCCD.
#include "builders/driver/OoDesignBuilder.h"

class OoDesign;

struct OoCCDAugmenter : public OoDesignBuilder {
  // Centre runs to add (0 or more).
  int mCenterPoints = -1;
  // Runs at each axial point (1 or more).
  int mAxialReps = -1;
  // Coded distance of the axial points (above 0).
  double mAlpha = -1.0;
  // The block the new runs go to: a block index, or the design's block count
  // for a new block.
  int mTargetBlock = 0;
};

// Adds 2 k mAxialReps axial runs (factor by factor, -alpha then +alpha,
// space point type Axial) and mCenterPoints centre runs (design id 0, type
// Center) after the existing runs, in the target block; a new block has its
// run order randomized. Throws std::runtime_error "Error while augmenting to
// CCD - one of the input fields was not set correctly." for a missing or
// non-positive alpha, negative centre points, no axial replicate or a target
// block outside 0 .. block count, leaving the design untouched.
void AugmentToCCD(OoCCDAugmenter& augmenter, OoDesign& design);
