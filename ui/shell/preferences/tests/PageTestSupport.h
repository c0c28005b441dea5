#pragma once
// What the tests of the preference sheets and their pages share: the sheet
// on the screen, its controls found by id and worked as a user does, the
// values written to a preference document, a stand-in page, and fixtures of
// fresh tables on the XML store of a temporary configuration folder.
#include "foundation/text/MessageCatalogue.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/preferences/ComputationAndFilePages.h"
#include "ui/shell/preferences/OoPreferencePage.h"
#include "ui/shell/preferences/PreferenceSheets.h"
#include "ui/toolkit/dialogs/FileDialogs.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pagetest {

inline void Pump() {
  PumpUntil([] { return false; }, 50);
}

inline wxPropertySheetDialog* ShownSheet() {
  wxPropertySheetDialog* found = nullptr;
  PumpUntil([&found] {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* box = dynamic_cast<wxPropertySheetDialog*>(window);
      if (box != nullptr && box->IsModal() && box->IsShownOnScreen()) found = box;
    }
    return found != nullptr;
  });
  Pump();
  return found;
}

// The control of the id anywhere below the window.
inline wxWindow* FindIn(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindIn(child, id)) return inner;
  }
  return nullptr;
}

// The control of the id where the user sees it: on a sheet, on its selected
// page; in any other window, anywhere in it.
inline wxWindow* Find(wxWindow* box, int id) {
  if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(box))
    if (wxWindow* page = sheet->GetBookCtrl()->GetCurrentPage()) return FindIn(page, id);
  return FindIn(box, id);
}

inline void PressButton(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Pump();
}

inline void Press(wxWindow* box, int id) { PressButton(Find(box, id)); }
inline void PressOk(wxWindow* box) { PressButton(box->FindWindow(wxID_OK)); }
inline void PressCancel(wxWindow* box) { PressButton(box->FindWindow(wxID_CANCEL)); }

// Types the text into an edit or combo box and tells its page, as leaving
// the control does.
inline void TypeInto(wxWindow* box, int id, const std::string& text) {
  wxWindow* window = Find(box, id);
  auto* edit = dynamic_cast<wxTextCtrl*>(window);
  auto* combo = dynamic_cast<wxComboBox*>(window);
  ASSERT_TRUE(edit != nullptr || combo != nullptr) << id;
  if (edit != nullptr)
    edit->ChangeValue(wxString::FromUTF8(text));
  else
    combo->ChangeValue(wxString::FromUTF8(text));
  wxFocusEvent left(wxEVT_KILL_FOCUS, window->GetId());
  left.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(left);
  Pump();
}

// The text of an edit or combo box, else the control's label.
inline std::string TextOf(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) return edit->GetValue().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetValue().utf8_string();
  return window != nullptr ? window->GetLabel().utf8_string() : std::string("(no control)");
}

inline std::string LabelOf(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  return window != nullptr ? window->GetLabel().utf8_string() : std::string("(no control)");
}

// Clicks a check box (its state flips and its page hears of it).
inline void Click(wxWindow* box, int id) {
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
inline void Choose(wxWindow* box, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(Find(box, id));
  ASSERT_NE(radio, nullptr) << id;
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
  Pump();
}

// Selects an item of a list box, drop-down list or combo box as a click does.
inline void ChooseItem(wxWindow* box, int id, int index) {
  wxWindow* window = Find(box, id);
  wxEventType type = wxEVT_NULL;
  if (auto* list = dynamic_cast<wxListBox*>(window)) {
    list->SetSelection(index);
    type = wxEVT_LISTBOX;
  } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    choice->SetSelection(index);
    type = wxEVT_CHOICE;
  } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
    combo->SetSelection(index);
    type = wxEVT_COMBOBOX;
  }
  ASSERT_NE(type, wxEVT_NULL) << id;
  wxCommandEvent event(type, window->GetId());
  event.SetEventObject(window);
  event.SetInt(index);
  window->GetEventHandler()->ProcessEvent(event);
  Pump();
}

inline bool IsChecked(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(window)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue();
  return false;
}

inline bool IsEnabled(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  return window != nullptr && window->IsEnabled();
}

// The selected text of a drop-down list.
inline std::string ChoiceText(wxWindow* box, int id) {
  wxWindow* window = Find(box, id);
  if (auto* list = dynamic_cast<wxChoice*>(window)) return list->GetStringSelection().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo->GetStringSelection().utf8_string();
  return "(no list)";
}

// The items of a list box, drop-down list or combo box.
inline std::vector<std::string> ItemsOf(wxWindow* box, int id) {
  std::vector<std::string> items;
  if (auto* control = dynamic_cast<wxItemContainer*>(Find(box, id)))
    for (unsigned i = 0; i < control->GetCount(); ++i) items.push_back(control->GetString(i).utf8_string());
  return items;
}

// Every book position's text, categories included.
inline std::vector<std::string> TreeTexts(wxPropertySheetDialog* box) {
  std::vector<std::string> texts;
  wxBookCtrlBase* book = box->GetBookCtrl();
  for (std::size_t i = 0; i < book->GetPageCount(); ++i) texts.push_back(book->GetPageText(i).utf8_string());
  return texts;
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

// Runs the action once the sheet shows; a sheet still open is cancelled (it
// is destroyed only after its modal loop returns).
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

// The value of the key in whichever group of a preference document holds it.
inline std::string PreferenceValue(const std::string& path, const std::string& key) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return "(unreadable)";
  for (const pugi::xml_node& group : doc.child("VQXPreferenceDoc").children())
    for (const pugi::xml_node& entry : group.children())
      if (key == entry.attribute("key").value()) return entry.child_value();
  return "(none)";
}

// Runs the headless program in the folder on a script that exports the
// preferences to p.xml there: what it reads of the stored tables.
inline testsupport::ProgramRun RunPreferenceExport(const std::filesystem::path& folder) {
  testsupport::WriteFileBytes(folder / "export.xml",
                              "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"script.log\">\n"
                              "<scriptLine command=\"ExportPreferences\" stringArg=\"p.xml\"/>\n"
                              "</script>\n</VQXXMLScript>\n");
  return testsupport::RunProgram(VQ10_PROGRAM, {"export.xml"}, folder);
}

// A stand-in page of a template, for the pages other parts of the program
// build.
class TemplatePage : public OoPreferencePage {
 public:
  explicit TemplatePage(int templateId) : OoPreferencePage("Test page", templateId) {}
  void LoadValues() override {}
  void SetDefaults() override {}
  void StoreValues() override {}
  void DefineLinks(OoControlLinks&) override {}
};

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

// Fresh tables on the XML store of a temporary configuration folder, with no
// application object and no page remembered, as the window start-up leaves
// them; afterwards only the built-in Display page keeps its factory.
class SheetTest : public ::testing::Test {
 protected:
  explicit SheetTest(const std::string& folderPrefix) : m_folder(folderPrefix) {
    SetHasApplicationObject(false);
    OoRegistryPreferences::SetProfilePath({});
    ResetTables();
    ForgetLastPages();
  }
  ~SheetTest() override {
    ResetTables();
    ForgetLastPages();
    for (const PreferencePageRow& row : PreferencePageTable())
      if (row.templateId != kDisplayPrefsTemplate) SetPreferencePageFactory(row.templateId, {});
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
    ResetCurrentFonts();
  }
  static void ForgetLastPages() {
    LastPreferencePageId() = -1;
    LastEffectsPreferencePageId() = 0;
  }
  std::string ConfFile() const { return (m_folder.ConfigFolder() / "vqx" / "vqx.conf").string(); }

  testsupport::TempConfigFolder m_folder;
  testsupport::MessageBoxRecorder m_boxes;
};

// The same with the computation and file pages installed.
class PageTest : public SheetTest {
 protected:
  PageTest() : SheetTest("vq10-pages") { InstallComputationAndFilePages(); }
  ~PageTest() override {
    for (const int id : InstalledTemplates()) SetPreferencePageFactory(id, {});
  }
};

}  // namespace pagetest
