#pragma once
// OoResourceData: one resource of the program, found by id or name and type
// in the resource folder and read whole into memory. Every resource is a file
// of that folder, its name made from the type and the id:
//
//   bitmap    <id>.png                   dialog    dialog-<id>.xml
//   icon      icon-<id>.png              menu      menu-<id>.xml
//   cursor    cursor-<id>.png            metafile  metafile-<id>.svg
//   image     image-<name>.png, .jpg or .jpeg (the first that exists)
//
// A name holds only letters, digits, '_' and '-': anything else (a path, a
// "..") finds nothing. The folder is the program's resource module: the one
// set, else "resources" beside the running program (or the installed folder).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum EResourceType : int {
  kResourceBitmap = 0,
  kResourceIcon = 1,
  kResourceCursor = 2,
  kResourceMenu = 3,
  kResourceDialog = 4,
  kResourceMetafile = 5,
  kResourceImage = 6,
};

struct OoResourceData {
  // The folder searched.
  std::string folder;
  // The file found, empty when none.
  std::string path;
  std::vector<unsigned char> data;

  // Searches the program's resource folder.
  OoResourceData();
  explicit OoResourceData(std::string searchFolder) : folder(std::move(searchFolder)) {}

  // Forgets what was found before, then finds and reads the resource; true
  // when it was read.
  bool Find(int id, EResourceType type);
  bool Find(const std::string& name, EResourceType type);
  bool IsFound() const { return !path.empty(); }
  std::size_t GetSize() const { return data.size(); }
  // The bytes as text.
  std::string GetText() const { return std::string(data.begin(), data.end()); }
};

// The folder resources are read from: the one set, else the resource folder
// of the running program's folder.
std::string GetResourceFolder();
// The resource folder of a program in programFolder: "resources" beside it
// (where the build copies them), else the installed one, share/vq10/resources
// of the installation prefix (bin/../share/vq10/resources), when only that
// exists.
std::string ResourceFolderOfProgram(const std::string& programFolder);
// An empty path goes back to the folder beside the program (tests).
void SetResourceFolder(const std::string& folder);
