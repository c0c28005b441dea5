/*
 * Carries the run sheet's column settings and the graph settings between markup and memory, with
 * one reader or writer for each nested element. The column settings and the graph text belong to
 * the document that GetDocument() gives, while the graph store belongs to the design passed in.
 * Once its element is found or added, a level enters it, runs the next level and steps out again,
 * so the caller's cursor is back at its own depth.
 */
#include "document/files/XmlGuiState.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/values/OoValue.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/XmlElementAccess.h"

#include <map>
#include <string>

namespace {

// Vocabulary ids of the section.
constexpr int kXmlGuiState = 172;
constexpr int kXmlDesignLayout = 173;
constexpr int kXmlVisibleColumns = 174;
constexpr int kXmlColumn = 175;
constexpr int kXmlWidth = 176;
constexpr int kXmlColumnType = 177;
constexpr int kXmlColumnId = 178;
constexpr int kXmlGraphSettings = 558;

// The map and the empty string are static, so the returned reference stays valid. An unknown kind
// gives the empty string, which the writer takes as a sign to skip the column.
const std::string& ColumnKeyword(int kind) {
  static const std::map<int, std::string> keywords = ColumnKindMap();
  static const std::string none;
  const auto found = keywords.find(kind);
  return found == keywords.end() ? none : found->second;
}

// The width of the column (the current element): its width child's text, or
// 0 without one.
OoValue ReadColumnWidth(OoXmlMarkup& doc) {
  if (XmlFindChildElem(doc, kXmlWidth)) return OoValue(XmlGetChildData(doc));
  return OoValue(0);
}

// A null id leaves the id attribute out, as for the fixed kinds. The attributes are set while the
// column is still the child; after IntoElem the width goes inside it, and OutOfElem lets the next
// column become its sibling.
void AddColumn(OoXmlMarkup& doc, const std::string* id, const std::string& keyword, int width) {
  XmlAddChildElem(doc, kXmlColumn);
  if (id) XmlSetChildAttrib(doc, kXmlColumnId, *id);
  XmlSetChildAttrib(doc, kXmlColumnType, keyword);
  doc.IntoElem();
  XmlAddChildElemText(doc, kXmlWidth, OoValue(width).ToString());
  doc.OutOfElem();
}

}  // namespace

bool ReadXmlGuiState(OoDesign& design, OoXmlMarkup& doc) {
  if (!XmlFindElem(doc, kXmlGuiState)) return false;
  doc.IntoElem();
  ReadXmlDesignLayout(doc, GetDocument().GetColumnSettings());
  // The search for designLayout moves the cursor; going back to the start lets the graph settings
  // be found wherever they stand among the children.
  doc.ResetMainPos();
  design.graphSettings->ReadXml(doc);
  doc.ResetMainPos();
  if (XmlFindElem(doc, kXmlGraphSettings)) GetDocument().SetGraphSettingsText(doc.GetSubDoc());
  doc.OutOfElem();
  return true;
}

void ReadXmlDesignLayout(OoXmlMarkup& doc, OoDesignColumnSettings& settings) {
  if (!XmlFindElem(doc, kXmlDesignLayout)) return;
  doc.IntoElem();
  ReadXmlVisibleColumns(doc, settings);
  doc.OutOfElem();
}

void ReadXmlVisibleColumns(OoXmlMarkup& doc, OoDesignColumnSettings& settings) {
  settings.widths.clear();
  settings.factorWidths.clear();
  settings.responseWidths.clear();
  settings.shownKinds.clear();
  if (!XmlFindElem(doc, kXmlVisibleColumns)) return;
  static const std::map<std::string, int> kinds = ParseColumnKind();
  doc.IntoElem();
  while (XmlFindElem(doc, kXmlColumn)) {
    const std::string type = XmlGetAttrib(doc, kXmlColumnType);
    const OoValue width = ReadColumnWidth(doc);
    // Factor and response columns can repeat, so they are appended in file order and their id is
    // not read: factor 60, response 90, factor 75 gives factorWidths 60, 75 and responseWidths 90.
    // A type matching no keyword is passed over.
    if (type == ColumnKeyword(kColumnResponse)) {
      settings.responseWidths.push_back(width.ToShort());
    } else if (type == ColumnKeyword(kColumnFactor)) {
      settings.factorWidths.push_back(width.ToShort());
    } else if (const auto found = kinds.find(type); found != kinds.end()) {
      const auto kind = static_cast<OoDesignColumnKind>(found->second);
      settings.shownKinds.insert(kind);
      settings.widths.emplace(kind, width.ToInt());  // the first width of a kind stays
    }
  }
  doc.OutOfElem();
}

void WriteXmlGuiState(OoDesign& design, OoXmlMarkup& doc) {
  XmlAddElem(doc, kXmlGuiState, "");
  doc.IntoElem();
  WriteXmlDesignLayout(doc, GetDocument().GetColumnSettings());
  WriteXmlGraphSettings(design, doc);
  doc.OutOfElem();
}

void WriteXmlDesignLayout(OoXmlMarkup& doc, const OoDesignColumnSettings& settings) {
  XmlAddElem(doc, kXmlDesignLayout, "");
  doc.IntoElem();
  WriteXmlVisibleColumns(doc, settings);
  doc.OutOfElem();
}

void WriteXmlVisibleColumns(OoXmlMarkup& doc, const OoDesignColumnSettings& settings) {
  XmlAddElem(doc, kXmlVisibleColumns, "");
  for (OoDesignColumnKind kind : settings.shownKinds) {
    const std::string& keyword = ColumnKeyword(kind);
    if (keyword.empty()) continue;
    const auto width = settings.widths.find(kind);
    // A -1 written here is read back as a stored width of -1, whereas a column without a width
    // element reads as 0.
    AddColumn(doc, nullptr, keyword, width == settings.widths.end() ? -1 : width->second);
  }
  for (std::size_t i = 0; i < settings.factorWidths.size(); ++i) {
    const std::string letter = FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
    AddColumn(doc, &letter, ColumnKeyword(kColumnFactor), settings.factorWidths[i]);
  }
  for (std::size_t i = 0; i < settings.responseWidths.size(); ++i) {
    // Response ids count from 1, so the width at index 0 is written with id "1".
    const std::string id = std::to_string(i + 1);
    AddColumn(doc, &id, ColumnKeyword(kColumnResponse), settings.responseWidths[i]);
  }
}

void WriteXmlGraphSettings(OoDesign& design, OoXmlMarkup& doc) {
  const std::string collected = GetDocument().CollectGraphData();
  if (!collected.empty()) {
    // An element already there is reused, so the collected markup does not open a second
    // graphSettings.
    if (!XmlFindElem(doc, kXmlGraphSettings)) XmlAddElem(doc, kXmlGraphSettings, "");
    doc.IntoElem();
    doc.AddSubDoc(collected);
    doc.OutOfElem();
  }
  // The store finds the element from the start of guiState's children, so
  // both share it, the collected markup first.
  doc.ResetMainPos();
  design.graphSettings->WriteXml(doc);
}
