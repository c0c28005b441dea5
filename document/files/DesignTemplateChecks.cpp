/*
 * Compares a design file with a design in memory and shows the user what differs, leaving the
 * design unchanged. CheckDesignTemplate picks the route by file type: binary files go chunk by
 * chunk through BinaryTemplateCheck, others are parsed as XML by ValidateXmlDesign, which hands
 * blocks, factors and responses to CheckXmlFactors and the run values to CheckXmlRunRanges. Both
 * routes collect mismatch lines in one text and show it as a single message, but a differing
 * factor count ends either check at once with its own message. Factors are matched by position, so
 * their number has to be compared before they are walked.
 */
#include "document/files/DesignTemplateChecks.h"

#include "design/object/OoDesign.h"
#include "document/binary/BinaryDesignFile.h"
#include "document/files/DesignFiles.h"
#include "document/binary/OoChunkFile.h"
#include "document/binary/OoDiskStream.h"
#include "document/files/OoFileName.h"
#include "document/files/ProcessStateKeeper.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/DeviceIO.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNames.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Vocabulary ids of the elements and attributes read.
constexpr int kXmlRoot = 139;
constexpr int kXmlDesignInfo = 143;
constexpr int kXmlStudyType = 144;
constexpr int kXmlStudySubType = 145;
constexpr int kXmlDesignType = 146;
constexpr int kXmlNoOfRuns = 147;
constexpr int kXmlNoOfFactors = 148;
constexpr int kXmlNoOfResponses = 150;
constexpr int kXmlMixtureInfo = 153;
constexpr int kXmlMixtureFactors = 342;
constexpr int kXmlBlockInfo = 159;
constexpr int kXmlBlock = 161;
constexpr int kXmlBlockCode = 162;
constexpr int kXmlFactorInfo = 168;
constexpr int kXmlFactor = 171;
constexpr int kXmlFactorType = 182;
constexpr int kXmlFactorIgnored = 183;
constexpr int kXmlChanges = 410;
constexpr int kXmlNumeric = 184;
constexpr int kXmlLow = 186;
constexpr int kXmlHigh = 187;
constexpr int kXmlCategoric = 189;
constexpr int kXmlNoOfLevels = 190;
constexpr int kXmlLevel = 191;
constexpr int kXmlContrasts = 194;
constexpr int kXmlMixture = 196;
constexpr int kXmlResponseInfo = 216;
constexpr int kXmlResponse = 217;
constexpr int kXmlResponseType = 221;
constexpr int kXmlRun = 233;
constexpr int kXmlFacCoded = 234;
constexpr int kXmlFacActual = 235;
constexpr int kXmlRunFactorId = 249;
constexpr int kXmlBuildInfo = 308;
constexpr int kXmlNoOfGroups = 512;

// The tolerant comparison of the XML check: relative 0.0003 with the floor
// of the smallest normal double over 3e-12.
constexpr double kXmlRelativeTolerance = 0.0003;
constexpr double kXmlFloor = 2.225074e-308 / 3e-12;
// The binary check: limits relative 3e-12, run values 3e-4.
constexpr double kLimitTolerance = 3e-12;
constexpr double kRunValueTolerance = 3e-4;
// The factor checks end once more lines than this were written.
constexpr int kMismatchLimit = 10;

// By way of example, 1000 and 1000.2 differ by about 0.0002 of their size and match, while 1000
// and 1000.5 differ by about 0.0005 and do not.
bool XmlNear(double a, double b) { return IsNearlyEqual(a, b, kXmlRelativeTolerance, true, kXmlFloor); }

std::string Letter(int factor) { return FactorLetterToString(FactorLetterFromIndex(factor)); }

// Message 223 with the lines; false.
bool ShowMismatch(const std::string& text) {
  QueueMessage(kMsgTemplateMismatch, text);
  ShowQueuedError();
  return false;
}

// A number in the "C" form; missing unless the whole text reads.
double CNumber(const std::string& text) {
  // from_chars ignores the locale and skips no blanks: "1.5" reads as 1.5, while "1,5", "+1.5" and
  // "1.5 " with a trailing blank come back missing. So do an empty text and a number too large for
  // a double.
  double value = kMissingValue;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end ? value : kMissingValue;
}

// The factor's kind with a discrete factor counted as numeric.
int KindOf(const OoFactorInfo& factor) { return factor.GetType(true); }

// ---------------------------------------------------------------- the factor walk of the XML check

// One factor element (the current child) against design factor p.
class XmlFactorWalk {
 public:
  // All four arguments are held by reference and must outlive the walk. Lines are appended to the
  // text, which may already hold lines from the caller.
  XmlFactorWalk(const OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes, std::string& text)
      : m_design(design), m_doc(doc), m_groupSizes(groupSizes), m_text(text) {}

  // Walks the factor children of factorInfo (the current element). The
  // number walked, or p + 1 at the first factor past the design's count.
  int Walk() {
    int p = 0;
    while (XmlFindChildElem(m_doc, kXmlFactor)) {
      // Tested before CheckFactor, which dereferences the design's factor p.
      if (p >= m_design.GetFactorCount(true)) return p + 1;
      CheckFactor(p);
      ++p;
      // Only range lines count towards the limit, and they are counted after a whole factor. One
      // factor adds at most two, so a stopped walk has written 11 or 12 of them.
      if (m_rangeLines > kMismatchLimit) {
        m_stopped = true;
        break;
      }
    }
    return p;
  }

  // RangeLine leaves m_matches alone, so the count of range lines has to be asked as well.
  bool Matches() const { return m_matches && m_rangeLines == 0; }
  bool Stopped() const { return m_stopped; }

 private:
  void Line(const std::string& line) {
    m_text += line;
    m_matches = false;
  }
  void RangeLine(const std::string& line) {
    m_text += line;
    ++m_rangeLines;
  }

  // A group without a listed size counts as size 0, so m_group may run past the end of the vector.
  int GroupSize(int g) const {
    return g >= 0 && static_cast<std::size_t>(g) < m_groupSizes.size() ? m_groupSizes[static_cast<std::size_t>(g)] : 0;
  }

  void CheckFactor(int p) {
    const OoFactor& f = *m_design.GetFactor(p);
    const std::string letter = Letter(p);
    int type = ParseFactorType(XmlGetChildAttrib(m_doc, kXmlFactorType), m_design.studyType);
    if (type == kFactorMixture) {
      // The file gives one mixture type for all components, so the group is worked out from the
      // sizes. With sizes 3 and 2 and the components listed first, factors 0 to 2 keep
      // kFactorMixture; at factor 3 m_passed is 3, the group moves on and the type becomes
      // kFactorMixture + 1. m_passed counts factors of every type, so the split relies on the
      // components standing ahead of the others.
      if (m_passed == GroupSize(m_group)) {
        ++m_group;
        m_passed = 0;
      }
      type = kFactorMixture + m_group;
    }
    // A type outside this range gets no "should be" line here; it is reported as unknown below,
    // and no type-specific details are compared for it.
    const bool validType = type >= kFactorCategoric && type <= kFactorMixture2;
    if (validType && type != KindOf(f))
      Line(FormatString("\nFactor %s should be %s.", letter.c_str(), FactorTypeName(type).c_str()));
    const int hardness = ParseHardness(XmlGetChildAttrib(m_doc, kXmlChanges));
    if (hardness != f.changeClass) {
      const std::string name = HardnessName(hardness) + (hardness != kChangeClassBlock ? " to change" : "");
      Line(FormatString("\nRandomization restriction does not match.\nFactor %s should be %s.", letter.c_str(),
                        name.c_str()));
    }
    const bool ignored = ReadXmlBool(m_doc, kXmlFactorIgnored, true);
    if (!f.heldConstant && ignored != f.IsHeldConstant())
      Line(FormatString("\nFactor %s should %s ignored.", letter.c_str(), ignored ? "be" : "not be"));

    // The attributes above are read while the factor is still the current child. From here its own
    // children are searched, and the OutOfElem at the end has to balance this call or the walk
    // would lose its place among the factors.
    m_doc.IntoElem();
    if (!validType)
      Line(FormatString("\nFactor %s is of unknown type.", letter.c_str()));
    else if (type == kFactorNumeric)
      CheckNumeric(f, letter);
    else if (IsMixtureType(type))
      CheckComponent(f, letter);
    else
      CheckCategoric(f, letter);
    ++m_passed;
    m_doc.OutOfElem();
  }

  // The element holding the limits must be the current child already. Both format strings take the
  // factor letter first and the file's value second.
  void CheckLimits(const OoFactorInfo& f, const char* low, const char* high) {
    const double docLow = ReadXmlDouble(m_doc, kXmlLow, true);
    const double docHigh = ReadXmlDouble(m_doc, kXmlHigh, true);
    if (!XmlNear(docLow, f.low)) RangeLine(FormatString(low, Letter(f.index).c_str(), docLow));
    if (!XmlNear(docHigh, f.high)) RangeLine(FormatString(high, Letter(f.index).c_str(), docHigh));
  }

  void CheckNumeric(const OoFactorInfo& f, const std::string& letter) {
    if (!XmlFindChildElem(m_doc, kXmlNumeric)) return;
    CheckLimits(f, "\nFactor %s low should be %.4g.", "\nFactor %s high should be %.4g.");
    std::vector<std::string> found;
    // Every return below this block leaves the document on the factor element again, as
    // CheckFactor expects.
    m_doc.IntoElem();
    while (XmlFindChildElem(m_doc, kXmlLevel)) found.push_back(XmlGetChildData(m_doc));
    m_doc.OutOfElem();
    // Only discrete factors list their levels.
    if (!f.IsDiscrete() && found.empty()) return;
    const std::size_t expected = f.GetLevelValues().size();
    // Stops at the first differing level, so a factor gets at most one line about names and one
    // about the count. If the design has 3 levels and the file lists the same 3 and a fourth,
    // index 3 is reported against an empty name, and then 3 levels against 4.
    for (std::size_t i = 0; i < found.size(); ++i) {
      const std::string name = i < static_cast<std::size_t>(f.levels.Count()) && i < expected
                                   ? f.levels.LabelAt(static_cast<int>(i))
                                   : std::string();
      if (i < expected && found[i] == name) continue;
      Line(
          FormatString("\nDiscrete numeric levels do not match for factor %s. Expected level '%s', but found "
                       "level '%s'.",
                       letter.c_str(), name.c_str(), found[i].c_str()));
      break;
    }
    if (found.size() != expected)
      Line(
          FormatString("\nDiscrete numeric levels do not match for factor %s. Expected %d levels but found %d "
                       "levels",
                       letter.c_str(), static_cast<int>(expected), static_cast<int>(found.size())));
  }

  void CheckComponent(const OoFactorInfo& f, const std::string&) {
    if (!XmlFindChildElem(m_doc, kXmlMixture)) return;
    CheckLimits(f, "\nComponent %s low should be %.4g", "\nComponent %s high should be %.4g");
  }

  void CheckCategoric(const OoFactorInfo& f, const std::string& letter) {
    if (!XmlFindChildElem(m_doc, kXmlCategoric)) return;
    const int levels = ReadXmlInt(m_doc, kXmlNoOfLevels, true);
    if (levels != f.GetLevelCount()) Line(FormatString("\nFactor %s should have %d levels.", letter.c_str(), levels));
    // Any other text, or none, counts as not ordinal, and either of the two ordinal subtypes
    // satisfies the file's "ordinal".
    const bool ordinal = boost::algorithm::iequals(XmlGetChildAttrib(m_doc, kXmlContrasts), "ordinal");
    const bool designOrdinal = f.subtype == kSubtypeOrdinal || f.subtype == kSubtypeOrdinal2;
    if (ordinal != designOrdinal) Line(FormatString("\nFactor %s categoric type does not match.", letter.c_str()));
  }

  const OoDesign& m_design;
  OoXmlMarkup& m_doc;
  const std::vector<int>& m_groupSizes;
  std::string& m_text;
  // Index of the mixture group that the next component belongs to, counted from 0.
  int m_group = 0;
  // Factors walked since the current group began.
  int m_passed = 0;
  // Low and high limit lines written; this both stops the walk and marks a mismatch.
  int m_rangeLines = 0;
  bool m_matches = true;
  bool m_stopped = false;
};

// ---------------------------------------------------------------- the binary check

// The smallest and largest of the values that are not missing; both missing
// when there is none.
std::pair<double, double> RangeOf(const std::vector<double>& values) {
  // The first value present sets both ends, so a single value gives a range of zero width. For
  // example 3, missing, 1 gives 1 and 3.
  double low = kMissingValue, high = kMissingValue;
  for (const double v : values) {
    if (IsMissing(v)) continue;
    if (IsMissing(low) || v < low) low = v;
    if (IsMissing(high) || v > high) high = v;
  }
  return {low, high};
}

// Opens the chunk inside the one open at present. On true the caller has to close it with
// CloseChunk before reading further items of the outer chunk; on false there is nothing to close.
bool OpenChild(OoChunkFile& file, const OoChunkTag& tag) {
  OoChunkEntry chunk;
  chunk.tag = tag;
  return file.OpenChunk(chunk);
}

// The chunk "F%03hd" of factor j.
OoChunkTag FactorTag(int j) { return OoChunkTag(FormatString("F%03hd", static_cast<short>(j))); }

// The binary template's chunks against the design.
class BinaryTemplateCheck {
 public:
  BinaryTemplateCheck(const OoDesign& design, OoChunkFile& file) : m_design(design), m_file(file) {}

  // False after message 65 for another factor count, else the mismatches
  // (shown as message 223).
  bool Run() {
    m_file.ReadFileHeader("VQX8");
    // Without a design chunk nothing can be compared. The exception reaches CheckDesignTemplate,
    // which reports the file as unreadable instead of as a mismatch.
    if (!OpenChild(m_file, "DESN")) throw XFileError(XFileError::kReadError);
    std::int16_t factors = 0, responses = 0;
    std::uint16_t runs = 0;
    m_file.ReadShort("dfac", factors);
    // The loop below takes the design's factor j for each j under the file's count, so unequal
    // counts must not get that far.
    if (factors != m_design.GetFactorCount(true)) {
      QueueMessage(kMsgSimulationFactorCount, static_cast<int>(factors), m_design.GetFactorCount(true));
      ShowQueuedError();
      m_file.CloseChunk();
      return false;
    }
    m_file.ReadShort("dres", responses);
    if (responses != m_design.GetResponseCount()) Add(FormatString("\nResponse count should be %d", responses));
    m_file.ReadUShort("drow", runs);
    if (runs != m_design.GetRunCount()) Add(FormatString("\nRow count should be %d", static_cast<int>(runs)));
    if (OpenChild(m_file, "bloc")) {
      std::int16_t type = 0, levels = 0;
      m_file.ReadShort("type", type);
      m_file.ReadShort("levc", levels);
      m_file.CloseChunk();
      if (levels != m_design.GetBlockCount()) Add(FormatString("\nBlock count should be %d", levels));
    }
    if (OpenChild(m_file, "DFMX")) {
      // m_count already includes lines on responses, rows and blocks, so these use up part of the
      // limit. It is tested between factors, and a factor adds at most two lines, so the text
      // never exceeds 12.
      for (int j = 0; j < factors && m_count <= kMismatchLimit; ++j) CheckFactor(j);
      m_file.CloseChunk();
    }
    m_file.CloseChunk();
    if (m_count > 0) ShowMismatch(m_text);
    return m_count == 0;
  }

 private:
  void Add(const std::string& line) {
    m_text += line;
    ++m_count;
  }

  void CheckFactor(int j) {
    const OoFactor& f = *m_design.GetFactor(j);
    const std::string letter = Letter(j);
    if (!OpenChild(m_file, FactorTag(j))) {
      // A factor the count announces and the file lacks has no type to match.
      Add(FormatString("\nFactor %s is not correct type.", letter.c_str()));
      return;
    }
    std::vector<double> data;
    m_file.ReadDoubleArray("data", data);
    std::int16_t type = 0, levels = 0, lowerPseudo = 1;
    double low = 0.0, high = 0.0;
    m_file.ReadShort("type", type);
    m_file.ReadShort("levc", levels);
    m_file.ReadDouble("falo", low);
    m_file.ReadDouble("fahi", high);
    m_file.ReadShort("isls", lowerPseudo, 1);
    // Everything needed is in locals by now, so the chunk is closed before the comparisons and no
    // branch below has to do it.
    m_file.CloseChunk();

    const std::pair<double, double> fileRange = RangeOf(data);
    const OoFloatArray& values = f.RunValues();
    const std::pair<double, double> designRange = RangeOf(std::vector<double>(values.begin(), values.end()));
    // The chain reports the most basic difference only: limits are compared once the type, the
    // categoric level count and the pseudo bounding agree. The type is compared with the stored
    // kind itself, not through KindOf as in the XML check.
    if (type != f.kind) {
      Add(FormatString("\nFactor %s is not correct type.", letter.c_str()));
    } else if (type == kFactorCategoric && levels != f.GetLevelCount()) {
      Add(FormatString("\nFactor %s should have %d levels.", letter.c_str(), levels));
    } else if (IsMixtureType(type) && (lowerPseudo != 0) != f.lPseudo) {
      Add(FormatString("\nComponent %s should be %s-bounded pseudo.", letter.c_str(),
                       lowerPseudo != 0 ? "lower" : "upper"));
    } else {
      const bool numeric = type == kFactorNumeric;
      // The smallest run value is looked at only when the low limit agrees, and likewise the
      // largest with the high limit, so each end gives one line at most. Run values are compared
      // as stored and converted to actual units just for the message.
      if (!IsNearlyEqual(low, f.low, kLimitTolerance))
        Add(FormatString("\nFactor %s low should be %.4g.", letter.c_str(), low));
      else if (numeric && !IsNearlyEqual(fileRange.first, designRange.first, kRunValueTolerance))
        Add(FormatString("\nFactor %s minimum should be %.4g.", letter.c_str(), f.DefaultToActual(fileRange.first)));
      if (!IsNearlyEqual(high, f.high, kLimitTolerance))
        Add(FormatString("\nFactor %s high should be %.4g.", letter.c_str(), high));
      else if (numeric && !IsNearlyEqual(fileRange.second, designRange.second, kRunValueTolerance))
        Add(FormatString("\nFactor %s maximum should be %.4g.", letter.c_str(), f.DefaultToActual(fileRange.second)));
    }
  }

  const OoDesign& m_design;
  OoChunkFile& m_file;
  std::string m_text;
  // Lines written so far; zero at the end means the template matches.
  int m_count = 0;
};

}  // namespace

// ---------------------------------------------------------------- XML

bool CheckXmlFactors(const OoDesign& design, OoXmlMarkup& doc, const std::vector<int>& groupSizes, std::string& text) {
  // The document must stand on the element whose children are the block, factor and response
  // sections. Differences are appended to the text and nothing is shown here; that is left to the
  // caller.
  bool matches = true;
  int blocks = 0;
  if (XmlFindChildElem(doc, kXmlBlockInfo)) {
    doc.IntoElem();
    while (XmlFindChildElem(doc, kXmlBlock)) {
      if (XmlGetChildAttrib(doc, kXmlBlockCode).empty()) continue;
      const int code = ReadXmlInt(doc, kXmlBlockCode, true);
      // A code that does not read as a number must not enter the maximum.
      if (code != kMissingInt) blocks = std::max(blocks, code);
    }
    doc.ResetChildPos();
    doc.OutOfElem();
  }
  // Codes count from 0: a largest code of 2 means 3 blocks. A file without block codes leaves 0
  // and so expects a block count of 1.
  if (design.GetBlockCount() != blocks + 1) {
    text += FormatString("\nBlock count should be %d", blocks + 1);
    matches = false;
  }

  int walked = 0;
  bool stopped = false;
  bool factorsMatch = true;
  if (XmlFindChildElem(doc, kXmlFactorInfo)) {
    doc.IntoElem();
    XmlFactorWalk walk(design, doc, groupSizes, text);
    walked = walk.Walk();
    stopped = walk.Stopped();
    factorsMatch = walk.Matches();
    doc.OutOfElem();
  }
  if (!factorsMatch) matches = false;
  // A walk stopped by its range lines counts no factors further.
  if (!stopped && walked != design.GetFactorCount(true)) {
    text += FormatString("\nFactor count should be %d.", walked);
    matches = false;
  }
  // After a stopped walk the responses are not compared, and in ValidateXmlDesign the false result
  // also skips the run ranges.
  if (stopped) return false;

  int h = 0;
  if (XmlFindChildElem(doc, kXmlResponseInfo)) {
    doc.IntoElem();
    while (XmlFindChildElem(doc, kXmlResponse)) {
      // The count is raised and tested before use, so h - 1 is a valid response index below. A
      // surplus response leaves h one above the design's count, which the test after the loop
      // reports.
      if (++h > design.GetResponseCount()) break;
      const bool equation = XmlGetChildAttrib(doc, kXmlResponseType) == "Equation";
      if (equation != design.GetResponse(h - 1)->IsSimulated()) {
        text += FormatString("\nResponse %d should %s Equation Only.", h, equation ? "be" : "not be");
        matches = false;
      }
    }
    doc.OutOfElem();
  }
  if (h == design.GetResponseCount()) return matches;
  text += FormatString("\nResponse count should be %d.", h);
  return false;
}

// Works out, for each numeric factor, the range the design expects and the range the file's runs
// reach, both in actual units, and compares the two. Entries of other factors stay missing, which
// is how the last loop recognises them.
bool CheckXmlRunRanges(const OoDesign& design, OoXmlMarkup& doc, std::string& text) {
  const int n = design.GetFactorCount(true);
  std::vector<double> expectedLow(static_cast<std::size_t>(n), kMissingValue), expectedHigh = expectedLow;
  std::vector<double> low = expectedLow, high = expectedLow;
  for (int i = 0; i < n; ++i) {
    const OoFactor& f = *design.GetFactor(i);
    if (KindOf(f) != kFactorNumeric) continue;
    const auto k = static_cast<std::size_t>(i);
    std::vector<double> levels;
    for (const double v : f.GetLevelValues()) levels.push_back(f.DefaultToActual(v));
    const std::pair<double, double> range = RangeOf(levels);
    // A numeric factor without listed levels spans its limits.
    expectedLow[k] = IsMissing(range.first) ? f.low : range.first;
    expectedHigh[k] = IsMissing(range.second) ? f.high : range.second;
    // The file's range starts at the design's limits and the runs can only widen it. With limits
    // 10 and 20 and no listed levels, runs from 12 to 18 leave 10 to 20 and match, while a run at
    // 8 gives the line that the minimum should be 8.
    low[k] = f.low;
    high[k] = f.high;
  }

  while (XmlFindChildElem(doc, kXmlRun)) {
    doc.IntoElem();
    // Looks ahead to see whether the run holds actual values, then returns to the first child so
    // that the loop below misses none. One kind is used for the whole run: a single actual value
    // means that the coded ones are not read.
    doc.SavePos("factor");
    const bool actual = XmlFindChildElem(doc, kXmlFacActual);
    doc.RestorePos("factor");
    doc.ResetChildPos();
    const int kind = actual ? kXmlFacActual : kXmlFacCoded;
    for (int k = 0; XmlFindChildElem(doc, kind); ++k) {
      const std::string id = XmlGetChildAttrib(doc, kXmlRunFactorId);
      // An element without an id belongs to the factor at its position among the elements of this
      // kind; k also advances past elements that are skipped.
      int factor = k;
      if (!id.empty()) {
        try {
          factor = FactorIndexFromLetter(OoFactorLetter::Parse(id));
        } catch (const std::invalid_argument&) {
          // An id that is no factor letter skips just this value, whereas a valid letter beyond
          // the design's factors ends the check below.
          continue;
        }
        if (factor < 0 || factor >= n) {
          text += FormatString("\nBad factor id: %s.", id.c_str());
          // Steps out of the run first, so the document is left at the level where the caller had
          // it.
          doc.OutOfElem();
          return false;
        }
      }
      if (factor >= n || KindOf(*design.GetFactor(factor)) != kFactorNumeric) continue;
      const std::string value = XmlGetChildData(doc);
      if (value.empty() || boost::algorithm::iequals(value, "missing")) continue;
      double x = CNumber(value);
      if (IsMissing(x)) continue;
      // Coded values are brought to actual units, because the limits and expected ranges are held
      // in those.
      if (!actual) x = design.GetFactor(factor)->DefaultToActual(x);
      const auto f = static_cast<std::size_t>(factor);
      if (x < low[f])
        low[f] = x;
      else if (x > high[f])
        high[f] = x;
    }
    doc.OutOfElem();
  }

  bool matches = true;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (IsMissing(expectedLow[k])) continue;
    if (!XmlNear(low[k], expectedLow[k])) {
      text += FormatString("\nFactor %s minimum should be %.4g.", Letter(i).c_str(), low[k]);
      matches = false;
    }
    if (!XmlNear(high[k], expectedHigh[k])) {
      text += FormatString("\nFactor %s maximum should be %.4g.", Letter(i).c_str(), high[k]);
      matches = false;
    }
  }
  return matches;
}

bool ValidateXmlDesign(const OoFileName& name, const OoDesign& design) {
  OoXmlMarkup doc;
  // From here on, each way of returning false has shown a message first, so the caller need not
  // add one.
  if (!doc.Load(name.GetPath()) || !doc.IsWellFormed()) return ShowMismatch("Input not well-formed.");
  doc.ResetPos();
  if (!XmlFindElem(doc, kXmlRoot)) return ShowMismatch("Wrong document type.");

  std::string text;
  int mismatches = 0;
  // The document stays on the root element from here. The mixture, block, factor, response and run
  // elements are searched as children of the root alongside the design information, not inside it.
  if (XmlFindChildElem(doc, kXmlDesignInfo)) {
    const bool splitPlot = boost::algorithm::to_lower_copy(XmlGetChildAttrib(doc, kXmlStudySubType)) == "splitplot";
    // The split-plot test works in one direction: a design with split-plot runs requires a file
    // marked "splitplot" in any case, while a file so marked is not refused here for another kind
    // of design.
    if (ParseStudyType(XmlGetChildAttrib(doc, kXmlStudyType)) != design.studyType ||
        (design.randomizationKind == kSplitPlotRuns && !splitPlot) ||
        ParseDesignType(XmlGetChildAttrib(doc, kXmlDesignType)) != design.designType)
      return ShowMismatch("Wrong study or design type.");
    const int runs = ReadXmlInt(doc, kXmlNoOfRuns, true);
    if (runs != design.GetRunCount()) {
      text += FormatString("\nRow count should be %d.", runs);
      mismatches = 1;
    }
    const int factors = ReadXmlInt(doc, kXmlNoOfFactors, true);
    // This is the count the file announces. CheckXmlFactors counts the factor elements themselves,
    // so a file whose announced count agrees but whose elements do not is still reported there.
    if (factors != design.GetFactorCount(true)) {
      QueueMessage(kMsgSimulationFactorCount, factors, design.GetFactorCount(true));
      ShowQueuedError();
      return false;
    }
    if (ReadXmlInt(doc, kXmlNoOfResponses, true) != design.GetResponseCount()) {
      QueueMessage(kMsgSimulationResponseCount);
      ShowQueuedError();
      return false;
    }
    // The sizes of the first two mixtures; further mixtureInfo elements only
    // add to the sum.
    std::vector<int> sizes(2, 0);
    int groups = 0, sum = 0;
    while (XmlFindChildElem(doc, kXmlMixtureInfo)) {
      int size = ReadXmlInt(doc, kXmlMixtureFactors, true);
      // An unreadable size counts as 0, which keeps the missing-value marker out of the sum.
      if (size == kMissingInt) size = 0;
      if (groups < 2) sizes[static_cast<std::size_t>(groups)] = size;
      ++groups;
      sum += size;
    }
    // Both the total and the two separate sizes must agree: a design with components 3 and 2
    // refuses a file with 2 and 3, although each adds up to 5. A third mixture with components is
    // caught by the sum.
    if ((groups > 0) != design.HasMixtureComponents() || sum != design.GetComponentCount(true) ||
        sizes[0] != design.CountFactorsOfType(kFactorMixture, false, true) ||
        sizes[1] != design.CountFactorsOfType(kFactorMixture2, false, true))
      return ShowMismatch("Mixture components do not match.");
    // The run ranges are read only if the factor check passed, so their lines never join factor
    // lines. Either failure counts once, since only zero or more matters at the end.
    if (!CheckXmlFactors(design, doc, sizes, text) || !CheckXmlRunRanges(design, doc, text)) ++mismatches;
  } else {
    text = "No factor information.";
    mismatches = 1;
  }
  if (XmlFindChildElem(doc, kXmlBuildInfo)) {
    const int groups = ReadXmlInt(doc, kXmlNoOfGroups, true);
    // A file that gives no group count is accepted, unlike one without a run, factor or response
    // count.
    if (groups != kMissingInt && groups != design.GetGroupCount(-1, true)) {
      text += FormatString("\nGroup count should be %d.", groups);
      ++mismatches;
    }
  }
  if (mismatches > 0) return ShowMismatch(text);
  return true;
}

// ---------------------------------------------------------------- the template

bool CheckDesignTemplate(const OoFileName& name, const OoDesign& design, int fileType) {
  // Types 5 to 15 take the binary route; every other type, an unknown one included, is tried as
  // XML and refused there if it does not parse.
  if (fileType < kFileVqx5 || fileType > kLastBinaryFileType) return ValidateXmlDesign(name, design);
  // Reading a file header sets the process's file version: it comes back.
  const ProcessStateKeeper processState;
  try {
    OoDataStream stream{OoFileName(name)};
    if (!stream.Open(kStreamBinary, OoStream::kDefaultCapacity)) throw XFileError(XFileError::kNotOpen);
    OoChunkFile file(stream);
    InitDesignChunkFile(file);
    // A false result has already shown its message, so the handler below deals only with file
    // errors. Other exceptions pass to the caller, with the process state still put back as
    // processState goes out of scope.
    const bool matches = BinaryTemplateCheck(design, file).Run();
    file.Finish();
    return matches;
  } catch (const XFileError& error) {
    QueueMessage(kMsgCannotRead, name.GetPath(), error.what());
    ShowQueuedError();
    return false;
  }
}
