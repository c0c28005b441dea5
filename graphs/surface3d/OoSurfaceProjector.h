#pragma once
// OoSurfaceProjector: what the 3D graphics ask of the 3D surface graph that
// owns them. The graph implements it beside OoGraphicOwner; a graphic whose
// graph is not a 3D surface graph has no projector and projects every point
// to (0, 0).
//
// Cube coordinates: x and y from -1 to 1 over the two axis ranges, surface
// heights from 0 to 1, the floor at z = -1 and the top at z = 1.
#include "foundation/values/OoPoint.h"

class OoSurfaceProjector {
 public:
  OoSurfaceProjector() = default;
  OoSurfaceProjector(const OoSurfaceProjector&) = delete;
  OoSurfaceProjector& operator=(const OoSurfaceProjector&) = delete;
  virtual ~OoSurfaceProjector();

  // The logical point of a point in cube coordinates (homogeneous w).
  virtual OoPoint ProjectPoint(double x, double y, double z, double w) const = 0;
  // The logical point of a point given in factor units (x, y) and cube
  // height z, with the perspective factor (0.15 for the view).
  virtual OoPoint ProjectDataPoint(double x, double y, double z, double w, double perspective) const = 0;
  // A flag record left the graph data: the graph makes its flag list again
  // and hands the mesh a copy.
  virtual void RebuildFlags() = 0;
};
