#pragma once
// XmlAttributeRow: the attributes of a run of elements of one kind (a
// design's runs), each element's read in one pass over its attributes
// instead of one search of them per name. It answers as the search by name
// does: the first attribute of a name gives its value, an absent one reads
// as "". It keeps the name that stood at each place of the element read last
// and what that name was, so elements that list their attributes alike cost
// one comparison of names an attribute.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class OoXmlMarkup;

class XmlAttributeRow {
 public:
  // The attributes named by the vocabulary ids, in that order; an id without
  // a name names none.
  explicit XmlAttributeRow(const std::vector<int>& ids);

  // Reads the attributes of the document's current child; without one, every
  // attribute is absent.
  void ReadChild(const OoXmlMarkup& doc);
  // The value of the attribute of the k-th id in the element read last; ""
  // when absent. Good until the document changes.
  std::string_view Value(std::size_t k) const;
  std::string Text(std::size_t k) const { return std::string(Value(k)); }

 private:
  // What the attribute at one place of the element read last was named, and
  // which of the ids that is (-1: none of them).
  struct Seen {
    std::string name;
    int slot = -1;
  };

  int SlotOfName(std::string_view name) const;

  std::vector<std::string_view> m_names;
  // The first id of each id's name: two ids of one name read one attribute.
  std::vector<std::size_t> m_firstOfName;
  std::vector<const char*> m_values;
  std::vector<Seen> m_seen;
};
