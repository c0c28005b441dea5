// The guiState section: the run sheet's column settings and the graph state.
#include "document/files/XmlGuiState.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "preferences/store/OoXmlMarkup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The document's column settings and graph text emptied before and after.
class GuiStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetViewColumnSettings(GetDocument().GetColumnSettings());
    GetDocument().SetGraphSettingsText("");
  }
  static OoDesignColumnSettings& Settings() { return GetDocument().GetColumnSettings(); }

  // Reads the markup standing at the top level, as the frame hands it over.
  bool Read(const std::string& markup) {
    OoXmlMarkup doc(markup);
    return ReadXmlGuiState(m_design, doc);
  }

  OoDesign m_design;
};

std::string Columns(const std::string& columns) {
  return "<guiState><designLayout><visibleColumns>" + columns + "</visibleColumns></designLayout></guiState>";
}

}  // namespace

TEST_F(GuiStateTest, ColumnsReadByKeywordInExactCase) {
  ASSERT_TRUE(
      Read(Columns("<column type=\"run\"><width>40</width></column>"
                   "<column type=\"stdorder\"/>"
                   "<column type=\"block\"><width>30</width></column>"
                   "<column type=\"block\"><width>50</width></column>"
                   "<column type=\"Block\"><width>60</width></column>"
                   "<column type=\"bogus\"><width>60</width></column>"
                   "<column id=\"B\" type=\"factor\"><width>80</width></column>"
                   "<column id=\"A\" type=\"factor\"><width>70</width></column>"
                   "<column id=\"1\" type=\"response\"><width>90</width></column>")));
  // "run" is the run-order column; a column without width has width 0; the
  // first width of a kind stays; "Block" and "bogus" are no keywords.
  EXPECT_EQ(Settings().shownKinds, (std::set<OoDesignColumnKind>{kColumnStdOrder, kColumnBlock, kColumnRunOrder}));
  EXPECT_EQ(Settings().widths,
            (std::map<OoDesignColumnKind, int>{{kColumnStdOrder, 0}, {kColumnBlock, 30}, {kColumnRunOrder, 40}}));
  // Factor widths by position, whatever the ids say.
  EXPECT_EQ(Settings().factorWidths, (OoSortableArray<int>{80, 70}));
  EXPECT_EQ(Settings().responseWidths, (OoSortableArray<int>{90}));
}

TEST_F(GuiStateTest, WithoutGuiStateNothingChanges) {
  Settings().shownKinds = {kColumnBlock};
  Settings().widths = {{kColumnBlock, 12}};
  Settings().factorWidths = {5};
  GetDocument().SetGraphSettingsText("<graphArea/>");
  EXPECT_FALSE(Read("<designModel/>"));
  EXPECT_EQ(Settings().shownKinds, (std::set<OoDesignColumnKind>{kColumnBlock}));
  EXPECT_EQ(Settings().widths, (std::map<OoDesignColumnKind, int>{{kColumnBlock, 12}}));
  EXPECT_EQ(Settings().factorWidths, (OoSortableArray<int>{5}));
  EXPECT_EQ(GetDocument().GetGraphSettingsText(), "<graphArea/>");
}

TEST_F(GuiStateTest, LayoutWithoutVisibleColumnsEmptiesTheSettings) {
  Settings().shownKinds = {kColumnBlock};
  Settings().factorWidths = {5};
  ASSERT_TRUE(Read("<guiState><designLayout/></guiState>"));
  EXPECT_TRUE(Settings().shownKinds.empty());
  EXPECT_TRUE(Settings().factorWidths.empty());
}

TEST_F(GuiStateTest, WrittenSettingsReadBack) {
  Settings().shownKinds = {kColumnRunOrder, kColumnStdOrder};
  Settings().widths = {{kColumnStdOrder, 25}};
  Settings().factorWidths = {61, 62};
  Settings().responseWidths = {70};
  OoXmlMarkup doc;
  WriteXmlGuiState(m_design, doc);
  const std::string text = doc.GetDoc();
  // Fixed kinds ascending, -1 for a shown kind without a width; factor
  // columns named by letter, responses by number.
  EXPECT_NE(text.find("<column type=\"stdorder\">\n        <width>25</width>"), std::string::npos) << text;
  EXPECT_LT(text.find("\"stdorder\""), text.find("\"runorder\""));
  EXPECT_NE(text.find("<column type=\"runorder\">\n        <width>-1</width>"), std::string::npos) << text;
  EXPECT_NE(text.find("<column id=\"B\" type=\"factor\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<column id=\"1\" type=\"response\">"), std::string::npos) << text;
  // Nothing to say about graphs: no graphSettings element.
  EXPECT_EQ(text.find("graphSettings"), std::string::npos) << text;

  Reset();
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Settings().shownKinds, (std::set<OoDesignColumnKind>{kColumnStdOrder, kColumnRunOrder}));
  EXPECT_EQ(Settings().widths, (std::map<OoDesignColumnKind, int>{{kColumnStdOrder, 25}, {kColumnRunOrder, -1}}));
  EXPECT_EQ(Settings().factorWidths, (OoSortableArray<int>{61, 62}));
  EXPECT_EQ(Settings().responseWidths, (OoSortableArray<int>{70}));
}

TEST_F(GuiStateTest, GraphSettingsMarkupBecomesTheDocumentsPendingText) {
  ASSERT_TRUE(Read("<guiState><graphSettings><graphArea id=\"3\"/></graphSettings></guiState>"));
  const std::string text = GetDocument().GetGraphSettingsText();
  EXPECT_EQ(text.rfind("<graphSettings>", 0), 0u) << text;
  EXPECT_NE(text.find("<graphArea id=\"3\" />"), std::string::npos) << text;
}
