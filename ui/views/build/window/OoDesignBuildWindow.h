#pragma once
// OoDesignBuildWindow: the window in which a new design is set up and built,
// inside the builder view. The design catalogue (control 104) on its left
// chooses the family and design; on its right, under the builder's title
// (143) and description (144) when the design description is shown, one
// entry page at a time: the builder's own page first, then the pages its
// page sequence asks for, stepped with the page buttons ("Cancel" or
// "<< Back", "Continue >>" or "Finish"). Finish runs the build driver,
// checks the mixture constraints and the rank of the design model, and posts
// the frame's rebuild (10105), after which the shell shows the new design;
// Cancel on the first page abandons the design the same way.
//
// The window owns the build context: the builders in catalogue order and
// everything the pages enter.
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/views/build/entry/OoEntryStyle.h"

#include <array>
#include <memory>

class OoBaseEntry;
class OoBuildContext;
class OoCatalogWindow;
class OoDesign;
struct OoDesignTypeDescriptor;

class OoDesignBuildWindow : public OoPrintableWindow {
 public:
  static constexpr int kCatalogId = 104;
  static constexpr int kTitleId = 143;
  static constexpr int kDescriptionId = 144;
  // The catalogue's keys: the selection one entry up or down.
  static constexpr int kCatalogUp = 1433;
  static constexpr int kCatalogDown = 1434;

  // What the window selects when it is attached (-1 and -99: leave the
  // context's value).
  struct InitialSelection {
    int studyType = 4;
    int designType = 2;
    int splitPlotKind = 0;
    int choice = 0;
    int factorCount = -1;
    std::array<int, 2> componentCounts{0, 0};
    int numericCount = 0;
    int categoricCount = 0;
    int responseCount = -1;
    std::array<int, 3> modelOrders{-99, -99, -99};
    int runCount = -1;
  };

  // A build into the design with the document's build settings; without
  // wizard answers the family before the build is the settings' study's.
  // Settings for an optimal or multilevel categoric factorial design with
  // numeric factors warn with message 161 and drop those factors.
  OoDesignBuildWindow(wxWindow* parent, OoDesign* design, const OoDesignTypeDescriptor& settings,
                      bool hasWizardAnswers);
  ~OoDesignBuildWindow() override;

  // Makes the texts and the catalogue, applies the initial selection and
  // posts 104 to itself, which shows the first page.
  void OnAttached() override;
  // The page goes before the window: its grids read tables that refer to
  // the build context, which the window owns.
  void OnDestroy() override;
  int GetHelpId() override;
  void Draw(OoDC& dc) override;
  bool OnSize(const OoRect& clientRect) override;
  void OnCommand(int id, long wParam, long lParam) override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override;
  bool PrintsPages() override;
  // The edit and preference commands go to the page.
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  // The catalogue's and the pages' notifications; none while the key
  // handler is off.
  void Notify(const OoPropertyKey& key) override;

  OoBuildContext& GetContext() const { return *m_context; }
  OoCatalogWindow* GetCatalog() const { return m_catalog; }
  OoBaseEntry* GetPage() const { return m_page; }
  int GetPageIndex() const { return m_pageIndex; }
  const OoEntryStyle& GetStyle() const { return m_style; }
  const InitialSelection& GetInitialSelection() const { return m_initial; }
  int GetCatalogWidth() const { return m_catalogWidth; }

  // The steps of a build, as the notifications run them.
  void CatalogChanged(bool reset);
  void DesignKindChanged(int oldStudyType, int oldDesignType);
  bool ShowPage();
  void Continue();
  void Back(bool confirm);
  // Runs the build driver and checks the result; a design with runs posts
  // the frame's rebuild. A failed build leaves the page step that led here
  // to go back one page.
  void FinishBuild();

 private:
  void HandleNotification(int code);
  void Layout();
  void DestroyPage();
  void ClearDesignModel();
  void CheckModelRank();
  void Abandon();

  std::unique_ptr<OoBuildContext> m_context;
  OoDesign* m_design;
  OoEntryStyle m_style;
  int m_titleHeight = 0;
  int m_descriptionHeight = 0;
  int m_catalogWidth = 0;
  // Owned by their windows.
  OoCatalogWindow* m_catalog = nullptr;
  OoBaseEntry* m_page = nullptr;
  InitialSelection m_initial;
  int m_analysisFamily = 0;
  int m_pageIndex = 0;
};

// The one entry from the shell: the window of a new build in parent, not
// yet made (the builder view creates it). Settings taken from the previous
// design set the display codings first: mixtures L-pseudo when the design's
// first factor (the block factor of a simple sample) is L-pseudo, else
// U-pseudo; process factors coded.
OoDesignBuildWindow* CreateDesignBuildWindow(wxWindow* parent, OoDesign* design, const OoDesignTypeDescriptor& settings,
                                             bool hasWizardAnswers);
