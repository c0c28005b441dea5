/*
 * Writes the shared parts of the design evaluation reports: header, aliases, generators, defining
 * contrasts and word lengths. Each writer sets the stream's section or row element before the
 * output it labels, and texts carry a data item and an index that tie them to an entry. The xml
 * flag adds or replaces rows with one value per row, while the plain form packs values into long
 * lines. The alias list must be filled before its section is written. A leverage warning in the
 * header sets a flag that decides which colour later notes return to.
 */
#include "reports/evaluation/OoBasicEvalReport.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "preferences/groups/OoColorPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

// Section and row elements.
constexpr int kEvalHeaderElement = 27;
constexpr int kEvalDescriptionRow = 29;
constexpr int kFactorOverflowRow = 28;
constexpr int kEvalAliasElement = 31;
constexpr int kFacContrastRow = 32;
constexpr int kFacConCountRow = 34;
constexpr int kGeneratorListElement = 383;
constexpr int kFacGeneratorElement = 384;
constexpr int kBlockGeneratorElement = 385;
constexpr int kGeneratorTermRow = 386;
constexpr int kGeneratorBaseRow = 387;
constexpr int kAliasBaseRow = 389;
constexpr int kFacContrastListElement = 390;
constexpr int kBlockContrastListElement = 391;
constexpr int kBlockConCountRow = 492;

// Data items.
constexpr int kAliasItem = 1808;
constexpr int kFacGenItem = 1809;
constexpr int kBlockGenItem = 1810;
constexpr int kContrastItem = 1811;
constexpr int kContrIndexItem = 1812;
constexpr int kContrLengthItem = 1813;
constexpr int kBlockLengthItem = 1828;
constexpr int kBlockIndexItem = 1829;
constexpr int kModelNameItem = 1843;
constexpr int kFactorsItem = 1844;

// Index for lines that stand for the item as a whole and not for one entry. Some headings pass -1
// instead.
constexpr int kNoIndex = INT_MAX;
// A list of exactly 63 contrasts is still printed; from 64 on a message takes its place.
constexpr int kMostContrastsListed = 63;
constexpr int kLengthsPerTable = 7;

const std::string kIndent13(13, ' ');
const std::string kIndent5(5, ' ');

// Factor letters in an effect text: a leading "-" and prime marks do not count.
int EffectLength(const std::string& effect) {
  // The lambda takes unsigned char because isalpha is undefined for negative char values. "-ACD"
  // gives 3.
  return static_cast<int>(
      std::count_if(effect.begin(), effect.end(), [](unsigned char c) { return std::isalpha(c) != 0; }));
}

}  // namespace

std::string WordElementLetter(int element) {
  // The sign is dropped before the shift to a zero-based index, so 3 and -3 both give index 2. An
  // element of 0 would ask for index -1, so words must not contain it.
  return FactorLetterToString(FactorLetterFromIndex(std::abs(element) - 1));
}

// The note colour is read once here; a report that already exists keeps it when the preference
// changes.
OoBasicEvalReport::OoBasicEvalReport() : m_noteColor(GetColorPrefs().GetColor(OoColorPrefs::kHighlitedTextColor)) {}

OoBasicEvalReport::~OoBasicEvalReport() = default;

// 7 lengths take one table, 8 and 14 take two, 15 take three. Zero also gives one, so
// WriteLengthTables still makes one pass, without cells.
int OoBasicEvalReport::WordLengthBlockCount(int n) {
  if (n < kLengthsPerTable + 1) return 1;
  return n / kLengthsPerTable + (n % kLengthsPerTable != 0 ? 1 : 0);
}

void OoBasicEvalReport::SetBold() { SetStyle(1, true); }

void OoBasicEvalReport::SetPlain() { SetStyle(0, true); }

void OoBasicEvalReport::SetNoteColorOn() {
  SetPlain();
  SetTextColor(m_noteColor);
}

void OoBasicEvalReport::RestoreTextColor() { SetTextColor(StandardColor(m_warningWritten ? 5 : 1)); }

void OoBasicEvalReport::FlushLongLine(std::string& line, int item, int index) {
  // The limit is soft: a line may run past 75 by the item appended last, and a line of exactly 75
  // is kept. Callers flush between items, so no item is split.
  if (line.size() <= kLineWidth) return;
  SetPlain();
  WriteSpanningText(line, 1, item, index);
  line = kIndent5;
}

void OoBasicEvalReport::FlushRest(const std::string& line, int item, int index) {
  // Keeps a line that was just flushed, and so holds only five blanks, from appearing as an empty
  // row. The bare "I" that opens the contrast list is also six characters long and is not written
  // alone.
  if (line.size() <= 6) return;
  SetPlain();
  WriteSpanningText(line, 1, item, index);
}

void OoBasicEvalReport::WriteTextRow(const std::string& text, int item, int index) {
  // Visibility is asked before the row is opened, so a hidden row leaves no unmatched BeginRow.
  if (!IsRowVisible()) return;
  BeginRow();
  WriteText(text, item, index);
  EndRow();
}

// ---------------------------------------------------------------- header

void OoBasicEvalReport::WriteEvaluationHeader(const std::vector<OoFactorInfo>& factors, const std::string& modelName,
                                              const std::string& aliasOrderLabel, const std::string& familyWord,
                                              bool leverageWarning, bool hasSlack) {
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kEvalHeaderElement);
  BeginSection();
  SetColumnCount(6);
  if (IsAnnotated()) {
    SetTextColor(m_noteColor);
    WriteLine("   Use your mouse to right click on individual cells for definitions.", -1, -1);
    SetTextColor(StandardColor(1));
  }
  stream.SetRowElement(kEvalDescriptionRow);
  stream.SetRowElement(kFactorOverflowRow);

  bool anyMixture = false;
  bool anyProcess = false;
  std::string line = (boost::format("%s%d Factors:") % kIndent13 % factors.size()).str();
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i].IsMixture())
      anyMixture = true;
    else
      anyProcess = true;
    line += " " + FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
    if (i + 1 != factors.size()) line += ",";
    // Checked after the comma, so a break falls between two factors. With 20 factors the opening
    // text takes 24 characters and each single letter 3 more; the eighteenth brings the line to 78
    // and flushes it.
    if (line.size() > kLineWidth) {
      SetBold();
      WriteLine(line, kFactorsItem, kNoIndex);
      line = kIndent13;
    }
  }
  // Lines flushed in the loop above go out under the overflow row element; the closing piece goes
  // back to the description row.
  stream.SetRowElement(kEvalDescriptionRow);
  SetBold();
  WriteLine(line, kFactorsItem, kNoIndex);
  NextRow();

  SetBold();
  const std::string title =
      (boost::format("%sDesign Matrix Evaluation for %s %s Model") % kIndent13 % familyWord % modelName).str();
  // The title breaks at the first blank from position 75 on, so its first part can be longer than
  // 75 characters. Without such a blank it stays in one line, and there is at most one break.
  const std::size_t space = title.size() > kLineWidth ? title.find(' ', kLineWidth) : std::string::npos;
  if (space != std::string::npos) {
    WriteLine(title.substr(0, space), kModelNameItem, kNoIndex);
    WriteLine(kIndent13 + title.substr(space + 1), kModelNameItem, kNoIndex);
  } else {
    WriteLine(title, kModelNameItem, kNoIndex);
  }
  if (!aliasOrderLabel.empty())
    WriteLine((boost::format("%sAliases above %s are not shown") % kIndent13 % aliasOrderLabel).str(), kModelNameItem,
              kNoIndex);
  if (anyMixture) WriteComponentCoding(anyProcess);
  // Comes after the coding block because the warning changes the text colour for what follows. The
  // full title goes along, not its split parts, so that the search for "User Added" cannot miss
  // words divided by the break.
  if (leverageWarning) WriteLeverageWarning(factors, title, hasSlack);
  EndTable();
  EndSection();
}

void OoBasicEvalReport::WriteLeverageWarning(const std::vector<OoFactorInfo>& factors, const std::string& title,
                                             bool hasSlack) {
  const std::string indent(15, ' ');
  NextRow();
  SetBold();
  SetTextColor(StandardColor(5));
  // Set together with the colour, so that RestoreTextColor returns to the warning colour after a
  // note and not to the standard one.
  m_warningWritten = true;
  WriteLine(" *** WARNING:  One or more of the leverages cannot be calculated", -1, -1);
  // The superscript codes enclose just the "-1", which makes it the exponent of the bracket before
  // it.
  WriteLine(indent + "as the 'hat' matrix X(X'X)" + MakeRichCode(kRichSuperscript, true) + "-1" +
                MakeRichCode(kRichSuperscript, false) + "X' is not full rank.",
            -1, -1);
  WriteLine(indent + "The evaluation results for this model are not reliable.", -1, -1);
  WriteLine(indent + "Please check the Condition Number of Coefficient Matrix below.", -1, -1);
  WriteLine(indent + "Please select another model.", -1, -1);
  if (title.find("User Added") != std::string::npos)
    WriteLine(indent + "Removing User Added terms should result in a full rank 'hat' matrix.", -1, -1);
  const bool anyMixture =
      std::any_of(factors.begin(), factors.end(), [](const OoFactorInfo& f) { return f.IsMixture(); });
  if (anyMixture) WriteMixtureLeverageHints(!hasSlack, -1, -1);
  SetBold();
  NextRow();
}

// ---------------------------------------------------------------- aliases

void OoBasicEvalReport::WriteAliasSection(bool xml, bool factorial, bool plackettBurman, bool depthSuffix,
                                          int modelDf) {
  // An empty list writes nothing at all, not even the title.
  if (m_aliasList.IsEmpty()) return;
  OoExportStream& stream = *GetStream();
  AddRowMark(3303);
  std::string title = "Alias Matrix";
  // Plackett-Burman takes precedence when both design flags are set. With depthSuffix the title
  // depends on the model's degrees of freedom: 16 says 2FI, 15 says 3FI.
  if (plackettBurman) {
    if (!depthSuffix)
      title = "     Plackett-Burman Effects Aliases";
    else if (modelDf >= 16)
      title = "     Plackett-Burman Effects Aliases up to 2FI";
    else
      title = "     Plackett-Burman Effects Aliases up to 3FI";
  } else if (factorial) {
    title = "     Factorial Effects Aliases";
  }
  SetAlignment(OoCellFormat::kAlignLeft);
  SetBold();
  WriteSpanningText(title, 1, kAliasItem, kNoIndex);
  WriteSpanningText("[Est. Terms]    Aliased Terms", 1, kAliasItem, kNoIndex);
  stream.SetSectionElement(kEvalAliasElement);
  SetPlain();
  const std::size_t entries = m_aliasList.GetEntryCount();
  if (xml) {
    for (std::size_t i = 0; i < entries; ++i) {
      const int index = static_cast<int>(i);
      stream.SetSectionElement(kEvalAliasElement);
      BeginSection();
      stream.SetRowElement(kAliasBaseRow);
      WriteTextRow(m_aliasList.names[i], kAliasItem, index);
      const OoFloatArray& coefficients = m_aliasList.coefficients[i];
      // An entry without aliases still gets its name row. Otherwise the names are copied out of
      // the labels, because WriteAliasRows takes them as a separate array.
      if (!coefficients.empty()) {
        OoStringArray names;
        for (std::size_t k = 0; k < coefficients.size(); ++k) names.push_back(coefficients.GetLabel(k));
        WriteAliasRows(index, coefficients, names, kMissingValue);
      }
      EndSection();
    }
  } else {
    for (std::size_t j = 0; j < entries; ++j) {
      // The wrapped lines of one equation share the entry's index, so a continuation line still
      // refers to the same alias entry.
      for (const std::string& line : m_aliasList.lines[j]) {
        BeginSection();
        WriteSpanningText(line, 1, kAliasItem, static_cast<int>(j));
        EndSection();
      }
    }
  }
  NextRow();
}

// ---------------------------------------------------------------- generators

void OoBasicEvalReport::WriteGeneratorSection(bool xml, const OoFactorWordList& factorGenerators,
                                              const OoBlockWordList& blockGenerators,
                                              const OoStringArray& groupGenerators) {
  // The list can hold empty entries, so its size alone does not show whether there is anything to
  // print. Group generators do not count here: they appear only when a factor or block generator
  // opens the section.
  const bool anyBlockEffect = std::any_of(blockGenerators.begin(), blockGenerators.end(),
                                          [](const OoStringArray& entry) { return !entry.empty(); });
  if (factorGenerators.empty() && !anyBlockEffect) return;
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kGeneratorListElement);
  BeginSection();
  SetColumnCount(1);
  if (!factorGenerators.empty()) WriteFactorGenerators(xml, factorGenerators);
  if (anyBlockEffect) WriteBlockGenerators(xml, blockGenerators);
  if (!groupGenerators.empty()) WriteGroupGenerators(xml, groupGenerators);
  // The factor and block writers switch the section element in XML mode, so the list's own element
  // is set again before its section is closed.
  stream.SetSectionElement(kGeneratorListElement);
  EndTable();
  EndSection();
}

void OoBasicEvalReport::WriteFactorGenerators(bool xml, const OoFactorWordList& factorGenerators) {
  OoExportStream& stream = *GetStream();
  SetBold();
  WriteSpanningText("     Factor Generator", 1, kFacGenItem, -1);
  for (std::size_t i = 0; i < factorGenerators.size(); ++i) {
    const OoSortableArray<int>& generator = factorGenerators[i];
    // An empty generator must be skipped before its first element is read. The index still counts
    // it, so later generators keep their position in the list.
    if (generator.empty()) continue;
    const int index = static_cast<int>(i);
    const std::string letter = WordElementLetter(generator[0]);
    std::string line = kIndent5 + letter;
    if (xml) {
      stream.SetSectionElement(kFacGeneratorElement);
      BeginSection();
      stream.SetRowElement(kGeneratorBaseRow);
      WriteTextRow(letter, kFacGenItem, index);
      stream.SetRowElement(kGeneratorTermRow);
    }
    line += " = ";
    std::string term;
    for (std::size_t k = 1; k < generator.size(); ++k) term += WordElementLetter(generator[k]);
    // The minus may sit on any element and is printed once, before the whole product. With letters
    // running A, B, C, the generator 5, -1, 2, 3 gives "E = -ABC".
    if (std::any_of(generator.begin(), generator.end(), [](int v) { return v < 0; })) line += "-";
    line += term;
    if (xml) WriteTextRow(term, kFacGenItem, index);
    SetPlain();
    WriteSpanningText(line, 1, kFacGenItem, index);
    if (xml) EndSection();
  }
  NextRow();
}

void OoBasicEvalReport::WriteBlockGenerators(bool xml, const OoBlockWordList& blockGenerators) {
  OoExportStream& stream = *GetStream();
  SetBold();
  WriteSpanningText("     Block Generator - These Effects are lost to Blocks.", 1, kBlockGenItem, -1);
  for (std::size_t i = 0; i < blockGenerators.size(); ++i) {
    const OoStringArray& entry = blockGenerators[i];
    if (entry.empty()) continue;
    const int index = static_cast<int>(i);
    // The label counts from 1, and skipped empty entries keep their number: if the first entry is
    // empty, the listing starts at [2].
    std::string line = kIndent5 + "[" + std::to_string(i + 1) + "] = ";
    if (xml) {
      stream.SetSectionElement(kBlockGeneratorElement);
      BeginSection();
      stream.SetRowElement(kGeneratorBaseRow);
      WriteTextRow(std::to_string(i + 1), kBlockGenItem, index + 1);
      stream.SetRowElement(kGeneratorTermRow);
    }
    for (std::size_t j = 0; j < entry.size(); ++j) {
      const std::string& effect = entry[j];
      // Flushing before the append moves the next effect to a fresh line once the current one is
      // too long.
      FlushLongLine(line, kBlockGenItem, index);
      if (xml) WriteTextRow(effect, kBlockGenItem, index);
      // The first effect goes in as it stands, with its own sign and whatever its length, since no
      // operator precedes it.
      if (j == 0) {
        line += effect;
        continue;
      }
      // The sign of a later effect becomes the operator between the two, so AB and -CD print as
      // "AB - CD" and not as "AB + -CD".
      const bool negative = !effect.empty() && effect.front() == '-';
      const std::string bare = negative ? effect.substr(1) : effect;
      // Long effects end the listing.
      if (bare.size() > 4) break;
      line += negative ? " - " : " + ";
      line += bare;
    }
    FlushRest(line, kBlockGenItem, index);
    if (xml) EndSection();
  }
  NextRow();
}

// Both kinds of stream get the same rows, so the flag is not needed. The texts come ready to print
// and are not broken at the line width.
void OoBasicEvalReport::WriteGroupGenerators(bool /*xml*/, const OoStringArray& groupGenerators) {
  SetBold();
  WriteSpanningText("     Group Generator", 1, kBlockGenItem, -1);
  SetPlain();
  for (std::size_t i = 0; i < groupGenerators.size(); ++i)
    WriteSpanningText("     1 = " + groupGenerators[i], 1, kBlockGenItem, static_cast<int>(i));
  NextRow();
}

// ---------------------------------------------------------------- defining contrasts and word lengths

void OoBasicEvalReport::WriteDefiningContrasts(bool xml, const OoFactorWordList& contrasts, int factorCount) {
  // Without contrasts the word-length table is left out too, since it is written from the end of
  // this method.
  if (contrasts.empty()) return;
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kFacContrastListElement);
  BeginSection();
  SetColumnCount(1);
  SetBold();
  WriteSpanningText("     Factorial Effects Defining Contrast", 1, kContrastItem, -1);
  SetPlain();
  if (contrasts.size() > kMostContrastsListed) {
    WriteLine((boost::format("There are greater than %d defining contrasts, the list will not be printed") %
               kMostContrastsListed)
                  .str(),
              -1, -1);
  } else {
    std::string line = kIndent5 + "I";
    // The words are chained to the identity: 1, 2, 5 and -3, 4, 5 give "I = ABE = -CDE". The sign
    // is read from the first element alone, so a negative word must carry its minus there.
    for (std::size_t j = 0; j < contrasts.size(); ++j) {
      const OoSortableArray<int>& word = contrasts[j];
      std::string letters;
      for (int element : word) letters += WordElementLetter(element);
      const bool negative = !word.empty() && word.front() < 0;
      line += negative ? " = -" : " = ";
      line += letters;
      if (xml) {
        stream.SetRowElement(kFacContrastRow);
        WriteTextRow((negative ? "-" : "") + letters, kContrastItem, static_cast<int>(j));
      }
      FlushLongLine(line, kContrastItem, static_cast<int>(j));
    }
    FlushRest(line, kContrastItem, static_cast<int>(contrasts.size()));
  }
  NextRow();
  stream.SetSectionElement(kFacContrastListElement);
  EndTable();
  EndSection();
  // The lengths follow even when the list was too long to print. They come after EndSection
  // because they open a section with a column count of their own.
  WriteContrastWordLengths(xml, contrasts, factorCount);
}

void OoBasicEvalReport::WriteLengthTables(bool xml, const std::vector<int>& counts, int rowElement, int indexItem,
                                          int countItem) {
  OoExportStream& stream = *GetStream();
  const int n = static_cast<int>(counts.size());
  // Slot c of counts holds the number of words of length c + 1, which is why c + 1 is printed as
  // the length. Nine factors give two tables, for lengths 1 to 7 and 8 to 9.
  const int blocks = WordLengthBlockCount(n);
  SetAlignment(OoCellFormat::kAlignRight);
  SetPlain();
  for (int b = 0; b < blocks; ++b) {
    const int first = b * kLengthsPerTable;
    const int end = std::min(n, first + kLengthsPerTable);
    stream.SetRowElement(rowElement);
    // The plain form puts a row of lengths above a row of counts; the XML form writes one row per
    // length with both values, so each pair stays together.
    if (!xml) {
      if (IsRowVisible()) {
        BeginRow();
        for (int c = first; c < end; ++c) WriteInteger(c + 1, indexItem, c);
        EndRow();
      }
      if (IsRowVisible()) {
        BeginRow();
        for (int c = first; c < end; ++c) WriteInteger(counts[static_cast<std::size_t>(c)], countItem, c);
        EndRow();
      }
    } else {
      for (int c = first; c < end; ++c) {
        if (!IsRowVisible()) continue;
        BeginRow();
        WriteInteger(c + 1, indexItem, c);
        WriteInteger(counts[static_cast<std::size_t>(c)], countItem, c);
        EndRow();
      }
    }
    NextRow();
  }
}

void OoBasicEvalReport::WriteContrastWordLengths(bool xml, const OoFactorWordList& contrasts, int factorCount) {
  // A negative count has to be cut to zero before the cast, which would otherwise turn it into an
  // enormous vector size.
  const int n = std::max(factorCount, 0);
  std::vector<int> counts(static_cast<std::size_t>(n), 0);
  // A word of no factors or of more factors than the design has is not counted.
  for (const OoSortableArray<int>& word : contrasts) {
    const std::size_t length = word.size();
    // The lower bound matters because length is unsigned: for an empty word, length - 1 would wrap
    // around to a huge index.
    if (length >= 1 && length <= counts.size()) ++counts[length - 1];
  }
  SetBold();
  // Fewer than seven factors narrow the table to their number. With more, every further table
  // reuses the same seven columns.
  const int columns = std::min(n, kLengthsPerTable);
  BeginSection();
  SetColumnCount(columns);
  WriteSpanningText("     Defining Contrast Word Lengths", columns, kContrLengthItem, -1);
  WriteLengthTables(xml, counts, kFacConCountRow, kContrIndexItem, kContrLengthItem);
  EndTable();
  EndSection();
}

void OoBasicEvalReport::WriteBlockWordLengths(bool xml, const OoBlockWordList& blockGenerators, int factorCount) {
  // This tests the outer list only: entries that are all empty still produce a table, with every
  // count at zero.
  if (blockGenerators.empty()) return;
  OoExportStream& stream = *GetStream();
  stream.SetSectionElement(kBlockContrastListElement);
  BeginSection();
  const int n = std::max(factorCount, 0);
  std::vector<int> counts(static_cast<std::size_t>(n), 0);
  for (const OoStringArray& entry : blockGenerators)
    for (const std::string& effect : entry) {
      // Letters are counted, not characters, so a minus sign or prime mark does not lengthen a
      // word: AB and -ACD add one each to lengths 2 and 3. All effects count here, including those
      // that WriteBlockGenerators leaves out after a long one.
      const int length = EffectLength(effect);
      if (length >= 1 && length <= n) ++counts[static_cast<std::size_t>(length - 1)];
    }
  SetBold();
  WriteLine("     Block Word Lengths", kBlockLengthItem, kNoIndex);
  WriteLengthTables(xml, counts, kBlockConCountRow, kBlockIndexItem, kBlockLengthItem);
  EndSection();
}
