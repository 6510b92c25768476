#include "frame/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace kotobi {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kotobi-file-io-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::string out, error;
    EXPECT_TRUE(ReadWholeFile(path, out, error)) << path << ": " << error;
    return out;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

TEST_F(FileIoTest, ReadWholeFileReadsRegularFilesAndExplainsFailures) {
  std::string big(200000, 'x');
  big[150000] = '\0';  // binary content comes through unchanged
  Put(Path("big"), big);
  Put(Path("empty"), "");
  fs::create_directory(Path("folder"));
  struct Case {
    const char* name;
    size_t limit;
    bool ok;
    std::string want;  // contents, or a part of the error text
  };
  const Case cases[] = {
      {"big", std::string::npos, true, big},
      {"big", 1000, true, big.substr(0, 1000)},
      {"empty", std::string::npos, true, ""},
      {"missing", std::string::npos, false, "No such file"},
      {"folder", std::string::npos, false, "folder"},
  };
  for (const Case& c : cases) {
    std::string out = "stale", error;
    const bool ok = ReadWholeFile(Path(c.name), out, error, c.limit);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out, c.want) << c.name;
    } else {
      EXPECT_TRUE(out.empty()) << c.name;
      EXPECT_NE(error.find(c.want), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST_F(FileIoTest, WriteReplacesTheFileKeepsItsModeAndLeavesNoTemporaryFile) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("new"), "first", error)) << error;
  EXPECT_EQ(Get(Path("new")), "first");
  struct stat st {};
  ASSERT_EQ(::stat(Path("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  ::chmod(Path("new").c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(Path("new"), std::string(100000, 'y'), error)) << error;
  EXPECT_EQ(Get(Path("new")), std::string(100000, 'y'));
  ASSERT_EQ(::stat(Path("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Names(), std::set<std::string>{"new"});
}

// A link planted at the name is replaced; the file it points to is untouched.
TEST_F(FileIoTest, WriteReplacesALinkInsteadOfFollowingIt) {
  Put(Path("target"), "precious");
  fs::create_symlink(Path("target"), Path("link"));
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("link"), "new", error)) << error;
  EXPECT_EQ(Get(Path("target")), "precious");
  EXPECT_FALSE(fs::is_symlink(Path("link")));
  EXPECT_EQ(Get(Path("link")), "new");
}

// A path that is a pipe, a device or a folder is never replaced by a
// regular file: `kotobi translate --ej /dev/null` run as root replaced
// /dev/null itself. A pipe stands in for the device here.
TEST_F(FileIoTest, WriteRefusesToReplaceAPipeDeviceOrFolder) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
  fs::create_directories(Path("folder"));
  const struct {
    const char* name;
    const char* reason;
    fs::file_type kind;
  } cases[] = {
      {"pipe", "not a regular file", fs::file_type::fifo},
      {"folder", "it is a folder", fs::file_type::directory},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path(c.name), "new", error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(Path(c.name)).type(), c.kind) << c.name;
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"folder", "pipe"}));  // no temporary file left
}

// Whatever step fails, the old file stays byte for byte, the reason is the
// system's, and no temporary file is left.
TEST_F(FileIoTest, AFailingStepLeavesTheOldFile) {
  Put(Path("file"), "old contents");
  const std::string bytes(10000, 'n');
  int failAt = 1;
  for (;; ++failAt) {
    int steps = 0;
    AtomicWriteOptions options;
    options.blockSize = 4096;
    options.step = [&](const char* step) {
      ++steps;
      return steps != failAt || std::string(step) == "sync-folder";
    };
    std::string error;
    if (WriteFileAtomically(Path("file"), bytes, error, options)) break;
    EXPECT_EQ(Get(Path("file")), "old contents") << failAt;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(Names(), std::set<std::string>{"file"}) << failAt;
    ASSERT_LT(failAt, 20);
  }
  // Three blocks, the flush and the rename can each fail.
  EXPECT_EQ(failAt, 6);
  EXPECT_EQ(Get(Path("file")), bytes);
}

TEST_F(FileIoTest, WriteIntoAMissingFolderFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("no-such-folder/file"), "x", error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace kotobi
