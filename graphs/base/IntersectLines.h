#pragma once
// The crossing of two infinite lines on logical points, for graphs that
// read a curve's value where a guide line meets it. Unlike
// plane::LineIntersection, which answers (0, 0) for parallel lines, this
// says whether the lines cross at all.
#include "foundation/values/OoPoint.h"

// The lines through a1 and a2 and through b1 and b2. On a crossing, at gets
// it (each coordinate truncated to int) and the answer is true; parallel
// lines, a line of two equal points, or a crossing that is not a finite
// number leave at alone and answer false.
bool IntersectLines(const OoPoint& a1, const OoPoint& a2, const OoPoint& b1, const OoPoint& b2, OoPoint& at);
