// Resources as files of the resource folder: one name per type, plain names
// only; the bitmap record's accessors of a null record.
#include "drawing/export/OoDibBitmap.h"
#include "drawing/export/OoResourceData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// One folder per process under the system's temporary directory. The process id keeps test
// programs that run side by side apart; two objects alive at once in one process would share it.
class ScratchResources {
 public:
  ScratchResources()
      : m_folder(std::filesystem::temp_directory_path() / ("vq10-resdata-" + std::to_string(::getpid()))) {
    // Files left by an earlier process with the same id would be found as resources, so the folder
    // starts empty.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  ~ScratchResources() {
    std::error_code error;
    // The overload with an error code reports failure without throwing, which would end the
    // program in a destructor.
    std::filesystem::remove_all(m_folder, error);
  }
  // A copy's destructor would delete the folder while the first object still uses it.
  ScratchResources(const ScratchResources&) = delete;
  ScratchResources& operator=(const ScratchResources&) = delete;

  // The file holds its own name.
  void Write(const std::string& name) const { std::ofstream(m_folder / name, std::ios::binary) << name; }
  std::string Folder() const { return m_folder.string(); }

 private:
  std::filesystem::path m_folder;
};

}  // namespace

TEST(OoResourceData, EachTypeHasItsFileName) {
  const ScratchResources folder;
  struct Case {
    EResourceType type;
    const char* fileName;
  };
  const Case cases[] = {
      {kResourceBitmap, "12.png"},       {kResourceIcon, "icon-12.png"},     {kResourceCursor, "cursor-12.png"},
      {kResourceMenu, "menu-12.xml"},    {kResourceDialog, "dialog-12.xml"}, {kResourceMetafile, "metafile-12.svg"},
      {kResourceImage, "image-12.jpeg"},
  };
  // The files all exist before the first search, and each holds its own name, so a type that
  // picked another's file would show it in the text.
  for (const Case& entry : cases) folder.Write(entry.fileName);
  OoResourceData resource(folder.Folder());
  for (const Case& entry : cases) {
    ASSERT_TRUE(resource.Find(12, entry.type)) << entry.fileName;
    EXPECT_EQ(resource.GetText(), entry.fileName);
    EXPECT_EQ(resource.GetSize(), std::string(entry.fileName).size());
    EXPECT_EQ(std::filesystem::path(resource.path).filename(), entry.fileName);
  }
}

TEST(OoResourceData, AnImageIsPngBeforeJpeg) {
  const ScratchResources folder;
  folder.Write("image-logo.jpg");
  OoResourceData resource(folder.Folder());
  ASSERT_TRUE(resource.Find("logo", kResourceImage));
  EXPECT_EQ(resource.GetText(), "image-logo.jpg");
  // The .jpg is still there, so this second search shows the order: it looks in the folder anew
  // and takes the .png first.
  folder.Write("image-logo.png");
  ASSERT_TRUE(resource.Find("logo", kResourceImage));
  EXPECT_EQ(resource.GetText(), "image-logo.png");
}

// Only plain names: nothing outside the folder is ever read.
TEST(OoResourceData, APathOrAMissingFileFindsNothingAndForgetsTheLast) {
  const ScratchResources folder;
  folder.Write("12.png");
  folder.Write("menu-12.xml");
  OoResourceData resource(folder.Folder());
  // A successful search comes first, so the failures below show that the found state and the data
  // are cleared.
  ASSERT_TRUE(resource.Find(12, kResourceBitmap));
  for (const char* name : {"../12", "a/b", "", ".", "..", "12 ", "12.png"}) {
    EXPECT_FALSE(resource.Find(name, kResourceBitmap)) << name;
    EXPECT_FALSE(resource.IsFound());
    EXPECT_TRUE(resource.data.empty());
  }
  EXPECT_FALSE(resource.Find(-12, kResourceBitmap));
  EXPECT_FALSE(resource.Find(13, kResourceBitmap));
  // menu-12.xml is there under the same number, but a search stays with the file name of its own
  // type.
  EXPECT_FALSE(resource.Find(12, kResourceDialog));
  // A folder named like a resource is no resource.
  std::filesystem::create_directory(std::filesystem::path(folder.Folder()) / "dialog-12.xml");
  EXPECT_FALSE(resource.Find(12, kResourceDialog));
}

TEST(OoResourceData, SearchesTheProgramsFolderByDefault) {
  const ScratchResources folder;
  SetResourceFolder(folder.Folder());
  EXPECT_EQ(OoResourceData().folder, folder.Folder());
  SetResourceFolder("");
  EXPECT_EQ(OoResourceData().folder, GetResourceFolder());
}

TEST(OoDibBitmap, ANullRecordIsNoPicture) {
  EXPECT_TRUE(DeleteDibBitmap(nullptr));
  EXPECT_EQ(OoDibBitmap::GetSize(nullptr), (OoSize{0, 0}));
  EXPECT_EQ(OoDibBitmap::GetBitmap(nullptr), nullptr);
  EXPECT_EQ(OoDibBitmap::GetPalette(nullptr), nullptr);
  OoDibBitmap empty;
  EXPECT_EQ(OoDibBitmap::GetSize(&empty), (OoSize{0, 0}));
  // Deleting releases what the record holds, not the record: it is a local variable and is used
  // again below.
  EXPECT_TRUE(DeleteDibBitmap(&empty));
  // Bytes that are no PNG load nothing.
  OoResourceData notPng;
  // The bytes are put in directly, without a search, and the failed load leaves the record empty.
  notPng.data = {'n', 'o'};
  EXPECT_FALSE(empty.Load(notPng));
  EXPECT_TRUE(empty.IsEmpty());
}

// A program's resource folder: the build's "resources" beside it, else the
// installed share/vq10/resources of its prefix, else (neither there) the
// folder beside it, where a missing resource is simply not found.
TEST(OoResourceData, AProgramFindsItsResourcesBesideItOrInstalled) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vq10-resource-folders-" + std::to_string(::getpid()));
  const std::filesystem::path bin = root / "bin";
  std::filesystem::create_directories(bin);
  // Neither folder exists yet, so the answer is a path that is not there.
  EXPECT_EQ(std::filesystem::path(ResourceFolderOfProgram(bin.string())), bin / "resources");
  std::filesystem::create_directories(root / "share" / "vq10" / "resources");
  EXPECT_EQ(std::filesystem::path(ResourceFolderOfProgram(bin.string())), root / "share" / "vq10" / "resources");
  // A trailing slash must not count as an extra level: taken literally, the parent of bin/ would
  // be bin itself and share would be sought there.
  EXPECT_EQ(std::filesystem::path(ResourceFolderOfProgram(bin.string() + "/")), root / "share" / "vq10" / "resources");
  std::filesystem::create_directories(bin / "resources");
  EXPECT_EQ(std::filesystem::path(ResourceFolderOfProgram(bin.string())), bin / "resources");
  std::filesystem::remove_all(root);
}
