#pragma once
// OoEditAxis: the "Axis" page (template 5234) of a graph's preferences
// sheet, one per axis record the graph hands over, titled with the record's
// name ("X Axis", "Y Axis"). The user sees and types the range in display
// units, as the record's filter shows values; the page stores it back in the
// record's units. Title, Low and High, and Ticks show only when the record's
// flags allow them (switchA the title, switchB and switchC the two ends,
// switchD the ticks); a record with a missing range shows no title and no
// ends. "Defaults" puts back the record's automatic range, ticks, format and
// default title.
//
// The record is edited in place when the page is applied; it must outlive
// the page.
#include "foundation/values/OoFormat.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <string>

class OoAxisSettings;

inline constexpr int kAxisPageTemplate = 5234;
// Controls of template 5234.
inline constexpr int kAxisTitleLabel = 1235;
inline constexpr int kAxisTitleEdit = 1232;
inline constexpr int kAxisLowLabel = 107;
inline constexpr int kAxisLowEdit = 190;
inline constexpr int kAxisLowDefault = 110;
inline constexpr int kAxisHighLabel = 108;
inline constexpr int kAxisHighEdit = 191;
inline constexpr int kAxisHighDefault = 111;
inline constexpr int kAxisTicksLabel = 193;
inline constexpr int kAxisTicksEdit = 192;
inline constexpr int kAxisFormatCombo = 195;
inline constexpr int kAxisDefaultsButton = 194;

class OoEditAxis : public OoSmartPage {
 public:
  // The fields from the record: its ends in display units (low <= high,
  // reversed when the display runs the other way), a degenerate range
  // widened by 0.01 each side with 3 ticks, the default range's texts, the
  // format and the texts.
  explicit OoEditAxis(OoAxisSettings& record);

  void DefineLinks(OoControlLinks& links) override;
  // 194 "Defaults", 195 the format, then for every change: both ends
  // numeric (message 56, the record's ends put back), for the whole page
  // Low below High (message 212) and a range the filter can take back, and
  // 2 to 99 ticks (message 58).
  bool Validate(OoControlLinks& links, int what) override;
  // Checks every field (the queued message shown over the page when one
  // fails), then writes the range, ticks, format and title into the record.
  bool OnApply() override;

  // The fields as the controls set them.
  void SetEnds(double low, double high) {
    m_low = low;
    m_high = high;
  }
  void SetTicks(int ticks) { m_ticks = ticks; }
  void SetFormatText(const std::string& text) { m_formatText = text; }

  double GetLow() const { return m_low; }
  double GetHigh() const { return m_high; }
  bool IsReversed() const { return m_reversed != 0; }
  int GetTicks() const { return m_ticks; }
  const std::string& GetFormatText() const { return m_formatText; }
  const std::string& GetDefaultLowText() const { return m_defaultLowText; }
  const std::string& GetDefaultHighText() const { return m_defaultHighText; }
  bool IsTitleShown() const { return m_titleShown != 0; }
  bool AreEndsShown() const { return m_lowShown != 0 && m_highShown != 0; }

 private:
  // The record's default range in display units, low first.
  void DefaultEnds(double& low, double& high) const;
  void PutDefaults();
  void ApplyFormatText();
  std::string AxisName() const;

  OoAxisSettings& m_record;
  int m_reversed = 0;
  double m_low = 0.0;
  double m_high = 0.0;
  std::string m_defaultLowText;
  std::string m_defaultHighText;
  std::string m_lowLabel = "Low";
  std::string m_highLabel = "High";
  int m_ticks = 5;
  int m_ticksShown = 1;
  int m_lowShown = 1;
  int m_highShown = 1;
  OoFormat m_format;
  std::string m_formatText;
  // The formats the combo box offers: the program's list.
  std::string m_formatChoices = OoFormat::ListedFormatItems();
  int m_titleShown = 1;
  std::string m_title;
  std::string m_titleLabel = "Title";
  std::string m_defaultTitle;
};
