#pragma once
// The program's message boxes. InstallMessageDisplay makes the display hook
// of the message queue (foundation/text/MessageCatalogue.h) show each box as a
// frame dialog around an ErrorDisplay page: error boxes with "OK" and Help,
// questions with the buttons of their button kind, the check box
// "&Do not show this warning again" when the request offers it. The queue,
// the modes, scripting and unit-test silence stay with the queue's side.
// A request's parent, when given, is the wxWindow the box is centred on;
// without one, the active window or the main frame.
#include "foundation/text/MessageCatalogue.h"

#include <string>

// Installs the window display; answers the hook it replaced.
MessageDisplayHook InstallMessageDisplay();
// The window display itself: shows the box and waits for the user.
OoMessageBoxReply ShowMessageDisplay(const OoMessageBoxRequest& request);

// The frame dialog's button set for a request's button kind:
// -1 -> 0, 1 -> 3, 2 -> 4, 3 -> 5, 4 -> -1, 0 and any other -> 1.
int FrameButtonSetOf(int buttonKind);
// The answer for the command that ended the box: 1 (OK) and 6 (Yes) give 1;
// Cancel gives -1 in the Yes/No/Cancel set (frame set 5), else 0; No and
// anything else 0.
int AnswerOfCommand(int command, int frameButtonSet);

// The page template for a text: lines are counted at 700 / h characters a
// line (h the control font's cell height), each "\r" and "\n" a break of its
// own; up to 98 / h lines 5281 (5344 with the check box), up to 210 / h lines
// 5341 (5345), more 5342 (5346), whose edit box scrolls.
int GetMessageTemplate(const std::string& text, bool withCheckbox);
// The same for a given cell height (at least 1).
int GetMessageTemplateForCellHeight(const std::string& text, bool withCheckbox, int cellHeight);

// The plain message box with the platform's types (MB_OK 0, MB_OKCANCEL 1,
// MB_ABORTRETRYIGNORE 2, MB_YESNOCANCEL 3, MB_YESNO 4, MB_RETRYCANCEL 5,
// icons and default buttons above) and results (IDOK 1, IDCANCEL 2, IDABORT
// 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7). While a script runs no box
// shows: scriptedAnswer when it is 0 or more, else by the whole type: 0 and
// 1 give 1, 2 gives 5, 3 and 4 give 6, any other 2.
int ShowMessageBox(const char* text, unsigned type, int helpId, int scriptedAnswer);
// The answer while a script runs.
int ScriptedMessageBoxAnswer(unsigned type, int scriptedAnswer);
