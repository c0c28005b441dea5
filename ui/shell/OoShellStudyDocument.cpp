/*
 * Adapts the shared study to the shell's document interface and keeps the path and modified flag
 * beside it. While it lives it is the study's host, and the host interface can set that flag.
 */
#include "ui/shell/OoShellStudyDocument.h"

#include "document/DesignFiles.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"

#include <filesystem>

OoShellStudyDocument::OoShellStudyDocument() { GetDocument().AttachHost(this); }

// Detaches so that the study keeps no pointer to a destroyed adapter.
OoShellStudyDocument::~OoShellStudyDocument() { GetDocument().AttachHost(nullptr); }

bool OoShellStudyDocument::SaveModified() {
  if (!m_modified) return true;
  const std::string path = !m_path.empty() ? m_path : m_defaultPath;
  const std::string name =
      path.empty() ? std::string("MyDesign.vqpx") : std::filesystem::path(path).filename().string();
  QueueMessage(kMsgPlainText, "Save changes to " + name + "?");
  const int answer = AskQueuedMessage(3);
  if (answer == -1) return false;
  // An answer of -1 cancels and 1 saves; any other drops the changes and still returns true.
  if (answer == 1) {
    if (path.empty() || !SaveDesignAs(path)) return false;
    m_path = path;
  }
  m_modified = false;
  return true;
}

bool OoShellStudyDocument::OnNewDocument() {
  GetDocument().Clear();
  m_path.clear();
  m_modified = false;
  return true;
}

bool OoShellStudyDocument::OnOpenDocument(const std::string& path) {
  if (!OpenDocument(path)) return false;
  m_path = path;
  m_modified = false;
  return true;
}
