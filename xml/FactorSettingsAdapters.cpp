// The saved form of a model graph's factor settings: the "space" element with
// the held levels ("codedPoint") and the factor on each axis slot ("axis").
// It is written through the XML vocabulary, so it lives here rather than with
// the record in factors/.
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/XmlElementAccess.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Vocabulary ids of the "space" element and its parts.
constexpr int kXmlCodedPoint = 362;
constexpr int kXmlCodedValue = 366;
constexpr int kXmlSpace = 582;
constexpr int kXmlSpaceAxis = 583;
constexpr int kXmlSpaceAxisIndex = 584;

// The number a stored text holds; kMissingInt when it holds none.
std::int32_t ReadStoredInt(const std::string& text) { return OoValue(text).ToInt(); }

}  // namespace

void OoFactorSettings::SaveXml(OoXmlMarkup& xml) const {
  xml.ResetMainPos();
  while (XmlFindElem(xml, kXmlSpace)) xml.RemoveElem();
  xml.ResetMainPos();
  if (!XmlAddElem(xml, kXmlSpace, std::string())) return;
  xml.IntoElem();
  XmlAddElem(xml, kXmlCodedPoint, std::string());
  xml.IntoElem();
  for (const double level : levels) XmlAddElem(xml, kXmlCodedValue, FormatXmlNumber(level));
  xml.OutOfElem();
  for (int s = 0; s < kAxisSlotCount; ++s) {
    const int f = static_cast<std::size_t>(s) < axisSlots.size() ? axisSlots[static_cast<std::size_t>(s)] : -1;
    XmlAddElem(xml, kXmlSpaceAxis, std::string());
    XmlSetIntAttrib(xml, kXmlSpaceAxisIndex, s);
    xml.SetData(std::to_string(f));
  }
  xml.OutOfElem();
}

void OoFactorSettings::LoadXml(OoXmlMarkup& xml) {
  xml.ResetMainPos();
  if (!XmlFindElem(xml, kXmlSpace)) return;
  xml.IntoElem();

  if (XmlFindElem(xml, kXmlCodedPoint)) {
    xml.IntoElem();
    // One more than the factors is enough to know the count is wrong.
    std::vector<double> read;
    while (read.size() <= levels.size() && XmlFindElem(xml, kXmlCodedValue)) {
      const std::string text = Trim(XmlGetData(xml));
      if (!text.empty()) read.push_back(OoValue(text).ToDouble());
    }
    if (read.size() == levels.size())
      for (std::size_t i = 0; i < read.size(); ++i)
        if (!IsMissing(read[i]) && std::isfinite(read[i])) levels[i] = read[i];
    xml.OutOfElem();
  }

  std::fill(onAxis.begin(), onAxis.end(), short{0});
  xml.ResetMainPos();
  const std::size_t slots = std::min(axisSlots.size(), static_cast<std::size_t>(kAxisSlotCount));
  while (XmlFindElem(xml, kXmlSpaceAxis)) {
    const std::int32_t slot = ReadStoredInt(XmlGetAttrib(xml, kXmlSpaceAxisIndex));
    const std::int32_t factor = ReadStoredInt(XmlGetData(xml));
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots || !IsFactorIndex(factor)) continue;
    axisSlots[static_cast<std::size_t>(slot)] = factor;
  }
  // A slot no element named keeps its factor: the marks follow the slots.
  for (const std::int32_t f : axisSlots)
    if (IsFactorIndex(f) && !IsExcluded(f)) onAxis[static_cast<std::size_t>(f)] = 1;
  xml.OutOfElem();
}
