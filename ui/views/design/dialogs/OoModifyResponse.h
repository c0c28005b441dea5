#pragma once
// OoModifyResponse: the edit of one response's definition after the design
// was built (template 5239): name, units, number format, the standard
// deviation and whether it was entered or comes from the ANOVA, the analysis
// kind (factorial or polynomial) and "Analyze only design model". Apply
// changes the design's own response in place and marks what must be
// recomputed; the caller records undo data around it.
#include "ui/toolkit/dialogs/OoSmartObject.h"

#include <memory>
#include <string>

class OoDesign;
class OoResponse;

inline constexpr int kResponseDialog = 5239;

// Controls of the response template.
inline constexpr int kResponseNameEdit = 101;
inline constexpr int kResponseUnitsEdit = 102;
inline constexpr int kResponseFormatCombo = 103;
inline constexpr int kResponseStdDevEdit = 104;
inline constexpr int kResponseAnovaStdDev = 124;
inline constexpr int kResponseEnteredStdDev = 125;
inline constexpr int kResponseDesignModelOnly = 1027;
inline constexpr int kResponseFactorial = 1044;
inline constexpr int kResponsePolynomial = 1045;

class OoModifyResponse : public OoSmartObject {
 public:
  // response is the design's own response at index. A design-model-only
  // flag that the design does not allow is cleared in the response's traits
  // at once.
  OoModifyResponse(std::shared_ptr<OoDesign> design, OoResponse* response, int index);
  ~OoModifyResponse() override;

  // 101 (and 1 on OK): the name unique among the responses (133); 104, 124
  // and 125: the standard deviation's source; 1027: message 222 confirms the
  // design model alone; 1044 and 1045: a change of the analysis kind is
  // explained (111 or 110) and clears the design-model choice.
  bool Validate(OoControlLinks& links, int what) override;
  void DefineLinks(OoControlLinks& links) override;

  // The edit applied to the design's response.
  void Apply();

  OoResponse* GetResponse() const { return m_response; }
  int GetIndex() const { return m_index; }
  bool IsStdDevEditable() const { return m_stdDevEditable != 0; }
  bool IsDesignModelOnlyAllowed() const { return m_designModelOnlyAllowed != 0; }
  bool IsFactorialAllowed() const { return m_factorialAllowed != 0; }
  bool IsPolynomialAllowed() const { return m_polynomialAllowed != 0; }
  bool IsAnalysisShown() const { return m_analysisShown != 0; }

  // The working values, as the controls hold them.
  std::string name;
  std::string units;
  double stdDev = 0.0;
  std::string formatText;
  int analysisKind = kResponsePolynomial;
  int designModelOnly = 0;
  int stdDevSource = kResponseAnovaStdDev;

 private:
  void Init();
  bool CheckUniqueName();
  // True when steps that recompute the analysis must run.
  bool ApplyStdDev();
  void ApplyPropagation();
  void ApplyFormat();
  void ApplyAnalysisKind();
  void ApplyDesignModelOnly();
  bool TraitsAreFactorial() const;

  std::shared_ptr<OoDesign> m_design;
  OoResponse* m_response;
  int m_index;
  int m_stdDevEditable = 1;
  int m_factorialAllowed = 1;
  int m_polynomialAllowed = 1;
  int m_designModelOnlyAllowed = 0;
  int m_analysisShown = 1;
  int m_appliedKind = kResponsePolynomial;
  std::string m_formatChoices;
};

// Every run value of the response is missing (true for no runs).
bool HasNoResponseData(const OoResponse& response);
