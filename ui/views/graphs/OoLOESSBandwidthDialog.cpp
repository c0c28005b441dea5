/*
 * Ties the bandwidth gauge, its Default button and the show-line box to plain fields of one
 * object. DefineLinks names the field behind each control, and Validate then restyles the
 * controls, takes the default when asked and remakes the title from the bandwidth.
 */
#include "ui/views/graphs/OoLOESSBandwidthDialog.h"

#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <cstdio>

std::string LoessBandwidthTitle(double bandwidth) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3G", bandwidth / 100.0);
  return text;
}

OoLOESSBandwidthObject::OoLOESSBandwidthObject() : OoSmartObject("Edit Gauge", kLoessTemplate) {}

void OoLOESSBandwidthObject::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kLoessShowLine), OoLink(&showLine)});
  links.Add({OoPropertyKey(kLoessGauge), OoLink(&bandwidth)});
  links.Add({OoPropertyKey(kLoessGauge, "wrld"), OoLink(&endLabelMode)});
  links.Add({OoPropertyKey(kLoessGauge, "titl"), OoLink(&gaugeTitle)});
}

void OoLOESSBandwidthObject::ApplyControlStates(OoControlLinks& links) {
  OoTransfer* page = links.GetTarget();
  if (page == nullptr) return;
  const bool active = showLine != 0 && gaugeEnabled != 0;
  page->SetValue(OoPropertyKey(kLoessGauge, "bsel"), OoValue(active ? 0 : 1));
  page->SetValue(OoPropertyKey(kLoessGauge, "enab"), OoValue(active ? 1 : 0));
  page->SetValue(OoPropertyKey(kLoessGauge, "anim"),
                 OoValue(GetGraphPrefs().GetFlag(OoGraphPrefs::kAnimateGraph) ? 1 : 0));
  const OoColor needle = active ? OoColor(255, 0, 0) : UiElementColor(1);
  page->SetValue(OoPropertyKey(kLoessGauge, "neco"), OoValue(needle.ToInt()));
  // The box depends on its own flag and not on the active state, so a hidden line can be switched
  // on again.
  page->SetValue(OoPropertyKey(kLoessShowLine, "enab"), OoValue(boxEnabled != 0 ? 1 : 0));
  page->SetValue(OoPropertyKey(kLoessDefaultButton, "enab"), OoValue(active ? 1 : 0));
}

bool OoLOESSBandwidthObject::Validate(OoControlLinks& links, int what) {
  if (what == 0 || what == kLoessGauge || what == kLoessShowLine) ApplyControlStates(links);
  // The default is taken before the title is made, so the title shows the restored bandwidth.
  if (what == kLoessDefaultButton) bandwidth = defaultBandwidth;
  gaugeTitle = LoessBandwidthTitle(bandwidth);
  return true;
}

OoLOESSBandwidthDialog::OoLOESSBandwidthDialog(OoLOESSBandwidthObject& object, wxWindow* parent)
    : OoSmartToolPage(object, parent, kLoessTemplate), m_object(object) {}

void OoLOESSBandwidthDialog::RewriteControl(int controlId) {
  if (GetWindow() == nullptr) return;
  // The control is written first, so whoever hears the notification finds it up to date.
  UpdateControl(controlId);
  Notify(OoPropertyKey(controlId, 0));
}
