#pragma once
// OoConstraintView: the design's "Constraints" node (kind 9): the
// constraint report, made once with the view, in a read-only grid whose
// constraint column is widened to its text.
#include "ui/toolkit/windows/OoView.h"

#include <memory>

class OoConstraintReport;
class OoDocument;
class OoNodeId;

inline constexpr int kConstraintViewKind = 9;
inline constexpr int kConstraintHelpId = 10901;
inline constexpr int kConstraintGridId = 101;

class OoConstraintView : public OoView {
 public:
  explicit OoConstraintView(OoDocument& document);

  OoPrintableWindow* CreateWindow() override;

  const std::shared_ptr<OoConstraintReport>& GetReport() const { return m_report; }

 private:
  std::shared_ptr<OoConstraintReport> m_report;
  int m_cellBorders = 0;
};

OoView* NewConstraintView(OoDocument& document, OoNodeId id);
