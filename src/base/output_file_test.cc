/*
 * Runs write_output_file against a real temporary folder and checks both the resulting content and
 * the folder's full listing. Each test gets its own folder, which is emptied and removed
 * afterwards.
 */
#include "base/output_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zolv {
namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X characters of this array, so it cannot be a string literal.
    char name[] = "/tmp/zolv_output_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    // unlink does not remove folders, so a test that creates one has to remove it itself.
    for (const std::string& n : Entries()) unlink((dir_ + "/" + n).c_str());
    rmdir(dir_.c_str());
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        // Other names starting with a dot are kept, so a leftover temporary file shows up in the
        // listing.
        if (n != "." && n != "..") names.insert(n);
      }
      closedir(d);
    }
    return names;
  }
  std::string Read(const std::string& name) const {
    std::ifstream f(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(OutputFileTest, ReplacesTheFileWholeAndLeavesNothingElse) {
  const std::string path = dir_ + "/horns.json";
  // The first content is longer than the second, so overwriting in place without truncating would
  // leave a visible tail.
  ASSERT_TRUE(write_output_file(path, "a longer first content\n").ok());
  ASSERT_TRUE(write_output_file(path, "{}\n").ok());
  EXPECT_EQ(Read("horns.json"), "{}\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"horns.json"});
}

TEST_F(OutputFileTest, AFailureNamesTheFileAndLeavesNoFile) {
  // The parent folder does not exist, so creating the temporary file already fails.
  const std::string path = dir_ + "/missing/horns.json";
  const Status s = write_output_file(path, "{}\n");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find(path), std::string::npos);
  // A folder in the place of the file: the rename fails after the write.
  ASSERT_EQ(mkdir((dir_ + "/taken").c_str(), 0755), 0);
  const std::string blocked = dir_ + "/taken";
  EXPECT_FALSE(write_output_file(blocked, "{}\n").ok());
  // Only the folder is left: the temporary file was deleted after the failed rename.
  EXPECT_EQ(Entries(), std::set<std::string>{"taken"});
  rmdir(blocked.c_str());
}

}  // namespace
}  // namespace zolv
