/*
 * Turns a term list and its coefficients, or a typed equation, into a value at a point by handing
 * the equation to a separately owned expression model. The space, terms and coefficients kept here
 * are the source, and the expression is rebuilt from them. Changing the terms or the space alone
 * therefore leaves the old equation in force until SetCoefficients, SetExpression or DropZeroTerms
 * runs.
 */
#include "model/functions/OoCompModel.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/functions/OoMuCompModel.h"

#include <cmath>
#include <limits>

OoCompModel::OoCompModel() : m_expression(std::make_shared<OoMuCompModel>()) {}

OoCompModel::OoCompModel(const OoModelSpace& space) : OoCompModel() { SetModelSpace(space); }

OoCompModel::OoCompModel(const OoCompModel& other)
    : OoUserModelFn(other),
      m_coefficients(other.m_coefficients),
      m_expression(std::make_shared<OoMuCompModel>(*other.m_expression)) {
  outputTransform = other.outputTransform;
}

OoCompModel::~OoCompModel() = default;

void OoCompModel::Assign(const OoCompModel& other) {
  // Without this test, self-assignment would clear the source before copying it.
  if (&other == this) return;
  Invalidate();
  CopyDefinition(other);
  m_expression = std::make_shared<OoMuCompModel>(*other.m_expression);
  m_coefficients = other.m_coefficients;
  outputTransform = other.outputTransform;
}

void OoCompModel::CopyDefinition(const OoCompModel& other) {
  if (&other == this) return;
  SetModelSpace(other.m_space);
  m_modelUnits = other.m_modelUnits;
  m_inputUnits = other.m_inputUnits;
  m_model = other.m_model;
}

void OoCompModel::SetModel(const OoUserModel& model) {
  m_model = model;
  // The fitted numbers live in m_coefficients only, so the terms themselves carry a neutral
  // factor.
  m_model.ResetCoefficients();
}

void OoCompModel::SetCoefficients(const IRealArray& values) {
  m_coefficients = OoFloatArray(values);
  // The space goes first, because the equation's letters and column counts are taken from it.
  m_expression->SetModelSpace(m_space);
  m_expression->BuildExpression(m_model, m_coefficients);
}

void OoCompModel::SetExpression(const std::string& text) {
  m_expression->SetModelSpace(m_space);
  m_expression->SetExpression(text);
}

double OoCompModel::Evaluate(const OoFloatArray& point) const {
  OoFloatArray scratch;
  const double value = m_expression->Evaluate(ToModelPoint(point, scratch));
  // NaN fails this comparison and infinities exceed the limit, so one test catches both.
  if (std::fabs(value) <= std::numeric_limits<double>::max()) return value;
  return kMissingValue;
}

bool OoCompModel::IsValid() const { return m_expression->IsValid() && m_space.HasFactors(); }

bool OoCompModel::IsEmpty() const { return !m_model.IsEmpty() && m_model.GetMaxDegree(true) == 0; }

void OoCompModel::Invalidate() {
  m_coefficients.clear();
  m_model.Clear();
  m_expression->Invalidate();
}

void OoCompModel::DropZeroTerms() {
  // A term of several columns (a categoric factor's contrasts) goes only when
  // every one of its coefficients is zero: dropping it for a single zero would
  // remove non-zero coefficients and change the equation's value.
  std::size_t c = 0;
  // Here c is the first coefficient of term i. Terms of 1, 2 and 1 columns with coefficients 5, 0,
  // 0, 3 lose the middle term and keep 5 and 3.
  int i = 0;
  while (i < m_model.GetTermCount() && c < m_coefficients.size()) {
    const std::size_t n = static_cast<std::size_t>(m_space.GetTermColumnCount(m_model.GetTerm(i)));
    const std::size_t end = std::min(c + n, m_coefficients.size());
    bool allZero = n > 0;
    for (std::size_t k = c; k < end && allZero; ++k)
      allZero = IsNearlyEqual(m_coefficients[k], 0.0, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor);
    if (allZero) {
      m_coefficients.erase(m_coefficients.begin() + static_cast<std::ptrdiff_t>(c),
                           m_coefficients.begin() + static_cast<std::ptrdiff_t>(end));
      // Neither i nor c advances, since the next term and its coefficients have moved into these
      // places.
      m_model.EraseTerm(i);
    } else {
      c = end;
      ++i;
    }
  }
  m_expression->SetModelSpace(m_space);
  m_expression->BuildExpression(m_model, m_coefficients);
}
