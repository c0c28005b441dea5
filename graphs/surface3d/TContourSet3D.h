#pragma once
// TContourSet3D: the contour lines of a 2D contour set laid on a horizontal
// plane of the 3D cube (the floor, z = -1, or the top, z = +1, when the cube
// is seen from below). TConstraintPoly3D: the feasible region's polygon on
// the same plane, filled with 3DContourBackgroundColor.
//
// Both keep their vertices in cube coordinates of the 2D plot square
// (x' = (x - 5000) / 5000, y' = (y - 5000) / -5000) and project them again
// on UpdateBounds and RefreshDetail. While drawing fast the contours use
// every fourth vertex and the last.
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/surface3d/TGraphic3D.h"

#include <vector>

class TContourSet;

// A vertex on the plane: its projected point and its cube coordinates.
struct OoVertex3D {
  OoPoint projected{0, 0};
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;
};

// The cube coordinates of a point of the plot square, with z and w = 1.
OoVertex3D CubeVertex(const OoPoint& point, double z);

class TContourSet3D : public TGraphic3D {
 public:
  static constexpr int kFastStep = 4;

  struct Level {
    std::vector<std::vector<OoVertex3D>> polylines;
    double value = 0.0;
  };

  void Draw(OoDC& dc) override;
  void UpdateBounds() override { Project(); }
  void RefreshDetail() override { Project(); }
  std::string GetTypeName() const override { return "3D Contours"; }

  // One level per contour of the set, in ContourColor; visible, not fast.
  void SetContours(const TContourSet& set);
  // Projects vertex 0, step, 2 step ... and the last of every polyline onto
  // the plane; nothing when invisible or empty.
  void Project();
  void SetPlane(double plane) { m_plane = plane; }
  double GetPlane() const { return m_plane; }
  const std::vector<Level>& GetLevels() const { return m_levels; }
  std::vector<Level>& GetLevels() { return m_levels; }

 private:
  int Step() const { return IsFast() ? kFastStep : 1; }

  double m_plane = -1.0;
  std::vector<Level> m_levels;
};

class TConstraintPoly3D : public TGraphic3D {
 public:
  // The outline (open) in the graphic's colour, then the polygon filled
  // with 3DContourBackgroundColor. Nothing without vertices.
  void Draw(OoDC& dc) override;
  void UpdateBounds() override { Project(); }
  void RefreshDetail() override { Project(); }
  std::string GetTypeName() const override { return "3D Region"; }

  void SetPolygon(const OoZRArray<OoPoint>& polygon);
  void Project();
  void SetPlane(double plane) { m_plane = plane; }
  double GetPlane() const { return m_plane; }
  const std::vector<OoVertex3D>& GetVertices() const { return m_vertices; }

 private:
  double m_plane = -1.0;
  std::vector<OoVertex3D> m_vertices;
};
