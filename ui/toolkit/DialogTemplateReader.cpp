#include "ui/toolkit/DialogTemplateReader.h"

#include "drawing/OoResourceData.h"
#include "preferences/OoFontPrefs.h"
#include "ui/toolkit/FontRecords.h"

#include <pugixml.hpp>
#include <wx/dcscreen.h>
#include <wx/font.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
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
    m_where += " (" + item.className + ")";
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

  // The face and the size as the text gives them; none: the control font.
  void ReadFont(const pugi::xml_node& root, OoDialogTemplate& dialog) {
    const pugi::xml_attribute attribute = root.attribute("font");
    if (!attribute) return;
    OoFontSpec font;
    if (!font.FromString(attribute.value()))
      Fail("the font \"" + std::string(attribute.value()) + "\" is no \"face,size\"");
    const std::string text = attribute.value();
    dialog.fontFace = font.GetFace();
    dialog.fontSize = static_cast<int>(std::strtol(text.c_str() + text.find(',') + 1, nullptr, 10));
  }

  std::string Required(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) Fail(std::string("the attribute \"") + name + "\" is missing");
    return attribute.value();
  }

  int Number(const pugi::xml_node& node, const char* name, int lowest) const {
    const std::string text = Required(node, name);
    int value = 0;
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

OoFontSpec TemplateFont(const OoDialogTemplate& dialog) {
  OoFontSpec font = GetControlFont();
  if (!dialog.fontFace.empty()) font.FromString(dialog.fontFace + "," + std::to_string(dialog.fontSize));
  return font;
}

// a * b / c rounded half away from zero, as dialog units are converted.
int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

OoDialogTemplate ReadDialogTemplate(const std::string& path) {
  TemplateParser parser(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) parser.Fail("the file cannot be read");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) parser.Fail("the file cannot be read");
  return parser.Parse(bytes.data(), bytes.size());
}

OoSize DialogBaseUnits(const OoFontSpec& font) {
  // The toolkit's own dialog units: the 52 letters measured on the screen.
  wxScreenDC dc;
  dc.SetFont(ToWxFont(font));
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
  return OoSize{std::max(1, (width / 26 + 1) / 2), std::max(1, height)};
}

void ConvertDialogUnitsToPixels(OoDialogTemplate& dialog) {
  const OoSize base = DialogBaseUnits(TemplateFont(dialog));
  const auto across = [&](int units) { return MulDiv(units, base.width, 4); };
  const auto down = [&](int units) { return MulDiv(units, base.height, 8); };
  dialog.width = across(dialog.width);
  dialog.height = down(dialog.height);
  for (OoTemplateItem& item : dialog.items) {
    item.x = across(item.x);
    item.y = down(item.y);
    item.w = across(item.w);
    item.h = down(item.h);
  }
}

OoDialogTemplate LoadDialogTemplate(int id) {
  OoResourceData resource;
  if (!resource.Find(id, kResourceDialog))
    throw std::runtime_error("dialog-" + std::to_string(id) + ".xml: the dialog template is missing");
  OoDialogTemplate dialog = TemplateParser(resource.path).Parse(resource.data.data(), resource.data.size());
  ConvertDialogUnitsToPixels(dialog);
  return dialog;
}
