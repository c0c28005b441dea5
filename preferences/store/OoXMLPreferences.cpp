#include "preferences/store/OoXMLPreferences.h"

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/PreferenceFileIO.h"

#include <boost/filesystem.hpp>
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace fs = boost::filesystem;

namespace {

constexpr const char* kRootName = "VQXPreferenceDoc";
constexpr const char* kLegacyRootName = "preferenceReport";
constexpr const char* kPreferenceName = "preference";
constexpr const char* kKeyAttribute = "key";
constexpr const char* kLegacyKeyAttribute = "name";
constexpr const char* kAreaAttribute = "area";
constexpr const char* kFileName = "vqx.conf";

// Everything in the file is kept (comments, declarations, processing
// instructions), and a value made only of blanks keeps its blanks.
constexpr unsigned kParseOptions = pugi::parse_full | pugi::parse_ws_pcdata_single;

// The value of a text read by ReadAll. A real that reads as a number is kept
// as a double: the file is read under the "C" locale, and a text kept until use
// would be read under whatever locale is in force then, where "0.05" may not be
// a number. Any other text is kept as it is.
OoValue ReadValueText(const OoPrefEntry& entry, const std::string& text) {
  if (entry.kind == kPrefReal) {
    const double x = StringToDouble(text);
    if (!IsMissing(x)) return OoValue(x);
  }
  return OoValue(text);
}

bool IsElementNamed(const pugi::xml_node& node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// First child of parent named name after the node `after` (from the first
// child when after is null) for which accept holds.
template <class Accept>
pugi::xml_node FindChildAfter(const pugi::xml_node& parent, const pugi::xml_node& after, const char* name,
                              Accept accept) {
  for (pugi::xml_node n = after ? after.next_sibling() : parent.first_child(); n; n = n.next_sibling()) {
    if (IsElementNamed(n, name) && accept(n)) return n;
  }
  return {};
}

pugi::xml_node FindChildAfter(const pugi::xml_node& parent, const pugi::xml_node& after, const char* name) {
  return FindChildAfter(parent, after, name, [](const pugi::xml_node&) { return true; });
}

// Looks for the element forward from `after`, then from the first child, so
// that an element placed out of the usual order is updated rather than
// shadowed by a second one that reads would never see.
template <class Accept>
pugi::xml_node FindChildForward(const pugi::xml_node& parent, const pugi::xml_node& after, const char* name,
                                Accept accept) {
  pugi::xml_node found = FindChildAfter(parent, after, name, accept);
  if (!found && after) found = FindChildAfter(parent, pugi::xml_node(), name, accept);
  return found;
}

// Adds an element after `after`, or at the end of the children when after is null.
pugi::xml_node AddChildAfter(pugi::xml_node& parent, const pugi::xml_node& after, const char* name) {
  return after ? parent.insert_child_after(name, after) : parent.append_child(name);
}

void SetValueText(pugi::xml_node& preference, const OoValue& value) { preference.text().set(value.ToString().c_str()); }

bool HasKey(const pugi::xml_node& preference, const char* attribute, const std::string& key) {
  return key == preference.attribute(attribute).value();
}

pugi::xml_node FindTopLevel(const pugi::xml_document& doc, const char* name) {
  return FindChildAfter(doc, pugi::xml_node(), name);
}

// The root of the current form, or of the legacy form when there is none.
pugi::xml_node FindRoot(const pugi::xml_document& doc, bool& legacy) {
  legacy = false;
  pugi::xml_node root = FindTopLevel(doc, kRootName);
  if (root) return root;
  root = FindTopLevel(doc, kLegacyRootName);
  legacy = static_cast<bool>(root);
  return root;
}

// The current-form root, added when the document has none (a legacy document
// keeps its own root beside it).
pugi::xml_node FindOrAddRoot(pugi::xml_document& doc) {
  pugi::xml_node root = FindTopLevel(doc, kRootName);
  return root ? root : doc.append_child(kRootName);
}

// The parses and the folder shared by the reads of an open batch; the folder
// with the configuration variables it was resolved from.
struct ReadBatchState {
  std::map<std::string, std::unique_ptr<pugi::xml_document>> documents;
  bool folderResolved = false;
  std::string folder;
  std::string folderFrom;
};

ReadBatchState*& CurrentReadBatch() {
  thread_local ReadBatchState* batch = nullptr;
  return batch;
}

// The document of the path for a read: the batch's parse when a batch is open
// (made on its first read), else a fresh parse into own.
const pugi::xml_document& DocumentForRead(const std::string& path, pugi::xml_document& own) {
  ReadBatchState* batch = CurrentReadBatch();
  if (batch == nullptr) {
    LoadXmlFile(path, own, kParseOptions);
    return own;
  }
  std::unique_ptr<pugi::xml_document>& shared = batch->documents[path];
  if (!shared) {
    shared = std::make_unique<pugi::xml_document>();
    LoadXmlFile(path, *shared, kParseOptions);
  }
  return *shared;
}

// A write changes the file: the batch's parse of it no longer holds.
void ForgetBatchDocument(const std::string& path) {
  if (ReadBatchState* batch = CurrentReadBatch()) batch->documents.erase(path);
}

std::string MakePreferenceFolder();

// The preference folder: the open batch's (resolved on its first use, the
// variables taken as unchanged while it lives), else made now. from, when
// given, receives the configuration variables it was resolved from.
std::string ResolvePreferenceFolder(std::string* from);

// Whether a folder resolved from the variables from still holds.
bool IsResolvedFromCurrentVariables(const std::string& from);

// The variables the preference folder is worked out from (MakePreferenceFolder).
constexpr const char* kConfigurationVariables[] = {"XDG_CONFIG_HOME", "HOME", "APPDATA"};
// Stands for an unset variable, apart from an empty one.
constexpr const char* kUnsetMark = "\x01";

const char* ConfigurationValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr ? kUnsetMark : value;
}

// The values of the configuration variables, each ended by a null character:
// a folder resolved earlier still holds while they are unchanged.
std::string ConfigurationVariables() {
  std::string text;
  for (const char* variable : kConfigurationVariables) {
    text += ConfigurationValue(variable);
    text += '\0';
  }
  return text;
}

// Whether the configuration variables still hold the values of text (made by
// ConfigurationVariables), compared in place: the check runs on every
// operation of a store.
bool ConfigurationVariablesAre(const std::string& text) {
  const char* stored = text.c_str();
  const char* const end = stored + text.size();
  for (const char* variable : kConfigurationVariables) {
    if (stored >= end || std::strcmp(ConfigurationValue(variable), stored) != 0) return false;
    stored += std::strlen(stored) + 1;
  }
  return true;
}

// The value of an environment variable when it is an absolute path; an unset,
// empty or relative value gives an empty path.
fs::path AbsolutePathOf(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || !fs::path(value).is_absolute()) return {};
  return value;
}

}  // namespace

OoPreferenceReadBatch::OoPreferenceReadBatch() : m_outermost(CurrentReadBatch() == nullptr) {
  if (m_outermost) CurrentReadBatch() = new ReadBatchState;
}

OoPreferenceReadBatch::~OoPreferenceReadBatch() {
  if (!m_outermost) return;
  delete CurrentReadBatch();
  CurrentReadBatch() = nullptr;
}

std::string GetUserBaseFolder(const char* variable, const char* underHome) {
  if (const fs::path value = AbsolutePathOf(variable); !value.empty()) return value.string();
  if (const fs::path home = AbsolutePathOf("HOME"); !home.empty()) return (home / underHome).string();
  return {};
}

std::string GetUserDataFolder() {
  const std::string base = GetUserBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return {};
  const fs::path folder = fs::path(base) / "vq10";
  boost::system::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return {};
  return folder.string();
}

std::string GetPreferenceFolder() { return ResolvePreferenceFolder(nullptr); }

namespace {

std::string ResolvePreferenceFolder(std::string* from) {
  ReadBatchState* batch = CurrentReadBatch();
  if (batch == nullptr) {
    if (from != nullptr) *from = ConfigurationVariables();
    return MakePreferenceFolder();
  }
  if (!batch->folderResolved) {
    batch->folderFrom = ConfigurationVariables();
    batch->folder = MakePreferenceFolder();
    batch->folderResolved = true;
  }
  if (from != nullptr) *from = batch->folderFrom;
  return batch->folder;
}

bool IsResolvedFromCurrentVariables(const std::string& from) {
  const ReadBatchState* batch = CurrentReadBatch();
  if (batch != nullptr && batch->folderResolved) return from == batch->folderFrom;
  return ConfigurationVariablesAre(from);
}

std::string MakePreferenceFolder() {
  fs::path base = GetUserBaseFolder("XDG_CONFIG_HOME", ".config");
  if (base.empty()) {
    const fs::path appData = AbsolutePathOf("APPDATA");
    if (appData.empty()) {
      NoteXmlFileFailure(
          "There is no folder for the preferences: none of XDG_CONFIG_HOME, HOME and APPDATA is an absolute path.");
      return {};
    }
    base = appData / ".config";
  }
  const fs::path folder = base / "vqx";
  boost::system::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    NoteXmlFileFailure("The folder " + folder.string() +
                       " cannot be made: " + (ec ? ec.message() : std::string("it is not a folder.")));
    return {};
  }
  return folder.string();
}

}  // namespace

std::string PreferenceFileOf(OoPreferences& table) {
  if (auto* xml = dynamic_cast<OoXMLPreferences*>(&table.GetStore())) return xml->GetFilePath();
  return OoRegistryPreferences::GetProfilePath();
}

OoXMLPreferences::OoXMLPreferences(std::string path) : m_givenPath(std::move(path)) {}

OoXMLPreferences::~OoXMLPreferences() = default;

std::unique_ptr<OoPreferenceInterface> OoXMLPreferences::CreateDefault() const {
  return std::make_unique<OoXMLPreferences>();
}

std::string OoXMLPreferences::GetFilePath() {
  if (!m_givenPath.empty()) return m_givenPath;
  if (!m_path.empty() && IsResolvedFromCurrentVariables(m_resolvedFrom)) return m_path;
  const std::string folder = ResolvePreferenceFolder(&m_resolvedFrom);
  m_path = folder.empty() ? std::string() : (fs::path(folder) / kFileName).string();
  return m_path;
}

std::string OoXMLPreferences::GetFilePathForWrite() {
  const std::string path = GetFilePath();
  if (path.empty() || !m_givenPath.empty()) return path;
  boost::system::error_code ec;
  if (fs::is_directory(fs::path(path).parent_path(), ec)) return path;
  // The folder was removed while the program ran: it is made again where the
  // next start would look.
  return MakePreferenceFolder().empty() ? std::string() : path;
}

bool OoXMLPreferences::ReadAll(std::vector<OoPrefEntry>& entries) {
  const std::string path = GetFilePath();
  if (path.empty()) return false;
  pugi::xml_document own;
  const pugi::xml_document& doc = DocumentForRead(path, own);
  bool legacy = false;
  const pugi::xml_node root = FindRoot(doc, legacy);
  if (!root) return false;

  std::set<int> groups;
  for (const OoPrefEntry& entry : entries) groups.insert(entry.group);

  for (const int group : groups) {
    const std::string groupName = GetPreferenceGroupName(group);
    // Values of the group by key; the first element of a key wins.
    std::map<std::string, std::string> values;
    if (legacy) {
      for (const pugi::xml_node& p : root.children(kPreferenceName)) {
        if (groupName != p.attribute(kAreaAttribute).value()) continue;
        values.emplace(p.attribute(kLegacyKeyAttribute).value(), p.text().get());
      }
    } else {
      const pugi::xml_node element = FindChildAfter(root, pugi::xml_node(), groupName.c_str());
      if (!element) continue;
      for (const pugi::xml_node& p : element.children(kPreferenceName)) {
        values.emplace(p.attribute(kKeyAttribute).value(), p.text().get());
      }
    }
    for (const auto& [key, text] : values) {
      for (OoPrefEntry& entry : entries) {
        if (entry.key == key) {
          entry.current = ReadValueText(entry, text);
          entry.Validate();
          break;
        }
      }
    }
  }
  return true;
}

bool OoXMLPreferences::ReadMachineDefaults(const std::string&, std::vector<OoPrefEntry>&) { return false; }

bool OoXMLPreferences::ReadEntry(OoPrefEntry& entry) {
  const std::string path = GetFilePath();
  if (path.empty()) return false;
  pugi::xml_document doc;
  LoadXmlFile(path, doc, kParseOptions);
  bool legacy = false;
  const pugi::xml_node root = FindRoot(doc, legacy);
  if (!root) return false;

  pugi::xml_node element = root;
  if (!legacy) {
    element = FindChildAfter(root, pugi::xml_node(), GetPreferenceGroupName(entry.group).c_str());
    if (!element) return false;
  }
  const char* keyAttribute = legacy ? kLegacyKeyAttribute : kKeyAttribute;
  for (const pugi::xml_node& p : element.children(kPreferenceName)) {
    if (!HasKey(p, keyAttribute, entry.key)) continue;
    const std::string text = p.text().get();
    if (entry.kind == kPrefReal) {
      entry.current = OoValue(StringToDouble(text));
    } else {
      entry.current = OoValue(text);
    }
    entry.Validate();
    return true;
  }
  return false;
}

bool OoXMLPreferences::WriteAll(std::vector<OoPrefEntry>& entries) {
  const std::string path = GetFilePathForWrite();
  if (path.empty()) return false;
  ForgetBatchDocument(path);
  pugi::xml_document doc;
  if (!PrepareXmlFileForWrite(path, LoadXmlFile(path, doc, kParseOptions))) return false;
  pugi::xml_node root = FindOrAddRoot(doc);

  std::set<int> groups;
  for (const OoPrefEntry& entry : entries) groups.insert(entry.group);

  pugi::xml_node previousGroup;
  for (const int group : groups) {
    const std::string groupName = GetPreferenceGroupName(group);
    pugi::xml_node element =
        FindChildForward(root, previousGroup, groupName.c_str(), [](const pugi::xml_node&) { return true; });
    if (!element) element = AddChildAfter(root, previousGroup, groupName.c_str());
    previousGroup = element;

    pugi::xml_node previous;
    for (OoPrefEntry& entry : entries) {
      if (entry.group != group) continue;
      entry.Validate();
      const auto sameKey = [&entry](const pugi::xml_node& p) { return HasKey(p, kKeyAttribute, entry.key); };
      pugi::xml_node p = FindChildForward(element, previous, kPreferenceName, sameKey);
      if (!p) {
        p = AddChildAfter(element, previous, kPreferenceName);
        p.append_attribute(kKeyAttribute).set_value(entry.key.c_str());
      }
      SetValueText(p, entry.current);
      previous = p;
    }
  }
  return SaveXmlFile(doc, path);
}

bool OoXMLPreferences::WriteEntry(OoPrefEntry& entry) {
  const std::string path = GetFilePathForWrite();
  if (path.empty()) return false;
  entry.Validate();
  ForgetBatchDocument(path);
  pugi::xml_document doc;
  if (!PrepareXmlFileForWrite(path, LoadXmlFile(path, doc, kParseOptions))) return false;
  pugi::xml_node root = FindOrAddRoot(doc);

  const std::string groupName = GetPreferenceGroupName(entry.group);
  pugi::xml_node element = FindChildAfter(root, pugi::xml_node(), groupName.c_str());
  if (!element) element = root.append_child(groupName.c_str());

  pugi::xml_node last;
  pugi::xml_node match;
  for (const pugi::xml_node& p : element.children(kPreferenceName)) {
    if (HasKey(p, kKeyAttribute, entry.key)) {
      match = p;
      break;
    }
    last = p;
  }
  if (!match) {
    match = AddChildAfter(element, last, kPreferenceName);
    match.append_attribute(kKeyAttribute).set_value(entry.key.c_str());
  }
  SetValueText(match, entry.current);
  return SaveXmlFile(doc, path);
}

std::unique_ptr<OoPreferenceInterface> MakeXmlPreferenceStore(const std::string& path) {
  return std::make_unique<OoXMLPreferences>(path);
}
