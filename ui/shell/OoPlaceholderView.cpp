/*
 * Shows a node's title, a blank line and a fixed note as its window.
 */
#include "ui/shell/OoPlaceholderView.h"

OoPlaceholderView::OoPlaceholderView(const std::string& nodeTitle)
    : m_text(nodeTitle + "\n\n" + kPlaceholderViewNote) {}

OoPrintableWindow* OoPlaceholderView::CreateWindow() { return CreateMessageWindow(m_text, std::string(), 2); }
