#include "design/points/CandidatePointsFile.h"

#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/io/FileReplacement.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "design/points/OoPointSet.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// Scientific with a two-digit exponent, as many digits as OutputPrecision.
OoFormat CandidateNumberFormat() {
  OoFormat format;
  format.Parse("0.0000000000E+00");
  format.SetDigits(static_cast<int>(GetMathPrefs().GetInt(OoMathPrefs::kOutputPrecision)));
  return format;
}

std::string FormatNumber(const OoFormat& format, double x) {
  if (IsMissing(x)) return std::string();
  std::string out;
  format.FormatValue(x, out);
  return out;
}

bool HasLegacyExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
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
  const int index = std::clamp(static_cast<int>(code), 0, names.Count() - 1);
  return names.LabelAt(index);
}

CandidateWriteSeam& WriteSeam() {
  static CandidateWriteSeam seam;
  return seam;
}

std::string TextFormContent(const OoFloatArrayArray& points, const std::vector<OoFactorInfo>& factors) {
  std::ostringstream file;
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
  for (std::size_t i = 0; i < points.size(); ++i) {
    const OoFloatArray& point = points[i];
    file << ';' << FormatString("%5ld Actual ", static_cast<long>(i + 1));
    for (std::size_t j = 0; j < factors.size(); ++j) {
      const double stored = j < point.size() ? point[j] : kMissingValue;
      file << '\t' << FormatNumber(format, IsMissing(stored) ? stored : factors[j].DefaultToActual(stored));
    }
    file << eol << std::string(14, ' ');
    for (std::size_t j = 0; j < factors.size(); ++j)
      file << '\t' << FormatNumber(format, j < point.size() ? point[j] : kMissingValue);
    file << eol;
  }
  return file.str();
}

std::string XmlFormContent(const std::string& path, const OoFloatArrayArray& points,
                           const std::vector<OoFactorInfo>& factors) {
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
      const std::string text = factor.IsCategoric() ? LevelName(factor, stored)
                               : IsMissing(stored)  ? std::string()
                                                    : FormatNumber(format, factor.DefaultToActual(stored));
      value.text().set(text.c_str());
    }
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// The content goes to a temporary file beside the target, which takes the
// target's name only when it was written whole.
bool WriteReplacing(const std::string& path, const std::string& content) {
  bool created = false;
  int createError = 0;
  const bool written = WriteFileReplacing(path, [&](const std::string& temporary) {
    created = true;
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const std::size_t half = content.size() / 2;
    file.write(content.data(), static_cast<std::streamsize>(half));
    file.flush();
    if (!file) return false;
    const CandidateWriteSeam& seam = WriteSeam();
    if (seam && !seam(temporary)) return false;
    file.write(content.data() + half, static_cast<std::streamsize>(content.size() - half));
    file.close();
    return !file.fail();
  });
  if (!created) createError = errno;
  if (written) return true;
  const std::string reason =
      createError != 0 ? std::string(std::strerror(createError)) : "The file could not be written.";
  ReportWriteFailure(path, reason);
  return false;
}

// ====================================================================== reading

// Tokens of a line of the text form: runs of ',', ' ' and tab separate them.
std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ',' || line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ',' && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The whole text as a finite number in the "C" form; the missing value
// otherwise (an empty text too).
double ParseNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double x = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
    return kMissingValue;
  return x;
}

// The leading integer of a token; 0 when it does not start with one.
long long ParseInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error == std::errc::result_out_of_range)
    return !text.empty() && text.front() == '-' ? std::numeric_limits<long long>::min()
                                                : std::numeric_limits<long long>::max();
  return error == std::errc() ? n : 0;
}

// A cursor over the text form's bytes.
class TextCursor {
 public:
  explicit TextCursor(std::string text) : m_text(std::move(text)) {}

  // Skips white space and comment lines (';' to the end of the line); false
  // at the end of the text.
  bool SkipSpaceAndComments() {
    for (;;) {
      while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
      if (m_pos >= m_text.size()) return false;
      if (m_text[m_pos] != ';') return true;
      const std::size_t end = m_text.find('\n', m_pos);
      m_pos = end == std::string::npos ? m_text.size() : end + 1;
    }
  }

  // The rest of the line (a carriage return before its line feed dropped);
  // ended tells whether a line feed ended it rather than the end of the text.
  std::string_view ReadLine(bool& ended) {
    const std::size_t end = m_text.find('\n', m_pos);
    ended = end != std::string::npos;
    const std::size_t stop = ended ? end : m_text.size();
    std::string_view line(m_text.data() + m_pos, stop - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_pos = ended ? end + 1 : m_text.size();
    return line;
  }

 private:
  std::string m_text;
  std::size_t m_pos = 0;
};

bool FailFactorCount(const std::string& path, long long fileCount, std::size_t k) {
  const int shown = static_cast<int>(
      std::clamp<long long>(fileCount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return QueueMessage(kMsgCandidateFactorCount, path, shown, static_cast<int>(k));
}

bool FailBadData(OoPointSet& points, const std::string& path, const std::vector<OoFactorInfo>& factors, std::size_t j) {
  points.Clear();
  return QueueMessage(kMsgCandidateFactorKind, static_cast<int>(j + 1), path, std::string("bad or no data"),
                      FactorKindPhrase(CandidateFactorKindCode(factors[j])));
}

bool ReadTextForm(OoPointSet& points, const std::string& path, const std::vector<OoFactorInfo>& factors) {
  const std::size_t k = factors.size();
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return QueueMessage(kMsgFailedToLoad, "\"" + path + "\". " + std::strerror(errno));
  TextCursor cursor(std::move(*text));
  bool ended = false;

  // The factor count and the factors' kind codes.
  if (!cursor.SkipSpaceAndComments()) return FailFactorCount(path, 0, k);
  const std::vector<std::string_view> header = SplitTokens(cursor.ReadLine(ended));
  const long long f = header.empty() ? 0 : ParseInteger(header.front());
  if (f == 0 || f != static_cast<long long>(k)) return FailFactorCount(path, f, k);
  for (std::size_t j = 0; j < k && j + 1 < header.size(); ++j) {
    const long long code = ParseInteger(header[j + 1]);
    const int expected = CandidateFactorKindCode(factors[j]);
    if (code != expected) {
      const int shown = static_cast<int>(std::clamp<long long>(code, 0, std::numeric_limits<int>::max()));
      return QueueMessage(kMsgCandidateFactorKind, static_cast<int>(j + 1), path, FactorKindPhrase(shown),
                          FactorKindPhrase(expected));
    }
  }

  // The number of candidates: it only bounds the loop below, which ends with
  // the file's lines.
  if (!cursor.SkipSpaceAndComments()) return FailFactorCount(path, f, k);
  const std::vector<std::string_view> countLine = SplitTokens(cursor.ReadLine(ended));
  const long long n = countLine.empty() ? 0 : ParseInteger(countLine.front());
  points.Clear();
  if (n < 1) return true;

  for (long long i = 0; i < n; ++i) {
    if (!cursor.SkipSpaceAndComments()) return FailBadData(points, path, factors, 0);
    const std::string_view line = cursor.ReadLine(ended);
    if (!ended && i + 1 < n) return FailBadData(points, path, factors, 0);
    const std::vector<std::string_view> tokens = SplitTokens(line);
    OoFloatArray point;
    for (std::size_t j = 0; j < k; ++j) {
      const double x = j < tokens.size() ? ParseNumber(tokens[j]) : kMissingValue;
      if (IsMissing(x)) return FailBadData(points, path, factors, j);
      point.push_back(x);
    }
    points.Append(point, OoPointTypeMap());
  }
  return true;
}

bool TolerantlyEqual(double a, double b) {
  return IsNearlyEqual(a, b, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor);
}

// True when the child element of that name holds the value.
bool ChildHolds(OoXmlMarkup& xml, const char* name, double value) {
  xml.ResetChildPos();
  if (!xml.FindChildElem(name)) return false;
  const double x = ParseNumber(xml.GetChildData());
  return !IsMissing(x) && TolerantlyEqual(x, value);
}

bool ReadXmlForm(OoXmlMarkup& xml, OoPointSet& points, const std::string& path,
                 const std::vector<OoFactorInfo>& factors) {
  const std::size_t k = factors.size();
  xml.ResetPos();
  if (!xml.FindElem("CNDXMLDoc") || !xml.IntoElem() || !xml.FindElem("header") || !xml.IntoElem())
    return QueueMessage(kMsgInsufficientXmlHeader);

  xml.ResetMainPos();
  if (xml.FindElem("coding") && ToLower(xml.GetData()) != "actual") return QueueMessage(kMsgCandidateCodingNotActual);

  std::size_t factorElements = 0;
  xml.ResetMainPos();
  while (xml.FindElem("factor")) ++factorElements;

  bool mismatched = false;
  xml.ResetMainPos();
  for (std::size_t i = 0; xml.FindElem("factor"); ++i) {
    if (i >= k) return FailFactorCount(path, static_cast<long long>(factorElements), k);
    const OoFactorInfo& factor = factors[i];
    const std::string typeText = xml.GetAttrib("type");
    const int type = factor.GetType(true);
    if (ParseFactorType(typeText, 0) != type)
      return QueueMessage(kMsgCandidateFactorKind, static_cast<int>(i + 1), path, typeText, FactorTypeName(type));
    if (type != kFactorCategoric) {
      if (!ChildHolds(xml, "high", factor.high) || !ChildHolds(xml, "low", factor.low)) mismatched = true;
      continue;
    }
    OoChoiceList names;
    factor.GetLevelNames(names);
    const int levelCount = std::min(factor.GetLevelCount(), names.Count());
    int levels = 0;
    xml.ResetChildPos();
    while (xml.FindChildElem("level")) {
      const std::string name = xml.GetChildData();
      if (levels < levelCount && name != names.LabelAt(levels))
        return QueueMessage(kMsgCandidateLevelUnknown, factor.name, name);
      ++levels;
    }
    if (levels != factor.GetLevelCount()) return QueueMessage(kMsgCandidateLevelCount, factor.name);
  }
  if (factorElements != k) return FailFactorCount(path, static_cast<long long>(factorElements), k);
  if (mismatched) {
    QueueMessage(kMsgCandidateRangesDiffer);
    AskQueuedMessage(-1);
  }

  points.Clear();
  xml.ResetPos();
  xml.FindElem("CNDXMLDoc");
  xml.IntoElem();
  while (xml.FindElem("candidate")) {
    OoFloatArray point(k, kMissingValue);
    xml.ResetChildPos();
    while (xml.FindChildElem("facValue")) {
      int j = -1;
      try {
        const OoFactorLetter letter = OoFactorLetter::Parse(xml.GetChildAttrib("id"));
        if (letter.letter != 'I' && letter.letter != 'i') j = FactorIndexFromLetter(letter);
      } catch (const std::invalid_argument&) {
        j = -1;
      }
      if (j < 0 || static_cast<std::size_t>(j) >= k) continue;
      const OoFactorInfo& factor = factors[static_cast<std::size_t>(j)];
      const std::string text = xml.GetChildData();
      if (factor.IsCategoric()) {
        const int id = factor.GetLevelIdByName(text);
        point[static_cast<std::size_t>(j)] = id == kNoChoiceId ? kMissingValue : static_cast<double>(id);
      } else {
        const double x = ParseNumber(text);
        if (IsMissing(x)) continue;
        point[static_cast<std::size_t>(j)] = factor.ConvertUnits(x, kCodingActual, factor.GetDefaultCoding());
      }
    }
    points.Append(point, OoPointTypeMap());
  }
  return true;
}

}  // namespace

int CandidateFactorKindCode(const OoFactorInfo& factor) {
  if (factor.IsMixture()) return 1;
  if (factor.kind == kFactorNumeric) return 0;
  return factor.GetLevelCount();
}

bool WriteCandidatePoints(const std::string& path, const OoFloatArrayArray& points,
                          const std::vector<OoFactorInfo>& factors) {
  OoGlobalLocaleScope classic(std::locale::classic());
  if (points.empty() || factors.empty() || points[0].size() != factors.size()) {
    ReportWriteFailure(path, "Candidate set doesn't match number of factors.");
    return false;
  }
  const std::string content =
      HasLegacyExtension(path) ? TextFormContent(points, factors) : XmlFormContent(path, points, factors);
  return WriteReplacing(path, content);
}

bool WriteCandidatePointSet(const OoPointSet& points, const std::string& path,
                            const std::vector<OoFactorInfo>& factors) {
  const std::vector<OoFloatArray>& held = points.GetPoints();
  return WriteCandidatePoints(path, OoFloatArrayArray(held.begin(), held.end()), factors);
}

bool ReadCandidateFile(OoPointSet& points, const std::string& path, const std::vector<OoFactorInfo>& factors) {
  OoXmlMarkup xml;
  if (xml.Load(path) && xml.IsWellFormed()) {
    xml.ResetPos();
    if (xml.FindElem() && xml.GetTagName() == "CNDXMLDoc") return ReadXmlForm(xml, points, path, factors);
  }
  if (HasLegacyExtension(path)) return ReadTextForm(points, path, factors);
  return QueueMessage(kMsgFailedToLoad, "\"" + path + "\". Could not recognize file.");
}

CandidateWriteSeam SetCandidateWriteSeam(CandidateWriteSeam seam) {
  CandidateWriteSeam previous = std::move(WriteSeam());
  WriteSeam() = std::move(seam);
  return previous;
}
