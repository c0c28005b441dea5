/*
 * Turns the region A x <= b into points and weights whose weighted sum is the mean of a polynomial
 * over it. Build runs the stages in order: scale the rows, find the vertices, cut their hull into
 * simplices, then map one rule from SimplexRule onto every simplex. The stages share vertices as
 * column indices into one matrix, so its column order must not change once the cutting starts. A
 * region flatter than its space is measured in its own dimension. Limits on systems, simplices and
 * points make Build return false, with the stored results left empty.
 */
#include "model/space/OoPolytopeQuadrature.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using Face = std::vector<arma::uword>;
using Simplices = std::vector<Face>;

// Rows whose coefficients are all below this are constants, not planes.
constexpr double kFlatRow = 1e-12;
// Square systems whose reciprocal condition falls below this have no vertex.
constexpr double kSingularSystem = 1e-12;
// Feasibility, tightness and sameness of points, relative to the region's scale.
constexpr double kPointTolerance = 1e-9;
// Singular values of a face's edge matrix up to this, times the region's scale, count as zero when
// its dimension is taken.
constexpr double kRankTolerance = 1e-8;

// The rows scaled to unit length; false when a constant row cannot hold.
bool NormaliseRows(const arma::mat& A, const arma::vec& b, arma::mat& rows, arma::vec& limits, double tolerance) {
  std::vector<arma::uword> kept;
  arma::vec norms(A.n_rows);
  for (arma::uword i = 0; i < A.n_rows; ++i) {
    norms(i) = arma::norm(A.row(i), 2);
    // A row of zeros reads 0 <= b(i): it is dropped when that holds and makes the region empty
    // when it does not. Dividing the others by their length makes each residual a distance, so one
    // tolerance suits every row.
    if (norms(i) > kFlatRow)
      kept.push_back(i);
    else if (b(i) < -tolerance)
      return false;
  }
  rows.set_size(kept.size(), A.n_cols);
  limits.set_size(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    rows.row(k) = A.row(kept[k]) / norms(kept[k]);
    limits(k) = b(kept[k]) / norms(kept[k]);
  }
  return true;
}

// The number of k-subsets of m things, stopping once it passes limit.
std::size_t CountSubsets(std::size_t m, std::size_t k, std::size_t limit) {
  if (k > m) return 0;
  double count = 1.0;
  for (std::size_t i = 0; i < k; ++i) {
    // After step i the value is the binomial of m over i + 1, so for m = 6, k = 3 it runs 6, 15,
    // 20. Working in double and leaving early avoids integer overflow.
    count = count * static_cast<double>(m - i) / static_cast<double>(i + 1);
    if (count > static_cast<double>(limit)) return limit + 1;
  }
  return static_cast<std::size_t>(std::llround(count));
}

// Moves subset to the next k-subset of 0..m-1 in lexical order; false after the last.
bool NextSubset(std::vector<arma::uword>& subset, arma::uword m) {
  const std::size_t k = subset.size();
  for (std::size_t i = k; i-- > 0;) {
    // Position i can hold at most m - k + i, or the later positions would run out of values. With
    // m = 4, {0, 3} cannot advance its last entry, so the first moves and the tail restarts behind
    // it: {1, 2}.
    if (subset[i] < m - k + i) {
      ++subset[i];
      for (std::size_t j = i + 1; j < k; ++j) subset[j] = subset[j - 1] + 1;
      return true;
    }
  }
  return false;
}

// The feasible solutions of every square system of the rows, each once.
std::vector<arma::vec> EnumerateVertices(const arma::mat& rows, const arma::vec& limits, double tolerance) {
  const arma::uword m = rows.n_rows;
  const arma::uword k = rows.n_cols;
  std::vector<arma::vec> vertices;
  std::vector<arma::uword> subset(k);
  for (arma::uword i = 0; i < k; ++i) subset[i] = i;
  const arma::uvec all = arma::regspace<arma::uvec>(0, m - 1);
  do {
    const arma::uvec chosen(subset);
    const arma::mat system = rows.rows(chosen);
    // Parallel or dependent planes meet in no single point. The continue still evaluates the loop
    // condition, so the next subset is taken.
    if (arma::rcond(system) < kSingularSystem) continue;
    arma::vec x;
    if (!arma::solve(x, system, limits.elem(chosen), arma::solve_opts::no_approx)) continue;
    if (arma::any(rows * x - limits > tolerance)) continue;
    // A corner where more than k planes meet is solved once per independent choice of k of them;
    // keeping the copies would add spurious vertices to the faces.
    const bool seen = std::any_of(vertices.begin(), vertices.end(),
                                  [&](const arma::vec& v) { return arma::abs(v - x).max() <= tolerance; });
    if (!seen) vertices.push_back(x);
  } while (NextSubset(subset, m));
  return vertices;
}

// Cuts the polytope into simplices of vertex indices, face by face.
class PullingTriangulation {
 public:
  PullingTriangulation(const arma::mat& vertices, const arma::mat& rows, const arma::vec& limits, double scale)
      : m_vertices(vertices), m_rankTolerance(kRankTolerance * scale) {
    const double tolerance = kPointTolerance * scale;
    // Entry (i, v) is the distance of vertex v from plane i. Vertices are visited in ascending
    // order, which leaves each m_tight list sorted as set_intersection needs.
    const arma::mat slack = arma::abs(rows * vertices - arma::repmat(limits, 1, vertices.n_cols));
    m_tight.resize(rows.n_rows);
    for (arma::uword i = 0; i < rows.n_rows; ++i)
      for (arma::uword v = 0; v < vertices.n_cols; ++v)
        if (slack(i, v) <= tolerance) m_tight[i].push_back(v);
  }

  // The rank of the edges from the first vertex: three vertices on a line give 1, three corners of
  // a triangle give 2.
  int Dimension(const Face& face) const {
    if (face.size() <= 1) return 0;
    arma::mat edges(m_vertices.n_rows, face.size() - 1);
    for (std::size_t j = 1; j < face.size(); ++j) edges.col(j - 1) = m_vertices.col(face[j]) - m_vertices.col(face[0]);
    return static_cast<int>(arma::rank(edges, m_rankTolerance));
  }

  // The simplices of face (of the given dimension), or false past the limit.
  bool Cut(const Face& face, int dimension, Simplices& out) {
    if (dimension == 0) {
      out.push_back({face.front()});
      return true;
    }
    // Neighbouring facets share lower faces, so a face already cut is copied from the cache. The
    // key works because equal faces have equal ascending index lists.
    if (auto found = m_done.find(face); found != m_done.end()) {
      out.insert(out.end(), found->second.begin(), found->second.end());
      return true;
    }
    Simplices pieces;
    // Joining the face's lowest vertex to the simplices of each facet that lacks it fills the face
    // without overlap. A square with edges {0,1}, {0,2}, {1,3}, {2,3} uses {1,3} and {2,3}, giving
    // triangles {3,1,0} and {3,2,0}.
    for (const Face& facet : FacetsAwayFrom(face, dimension)) {
      Simplices below;
      if (!Cut(facet, dimension - 1, below)) return false;
      for (Face& simplex : below) {
        simplex.push_back(face.front());
        pieces.push_back(std::move(simplex));
      }
      if (pieces.size() > OoPolytopeQuadrature::kMaxSimplices) return false;
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
    m_done.emplace(face, std::move(pieces));
    return true;
  }

 private:
  // The facets of face that do not hold its first vertex, each once.
  std::set<Face> FacetsAwayFrom(const Face& face, int dimension) const {
    std::set<Face> facets;
    for (const Face& tight : m_tight) {
      Face facet;
      std::set_intersection(face.begin(), face.end(), tight.begin(), tight.end(), std::back_inserter(facet));
      // A facet needs at least dimension vertices, and dimension is at least 1 here, so this also
      // keeps empty intersections from reaching front(). A row tight on the whole face bounds
      // nothing within it.
      if (facet.size() < static_cast<std::size_t>(dimension) || facet.size() == face.size()) continue;
      if (facet.front() == face.front() || facets.count(facet) > 0) continue;
      // Planes can also touch the face in something smaller than a facet, which only the rank
      // reveals.
      if (Dimension(facet) == dimension - 1) facets.insert(std::move(facet));
    }
    return facets;
  }

  // Held by reference, so the matrix must stay unchanged while faces are being cut.
  const arma::mat& m_vertices;
  double m_rankTolerance;
  std::vector<Face> m_tight;
  std::map<Face, Simplices> m_done;
};

// The volume of a simplex of the given dimension from its vertices' columns.
double SimplexVolume(const arma::mat& corners, int dimension) {
  if (dimension == 0) return 1.0;
  arma::mat edges(corners.n_rows, static_cast<arma::uword>(dimension));
  for (int j = 0; j < dimension; ++j) edges.col(static_cast<arma::uword>(j)) = corners.col(j + 1) - corners.col(0);
  // The Gram determinant is the squared volume of the edges' parallelepiped even when the simplex
  // has fewer dimensions than the space. Rounding can push it just below zero, hence the clamp
  // before the root.
  const double gram = arma::det(edges.t() * edges);
  return std::sqrt(std::max(gram, 0.0)) / std::tgamma(dimension + 1.0);
}

// Every vector of parts non-negative integers summing to total.
void Compositions(int parts, int total, std::vector<int>& current, std::vector<std::vector<int>>& out) {
  // The last part is forced to take what remains, so two parts summing to 1 give {0,1} and {1,0}.
  if (static_cast<int>(current.size()) == parts - 1) {
    current.push_back(total);
    out.push_back(current);
    current.pop_back();
    return;
  }
  for (int v = 0; v <= total; ++v) {
    current.push_back(v);
    Compositions(parts, total - v, current, out);
    current.pop_back();
  }
}

}  // namespace

void OoPolytopeQuadrature::SimplexRule(int n, int s, arma::mat& barycentric, arma::vec& weights) {
  // The Grundmann-Moeller rule, exact up to degree d, with weights summing to 1. For n = 2, s = 1
  // it has three points like (3/5, 1/5, 1/5) of weight 0.5208 and the centroid with -0.5625.
  const int d = 2 * s + 1;
  std::vector<std::vector<double>> points;
  std::vector<double> pointWeights;
  for (int i = 0; i <= s; ++i) {
    const double denominator = d + n - 2 * i;
    // Logarithms keep the factorials and powers from overflowing; the alternating sign is applied
    // afterwards.
    const double magnitude = std::exp(std::lgamma(n + 1.0) - 2.0 * s * std::log(2.0) + d * std::log(denominator) -
                                      std::lgamma(i + 1.0) - std::lgamma(d + n - i + 1.0));
    const double weight = (i % 2 == 0) ? magnitude : -magnitude;
    std::vector<std::vector<int>> betas;
    std::vector<int> current;
    Compositions(n + 1, s - i, current, betas);
    for (const std::vector<int>& beta : betas) {
      std::vector<double> lambda(beta.size());
      for (std::size_t j = 0; j < beta.size(); ++j) lambda[j] = (2.0 * beta[j] + 1.0) / denominator;
      points.push_back(std::move(lambda));
      pointWeights.push_back(weight);
    }
  }
  barycentric.set_size(static_cast<arma::uword>(n + 1), points.size());
  for (std::size_t p = 0; p < points.size(); ++p)
    for (std::size_t j = 0; j < points[p].size(); ++j) barycentric(j, p) = points[p][j];
  weights = arma::vec(pointWeights);
}

bool OoPolytopeQuadrature::Build(const arma::mat& A, const arma::vec& b, int degree) {
  m_points.reset();
  m_weights.reset();
  m_vertices.reset();
  m_dimension = 0;
  m_volume = 0.0;
  // The region's scale: tolerances grow with its limits.
  const double scale = 1.0 + (b.is_empty() ? 0.0 : arma::abs(b).max());
  const double tolerance = kPointTolerance * scale;
  arma::mat rows;
  arma::vec limits;
  // Fewer planes than coordinates cannot fix a vertex, and the later subset loop relies on having
  // at least that many rows.
  if (A.n_cols == 0 || !NormaliseRows(A, b, rows, limits, tolerance) || rows.n_rows < A.n_cols) return false;
  if (CountSubsets(rows.n_rows, rows.n_cols, kMaxVertexSystems) > kMaxVertexSystems) return false;
  const std::vector<arma::vec> found = EnumerateVertices(rows, limits, tolerance);
  if (found.empty()) return false;
  arma::mat vertices(A.n_cols, found.size());
  for (std::size_t v = 0; v < found.size(); ++v) vertices.col(v) = found[v];

  PullingTriangulation triangulation(vertices, rows, limits, scale);
  const Face whole = arma::conv_to<Face>::from(arma::regspace<arma::uvec>(0, vertices.n_cols - 1));
  const int dimension = triangulation.Dimension(whole);
  Simplices simplices;
  if (!triangulation.Cut(whole, dimension, simplices) || simplices.empty()) return false;

  arma::mat barycentric;
  arma::vec ruleWeights;
  // Halving rounds down, yet 2s + 1 still covers the request: degrees 2 and 3 both give s = 1,
  // exact to 3.
  SimplexRule(dimension, std::max(0, degree / 2), barycentric, ruleWeights);
  if (simplices.size() * ruleWeights.n_elem > kMaxPoints) return false;

  std::vector<double> volumes;
  double volume = 0.0;
  for (const Face& simplex : simplices) {
    volumes.push_back(SimplexVolume(vertices.cols(arma::uvec(simplex)), dimension));
    volume += volumes.back();
  }
  // Written as a negation so that a NaN volume is rejected too. A single-vertex region passes, its
  // volume being 1.
  if (!(volume > 0.0)) return false;
  m_points.set_size(A.n_cols, simplices.size() * ruleWeights.n_elem);
  m_weights.set_size(m_points.n_cols);
  for (std::size_t k = 0; k < simplices.size(); ++k) {
    const arma::span span(k * ruleWeights.n_elem, (k + 1) * ruleWeights.n_elem - 1);
    m_points.cols(span) = vertices.cols(arma::uvec(simplices[k])) * barycentric;
    // Each simplex gets its share of the volume, so all weights together sum to 1; multiplying by
    // m_volume turns a mean into an integral.
    m_weights(span) = ruleWeights * (volumes[k] / volume);
  }
  m_vertices = std::move(vertices);
  m_dimension = dimension;
  m_volume = volume;
  return true;
}
