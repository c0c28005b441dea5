#pragma once
// OoBasicEvalReport: what the two design-evaluation reports share. The build
// report (OoBuildEvalReport) is shown while a two-level or Plackett-Burman
// design is being built; the evaluation report (OoEvaluationReport) prints a
// stored evaluation. Both open with the same header, print their alias lists
// the same way and list generators, defining contrasts and word lengths with
// the writers below.
//
// Lines that grow by appended items are written as spanning rows as soon as
// they are longer than 75 characters and continue after five blanks.
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "reports/evaluation/OoAliasList.h"
#include "reports/streams/OoReport.h"

#include <string>
#include <vector>

// A word of factors: each element is +-(factor index + 1), a negative element
// carrying the word's minus sign. In a factor generator the first element is
// the generated factor.
using OoFactorWordList = OoZRArray<OoSortableArray<int>>;
// Per block generator the effect texts to print (AB, -ACD).
using OoBlockWordList = OoZRArray<OoStringArray>;

class OoBasicEvalReport : public OoReport {
 public:
  // The general preference that keeps the column layout of these reports.
  static constexpr int kColumnWidthPref = 14;
  // Lines are flushed past this length.
  static constexpr std::size_t kLineWidth = 75;

  OoBasicEvalReport();
  ~OoBasicEvalReport() override;

  int GetColumnWidthPrefIndex() const override { return kColumnWidthPref; }
  // The mixture coding block of the header.
  virtual void WriteComponentCoding(bool hasProcessFactors) = 0;
  // Whether explanatory notes are written.
  virtual bool IsAnnotated() const { return false; }

  const OoAliasList& GetAliasList() const { return m_aliasList; }
  const OoColor& GetNoteColor() const { return m_noteColor; }

  // Number of tables of at most 7 word lengths that n lengths take.
  static int WordLengthBlockCount(int n);

 protected:
  // Factor list, title, "Aliases above" line, mixture coding and, with the
  // leverage warning, the warning block after which the report stays red.
  void WriteEvaluationHeader(const std::vector<OoFactorInfo>& factors, const std::string& modelName,
                             const std::string& aliasOrderLabel, const std::string& familyWord, bool leverageWarning,
                             bool hasSlack);
  // The report's alias list: title, column heads and the equations (on the
  // XML stream one element per entry with a row per aliased column).
  void WriteAliasSection(bool xml, bool factorial, bool plackettBurman, bool depthSuffix, int modelDf);

  void WriteGeneratorSection(bool xml, const OoFactorWordList& factorGenerators, const OoBlockWordList& blockGenerators,
                             const OoStringArray& groupGenerators);
  void WriteFactorGenerators(bool xml, const OoFactorWordList& factorGenerators);
  void WriteBlockGenerators(bool xml, const OoBlockWordList& blockGenerators);
  void WriteGroupGenerators(bool xml, const OoStringArray& groupGenerators);
  // Ends with the word-length table of the contrasts.
  void WriteDefiningContrasts(bool xml, const OoFactorWordList& contrasts, int factorCount);
  void WriteContrastWordLengths(bool xml, const OoFactorWordList& contrasts, int factorCount);
  void WriteBlockWordLengths(bool xml, const OoBlockWordList& blockGenerators, int factorCount);

  // Plain style on; a line written with the given colour, then the colour
  // back to that of the report (black, or red after a leverage warning).
  void SetNoteColorOn();
  void RestoreTextColor();
  void SetBold();
  void SetPlain();
  // Starts a write: black text, no leverage warning yet.
  void ResetReportColor() { m_warningWritten = false; }

  OoAliasList m_aliasList;
  OoColor m_noteColor;

 private:
  // Writes line as a spanning row and restarts it with five blanks when it is
  // longer than 75 characters.
  void FlushLongLine(std::string& line, int item, int index);
  // Writes what is left when it is longer than the six-character indent.
  void FlushRest(const std::string& line, int item, int index);
  void WriteTextRow(const std::string& text, int item, int index);
  void WriteLengthTables(bool xml, const std::vector<int>& counts, int rowElement, int indexItem, int countItem);
  void WriteLeverageWarning(const std::vector<OoFactorInfo>& factors, const std::string& title, bool hasSlack);

  bool m_warningWritten = false;
};

// The letter of a word element: the factor letter of |element| - 1.
std::string WordElementLetter(int element);
