#pragma once
// The post-analysis branch of the navigation tree: the guide page of the
// "Post Analysis" node (kind 36, OoPostAnalysisView) and the coefficients
// table of every response's model (kind 37, OoCoefTableView), coloured by
// p-value with a legend when asked. RegisterPostAnalysisViews enters both
// into the view factory (RegisterOptimizationViews calls it).
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/DesignViews.h"

#include <memory>
#include <string>

class OoCoefficientsTable;
class OoDocument;

inline constexpr int kPostAnalysisViewKind = 36;
inline constexpr int kCoefTableViewKind = 37;
inline constexpr int kPostAnalysisHelpId = 12600;
inline constexpr int kCoefTableHelpId = 13700;
inline constexpr int kCoefTableGridId = 101;
// The coefficients table's menu keys.
inline constexpr int kMenuShowCoefficients = 6002;
inline constexpr int kMenuShowPValues = 6003;
inline constexpr int kMenuShowAllTerms = 6004;
inline constexpr int kMenuCoefCellBorders = 6005;
inline constexpr int kMenuPValueColors = 6007;
inline constexpr int kMenuColorLegend = 6008;

class OoPostAnalysisView : public OoView {
 public:
  OoPrintableWindow* CreateWindow() override;
  static std::string Caption();
  static std::string Text();
};

// The grid of the coefficients table.
class OoSummaryGridView : public OoExportableGridView {
 public:
  OoSummaryGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table);
};

class OoCoefTableView : public OoView {
 public:
  // The colours and legend start from general preferences 36 and 37.
  explicit OoCoefTableView(OoDocument& document);

  OoPrintableWindow* CreateWindow() override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void LinkValues() override;
  std::string GetHelpMessage(int index) override;

  const std::shared_ptr<OoCoefficientsTable>& GetTable() const { return m_table; }
  int showPValues = 1;
  int showCoefficients = 1;
  int showAllTerms = 0;
  int cellBorders = 0;
  int pValueColors = 1;
  int colorLegend = 1;
  int legendEnabled = 1;

 private:
  OoDocument& m_document;
  std::shared_ptr<OoCoefficientsTable> m_table;
};

OoView* NewPostAnalysisView();
OoView* NewCoefTableView(OoDocument& document);

void RegisterPostAnalysisViews(const OoViewRegistrar& enter);
