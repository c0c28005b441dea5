#pragma once
// The binary design files' chunks of models, constraint lists and contrast
// matrices (document/binary/OoChunkFile.h is the container).
//
// Model chunk (tag given by the caller: "mdes", "FacM", "PolM", "RMO6",
// "RCXM"): "size" (short, the term count) and one term chunk "F%03hd" per
// term in model order. A term chunk: "size" (the monomial count) and one
// monomial chunk "T%03hd" per monomial in the term's order, each "coef"
// (double, the monomial's coefficient) then "degr" (short array, the
// exponents, factor 0 first). Nothing else of a term is stored, so
// x1*x2*(x1 - x2) is x1^2*x2 (1) and x1*x2^2 (-1).
//
// The older model layout of "VQX5" files (read only): "type", "name", "code",
// "xfrm", "size", "slkm", then per term "T%03hd" holding "coef" (the fitted
// coefficient), "degr" (unsigned byte exponents) and "schf" (raw bytes: flag,
// factor i, factor j and, with a flag, a sign byte): with a flag the term is
// multiplied by (x_i + x_j), or (x_i - x_j) when the sign byte is not 0.
//
// "DCON": "size" and one "X%03hd" per constraint: "icpt" (the constant),
// "ineq" (the sign), "data" (the coefficients) and, except in format 6,
// "fixf" (the major component, -1 for none) and "csmc" (the major-component
// flag).
//
// "fcon": one double array "C%03hd" per contrast, one value per level.
//
// Readers refuse damaged chunks (document/binary/ChunkReaders.h): a bad count or a
// missing numbered child is XFileError -10; an exponent, a "schf" index, a
// coefficient or a major component beyond the design's factors is -11.
#include <string>

class OoChunkFile;
class OoConstraint;
class OoConstraintList;
class OoDesign;
class OoMatrix;
class OoModelTerm;
class OoUserModel;
struct OoChunkTag;
struct OoTransform;

// Writes the model under the tag. More than 32767 terms throw
// std::length_error "Model is too large.", a term of more than 32767
// monomials "Function is too large." (the opened chunks are left unfinished).
void WriteModel(OoChunkFile& file, const OoChunkTag& tag, const OoUserModel& model);
// Adds the chunk's terms to the model (a term already present is not added
// again) and sorts the model; an absent chunk leaves it as it was.
void ReadModel(OoChunkFile& file, const OoChunkTag& tag, OoUserModel& model, const OoDesign& design);
void WriteModelTerm(OoChunkFile& file, const OoChunkTag& tag, const OoModelTerm& term);
// The term of the chunk, built from an empty term by AddMonomial; false, with
// the term untouched, when the chunk is absent.
bool ReadModelTerm(OoChunkFile& file, const OoChunkTag& tag, OoModelTerm& term, const OoDesign& design);

// The older layout. With coefficientsGiven (a response of "VQX5" whose rtyp
// is 1) the fitted coefficients make the equation text ("+" for a coefficient
// of at least 0, "%g", the term's text except for the intercept, a blank),
// the terms keep the file's order and, for a type 2 model without slack,
// terms of coefficient 0 and degree other than 1 are dropped; otherwise the
// terms are sorted. A model of the intercept alone is empty. The slack is -1
// unless the type is 2. An absent chunk leaves every output as it was.
void ReadOldModel(OoChunkFile& file, const OoChunkTag& tag, OoUserModel& model, OoTransform& transform,
                  std::string& equation, int& slack, bool allNegative, bool coefficientsGiven, const OoDesign& design);
// One term chunk of the older layout; false, with the outputs untouched, when
// it is absent.
bool ReadOldModelTerm(OoChunkFile& file, const OoChunkTag& tag, OoModelTerm& term, double& coefficient,
                      const OoDesign& design);

// "DCON". More than 32767 constraints throw std::length_error "Constraint
// list is too large.".
void WriteConstraints(OoChunkFile& file, const OoConstraintList& list);
// The list takes the chunk's constraints; those without coefficients are
// dropped. An absent chunk leaves the list as it was.
void ReadConstraints(OoChunkFile& file, OoConstraintList& list, const OoDesign& design);
void WriteConstraint(OoChunkFile& file, const OoChunkTag& tag, const OoConstraint& constraint);
void ReadConstraint(OoChunkFile& file, const OoChunkTag& tag, OoConstraint& constraint, const OoDesign& design);

// "fcon" from a levels-by-contrasts matrix (OoFactorInfo.h): row i is
// contrast i. More than 32767 contrasts throw std::length_error "One of the
// factors has too many levels." before anything is written.
void WriteContrasts(OoChunkFile& file, const OoMatrix& contrasts);
// The contrasts of a factor of L levels (L columns, max(L - 1, 1) rows).
// Without "fcon", or when a row does not hold L values, the standard
// contrasts of L levels (MakeContrasts).
OoMatrix ReadContrasts(OoChunkFile& file, int levels);
