#pragma once
// OoGauge: the horizontal slider the program draws itself to set one
// factor's value (the Factors Tool's gauges, the custom tag "gage"). A sunken
// face with the title, end marks and a needle at the value; the needle is
// dragged, a click beside it steps, the arrow keys step. Snapping gauges take
// whole values only, draw one dot per level and add an "avg" box (value -2);
// modes 1 to 4 show the graph axis X1 .. X4 instead of a needle.
//
// Properties bound in order: the value, "mini", "maxi", "gran", "mode",
// "bsel", "wrld", "snap", "neco", "ital", "anim". The parent hears 0 (value
// changed), 1000 (application key), 1441 (right press) and "focu".
//
// The drag state (dragging flag, needle x) is shared by all gauges; window
// thread only.
#include "factors/factor/OoFactorInfo.h"
#include "ui/toolkit/custom/OoCustom.h"

#include <memory>

class OoModelGraphData;

class OoGauge : public OoCustom {
 public:
  static constexpr double kAvg = -2.0;

  OoGauge(wxWindow* parent, int controlId, std::shared_ptr<OoModelGraphData> graphData = nullptr);

  // Sets the value from x (whole: round to a whole value in snap mode); true
  // when the value changed. A coded gauge (-1 .. 1, not snapping) refuses x
  // beyond the coded maximum with message 81; others clamp to the range.
  bool SetValue(double x, bool whole);
  // The value at the client x (clamped to the track); nothing while at avg.
  void SetValueFromX(int x);

  bool SetValue(const OoPropertyKey& key, const OoValue& value) override;
  using OoCustom::GetValue;

  void Draw(OoDC& dc) override;
  bool OnKey(const OoKeyEvent& key) override;
  int OnMouse(const OoMouseEvent& event) override;
  void OnSetFocus(wxWindow* previous) override;
  bool GetDlgCode(int& code) override;
  bool OnSetCursor(const OoPoint& clientPoint) override;
  // A gauge destroyed during its drag leaves no drag behind.
  void OnDestroy() override;

  double GetGaugeValue() const { return m_value; }
  bool IsAvg() const;
  void SetFactor(const OoFactorInfo& factor) { m_factor = factor; }
  const OoFactorInfo& GetFactor() const { return m_factor; }
  // The track's ends in client pixels.
  int TrackStart() const;
  int TrackEnd() const;
  // The client x of a value.
  int XOfValue(double value) const;

 private:
  OoRect ClientRect() const;
  double Step() const;
  void Redraw();
  bool LiveDrag() const;

  double m_value = 50.0;
  double m_minimum = 0.0;
  double m_maximum = 100.0;
  double m_granularity = 1.0;
  int m_mode = 0;
  int m_selectedLook = 0;
  int m_endLabels = 0;
  int m_snap = 0;
  std::int32_t m_needleColor = 0;
  int m_italic = 0;
  int m_anim = 0;
  std::shared_ptr<OoModelGraphData> m_graphData;
  OoFactorInfo m_factor;
};
