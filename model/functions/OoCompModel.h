#pragma once
// OoCompModel: the value of a fitted or entered model at a point. It is
// defined either by terms and coefficients (SetModel, then SetCoefficients:
// the equation is written from them) or by an equation text (SetExpression);
// an expression model (OoMuCompModel) evaluates the equation. Invalidate
// returns it to undefined.
//
// Copies are deep: space, units, model, coefficients and the expression model
// are the copy's own.
#include "model/functions/OoUserModelFn.h"

#include "foundation/values/OoFloatArray.h"

#include <memory>
#include <string>

class OoMuCompModel;

class OoCompModel : public OoUserModelFn {
 public:
  // An empty space, a new empty expression model, no coefficients.
  OoCompModel();
  // The same, then SetModelSpace(space).
  explicit OoCompModel(const OoModelSpace& space);
  // The base copy, a copy of the expression model, the coefficients and the
  // transformation.
  OoCompModel(const OoCompModel& other);
  OoCompModel& operator=(const OoCompModel& other) {
    Assign(other);
    return *this;
  }
  ~OoCompModel() override;

  std::string GetName() const override { return "Computational Model"; }
  // The point converted from inputUnits to modelUnits when they differ, then
  // the expression's value; a non-finite value gives the missing marker.
  double Evaluate(const OoFloatArray& point) const override;
  // The expression is valid and the space has factors.
  bool IsValid() const override;
  // The model's largest degree (user-added terms counted) is 0: the intercept
  // alone. A model without terms is not empty by this test.
  bool IsEmpty() const override;
  // Clears the coefficients and the model and invalidates the expression.
  void Invalidate() override;
  OoFn* Clone() const override { return new OoCompModel(*this); }

  // Unless other is this: Invalidate, CopyDefinition(other), then a copy of
  // other's expression model, its coefficients and its transformation.
  void Assign(const OoCompModel& other);
  // Space, both unit records and a copy of other's model; coefficients and
  // expression are left alone.
  void CopyDefinition(const OoCompModel& other);
  // A copy of model with every term coefficient 1.
  void SetModel(const OoUserModel& model);
  // Stores the coefficients (one per model column in term order) and writes
  // the equation of the model's terms with them.
  void SetCoefficients(const IRealArray& values);
  // Gives the expression model the space and the equation text.
  void SetExpression(const std::string& text);
  // Drops the terms whose coefficients are all zero (nearly, relative
  // sqrt(3e-12) with the standard floor) and writes the equation again.
  void DropZeroTerms();

  const OoFloatArray& GetCoefficients() const { return m_coefficients; }
  const OoMuCompModel& GetExpressionModel() const { return *m_expression; }

 private:
  OoFloatArray m_coefficients;
  std::shared_ptr<OoMuCompModel> m_expression;
};
