#include "dictionary/dictionary_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dictionary/dictionary_update.h"
#include "frame/file_io.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::FixtureImage;
using testing::SilentSink;
using testing::U16;
using testing::U8;

const char* const kSource =
    "apple\tりんご10\n"
    "book\t本10\n"
    "box\t箱10\n"
    "cat\t猫12\n"
    "zebra\tしまうま12\n";

// The alternatives of one headword, joined by "/".
std::string Find(DictionaryFiles& files, const std::string& word) {
  std::string out;
  files.StartSearch(0, U16(word));
  u16 key, alternative;
  while (files.NextAlternative(0, key, alternative) == 1) out += (out.empty() ? "" : "/") + U8(alternative);
  return out;
}

class DictionaryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kotobi-dict-store-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "test.dic").string();
    Write(FixtureImage(kSource));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Replaces the file whole, as every writer of the system does.
  void Write(const std::string& image) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path_, image, error)) << error;
  }

  std::filesystem::path dir_;
  std::string path_;
  SilentSink sink_;
  std::shared_ptr<DictionaryStore> store_ = std::make_shared<DictionaryStore>();
};

TEST_F(DictionaryStoreTest, SessionsShareOneImageOfAFileAndTheRecordsItDecoded) {
  DictionaryFiles a(sink_), b(sink_);
  a.UseStore(store_);
  b.UseStore(store_);
  ASSERT_EQ(a.OpenDictionaryFile(0, U16(path_)), 0);
  // A path without ".dic" names the same file.
  ASSERT_EQ(b.OpenDictionaryFile(1, U16((dir_ / "test").string())), 0);
  EXPECT_EQ(a.Slot(0)->file.get(), b.Slot(1)->file.get());
  EXPECT_EQ(store_->FilesRead(), 1);
  EXPECT_EQ(Find(a, "book"), "本10");
  const int decoded = a.Slot(0)->file->DecodedRecords();
  EXPECT_GT(decoded, 0);
  // The other session's search finds the records already decoded.
  b.StartSearch(1, u"book");
  u16 entry;
  EXPECT_EQ(b.NextMatch(1, entry), 1);
  EXPECT_EQ(U8(entry), "book\t本10");
  EXPECT_EQ(a.Slot(0)->file->DecodedRecords(), decoded);
  // Reopening an unchanged file reads nothing.
  ASSERT_EQ(a.OpenDictionaryFile(0, U16(path_)), 0);
  EXPECT_EQ(store_->FilesRead(), 1);
}

TEST_F(DictionaryStoreTest, AnEditReachesNewSessionsAndLeavesRunningOnesOnTheOldFile) {
  DictionaryFiles running(sink_);
  running.UseStore(store_);
  ASSERT_EQ(running.OpenDictionaryFile(0, U16(path_)), 0);
  ASSERT_EQ(Find(running, "book"), "本10");

  // The edit goes through the update, with its own session on the store.
  DictionaryFiles editing(sink_);
  editing.UseStore(store_);
  ASSERT_EQ(editing.OpenDictionaryFile(0, U16(path_)), 0);
  DictionaryEditor editor(editing, sink_);
  std::string error;
  ASSERT_TRUE(editor.OpenHistory(U16(path_), error)) << error;
  u16 old;
  ASSERT_EQ(editor.FetchForEdit(u"book", old), 1);
  ASSERT_EQ(editor.StoreEdit(u"book", u"書物10"), 1);
  EXPECT_EQ(Find(editing, "book"), "書物10");  // the update reopened its slot

  // The running session reads the file it opened, whole and unchanged.
  EXPECT_EQ(Find(running, "book"), "本10");
  EXPECT_EQ(Find(running, "zebra"), "しまうま12");
  // A session opened now gets the new file, and so does a reopening.
  DictionaryFiles later(sink_);
  later.UseStore(store_);
  ASSERT_EQ(later.OpenDictionaryFile(0, U16(path_)), 0);
  EXPECT_EQ(Find(later, "book"), "書物10");
  EXPECT_EQ(later.Slot(0)->file.get(), editing.Slot(0)->file.get());
  ASSERT_EQ(running.OpenDictionaryFile(0, U16(path_)), 0);
  EXPECT_EQ(Find(running, "book"), "書物10");
}

TEST_F(DictionaryStoreTest, FilesThatCannotBeReadFailWithTheReasonAndNothingStaleIsKept) {
  DictionaryFiles files(sink_);
  files.UseStore(store_);
  ASSERT_EQ(files.OpenDictionaryFile(0, U16(path_)), 0);

  std::filesystem::remove(path_);
  DictionaryFiles other(sink_);
  other.UseStore(store_);
  EXPECT_EQ(other.OpenDictionaryFile(0, U16(path_)), -1);
  EXPECT_EQ(other.OpenError(), "No such file or directory");
  EXPECT_EQ(Find(files, "cat"), "猫12");  // the open session keeps its image

  // A damaged file in its place is read, and refused for its index.
  std::string damaged = FixtureImage(kSource);
  WriteInt16(damaged, 118, 1234);  // I[60]
  Write(damaged);
  EXPECT_EQ(other.OpenDictionaryFile(0, U16(path_)), -2);
  EXPECT_NE(other.OpenError().find("I[60] is 1234"), std::string::npos) << other.OpenError();
  // A folder is not a dictionary.
  std::filesystem::create_directory(dir_ / "folder.dic");
  EXPECT_EQ(other.OpenDictionaryFile(0, U16((dir_ / "folder.dic").string())), -1);
  EXPECT_EQ(other.OpenError(), "it is a folder");
}

// Several threads search one shared image at once, each with its own
// session, and every one finds exactly what a lone session finds.
TEST_F(DictionaryStoreTest, ThreadsSearchOneImageAtOnce) {
  std::string source;
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "w" + std::to_string(100000 + i * 7);
    words.push_back(word);
    source += word + "\t語" + std::to_string(i) + "10\n";
  }
  Write(FixtureImage(source));
  constexpr int kThreads = 4;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      SilentSink sink;
      DictionaryFiles files(sink);
      files.UseStore(store_);
      if (files.OpenDictionaryFile(0, U16(path_)) != 0) {
        ++wrong;
        return;
      }
      // Each thread walks the words in its own order.
      for (size_t n = 0; n < words.size(); ++n) {
        const size_t i = (n * 7919 + static_cast<size_t>(t) * 997) % words.size();
        if (Find(files, words[i]) != "語" + std::to_string(i) + "10") ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(store_->FilesRead(), 1);
}

}  // namespace
}  // namespace kotobi
