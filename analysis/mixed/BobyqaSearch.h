#pragma once
// dlib's BOBYQA minimizer over plain vectors. It has a file of its own: dlib's
// LAPACK declarations and Armadillo's differ and may not meet in one
// translation unit.
#include <functional>
#include <vector>

using BobyqaObjective = std::function<double(const std::vector<double>&)>;

// Minimizes the objective from x within [lower, upper] (npt interpolation
// points, trust radius from rhoBegin down to rhoEnd, at most maxEvaluations
// evaluations) and returns the minimum; x becomes its point. A search that
// stops early (the evaluation limit, or a step it cannot make) gives the best
// point it met; one that met none passes dlib's bobyqa_failure on. An empty
// x is no search: the objective's value at it is returned.
double MinimizeBobyqa(const BobyqaObjective& objective, std::vector<double>& x, long npt,
                      const std::vector<double>& lower, const std::vector<double>& upper, double rhoBegin,
                      double rhoEnd, int maxEvaluations);
