#pragma once
// Names with their units, footnote marks and lines, and lists of names joined
// into one sentence.
#include <iterator>
#include <span>
#include <string>
#include <vector>

class OoStringArray;

// Units of a name, or a footnote mark. With the rich flag the text is shown as
// rich text (underlined superscript) instead of in square brackets.
struct OoUnitsText {
  std::string text;
  bool rich = false;

  OoUnitsText() = default;
  OoUnitsText(std::string unitsText, bool isRich = false) : text(std::move(unitsText)), rich(isRich) {}
  bool operator==(const OoUnitsText&) const = default;
};

// Empty for empty units; with the rich flag the text wrapped in underline and
// superscript codes; otherwise " [" + text + "]".
std::string UnitsSuffix(const OoUnitsText& units);
// name + UnitsSuffix(units).
std::string NameWithUnits(const std::string& name, const OoUnitsText& units);
// UnitsSuffix(units) + text.
std::string UnitsWithText(const OoUnitsText& units, const std::string& text);

// Appends item to the comma-joined list in accumulated: an empty accumulated
// text becomes the item; otherwise "," + item, or nothing for an empty item.
void AppendJoined(std::string& accumulated, const std::string& item);

// The first entry's text and rich flag with the other entries' texts appended
// by AppendJoined. An empty list gives empty units.
OoUnitsText JoinUnits(std::span<const OoUnitsText> units);

// The name alone for an empty list; else the name followed by every non-empty
// units text, comma-joined without blanks, in one pair of brackets: "Y [g,L]".
std::string NameWithJoinedUnits(const std::string& name, std::span<const OoUnitsText> units);

// One printed line of a report with its XML data item: a footnote line carries
// its colour and its data-item id (-1: not printed).
struct OoFootnoteLine {
  int colour = 0;
  int dataItemId = -1;
  std::string text;
  bool operator==(const OoFootnoteLine&) const = default;
};

// One note of a report's footnote set: the sentence printed at the end of the
// report and the mark that cells refer to it by.
class OoFootnote {
 public:
  OoFootnote() = default;
  // The mark's rich flag and the used flag start clear.
  OoFootnote(std::string text, bool enabled, std::string markText, int colour, int dataItemId);

  // Marks the note as used and answers its mark when enabled, else empty units
  // without the rich flag.
  OoUnitsText TakeMark();
  // {colour, dataItemId, UnitsSuffix(mark) + " " + text} when enabled and used;
  // {colour, -1, ""} otherwise.
  OoFootnoteLine GetLine() const;

  const std::string& GetText() const { return text_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsUsed() const { return used_; }
  void SetUsed(bool used) { used_ = used; }
  const OoUnitsText& GetMark() const { return mark_; }
  void SetMarkText(std::string markText) { mark_.text = std::move(markText); }
  void SetRich(bool rich) { mark_.rich = rich; }
  int GetColour() const { return colour_; }
  int GetDataItemId() const { return dataItemId_; }

 private:
  std::string text_;
  bool enabled_ = true;
  OoUnitsText mark_;
  bool used_ = false;
  int colour_ = 0;
  int dataItemId_ = -1;
};

// Joins texts first..last into a sentence. A non-empty conjunction forces the
// separator ", " and goes before the last text: "A, B and C", or "A, B, and C"
// with the serial flag; two texts give "A or B" either way. An empty
// conjunction joins every text with the separator alone.
template <class Iterator>
std::string JoinWithConjunction(Iterator first, Iterator last, std::string separator, const std::string& conjunction,
                                bool serial) {
  std::string result;
  if (first == last) return result;
  if (!conjunction.empty()) separator = ", ";
  result = *first;
  bool separatorWritten = false;
  for (Iterator it = std::next(first); it != last; ++it) {
    const bool isLast = std::next(it) == last;
    if (isLast && !conjunction.empty()) {
      result += (serial && separatorWritten) ? separator : std::string(" ");
      result += conjunction;
      result += ' ';
    } else {
      result += separator;
      separatorWritten = true;
    }
    result += *it;
  }
  return result;
}

std::string JoinWithConjunction(const std::vector<std::string>& texts, const std::string& separator,
                                const std::string& conjunction, bool serial);

// The array's elements joined with "|".
std::string& JoinWithBar(const OoStringArray& texts, std::string& out);
