/*
 * Writes candidate points either as tab-separated text or as XML, chosen by the file extension.
 * WriteCandidatePoints first sets the classic locale and checks the points against the factors,
 * then hands over to one of the two writers, which share the number format and the rule that a
 * missing value becomes an empty entry. The text form holds every point in actual and in coded
 * values; the XML form holds actual values and level names. Failures are shown to the user where
 * they occur, and the caller just receives false.
 */
#include "optimal/candidates/CandidatePointsFile.h"

#include "factors/EnumerationVocabularies.h"
#include "factors/FactorLetters.h"
#include "foundation/LocalePunctuation.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "foundation/MissingValues.h"
#include "foundation/OoFormat.h"
#include "foundation/StringUtils.h"
#include "preferences/OoMathPrefs.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <locale>

namespace {

// Scientific with a two-digit exponent, as many digits as OutputPrecision.
OoFormat CandidateNumberFormat() {
  OoFormat format;
  format.Parse("0.0000000000E+00");
  format.SetDigits(static_cast<int>(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision)));
  return format;
}

std::string FormatNumber(const OoFormat& format, double x) {
  // An empty text keeps the entry's place: the writers still put out the tab or the element, so
  // later values stay under their factors.
  if (IsMissing(x)) return std::string();
  std::string out;
  format.FormatValue(x, out);
  return out;
}

bool HasLegacyExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder, so "runs.v2/points" has no extension. The
  // comparison ignores case, so ".CND" counts too.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return ToLower(path.substr(dot + 1)) == "cnd";
}

void ReportWriteFailure(const std::string& path, const std::string& reason) {
  QueueMessage(kMsgCannotWrite, path, reason);
  ShowQueuedError();
}

// The level name of a stored categoric code; a negative code names the first level.
std::string LevelName(const OoFactorInfo& factor, double code) {
  OoChoiceList names;
  factor.GetLevelNames(names);
  if (names.Count() == 0 || IsMissing(code)) return std::string();
  // The code is truncated and clamped into the list: with 3 levels, 1.9 gives index 1, 7 gives 2
  // and -1 gives 0. Missing codes and empty lists have to be handled before this, as neither has a
  // valid index.
  const int index = std::clamp(static_cast<int>(code), 0, names.Count() - 1);
  return names.LabelAt(index);
}

bool WriteTextForm(const std::string& path, const OoFloatArrayArray& points, const std::vector<OoFactorInfo>& factors) {
  // Binary mode keeps the explicit "\r\n" line ends as they are; text mode on Windows would turn
  // them into "\r\r\n".
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    ReportWriteFailure(path, "The file could not be opened.");
    return false;
  }
  file.imbue(std::locale::classic());
  const OoFormat format = CandidateNumberFormat();
  const char* eol = "\r\n";
  file << ";Korvane Candidate Points File Format: Version " << FormatString("%d.%d.%d", 10, 0, 7) << eol;
  file << ";Coding: Coded" << eol << eol;
  file << ";Factors" << eol;
  file << FormatString("%ld", static_cast<long>(factors.size()));
  for (const OoFactorInfo& factor : factors)
    file << '\t' << FormatString("%ld", static_cast<long>(CandidateFactorKindCode(factor)));
  file << eol << eol;
  file << ";Number of candidates" << eol;
  file << FormatString("%ld", static_cast<long>(points.size())) << eol << eol;
  // Each point takes two lines: one starting with a semicolon, like the headings, with the actual
  // values, and one with the stored coded values.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OoFloatArray& point = points[i];
    file << ';' << FormatString("%5ld Actual ", static_cast<long>(i + 1));
    for (std::size_t j = 0; j < factors.size(); ++j) {
      const double stored = j < point.size() ? point[j] : kMissingValue;
      // Missing values bypass the conversion, so that they reach FormatNumber still recognisable
      // as missing.
      file << '\t' << FormatNumber(format, IsMissing(stored) ? stored : factors[j].DefaultToActual(stored));
    }
    // 14 blanks match the width of the actual line's prefix: the semicolon, five digits, and
    // "Actual" with a blank on each side. The two lines of a point therefore align up to 99999
    // points.
    file << eol << std::string(14, ' ');
    for (std::size_t j = 0; j < factors.size(); ++j)
      file << '\t' << FormatNumber(format, j < point.size() ? point[j] : kMissingValue);
    file << eol;
  }
  // Flushing pushes buffered output to the file before the state is tested; otherwise a full disk
  // could go unnoticed until the stream closes, after true was returned.
  file.flush();
  if (!file) {
    ReportWriteFailure(path, "The file could not be written.");
    return false;
  }
  return true;
}

// Builds the whole document in memory and saves it at the end: a header describing the factors,
// then one candidate element per point with its number counted from 1.
bool WriteXmlForm(const std::string& path, const OoFloatArrayArray& points, const std::vector<OoFactorInfo>& factors) {
  const OoFormat format = CandidateNumberFormat();
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("CNDXMLDoc");
  pugi::xml_node header = root.append_child("header");
  header.append_child("originalFileLocation").text().set(path.c_str());
  header.append_child("coding").text().set("Actual");
  header.append_child("noOfCandidates").text().set(FormatString("%d", static_cast<int>(points.size())).c_str());
  header.append_child("noOfFactors").text().set(FormatString("%d", static_cast<int>(factors.size())).c_str());
  std::vector<std::string> letters;
  for (std::size_t j = 0; j < factors.size(); ++j) {
    const OoFactorInfo& factor = factors[j];
    // The letters are kept so that each facValue below carries the same id as its factor in the
    // header; the index j must mean the same factor in both loops.
    letters.push_back(FactorLetterToString(FactorLetterFromIndex(static_cast<int>(j))));
    pugi::xml_node node = header.append_child("factor");
    node.append_attribute("id").set_value(letters.back().c_str());
    node.append_attribute("type").set_value(FactorTypeName(factor.GetType(true)).c_str());
    if (factor.IsCategoric()) {
      OoChoiceList names;
      factor.GetLevelNames(names);
      for (int level = 0; level < names.Count(); ++level)
        node.append_child("level").text().set(names.LabelAt(level).c_str());
    } else {
      node.append_child("high").text().set(FormatNumber(format, factor.high).c_str());
      node.append_child("low").text().set(FormatNumber(format, factor.low).c_str());
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    pugi::xml_node candidate = root.append_child("candidate");
    candidate.append_attribute("id").set_value(FormatString("%d", static_cast<int>(i + 1)).c_str());
    const OoFloatArray& point = points[i];
    for (std::size_t j = 0; j < factors.size(); ++j) {
      const OoFactorInfo& factor = factors[j];
      const double stored = j < point.size() ? point[j] : kMissingValue;
      pugi::xml_node value = candidate.append_child("facValue");
      value.append_attribute("id").set_value(letters[j].c_str());
      // Categoric codes are written as level names, numbers in actual units. A missing value still
      // gets its element, with empty text.
      const std::string text = factor.IsCategoric() ? LevelName(factor, stored)
                               : IsMissing(stored)  ? std::string()
                                                    : FormatNumber(format, factor.DefaultToActual(stored));
      value.text().set(text.c_str());
    }
  }
  if (!document.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
    ReportWriteFailure(path, "The file could not be written.");
    return false;
  }
  return true;
}

}  // namespace

// Mixture components give 1 and numeric factors 0; other factors give their level count, so a
// factor with 3 levels is written as 3. The mixture test comes first and decides whatever the
// kind.
int CandidateFactorKindCode(const OoFactorInfo& factor) {
  if (factor.IsMixture()) return 1;
  if (factor.kind == kFactorNumeric) return 0;
  return factor.GetLevelCount();
}

bool WriteCandidatePoints(const std::string& path, const OoFloatArrayArray& points,
                          const std::vector<OoFactorInfo>& factors) {
  // Must exist before any number is formatted, so that the user's locale can't put a decimal comma
  // into the file.
  OoGlobalLocaleScope classic(std::locale::classic());
  // The tests for empty lists must precede the access to points[0]. Only the first point's length
  // is compared here; the writers treat values absent from a shorter later point as missing.
  if (points.empty() || factors.empty() || points[0].size() != factors.size()) {
    ReportWriteFailure(path, "Candidate set doesn't match number of factors.");
    return false;
  }
  return HasLegacyExtension(path) ? WriteTextForm(path, points, factors) : WriteXmlForm(path, points, factors);
}
