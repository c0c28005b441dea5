#include "preferences/groups/OoAppPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Reads up to count integers separated by white space into out; the first
// text that is not a number (or does not fit 32 bits) ends the reading, and
// the numbers not read are left as they are.
void ReadIntegers(const std::string& text, std::int32_t* out[], int count) {
  const char* p = text.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return;
    }
    *out[i] = static_cast<std::int32_t>(value);
    p = end;
  }
}

}  // namespace

OoRect TextToRect(const std::string& text) {
  OoRect rect;
  std::int32_t* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  ReadIntegers(text, fields, 4);
  return rect;
}

OoPoint TextToPoint(const std::string& text) {
  OoPoint point;
  std::int32_t* fields[] = {&point.x, &point.y};
  ReadIntegers(text, fields, 2);
  return point;
}

std::string RectToText(const OoRect& rect) {
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
         std::to_string(rect.bottom);
}

std::string PointToText(const OoPoint& point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

OoAppPrefs& GetAppPrefs() { return GetPreferenceSingleton<OoAppPrefs>(); }

OoAppPrefs::OoAppPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  m_entries.resize(kEntryCount);
  const auto entry = [this](std::size_t index, const char* key, int kind, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, kPrefGroupBrowser, def);
  };
  entry(kBrowserFrame, "BrowserFrame", kPrefRect, OoValue("0 0 0 0"));
  entry(kBrowserShowCommand, "BrowserShowCommand", kPrefInteger, OoValue(3));
  entry(kBrowserMinimized, "BrowserMinimized", kPrefPoint, OoValue("0 0"));
  entry(kBrowserMaximized, "BrowserMaximized", kPrefPoint, OoValue("0 0"));
  m_entries[kMaxMRUCount] =
      OoPrefEntry("MaxMRUCount", kPrefInteger, kPrefGroupBrowser, OoValue(10), OoValue(0), OoValue(24));
  entry(kTreeWidth, "TreeWidth", kPrefChoice, OoValue(200));
  entry(kTabWidth, "TabWidth", kPrefChoice, OoValue(125));
  entry(kTabHeight, "TabHeight", kPrefChoice, OoValue(20));
  entry(kDefaultDocName, "DefaultDocName", kPrefText, OoValue(kDefaultDocumentName));
}

OoRect OoAppPrefs::GetBrowserFrame() const { return TextToRect(GetText(kBrowserFrame)); }

OoPoint OoAppPrefs::GetBrowserMinimized() const { return TextToPoint(GetText(kBrowserMinimized)); }

OoPoint OoAppPrefs::GetBrowserMaximized() const { return TextToPoint(GetText(kBrowserMaximized)); }

void OoAppPrefs::SetBrowserFrame(const OoRect& rect) { SetValue(kBrowserFrame, OoValue(RectToText(rect))); }

void OoAppPrefs::SetBrowserMinimized(const OoPoint& point) { SetValue(kBrowserMinimized, OoValue(PointToText(point))); }

void OoAppPrefs::SetBrowserMaximized(const OoPoint& point) { SetValue(kBrowserMaximized, OoValue(PointToText(point))); }

void OoAppPrefs::SetDefaultDocName(const std::string& name) {
  const bool usable = !name.empty() && name.find_first_of("\\/") == std::string::npos;
  SetValue(kDefaultDocName, OoValue(usable ? name : std::string(kDefaultDocumentName)));
}
