// The VQXSimulation element: a simulation written into its own file (*.simx)
// or into a response of the XML design document, and read back from either.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/runtime/OoMuParser.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoMuCompModel.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/SimulationPassword.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <charconv>
#include <locale>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Vocabulary ids of the element, its children and their attributes.
constexpr int kXmlSimulation = 545;
constexpr int kXmlPassword = 546;
constexpr int kXmlWait = 547;
constexpr int kXmlEquation = 548;
constexpr int kXmlStdDev = 549;
constexpr int kXmlVarianceRatio = 550;
constexpr int kXmlSigDig = 551;
constexpr int kXmlRun = 552;
constexpr int kXmlResponse = 553;
constexpr int kXmlProcessCoding = 554;
constexpr int kXmlMixtureCoding = 555;
constexpr int kXmlFactorInfo = 556;
constexpr int kXmlFactor = 557;
constexpr int kXmlHigh = 501;
constexpr int kXmlLow = 502;
constexpr int kXmlTransform = 259;
constexpr int kXmlArg = 262;
constexpr int kXmlTransformName = 261;
constexpr int kXmlName = 140;
constexpr int kXmlCreator = 141;
constexpr int kXmlTypeAttribute = 182;
constexpr int kXmlNoOfLevels = 190;
constexpr int kXmlResponseName = 219;
constexpr int kXmlResponseUnit = 220;
constexpr int kXmlStdNo = 236;

// Letters end with the third series (A" ...): a simulation has at most this
// many factors.
constexpr int kMaxSimulationFactors = 75;
// The most levels of a categoric factor, as in the run sheet: the equation is
// tried on a factor of that many levels, whose contrasts grow with the
// square of the count.
constexpr int kMaxSimulationLevels = 999;

// The factor types' labels in simulation files, made once.
const OoChoiceList& FactorTypeLabels() {
  static const OoChoiceList labels = [] {
    OoChoiceList list;
    FactorTypeShortNames(list);
    return list;
  }();
  return labels;
}

const char* const kProcessCodings[] = {"Actual", "Coded"};
const struct {
  const char* label;
  int coding;
} kMixtureCodings[] = {{"Actual", 0}, {"Real", 3}, {"L_Pseudo", 2}, {"U_Pseudo", 4}};

std::string ProcessCodingLabel(int coding) { return coding == 0 ? "Actual" : "Coded"; }

std::string MixtureCodingLabel(int coding) {
  for (const auto& c : kMixtureCodings) {
    if (c.coding == coding) return c.label;
  }
  return "L_Pseudo";
}

// "%G" in the "C" format; the missing value as the empty text.
std::string GeneralNumber(double value) { return IsMissing(value) ? std::string() : OoValue(value).ToString(); }

// A number in the "C" format; empty or unreadable gives the missing value.
double ReadNumber(const std::string& text) { return OoValue(text).ToDouble(); }
int ReadInteger(const std::string& text) { return OoValue(text).ToInt(); }

// A transformation's parameter in the "C" format, read as far as it is a
// number after any leading blanks and "+"; 0 when it is none.
double ReadTransformArgument(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string::npos) return 0.0;
  if (text[at] == '+') ++at;
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  static_cast<void>(stop);
  return error == std::errc() ? value : 0.0;
}

// The simulation's factor type from a factorInfo factor's type text; -1 for
// a text that names no type.
int ReadFactorType(const std::string& text) {
  if (text.empty()) return kFactorNumeric;
  if (EqualsNoCase(text, "MODIFIED")) return kFactorMixture2;
  const OoChoiceList& labels = FactorTypeLabels();
  for (int i = 0; i < labels.Count(); ++i) {
    if (labels.LabelAt(i) == text) return labels.IdAt(i);
  }
  return -1;
}

void AddNumberChild(OoXmlMarkup& doc, int id, double value) { XmlAddChildElemText(doc, id, GeneralNumber(value)); }
void AddIntegerChild(OoXmlMarkup& doc, int id, int value) { XmlAddChildElemText(doc, id, std::to_string(value)); }

// Per simulation factor as the equation is tested on it: categoric, and a
// categoric one's level count (2 where the simulation gives none; 0 for any
// other factor).
std::vector<std::pair<bool, int>> TestFactorKinds(const OoSimulation& simulation) {
  std::vector<std::pair<bool, int>> kinds;
  for (std::size_t i = 0; i < simulation.mFactorTypes.size(); ++i) {
    const bool categoric = simulation.mFactorTypes[i] == kFactorCategoric;
    const int levels = categoric && i < simulation.mFactorLevels.size() ? simulation.mFactorLevels[i] : 2;
    kinds.emplace_back(categoric, categoric ? levels : 0);
  }
  return kinds;
}

// The simulation's own factors the equation is tested on: a categoric one
// with its level count, any other numeric from -1 to 1.
std::vector<OoFactorInfo> EquationTestFactors(const std::vector<std::pair<bool, int>>& kinds) {
  std::vector<OoFactorInfo> factors;
  for (const auto& [categoric, levels] : kinds) {
    OoFactorInfo factor;
    if (categoric) {
      factor.MakeCategoric(levels, true);
    } else {
      factor.SetRange(-1.0, 1.0, kFactorNumeric);
    }
    factors.push_back(factor);
  }
  return factors;
}

// The check of an equation on its test factors: the expanded text set on a
// model of those factors and evaluated (OoMuCompModel::CheckExpression).
void CheckEquationOn(const std::string& expanded, const std::vector<OoFactorInfo>& factors) {
  OoMuCompModel model{OoModelSpace(factors)};
  model.SetExpression(expanded);
  model.CheckExpression();
}

// What the check of an equation came to, for the equations checked last: a
// file's simulated responses, and files opened one after another, check the
// same equations on the same factors again, and the check (the expression
// parser's compile and three evaluations) costs far more than the rest of a
// simulation's read. An outcome is kept only when it follows from the key
// alone: the expanded text, the test factors (when they are the
// simulation's own: each factor categoric with its level count or numeric
// from -1 to 1), the global locale's number punctuation and the parser's
// separators; passed, or refused by one of the exceptions the reader tells
// apart (its kind and text), once the parser's library is open. Any thread
// may check; the outcomes are behind a lock.
//
// The slots are made once, with room for a usual equation, factor list and
// refusal: a new outcome is copied into the oldest slot, so that keeping one
// leaves the heap holding as many blocks as before (a longer text swaps its
// slot's block for a larger one), whatever a file holds.
class EquationCheckOutcomes {
 public:
  struct Key {
    std::string expanded;
    // Per test factor: categoric, and its level count.
    std::vector<std::pair<bool, int>> factors;
    // The global locale's number punctuation and the parser's separators.
    struct Punctuation {
      char decimalPoint = 0;
      char thousandsSeparator = 0;
      std::string grouping;
      std::pair<char, char> parserSeparators;
      bool operator==(const Punctuation& other) const = default;
    } punctuation;
    bool operator==(const Key& other) const = default;
  };

  // The punctuation a check made now reads.
  static Key::Punctuation CurrentPunctuation() {
    const auto& facet = std::use_facet<std::numpunct<char>>(std::locale());
    return {facet.decimal_point(), facet.thousands_sep(), facet.grouping(), GetMuParserSeparators()};
  }

  // How the check ended: passed, or the exception the reader catches and
  // its text.
  enum class Kind { kPassed, kInvalidArgument, kOutOfRange, kRuntimeError };
  struct Outcome {
    Kind kind = Kind::kPassed;
    std::string text;
  };

  static EquationCheckOutcomes& Get() {
    static EquationCheckOutcomes outcomes;
    return outcomes;
  }

  bool Find(const Key& key, Outcome& out) const {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_used; ++i) {
      if (m_entries[i].key == key) {
        out = m_entries[i].outcome;
        return true;
      }
    }
    return false;
  }

  // The oldest entry is replaced once kCapacity are kept.
  void Store(const Key& key, const Outcome& outcome) {
    std::lock_guard lock(m_mutex);
    // Copied into the slot's own strings and list, which keep their blocks
    // where the new texts fit.
    Entry& entry = m_entries[m_next];
    entry.key = key;
    entry.outcome = outcome;
    m_next = (m_next + 1) % kCapacity;
    m_used = std::min(m_used + 1, kCapacity);
  }

  // Longer texts are checked each time.
  static constexpr std::size_t kLongestKept = 16384;

 private:
  static constexpr std::size_t kCapacity = 32;
  // The room each slot is made with for the equation and for a refusal's text.
  static constexpr std::size_t kTextRoom = 256;
  struct Entry {
    Key key;
    Outcome outcome;
  };

  EquationCheckOutcomes() : m_entries(kCapacity) {
    for (Entry& entry : m_entries) {
      entry.key.expanded.reserve(kTextRoom);
      entry.key.factors.reserve(kMaxSimulationFactors);
      entry.outcome.text.reserve(kTextRoom);
    }
  }

  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
  std::size_t m_used = 0;
  std::size_t m_next = 0;
};

// Raises what the check raised.
[[noreturn]] void Raise(const EquationCheckOutcomes::Outcome& outcome) {
  switch (outcome.kind) {
    case EquationCheckOutcomes::Kind::kInvalidArgument:
      throw std::invalid_argument(outcome.text);
    case EquationCheckOutcomes::Kind::kOutOfRange:
      throw std::out_of_range(outcome.text);
    default:
      throw std::runtime_error(outcome.text);
  }
}

// The check of the simulation's expanded equation on its test factors (its
// own, or the design's when it has none), under the global locale; its
// outcome is taken from the ones kept where the key has one
// (EquationCheckOutcomes).
void CheckEquation(const OoSimulation& simulation, const OoDesign* design) {
  const std::string& expanded = simulation.mExpandedEquation;
  // The design's factors are more than a type and a level count each.
  if (simulation.mFactorCount == 0 && design) {
    std::vector<OoFactorInfo> factors;
    design->GetFactorInfos(factors, true);
    CheckEquationOn(expanded, factors);
    return;
  }
  EquationCheckOutcomes::Key key;
  key.factors = TestFactorKinds(simulation);
  if (expanded.size() > EquationCheckOutcomes::kLongestKept) {
    CheckEquationOn(expanded, EquationTestFactors(key.factors));
    return;
  }
  key.expanded = expanded;
  key.punctuation = EquationCheckOutcomes::CurrentPunctuation();

  EquationCheckOutcomes& outcomes = EquationCheckOutcomes::Get();
  EquationCheckOutcomes::Outcome outcome;
  if (outcomes.Find(key, outcome)) {
    if (outcome.kind != EquationCheckOutcomes::Kind::kPassed) Raise(outcome);
    return;
  }
  // The test factors are made only for a check that runs.
  const std::vector<OoFactorInfo> factors = EquationTestFactors(key.factors);
  // Only the exact types the model raises are kept; anything else (an
  // allocation that failed, say) is the check's own each time. So is a check
  // during which another thread changed the global locale.
  const auto keepable = [&key] {
    return IsMuParserOpen() && EquationCheckOutcomes::CurrentPunctuation() == key.punctuation;
  };
  try {
    CheckEquationOn(expanded, factors);
  } catch (const std::invalid_argument& e) {
    if (typeid(e) == typeid(std::invalid_argument) && keepable())
      outcomes.Store(key, {EquationCheckOutcomes::Kind::kInvalidArgument, e.what()});
    throw;
  } catch (const std::out_of_range& e) {
    if (typeid(e) == typeid(std::out_of_range) && keepable())
      outcomes.Store(key, {EquationCheckOutcomes::Kind::kOutOfRange, e.what()});
    throw;
  } catch (const std::runtime_error& e) {
    if (typeid(e) == typeid(std::runtime_error) && keepable())
      outcomes.Store(key, {EquationCheckOutcomes::Kind::kRuntimeError, e.what()});
    throw;
  }
  if (keepable()) outcomes.Store(key, {EquationCheckOutcomes::Kind::kPassed, std::string()});
}

template <class... Args>
void ShowMessage(int id, const Args&... args) {
  QueueMessage(id, args...);
  ShowQueuedError();
}

// The equation stored and evaluated on the factors; its errors shown. The
// expansion is in the chosen punctuation, which the expression parser reads
// for the check whatever the current global locale.
bool StoreAndCheckEquation(OoSimulation& simulation, const std::string& equation, const OoDesign* design) {
  try {
    simulation.SetEquation(equation, std::locale::classic());
    if (simulation.HasEquation()) {
      const OoGlobalLocaleScope programLocale(GetChosenLocale());
      CheckEquation(simulation, design);
    }
  } catch (const std::invalid_argument& e) {
    ShowMessage(kMsgSimulationUnknownFactor, e.what());
    return false;
  } catch (const std::out_of_range& e) {
    ShowMessage(kMsgSimulationTermMismatch, e.what());
    return false;
  } catch (const std::exception& e) {
    ShowMessage(kMsgPlainText, e.what());
    return false;
  }
  return true;
}

// The child elements of the simulation's element (the current element), in
// document order. False when the file asks for more factors than there are
// letters.
class SimulationChildReader {
 public:
  SimulationChildReader(OoSimulation& simulation, OoXmlMarkup& doc, bool quiet)
      : m_sim(simulation), m_doc(doc), m_quiet(quiet) {}

  bool ReadAll() {
    while (m_doc.FindChildElem()) {
      const std::string tag = m_doc.GetChildTagName();
      if (!IsXmlName(tag)) {
        if (!m_quiet) ShowMessage(kMsgUnrecognizedElement, tag, "<scriptData>");
        continue;
      }
      if (!ReadChild(tag)) return false;
    }
    return true;
  }
  const std::string& Equation() const { return m_equation; }

 private:
  static bool Is(const std::string& tag, int id) { return tag == GetXmlName(id); }
  std::string Text() const { return XmlGetChildData(m_doc); }
  std::string Attribute(int id) const { return XmlGetChildAttrib(m_doc, id); }

  bool ReadChild(const std::string& tag) {
    if (Is(tag, kXmlFactorInfo)) return ReadFactorInfo();
    if (Is(tag, kXmlTransform)) {
      ReadTransform();
    } else if (Is(tag, kXmlHigh)) {
      m_sim.mHighBound = ReadNumber(Text());
    } else if (Is(tag, kXmlLow)) {
      m_sim.mLowBound = ReadNumber(Text());
    } else if (Is(tag, kXmlPassword)) {
      m_sim.mPassword = Text();
    } else if (Is(tag, kXmlWait)) {
      m_sim.mWaitMilliseconds = ReadInteger(Text());
    } else if (Is(tag, kXmlEquation)) {
      m_equation = Text();
    } else if (Is(tag, kXmlStdDev)) {
      m_sim.mStdDev = ReadNumber(Text());
    } else if (Is(tag, kXmlVarianceRatio)) {
      m_sim.mVarianceRatio = ReadNumber(Text());
    } else if (Is(tag, kXmlSigDig)) {
      m_sim.mSignificantDigits = ReadInteger(Text());
    } else if (Is(tag, kXmlRun)) {
      m_sim.mPseudoData[ReadInteger(Attribute(kXmlStdNo))] = ReadNumber(Text());
    } else if (Is(tag, kXmlResponse)) {
      m_sim.mResponseName = Attribute(kXmlResponseName);
      m_sim.mResponseUnits = Attribute(kXmlResponseUnit);
    } else if (Is(tag, kXmlProcessCoding)) {
      ReadProcessCoding(Text());
    } else if (Is(tag, kXmlMixtureCoding)) {
      ReadMixtureCoding(Text());
    }
    return true;
  }

  bool ReadFactorInfo() {
    m_sim.mFactorCount = 0;
    m_sim.mFactorTypes.clear();
    m_sim.mFactorLevels.clear();
    m_doc.IntoElem();
    bool read = true;
    while (read && XmlFindChildElem(m_doc, kXmlFactor)) {
      if (m_sim.mFactorCount == kMaxSimulationFactors) {
        ShowMessage(kMsgFailedToLoad, "simulation. It has more factors than there are factor letters.");
        read = false;
        break;
      }
      ++m_sim.mFactorCount;
      m_sim.mFactorTypes.push_back(ReadFactorType(Attribute(kXmlTypeAttribute)));
      const std::string levels = Attribute(kXmlNoOfLevels);
      m_sim.mFactorLevels.push_back(levels.empty() ? 2 : ReadInteger(levels));
      const int count = m_sim.mFactorLevels.back();
      if (m_sim.mFactorTypes.back() == kFactorCategoric && (count < 0 || count > kMaxSimulationLevels)) {
        ShowMessage(kMsgFailedToLoad, "simulation. A categoric factor's number of levels is not between 0 and " +
                                          std::to_string(kMaxSimulationLevels) + ".");
        read = false;
        break;
      }
    }
    m_doc.OutOfElem();
    return read;
  }

  void ReadTransform() {
    const std::string name = Attribute(kXmlTransformName);
    const OoStringArray names = GetTransformNames();
    for (std::size_t kind = 0; kind < names.size(); ++kind) {
      if (!boost::algorithm::iequals(names[kind], name)) continue;
      m_sim.mTransformKind = static_cast<int>(kind);
      m_doc.IntoElem();
      if (XmlFindChildElem(m_doc, kXmlArg)) m_sim.mTransformParam1 = ReadTransformArgument(Text());
      if (XmlFindChildElem(m_doc, kXmlArg)) m_sim.mTransformParam2 = ReadTransformArgument(Text());
      m_doc.OutOfElem();
      return;
    }
  }

  void ReadProcessCoding(const std::string& text) {
    for (int coding = 0; coding < 2; ++coding) {
      if (boost::algorithm::iequals(text, kProcessCodings[coding])) m_sim.mProcessCoding = coding;
    }
  }

  void ReadMixtureCoding(const std::string& text) {
    for (const auto& c : kMixtureCodings) {
      if (boost::algorithm::iequals(text, c.label)) m_sim.mMixtureCoding = c.coding;
    }
  }

  OoSimulation& m_sim;
  OoXmlMarkup& m_doc;
  bool m_quiet;
  std::string m_equation;
};

}  // namespace

bool OoSimulation::ReadXml(OoXmlMarkup& doc, const OoDesign* design, bool quiet) {
  if (!XmlFindElem(doc, kXmlSimulation)) {
    if (!quiet) ShowMessage(kMsgFailedToLoad, "simulation. Not a valid simulation file.");
    return false;
  }
  mName = XmlGetAttrib(doc, kXmlName);
  mCreator = XmlGetAttrib(doc, kXmlCreator);
  SimulationChildReader children(*this, doc, quiet);
  return children.ReadAll() && StoreAndCheckEquation(*this, children.Equation(), design);
}

bool OoSimulation::WriteXml(OoXmlMarkup& doc) const {
  XmlSetAttrib(doc, kXmlName, mName);
  XmlSetAttrib(doc, kXmlCreator, mCreator);
  const bool simulate = mMode == kSimulationSimulate;
  if (simulate) {
    XmlAddChildElemText(doc, kXmlPassword, StoredSimulationPassword(mPassword));
    AddIntegerChild(doc, kXmlWait, mWaitMilliseconds);
    if (mFactorCount > 0) WriteFactorInfo(doc);
    XmlAddChildElem(doc, kXmlResponse);
    XmlSetChildAttrib(doc, kXmlResponseName, mResponseName);
    XmlSetChildAttrib(doc, kXmlResponseUnit, mResponseUnits);
  }
  XmlAddChildElemText(doc, kXmlProcessCoding, ProcessCodingLabel(mProcessCoding));
  XmlAddChildElemText(doc, kXmlMixtureCoding, MixtureCodingLabel(mMixtureCoding));
  XmlAddChildElemText(doc, kXmlEquation, ConvertExpressionToLocale(mEquationText, std::locale::classic()));
  if (!simulate) return true;
  if (mStdDev != 0.0) AddNumberChild(doc, kXmlStdDev, mStdDev);
  if (mVarianceRatio != 0.0) AddNumberChild(doc, kXmlVarianceRatio, mVarianceRatio);
  AddIntegerChild(doc, kXmlSigDig, mSignificantDigits);
  if (!IsMissing(mLowBound)) AddNumberChild(doc, kXmlLow, mLowBound);
  if (!IsMissing(mHighBound)) AddNumberChild(doc, kXmlHigh, mHighBound);
  if (mTransformKind >= 1 && mTransformKind <= 8) WriteTransform(doc);
  for (const auto& [stdNo, value] : mPseudoData) {
    AddNumberChild(doc, kXmlRun, value);
    XmlSetChildAttribInt(doc, kXmlStdNo, stdNo);
  }
  return true;
}

void OoSimulation::WriteFactorInfo(OoXmlMarkup& doc) const {
  const OoChoiceList& labels = FactorTypeLabels();
  XmlAddChildElem(doc, kXmlFactorInfo);
  doc.IntoElem();
  for (int i = 0; i < mFactorCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    XmlAddChildElem(doc, kXmlFactor);
    XmlSetChildAttrib(doc, kXmlTypeAttribute, k < mFactorTypes.size() ? labels.LabelForId(mFactorTypes[k]) : "");
    XmlSetChildAttribInt(doc, kXmlNoOfLevels, k < mFactorLevels.size() ? mFactorLevels[k] : 2);
  }
  doc.OutOfElem();
}

void OoSimulation::WriteTransform(OoXmlMarkup& doc) const {
  XmlAddChildElem(doc, kXmlTransform);
  XmlSetChildAttrib(doc, kXmlTransformName, GetTransformNames()[static_cast<std::size_t>(mTransformKind)]);
  doc.IntoElem();
  AddNumberChild(doc, kXmlArg, mTransformParam1);
  AddNumberChild(doc, kXmlArg, mTransformParam2);
  doc.OutOfElem();
}
