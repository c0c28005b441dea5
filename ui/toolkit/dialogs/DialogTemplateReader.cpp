/*
 * Turns the XML of a dialog template into an OoDialogTemplate, from a file path or a resource id.
 * Both entry points hand the raw bytes to a TemplateParser, which reads the root's attributes
 * first and then its child elements as items, in document order. Conversions are strict, and bad
 * input ends in Fail, which throws. The parser keeps its present place in m_where, so that text
 * has to be updated before the reads it describes.
 */
#include "ui/toolkit/dialogs/DialogTemplateReader.h"

#include "drawing/export/OoResourceData.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Reads one template file; every failure names the file and where it lies.
class TemplateParser {
 public:
  // m_fileName is built from m_path, as the parameter has been moved from by then; this relies on
  // m_path being declared first.
  explicit TemplateParser(std::string path)
      : m_path(std::move(path)), m_fileName(std::filesystem::path(m_path).filename().string()) {}

  OoDialogTemplate Parse(const void* data, std::size_t size) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) Fail("bad XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description());
    const pugi::xml_node root = document.child("dialog");
    if (!root) Fail("the root element is not <dialog>");
    OoDialogTemplate dialog;
    m_where = "the dialog";
    dialog.width = Size(root, "width");
    dialog.height = Size(root, "height");
    dialog.title = root.attribute("title").value();
    dialog.style = root.attribute("style") ? Style(root) : 0u;
    ReadFont(root, dialog);
    int index = 0;
    for (const pugi::xml_node& node : root.children()) {
      // Nodes that are not elements are skipped before the count, so messages number the elements
      // from 1.
      if (node.type() != pugi::node_element) continue;
      ++index;
      m_where = "item " + std::to_string(index);
      if (std::string(node.name()) != "item") Fail("an element <" + std::string(node.name()) + "> is no <item>");
      dialog.items.push_back(ReadItem(node));
    }
    return dialog;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(m_fileName + (m_where.empty() ? "" : ", " + m_where) + ": " + what);
  }

 private:
  OoTemplateItem ReadItem(const pugi::xml_node& node) {
    OoTemplateItem item;
    item.className = Required(node, "class");
    if (item.className.empty()) Fail("the attribute \"class\" is empty");
    // The place grows as the item is read: a bad x in the second item is reported at "item 2
    // (BUTTON) id 1".
    m_where += " (" + item.className + ")";
    // The lowest int as the bound switches the range check off, so ids and positions may be
    // negative, unlike sizes.
    item.id = Number(node, "id", std::numeric_limits<int>::min());
    m_where += " id " + std::to_string(item.id);
    item.x = Number(node, "x", std::numeric_limits<int>::min());
    item.y = Number(node, "y", std::numeric_limits<int>::min());
    item.w = Size(node, "w");
    item.h = Size(node, "h");
    item.style = Style(node);
    item.text = node.attribute("text").value();
    return item;
  }

  // "face,points"; none: the dialog's own font.
  void ReadFont(const pugi::xml_node& root, OoDialogTemplate& dialog) {
    const pugi::xml_attribute attribute = root.attribute("font");
    if (!attribute) return;
    const std::string text = attribute.value();
    // The last comma parts face and size, so a face name may itself hold commas: "Arial,8" splits
    // at index 5 into "Arial" and 8.
    const std::size_t comma = text.rfind(',');
    int points = 0;
    const char* end = text.data() + text.size();
    // The number must reach the end of the text, so "Arial,8pt" and "Arial, 8" fail. A size too
    // large for an int leaves points at 0 and fails the lower limit.
    const bool read = comma != std::string::npos && comma > 0 &&
                      std::from_chars(text.data() + comma + 1, end, points).ptr == end && points > 0 && points <= 144;
    if (!read) Fail("the font \"" + text + "\" is no \"face,points\"");
    dialog.fontFace = text.substr(0, comma);
    dialog.fontSize = points;
  }

  std::string Required(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) Fail(std::string("the attribute \"") + name + "\" is missing");
    return attribute.value();
  }

  int Number(const pugi::xml_node& node, const char* name, int lowest) const {
    const std::string text = Required(node, name);
    int value = 0;
    // from_chars skips no blanks and takes no plus sign, and the whole text must be used: "12px"
    // and "+5" are rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest)
      Fail(std::string("the attribute \"") + name + "\" is no valid number: \"" + text + "\"");
    return value;
  }

  // Sizes are 0 to 32767 dialog units.
  int Size(const pugi::xml_node& node, const char* name) const {
    const int value = Number(node, name, 0);
    if (value > 32767) Fail(std::string("the attribute \"") + name + "\" is too large");
    return value;
  }

  unsigned Style(const pugi::xml_node& node) const {
    std::string text = Required(node, "style");
    int base = 10;
    // from_chars does not accept the prefix itself, so it is cut off first. "0x80C80000" gives
    // 2160590848, which is above the largest int; hence the unsigned 32-bit value.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      text = text.substr(2);
      base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
      Fail("the attribute \"style\" is no valid number: \"" + Required(node, "style") + "\"");
    return value;
  }

  std::string m_path;
  std::string m_fileName;
  std::string m_where;
};

}  // namespace

OoDialogTemplate ReadDialogTemplate(const std::string& path) {
  TemplateParser parser(path);
  // With the error code passed in, a failed check returns false instead of throwing the library's
  // own exception, so the caller gets Fail's message.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) parser.Fail("the file cannot be read");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) parser.Fail("the file cannot be read");
  return parser.Parse(bytes.data(), bytes.size());
}

OoDialogTemplate LoadDialogTemplate(int id) {
  OoResourceData resource;
  if (!resource.Find(id, kResourceDialog))
    throw std::runtime_error("dialog-" + std::to_string(id) + ".xml: the dialog template is missing");
  return TemplateParser(resource.path).Parse(resource.data.data(), resource.data.size());
}
