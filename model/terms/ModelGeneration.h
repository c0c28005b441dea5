#pragma once
// Standard models by order for one list of factors of one kind: polynomial
// models of numeric factors, interaction models of categoric factors, Scheffe
// models of mixture components and slack-variable models of a mixture that
// leaves one component out.
//
// Families: 0 categoric (products of distinct factors), 1 polynomial, 2 and 3
// Scheffe mixtures (the first and the second mixture group).
// Order codes: 0 mean, 1 to 6 full orders, -1 Linear+Squared, -2 2FI (Partial
// Quadratic for mixtures), -3 Special Cubic, -4 Special Quartic. An order or a
// family without a model gives the empty model.
//
// Every result comes in the term order (OoModelTerm::operator<, stable).
#include "model/functions/OoUserModel.h"

#include <vector>

class OoFactorKinds;

// The model of an order over the listed factor indices.
//   excluded: the slack component (a factor index), -1 for none; the model is
//             then written in the other components, with an intercept.
//   nested:   Scheffe models of order 4 and above (and -4) also hold the
//             cubic terms they would otherwise leave out.
//   squares:  the pure square of every listed factor is appended with its
//             marker flag set (partial quadratic mixture, or the squares of a
//             process Linear+Squared model); squaresAdded is then set.
// The wait cursor shows while it runs.
OoUserModel GenerateModelTerms(int family, int order, const std::vector<int>& factors, int excluded = -1,
                               bool nested = false, bool squares = false);

// GenerateModelTerms over the factors of the given kind (which is also the
// family) that are not held constant, in index order. With no such factor the
// result is the intercept alone.
OoUserModel GenerateOrderModel(const OoFactorKinds& kinds, int kind, int order, int excluded = -1, bool nested = false,
                               bool squares = false);

// GenerateModelTerms over the factors 0 .. n-1.
OoUserModel BuildStandardModel(int family, int order, int n, int excluded = -1, bool nested = false,
                               bool squares = false);

// The highest model order offered: 6.
int GetMaxModelOrder();

// The intercept as a model of one term.
OoUserModel InterceptModel();
