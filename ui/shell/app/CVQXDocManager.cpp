#include "ui/shell/app/CVQXDocManager.h"

#include "document/study/OoDocument.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "ui/shell/app/CVQXApp.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/toolkit/dialogs/FileDialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

struct FileType {
  const char* description;
  const char* pattern;
};

// The types the open dialog offers after the template's, in order. Each
// product's files are named alike: "<product> Design File" for the XML form,
// "<product> <version> Binary Design File" for the older binary ones.
constexpr FileType kOpenTypes[] = {
    {"Pellacor Design File", "*.kczx"},         {"Tessaryn 8 Binary Design File", "*.vqp"},
    {"Pellacor 8 Binary Design File", "*.kcz"}, {"XML Document", "*.xml"},
    {"Tessaryn 7 Binary Design File", "*.vq7"}, {"Pellacor 7 Binary Design File", "*.kc7"},
    {"Tessaryn 6 Binary Design File", "*.vq6"}, {"Pellacor 6 Binary Design File", "*.kc6"},
    {"Tessaryn 5 Binary Design File", "*.vq5"}, {"Pellacor 5 Binary Design File", "*.kc5"}};
constexpr FileType kVqx8SaveType = {"Tessaryn 8 Binary Design File", "*.vqp"};
constexpr FileType kVqx7SaveType = {"Tessaryn 7 Binary Design File", "*.vq7"};
constexpr FileType kVqx6SaveType = {"Tessaryn 6 Binary Design File", "*.vq6"};
constexpr FileType kXmlType = {"XML Document", "*.xml"};
constexpr FileType kVarTranType = {"VarTran file", "*.vta"};

OoFileFilter FilterOf(const FileType& type) {
  return {std::string(type.description) + " (" + type.pattern + ")", type.pattern};
}

bool EndsWithXml(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending == ".xml";
}

// The pattern's extension ("*.vqpx" -> ".vqpx"); "" for all files.
std::string ExtensionOfPattern(const std::string& pattern) {
  const std::size_t dot = pattern.find('.');
  if (dot == std::string::npos || pattern.find_first_of("*?[;", dot) != std::string::npos) return std::string();
  return pattern.substr(dot);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The name's extension with its dot (".vqpx"); "" without one.
std::string ExtensionOfName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < name.size() ? name.substr(dot) : std::string();
}

// The name the save takes from the type chosen in the dialog: the type's
// extension added to a name without one, or put in place of the proposed
// extension the name kept while the type changed.
std::string NameOfChosenType(std::string name, const std::string& chosenExtension,
                             const std::string& proposedExtension) {
  const std::string extension = ExtensionOfName(name);
  if (extension.empty()) {
    while (!name.empty() && name.back() == '.') name.pop_back();
    return name + chosenExtension;
  }
  if (chosenExtension.empty() || Lower(extension) != Lower(proposedExtension) ||
      Lower(extension) == Lower(chosenExtension))
    return name;
  return name.substr(0, name.size() - extension.size()) + chosenExtension;
}

// The start folder of the open dialog: the last folder, else (without a
// proposed name) the data folder, which becomes the last folder.
std::string OpenStartFolder(const std::string& proposedName) {
  if (!GetLastFolder().empty()) return GetLastFolder();
  if (!proposedName.empty()) return std::string();
  const std::string data = GetCustDataPrefs().GetText(OoCustDataPrefs::kDataPath);
  SetLastFolder(data);
  return data;
}

}  // namespace

std::vector<OoFileFilter> CVQXDocManager::GetOpenFilters(int& selected) {
  std::vector<OoFileFilter> filters{{kDesignFileFilterName, kDesignFilePattern}};
  std::string shown = kDesignFilePattern;
  std::string patterns = kDesignFilePattern;
  for (const FileType& type : kOpenTypes) {
    filters.push_back(FilterOf(type));
    shown += std::string(", ") + type.pattern;
    patterns += std::string(";") + type.pattern;
  }
  selected = static_cast<int>(filters.size());
  filters.push_back({"All design files (" + shown + ")", patterns});
  filters.push_back({"All files (*)", "*"});
  return filters;
}

std::vector<OoFileFilter> CVQXDocManager::GetSaveFilters(bool canSaveVqx8, bool canSaveOlderBinaryFormats,
                                                         bool canSaveVqx6, const std::string& proposedName,
                                                         int& selected) {
  std::vector<OoFileFilter> filters{{kDesignFileFilterName, kDesignFilePattern}};
  if (canSaveVqx8) filters.push_back(FilterOf(kVqx8SaveType));
  if (canSaveOlderBinaryFormats) filters.push_back(FilterOf(kVqx7SaveType));
  // VQX6 keeps no mixture groups: a study with them is not offered it.
  if (canSaveOlderBinaryFormats && canSaveVqx6) filters.push_back(FilterOf(kVqx6SaveType));
  filters.push_back(FilterOf(kXmlType));
  const int xml = static_cast<int>(filters.size()) - 1;
  filters.push_back(FilterOf(kVarTranType));
  selected = EndsWithXml(proposedName) ? xml : 0;
  return filters;
}

bool CVQXDocManager::DoPromptFileName(std::string& name, const std::string& title, bool open) {
  OoFileDialogRequest request;
  request.kind = open ? EFileDialogKind::kOpen : EFileDialogKind::kSave;
  request.title = title;
  const OoDocument& document = GetDocument();
  std::vector<OoFileFilter> filters = open ? GetOpenFilters(request.filterIndex)
                                           : GetSaveFilters(document.CanSaveVqx8(), document.CanSaveBinaryFormats(),
                                                            document.CanSaveVqx6(), name, request.filterIndex);
  // The proposed name shows without its extension, its folder as the start.
  const std::filesystem::path proposed(name);
  request.initialName = proposed.stem().string();
  request.initialFolder = proposed.parent_path().string();
  if (open) request.initialFolder = request.initialFolder.empty() ? OpenStartFolder(name) : request.initialFolder;
  std::vector<std::string> extensions;
  for (OoFileFilter& filter : filters) {
    extensions.push_back(ExtensionOfPattern(filter.pattern));
    filter.pattern = filter.pattern == "*" ? filter.pattern : CaseInsensitivePattern(filter.pattern);
  }
  request.filters = std::move(filters);
  const OoFileDialogAnswer answer = RunFileDialog(request);
  if (!answer.accepted) return false;
  name = answer.path;
  if (open) return true;
  // The desktop's dialog proposes the extension of the type selected at
  // first and leaves the name alone when another type is chosen: the type
  // chosen gives the name its extension.
  const int chosen = answer.filterIndex >= 0 ? answer.filterIndex : request.filterIndex;
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= extensions.size()) return true;
  const std::string proposedExtension = extensions[static_cast<std::size_t>(request.filterIndex)];
  const std::string typed = name;
  name = NameOfChosenType(name, extensions[static_cast<std::size_t>(chosen)], proposedExtension);
  // The dialog asked before replacing the file it was given, not this one.
  if (name != typed && !AskToReplaceFile(name)) return false;
  return true;
}

std::string CVQXDocManager::MakeOpenPath(const std::string& name) {
  std::string path = name;
  if (!path.empty() && path.front() == '"') path.erase(0, 1);
  const std::size_t quote = path.rfind('"');
  if (quote != std::string::npos) path.erase(quote);
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) return path;
  full = full.lexically_normal();
  if (std::filesystem::is_symlink(full, error)) {
    const std::filesystem::path target = std::filesystem::canonical(full, error);
    if (!error) full = target;
  }
  return full.string();
}

bool CVQXDocManager::OpenDocumentFile(const std::string& name) {
  CVQXApp* app = GetVQXApp();
  if (app == nullptr || app->GetDocument() == nullptr) {
    QueueMessage(kMsgPlainText, kFailedToOpenText);
    ShowQueuedError();
    return false;
  }
  return app->OpenDocumentFile(MakeOpenPath(name));
}
