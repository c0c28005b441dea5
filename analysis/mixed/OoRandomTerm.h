#pragma once
// The record of one variance component of a mixed model: one random term of
// the random-effects design (a group, sub-group or random block factor), or
// the residual term that closes the regression data's list of random terms.
//
// Copies are deep.
#include "foundation/values/MissingValues.h"
#include "numerics/block_mat.h"

#include <armadillo>

#include <cstdint>
#include <string>
#include <utility>

struct OoRandomTerm {
  // The name is moved in; structure and P start empty, the variance component
  // and its standard error missing.
  OoRandomTerm(std::uint64_t first, std::uint64_t levels, std::int32_t termStratum, std::string termName)
      : firstColumn(first), levelCount(levels), stratum(termStratum), name(std::move(termName)) {}

  // structure := Zi Zi' of the term's columns Zi (runs x levels). When the
  // runs of every level follow each other and every run belongs to a level,
  // the blocks are all-ones matrices of the level sizes; otherwise one dense
  // block. An empty Zi leaves the structure as it is.
  void BuildStructure(const arma::Mat<std::int16_t>& Zi);

  // The term's first column in the random-effects design matrix Z; for the
  // residual term the number of runs.
  std::uint64_t firstColumn = 0;
  // The number of Z columns (levels) of the term; 1 for the residual term.
  std::uint64_t levelCount = 0;
  // The restriction level of the term; 0 marks the residual term.
  std::int32_t stratum = 0;
  // The display name ("Residual" for the residual term).
  std::string name;
  // Z_i Z_i' of the term's columns; the n x n identity in n blocks of size 1
  // for the residual term.
  block_mat structure;
  // X' V^-1 Z_i Z_i' V^-1 X, kept for the Kenward-Roger tests.
  arma::mat P;
  // The estimate of the term's variance and its standard error.
  double varianceComponent = kMissingValue;
  double componentStdError = kMissingValue;
};
