/*
 * Provides the 4 by 4 matrices that turn points of the 3D graph, and two integer interpolations.
 * Rotations start from the identity, Multiply joins them, and Transform applies the result to a
 * column vector.
 */
#include "graphs/surface3d/OoGrafMatrix.h"

#include <cmath>

void OoGrafMatrix::SetIdentity() {
  m_elements.fill(0.0);
  for (int i = 0; i < 4; ++i) At(i, i) = 1.0;
}

void OoGrafMatrix::SetRotationX(double a) {
  SetIdentity();
  const double c = std::cos(a);
  const double s = std::sin(a);
  At(1, 1) = c;
  At(1, 2) = -s;
  At(2, 1) = s;
  At(2, 2) = c;
}

void OoGrafMatrix::SetRotationZ(double a) {
  SetIdentity();
  const double c = std::cos(a);
  const double s = std::sin(a);
  At(0, 0) = c;
  At(0, 1) = -s;
  At(1, 0) = s;
  At(1, 1) = c;
}

void OoGrafMatrix::Copy(OoGrafMatrix& destination, const OoGrafMatrix& source) {
  destination.m_elements = source.m_elements;
}

// The result is written while both factors are still being read, so it must be a different object
// from either.
void OoGrafMatrix::Multiply(const OoGrafMatrix& left, const OoGrafMatrix& right, OoGrafMatrix& result) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += left.At(i, k) * right.At(k, j);
      result.At(i, j) = sum;
    }
}

void OoGrafMatrix::Transform(const OoGrafMatrix& matrix, const Vector& in, Vector& out) {
  for (int i = 0; i < 4; ++i) {
    double sum = 0.0;
    for (int j = 0; j < 4; ++j) sum += matrix.At(i, j) * in[static_cast<std::size_t>(j)];
    out[static_cast<std::size_t>(i)] = sum;
  }
}

int InterpolateInt(int a, int b, int c, int d, int e) {
  // Equal ends return d without dividing. Otherwise a = 3 between 0 and 10 takes 100 to 200 to
  // 130.
  if (d == e || b == c || a == b) return d;
  return d + static_cast<int>(static_cast<long long>(e - d) * (a - b) / (c - b));
}

OoPoint PointOnSegment(const OoPoint& a, const OoPoint& b, int i, int count) {
  // Index 0 gives a and count - 1 gives b; fewer than two points would leave no interval to divide
  // by.
  if (count < 2) return a;
  const long long n = count - 1;
  return OoPoint{a.x + static_cast<int>(static_cast<long long>(b.x - a.x) * i / n),
                 a.y + static_cast<int>(static_cast<long long>(b.y - a.y) * i / n)};
}
