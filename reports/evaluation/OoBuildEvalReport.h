#pragma once
// OoBuildEvalReport: the short evaluation shown while a two-level or
// Plackett-Burman design is being built: header, the alias lists of the design
// model, the factor, block and group generators, the defining contrasts and
// the word-length tables. Everything it prints is copied when it is made.
#include "analysis/regression/OoRegressionTerm.h"
#include "reports/evaluation/OoBasicEvalReport.h"

#include <memory>
#include <string>
#include <vector>

class OoBuildAliasLists;

class OoBuildEvalReport : public OoBasicEvalReport {
 public:
  // What the build evaluation hands the report.
  struct Entry {
    // Regression terms of the design's model with their alias links.
    std::vector<std::shared_ptr<OoRegressionTerm>> terms;
    // Highest alias order shown, an id of the factorial order choices.
    int aliasOrderId = 100;
    OoFactorWordList definingContrasts;
    OoFactorWordList factorGenerators;
    OoBlockWordList blockGenerators;
    OoStringArray groupGenerators;
    // When not empty the report ends with "See " and this text.
    std::string seeText;
  };

  OoBuildEvalReport(const Entry& entry, std::vector<OoFactorInfo> factors, std::string modelName, bool plackettBurman);
  ~OoBuildEvalReport() override;

  void Write(OoExportStream& stream, const OoRect& range) override;
  void WriteComponentCoding(bool /*hasProcessFactors*/) override {}

  const std::string& GetAliasOrderLabel() const { return m_aliasOrderLabel; }

 private:
  std::vector<OoFactorInfo> m_factors;
  bool m_plackettBurman = false;
  std::string m_modelName;
  std::string m_aliasOrderLabel;
  std::string m_seeText;
  OoFactorWordList m_definingContrasts;
  OoFactorWordList m_factorGenerators;
  OoBlockWordList m_blockGenerators;
  OoStringArray m_groupGenerators;
};

// A new build report, owned by the caller.
OoBuildEvalReport* CreateBuildEvalReport(const OoBuildEvalReport::Entry& entry,
                                         const std::vector<OoFactorInfo>& factors, const std::string& modelName,
                                         bool plackettBurman);

// The entry of a regular two-level fraction's build evaluation: its alias
// links, its highest alias order (an interaction order up to 4, else the
// design model), the defining relation, the factor generators and the block
// words with their aliases. Group generators and the see text belong to the
// builder and are the caller's to add.
OoBuildEvalReport::Entry MakeBuildEvalEntry(const OoBuildAliasLists& lists);
