/*
 * Builds names with units, footnote marks and joined lists as text. UnitsSuffix decides between
 * brackets and rich codes, and both names and footnote lines go through it. A footnote's line
 * depends on its state: TakeMark has to run, or the used flag be set, before GetLine gives any
 * text.
 */
#include "foundation/text/UnitsText.h"

#include "foundation/values/OoStringArray.h"
#include "foundation/text/RichText.h"

std::string UnitsSuffix(const OoUnitsText& units) {
  if (units.text.empty()) return std::string();
  if (units.rich) {
    // The codes close in the reverse of their opening order, so superscript stays nested inside
    // underline.
    return MakeRichCode(kRichUnderline, true) + MakeRichCode(kRichSuperscript, true) + units.text +
           MakeRichCode(kRichSuperscript, false) + MakeRichCode(kRichUnderline, false);
  }
  return " [" + units.text + "]";
}

std::string NameWithUnits(const std::string& name, const OoUnitsText& units) { return name + UnitsSuffix(units); }

std::string UnitsWithText(const OoUnitsText& units, const std::string& text) { return UnitsSuffix(units) + text; }

void AppendJoined(std::string& accumulated, const std::string& item) {
  // Empty items leave no stray commas: "", "g", "", "L" accumulate to "g,L".
  if (accumulated.empty()) {
    accumulated = item;
  } else if (!item.empty()) {
    accumulated += ',';
    accumulated += item;
  }
}

OoUnitsText JoinUnits(std::span<const OoUnitsText> units) {
  if (units.empty()) return OoUnitsText();
  // The first entry alone sets the rich flag, even when its text is empty.
  OoUnitsText joined = units.front();
  for (std::size_t i = 1; i < units.size(); ++i) AppendJoined(joined.text, units[i].text);
  return joined;
}

std::string NameWithJoinedUnits(const std::string& name, std::span<const OoUnitsText> units) {
  if (units.empty()) return name;
  return NameWithUnits(name, JoinUnits(units));
}

OoFootnote::OoFootnote(std::string text, bool enabled, std::string markText, int colour, int dataItemId)
    : text_(std::move(text)),
      enabled_(enabled),
      mark_(std::move(markText), false),
      used_(false),
      colour_(colour),
      dataItemId_(dataItemId) {}

OoUnitsText OoFootnote::TakeMark() {
  // Set even while the note is disabled, so enabling it later lets GetLine print it.
  used_ = true;
  if (enabled_) return mark_;
  return OoUnitsText();
}

OoFootnoteLine OoFootnote::GetLine() const {
  // A plain mark "a" with the text "Low" gives " [a] Low", leading blank included.
  if (enabled_ && used_) return OoFootnoteLine{colour_, dataItemId_, UnitsSuffix(mark_) + " " + text_};
  return OoFootnoteLine{colour_, -1, std::string()};
}

std::string JoinWithConjunction(const std::vector<std::string>& texts, const std::string& separator,
                                const std::string& conjunction, bool serial) {
  // Five arguments select the iterator template, not this overload again. It takes its own copy of
  // separator, which it may replace with ", ".
  return JoinWithConjunction(texts.begin(), texts.end(), separator, conjunction, serial);
}

std::string& JoinWithBar(const OoStringArray& texts, std::string& out) {
  out = texts.JoinBar();
  return out;
}
