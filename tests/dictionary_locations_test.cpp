/*
 * Checks where dictionary names are resolved among the user, program, installed and home folders,
 * and how a dictionary is readied for editing. Each test builds its own folder tree under the
 * temporary folder. The user folder is left uncreated, so PrepareDictionaryForEdit must create it
 * when it copies a shipped file or writes the default text. EditTarget reports the path to edit,
 * the shipped file it came from and whether that file was just created.
 */
#include "app/dictionary_locations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kotobi {
namespace {

namespace fs = std::filesystem;

class DictionaryLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kotobi_locations_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run with the same process id.
    fs::remove_all(root);
    folders.user = root / "user";
    folders.program = root / "bin";
    folders.installed = root / "share";
    // The user folder is deliberately not created here.
    for (const fs::path& f : {folders.program, folders.installed}) fs::create_directories(f);
  }
  void TearDown() override { fs::remove_all(root); }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root;
  DictionaryFolders folders;
};

TEST_F(DictionaryLocationsTest, BareNamesAreFoundUserFolderFirst) {
  Write(folders.installed / "engj95.dic", "installed");
  // The search order is user, then program, then installed; each write below adds a file in a
  // folder higher up this order.
  EXPECT_EQ(ResolveDictionary("engj95", folders), (folders.installed / "engj95.dic").string());
  Write(folders.program / "engj95.dic", "program");
  EXPECT_EQ(ResolveDictionary("engj95.dic", folders), (folders.program / "engj95.dic").string());
  Write(folders.user / "engj95.dic", "user");
  EXPECT_EQ(ResolveDictionary("engj95", folders), (folders.user / "engj95.dic").string());
  // $KOTOBI_HOME stands for the program's folders.
  folders.home = root / "home";
  Write(folders.home / "espj95.dic", "home");
  Write(folders.program / "espj95x.dic", "program");
  EXPECT_EQ(ResolveDictionary("espj95", folders), (folders.home / "espj95.dic").string());
  // Once home is set, the copy in the program folder is no longer found, so the bare name falls
  // back to the current folder.
  EXPECT_EQ(ResolveDictionary("espj95x", folders), "espj95x.dic");
  // Paths are taken as given; names found nowhere are in the current folder.
  EXPECT_EQ(ResolveDictionary("./engj95", folders), "./engj95.dic");
  EXPECT_EQ(ResolveDictionary("none", folders), "none.dic");
}

TEST_F(DictionaryLocationsTest, EditingAShippedDictionaryEditsTheUsersCopy) {
  const fs::path shipped = folders.program / "engj95.dic";
  Write(shipped, "shipped");
  EditTarget t;
  std::string error;
  // A shipped file is copied into the user folder and the copy becomes the edit target.
  ASSERT_TRUE(PrepareDictionaryForEdit("engj95", folders, "", t, error)) << error;
  EXPECT_EQ(t.path, (folders.user / "engj95.dic").string());
  EXPECT_EQ(t.shipped, shipped.string());
  EXPECT_TRUE(t.created);
  EXPECT_EQ(Read(t.path), "shipped");

  // The user's edits survive a new shipped file: the copy is not made again.
  Write(t.path, "edited");
  Write(shipped, "rebuilt");
  ASSERT_TRUE(PrepareDictionaryForEdit("engj95.dic", folders, "", t, error));
  EXPECT_FALSE(t.created);
  EXPECT_EQ(Read(t.path), "edited");
  EXPECT_EQ(ResolveDictionary("engj95", folders), t.path);
  EXPECT_EQ(Read(shipped), "rebuilt");
  // The second call added no file; the user folder holds only the one copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(folders.user), fs::directory_iterator()), 1);
}

TEST_F(DictionaryLocationsTest, UserDictionariesStartEmptyAndPathsAreEditedInPlace) {
  EditTarget t;
  std::string error;
  // With nothing shipped, the default text passed in becomes the new file's content.
  ASSERT_TRUE(PrepareDictionaryForEdit("uzanto", folders, "EMPTY", t, error)) << error;
  EXPECT_EQ(Read(folders.user / "uzanto.dic"), "EMPTY");
  EXPECT_TRUE(t.created);
  EXPECT_TRUE(t.shipped.empty());

  // A name of no folder and no default: the current folder's file.
  ASSERT_TRUE(PrepareDictionaryForEdit("mine", folders, "EMPTY", t, error));
  // Unlike "uzanto", this name is neither created nor placed in the user folder.
  EXPECT_EQ(t.path, "mine.dic");
  EXPECT_FALSE(fs::exists(folders.user / "mine.dic"));
  const std::string path = (root / "w").string();
  ASSERT_TRUE(PrepareDictionaryForEdit(path, folders, "EMPTY", t, error));
  EXPECT_EQ(t.path, path + ".dic");
  // A path is used as given with ".dic" added, and nothing is created for it.
  EXPECT_FALSE(t.created);
}

TEST_F(DictionaryLocationsTest, AnUnusableUserFolderIsReported) {
  Write(folders.program / "engj95.dic", "shipped");
  Write(root / "file", "not a folder");
  // The user folder would have to be made under a regular file, which cannot succeed.
  folders.user = root / "file" / "kotobi";
  EditTarget t;
  std::string error;
  EXPECT_FALSE(PrepareDictionaryForEdit("engj95", folders, "", t, error));
  // The error names the file that stands in the way.
  EXPECT_NE(error.find((root / "file").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace kotobi
