#pragma once
// TEditableString: the text editors of graph titles, labels, run comments and
// similar texts, a text box with a "Default" button that puts the caller's
// default text back. Template 5403 edits several lines in 995, 5252 one line
// in 994 under the prompt in 993, any other template (5253) one line in 996.
// Shown modally over a parent with OK, Cancel and Help; the caller's text
// changes only when the user confirms.
//
// EditGraphLabelWithTitle and EditTextWithPrompt are the one-line editors
// over a window. InstallGraphTextEditor makes the several-lines editor,
// titled "Edit Text", the window form of the graph UI hook's EditGraphText
// and EditPlainGraphText, the one-line editor that of EditGraphLabel, and
// the contour level editor (TEditableContourReal) that of EditContourLevel.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <optional>
#include <string>

class OoControlLinks;
class wxWindow;

// The several-lines text editor and its controls.
inline constexpr int kEditGraphTextTemplate = 5403;
inline constexpr int kSeveralLinesTextEdit = 995;
// The one-line text editor with a prompt and its controls.
inline constexpr int kPromptedTextTemplate = 5252;
inline constexpr int kPromptedTextLabel = 993;
inline constexpr int kPromptedTextEdit = 994;
// The one-line text editor and its edit.
inline constexpr int kGraphLabelTemplate = 5253;
inline constexpr int kOneLineTextEdit = 996;
// "Default" in every text editor.
inline constexpr int kTextDefaultButton = 1182;

class TEditableString : public OoSmartObject {
 public:
  TEditableString(std::string text, std::string defaultText, int dialogId, std::string title,
                  std::string prompt = std::string());

  // The text to the template's edit; the prompt to its label in 5252.
  void DefineLinks(OoControlLinks& links) override;
  // "Default" puts the default text into the box; every text is valid.
  bool Validate(OoControlLinks& links, int what) override;

  // Shows the editor over the parent (null: the active window or the main
  // frame): the edited text on OK, none on Cancel.
  std::optional<std::string> Edit(wxWindow* parent);

  std::string text;
  std::string defaultText;
  std::string prompt;
  bool severalLines = false;
  bool prompted = false;
};

// The one-line editor (template 5253) titled as given over the parent: on
// OK the text becomes the edited one and the answer is true; on Cancel the
// text stays and the answer is false.
bool EditGraphLabelWithTitle(wxWindow* parent, std::string& text, const std::string& defaultText,
                             const std::string& title);
// The one-line editor under the prompt (template 5252), answering as
// EditGraphLabelWithTitle.
bool EditTextWithPrompt(wxWindow* parent, std::string& text, const std::string& defaultText, const std::string& title,
                        const std::string& prompt);

// Enters the text editors and the contour level editor as the graph UI
// hook's window forms; called once where the window program starts.
void InstallGraphTextEditor();
