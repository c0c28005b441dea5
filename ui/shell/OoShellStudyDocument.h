#pragma once
// The thin document adapter of the window path until the document manager
// comes: the study is the one OoDocument; it keeps the path, the default
// path and the modified flag, and asks before a modified study is dropped.
// The pane is the main view's place holder.
#include "document/OoDocument.h"
#include "ui/shell/OoDocTemplate.h"

#include <string>

class OoShellStudyDocument : public OoShellDocument, private OoDocumentHost {
 public:
  OoShellStudyDocument();
  ~OoShellStudyDocument() override;

  bool SaveModified() override;
  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  std::string GetPathName() const override { return m_path; }
  void SetModified(bool modified) override { m_modified = modified; }
  bool IsModified() const override { return m_modified; }
  void SetPathName(const std::string& path) override { m_path = path; }
  void SetDefaultPath(const std::string& path) override { m_defaultPath = path; }
  std::string GetDefaultPath() const override { return m_defaultPath; }
  void ResetPathAfterFailedOpen() override { m_path.clear(); }

 private:
  void SetModifiedFlag(bool modified) override { m_modified = modified; }

  std::string m_path;
  std::string m_defaultPath;
  bool m_modified = false;
};

class OoShellMainPane : public OoShellPane {};
