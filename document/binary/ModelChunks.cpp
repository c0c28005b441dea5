/*
 * Writes and reads the nested chunks of a user model, its constraints and a factor's contrast
 * matrix. A model chunk holds a "size" and numbered "F" terms, each of them a "size" and numbered
 * "T" monomials with a coefficient and an exponent list. An older layout, which is only read,
 * numbers its terms "T" and keeps byte exponents and a coefficient for each term. Every chunk
 * opened must be closed before its parent's next leaf, as the leaves belong to the chunk open at
 * the time. Factor indices are checked against the design, so its factors must exist before models
 * or constraints are read.
 */
#include "document/binary/ModelChunks.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "design/object/OoDesign.h"
#include "document/binary/ChunkReaders.h"
#include "foundation/io/DeviceIO.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/ResponseChunks.h"
#include "factors/factor/ContrastMatrices.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"

namespace {

// The record counts are stored as 16-bit signed numbers, and 32767 is the largest of these; the
// writers test against it before they narrow a count.
constexpr std::size_t kMaxRecords = 32767;

// The old layout's model type of a model with a slack component.
constexpr std::int16_t kOldModelWithSlack = 2;

// Leaves the chunk open for the caller's leaves, so each call needs its own CloseChunk.
OoChunkEntry OpenForWrite(OoChunkFile& file, const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  file.OpenChunk(chunk);
  return chunk;
}

// Refuses an entry other than 0 at or beyond the design's factor count.
template <typename Values>
void CheckFactorEntries(const Values& values, int factorCount) {
  // Looks only at the tail: with 3 factors and 5 entries, the last two must be 0. A list shorter
  // than the factor count passes.
  for (std::size_t p = static_cast<std::size_t>(factorCount); p < values.size(); ++p)
    if (values[p] != 0) throw XFileError(XFileError::kRangeError);
}

// A monomial of coefficient 1 from an exponent list, each entry a factor's.
template <typename Values>
OoTerm MonomialOf(const Values& exponents, int factorCount) {
  CheckFactorEntries(exponents, factorCount);
  OoTerm monomial;
  for (std::size_t p = 0; p < exponents.size() && p < static_cast<std::size_t>(factorCount); ++p)
    monomial.SetExponent(static_cast<int>(p), static_cast<short>(exponents[p]));
  // Tested once all exponents are set, since the limit concerns the finished monomial.
  if (monomial.CountSubMonomials() > OoTerm::kMaxSubMonomials) throw XFileError(XFileError::kRangeError);
  return monomial;
}

OoTerm LinearMonomial(int factor, double coefficient) {
  OoTerm monomial;
  monomial.SetExponent(factor, 1);
  monomial.SetCoefficient(coefficient);
  return monomial;
}

// The "schf" bytes of an old term: with a flag, the term times (x_i + x_j),
// or (x_i - x_j) when the sign byte is not 0.
void ApplySumFactor(const std::vector<unsigned char>& bytes, OoModelTerm& term, int factorCount) {
  // No bytes or a zero flag means a plain term, which stays as it is.
  if (bytes.empty() || bytes[0] == 0) return;
  if (bytes.size() < 4) throw XFileError(XFileError::kReadError);
  const int i = bytes[1];
  const int j = bytes[2];
  if (i >= factorCount || j >= factorCount) throw XFileError(XFileError::kRangeError);
  // The bytes 1, 0, 2, 1 give x_0 - x_2, so a term x_1 becomes x_0*x_1 - x_1*x_2. The indices
  // count from 0.
  OoModelTerm binomial;
  binomial.AddMonomial(LinearMonomial(i, 1.0));
  binomial.AddMonomial(LinearMonomial(j, bytes[3] != 0 ? -1.0 : 1.0));
  term.Multiply(binomial);
}

// The equation of a model of the older layout with its fitted coefficients.
std::string OldEquationText(const OoUserModel& model, const std::vector<double>& coefficients) {
  // The coefficients must run parallel to the model's terms. "%g" writes a minus itself, so only
  // the plus is added by hand: 2.5 for the intercept and -3 for a term with the text "A" give
  // "+2.5 -3A ", with a space after each term.
  std::string text;
  for (int i = 0; i < model.GetTermCount(); ++i) {
    const double c = coefficients[static_cast<std::size_t>(i)];
    if (c >= 0.0) text += "+";
    text += FormatString("%g", c);
    if (!model.GetTerm(i).IsIntercept()) text += model.GetTermText(i);
    text += " ";
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------- model chunks

void WriteModelTerm(OoChunkFile& file, const OoChunkTag& tag, const OoModelTerm& term) {
  OpenForWrite(file, tag);
  if (static_cast<std::size_t>(term.GetMonomialCount()) > kMaxRecords)
    throw std::length_error("Function is too large.");
  file.WriteShort("size", static_cast<std::int16_t>(term.GetMonomialCount()));
  int k = 0;
  for (const OoTerm& monomial : term.GetMonomials()) {
    OpenForWrite(file, NumberedTag("T", k++));
    file.WriteDouble("coef", monomial.GetCoefficient());
    const OoTerm::Exponents& exponents = monomial.GetExponents();
    file.WriteShortArray("degr", std::vector<std::int16_t>(exponents.begin(), exponents.end()));
    file.CloseChunk();
  }
  file.CloseChunk();
}

void WriteModel(OoChunkFile& file, const OoChunkTag& tag, const OoUserModel& model) {
  OpenForWrite(file, tag);
  if (static_cast<std::size_t>(model.GetTermCount()) > kMaxRecords) throw std::length_error("Model is too large.");
  file.WriteShort("size", static_cast<std::int16_t>(model.GetTermCount()));
  // The tag numbers count from 0 without gaps, which ReadModel relies on when it asks for each one
  // below "size".
  for (int i = 0; i < model.GetTermCount(); ++i) WriteModelTerm(file, NumberedTag("F", i), model.GetTerm(i));
  file.CloseChunk();
}

bool ReadModelTerm(OoChunkFile& file, const OoChunkTag& tag, OoModelTerm& term, const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  // An absent chunk is reported by false and leaves the term alone; whether that is an error is up
  // to the caller.
  if (!file.OpenChunk(chunk)) return false;
  const int factorCount = design.GetFactorCount(true);
  const int count = ReadChildCount(file, chunk);
  // Filled apart from the caller's term, which is replaced only when the whole chunk has been
  // read; a throw halfway leaves it unchanged.
  OoModelTerm read;
  for (int k = 0; k < count; ++k) {
    OpenRequiredChunk(file, NumberedTag("T", k));
    double coefficient = 1.0;
    std::vector<std::int16_t> exponents;
    file.ReadDouble("coef", coefficient, 1.0);
    file.ReadShortArray("degr", exponents);
    OoTerm monomial = MonomialOf(exponents, factorCount);
    monomial.SetCoefficient(coefficient);
    read.AddMonomial(monomial);
    file.CloseChunk();
  }
  file.CloseChunk();
  term = read;
  return true;
}

void ReadModel(OoChunkFile& file, const OoChunkTag& tag, OoUserModel& model, const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return;
  const int count = ReadChildCount(file, chunk);
  // All terms are read before the model is touched, so a broken chunk adds nothing to it. The
  // model is not cleared: terms it holds already stay, and the new ones join them.
  std::vector<OoModelTerm> terms(static_cast<std::size_t>(count));
  // The model chunk itself may be missing, but once "size" promises a term, its absence is a read
  // error.
  for (int i = 0; i < count; ++i)
    if (!ReadModelTerm(file, NumberedTag("F", i), terms[static_cast<std::size_t>(i)], design))
      throw XFileError(XFileError::kReadError);
  file.CloseChunk();
  for (const OoModelTerm& term : terms) model.AddTerm(term);
  model.SortTerms();
}

// ---------------------------------------------------------------- the older model layout

bool ReadOldModelTerm(OoChunkFile& file, const OoChunkTag& tag, OoModelTerm& term, double& coefficient,
                      const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  if (!file.OpenChunk(chunk)) return false;
  const int factorCount = design.GetFactorCount(true);
  double c = 0.0;
  std::vector<unsigned char> exponents;
  std::vector<unsigned char> sumFactor;
  file.ReadDouble("coef", c);
  // The exponents are single bytes here, not the 16-bit numbers of the newer layout. The monomial
  // keeps coefficient 1, and the value of "coef" goes back separately through the coefficient
  // parameter.
  file.ReadByteArray("degr", exponents);
  OoModelTerm read;
  read.AddMonomial(MonomialOf(exponents, factorCount));
  file.ReadRawLeaf("schf", sumFactor);
  // Must follow AddMonomial, because the factor is multiplied into the term read so far.
  ApplySumFactor(sumFactor, read, factorCount);
  file.CloseChunk();
  term = read;
  coefficient = c;
  return true;
}

void ReadOldModel(OoChunkFile& file, const OoChunkTag& tag, OoUserModel& model, OoTransform& transform,
                  std::string& equation, int& slack, bool allNegative, bool coefficientsGiven, const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  // Without the chunk, all output parameters keep the values the caller gave them.
  if (!file.OpenChunk(chunk)) return;
  std::int16_t type = 0;
  std::string name;
  std::int16_t code = 0;
  file.ReadShort("type", type);
  file.ReadString("name", name);
  file.ReadShort("code", code, type == kOldModelWithSlack ? 2 : 1);
  ReadTransform(file, "xfrm", transform, allNegative);
  const int count = ReadChildCount(file, chunk);
  std::int16_t slackRead = -1;
  file.ReadShort("slkm", slackRead, -1);
  // -1 stands for no slack component, so with 4 factors the values -1 to 3 pass. For other model
  // types the stored number is neither checked nor used, and slack becomes -1.
  if (type == kOldModelWithSlack) CheckRange(slackRead, -1, design.GetFactorCount(true) - 1);
  slack = type == kOldModelWithSlack ? slackRead : -1;

  // Coefficients stay beside the terms the model takes (a repeated term
  // adds neither).
  OoUserModel read;
  std::vector<double> coefficients;
  for (int i = 0; i < count; ++i) {
    OoModelTerm term;
    double c = 0.0;
    if (!ReadOldModelTerm(file, NumberedTag("T", i), term, c, design)) throw XFileError(XFileError::kReadError);
    // The term count before and after AddTerm shows whether the term was taken; a coefficient
    // stored for a refused term would shift all later pairs.
    const int before = read.GetTermCount();
    read.AddTerm(term);
    if (read.GetTermCount() > before) coefficients.push_back(coefficientsGiven ? c : kMissingValue);
  }
  // Sorting moves the terms but not the coefficients, so it is done only when the coefficients
  // carry no values. Otherwise the order of the file is kept.
  if (!coefficientsGiven) read.SortTerms();
  // The intercept alone is no model.
  if (read.GetTermCount() == 1 && read.GetTerm(0).GetDegree() == 0) {
    read.Clear();
    coefficients.clear();
  }
  // In a slack type model that names no slack component, terms with a coefficient of practically 0
  // are dropped, except those of degree 1. Coefficients 4, 0 and 0 on terms of degree 1, 1 and 2
  // leave the first two terms.
  if (type == kOldModelWithSlack && slack == -1 && coefficientsGiven) {
    // Runs from the end, so that an erased entry does not shift the ones still to be tested; both
    // lists lose the same index and stay parallel.
    for (int i = read.GetTermCount() - 1; i >= 0; --i) {
      const auto k = static_cast<std::size_t>(i);
      if (IsNearlyEqual(coefficients[k], 0.0, kNearlyEqualTolerance, true) && read.GetTerm(i).GetDegree() != 1) {
        read.EraseTerm(i);
        coefficients.erase(coefficients.begin() + i);
      }
    }
  }
  // Built after the terms were dropped, so the text shows just the terms the model keeps. Without
  // given coefficients the caller's text is left alone.
  if (coefficientsGiven) equation = OldEquationText(read, coefficients);
  // Replaces the caller's model, where ReadModel adds to it.
  model = read;
  file.CloseChunk();
}

// ---------------------------------------------------------------- constraints

void WriteConstraint(OoChunkFile& file, const OoChunkTag& tag, const OoConstraint& constraint) {
  OpenForWrite(file, tag);
  file.WriteDouble("icpt", constraint.constant);
  file.WriteDouble("ineq", constraint.sign);
  file.WriteDoubleArray("data", std::vector<double>(constraint.begin(), constraint.end()));
  // Format 6 has no such leaves. ReadConstraint then falls back on -1 and 0, that is no component
  // code and a cleared flag.
  if (file.GetFormatVersion() != 6) {
    file.WriteShort("fixf", static_cast<std::int16_t>(constraint.majorComponent));
    file.WriteShort("csmc", constraint.mIsMajorComponent ? 1 : 0);
  }
  file.CloseChunk();
}

void WriteConstraints(OoChunkFile& file, const OoConstraintList& list) {
  OpenForWrite(file, "DCON");
  if (list.size() > kMaxRecords) throw std::length_error("Constraint list is too large.");
  file.WriteShort("size", static_cast<std::int16_t>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) WriteConstraint(file, NumberedTag("X", static_cast<int>(i)), list[i]);
  file.CloseChunk();
}

// Fills the constraint in place, so a throw can leave it half read; ReadConstraints therefore
// hands in elements of a local list.
void ReadConstraint(OoChunkFile& file, const OoChunkTag& tag, OoConstraint& constraint, const OoDesign& design) {
  OpenRequiredChunk(file, tag);
  const int factorCount = design.GetFactorCount(true);
  std::vector<double> coefficients;
  std::int16_t code = -1;
  std::int16_t major = 0;
  file.ReadDouble("icpt", constraint.constant, 0.0);
  file.ReadDouble("ineq", constraint.sign, 0.0);
  file.ReadDoubleArray("data", coefficients);
  file.ReadShort("fixf", code, -1);
  file.ReadShort("csmc", major, 0);
  // Coefficients beyond the factor count must be 0, but they are not cut off: the constraint takes
  // the list in its stored length.
  CheckFactorEntries(coefficients, factorCount);
  CheckRange(code, -1, factorCount - 1);
  constraint.assign(coefficients.begin(), coefficients.end());
  constraint.majorComponent = code;
  constraint.mIsMajorComponent = major != 0;
  file.CloseChunk();
}

void ReadConstraints(OoChunkFile& file, OoConstraintList& list, const OoDesign& design) {
  OoChunkEntry chunk;
  chunk.tag = "DCON";
  if (!file.OpenChunk(chunk)) return;
  const int count = ReadChildCount(file, chunk);
  OoConstraintList read(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ReadConstraint(file, NumberedTag("X", i), read[static_cast<std::size_t>(i)], design);
  // Constraints without coefficients are dropped, from the end so that the indices still to come
  // stay valid. The decrement inside the test lets the unsigned index reach 0 and stop there.
  for (std::size_t i = read.size(); i-- > 0;)
    if (read[i].empty()) read.erase(read.begin() + static_cast<std::ptrdiff_t>(i));
  // The caller's list changes only after every constraint has been read and checked.
  list = read;
  file.CloseChunk();
}

// ---------------------------------------------------------------- contrasts

void WriteContrasts(OoChunkFile& file, const OoMatrix& contrasts) {
  // Tested before the chunk is opened, so a refused matrix writes nothing.
  if (contrasts.GetRowCount() > kMaxRecords) throw std::length_error("One of the factors has too many levels.");
  OpenForWrite(file, "fcon");
  // One "C" array per contrast with a value for each level: levels are the matrix's columns and
  // come first in Get. Three levels with two contrasts give two arrays of three values.
  for (std::uint64_t i = 0; i < contrasts.GetRowCount(); ++i) {
    std::vector<double> row(static_cast<std::size_t>(contrasts.GetColumnCount()));
    for (std::uint64_t level = 0; level < contrasts.GetColumnCount(); ++level)
      row[static_cast<std::size_t>(level)] = contrasts.Get(level, i);
    file.WriteDoubleArray(NumberedTag("C", static_cast<int>(i)), row);
  }
  file.CloseChunk();
}

// Always returns a usable matrix for the level count: the stored one when each of its arrays can
// be read, else the standard one from MakeContrasts.
OoMatrix ReadContrasts(OoChunkFile& file, int levels) {
  // A factor may have hundreds of levels: the matrix is made once, either
  // the standard one or the one read.
  OoChunkEntry chunk;
  chunk.tag = "fcon";
  if (!file.OpenChunk(chunk)) return MakeContrasts(levels);
  const auto columns = static_cast<std::uint64_t>(std::max(levels, 0));
  // Four levels make 4 columns and 3 rows. One level still gets one row, and a negative count is
  // taken as 0 columns.
  OoMatrix contrasts(columns, static_cast<std::uint64_t>(std::max(levels - 1, 1)));
  std::vector<double> row;
  for (std::uint64_t i = 0; i < contrasts.GetRowCount(); ++i) {
    // One array that cannot be read discards the rows before it too, so stored and standard
    // contrasts are not mixed. The break, rather than a return, still reaches CloseChunk.
    if (!file.ReadDoubleArrayOfCount(NumberedTag("C", static_cast<int>(i)), row, static_cast<std::size_t>(columns))) {
      contrasts = MakeContrasts(levels);
      break;
    }
    for (std::uint64_t level = 0; level < columns; ++level)
      contrasts.Set(level, i, row[static_cast<std::size_t>(level)]);
  }
  file.CloseChunk();
  return contrasts;
}
