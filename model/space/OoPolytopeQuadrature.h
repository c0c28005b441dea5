#pragma once
// OoPolytopeQuadrature: points and weights that average every polynomial up
// to a given degree exactly over a bounded convex polytope {x : A x <= b}
// under its uniform measure (within the polytope's own affine hull, so a
// region flattened by an equality or a fixed coordinate is averaged over its
// own dimension).
//
// The polytope's vertices are found by solving every square system of its
// rows and keeping the feasible solutions; it is then cut into simplices by
// pulling: each face is coned from its first vertex over the facets that do
// not hold that vertex. Each simplex carries a Grundmann-Moeller rule of odd
// degree 2s + 1, weighted by the simplex's share of the volume. The weights
// sum to 1.
#include <armadillo>

#include <cstddef>

class OoPolytopeQuadrature {
 public:
  // How large a region may be before Build refuses it: the square systems
  // tried for vertices, the simplices and the rule's points.
  static constexpr std::size_t kMaxVertexSystems = 200000;
  static constexpr std::size_t kMaxSimplices = 20000;
  static constexpr std::size_t kMaxPoints = 200000;

  // The rule for the rows of A (one per inequality, one column per
  // coordinate) and b, exact for polynomials of degree at most degree; the
  // rows must bound the region (a box among them does). False, with an empty
  // rule, when the region is empty or too large for the limits above.
  bool Build(const arma::mat& A, const arma::vec& b, int degree);

  // One column per point.
  const arma::mat& Points() const { return m_points; }
  const arma::vec& Weights() const { return m_weights; }
  const arma::mat& Vertices() const { return m_vertices; }
  // The polytope's dimension and its volume in that dimension (0 before a
  // successful Build).
  int Dimension() const { return m_dimension; }
  double Volume() const { return m_volume; }

  // The Grundmann-Moeller rule of index s (exact to degree 2s + 1) over a
  // simplex of dimension n: barycentric coordinates (n + 1 rows, one column
  // per point) and weights summing to 1, some of them negative.
  static void SimplexRule(int n, int s, arma::mat& barycentric, arma::vec& weights);

 private:
  arma::mat m_points;
  arma::vec m_weights;
  arma::mat m_vertices;
  int m_dimension = 0;
  double m_volume = 0.0;
};
