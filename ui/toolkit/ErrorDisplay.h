#pragma once
// ErrorDisplay: the page of one message box, shown inside a frame dialog.
// Its template is chosen by the length of the text (GetMessageTemplate);
// control 1071 shows the text (never read back), control 1070, when the box
// offers it, is the check box "&Do not show this warning again", read into
// doNotShowAgain whenever the user toggles it. The box's help id is
// 0x30000 + the message id.
#include "ui/toolkit/OoControlLinks.h"
#include "ui/toolkit/OoDialog.h"

#include <string>

class ErrorDisplay : public OoDialog {
 public:
  ErrorDisplay(std::string text, int messageId, int templateId, bool showCheckbox);

  bool OnInitDialog() override;
  void OnChildNotify(int controlId, int code) override;
  bool Validate(int reason) override;
  int GetHelpId() const;

  std::string title = "Untitled";
  std::string text;
  int messageId = 0;
  int doNotShowAgain = 0;
  bool showCheckbox = false;

 private:
  OoControlLinks m_links;
};

inline constexpr int kMessageTextControl = 1071;
inline constexpr int kDoNotShowAgainControl = 1070;
