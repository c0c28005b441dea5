/*
 * Shows messages in two ways: ShowMessageDisplay runs an ErrorDisplay whose template is chosen by
 * the length of the text, and ShowMessageBox runs a plain wxWidgets box unless a script is
 * running. Small mapping functions translate button kinds, box types and results between the
 * numbering of the callers and that of the dialogs. InstallMessageDisplay registers the first way
 * as the message hook.
 */
#include "ui/toolkit/dialogs/MessageDisplay.h"

#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/dialogs/ErrorDisplay.h"
#include "ui/toolkit/dialogs/OoDialog.h"

#include <wx/msgdlg.h>
#include <wx/window.h>

#include <algorithm>

namespace {

constexpr int kTemplateSmall = 5281;
constexpr int kTemplateMedium = 5341;
constexpr int kTemplateLarge = 5342;
constexpr int kTemplateSmallWithBox = 5344;
constexpr int kTemplateMediumWithBox = 5345;
constexpr int kTemplateLargeWithBox = 5346;

// The platform's box types and results.
constexpr unsigned kTypeMask = 0xFu;
constexpr unsigned kOk = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5;
constexpr unsigned kIconMask = 0xF0u;
constexpr unsigned kIconHand = 0x10u, kIconQuestion = 0x20u, kIconExclamation = 0x30u, kIconAsterisk = 0x40u;
constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7;

// The platform box of a type; the result as the platform gives it.
int ShowPlatformBox(const std::string& text, unsigned type) {
  long style = 0;
  const unsigned buttons = type & kTypeMask;
  switch (buttons) {
    case kOkCancel:
    case kRetryCancel:
      style = wxOK | wxCANCEL;
      break;
    case kAbortRetryIgnore:
    case kYesNoCancel:
      // wxWidgets offers no three-button set of this kind, so Abort, Retry and Ignore borrow Yes,
      // No and Cancel. The labels are changed before the box runs and the results mapped back
      // after it: a press on Retry arrives as wxID_NO and leaves as 4.
      style = wxYES_NO | wxCANCEL;
      break;
    case kYesNo:
      style = wxYES_NO;
      break;
    default:
      style = wxOK;
      break;
  }
  switch (type & kIconMask) {
    case kIconHand:
      style |= wxICON_ERROR;
      break;
    case kIconQuestion:
      style |= wxICON_QUESTION;
      break;
    case kIconExclamation:
      style |= wxICON_WARNING;
      break;
    case kIconAsterisk:
      style |= wxICON_INFORMATION;
      break;
    default:
      break;
  }
  wxMessageDialog box(GetActiveOrMainWindow(), wxString::FromUTF8(text), " ", style);
  if (buttons == kAbortRetryIgnore) box.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (buttons == kRetryCancel) box.SetOKCancelLabels("&Retry", "Cancel");
  const int result = box.ShowModal();
  switch (result) {
    case wxID_OK:
      return buttons == kRetryCancel ? kIdRetry : kIdOk;
    case wxID_YES:
      return buttons == kAbortRetryIgnore ? kIdAbort : kIdYes;
    case wxID_NO:
      return buttons == kAbortRetryIgnore ? kIdRetry : kIdNo;
    // Covers the Cancel button and any other way of closing the box.
    default:
      return buttons == kAbortRetryIgnore ? kIdIgnore : kIdCancel;
  }
}

}  // namespace

int FrameButtonSetOf(int buttonKind) {
  switch (buttonKind) {
    case -1:
      return 0;
    case 1:
      return 3;
    case 2:
      return 4;
    case 3:
      return 5;
    case 4:
      return -1;
    // Kind 0 and any unlisted kind get set 1, the same set ShowMessageDisplay uses for errors.
    default:
      return 1;
  }
}

int AnswerOfCommand(int command, int frameButtonSet) {
  if (command == kIdOk || command == kIdYes) return 1;
  // Only set 5, which FrameButtonSetOf gives for kind 3, tells a cancel (-1) apart from a no (0);
  // the other sets report both as 0.
  if (command == kIdCancel) return frameButtonSet == 5 ? -1 : 0;
  return 0;
}

int GetMessageTemplateForCellHeight(const std::string& text, bool withCheckbox, int cellHeight) {
  // Keeps the divisions below from dividing by zero or a negative height.
  const int h = std::max(cellHeight, 1);
  const int perLine = 700 / h;
  int lines = 1;
  int run = 0;
  for (const char c : text) {
    ++run;
    // At height 16 perLine is 43, so the 44th character of an unbroken run starts a new line. A
    // text of 100 characters without breaks counts as 3 lines.
    if (run > perLine || c == '\r' || c == '\n') {
      run = 0;
      ++lines;
    }
  }
  // At height 16 up to 6 lines take the small template, up to 13 the medium one, and longer texts
  // the large one. Each size has a second template with room for the check box.
  if (lines <= 98 / h) return withCheckbox ? kTemplateSmallWithBox : kTemplateSmall;
  if (lines <= 210 / h) return withCheckbox ? kTemplateMediumWithBox : kTemplateMedium;
  return withCheckbox ? kTemplateLargeWithBox : kTemplateLarge;
}

int GetMessageTemplate(const std::string& text, bool withCheckbox) {
  const OoFontSpec font = GetControlFont();
  return GetMessageTemplateForCellHeight(text, withCheckbox, font.GetCellHeight());
}

OoMessageBoxReply ShowMessageDisplay(const OoMessageBoxRequest& request) {
  // An error overrides the request throughout: no check box, the fixed title, the first default
  // button, button set 1 and no labels of its own.
  const bool withCheckbox = !request.isError && request.showCheckBox;
  // GTK breaks the edit's lines at "\n" itself: the text stays as it is.
  ErrorDisplay display(request.text, request.id, GetMessageTemplate(request.text, withCheckbox), withCheckbox);
  display.title = request.isError ? std::string("Error") : request.caption.empty() ? "Warning" : request.caption;
  display.defaultButton = request.isError ? 0 : request.defaultButton;
  display.questionIcon = request.plainQuestion;
  // A box made from plain text opens the popup of its text's kind.
  if (request.helpTopic != 0) display.helpId = request.helpTopic;
  const int buttonSet = request.isError ? 1 : FrameButtonSetOf(request.buttonKind);
  OoMessageBoxReply reply;
  reply.answer = display.DoModalWithParent(static_cast<wxWindow*>(request.parent), buttonSet,
                                           request.isError ? std::vector<std::string>{} : request.buttonLabels);
  reply.doNotShowAgain = display.doNotShowAgain != 0;
  return reply;
}

MessageDisplayHook InstallMessageDisplay() { return SetMessageDisplayHook(ShowMessageDisplay); }

int ScriptedMessageBoxAnswer(unsigned type, int scriptedAnswer) {
  // A negative scripted answer means none was given, so the box type decides; zero and above are
  // returned unchanged.
  if (scriptedAnswer >= 0) return scriptedAnswer;
  switch (type) {
    case kOk:
    case kOkCancel:
      return kIdOk;
    case kAbortRetryIgnore:
      return kIdIgnore;
    case kYesNoCancel:
    case kYesNo:
      return kIdYes;
    default:
      return kIdCancel;
  }
}

int ShowMessageBox(const char* text, unsigned type, int /*helpId*/, int scriptedAnswer) {
  // Tested before any window is made, so a running script never waits for a user.
  if (IsScriptRunning()) return ScriptedMessageBoxAnswer(type, scriptedAnswer);
  // A null text becomes an empty one, since a std::string must not be built from a null pointer.
  return ShowPlatformBox(text != nullptr ? text : "", type);
}
