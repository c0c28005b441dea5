#pragma once
// The coefficients table of the document's study: every response of its
// design, each read through the document's analysis of that response.
#include <memory>

class OoCoefficientsTable;
class OoDocument;

// A table with no cells yet (BuildData fills it); null when it cannot be
// made. The caller owns it; the document must outlive it.
std::unique_ptr<OoCoefficientsTable> CreateCoefficientsTable(OoDocument& document);
