#pragma once
// The element-by-element comparison of an XML document a script wrote (the
// input document) with a reference copy (the answer document), every
// difference reported as a TestFailure with the lines of both files.
//
// Per level, first every answer element is looked for among the input
// elements after the last one matched (same tag, case-sensitive); its
// attributes, its trimmed text data and, recursively, its children are
// compared. Then every input element is looked for among the answer
// elements the same way, and each not found is reported as unexpected.
// Matched elements must therefore stand in the same order in both files.
// Texts are equal when they are equal trimmed, or as numbers within a
// relative tolerance (TextEqualsNumber with the tiny-sums floor); the
// missing value is never compared with a tolerance.
//
// The comparison always runs to the end; it is true when nothing differed.
#include <string>

class OoXmlMarkup;
class TestResult;

// The tolerance of the precision digits: 10^-digits, or 3e-11 when that is
// 3e-12 or less.
double XmlComparisonTolerance(int precisionDigits);

// Both documents are compared from their top level. An answer document
// without elements fails with "Answer document is not well formed", then an
// input document without them with "Input document is not well formed"
// (line 0 each), and nothing else is compared.
bool CompareXmlDocuments(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, int precisionDigits);

// The elements of the current level of both documents (each positioned
// before the first element of its level) and their children; both are left
// at the start of the level.
bool CompareXmlElements(OoXmlMarkup& answer, OoXmlMarkup& input, TestResult& result, double tolerance);
