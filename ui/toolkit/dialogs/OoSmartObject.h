#pragma once
// Smart objects: plain data objects that know the dialog template that edits
// them and which field belongs to which control (DefineLinks). DoModal shows
// one in an OoSmartDialog: a frame dialog with the object's title and a
// button set, around an OoSmartView of its template whose control links
// bind the fields; OK reads and checks every control first. The answer is 1
// for OK or Yes, -1 for Cancel in the Yes/No/Cancel set (5), else 0. A
// template that cannot be read shows no dialog: the error (naming the
// template) is shown and the answer is 0.
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/dialogs/OoSmartValidator.h"

#include <memory>
#include <string>
#include <vector>

class OoControlLinks;
class OoMenu;
class OoSmartDialog;
class OoSmartView;
class wxWindow;

class OoSmartObjectBase : public OoSmartValidator {
 public:
  OoSmartObjectBase() = default;
  OoSmartObjectBase(std::string title, int dialogId);
  explicit OoSmartObjectBase(int dialogId);
  // Adds one link per edited field.
  virtual void DefineLinks(OoControlLinks& links) = 0;

  std::shared_ptr<OoMenu> optionsMenu;
  int dialogId = -1;
  std::string title = "Untitled";
  int helpId = 0;
};

class OoSmartObject : public OoSmartObjectBase {
 public:
  using OoSmartObjectBase::OoSmartObjectBase;
  // A window (a property sheet) to embed into the object's view in place of
  // its placeholder 5331; none by default. Not owned.
  virtual wxWindow* GetSecondary() { return nullptr; }
  // Adds what the template does not hold to the page once its controls are
  // made; nothing by default.
  virtual void DecoratePage(wxWindow& /*page*/) {}

  int DoModal(int frameKind, const std::vector<std::string>& buttonLabels = {});
  // Over parent (null: the active window or the main frame).
  int DoModalWithParent(wxWindow* parent, int frameKind, const std::vector<std::string>& buttonLabels = {});

  // The frame's button that has the focus, by its place in the row.
  int defaultButton = 0;
  // The frame of the modal run in progress, else null.
  OoSmartDialog* runningDialog = nullptr;
};

// The frame of one modal run of a smart object.
class OoSmartDialog : public OoFrameDialog {
 public:
  OoSmartDialog(OoSmartObject& object, wxWindow* parent, int frameKind, const std::vector<std::string>& buttonLabels);
  ~OoSmartDialog() override;
  // OK ends the run only when the view reads and checks every control; a
  // refusing check's queued message is shown and the dialog stays open.
  void OnOK() override;
  // The frame's steps, then the options menu reaches the view.
  void InitLayout() override;
  OoSmartView& GetView() { return *m_view; }

 private:
  OoSmartObject& m_object;
  std::unique_ptr<OoSmartView> m_view;
};

// The menu title of a smart object's options menu.
inline constexpr const char* kOptionsMenuTitle = "&Options";
