// The saved state of a model graph: its axes, contour levels, colour ranges,
// factor settings and flags inside the data's graph area, and the contour
// levels the user chose for each quantity, response and scale.
#include "design/object/OoDesign.h"
#include "drawing/elements/OoGradientSettings.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/store/OoXmlMarkup.h"
#include "preferences/store/XmlNameMaps.h"
#include "xml/OoXmlVocabulary.h"
#include "xml/XmlNames.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Vocabulary ids of the saved state.
constexpr int kXmlAxis = 565;
// The type, index and transformed names serve two elements: the axes and the contours both carry
// them.
constexpr int kXmlAxisType = 566;
constexpr int kXmlAxisIndex = 567;
constexpr int kXmlAxisTransformed = 568;
constexpr int kXmlGradient = 573;
constexpr int kXmlContours = 585;
constexpr int kXmlContoursMode = 586;
constexpr int kXmlContoursStart = 587;
constexpr int kXmlContoursStep = 588;
constexpr int kXmlContoursCount = 589;
constexpr int kXmlContoursFormat = 590;
constexpr int kXmlContourLevel = 591;
constexpr int kXmlIntervalType = 592;
constexpr int kXmlFlag = 593;

constexpr const char* kFactorAxisType = "factor";
constexpr const char* kDeviationAxisType = "deviation";
constexpr const char* kModeAuto = "auto";
constexpr const char* kModeManual = "manual";
constexpr const char* kModeIncremental = "incremental";

// Levels this close to 0, relative to the largest, are 0.
const double kLevelSnap = std::sqrt(3e-12);

// A mode that is neither manual nor incremental is written as "auto".
std::string ModeName(std::int32_t mode) {
  if (mode == kContourLevelsManual) return kModeManual;
  if (mode == kContourLevelsIncremental) return kModeIncremental;
  return kModeAuto;
}

// The code of an interval-type name: 1 "CI", 2 "PI", 3 "TI"; 0 for any other text.
int ParseIntervalTypeCode(const std::string& text) {
  // The loop relies on the interval type codes being consecutive from confidence to tolerance.
  for (int code = kIntervalConfidence; code <= kIntervalTolerance; ++code)
    if (text == IntervalTypeName(code)) return code;
  return 0;
}

// The key a "contours" element names, as the writer compares it: an absent
// "index" is -1, an absent "transformed" the original scale.
ContourLevelKey ReadContourKey(const OoXmlMarkup& xml, int kind) {
  ContourLevelKey key;
  key.kind = kind;
  key.responseId = HasXmlAttribute(xml, kXmlAxisIndex) ? ReadXmlInt(xml, kXmlAxisIndex, false) : -1;
  // The sense is inverted: "transformed" true is scale mode 0, and false is 1. SaveContours writes
  // it the same way round, and the two must agree or the search for the old element misses it.
  key.scaleMode = HasXmlAttribute(xml, kXmlAxisTransformed) && ReadXmlBool(xml, kXmlAxisTransformed, false) ? 0 : 1;
  return key;
}

// The response kind a "type" text names; -1 for none.
int ParseKind(const std::string& text) {
  // A local copy of the map is searched, and the answer is an int taken from it, so nothing refers
  // to the copy after the return.
  const std::map<std::string, int> kinds = ParseGraphQuantityMap();
  const auto found = kinds.find(text);
  return found == kinds.end() ? -1 : found->second;
}

}  // namespace

// ====================================================================== contour levels

ContourLevelKey OoModelGraphData::CurrentContourKey() const {
  // The key follows what the graph shows now, so changing the quantity, the response or the scale
  // makes the other contour methods work on a different record.
  return ContourLevelKey{m_responseKind, m_responseId, GetResponseScaleMode()};
}

// Indexing creates a default record when the key has none, so merely asking for the levels adds an
// entry that SaveContours then visits.
OoContourLevels& OoModelGraphData::GetContourLevels() { return m_contourLevels[CurrentContourKey()]; }

// Only the mode changes; the levels, start, step and format stay in the record.
void OoModelGraphData::SetContourLevelsAuto() { GetContourLevels().mode = kContourLevelsAuto; }

void OoModelGraphData::SetContourLevels(const OoLevelSettings& settings) {
  // Mode 0 leaves the record untouched, so this method cannot be used to set that mode.
  if (settings.mode == 0) return;
  OoContourLevels& record = GetContourLevels();
  record.mode = settings.mode;
  record.start = settings.start;
  record.step = settings.step;
  record.count = settings.count;
  record.format = settings.format;
  // With a negative count, or fewer levels than the count says, the mode, start, step, count and
  // format have already been taken but the old levels stay. The check also keeps the loops below
  // inside the array.
  if (settings.count < 0 || settings.levels.size() < static_cast<std::size_t>(settings.count)) return;
  const std::size_t n = static_cast<std::size_t>(settings.count);
  OoFloatArray levels = settings.levels;
  // Snapping is relative to the largest magnitude, the limit being about 1.7e-6. With a largest
  // level of 10, a level of 1e-6 has the ratio 1e-7 and becomes 0, while 0.001 has the ratio 1e-4
  // and stays. Missing levels neither count towards the largest nor get snapped.
  double largest = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    if (!IsMissing(levels[i])) largest = std::max(largest, std::fabs(levels[i]));
  // When the levels are all 0 or missing there is nothing to snap, and the division by the largest
  // is avoided.
  if (largest > 0.0)
    for (std::size_t i = 0; i < n; ++i)
      if (!IsMissing(levels[i]) && std::fabs(levels[i]) / largest < kLevelSnap) levels[i] = 0.0;
  // The record is itself the array of its levels. Assigning through the base replaces the numbers
  // only and leaves the mode, the format and the interval types alone.
  static_cast<OoFloatArray&>(record) = levels;
}

void OoModelGraphData::SetManualLevels(const OoFloatArray& levels) {
  OoContourLevels& record = GetContourLevels();
  static_cast<OoFloatArray&>(record) = levels;
  record.count = static_cast<std::int32_t>(levels.size());
  record.mode = kContourLevelsManual;
  // The levels go through SetContourLevels a second time for the snapping to 0. The record's own
  // start, step, count and format are handed back, so they come out unchanged; the key is the
  // same, so it is the same record.
  SetContourLevels(OoLevelSettings(levels, kMissingValue, kMissingValue, kContourLevelsManual, record.start,
                                   record.step, record.count, record.format));
}

void OoModelGraphData::SaveContours(OoXmlMarkup& xml) const {
  const std::map<int, std::string> kindNames = GraphQuantityNameMap();
  for (const auto& [key, record] : m_contourLevels) {
    // FDS records and kinds without a name are not written, and elements already in the markup for
    // them are left as they are.
    if (key.kind == kShowFds) continue;
    const auto name = kindNames.find(key.kind);
    if (name == kindNames.end() || name->second.empty()) continue;
    // The search goes on from the current position, so it has to start at the top again for each
    // record, or an older element of the same key could be passed over and end up beside the new
    // one.
    xml.ResetMainPos();
    // An old element is removed only when type, index and scale all match, so elements of keys
    // that this data holds no record for survive a save.
    while (xml.FindElem(GetXmlName(kXmlContours)))
      if (xml.GetAttrib(GetXmlName(kXmlAxisType)) == name->second && ReadContourKey(xml, key.kind) == key)
        xml.RemoveElem();
    xml.AddElem(GetXmlName(kXmlContours));
    xml.SetAttrib(GetXmlName(kXmlAxisType), name->second);
    xml.SetAttrib(GetXmlName(kXmlAxisIndex), key.responseId);
    xml.SetAttrib(GetXmlName(kXmlAxisTransformed), key.scaleMode == 0 ? "true" : "false");
    xml.SetAttrib(GetXmlName(kXmlContoursMode), ModeName(record.mode));
    // Start, step and count are written for the incremental mode alone; LoadContours gives up on
    // an incremental element that lacks one of them.
    if (record.mode == kContourLevelsIncremental) {
      xml.SetAttrib(GetXmlName(kXmlContoursStart), FormatXmlNumber(record.start));
      xml.SetAttrib(GetXmlName(kXmlContoursStep), FormatXmlNumber(record.step));
      xml.SetAttrib(GetXmlName(kXmlContoursCount), record.count);
    }
    xml.AddChildElem(GetXmlName(kXmlContoursFormat), record.format.ToText());
    // The levels are written in every mode, although LoadContours reads them back only for the
    // manual one.
    for (std::size_t i = 0; i < record.size(); ++i) {
      xml.AddChildElem(GetXmlName(kXmlContourLevel), FormatXmlNumber(record[i]));
      // The list of interval types may be shorter than the levels. A level past its end counts as
      // type 0, and type 0 is written as no attribute.
      const int type = i < record.intervalTypes.size() ? record.intervalTypes[i] : 0;
      if (type != 0) xml.SetChildAttrib(GetXmlName(kXmlIntervalType), IntervalTypeName(type));
    }
  }
}

void OoModelGraphData::LoadContours(OoXmlMarkup& xml) {
  // The saved state replaces the records completely: a key without an element in the markup has no
  // record after loading.
  m_contourLevels.clear();
  xml.ResetMainPos();
  while (xml.FindElem(GetXmlName(kXmlContours))) {
    const int kind = ParseKind(xml.GetAttrib(GetXmlName(kXmlAxisType)));
    if (kind < 0) continue;
    // The record exists from here on, even if the rest of the element is skipped, and it keeps the
    // format read below. A mode text other than incremental or manual, such as "auto", takes
    // nothing but the format.
    OoContourLevels& record = m_contourLevels[ReadContourKey(xml, kind)];
    xml.ResetChildPos();
    if (xml.FindChildElem(GetXmlName(kXmlContoursFormat))) record.format.Parse(xml.GetChildData());
    const std::string mode = xml.GetAttrib(GetXmlName(kXmlContoursMode));
    if (mode == kModeIncremental) {
      const double start = ReadXmlDouble(xml, kXmlContoursStart, false);
      const double step = ReadXmlDouble(xml, kXmlContoursStep, false);
      const std::int32_t count = ReadXmlInt(xml, kXmlContoursCount, false);
      // Start, step and count are taken together or not at all, so a half-written element cannot
      // leave a mix of read and default values under the incremental mode.
      if (IsMissing(start) || IsMissing(step) || count == kMissingInt) continue;
      record.mode = kContourLevelsIncremental;
      record.start = start;
      record.step = step;
      record.count = count;
    } else if (mode == kModeManual) {
      record.mode = kContourLevelsManual;
      // Each level keeps the interval type read with it through the sort.
      std::vector<std::pair<double, int>> levels;
      // The levels already in the record come first, so two manual elements with the same key are
      // merged: 10 and 30 from one and 20 from the other give 10, 20, 30.
      for (std::size_t i = 0; i < record.size(); ++i)
        levels.emplace_back(record[i], i < record.intervalTypes.size() ? record.intervalTypes[i] : 0);
      // The search for the format moved the child position, so it is reset to see the levels from
      // the first child on.
      xml.ResetChildPos();
      while (xml.FindChildElem(GetXmlName(kXmlContourLevel))) {
        const double value = StringToDouble(Trim(xml.GetChildData()));
        // Missing values are dropped before the sort, since they have no place in the ascending
        // order.
        if (IsMissing(value)) continue;
        levels.emplace_back(value, ParseIntervalTypeCode(xml.GetChildAttrib(GetXmlName(kXmlIntervalType))));
      }
      // Only the values are compared. The stable sort keeps equal levels in the order they were
      // read, and their interval types with them.
      std::stable_sort(
          levels.begin(), levels.end(),
          [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first < b.first; });
      // Levels and interval types are separate lists. Both are emptied and refilled in step, so
      // that position i in one belongs to position i in the other.
      record.clear();
      record.intervalTypes.clear();
      for (const auto& [value, type] : levels) {
        record.push_back(value);
        record.intervalTypes.push_back(type);
      }
    }
  }
}

// ====================================================================== colour ranges

void OoModelGraphData::SaveGradients(OoXmlMarkup& xml) const {
  // The old gradient elements are all removed first, so a range that is back at its default leaves
  // no element behind.
  xml.ResetMainPos();
  while (xml.FindElem(GetXmlName(kXmlGradient))) xml.RemoveElem();
  const int shown = GetResponse();
  auto save = [&](int kind, bool transformed, int index) {
    // The range is looked up by the data's response id but saved under the index passed in, which
    // is the shown response or -1. LoadGradients makes the reverse translation.
    const OoFloatRange range = GetColourRange(kind, transformed, m_responseId);
    const OoFloatRange byDefault = GetDefaultColourRange(kind, transformed, m_responseId);
    // Each end is compared on its own, and two missing ends count as equal. With a default of 0 to
    // 10, a range of 0 to 12 differs in its high end and is saved whole.
    const bool lowSame = range.low == byDefault.low || (IsMissing(range.low) && IsMissing(byDefault.low));
    const bool highSame = range.high == byDefault.high || (IsMissing(range.high) && IsMissing(byDefault.high));
    if (lowSame && highSame) return;
    OoGradientSettings(range, kind, index, transformed).Save(xml);
  };
  // Prediction and propagated error have a range for each scale; the standard error is saved for
  // the original scale only.
  auto saveResponseKinds = [&]() {
    save(kShowPrediction, false, shown);
    save(kShowPrediction, true, shown);
    save(kShowPoe, false, shown);
    save(kShowPoe, true, shown);
    save(kShowStdError, false, shown);
  };
  switch (GetViewKind()) {
    case kGraphViewModel:
      saveResponseKinds();
      break;
    case kGraphViewEvaluation:
      save(kShowStdError, false, -1);
      break;
    case kGraphViewNumericalOptimization:
      // The desirability range is shared, with index -1. The response ranges are saved only when
      // ranges are kept per response and a response quantity is on show.
      if (!m_rangesPerResponse || m_responseKind == kShowDesirability)
        save(kShowDesirability, false, -1);
      else
        saveResponseKinds();
      break;
    default:
      break;
  }
}

void OoModelGraphData::LoadGradients(OoXmlMarkup& xml) {
  xml.ResetMainPos();
  const int shown = GetResponse();
  while (xml.FindElem(GetXmlName(kXmlGradient))) {
    OoGradientSettings gradient;
    // Only gradients of the response now shown are taken; those with another index are passed
    // over. A negative index, as saved for shared quantities, sets the range under response id -1.
    if (!gradient.Load(xml) || gradient.GetIndex() != shown) continue;
    SetColourRange(gradient.GetRange(), gradient.GetQuantity(), gradient.IsTransformed(),
                   gradient.GetIndex() < 0 ? -1 : m_responseId);
  }
}

// ====================================================================== saved state

std::map<int, std::string> OoModelGraphData::ResponseAxisNames() const {
  // With ranges per response, position 0 is the desirability and each response takes three
  // positions after it: response 2 has 7, 8 and 9. Otherwise there are just the three positions 0
  // to 2. SaveSettings and LoadSettings both compute with this layout, so a change here has to be
  // made in all three.
  if (m_rangesPerResponse && m_responseId != -1) {
    std::map<int, std::string> names{{0, "desirability"}};
    const int responses = m_design ? m_design->GetResponseCount() : 0;
    for (int r = 0; r < responses; ++r) {
      names[3 * r + 1] = "response";
      names[3 * r + 2] = "stdError";
      names[3 * r + 3] = "poe";
    }
    return names;
  }
  return {{0, "response"}, {1, "stdError"}, {2, "poe"}};
}

void OoModelGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const {
  if (!xml) return;
  const std::map<int, std::string> names = ResponseAxisNames();
  auto saveResponseAxes = [&](const std::vector<OoAxisSettings>& axes, bool transformed) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
      // Only changed axes are written, so an axis with no element is one that was left at its
      // defaults.
      if (!axes[i].IsChanged(true)) continue;
      const int position = static_cast<int>(i);
      // This undoes the layout of ResponseAxisNames: position 9 gives (9 - 1) / 3 = 2, the third
      // response. Position 0, and every position when ranges are not per response, gets -1.
      const int index = m_rangesPerResponse && position > 0 ? (position - 1) / 3 : -1;
      const auto name = names.find(position);
      axes[i].SaveXml(*xml, name == names.end() ? std::string() : name->second, index, transformed);
    }
  };
  saveResponseAxes(m_responseAxes, false);
  saveResponseAxes(m_responseAxesTransformed, true);
  for (std::size_t k = 0; k < m_factorAxes.size(); ++k)
    if (m_factorAxes[k].IsChanged(true)) m_factorAxes[k].SaveXml(*xml, kFactorAxisType, static_cast<int>(k), false);
  if (m_deviationAxis.IsChanged(true)) m_deviationAxis.SaveXml(*xml, kDeviationAxisType, -1, false);
  SaveContours(*xml);
  SaveGradients(*xml);
  m_factorSettings.SaveXml(*xml);
  xml->ResetMainPos();
  while (xml->FindElem(GetXmlName(kXmlFlag))) xml->RemoveElem();
  // The old flag elements are gone by now, so a flag still marked as new is absent from the saved
  // state.
  for (const std::shared_ptr<OoFlagInfo>& flag : m_flags)
    if (!flag->isNew) flag->SaveFlag(*xml);
}

void OoModelGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) {
  if (!xml) return;
  const std::map<int, std::string> names = ResponseAxisNames();
  const int factorCount = m_design ? m_design->GetFactorCount(true) : 0;
  const int responseCount = m_design ? m_design->GetResponseCount() : 0;
  // The axis search starts from the position the caller left the markup at, unlike the later
  // steps, which go back to the top first. The axes are not cleared either: one without an element
  // keeps its present settings.
  while (xml->FindElem(GetXmlName(kXmlAxis))) {
    const std::string type = xml->GetAttrib(GetXmlName(kXmlAxisType));
    const bool hasIndex = HasXmlAttribute(*xml, kXmlAxisIndex);
    // An absent index becomes the missing integer, so that it is not taken for factor or response
    // 0.
    const std::int32_t index = hasIndex ? ReadXmlInt(*xml, kXmlAxisIndex, false) : kMissingInt;
    if (type == kDeviationAxisType) {
      m_deviationAxis.LoadXml(*xml);
      continue;
    }
    if (type == kFactorAxisType) {
      // Only the design's factors have axes.
      if (index == kMissingInt || index < 0 || index >= factorCount) continue;
      const std::size_t k = static_cast<std::size_t>(index);
      // The list grows only as far as needed, and the gap is filled with default axes: index 4 on
      // an empty list makes five.
      if (m_factorAxes.size() <= k) m_factorAxes.resize(k + 1);
      m_factorAxes[k].LoadXml(*xml);
      continue;
    }
    int position = -1;
    // With ranges per response the same name stands at several positions. The map is ordered, so
    // the first match is the position for response 0, and the index is added as an offset below.
    for (const auto& [p, name] : names)
      if (name == type) {
        position = p;
        break;
      }
    if (position < 0) continue;
    if (m_rangesPerResponse && position != 0) {
      // Only the design's responses have axes.
      if (index == kMissingInt || index < 0 || index >= responseCount) continue;
      // For "poe" with index 2 the first match is 3, and 3 + 3 * 2 = 9, the position SaveSettings
      // wrote it from.
      position += 3 * index;
    }
    std::vector<OoAxisSettings>& axes =
        ReadXmlBool(*xml, kXmlAxisTransformed, false) ? m_responseAxesTransformed : m_responseAxes;
    const std::size_t p = static_cast<std::size_t>(position);
    if (axes.size() <= p) axes.resize(p + 1);
    axes[p].LoadXml(*xml);
  }
  LoadGradients(*xml);
  LoadContours(*xml);
  m_factorSettings.LoadXml(*xml);
  // The steps before have moved the position, so the flag search starts again from the top. The
  // flags in memory are replaced, not added to.
  xml->ResetMainPos();
  m_flags.clear();
  while (xml->FindElem(GetXmlName(kXmlFlag))) {
    std::shared_ptr<OoFlagInfo> flag = MakeSharedFlagInfo();
    flag->LoadFlag(*xml);
    m_flags.push_back(std::move(flag));
  }
}
