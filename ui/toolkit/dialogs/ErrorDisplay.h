#pragma once
// ErrorDisplay: the smart object of one message box. Its template is chosen
// by the length of the text (GetMessageTemplate); control 1071 shows the
// text, control 1070, when the box offers it, is the check box "&Do not show
// this warning again", read into doNotShowAgain whenever the user toggles
// it. Its help id is 0x30000 + the message id.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <string>

class ErrorDisplay : public OoSmartObject {
 public:
  ErrorDisplay(std::string text, int messageId, int templateId, bool showCheckbox);

  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;
  // With questionIcon set, the desktop's question icon stands left of the
  // text, which moves right to make room for it.
  void DecoratePage(wxWindow& page) override;

  std::string text;
  int messageId = 0;
  int doNotShowAgain = 0;
  bool showCheckbox = false;
  bool questionIcon = false;
};

inline constexpr int kMessageTextControl = 1071;
inline constexpr int kDoNotShowAgainControl = 1070;
inline constexpr int kQuestionIconControl = 1072;
