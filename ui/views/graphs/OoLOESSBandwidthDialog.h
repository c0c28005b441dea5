#pragma once
// The LOESS tool of the Graph Columns view ("LOESS Bandwidth" palette, page
// "LOESS"): OoLOESSBandwidthObject holds the smoothing bandwidth in per cent
// (gauge 992, titled with the bandwidth as a fraction in "%.3G"), "Default"
// (1182, back to 33.4) and "Show line on graph" (1334); the gauge is drawn
// active with a red needle only while the line is shown and the column pair
// admits one. OoLOESSBandwidthDialog is its page over template 5272.
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/views/graphs/OoSmartToolPage.h"

#include <cstdint>
#include <string>

inline constexpr int kLoessTemplate = 5272;
inline constexpr int kLoessGauge = 992;
inline constexpr int kLoessDefaultButton = 1182;
inline constexpr int kLoessShowLine = 1334;
inline constexpr double kLoessDefaultBandwidth = 33.4;

class OoLOESSBandwidthObject : public OoSmartObject {
 public:
  OoLOESSBandwidthObject();

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  double bandwidth = kLoessDefaultBandwidth;
  double defaultBandwidth = kLoessDefaultBandwidth;
  std::string gaugeTitle;
  std::int32_t showLine = 0;
  std::int32_t endLabelMode = 3;
  std::int32_t gaugeEnabled = 1;
  std::int32_t boxEnabled = 1;

 private:
  // The gauge's look and the "Default" and box states written straight
  // into the page's controls.
  void ApplyControlStates(OoControlLinks& links);
};

// The gauge title: bandwidth / 100 in "%.3G".
std::string LoessBandwidthTitle(double bandwidth);

class OoLOESSBandwidthDialog : public OoSmartToolPage {
 public:
  OoLOESSBandwidthDialog(OoLOESSBandwidthObject& object, wxWindow* parent);

  OoLOESSBandwidthObject& GetObject() { return m_object; }
  // Writes the control's fields and then notifies the page with its key,
  // as a user's edit would.
  void RewriteControl(int controlId);

 private:
  OoLOESSBandwidthObject& m_object;
};
