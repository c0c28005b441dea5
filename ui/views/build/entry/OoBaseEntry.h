#pragma once
// OoBaseEntry: the base of every page the design-build window shows on its
// right. It holds the page buttons "Cancel" / "<< Back" (3135) and
// "Continue >>" / "Finish" (3134) at its bottom right, the builder's dialog
// template as an embedded child dialog (OoInfoDialog) above them (at the
// top for the optimal set-up templates 5200, 5419 and 5454), and in the
// room left the page's own windows (a grid, for the pages that have one).
//
// The buttons, Escape in the embedded dialog (3136) and the pages' own
// Continue keys reach the design-build window as control notifications
// {3134, 3135 or 3136, 0}; the edit and preference commands go to the
// page's command target. The embedded dialog's changes are checked by the
// builder (ValidateEntries); the "Edit constraints..." buttons 700, 721 and
// 723 first ask the page to be left (a pending cell edit committed).
#include "foundation/values/OoRect.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/windows/OoSmartWindow.h"

class OoBuildContext;
class OoInfoDialog;
class OoPrintableWindow;
class OoPrintout;
struct OoEntryStyle;
struct OoPrintInfo;

class OoBaseEntry : public OoSmartWindow {
 public:
  static constexpr int kContinueId = 3134;
  static constexpr int kBackId = 3135;
  static constexpr int kEscapeId = 3136;
  // The blank page of a catalogue header: Continue stays disabled.
  static constexpr int kBlankTemplate = 5425;

  // The page shows the dialog template (none for 0 or less); the context and
  // the style must outlive it.
  OoBaseEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);

  virtual void OnDesignKindChanged(int /*oldStudyType*/, int /*oldDesignType*/) {}
  // The page grid, else the embedded dialog, else the page takes the focus.
  virtual void SetInitialFocus();
  // An edit or preference command for the command target; the page is
  // repainted at once.
  virtual void HandleCommand(int commandId);
  // The command target's state of a command; false without one.
  virtual bool UpdateCommand(OoCommandUpdate& state);
  virtual OoPrintout* CreatePrintout(OoPrintInfo* /*info*/) { return nullptr; }
  virtual bool CanPrint() { return false; }
  virtual bool CanPrintPreview() { return false; }
  // The help topic of the context's design (BaseEntryHelpTopic).
  virtual int GetHelpTopic();
  // True: the Continue button reads "Finish".
  virtual bool IsFinalPage() { return false; }
  // Places the buttons and the embedded dialog; the content rectangle is
  // what is left for the page's own windows.
  virtual void Layout();

  // Makes the embedded dialog (the builder binds its controls to it), the
  // buttons in the base font; Continue disabled on the blank template.
  void OnAttached() override;
  // The page grid commits its pending cell edit.
  bool CanLeave() override;
  bool OnSize(const OoRect& clientRect) override;
  // Command 2 (the embedded dialog's cancel) tells 3136; the edit and
  // preference commands go to HandleCommand.
  void OnCommand(int id, long wParam, long lParam) override;
  bool Validate(OoControlLinks& links, int what) override;
  // 185 marks the builder changed; 377 goes to the listener and the
  // embedded dialog shows its fields again; 3134, 3135 and 3136 go to the
  // parent window; every other key is dropped.
  void Notify(const OoPropertyKey& key) override;
  // An edit field of the dialog changed its text as the user typed: when
  // the dialog holds the builder's controls, the builder shows what follows
  // from a valid entry (UpdateEntriesIfValid) and leaves the field as typed.
  void FieldEdited(OoInterface& dialog, int controlId);

  OoBuildContext& GetContext() const { return m_context; }
  const OoEntryStyle& GetStyle() const { return m_style; }
  int GetTemplateId() const { return m_templateId; }
  OoInfoDialog* GetDialog() const { return m_dialog; }
  const OoRect& GetContentRect() const { return m_content; }
  OoPrintableWindow* GetCommandTarget() const { return m_commandTarget; }
  void SetCommandTarget(OoPrintableWindow* target) { m_commandTarget = target; }
  OoPrintableWindow* GetPageGrid() const { return m_pageGrid; }
  void SetPageGrid(OoPrintableWindow* grid) { m_pageGrid = grid; }
  // The width of the page buttons: " Continue >> " in the base font, at
  // least 80.
  int ButtonWidth() const;

 protected:
  // The room the page's own windows take, for the subclasses' layouts.
  OoRect& ContentRect() { return m_content; }
  // The controls the builder checks a change on: the embedded dialog.
  virtual OoInterface* BuilderControls();
  // The embedded dialog sits at the top of the page, the page's own windows
  // below it; by default only the optimal set-up templates do.
  virtual bool DialogOnTop() const;

 private:
  void MakeButton(int id, const char* text);

  OoBuildContext& m_context;
  const OoEntryStyle& m_style;
  OoRect m_content;
  // Owned by its window.
  OoInfoDialog* m_dialog = nullptr;
  int m_templateId;
  OoPrintableWindow* m_commandTarget = nullptr;
  OoPrintableWindow* m_pageGrid = nullptr;
};

// The help topic of the pages of a build by the context's design type,
// study, split-plot kind and combined-design part.
int BaseEntryHelpTopic(const OoBuildContext& context);
// The factor pages' topics, which answer before the table above.
int FactorPageHelpTopic(const OoBuildContext& context);
