#include "verify/work_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_env.h"

namespace zolv {
namespace {

TEST(WorkFolder, ATemporaryFolderGoesWithEverythingInIt) {
  MemoryEnv env;
  std::string path;
  {
    WorkFolder folder(env);
    ASSERT_TRUE(folder.Open("").ok());
    path = folder.path();
    EXPECT_FALSE(folder.kept());
    ASSERT_TRUE(write_file(env, path + "/horn.xml", "<openEMS/>").ok());
  }
  EXPECT_FALSE(env.folder_exists(path));
  EXPECT_TRUE(env.file_paths().empty());
}

// DIR is kept: new, empty, or cleared of an earlier run's files so that no
// old result can pass for this run's; anything else in it stops the run
// before a file is touched.
TEST(WorkFolder, AKeptFolderHoldsNothingButThisRun) {
  struct Case {
    std::vector<std::string> there;  // in DIR before the run; a folder ends in '/'
    const char* refused_for;         // empty when DIR may be used
  };
  const Case cases[] = {
      {{}, ""},
      {{"horn.xml", "cuts.xml", "sphere.xml", "openEMS.log", "nf2ff_cuts.log", "nf2ff_sphere.log",
        "cuts.h5", "sphere.h5", "port_ut_0", "port_it_0", "et", "ht", "nf2ff_E_xn.h5",
        "nf2ff_H_yp.h5", "nf2ff_E_zp.h5"},
       ""},
      {{"horn.xml", "notes.txt"}, "notes.txt"},
      {{"nf2ff_E_xq.h5"}, "nf2ff_E_xq.h5"},
      {{"port_ut_0.bak"}, "port_ut_0.bak"},
      {{"results/"}, "results"},
  };
  for (const Case& c : cases) {
    MemoryEnv env;
    ASSERT_TRUE(env.MakeFolder("runs/keep").ok());
    for (const std::string& name : c.there) {
      if (name.back() == '/') {
        ASSERT_TRUE(env.MakeFolder("runs/keep/" + name.substr(0, name.size() - 1)).ok());
      } else {
        ASSERT_TRUE(write_file(env, "runs/keep/" + name, "old").ok());
      }
    }
    const std::vector<std::string> before = env.file_paths();
    {
      WorkFolder folder(env);
      const Status s = folder.Open("runs/keep");
      EXPECT_EQ(s.ok(), *c.refused_for == '\0') << c.refused_for;
      if (s.ok()) {
        EXPECT_TRUE(folder.kept());
        EXPECT_EQ(folder.path(), "runs/keep");
        EXPECT_TRUE(env.file_paths().empty());
      } else {
        EXPECT_NE(s.message().find("--keep runs/keep"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.refused_for), std::string::npos) << s.message();
        EXPECT_EQ(env.file_paths(), before);
      }
    }
    EXPECT_TRUE(env.folder_exists("runs/keep"));
  }
  // A new DIR is made, its parents too.
  MemoryEnv env;
  WorkFolder folder(env);
  ASSERT_TRUE(folder.Open("a/b/c").ok());
  EXPECT_TRUE(env.folder_exists("a/b/c"));
}

}  // namespace
}  // namespace zolv
