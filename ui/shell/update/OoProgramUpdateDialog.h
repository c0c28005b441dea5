#pragma once
// OoProgramUpdateDialog: the modal "Update Available" box of the program
// update. It shows the release notes, lightly formatted (lines starting
// with "#", "##" or "###" as bold headings, the first "[text](address)" of
// a line as a link that opens in the browser when it is an http or https
// address), and three buttons: "Install Update" (1, disabled when nothing
// can be installed), "Later" (2) and "Disable Update Check" (switches the
// silent check off, saves the preference, ends with 7).
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/controls/OoNotesControl.h"

#include <string>
#include <vector>

class OoNotesControl;

// The runs of one line of the notes in a base point size: "\r" removed; a
// heading bold and 10, 5 or 0 points larger for one, two or three and more
// "#"; the first link of the line as a run of its own. An empty line gives
// no run; every other line ends in "\n".
std::vector<OoNotesRun> AppendNotesLine(const std::string& line, int basePoints);
// Every line of the notes (split at "\n") in turn.
std::vector<OoNotesRun> NotesRuns(const std::string& notes, int basePoints);
// Whether a link of the notes may be opened: http and https addresses only.
bool IsOpenableNotesLink(const std::string& address);

class OoProgramUpdateDialog : public OoDialog {
 public:
  static constexpr int kInstallButton = 1;
  static constexpr int kLaterButton = 2;
  static constexpr int kDisableButton = 3271;
  static constexpr int kNotesControl = 3272;
  static constexpr int kDisabledResult = 7;

  OoProgramUpdateDialog(wxWindow* parent, std::string notes, bool canInstall);

  void AttachControls() override;
  bool OnResize(const OoRect& client) override;
  OoSize GetMinTrackSize() override { return OoSize{700, 500}; }
  void OnChildNotify(int controlId, int code) override;

  OoNotesControl* GetNotesControl() const { return m_notesControl; }

 private:
  std::string m_notes;
  bool m_canInstall;
  std::vector<OoWnd*> m_buttons;
  OoNotesControl* m_notesControl = nullptr;
};
