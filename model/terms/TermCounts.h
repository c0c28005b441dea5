#pragma once
// Numbers of terms of the standard models, by order code and factor count.
// The model generators size their results with them and the order
// classification compares a model's size with them.
//
// Order codes: 0 mean, 1 to 6 full orders, -1 Linear+Squared, -2 2FI
// (Partial Quadratic for mixtures), -3 Special Cubic, -4 Special Quartic.
// Every count answers -1 for an order code its family has no model for.
// Counts too large for an int are returned as INT_MAX.

// Intercept plus the products of 1 to k distinct factors among n: 0 for n = 0,
// 2^n for k = n, 1 + sum_{j=1..k} C(n, j) for k from 1 to 13 (k = -2 counts
// like 2); -1 for any other k.
int FactorialTermCount(int k, int n);

// Terms of the polynomial model of order code k in n numeric factors: 0 for
// n <= 0; n + 1 (k = 1), C(n, 2) + 2n + 1 (k = 2), C(n + k, k) (k = 3 to 6),
// 2n + 1 (k = -1), C(n, 2) + n + 1 (k = -2), q + C(q, 2) + C(q, 3) with
// q = n + 1 (k = -3); -1 for any other k.
int PolynomialTermCount(int k, int n);

// Terms of the standard model of order code k for family f: 1 for k = 0;
// family 0 (factorial) over the d + e numeric and categoric factors, family 1
// (polynomial) over the d numeric factors, families 2 and 3 (Scheffe
// mixtures) over the c components: c + C(c, 2) + 3 C(c, 3) for k = -4 (c > 2),
// c + C(c, 2) + C(c, 3) for k = -3, 2c for k = -1, otherwise the polynomial
// count of k in c - 1 factors. -1 for any other family.
int FamilyTermCount(int k, int f, int c, int d, int e);
