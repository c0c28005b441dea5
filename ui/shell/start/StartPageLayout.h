#pragma once
// The start page's geometry, apart from any window: a 600 wide column (at
// the left edge of a window up to 600 wide, else ending at the middle plus
// 300), the logo on top, below it the three picture buttons, a separator
// line and the list of recent files.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <functional>
#include <string>
#include <vector>

// The width a link text may take, "..." included.
inline constexpr int kStartLinkWidth = 320;
inline constexpr int kStartButtonWidth = 131;
inline constexpr int kStartButtonHeight = 43;
inline constexpr const char* kRecentFilesHeading = "Recent Files";
inline constexpr const char* kNoRecentFilesText = "no recent files";

struct OoStartPageInput {
  int width = 0;   // W, the client width
  int height = 0;  // H
  OoSize logo;
  // Each link's text width + 10 and text height.
  std::vector<OoSize> links;
  // L: the widest link or heading, each measured + 10.
  int widest = 0;
};

struct OoStartPageLayout {
  int columnRight = 0;  // R
  int top = 0;          // Y
  int contentTop = 0;   // U
  int left = 0;         // A
  int total = 0;        // logo height + 26 + block height
  OoRect logo;
  // Design Wizard, New Design, Open Design.
  OoRect buttons[3];
  int separatorX = 0;
  int separatorTop = 0;
  int separatorBottom = 0;
  OoRect heading;
  std::vector<OoRect> links;
  OoRect note;
};

OoStartPageLayout ComputeStartPageLayout(const OoStartPageInput& input);

// A recent file's link text: its name after the last "/"; one wider than
// the limit loses characters from its end until it fits with "..." after
// it. measure answers a text's width.
std::string FitLinkText(const std::string& path, const std::function<int(const std::string&)>& measure,
                        int limit = kStartLinkWidth);
