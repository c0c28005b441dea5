/*
 * Puts a navigation tree into a pane, sizes it with the pane and passes updates on; the sink gets
 * the tree when it is made and null when either the view or the tree goes.
 */
#include "ui/shell/frame/CNodeView.h"

#include "foundation/values/OoRect.h"
#include "preferences/groups/OoAppPrefs.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/windows/PaneWindows.h"
#include "ui/toolkit/grid/OoController.h"

#include <stdexcept>

CNodeView::CNodeView(wxWindow* pane, OoShellDocument* document, TreeLinkSink registerTree)
    : m_pane(pane), m_document(document), m_registerTree(std::move(registerTree)) {}

CNodeView::~CNodeView() {
  m_resizing.reset();
  if (m_tree == nullptr) return;
  if (m_registerTree) m_registerTree(nullptr);
  // The owner is cleared before Destroy, so the tree has no view to report back to while this one
  // is being torn down.
  m_tree->SetOwner(nullptr);
  m_tree->Destroy();
}

void CNodeView::ForgetTree() {
  if (m_registerTree) m_registerTree(nullptr);
  m_tree = nullptr;
}

void CNodeView::OnCreate() {
  if (m_document == nullptr) throw std::runtime_error("Empty document.");
  m_tree = new OoBrowserTree(m_pane, *m_document, this);
  if (m_registerTree) m_registerTree(m_tree);
  m_tree->CreateWnd(nullptr);
  m_tree->Controller().ShowCursorIfFocused();
  const OoSize client = GetWindowClientSize(m_pane);
  m_tree->SetBounds(OoRect{0, 0, GetAppPrefs().GetTreeWidth(), client.height}, true);
  // The preferred width holds until the first resize; from then on the tree takes the pane's full
  // width.
  m_resizing = OnWindowResized(m_pane, [this](const OoSize& size) { OnSize(size.width, size.height); });
}

void CNodeView::OnSize(int width, int height) {
  if (m_tree == nullptr) return;
  m_tree->SetBounds(OoRect{0, 0, width, height}, true);
  m_tree->OnSize(OoRect{0, 0, width, height});
}

void CNodeView::OnUpdate() {
  if (m_tree == nullptr) return;
  m_tree->OnNodeViewUpdate(-1);
}
