#pragma once
// OoGrafMatrix: the 4 × 4 view matrix with which the 3D surface graph turns
// its cube; 16 doubles, row-major (element (i, j) at 4i + j). A point is a
// homogeneous column vector (x, y, z, w).
//
// InterpolateInt and PointOnSegment: integer interpolation shared by the 2D
// axes and the 3D graph.
#include "foundation/values/OoPoint.h"

#include <array>

class OoGrafMatrix {
 public:
  using Vector = std::array<double, 4>;

  // The identity.
  OoGrafMatrix() { SetIdentity(); }

  void SetIdentity();
  // Rotation about x by a radians: rows (1, 0, 0, 0), (0, cos, -sin, 0),
  // (0, sin, cos, 0), (0, 0, 0, 1).
  void SetRotationX(double a);
  // Rotation about z: rows (cos, -sin, 0, 0), (sin, cos, 0, 0), (0, 0, 1, 0),
  // (0, 0, 0, 1).
  void SetRotationZ(double a);

  static void Copy(OoGrafMatrix& destination, const OoGrafMatrix& source);
  // result = left · right; the result must be a separate matrix.
  static void Multiply(const OoGrafMatrix& left, const OoGrafMatrix& right, OoGrafMatrix& result);
  // out = matrix · in.
  static void Transform(const OoGrafMatrix& matrix, const Vector& in, Vector& out);

  double At(int i, int j) const { return m_elements[static_cast<std::size_t>(4 * i + j)]; }
  double& At(int i, int j) { return m_elements[static_cast<std::size_t>(4 * i + j)]; }
  const std::array<double, 16>& Elements() const { return m_elements; }

 private:
  std::array<double, 16> m_elements{};
};

// a mapped from [b, c] onto [d, e] in int arithmetic (truncating): d when
// d = e, b = c or a = b, else d + (e - d) * (a - b) / (c - b).
int InterpolateInt(int a, int b, int c, int d, int e);
// Point i of count evenly spaced points from a to b, in int arithmetic.
OoPoint PointOnSegment(const OoPoint& a, const OoPoint& b, int i, int count);
