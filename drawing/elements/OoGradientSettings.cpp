/*
 * Holds a gradient's range, quantity, index and scale flag, and converts them to and from one XML
 * element. Save tests its values before it adds the element, and Load assigns nothing beyond the
 * defaults until both required attributes are recognised, so a refused value leaves neither a
 * half-written element nor half-read settings. After that point an unreadable index or range end
 * only falls back to its default.
 */
#include "drawing/elements/OoGradientSettings.h"

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "preferences/store/XmlNameMaps.h"
#include "xml/OoXmlVocabulary.h"

#include <charconv>
#include <string>

namespace {

// Vocabulary ids of the "gradient" element and its parts.
constexpr int kXmlGradient = 573;
constexpr int kXmlGradientType = 574;
constexpr int kXmlGradientIndex = 575;
constexpr int kXmlGradientTransformed = 576;
constexpr int kXmlGradientHigh = 577;
constexpr int kXmlGradientLow = 578;

// The whole text as a number in the "C" format; "Missing" in any case and
// anything unreadable give the missing value.
double ReadRangeEnd(const std::string& text) {
  if (EqualsNoCase(text, "Missing")) return kMissingValue;
  double value = kMissingValue;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  // The end test refuses trailing text: "12 mm" would otherwise pass as 12. A number too large for
  // a double sets the error code and also gives the missing value.
  return result.ec == std::errc() && result.ptr == last ? value : kMissingValue;
}

// The whole text as a decimal integer; -1 when it is not one or is negative.
int ReadIndex(const std::string& text) {
  int value = -1;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(text.data(), last, value);
  // "7" gives 7, while "7a", "-3" and a number beyond the int range all give -1.
  return result.ec == std::errc() && result.ptr == last && value >= 0 ? value : -1;
}

// The data of the first child of that name, when there is one.
bool FindChildData(OoXmlMarkup& xml, int id, std::string& data) {
  // The reset makes the order of the high and low children irrelevant when loading.
  xml.ResetChildPos();
  if (!xml.FindChildElem(GetXmlName(id))) return false;
  data = xml.GetChildData();
  return true;
}

}  // namespace

OoGradientSettings::OoGradientSettings(const OoFloatRange& range, int quantity, int index, bool transformed)
    : m_low(range.low), m_high(range.high), m_quantity(quantity), m_index(index), m_transformed(transformed) {}

void OoGradientSettings::Reset() { *this = OoGradientSettings(); }

bool OoGradientSettings::Save(OoXmlMarkup& xml) const {
  if (m_quantity == kNoQuantity || IsMissing(m_low) || IsMissing(m_high)) return false;
  const auto names = GraphQuantityNameMap();
  // The iterator points into the local map, which must therefore live until the name has been
  // written.
  const auto name = names.find(m_quantity);
  if (name == names.end() || name->second.empty()) return false;
  if (!xml.AddElem(GetXmlName(kXmlGradient))) return false;
  xml.SetAttrib(GetXmlName(kXmlGradientType), name->second);
  xml.SetAttrib(GetXmlName(kXmlGradientTransformed), BoolNameMap().at(m_transformed));
  // Leaving out a negative index loses nothing for -1, since Load starts from that value; -5 would
  // come back as -1.
  if (m_index >= 0) xml.SetAttrib(GetXmlName(kXmlGradientIndex), m_index);
  xml.AddChildElem(GetXmlName(kXmlGradientHigh), FormatXmlNumber(m_high));
  xml.AddChildElem(GetXmlName(kXmlGradientLow), FormatXmlNumber(m_low));
  return true;
}

bool OoGradientSettings::Load(OoXmlMarkup& xml) {
  Reset();
  const auto quantities = ParseGraphQuantityMap();
  const auto quantity = quantities.find(xml.GetAttrib(GetXmlName(kXmlGradientType)));
  if (quantity == quantities.end() || quantity->second == kNoQuantity) return false;
  const auto flags = ParseBoolMap();
  const auto transformed = flags.find(xml.GetAttrib(GetXmlName(kXmlGradientTransformed)));
  if (transformed == flags.end()) return false;
  m_quantity = quantity->second;
  m_transformed = transformed->second;
  const std::string indexName = GetXmlName(kXmlGradientIndex);
  if (xml.HasAttrib(indexName)) m_index = ReadIndex(xml.GetAttrib(indexName));
  std::string data;
  if (FindChildData(xml, kXmlGradientHigh, data)) m_high = ReadRangeEnd(data);
  if (FindChildData(xml, kXmlGradientLow, data)) m_low = ReadRangeEnd(data);
  return true;
}
