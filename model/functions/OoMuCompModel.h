#pragma once
// OoMuCompModel: a model equation written as text over the factor letters
// ("12.5 + 3.25 * A + -0.5 * B"), evaluated with muParser (through
// foundation/runtime/OoMuParser.h, which opens the library on first use). Every computational
// model evaluates through one of these: fitted models write their terms and
// coefficients into an equation (BuildExpression), user equations are set as
// text (SetExpression).
//
// Variables: factor letters (A .. Z without I, then A' .., then A" ..), each
// optionally followed by a 1-based column number in brackets: A is the
// factor's first slot, B[2] its second (a categoric factor's second contrast
// column). Every factor owns at least one slot, a held one included.
//
// The parser reads the variable values in place: one object must not be
// evaluated from two threads at once; clones are independent.
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "model/space/OoModelSpace.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class OoMuParser;

class OoUserModel;

class OoMuCompModel : public OoFn {
 public:
  // No expression and an empty model space; the parser is made when an
  // expression is first set or evaluated.
  OoMuCompModel();
  // The same, then SetModelSpace(space).
  explicit OoMuCompModel(const OoModelSpace& space);
  // The other's expression text with its argument separator, variable
  // values, a copy of its space, its slots and flags; the parser is the
  // copy's own.
  OoMuCompModel(const OoMuCompModel& other);
  OoMuCompModel& operator=(const OoMuCompModel& other);
  ~OoMuCompModel() override;

  std::string GetName() const override { return "muParser Comp Model"; }
  // The value at the point (one value per factor); any parser error, unknown
  // name or other failure gives the missing marker. Never throws.
  double Evaluate(const OoFloatArray& point) const override;
  // The space has factors and the expression text is not empty.
  bool IsValid() const override;
  bool IsEmpty() const override { return false; }
  // Reset: the expression is lost.
  void Invalidate() override { Reset(); }
  OoFn* Clone() const override { return new OoMuCompModel(*this); }

  // Both flags false, the parsers dropped (a new one, with this model's
  // variable factory and name characters, is made when next needed); the
  // expression is lost.
  void Reset();
  // The owned space becomes a copy of space; slots and flags are recomputed
  // (an expression already set is bound again to the new slots).
  void SetModelSpace(const OoModelSpace& space);
  const OoModelSpace& GetModelSpace() const { return m_space; }
  // Hands the text to the parser (parsed at the next evaluation); a text the
  // parser refuses at once (too long) raises std::runtime_error. A text it
  // takes waits for its parser until the first evaluation.
  void SetExpression(const std::string& text);
  // The current expression text.
  std::string GetExpression() const;
  // Writes the equation of the terms with the coefficients (one per model
  // column, 16 significant digits in the global locale's decimal point) and
  // sets it. An equation longer than the parser takes in one expression (large
  // categoric models) is split between several parsers whose values add up.
  void BuildExpression(const OoUserModel& terms, const IRealArray& coefficients);
  // Evaluates the expression at every factor 0, at -1 (unless categoric
  // factors are converted) and at 1; a parser error is raised again as
  // std::runtime_error with the parser's message, a rejected name as
  // std::invalid_argument or std::out_of_range with the name.
  void CheckExpression() const;

  // Called by the parser for every name it meets: the address of the name's
  // value slot. std::invalid_argument (not a factor letter, a column below 1,
  // a factor outside the space) or std::out_of_range (a column past the
  // factor's slots), with the name as text.
  static double* ResolveVariable(const char* name, void* model);

  // First variable slot of each factor, in factor order.
  const OoIndex& GetFactorSlots() const { return m_slots; }
  std::size_t GetVariableCount() const { return m_values.size(); }
  // Some non-held factor is categoric: points are expanded to model columns.
  bool ConvertsToModelUnits() const { return m_convert; }
  // Such a factor has more than one model column.
  bool HasMultiColumnCategoric() const { return m_multiColumn; }

 private:
  // Evaluates at the point; parser errors pass to the caller.
  double EvaluateOrThrow(const OoFloatArray& point) const;
  // The parser's variable factory: ResolveVariable, whose rejection of a
  // name is kept in m_rejected (nothing may be thrown inside the parser)
  // and the name given a slot of no factor meanwhile.
  static double* ResolveForParser(const char* name, void* model);
  // The parser's value; a name rejected while parsing is thrown again
  // (before the parser's own error), the parser's variables forgotten so
  // that the next evaluation resolves them again.
  double EvaluateParser(OoMuParser& parser) const;
  // A parser with this model's variable factory and name characters.
  std::shared_ptr<OoMuParser> NewParser() const;
  // The parser of the first part, made when first asked for; the parsers of
  // parts set for later are made first.
  OoMuParser& FirstParser() const;
  // Makes the parsers of the parts set for later, each given its part.
  void MakePendingParsers() const;
  // The expression is the sum of the parts, each held by its own parser,
  // which separates a function's arguments by ';' under a decimal comma of
  // the global locale, else by ','.
  void SetParts(const std::vector<std::string>& parts);
  // The same with the argument separator given: a copy reads its source's
  // parts as the source reads them.
  void SetParts(const std::vector<std::string>& parts, char argumentSeparator);

  mutable OoFloatArray m_values;
  OoModelSpace m_space;
  mutable std::shared_ptr<OoMuParser> m_parser;
  std::string m_text;
  // The parts of the expression (m_text joined by " + ") and the parsers of
  // the parts after the first (m_parser holds the first).
  std::vector<std::string> m_parts;
  mutable std::vector<std::shared_ptr<OoMuParser>> m_moreParsers;
  // What ResolveVariable threw during the current parse, and the slot the
  // rejected name reads meanwhile.
  mutable std::exception_ptr m_rejected;
  mutable double m_rejectedSlot = 0;
  // The parts wait for their parsers: set when no parser could refuse them
  // at once, so that a model never evaluated never opens the parser library.
  mutable bool m_partsPending = false;
  // The separator of a function's arguments the parts were set with.
  char m_argumentSeparator = ',';
  bool m_convert = false;
  bool m_multiColumn = false;
  OoIndex m_slots;
};
