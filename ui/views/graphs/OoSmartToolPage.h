#pragma once
// OoSmartToolPage: a smart object shown as a page of a tool palette. Like a
// smart view it binds the object's fields to the controls of its template
// (the object defines the links and validates every change), but it is a
// tool page, so that a palette can hold it. A change the object accepts
// goes on to the page's listener (the palette's view) through PassOn, which
// a page may narrow; the control that had the keyboard focus keeps it.
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/palettes/OoToolbox.h"

class OoSmartObject;

class OoSmartToolPage : public OoToolDialog {
 public:
  OoSmartToolPage(OoSmartObject& object, wxWindow* parent, int dialogId);

  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;

  // Writes the fields of one control id (-1: all) into the controls.
  void UpdateControl(int controlId) { m_links.WriteControls(controlId); }
  OoControlLinks& GetLinks() { return m_links; }

 protected:
  // Tells the listener of an accepted change; every change by default.
  virtual void PassOn(const OoPropertyKey& key);

 private:
  OoControlLinks m_links;
};
