#pragma once
// OoInfoDialog: the child dialog through which an entry page shows its
// builder's dialog template (or another smart object's). Its controls are
// the builder's through the page's control links; Return and Escape reach
// the focused control instead of ending the dialog, and Escape tells the
// page as the dialog's cancel (command 2). Tab moves between the controls.
// An entry page hears each keystroke of an edit field.
#include "ui/toolkit/dialogs/OoSmartView.h"

struct OoEntryStyle;
class OoSmartObject;
class OoSmartWindow;

class OoInfoDialog : public OoSmartView {
 public:
  // The page is the parent and the validator; the style is not owned.
  OoInfoDialog(OoSmartWindow& page, int dialogId, const OoEntryStyle* style);
  // Hosts another smart object (its fields, its checks) in the page; the
  // object must outlive the dialog.
  OoInfoDialog(OoSmartObject& object, OoSmartWindow& page, int dialogId, const OoEntryStyle* style);

  // Return: nothing ends; the focused control keeps it.
  void OnOKCommand() override;
  // Escape: command 2 to the page.
  void OnCancelCommand() override;
  // A text change of an edit field reaches an entry page as it is typed
  // (OoBaseEntry::FieldEdited); the field's leaving still checks it whole.
  void OnChildNotify(int controlId, int code) override;

  const OoEntryStyle* GetStyle() const { return m_style; }

 private:
  OoSmartWindow& m_page;
  const OoEntryStyle* m_style;
};
