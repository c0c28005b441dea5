#pragma once
// The reference-line editors of the XY graphs: the "Reference Line" prompt
// of a line being drawn (OoAddRefline, templates 5407 horizontal, 5408
// segment, 5409 vertical), and the sheet "Reference line preferences" with
// the page of the selected line (OoConfigureReflinePrefs: 5412 segment,
// 5414 vertical, 5415 horizontal) and the page of every line's preferences
// and font (OoConfigureGlobalReflinePrefs, 5410).
//
// Coordinates travel as texts in the formats of the graph's axes. A text
// that does not read as a number (or is empty) keeps the coordinate the line
// had: a typo never drops a line from its graph. The line page edits the copy
// the graph hands over; the global page writes the graph preferences and the
// reference-line font when the sheet closes with OK. Cancel changes nothing.
#include "drawing/holder/GraphUiHook.h"
#include "foundation/values/OoColor.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <optional>
#include <string>
#include <vector>

class OoFilter;
class OoRefLineInfo;
class OoReflineRecord;
class wxWindow;

// Controls shared by the templates.
inline constexpr int kReflineLabelEdit = 1240;
inline constexpr int kReflineX1Edit = 1243;
inline constexpr int kReflineY1Edit = 1244;
inline constexpr int kReflineX2Edit = 1245;
inline constexpr int kReflineY2Edit = 1246;
inline constexpr int kReflineColorButton = 1250;
inline constexpr int kReflineColorBox = 1234;
inline constexpr int kReflineThinRadio = 1258;
inline constexpr int kReflineMediumRadio = 1259;
inline constexpr int kReflineThickRadio = 1260;
inline constexpr int kReflineTextSizeList = 7783;
inline constexpr int kReflineDefaultsButton = 1257;
// Controls of the global page 5410.
inline constexpr int kReflinePromptCheck = 1256;
inline constexpr int kReflineUniqueColorsCheck = 1261;
inline constexpr int kReflineBordersCheck = 1242;
inline constexpr int kReflineAlwaysLabelsCheck = 1300;
inline constexpr int kReflineAlwaysGuidesCheck = 1301;
inline constexpr int kReflineSnapCheck = 1574;
inline constexpr int kReflineXDivisionsEdit = 1575;
inline constexpr int kReflineYDivisionsEdit = 1576;
inline constexpr int kReflineFaceList = 102;
inline constexpr int kReflineSizeList = 7782;
inline constexpr int kReflineFontSample = 104;
// Templates.
inline constexpr int kReflinePromptHorizontal = 5407;
inline constexpr int kReflinePromptSegment = 5408;
inline constexpr int kReflinePromptVertical = 5409;
inline constexpr int kReflineGlobalPage = 5410;
inline constexpr int kReflineSegmentPage = 5412;
inline constexpr int kReflineVerticalPage = 5414;
inline constexpr int kReflineHorizontalPage = 5415;

// The text sizes offered: 8 to 26 in steps of 2.
const std::vector<int>& ReflineTextSizes();
// A coordinate read from its text through a filter: the value, or `kept`
// when the text does not read as a number.
double ParseCoordinate(const OoFilter* filter, const std::string& text, double kept);

// The prompt of a line being drawn: the five texts as the graph formatted them.
class OoAddRefline : public OoSmartObject {
 public:
  OoAddRefline(int dialogId, OoReflinePromptTexts texts);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  // The edited texts on OK, none on Cancel.
  std::optional<OoReflinePromptTexts> Edit(wxWindow* parent);

  OoReflinePromptTexts texts;
};

// The page of one line.
class OoConfigureReflinePrefs : public OoSmartPage {
 public:
  OoConfigureReflinePrefs(OoReflineRecord& line, int dialogId, const OoFilter* xFilter, const OoFilter* yFilter);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnOK() override;
  bool IsModified() const override { return m_modified; }
  // Whether the graph should place the line's label anew (it had none).
  bool PlaceMainLabel() const { return m_placeMainLabel; }

  std::string x1, x2, y1, y2, label;
  OoColor chosenColor;
  int colorValue = 0;
  int thicknessRadio = kReflineThinRadio;
  int textSize = 16;

 private:
  OoReflineRecord& m_line;
  int m_dialogId;
  const OoFilter* m_xFilter;
  const OoFilter* m_yFilter;
  bool m_hadLabel;
  OoColor m_openingColor;
  std::string m_sizeItems;
  bool m_modified = false;
  bool m_placeMainLabel = false;
};

// The page of every line's preferences and the reference-line font.
class OoConfigureGlobalReflinePrefs : public OoSmartPage {
 public:
  explicit OoConfigureGlobalReflinePrefs(OoRefLineInfo& lines);
  void DefineLinks(OoControlLinks& links) override;
  bool Validate(OoControlLinks& links, int what) override;
  bool OnOK() override;
  bool IsModified() const override { return m_modified; }
  bool UniqueColorsChanged() const { return m_uniqueColorsChanged; }

  // The eight graph preferences 18 to 25, in that order.
  int values[8] = {};
  std::string face;
  int size = 16;
  std::string sampleText;

 private:
  OoRefLineInfo& m_lines;
  int m_openingUnique = 0;
  int m_openingSize = 16;
  std::string m_faceItems;
  std::string m_sizeItems;
  bool m_modified = false;
  bool m_uniqueColorsChanged = false;
};

// The window forms the graph UI hook calls.
std::optional<OoReflinePromptTexts> PromptReflineInWindow(wxWindow* parent, int dialogId,
                                                          const OoReflinePromptTexts& texts);
std::optional<OoReflineSheetResult> EditReflineSheetInWindow(wxWindow* parent, int lineTemplate, OoReflineRecord& line,
                                                             OoRefLineInfo& lines, const OoFilter* xFilter,
                                                             const OoFilter* yFilter);
// Enters both into the window form of the graph UI hook.
void InstallReflineDialogs();
