#pragma once
// What the tests of the computation, path and manage pages share: the sheet
// on the screen, its controls found by id and worked as a user does, the
// values written to a preference document, and a fixture of fresh tables on
// the XML store of a temporary configuration folder with these pages
// installed.
#include "foundation/MessageCatalogue.h"
#include "preferences/OoAppPrefs.h"
#include "preferences/OoColorPrefs.h"
#include "preferences/OoCustDataPrefs.h"
#include "preferences/OoFontPrefs.h"
#include "preferences/OoGeneralPrefs.h"
#include "preferences/OoGraphPrefs.h"
#include "preferences/OoMathPrefs.h"
#include "preferences/OoRegistryPreferences.h"
#include "preferences/OoVarTranPrefs.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/preferences/ComputationAndFilePages.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace pagetest {

inline wxPropertySheetDialog* ShownSheet() {
  wxPropertySheetDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxPropertySheetDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  PumpUntil([] { return false; }, 50);
  return found;
}

// The control of the id on the sheet's selected page.
inline wxWindow* FindIn(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindIn(child, id)) return inner;
  }
  return nullptr;
}

inline wxWindow* Find(wxPropertySheetDialog* box, int id) {
  wxBookCtrlBase* book = box->GetBookCtrl();
  wxWindow* page = book->GetCurrentPage();
  return page != nullptr ? FindIn(page, id) : FindIn(box, id);
}

inline void Pump() {
  PumpUntil([] { return false; }, 50);
}

inline void PressButton(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Pump();
}

inline void Press(wxPropertySheetDialog* box, int id) { PressButton(Find(box, id)); }
inline void PressOk(wxPropertySheetDialog* box) { PressButton(box->FindWindow(wxID_OK)); }
inline void PressCancel(wxPropertySheetDialog* box) { PressButton(box->FindWindow(wxID_CANCEL)); }

// Types the text into an edit and tells its page, as leaving the edit does.
inline void TypeInto(wxPropertySheetDialog* box, int id, const std::string& text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(Find(box, id));
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(wxString::FromUTF8(text));
  wxFocusEvent left(wxEVT_KILL_FOCUS, edit->GetId());
  left.SetEventObject(edit);
  edit->GetEventHandler()->ProcessEvent(left);
  Pump();
}

inline std::string TextOf(wxPropertySheetDialog* box, int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(Find(box, id));
  return edit != nullptr ? edit->GetValue().utf8_string() : std::string("(no edit)");
}

inline std::string LabelOf(wxPropertySheetDialog* box, int id) {
  wxWindow* window = Find(box, id);
  return window != nullptr ? window->GetLabel().utf8_string() : std::string("(no control)");
}

// Clicks a check box (its state flips and its page hears of it).
inline void Click(wxPropertySheetDialog* box, int id) {
  auto* check = dynamic_cast<wxCheckBox*>(Find(box, id));
  ASSERT_NE(check, nullptr) << id;
  check->SetValue(!check->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
  event.SetEventObject(check);
  event.SetInt(check->GetValue() ? 1 : 0);
  check->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// Selects a radio button and tells its page.
inline void Choose(wxPropertySheetDialog* box, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(Find(box, id));
  ASSERT_NE(radio, nullptr) << id;
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
  Pump();
}

inline bool IsChecked(wxPropertySheetDialog* box, int id) {
  wxWindow* window = Find(box, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(window)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue();
  return false;
}

inline bool IsEnabled(wxPropertySheetDialog* box, int id) {
  wxWindow* window = Find(box, id);
  return window != nullptr && window->IsEnabled();
}

// The selected text of a drop-down list.
inline std::string ChoiceText(wxPropertySheetDialog* box, int id) {
  wxWindow* window = Find(box, id);
  if (auto* list = dynamic_cast<wxChoice*>(window)) return list->GetStringSelection().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetStringSelection().utf8_string();
  return "(no list)";
}

// Selects the book page with that title.
inline void SelectPage(wxPropertySheetDialog* box, const std::string& title) {
  wxBookCtrlBase* book = box->GetBookCtrl();
  for (std::size_t i = 0; i < book->GetPageCount(); ++i) {
    if (book->GetPageText(i).utf8_string() != title) continue;
    book->SetSelection(i);
    Pump();
    return;
  }
  ADD_FAILURE() << "no page " << title;
}

// Runs the action once the sheet shows; a sheet still open is cancelled.
inline void WhenShown(std::function<void(wxPropertySheetDialog*)> action) {
  wxTheApp->CallAfter([action] {
    wxPropertySheetDialog* box = ShownSheet();
    ASSERT_NE(box, nullptr);
    action(box);
    if (box->IsModal()) box->EndModal(wxID_CANCEL);
  });
}

// One value of a group in a preference document.
inline std::string PreferenceValue(const std::string& path, const std::string& group, const std::string& key) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return "(unreadable)";
  for (const pugi::xml_node& entry : doc.child("VQXPreferenceDoc").child(group.c_str()).children())
    if (key == entry.attribute("key").value()) return entry.child_value();
  return "(none)";
}

// Records every file dialog and answers from a list (cancel when it runs
// out).
class FileDialogScript {
 public:
  FileDialogScript() {
    m_previous = SetFileDialogRunner([this](const OoFileDialogRequest& request) {
      requests.push_back(request);
      OoFileDialogAnswer answer;
      if (m_next < answers.size()) {
        answer.path = answers[m_next++];
        answer.accepted = !answer.path.empty();
      }
      return answer;
    });
  }
  ~FileDialogScript() { SetFileDialogRunner(m_previous); }
  FileDialogScript(const FileDialogScript&) = delete;
  FileDialogScript& operator=(const FileDialogScript&) = delete;

  // The answers in order; an empty one cancels.
  std::vector<std::string> answers;
  std::vector<OoFileDialogRequest> requests;

 private:
  FileDialogRunner m_previous;
  std::size_t m_next = 0;
};

inline const std::vector<int>& InstalledTemplates() {
  static const std::vector<int> ids = {kAnalysisPrefsTemplate, kPathPrefsTemplate,    kOptimizeOptionsTemplate,
                                       kEvalOptionsTemplate,   kAdvMathPrefsTemplate, kMiscPrefsTemplate};
  return ids;
}

// Fresh tables on the XML store of a temporary configuration folder, as the
// window start-up leaves them, with these pages installed.
class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    SetHasApplicationObject(false);
    OoRegistryPreferences::SetProfilePath({});
    ResetTables();
    LastPreferencePageId() = -1;
    InstallComputationAndFilePages();
  }
  ~PageTest() override {
    ResetTables();
    LastPreferencePageId() = -1;
    for (const int id : InstalledTemplates()) SetPreferencePageFactory(id, {});
    ClearMessageQueue();
  }
  static std::vector<OoPreferences*> Tables() {
    return {&GetMathPrefs(), &GetCustDataPrefs(), &GetGeneralPrefs(), &GetGraphPrefs(),
            &GetAppPrefs(),  &GetVarTranPrefs(),  &GetFontPrefs(),    &GetColorPrefs()};
  }
  static void ResetTables() {
    for (OoPreferences* table : Tables()) {
      table->ResetToDefaults();
      table->SetStore(nullptr);
    }
  }
  std::string ConfFile() const { return (m_folder.ConfigFolder() / "vqx" / "vqx.conf").string(); }

  testsupport::TempConfigFolder m_folder{"vq10-pages"};
  testsupport::MessageBoxRecorder m_boxes;
};

}  // namespace pagetest
