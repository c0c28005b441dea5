#pragma once
// OoXmlMarkup: one XML document with the cursor the program's readers and
// writers walk it with, over pugixml.
//
// The cursor has three positions: the parent element, the current element
// (found or added last at its level) and the current child (found or added
// last among the current element's children). Searches only go forward from
// the current position and move the cursor only when they succeed.
//   - IntoElem: the current child becomes the current element, with no child.
//   - OutOfElem: the parent becomes the current element again and the element
//     that was left becomes its current child.
//   - ResetPos: back to the top of the document; ResetMainPos: no current
//     element at this level; ResetChildPos: no current child.
//   - SavePos/RestorePos: the whole cursor kept under a name and brought back.
// The top level of the document has no parent element.
//
// A parsed document knows the line of each element: 1 + the line feeds
// before its end tag, or before the end of its own tag when it is written
// empty. Elements added later have line 0.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

class OoXmlMarkup {
 public:
  OoXmlMarkup() = default;
  // Parses the text; the cursor is reset.
  explicit OoXmlMarkup(const std::string& text) { SetDoc(text); }
  OoXmlMarkup(const OoXmlMarkup&) = delete;
  OoXmlMarkup& operator=(const OoXmlMarkup&) = delete;

  // Replaces the document by the parsed text; false (and an empty document
  // with an error text) when it does not parse.
  bool SetDoc(const std::string& text);
  // Reads the whole file and parses it: bytes FF FE first make it UTF-16
  // little endian; otherwise the bytes are UTF-8, or Windows-1252 when they
  // are not valid UTF-8. A file that cannot be read leaves an empty document
  // whose error text is the system's.
  bool Load(const std::string& path);
  // Parses the bytes read from the file at the path as Load parses them.
  bool LoadBytes(std::string_view bytes, const std::string& path);
  // The path the document was loaded from; "" for a document parsed from text.
  const std::string& GetSourcePath() const { return m_sourcePath; }
  // The whole document as text (a document-type node first when there is one).
  std::string GetDoc() const;
  // Puts a document-type node ("<!DOCTYPE root SYSTEM \"root.DTD\">") in front
  // of the root element; false when the text is not one.
  bool AddDocTypeNode(const std::string& text);
  // A root element was parsed or added.
  bool IsWellFormed() const;
  const std::string& GetError() const { return m_error; }

  // Searches the siblings after the current element (from the first at this
  // level when there is none) for an element of that name, any name when empty.
  bool FindElem(const std::string& name = std::string());
  // Without a current element, finds the first element at this level first;
  // then searches its children after the current child.
  bool FindChildElem(const std::string& name = std::string());
  bool IntoElem();
  bool OutOfElem();
  void ResetPos();
  void ResetMainPos();
  void ResetChildPos() { m_child = pugi::xml_node(); }
  void SavePos(const std::string& name);
  // False (the cursor unchanged) for a name never saved.
  bool RestorePos(const std::string& name);

  std::string GetTagName() const;
  std::string GetChildTagName() const;
  // Character data of the element (a CDATA section gives its content); ""
  // for an element that has child elements.
  std::string GetData() const;
  std::string GetChildData() const;
  // The element's markup from its start tag through its end tag, with the
  // line end after it; "" without such an element.
  std::string GetSubDoc() const;
  std::string GetChildSubDoc() const;
  // The line of the element in the parsed text (see above); 0 without one.
  int GetLine() const;
  int GetChildLine() const;
  // The name of the element's attribute n (0-based) in document order; ""
  // past the last.
  std::string GetAttribName(int n) const;
  bool HasAttrib(const std::string& name) const;
  // "" when the attribute (or the element) is absent.
  std::string GetAttrib(const std::string& name) const;
  std::string GetChildAttrib(const std::string& name) const;
  // Calls visit(name, value) for each attribute of the current child in
  // document order (repeated names too), both as null-terminated texts good
  // until the document changes; nothing without a current child.
  template <class Visit>
  void ForEachChildAttrib(Visit&& visit) const {
    for (pugi::xml_attribute a = m_child.first_attribute(); a; a = a.next_attribute()) visit(a.name(), a.value());
  }
  // Adds or replaces the attribute; false without such an element.
  bool SetAttrib(const std::string& name, const std::string& value);
  bool SetAttrib(const std::string& name, int value);
  bool SetChildAttrib(const std::string& name, const std::string& value);
  bool SetChildAttrib(const std::string& name, int value);
  // Replaces the content of the element (the child) by the text, as a CDATA
  // section when asked and the text holds no "]]>"; false without one.
  bool SetData(const std::string& text, bool asCData = false);
  bool SetChildData(const std::string& text, bool asCData = false);

  // A new element after the current element at this level (at the end of the
  // level when there is none); it becomes the current element.
  bool AddElem(const std::string& name, const std::string& text = std::string());
  // A new child of the current element after the current child (at the end
  // when there is none); it becomes the current child. False without a
  // current element.
  bool AddChildElem(const std::string& name, const std::string& text = std::string());
  // Parses the markup and inserts its elements as AddElem (AddChildElem)
  // would add one; the last inserted becomes the current element (child).
  // False, nothing inserted, when the markup does not parse or holds no
  // element, or (for a child) without a current element.
  bool AddSubDoc(const std::string& markup);
  bool AddChildSubDoc(const std::string& markup);
  // Removes the current element; the element before it at this level (none
  // when it was the first) becomes the current element, so a forward search
  // goes on where the removed one stood. False without a current element.
  bool RemoveElem();

 private:
  // The node whose children form the current level.
  pugi::xml_node Level() const { return m_parent ? m_parent : pugi::xml_node(m_doc); }

  struct Position {
    pugi::xml_node parent;
    pugi::xml_node current;
    pugi::xml_node child;
  };

  int LineOf(pugi::xml_node node) const;
  // Finds the lines of the elements as loaded, once, when a line is first
  // asked for or before the first change to the elements.
  void NoteLines() const;
  bool LoadFile(const std::string& path);
  // The elements of the parsed markup inserted into level after the node
  // (at the end when null); the last one, or a null node.
  static pugi::xml_node InsertSubDoc(pugi::xml_node level, pugi::xml_node after, const std::string& markup);

  pugi::xml_document m_doc;
  pugi::xml_node m_parent;
  pugi::xml_node m_current;
  pugi::xml_node m_child;
  std::string m_error;
  std::string m_sourcePath;
  std::map<std::string, Position> m_saved;
  // Each loaded element's line; made from the loaded text, kept until then.
  mutable std::unordered_map<const void*, int> m_lines;
  mutable std::string m_linesText;
  mutable bool m_linesPending = false;
};
