#pragma once
// OoPowerOptionsDialog: the "Power Options" page (template 106), which of the
// approximation methods (normal, arcsine square root, logit) are averaged
// into the signal/noise ratio of a proportion response. At least one stays
// on: switching off the last one switches it back on. The response page of
// the design-build window shows it alone in the sheet "Build Power Options"
// and writes the three flags back to the response table when the sheet ends
// with OK.
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <string>

inline constexpr int kPowerOptionsTemplate = 106;
inline constexpr int kPowerNormalCheck = 1224;
inline constexpr int kPowerArcsineCheck = 1253;
inline constexpr int kPowerLogitCheck = 1254;
inline constexpr int kPowerMethodsText = 1261;

class wxWindow;

class OoPowerOptionsDialog : public OoSmartPage {
 public:
  explicit OoPowerOptionsDialog(int templateId = kPowerOptionsTemplate);

  bool UsesNormal() const { return normal != 0; }
  bool UsesArcsine() const { return arcsine != 0; }
  bool UsesLogit() const { return logit != 0; }
  void SetUsesNormal(bool on) { normal = on ? 1 : 0; }
  void SetUsesArcsine(bool on) { arcsine = on ? 1 : 0; }
  void SetUsesLogit(bool on) { logit = on ? 1 : 0; }

  void DefineLinks(OoControlLinks& links) override;
  // A method check box switched off as the last one on comes back on.
  bool Validate(OoControlLinks& links, int what) override;

 protected:
  // The rule that keeps one method on.
  void KeepOneMethod(int what);

  int normal = 1;
  int arcsine = 1;
  int logit = 1;
  int methodsEnabled = 1;
  int methodsShown = 1;
};

// The sheet "Build Power Options" with the page, its flags starting from
// the three given; true, with the flags as the user left them, when it ends
// with OK.
bool RunBuildPowerOptions(wxWindow* parent, bool& normal, bool& arcsine, bool& logit);
