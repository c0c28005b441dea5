/*
 * Forwards every call to a single OoXmlMarkup or vocabulary call and returns its result unchanged,
 * so a failed find, set or add shows only in the bool handed back. The id overloads turn the id
 * into a name first and then do the same work as the name overloads. No state is kept here: the
 * position lives in the document, and a Child call acts on the child that an earlier find or add
 * made current. Callers therefore set a child's attributes right after finding or adding it.
 */
#include "xml/XmlElementAccess.h"

#include "xml/OoXmlVocabulary.h"

bool XmlFindElem(OoXmlMarkup& doc, int id) { return doc.FindElem(GetXmlName(id)); }
bool XmlFindChildElem(OoXmlMarkup& doc, int id) { return doc.FindChildElem(GetXmlName(id)); }
std::string XmlGetAttrib(const OoXmlMarkup& doc, int id) { return doc.GetAttrib(GetXmlName(id)); }
std::string XmlGetChildAttrib(const OoXmlMarkup& doc, int id) { return doc.GetChildAttrib(GetXmlName(id)); }
bool XmlSetAttrib(OoXmlMarkup& doc, int id, const std::string& text) { return doc.SetAttrib(GetXmlName(id), text); }
bool XmlSetChildAttrib(OoXmlMarkup& doc, int id, const std::string& text) {
  return doc.SetChildAttrib(GetXmlName(id), text);
}
// The int argument selects the number overload of SetAttrib, so no text is made here.
bool XmlSetIntAttrib(OoXmlMarkup& doc, int id, int value) { return doc.SetAttrib(GetXmlName(id), value); }
bool XmlSetChildAttribInt(OoXmlMarkup& doc, int id, int value) { return doc.SetChildAttrib(GetXmlName(id), value); }
bool XmlAddElem(OoXmlMarkup& doc, int id, const std::string& text) { return doc.AddElem(GetXmlName(id), text); }
bool XmlAddChildElem(OoXmlMarkup& doc, int id) { return doc.AddChildElem(GetXmlName(id)); }
// The element is created together with its text, where XmlAddChildElem passes a name alone.
bool XmlAddChildElemText(OoXmlMarkup& doc, int id, const std::string& text) {
  return doc.AddChildElem(GetXmlName(id), text);
}

// Ids and names cannot be mixed up at a call: a string literal converts to std::string but not to
// int.
bool XmlFindElem(OoXmlMarkup& doc, const std::string& name) { return doc.FindElem(name); }
bool XmlFindChildElem(OoXmlMarkup& doc, const std::string& name) { return doc.FindChildElem(name); }
std::string XmlGetAttrib(const OoXmlMarkup& doc, const std::string& name) { return doc.GetAttrib(name); }
std::string XmlGetChildAttrib(const OoXmlMarkup& doc, const std::string& name) { return doc.GetChildAttrib(name); }
bool XmlSetAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text) {
  return doc.SetAttrib(name, text);
}
bool XmlSetChildAttrib(OoXmlMarkup& doc, const std::string& name, const std::string& text) {
  return doc.SetChildAttrib(name, text);
}
bool XmlSetChildAttribInt(OoXmlMarkup& doc, const std::string& name, int value) {
  return doc.SetChildAttrib(name, value);
}
bool XmlAddElem(OoXmlMarkup& doc, const std::string& name, const std::string& text) { return doc.AddElem(name, text); }
bool XmlAddChildElem(OoXmlMarkup& doc, const std::string& name) { return doc.AddChildElem(name); }
bool XmlAddChildElemText(OoXmlMarkup& doc, const std::string& name, const std::string& text) {
  return doc.AddChildElem(name, text);
}

std::string XmlGetData(const OoXmlMarkup& doc) { return doc.GetData(); }
std::string XmlGetChildData(const OoXmlMarkup& doc) { return doc.GetChildData(); }

std::vector<int> FindXmlIdsByName(const std::string& name) { return GetXmlVocabulary().FindIdsByName(name); }
bool IsXmlName(const std::string& name) { return GetXmlVocabulary().HoldsName(name); }
