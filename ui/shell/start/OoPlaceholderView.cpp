/*
 * Joins title and note once; Clone passes the finished text through the CopyTag constructor,
 * avoiding a second note.
 */
#include "ui/shell/start/OoPlaceholderView.h"

OoPlaceholderView::OoPlaceholderView(const std::string& nodeTitle)
    : m_text(nodeTitle + "\n\n" + kPlaceholderViewNote) {}

OoView* OoPlaceholderView::Clone() { return new OoPlaceholderView(CopyTag{}, m_text); }

OoPrintableWindow* OoPlaceholderView::CreateWindow() { return CreateMessageWindow(m_text, std::string(), 2); }
