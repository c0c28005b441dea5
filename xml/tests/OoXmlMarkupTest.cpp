#include <gtest/gtest.h>

#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/TempConfigFolder.h"
#include "xml/XmlElementAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

TEST(OoXmlMarkup, WritesNestedElementsInOrder) {
  OoXmlMarkup doc;
  ASSERT_TRUE(doc.AddElem("root"));
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.AddElem("a", "1"));
  ASSERT_TRUE(doc.SetAttrib("kind", "x"));
  ASSERT_TRUE(doc.AddElem("b"));
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.AddElem("c", "3"));
  ASSERT_TRUE(doc.OutOfElem());
  ASSERT_TRUE(doc.AddChildElem("d", "4"));  // after c, as b's last child
  ASSERT_TRUE(XmlSetChildAttribInt(doc, "n", -7));
  ASSERT_TRUE(doc.OutOfElem());
  EXPECT_EQ(doc.GetTagName(), "root");
  EXPECT_FALSE(doc.OutOfElem());

  OoXmlMarkup back(doc.GetDoc());
  ASSERT_TRUE(back.IsWellFormed());
  ASSERT_TRUE(back.FindElem("root"));
  ASSERT_TRUE(back.IntoElem());
  ASSERT_TRUE(back.FindElem("a"));
  EXPECT_EQ(back.GetData(), "1");
  EXPECT_EQ(back.GetAttrib("kind"), "x");
  EXPECT_EQ(back.GetAttrib("absent"), "");
  ASSERT_TRUE(back.FindElem("b"));
  ASSERT_TRUE(back.FindChildElem("c"));
  ASSERT_TRUE(back.FindChildElem("d"));
  EXPECT_EQ(back.GetChildData(), "4");
  EXPECT_EQ(XmlGetChildAttrib(back, "n"), "-7");
  EXPECT_FALSE(back.FindChildElem("c"));   // searches never go backwards
  EXPECT_EQ(back.GetChildTagName(), "d");  // a failed search leaves the cursor
  back.ResetChildPos();
  EXPECT_TRUE(back.FindChildElem("c"));
}

TEST(OoXmlMarkup, ChildSearchFromResetStartsAtTheRoot) {
  OoXmlMarkup doc("<top><x/><y v=\"2\"/></top>");
  ASSERT_TRUE(doc.FindChildElem("y"));
  EXPECT_EQ(doc.GetTagName(), "top");
  EXPECT_EQ(doc.GetChildAttrib("v"), "2");
  // Entering with no current child leaves no current element: the next
  // search at that level starts from the first child.
  doc.ResetChildPos();
  ASSERT_TRUE(doc.IntoElem());
  EXPECT_TRUE(doc.FindElem("y"));
  doc.ResetMainPos();
  EXPECT_TRUE(doc.FindElem("x"));
}

// A search by name matches the whole name only: not a longer or shorter
// name that shares its start, not one in another case, and a name holding a
// null character matches nothing (not the element named by its start).
TEST(OoXmlMarkup, SearchesMatchTheWholeNameExactly) {
  struct SearchCase {
    std::string name;
    const char* found;  // the attribute v of the element found; nullptr for none
  };
  const SearchCase cases[] = {
      {"run", "2"}, {"runs", "3"}, {"ru", nullptr}, {"Run", nullptr}, {std::string("run\0s", 5), nullptr}, {"", "1"},
  };
  for (const SearchCase& c : cases) {
    OoXmlMarkup doc(R"(<top><runsX v="1"/><run v="2"/><runs v="3"/></top>)");
    ASSERT_TRUE(doc.FindElem("top"));
    EXPECT_EQ(doc.FindChildElem(c.name), c.found != nullptr) << c.name;
    if (c.found != nullptr) {
      EXPECT_EQ(doc.GetChildAttrib("v"), c.found) << c.name;
    }
    // The same search at the level of the top's children, from the first.
    doc.ResetChildPos();
    ASSERT_TRUE(doc.IntoElem());
    EXPECT_EQ(doc.FindElem(c.name), c.found != nullptr) << c.name;
    if (c.found != nullptr) {
      EXPECT_EQ(doc.GetAttrib("v"), c.found) << c.name;
    }
  }
}

TEST(OoXmlMarkup, BadTextIsNotWellFormed) {
  OoXmlMarkup doc;
  EXPECT_FALSE(doc.SetDoc("<a><b></a>"));
  EXPECT_FALSE(doc.IsWellFormed());
  EXPECT_FALSE(doc.GetError().empty());
  EXPECT_FALSE(doc.FindElem("a"));
  EXPECT_FALSE(doc.AddChildElem("x"));
}

namespace {

// A file in a fresh temporary folder holding the bytes; removed afterwards.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) : m_folder("vq10-xmlmarkup") {
    m_path = (m_folder.Root() / "doc.xml").string();
    std::ofstream(m_path, std::ios::binary) << bytes;
  }
  const std::string& Path() const { return m_path; }

 private:
  testsupport::TempConfigFolder m_folder;
  std::string m_path;
};

}  // namespace

TEST(OoXmlMarkup, LineOfAnElementIsTheLineOfItsEndTag) {
  // b is written empty: its own tag ends on line 2; a's end tag is on line 3.
  OoXmlMarkup doc("<a>\n  <b/>\n</a>");
  ASSERT_TRUE(doc.FindElem("a"));
  EXPECT_EQ(doc.GetLine(), 3);
  ASSERT_TRUE(doc.FindChildElem("b"));
  EXPECT_EQ(doc.GetChildLine(), 2);

  // Comments, CDATA and attribute values holding '>' or "</" do not count as
  // tags; line feeds inside them still count.
  OoXmlMarkup tricky(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ELEMENT r ANY>\n]>\n<r>\n<!-- <x> -->\n"
      "<c t=\"a>b</c>\"><![CDATA[</c>\n]]></c>\n<d\n/></r>");
  ASSERT_TRUE(tricky.FindElem("r"));
  EXPECT_EQ(tricky.GetLine(), 10);
  ASSERT_TRUE(tricky.FindChildElem("c"));
  EXPECT_EQ(tricky.GetChildLine(), 8);
  ASSERT_TRUE(tricky.FindChildElem("d"));
  EXPECT_EQ(tricky.GetChildLine(), 10);

  OoXmlMarkup added;
  ASSERT_TRUE(added.AddElem("new"));
  EXPECT_EQ(added.GetLine(), 0);
}

// The lines are those of the text as loaded, whether the first line is asked
// for before or after the elements change: an added element has none, the
// loaded ones keep theirs, one removed takes its line with it.
TEST(OoXmlMarkup, LoadedElementsKeepTheirLinesAcrossChanges) {
  OoXmlMarkup doc("<a>\n  <b/>\n\n  <c>\n  </c>\n</a>");
  ASSERT_TRUE(doc.FindElem("a"));
  ASSERT_TRUE(doc.FindChildElem("b"));
  ASSERT_TRUE(doc.AddChildElem("new"));
  EXPECT_EQ(doc.GetChildLine(), 0);
  ASSERT_TRUE(doc.FindChildElem("c"));
  EXPECT_EQ(doc.GetChildLine(), 5);
  EXPECT_EQ(doc.GetLine(), 6);
  doc.ResetChildPos();
  ASSERT_TRUE(doc.FindChildElem("b"));
  EXPECT_EQ(doc.GetChildLine(), 2);
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.RemoveElem());
  ASSERT_TRUE(doc.OutOfElem());
  ASSERT_TRUE(doc.AddSubDoc("<d/>"));
  EXPECT_EQ(doc.GetLine(), 0);
  doc.ResetPos();
  ASSERT_TRUE(doc.FindElem("a"));
  EXPECT_EQ(doc.GetLine(), 6);
}

TEST(OoXmlMarkup, DataIsEmptyForAnElementWithChildren) {
  OoXmlMarkup doc("<a>x<b>1</b>y</a>");
  ASSERT_TRUE(doc.FindElem("a"));
  EXPECT_EQ(XmlGetData(doc), "");
  ASSERT_TRUE(doc.FindChildElem("b"));
  EXPECT_EQ(XmlGetChildData(doc), "1");
}

TEST(OoXmlMarkup, SubDocIsTheElementsMarkupWithItsLineEnd) {
  OoXmlMarkup doc("<r><g k=\"1\"><h>t &amp; u</h></g><z/></r>");
  ASSERT_TRUE(doc.FindChildElem("g"));
  const std::string markup = doc.GetChildSubDoc();
  EXPECT_EQ(markup.rfind("<g k=\"1\">", 0), 0u) << markup;
  EXPECT_NE(markup.find("<h>t &amp; u</h>"), std::string::npos) << markup;
  EXPECT_EQ(markup.substr(markup.size() - 5), "</g>\n");
  EXPECT_EQ(markup.find("<z"), std::string::npos);

  // The markup inserted elsewhere comes back as the same elements.
  OoXmlMarkup other("<top><first/></top>");
  ASSERT_TRUE(other.FindChildElem("first"));
  ASSERT_TRUE(other.AddChildSubDoc(markup + "<second/>"));
  EXPECT_EQ(other.GetChildTagName(), "second");  // the last inserted
  other.ResetChildPos();
  ASSERT_TRUE(other.FindChildElem("first"));
  ASSERT_TRUE(other.FindChildElem("g"));
  EXPECT_EQ(other.GetChildAttrib("k"), "1");
  ASSERT_TRUE(other.IntoElem());
  ASSERT_TRUE(other.FindChildElem("h"));
  EXPECT_EQ(other.GetChildData(), "t & u");
  ASSERT_TRUE(other.OutOfElem());
  EXPECT_TRUE(other.FindChildElem("second"));

  EXPECT_FALSE(other.AddChildSubDoc("<broken>"));
  EXPECT_FALSE(other.AddChildSubDoc("just text"));
}

TEST(OoXmlMarkup, ChildDataIsCDataUnlessTheTextClosesOne) {
  OoXmlMarkup doc;
  ASSERT_TRUE(doc.AddElem("r"));
  ASSERT_TRUE(doc.AddChildElem("a", "old"));
  ASSERT_TRUE(doc.SetChildData("x < y", true));
  ASSERT_TRUE(doc.AddChildElem("b"));
  ASSERT_TRUE(doc.SetChildData("p ]]> q", true));
  ASSERT_TRUE(doc.AddChildElem("c"));
  ASSERT_TRUE(doc.SetChildData("1 & 2"));
  const std::string text = doc.GetDoc();
  EXPECT_NE(text.find("<a><![CDATA[x < y]]></a>"), std::string::npos) << text;
  EXPECT_NE(text.find("<b>p ]]&gt; q</b>"), std::string::npos) << text;
  EXPECT_NE(text.find("<c>1 &amp; 2</c>"), std::string::npos) << text;
  EXPECT_EQ(text.find("old"), std::string::npos);

  OoXmlMarkup back(text);
  ASSERT_TRUE(back.FindChildElem("a"));
  EXPECT_EQ(back.GetChildData(), "x < y");
  ASSERT_TRUE(back.FindChildElem("b"));
  EXPECT_EQ(back.GetChildData(), "p ]]> q");
}

TEST(OoXmlMarkup, NamedPositionsBringTheWholeCursorBack) {
  OoXmlMarkup doc("<r><a><a1/><a2/></a><b/></r>");
  ASSERT_TRUE(doc.FindElem("r"));
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.FindElem("a"));
  ASSERT_TRUE(doc.FindChildElem("a2"));
  doc.SavePos("here");
  ASSERT_TRUE(doc.FindElem("b"));
  ASSERT_TRUE(doc.OutOfElem());
  ASSERT_TRUE(doc.RestorePos("here"));
  EXPECT_EQ(doc.GetTagName(), "a");
  EXPECT_EQ(doc.GetChildTagName(), "a2");
  EXPECT_TRUE(doc.OutOfElem());  // the parent came back too
  EXPECT_EQ(doc.GetTagName(), "r");
  EXPECT_FALSE(doc.RestorePos("never"));
  EXPECT_EQ(doc.GetTagName(), "r");
}

TEST(OoXmlMarkup, DocTypeNodeStandsBeforeTheRoot) {
  OoXmlMarkup doc;
  ASSERT_TRUE(doc.AddElem("VQXXMLDoc"));
  ASSERT_TRUE(doc.AddDocTypeNode("<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">"));
  EXPECT_EQ(doc.GetDoc().rfind("<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">\n<VQXXMLDoc", 0), 0u) << doc.GetDoc();
  EXPECT_FALSE(doc.AddDocTypeNode("<root/>"));
}

TEST(OoXmlMarkup, AttributeNamesInDocumentOrder) {
  OoXmlMarkup doc("<r b=\"1\" a=\"2\"/>");
  ASSERT_TRUE(doc.FindElem());
  EXPECT_EQ(doc.GetAttribName(0), "b");
  EXPECT_EQ(doc.GetAttribName(1), "a");
  EXPECT_EQ(doc.GetAttribName(2), "");
  EXPECT_TRUE(doc.HasAttrib("a"));
  EXPECT_FALSE(doc.HasAttrib("c"));
}

TEST(OoXmlMarkup, LoadDecodesUtf16AndWindows1252) {
  // "µg" is U+00B5 U+0067: UTF-16 LE B5 00 67 00, Windows-1252 B5 67.
  std::string utf16("\xFF\xFE", 2);
  for (char c : std::string("<u t=\"\xB5g\"/>")) {
    utf16 += c;
    utf16 += '\0';
  }
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"UTF-16 LE", utf16},
      {"Windows-1252", std::string("<u t=\"\xB5g\"/>")},
      {"UTF-8", std::string("<u t=\"\xC2\xB5g\"/>")},
  };
  for (const auto& c : cases) {
    TempFile file(c.bytes);
    OoXmlMarkup doc;
    ASSERT_TRUE(doc.Load(file.Path())) << c.label << ": " << doc.GetError();
    ASSERT_TRUE(doc.FindElem("u")) << c.label;
    EXPECT_EQ(doc.GetAttrib("t"), "\xC2\xB5g") << c.label;
  }
}

TEST(OoXmlMarkup, LoadOfAMissingFileLeavesAnEmptyDocumentWithTheSystemText) {
  OoXmlMarkup doc("<old/>");
  EXPECT_FALSE(doc.Load("/nonexistent-folder-vq10/none.xml"));
  EXPECT_FALSE(doc.IsWellFormed());
  EXPECT_EQ(doc.GetError(), std::strerror(ENOENT));
}

TEST(XmlElementAccess, OperationsByVocabularyId) {
  // 139 VQXXMLDoc, 143 designInfo, 148 noOfFactors, 151 designNotes.
  OoXmlMarkup doc;
  ASSERT_TRUE(XmlAddElem(doc, 139, ""));
  ASSERT_TRUE(XmlAddChildElem(doc, 143));
  ASSERT_TRUE(XmlSetChildAttribInt(doc, 148, 3));
  ASSERT_TRUE(XmlSetIntAttrib(doc, 148, -12));
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(XmlAddChildElemText(doc, 151, "a < b"));
  ASSERT_TRUE(doc.OutOfElem());

  OoXmlMarkup back(doc.GetDoc());
  ASSERT_TRUE(XmlFindChildElem(back, 143));  // from a reset: the root first
  EXPECT_EQ(back.GetTagName(), "VQXXMLDoc");
  EXPECT_EQ(XmlGetAttrib(back, 148), "-12");
  EXPECT_EQ(XmlGetChildAttrib(back, 148), "3");
  EXPECT_EQ(XmlGetChildAttrib(back, 150), "");
  ASSERT_TRUE(back.IntoElem());
  ASSERT_TRUE(XmlFindChildElem(back, 151));
  EXPECT_EQ(XmlGetChildData(back), "a < b");
  EXPECT_FALSE(XmlFindChildElem(back, 152));
  EXPECT_EQ(back.GetChildTagName(), "designNotes");
}

TEST(XmlElementAccess, FindXmlIdsByNameIsExactAndAscending) {
  EXPECT_EQ(FindXmlIdsByName("VQXXMLDoc"), std::vector<int>{139});
  EXPECT_TRUE(FindXmlIdsByName("vqxxmldoc").empty());
  EXPECT_TRUE(FindXmlIdsByName("no such name at all").empty());
  const std::vector<int> names = FindXmlIdsByName("name");
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The root's name (140) and a block's name (163) among them.
  EXPECT_NE(std::find(names.begin(), names.end(), 140), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), 163), names.end());
}

TEST(XmlElementAccess, IsXmlNameIsExact) {
  EXPECT_TRUE(IsXmlName("VQXXMLDoc"));
  EXPECT_TRUE(IsXmlName("name"));
  EXPECT_FALSE(IsXmlName("vqxxmldoc"));
  EXPECT_FALSE(IsXmlName("no such name at all"));
  EXPECT_FALSE(IsXmlName(""));
}
