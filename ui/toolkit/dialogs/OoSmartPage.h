#pragma once
// OoSmartPage: a page of a property sheet that is at the same time a smart
// object. Its window is a dialog made from its template inside the sheet's
// book, with the dialog base's controls, colours, property interface and
// tooltips (at most TooltipMaxWidth, 600 pixels, wide); its control links
// bind the fields that DefineLinks names (target: the page's own controls,
// validator: the page). A control change, and the sheet's MsgControlChanged,
// go through the links (read, check, rewrite).
//
// A page that fails its check cannot be left: OnKillActive shows the queued
// message over the page and the sheet stays on it. OnApply marks the page
// applied for the rest of its life; pages that store their fields override
// it, check, store and then call it. Edit commands go to the command target;
// Tab is never a main-frame accelerator; F1 shows the page's popup help
// topic when its help id (the template id) is not 0.
//
// The caller owns the page and keeps it as long as the sheet.
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class wxWindow;

class OoSmartPage : public OoDialog, public OoSmartObjectBase, public LBroadcaster {
 public:
  // The page's help id is its template id.
  OoSmartPage(std::string title, int templateId);

  using OoSmartObjectBase::Validate;
  // The links read every control and the page judges them, whatever the
  // reason.
  bool Validate(int reason) override;
  bool ValidateAll() override { return Validate(2); }
  // The dialog base's attachment and tooltips, then the links are defined
  // (once) and write every field into its control.
  bool OnInitDialog() override;
  // The sheet's OK and Cancel end the run, never the page's keys.
  void OnOKCommand() override {}
  void OnCancelCommand() override {}
  // Tab moves the focus, F1 shows the popup help; Return and Escape reach
  // the sheet.
  bool OnKeyDown(const OoKeyEvent& key) override;
  // A control's change: through the links.
  void Notify(const OoPropertyKey& key) override;

  // Leaving the page: true when the check passes; otherwise the queued
  // message is shown over the page and the answer is false.
  virtual bool OnKillActive();
  // The page becomes the active one.
  virtual bool OnSetActive() { return true; }
  // The check; true when it passes.
  virtual bool OnOK();
  virtual void OnCancel() {}
  // Marks the page applied, then its OK.
  virtual bool OnApply();

  // The wizard form's buttons. Back and Next answer where to go: 0 the
  // page before or after this one, -1 stay, else the template id of the
  // page; they are asked before the page is left. Finish: true ends the run.
  virtual int OnWizardBack() { return 0; }
  virtual int OnWizardNext() { return 0; }
  virtual bool OnWizardFinish() { return true; }

  bool IsApplied() const { return applied; }
  // Whether the page holds a change not yet applied; a sheet whose Apply
  // follows its pages asks it. Plain pages report none.
  virtual bool IsModified() const { return false; }
  int GetTemplateId() const { return templateId; }
  OoControlLinks& GetLinks() { return links; }

  // For the sheet: makes the page's window inside the book.
  bool CreatePageWindow(wxWindow* book) { return MakeWindow(book); }

 protected:
  OoControlLinks links;
  bool applied = false;

 private:
  bool m_linksDefined = false;
};
