#pragma once
// OoFlagWindow: a page of the "Crosshairs Window" palette (command 32019),
// "Small" or "Full". It listens to the view's broadcasts: 1014 carries the
// point information under the graph's flag or pointer, which the page turns
// into lines of text in its static text (1157) and fits itself to; 1015 (the
// pointer left the plot) leaves a single space. The Small page lists the
// first row, the observed values and the coordinates; the Full page every row.
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/palettes/OoToolbox.h"

#include <string>

class OoFlagInfo;
class OoWnd;

inline constexpr int kCrosshairsCommand = 32019;
inline constexpr int kCrosshairsTextId = 1157;

class OoFlagWindow : public OoToolDialog, public LListener {
 public:
  static constexpr std::uint16_t kMsgPointInfo = 1014;
  static constexpr std::uint16_t kMsgPointerLeft = 1015;

  OoFlagWindow(wxWindow* parent, bool small, OoToolbox* palette);

  void AttachControls() override;
  void OnMessage(std::uint16_t id, void* parameter) override;
  void ShowPointInfo(const OoFlagInfo& info);

  bool IsSmall() const { return m_small != 0; }
  const std::string& GetText() const { return m_text; }
  int GetLineCount() const { return m_lineCount; }
  // The page's size as last fitted to its text.
  OoSize GetFittedSize() const { return m_fittedSize; }
  // The width the text's measure gives the page: 1.25 x, truncated.
  static int PageWidthFor(int measuredWidth) { return measuredWidth * 5 / 4; }

 private:
  void SetText(const std::string& text);
  void FitTo(int width, int height);

  OoWnd* m_textControl = nullptr;
  OoToolbox* m_palette;
  int m_small;
  std::string m_text;
  int m_lineCount = 0;
  OoSize m_fittedSize{0, 0};
};
