#include "model/functions/OoMuCompModel.h"

#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoMuParser.h"
#include "foundation/values/OoStringArray.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The global locale without thousands separators, for the numbers of an
// equation; made again only when the global locale has changed since (each
// thread keeps its own).
const std::locale& EquationLocale() {
  thread_local std::locale global;
  thread_local std::locale punctuated = MakePunctuationLocale(global);
  const std::locale current;
  if (!(current == global)) {
    punctuated = MakePunctuationLocale(current);
    global = current;
  }
  return punctuated;
}

// Letters, digits, the underscore, brackets and both prime marks.
constexpr const char* kNameCharacters = "0123456789_[]'\"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A variable name must be exactly a letter, an optional prime mark and an
// optional bracketed column number; anything else ("AB", "x1") names no
// factor and is rejected rather than read as its first letter.
bool IsFactorVariableName(const std::string& name) {
  if (name.empty()) return false;
  const char c = name[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || c == 'I' || c == 'i') return false;
  std::size_t p = 1;
  if (p < name.size() && (name[p] == '\'' || name[p] == '"')) ++p;
  if (p == name.size()) return true;
  if (name[p] != '[' || name.back() != ']') return false;
  // The bracket contents are checked by OoFactorLetter::Parse (an integer of
  // at least 1); only a closing bracket at the end is asked here.
  return name.find(']', p) == name.size() - 1;
}

}  // namespace

OoMuCompModel::OoMuCompModel() { Reset(); }

OoMuCompModel::OoMuCompModel(const OoModelSpace& space) : OoMuCompModel() { SetModelSpace(space); }

OoMuCompModel::OoMuCompModel(const OoMuCompModel& other) : OoFn(other) {
  Reset();
  m_values = other.m_values;
  m_space = other.m_space;
  m_slots = other.m_slots;
  m_convert = other.m_convert;
  m_multiColumn = other.m_multiColumn;
  if (!other.m_parts.empty()) SetParts(other.m_parts, other.m_argumentSeparator);
}

OoMuCompModel& OoMuCompModel::operator=(const OoMuCompModel& other) {
  if (this == &other) return *this;
  OoFn::operator=(other);
  Reset();
  m_values = other.m_values;
  m_space = other.m_space;
  m_slots = other.m_slots;
  m_convert = other.m_convert;
  m_multiColumn = other.m_multiColumn;
  if (!other.m_parts.empty()) SetParts(other.m_parts, other.m_argumentSeparator);
  return *this;
}

OoMuCompModel::~OoMuCompModel() = default;

void OoMuCompModel::Reset() {
  m_partsPending = false;
  m_convert = false;
  m_multiColumn = false;
  m_text.clear();
  m_parts.clear();
  m_moreParsers.clear();
  m_parser.reset();
}

std::shared_ptr<OoMuParser> OoMuCompModel::NewParser() const {
  auto parser = std::make_shared<OoMuParser>();
  // The factory hands out addresses in m_values, which evaluation writes.
  parser->SetVarFactory(&OoMuCompModel::ResolveForParser, const_cast<OoMuCompModel*>(this));
  parser->DefineNameChars(kNameCharacters);
  return parser;
}

OoMuParser& OoMuCompModel::FirstParser() const {
  // Made on first use: models are made, copied and reset far more often than
  // they are given an expression, and given one far more often than
  // evaluated. One never given any fails to evaluate as a parser without an
  // expression does.
  if (m_partsPending) MakePendingParsers();
  if (!m_parser) m_parser = NewParser();
  return *m_parser;
}

void OoMuCompModel::MakePendingParsers() const {
  // Made whole before any is kept: a library that cannot be opened leaves
  // the parts waiting. Each parser is left as the one the parts were set
  // with would be, whatever the decimal point is now.
  std::vector<std::shared_ptr<OoMuParser>> parsers;
  for (const std::string& part : m_parts) {
    parsers.push_back(NewParser());
    parsers.back()->SetExprThenArgSep(part, m_argumentSeparator);
  }
  m_parser = parsers.front();
  m_moreParsers.assign(parsers.begin() + 1, parsers.end());
  m_partsPending = false;
}

void OoMuCompModel::SetModelSpace(const OoModelSpace& space) {
  m_space = space;
  const int n = m_space.GetFactorCount(true);
  // First slot of each factor: a factor's main effect has as many model
  // columns as its degrees of freedom (none when held); every factor owns at
  // least one slot, as in the model units a point expands to.
  m_slots.clear();
  int total = 0;
  for (int i = 0; i < n; ++i) {
    m_slots.push_back(total);
    total += m_space.IsFactorHeld(i) ? 1 : std::max(1, m_space.GetDegreesOfFreedom(i));
  }
  m_values.assign(static_cast<std::size_t>(total), 0.0);

  m_convert = false;
  m_multiColumn = false;
  for (int i = 0; i < n; ++i) {
    if (m_space.IsFactorHeld(i)) continue;
    const OoFactorInfo& f = m_space.GetFactor(i);
    if (!f.IsCategoric()) continue;
    m_convert = true;
    if (f.GetDegreesOfFreedom(false) > 1) m_multiColumn = true;
  }
  // The parser holds addresses into the old storage: bind the names again.
  if (!m_text.empty()) SetParts(std::vector<std::string>(m_parts), m_argumentSeparator);
}

void OoMuCompModel::SetExpression(const std::string& text) { SetParts({text}); }

void OoMuCompModel::SetParts(const std::vector<std::string>& parts) {
  // Numbers follow the global locale's decimal point (muParser's follows it
  // too); under a decimal comma, arguments are separated by ';'.
  SetParts(parts, std::use_facet<std::numpunct<char>>(std::locale()).decimal_point() == ',' ? ';' : ',');
}

void OoMuCompModel::SetParts(const std::vector<std::string>& parts, char argumentSeparator) {
  m_parts = parts;
  m_text.clear();
  for (std::size_t i = 0; i < parts.size(); ++i) m_text += (i > 0 ? " + " : "") + parts[i];
  m_moreParsers.clear();
  m_partsPending = false;
  m_argumentSeparator = argumentSeparator;
  if (!parts.empty() && std::all_of(parts.begin(), parts.end(), [argumentSeparator](const std::string& part) {
        return OoMuParser::TakesAtOnce(part, argumentSeparator);
      })) {
    // Nothing a parser could refuse now: the parsers are made when the
    // model is first evaluated.
    m_parser.reset();
    m_partsPending = true;
    return;
  }
  FirstParser().ClearVar();
  try {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) m_moreParsers.push_back(NewParser());
      OoMuParser& parser = i == 0 ? *m_parser : *m_moreParsers.back();
      parser.SetArgSep(argumentSeparator);
      parser.SetExpr(parts[i]);
    }
  } catch (const OoMuParserError& e) {
    Reset();
    throw std::runtime_error(e.what());
  }
}

std::string OoMuCompModel::GetExpression() const { return m_text; }

bool OoMuCompModel::IsValid() const { return m_space.HasFactors() && !m_text.empty(); }

double* OoMuCompModel::ResolveVariable(const char* name, void* data) {
  auto* model = static_cast<OoMuCompModel*>(data);
  const std::string text(name);
  if (!IsFactorVariableName(text)) throw std::invalid_argument(text);
  const OoFactorLetter letter = OoFactorLetter::Parse(text);  // invalid_argument for [0]
  if (letter.level < 0) throw std::invalid_argument(text);
  const int factor = FactorIndexFromLetter(letter);
  if (factor < 0) throw std::invalid_argument(text);
  std::size_t slot = 0;
  if (model->m_slots.empty() && factor == 0) {
    slot = 0;
  } else {
    if (factor >= static_cast<int>(model->m_slots.size())) throw std::invalid_argument(text);
    slot = static_cast<std::size_t>(model->m_slots[static_cast<std::size_t>(factor)]) +
           static_cast<std::size_t>(letter.level);
  }
  // A column number past the factor's own slots is an error too, even when
  // the next factor's slot would exist.
  const std::size_t end = static_cast<std::size_t>(factor) + 1 < model->m_slots.size()
                              ? static_cast<std::size_t>(model->m_slots[static_cast<std::size_t>(factor) + 1])
                              : model->m_values.size();
  if (slot >= model->m_values.size() || slot >= end) throw std::out_of_range(text);
  return model->m_values.data() + slot;
}

double* OoMuCompModel::ResolveForParser(const char* name, void* data) {
  auto* model = static_cast<OoMuCompModel*>(data);
  try {
    return ResolveVariable(name, data);
  } catch (...) {
    if (!model->m_rejected) model->m_rejected = std::current_exception();
    return &model->m_rejectedSlot;
  }
}

double OoMuCompModel::EvaluateParser(OoMuParser& parser) const {
  double value = 0;
  try {
    value = parser.Eval();
  } catch (const OoMuParserError&) {
    if (!m_rejected) throw;
  }
  if (m_rejected) {
    const std::exception_ptr rejected = std::exchange(m_rejected, nullptr);
    parser.ClearVar();
    std::rethrow_exception(rejected);
  }
  return value;
}

double OoMuCompModel::EvaluateOrThrow(const OoFloatArray& point) const {
  const std::size_t n = static_cast<std::size_t>(m_space.GetFactorCount(true));
  if (m_convert) {
    if (point.size() < n) return kMissingValue;
    m_space.ToModelUnits(point, m_values);
  } else {
    const std::size_t count = std::min(point.size(), m_values.size());
    for (std::size_t i = 0; i < count; ++i) m_values[i] = point[i];
  }
  double value = EvaluateParser(FirstParser());
  for (const auto& parser : m_moreParsers) value += EvaluateParser(*parser);
  return value;
}

double OoMuCompModel::Evaluate(const OoFloatArray& point) const {
  if (m_text.empty()) return kMissingValue;
  try {
    return EvaluateOrThrow(point);
  } catch (const std::exception&) {
    return kMissingValue;
  }
}

void OoMuCompModel::BuildExpression(const OoUserModel& terms, const IRealArray& coefficients) {
  const int n = m_space.GetFactorCount(true);
  OoZRArray<int> counts(static_cast<std::size_t>(n), 0);
  OoStringArray letters;
  for (int i = 0; i < n; ++i) {
    counts[static_cast<std::size_t>(i)] = m_space.GetFactor(i).GetDegreesOfFreedom(false);
    letters.push_back(FactorLetterToString(FactorLetterFromIndex(i)));
  }
  const TermColumnCountScope scope(counts);

  // Numbers in the global locale's decimal point (the parser reads the same),
  // without thousands separators. One stream a thread, kept between builds:
  // making and imbuing a stream cost more than the few terms of most
  // equations (every factor criterion of an optimization builds one).
  thread_local std::ostringstream text;
  if (const std::locale& locale = EquationLocale(); !(text.getloc() == locale)) text.imbue(locale);
  text.clear();
  text << std::setprecision(16);
  // The parser takes expressions below 20000 characters: longer equations
  // are cut between terms into parts of at most kPartLength characters.
  constexpr std::size_t kPartLength = 15000;
  std::vector<std::string> parts(1);
  const std::size_t total = coefficients.Size();
  std::size_t k = 0;
  for (const OoModelTerm& term : terms.terms) {
    const int columns = m_multiColumn ? m_space.GetTermColumnCount(term) : 1;
    for (int c = 0; c < columns && k < total; ++c) {
      text.str(std::string());
      text << coefficients.ValueAt(k++);
      if (!term.IsIntercept()) text << " * " << TermKindName(term, false, letters, c);
      const std::string piece = text.str();
      if (!parts.back().empty() && parts.back().size() + 3 + piece.size() > kPartLength) parts.emplace_back();
      if (!parts.back().empty()) parts.back() += " + ";
      parts.back() += piece;
    }
  }
  SetParts(parts);
}

void OoMuCompModel::CheckExpression() const {
  const std::size_t n = static_cast<std::size_t>(m_space.GetFactorCount(true));
  try {
    EvaluateOrThrow(OoFloatArray(n, 0.0));
    if (!m_convert) EvaluateOrThrow(OoFloatArray(n, -1.0));
    EvaluateOrThrow(OoFloatArray(n, 1.0));
  } catch (const OoMuParserError& e) {
    throw std::runtime_error(e.what());
  }
}
