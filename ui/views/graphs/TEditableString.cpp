/*
 * Edits a text in a modal dialog whose template decides which controls are linked, and enters the
 * editors into the graph UI hook. The one-line functions build a temporary TEditableString, run
 * Edit and store its result only if there is one, so a cancelled dialog leaves the caller's text
 * alone.
 */
#include "ui/views/graphs/TEditableString.h"

#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/graphs/OoEditLegend.h"
#include "ui/views/graphs/TEditableContourReal.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"

#include <utility>

namespace {

// The button set with OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;
constexpr const char* kEditTextTitle = "Edit Text";

}  // namespace

// The two flags are derived from dialogId once, and DefineLinks relies on them: 5403 sets
// severalLines, 5252 sets prompted, and 5253 sets neither and so gets the plain one-line edit.
TEditableString::TEditableString(std::string text, std::string defaultText, int dialogId, std::string title,
                                 std::string prompt)
    : OoSmartObject(std::move(title), dialogId),
      text(std::move(text)),
      defaultText(std::move(defaultText)),
      prompt(std::move(prompt)),
      severalLines(dialogId == kEditGraphTextTemplate),
      prompted(dialogId == kPromptedTextTemplate) {}

void TEditableString::DefineLinks(OoControlLinks& links) {
  if (severalLines) {
    links.Add({OoPropertyKey(kSeveralLinesTextEdit), OoLink(&text)});
  } else if (prompted) {
    links.Add({OoPropertyKey(kPromptedTextLabel, "titl"), OoLink(&prompt)});
    links.Add({OoPropertyKey(kPromptedTextEdit), OoLink(&text)});
  } else {
    links.Add({OoPropertyKey(kOneLineTextEdit), OoLink(&text)});
  }
}

bool TEditableString::Validate(OoControlLinks& links, int what) {
  if (what == kTextDefaultButton) {
    // The box is read first, so that it is written again even when the
    // default equals the text it opened with.
    links.ReadControls();
    // The assignment has to follow the read, which would otherwise put the box's text back over
    // the default.
    text = defaultText;
    // Changing the field does not change the box by itself; -1 writes all links.
    links.WriteControls(-1);
  }
  return true;
}

std::optional<std::string> TEditableString::Edit(wxWindow* parent) {
  // Any answer other than 1 gives no value. That keeps a cancelled dialog apart from a confirmed
  // empty text, which comes back as an empty string.
  if (DoModalWithParent(parent, kOkCancelHelp) != 1) return std::nullopt;
  return text;
}

bool EditGraphLabelWithTitle(wxWindow* parent, std::string& text, const std::string& defaultText,
                             const std::string& title) {
  const std::optional<std::string> edited = TEditableString(text, defaultText, kGraphLabelTemplate, title).Edit(parent);
  if (!edited) return false;
  text = *edited;
  return true;
}

bool EditTextWithPrompt(wxWindow* parent, std::string& text, const std::string& defaultText, const std::string& title,
                        const std::string& prompt) {
  const std::optional<std::string> edited =
      TEditableString(text, defaultText, kPromptedTextTemplate, title, prompt).Edit(parent);
  // Only a missing value means cancel; a confirmed empty text passes this test and replaces the
  // caller's text.
  if (!edited) return false;
  text = *edited;
  return true;
}

void InstallGraphTextEditor() {
  SetGraphTextEditor([](wxWindow* parent, const std::string& text, const std::string& defaultText) {
    return TEditableString(text, defaultText, kEditGraphTextTemplate, kEditTextTitle).Edit(parent);
  });
  SetGraphLabelEditor(
      [](wxWindow* parent, const std::string& text, const std::string& defaultText, const std::string& title) {
        return TEditableString(text, defaultText, kGraphLabelTemplate, title).Edit(parent);
      });
  InstallLegendEditor();
  // The level arrives by value, so EditContourLevel changes the lambda's own copy and the new
  // number leaves only as the result. The filter is ignored because the editor brings its own
  // format.
  SetContourLevelEditor([](wxWindow* parent, double level, const OoRef<OoFilter>&) -> std::optional<double> {
    if (!EditContourLevel(parent, level)) return std::nullopt;
    return level;
  });
}
