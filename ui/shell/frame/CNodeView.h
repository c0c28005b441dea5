#pragma once
// CNodeView: the left pane of the main frame's splitter, which holds the
// navigation tree (OoBrowserTree) for the document adapter. The pane window
// is the splitter's; the view sizes the tree to it and refreshes the rows
// when the node tree changed. Window thread only.
#include "ui/shell/app/OoDocTemplate.h"

#include <functional>
#include <memory>

class OoBrowserTree;
class OoTransfer;
class wxWindow;

class CNodeView : public OoShellNavigation {
 public:
  // Hands the tree's value link (its selected row) to the document adapter.
  using TreeLinkSink = std::function<void(OoTransfer* tree)>;

  CNodeView(wxWindow* pane, OoShellDocument* document, TreeLinkSink registerTree = nullptr);
  ~CNodeView() override;
  CNodeView(const CNodeView&) = delete;
  CNodeView& operator=(const CNodeView&) = delete;

  // Makes the tree, TreeWidth wide and as high as the pane; throws
  // std::runtime_error "Empty document." without a document.
  void OnCreate();
  // The tree takes the pane's new size.
  void OnSize(int width, int height);
  // Rebuilds the rows, the selection left where it is.
  void OnUpdate();
  // OoShellNavigation: the document's node tree changed.
  void UpdateView() override { OnUpdate(); }

  // Null before OnCreate and once the pane destroyed the tree.
  OoBrowserTree* GetTree() const { return m_tree; }
  wxWindow* GetPane() const { return m_pane; }
  // The tree's window went (the tree tells).
  void ForgetTree();

 private:
  wxWindow* m_pane;
  OoShellDocument* m_document;
  TreeLinkSink m_registerTree;
  std::shared_ptr<void> m_resizing;
  // Owned by its window.
  OoBrowserTree* m_tree = nullptr;
};
