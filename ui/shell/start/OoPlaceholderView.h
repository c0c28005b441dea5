#pragma once
// OoPlaceholderView: the right pane of a node whose view this build does not
// make yet: a message window with the node's title, a blank line and a note
// that the view is missing.
#include "ui/toolkit/windows/OoView.h"

#include <string>
#include <utility>

inline constexpr const char* kPlaceholderViewNote = "This view is not part of this version of Tessaryn yet.";

class OoPlaceholderView : public OoView {
 public:
  explicit OoPlaceholderView(const std::string& nodeTitle);
  OoPrintableWindow* CreateWindow() override;
  // A pop-out copy shows the same text.
  OoView* Clone() override;
  // The window's text: the title, a blank line and the note.
  const std::string& GetText() const { return m_text; }

 private:
  struct CopyTag {};
  OoPlaceholderView(CopyTag, std::string text) : m_text(std::move(text)) {}
  std::string m_text;
};
