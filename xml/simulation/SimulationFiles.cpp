#include "xml/simulation/SimulationFiles.h"

#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "foundation/io/FileReplacement.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/XmlElementAccess.h"

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <charconv>
#include <filesystem>
#include <locale>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

namespace pt = boost::property_tree;

// The program's own name in the Creator key: pseudo data written by anything
// else may follow another standard order.
const char* const kProgramFileName = "VQ10";

// Vocabulary id of the simulation's element, VQXSimulation.
constexpr int kXmlSimulation = 545;

// Factor letters name 75 factors.
constexpr int kMaxSimulationFactors = 75;
// No design holds more runs; a larger count of pseudo values or terms is not
// a simulation file.
constexpr int kMaxIniEntries = 100000;

// ---------------------------------------------------------------- labels

const std::pair<const char*, int> kFactorTypeLabels[] = {{"Categoric", kFactorCategoric},
                                                         {"Numeric", kFactorNumeric},
                                                         {"Mixture", kFactorMixture},
                                                         {"Mixture 2", kFactorMixture2}};
const std::pair<const char*, int> kProcessCodingLabels[] = {{"Actual", kCodingActual}, {"Coded", kCodingCoded}};
const std::pair<const char*, int> kMixtureCodingLabels[] = {
    {"Actual", kCodingActual}, {"Real", kCodingReal}, {"L_Pseudo", kCodingLPseudo}, {"U_Pseudo", kCodingUPseudo}};

// The code of the exactly equal label; -1 (no valid code) when none is.
template <std::size_t N>
int CodeOfLabel(const std::pair<const char*, int> (&labels)[N], const std::string& text) {
  for (const auto& [label, code] : labels) {
    if (text == label) return code;
  }
  return -1;
}

// "categorical" in any case is categoric and "modified" in any case the
// second mixture; otherwise the exactly equal label.
int FactorTypeOfText(const std::string& text) {
  const std::string upper = ToUpper(text);
  if (upper == "CATEGORICAL") return kFactorCategoric;
  if (upper == "MODIFIED") return kFactorMixture2;
  return CodeOfLabel(kFactorTypeLabels, text);
}

// Position of the name among the transformation names, ignoring case; -1
// (acting as no transformation) for any other name.
int TransformKindOfName(const std::string& name) {
  const OoStringArray names = GetTransformNames();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (EqualsNoCase(names[k], name)) return static_cast<int>(k);
  }
  return -1;
}

// ---------------------------------------------------------------- values

// The whole text as a number in the "C" format; empty when it is not one.
std::optional<double> ParseNumber(std::string text) {
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int> ParseInteger(std::string text) {
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// "%02d": the numbered keys count from 01.
std::string Numbered(const char* key, int n) { return key + FormatString("%02d", n); }

// The keys of the file's sections; names are case-sensitive.
class IniSections {
 public:
  explicit IniSections(pt::ptree tree) : m_tree(std::move(tree)) {}

  std::optional<std::string> Find(const std::string& section, const std::string& key) const {
    const auto s = m_tree.find(section);
    if (s == m_tree.not_found()) return std::nullopt;
    const auto k = s->second.find(key);
    if (k == s->second.not_found()) return std::nullopt;
    return k->second.data();
  }
  std::string Text(const std::string& section, const std::string& key, const std::string& absent) const {
    return Find(section, key).value_or(absent);
  }
  // An unreadable number is missing.
  double Number(const std::string& section, const std::string& key, double absent) const {
    const std::optional<std::string> text = Find(section, key);
    if (!text) return absent;
    return ParseNumber(*text).value_or(kMissingValue);
  }
  // An unreadable integer counts as absent.
  int Integer(const std::string& section, const std::string& key, int absent) const {
    const std::optional<std::string> text = Find(section, key);
    if (!text) return absent;
    return ParseInteger(*text).value_or(absent);
  }

 private:
  pt::ptree m_tree;
};

bool ShowUnreadable(const std::string& path) {
  QueueMessage(kMsgSimulationFileUnreadable, path);
  ShowQueuedError();
  return false;
}

bool ShowNotWellFormed(const std::string& path, const std::string& text) {
  QueueMessage(kMsgFileNotWellFormed, std::filesystem::path(path).filename().string(), text);
  ShowQueuedError();
  return false;
}

// The Simulation, Factor and Response sections in the order of their keys.
// False for a file without a creator or with more factors than letters.
bool ReadHeaderSections(const IniSections& ini, OoSimulation& s) {
  const std::optional<std::string> creator = ini.Find("Simulation", "Creator");
  if (!creator) return false;
  s.mCreator = *creator;
  s.mPassword = ini.Text("Simulation", "Password", "");
  s.mName = ini.Text("Simulation", "SimName", "None");
  const int factors = ini.Integer("Simulation", "Factors", 0);
  if (factors < 0 || factors > kMaxSimulationFactors) return false;
  s.mFactorCount = factors;
  s.mFactorTypes.assign(static_cast<std::size_t>(factors), kFactorNumeric);
  s.mFactorLevels.assign(static_cast<std::size_t>(factors), 2);
  s.mWaitMilliseconds = ini.Integer("Simulation", "Wait", 0);

  s.mMixtureCoding = CodeOfLabel(kMixtureCodingLabels, ini.Text("Factor", "ScheffeCoding", "Actual"));
  s.mProcessCoding = CodeOfLabel(kProcessCodingLabels, ini.Text("Factor", "StandardCoding", "Actual"));
  for (int n = 1; n <= factors; ++n) {
    const std::size_t k = static_cast<std::size_t>(n - 1);
    s.mFactorTypes[k] = FactorTypeOfText(ini.Text("Factor", Numbered("FactorType", n), "Numeric"));
    s.mFactorLevels[k] = ini.Integer("Factor", Numbered("FactorLevels", n), 2);
  }

  s.mResponseName = ini.Text("Response", "ResName", "");
  s.mResponseUnits = ini.Text("Response", "ResUnits", "");
  s.mStdDev = ini.Number("Response", "StdDev", 0.0);
  s.mVarianceRatio = ini.Number("Response", "VarianceRatio", 0.0);
  s.mSignificantDigits = ini.Integer("Response", "SigDig", 0);
  s.mLowBound = ini.Number("Response", "LoBound", kMissingValue);
  s.mHighBound = ini.Number("Response", "HiBound", kMissingValue);
  return true;
}

void ReadPseudoData(const IniSections& ini, OoSimulation& s, int count) {
  if (s.mCreator != kProgramFileName) {
    QueueMessage(kMsgPlainText, "This pseudo simulation created by " + s.mCreator +
                                    " may not match the current standard order.  Results may be wrong.");
    AskQueuedMessage(2);
  }
  for (int n = 1; n <= count; ++n) s.mPseudoData[n - 1] = ini.Number("PseudoData", Numbered("STD", n), kMissingValue);
}

void ReadTransform(const IniSections& ini, OoSimulation& s) {
  s.mTransformKind = TransformKindOfName(ini.Text("Transform", "Transform", "None"));
  s.mTransformParam1 = ini.Number("Transform", "Param01", 0.0);
  s.mTransformParam2 = ini.Number("Transform", "Param02", 0.0);
}

// The terms joined with " + "; a term without a coefficient group is
// "coefficient,term". Empty, after message 338, for a group without its "}".
std::optional<std::string> ReadModelTerms(const IniSections& ini, int count, const std::string& path) {
  std::string joined;
  for (int n = 1; n <= count; ++n) {
    std::string term = ini.Text("Model", Numbered("Term", n), "None");
    const std::size_t brace = term.find('{');
    if (brace == std::string::npos) {
      const std::size_t comma = term.find(',');
      if (comma != std::string::npos) term[comma] = '*';
    } else if (term.find('}', brace) == std::string::npos) {
      ShowNotWellFormed(path, "Missing closing brace '}' for term " + std::to_string(n) + ": " + term);
      return std::nullopt;
    }
    if (n > 1) joined += " + ";
    joined += term;
  }
  return joined;
}

}  // namespace

bool LoadSimulationIniFile(OoSimulation& simulation, const std::string& path) {
  pt::ptree tree;
  try {
    pt::read_ini(path, tree);
  } catch (const pt::ini_parser_error&) {
    return ShowUnreadable(path);
  }
  const IniSections ini(std::move(tree));
  if (!ReadHeaderSections(ini, simulation)) return ShowUnreadable(path);
  const int pseudoCount = ini.Integer("Simulation", "PseudoObs", 0);
  const int termCount = ini.Integer("Model", "NumTerms", 0);
  if (pseudoCount > kMaxIniEntries || termCount > kMaxIniEntries) return ShowUnreadable(path);
  if (pseudoCount > 0) ReadPseudoData(ini, simulation, pseudoCount);
  ReadTransform(ini, simulation);
  const std::optional<std::string> equation = ReadModelTerms(ini, termCount, path);
  if (!equation) return false;
  try {
    simulation.SetEquation(*equation, std::locale::classic());
  } catch (const std::invalid_argument& e) {
    QueueMessage(kMsgSimulationUnknownFactor, std::string(e.what()));
    ShowQueuedError();
    return false;
  } catch (const std::out_of_range& e) {
    QueueMessage(kMsgSimulationTermMismatch, std::string(e.what()));
    ShowQueuedError();
    return false;
  } catch (const std::exception& e) {
    return ShowNotWellFormed(path, e.what());
  }
  return true;
}

bool LoadSimulationFile(OoSimulation& simulation, const std::string& path, const OoDesign* design) {
  if (path.empty()) return false;
  simulation.SetFilePath(path);
  OoXmlMarkup doc;
  doc.Load(path);  // a file that is not XML leaves an empty document
  const bool hasElement = XmlFindElem(doc, kXmlSimulation);
  doc.ResetPos();
  const bool xmlExtension = ToLower(std::filesystem::path(path).extension().string()) == ".xml";
  if (hasElement || xmlExtension) return simulation.ReadXml(doc, design, false);
  return LoadSimulationIniFile(simulation, path);
}

bool OoSimulation::SaveFile(const std::string& path) {
  OoXmlMarkup doc;
  XmlAddElem(doc, kXmlSimulation, "");
  WriteXml(doc);
  if (!WriteFileReplacing(path, doc.GetDoc())) return false;
  mFilePath = path;
  return true;
}
