#pragma once
// The defining- and blocking-contrast search (design/steps/ContrastSearch.h) run on a
// design: the factor matrix is the stored values of the runs that a
// preanalysis record uses (a two-level categoric factor gives its contrast
// values), and what the search needs to know of the design comes from its
// factors, study and design type. OoDesign::GetResolution is defined here too.
#include "design/steps/ContrastSearch.h"

class OoDesign;
class OoMatrix;
class OoPreanalysis;
class OoTaskProgress;

// The design's side of the search: factorial by its analysis family, the design
// type, and per factor whether it is categoric and its model degrees of freedom.
OoContrastSearchDesign ContrastSearchDesignOf(const OoDesign& design);

// The factor matrix of the runs the record uses: one row per factor, one column
// per used run in the record's order.
OoMatrix ContrastFactorMatrix(const OoDesign& design, const OoPreanalysis& preanalysis);

// CalcDefiningContrasts over the runs of the record.
void CalcDefiningContrasts(OoFactorWordList& words, const OoDesign& design, const OoPreanalysis& preanalysis,
                           std::int64_t expected, OoTaskProgress* progress);

// CalcBlockingContrasts over the runs of the record; blockMatrix has one row per
// block contrast column and one column per used run of the record.
void CalcBlockingContrasts(OoZRArray<OoStringArray>& texts, const OoDesign& design, const OoPreanalysis& preanalysis,
                           std::int64_t expected, const OoMatrix& blockMatrix, OoTaskProgress* progress);
