#include "analysis/mixed/OoRandomTerm.h"

#include "analysis/mixed/RandomEffectsDesign.h"

#include <cmath>
#include <vector>

namespace {

// An entry above this counts as 1 (membership of a run in a level).
const double kMemberThreshold = 1.0 - std::sqrt(3e-12);

// The level sizes of Zi in row order when its levels are contiguous runs of
// rows covering every row; empty when some row has no level.
std::vector<std::uint64_t> ContiguousLevelSizes(const arma::Mat<std::int16_t>& Zi) {
  const arma::uword n = Zi.n_rows;
  const arma::uword g = Zi.n_cols;
  std::vector<std::uint64_t> sizes;
  arma::uword row = 0;
  for (arma::uword b = 0; row < n; ++b) {
    arma::uword j = 0;
    while (j < g && !(static_cast<double>(Zi(row, j)) > kMemberThreshold)) ++j;
    if (j == g) return {};
    const auto size = static_cast<arma::uword>(arma::accu(arma::conv_to<arma::Col<arma::sword>>::from(Zi.col(j))));
    if (size == 0) return {};
    sizes.push_back(size);
    if (b + 1 == g) break;
    row += size;
  }
  return sizes;
}

}  // namespace

void OoRandomTerm::BuildStructure(const arma::Mat<std::int16_t>& Zi) {
  if (Zi.is_empty()) return;
  if (HasContiguousColumns(Zi)) {
    std::vector<std::uint64_t> sizes = ContiguousLevelSizes(Zi);
    std::uint64_t covered = 0;
    for (std::uint64_t size : sizes) covered += size;
    if (covered == Zi.n_rows) {
      structure = block_mat::FromSizes(sizes, 1.0);
      return;
    }
  }
  const arma::mat dense = arma::conv_to<arma::mat>::from(Zi);
  structure = block_mat::FromDense(dense * dense.t());
}
