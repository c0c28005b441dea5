#pragma once
// OoDesignStatusReport: the design summary: the file version and the builder
// that produced the design, its study and design type, runs, blocks, design
// model, build time, centre points and groups; its mixture structure; a table
// of the mixture components and one of the process factors with their
// observed ranges, means and standard deviations; one row per response with
// its observations and model. The model texts are made at construction (a
// report is made again when the design changes); everything else is read
// from the design at every write.
#include "foundation/values/OoStringArray.h"
#include "reports/streams/OoReport.h"

class OoDesign;

class OoDesignStatusReport : public OoReport {
 public:
  explicit OoDesignStatusReport(const OoDesign& design);
  ~OoDesignStatusReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 10; }

  const std::string& GetDesignModelText() const { return m_designModelText; }
  const OoStringArray& GetResponseModelTexts() const { return m_responseModelTexts; }
  int GetCenterPointCount() const { return m_centerPointCount; }

  // The design's and every response's model description (a reduced model's
  // "Reduced " shortened to "R"), the centre points of a factorial design
  // and the slack letters; a view showing the report calls it again before
  // each new window, so that the texts follow the design.
  void BuildModelText();

 private:
  // The table of the mixture components (one pass per mixture) or of the
  // process factors.
  void WriteFactorTable(OoExportStream& stream, const OoRect& range, bool components);
  void WriteDetailRows(bool withBuildTime, double buildTime);
  void WriteMixtureStructure();
  void WriteFactorHeader(OoExportStream& stream, bool components, bool numericColumns, bool hardToChange);
  void WriteFactorRow(int factor, bool components, bool numericColumns, bool hardToChange);
  void WriteResponseTable(OoExportStream& stream);
  void WriteResponseRow(int response);
  void WriteLabel(const std::string& text, int id, int index);

  const OoDesign* m_design;
  int m_centerPointCount = 0;
  std::string m_designModelText;
  OoStringArray m_responseModelTexts;
  OoStringArray m_slackLetters;
  bool m_slack = false;
};
