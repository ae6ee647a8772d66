#include "base/disk_env.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace zolv {
namespace {

class DiskEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zolv_disk_env_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { EXPECT_TRUE(env_.RemoveFolder(dir_).ok()); }
  std::set<std::string> Entries(const std::string& sub = "") const {
    std::set<std::string> names;
    if (DIR* d = opendir((dir_ + sub).c_str())) {
      while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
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
  mode_t Mode(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(lstat((dir_ + "/" + name).c_str(), &st), 0) << name;
    return st.st_mode;
  }
  Env& env_ = disk_env();
  std::string dir_;
};

TEST_F(DiskEnvTest, OutputReplacesAFileWholeKeepingItsModeAndLeavesNothingElse) {
  const std::string path = dir_ + "/horns.json";
  ASSERT_TRUE(env_.WriteOutput(path, "a longer first content\n").ok());
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(env_.WriteOutput(path, "{}\n").ok());
  EXPECT_EQ(Read("horns.json"), "{}\n");
  EXPECT_EQ(Mode("horns.json") & 07777, 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{"horns.json"});
}

TEST_F(DiskEnvTest, AFailedOutputNamesTheFileAndLeavesNoFile) {
  const std::string path = dir_ + "/missing/horns.json";
  const Status s = env_.WriteOutput(path, "{}\n");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find(path), std::string::npos);
  ASSERT_EQ(mkdir((dir_ + "/taken").c_str(), 0755), 0);
  EXPECT_FALSE(env_.WriteOutput(dir_ + "/taken", "{}\n").ok());
  EXPECT_EQ(Entries(), std::set<std::string>{"taken"});
  EXPECT_FALSE(env_.WriteOutput("", "{}\n").ok());
}

// A FIFO is written into, as the shell's > would: its reader gets the bytes
// and the FIFO stays.
TEST_F(DiskEnvTest, OutputIntoAFifoReachesItsReader) {
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened before the writer so the writer finds a reader; read until the
  // writer closes, or give up after a while.
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  std::string received;
  std::thread reader([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool writer_seen = false;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[65536];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) {
        received.append(buf, static_cast<std::size_t>(n));
        writer_seen = true;
      } else if (n == 0 && writer_seen) {
        break;
      }
    }
    close(fd);
  });
  // More than a pipe holds, so the writer must wait for the reader.
  const std::string bytes(300000, 'x');
  const Status s = env_.WriteOutput(fifo, bytes);
  reader.join();
  EXPECT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(S_ISFIFO(Mode("pipe")));
  EXPECT_EQ(Entries(), std::set<std::string>{"pipe"});
}

// A device is written into and stays a device. As root the old way replaced
// it by a regular file, so root's case writes to a null device of its own.
TEST_F(DiskEnvTest, OutputToANullDeviceLeavesTheDevice) {
  std::string device = "/dev/null";
  if (geteuid() == 0) {
    device = dir_ + "/null";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "no device node can be made here";
    }
  }
  const Status s = env_.WriteOutput(device, "{}\n");
  EXPECT_TRUE(s.ok()) << s.message();
  struct stat st {};
  ASSERT_EQ(stat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  if (geteuid() == 0) {
    EXPECT_EQ(Entries(), std::set<std::string>{"null"});
  }
}

// A link is followed: its target is written (replaced the usual way) and the
// link stays a link, also when it points at a file still to be made.
TEST_F(DiskEnvTest, OutputThroughASymbolicLinkWritesItsTarget) {
  ASSERT_EQ(mkdir((dir_ + "/real").c_str(), 0755), 0);
  ASSERT_EQ(symlink("real/drawing.svg", (dir_ + "/new.svg").c_str()), 0);
  ASSERT_TRUE(env_.WriteOutput(dir_ + "/new.svg", "first").ok());
  EXPECT_EQ(Read("real/drawing.svg"), "first");
  ASSERT_EQ(symlink((dir_ + "/new.svg").c_str(), (dir_ + "/chain.svg").c_str()), 0);
  ASSERT_TRUE(env_.WriteOutput(dir_ + "/chain.svg", "second").ok());
  EXPECT_EQ(Read("real/drawing.svg"), "second");
  EXPECT_TRUE(S_ISLNK(Mode("new.svg")));
  EXPECT_TRUE(S_ISLNK(Mode("chain.svg")));
  EXPECT_EQ(Entries(), (std::set<std::string>{"chain.svg", "new.svg", "real"}));
  EXPECT_EQ(Entries("/real"), std::set<std::string>{"drawing.svg"});
  ASSERT_EQ(symlink("loop", (dir_ + "/loop").c_str()), 0);
  EXPECT_FALSE(env_.WriteOutput(dir_ + "/loop", "x").ok());
}

// No temporary file can be made beside a writable file in a read-only
// folder: the file is written in place. Root writes anywhere, so root's case
// runs as nobody in a child process.
TEST_F(DiskEnvTest, AWritableFileInAReadOnlyFolderIsWritten) {
  const std::string folder = dir_ + "/locked";
  const std::string path = folder + "/model.stl";
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::ofstream(path) << "old content, longer than the new\n";
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const auto write = [&] {
    const Status s = env_.WriteOutput(path, "solid\n");
    if (!s.ok()) std::fprintf(stderr, "%s\n", s.message().c_str());
    return s.ok();
  };
  if (geteuid() == 0) {
    const pid_t pid = fork();
    if (pid == 0) {
      const bool nobody = setgid(65534) == 0 && setuid(65534) == 0;
      _exit(nobody && write() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  } else {
    EXPECT_TRUE(write());
  }
  EXPECT_EQ(Read("locked/model.stl"), "solid\n");
  EXPECT_EQ(Entries("/locked"), std::set<std::string>{"model.stl"});
  // A new file there cannot be made at all.
  chmod(folder.c_str(), 0755);
}

// A stop signal while a large output is being written ends the process as
// the signal would, and takes the half-written temporary file with it. The
// writer is a child process, caught mid-write with SIGSTOP.
TEST_F(DiskEnvTest, AStopSignalWhileWritingRemovesTheTemporaryFile) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    const std::string path = dir_ + "/big.stl";
    bool caught = false;
    for (std::size_t size = std::size_t{32} << 20; !caught && size <= (std::size_t{2} << 30);
         size *= 2) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        const rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would dump one
        const std::string bytes(size, 'x');
        _exit(env_.WriteOutput(path, bytes).ok() ? 0 : 1);
      }
      // Wait for the temporary file, then freeze the writer and look again.
      int status = 0;
      bool stopped = false, reaped = false;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!stopped && std::chrono::steady_clock::now() < deadline) {
        const std::set<std::string> names = Entries();
        if (names.count("big.stl") != 0) break;  // written before it was caught
        if (names.size() == 1 && names.begin()->rfind(".big.stl.", 0) == 0) {
          kill(pid, SIGSTOP);
          ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
          stopped = WIFSTOPPED(status);
          reaped = !stopped;
          caught = stopped && Entries() == names;
        }
      }
      if (caught) kill(pid, sig);
      if (!reaped) {
        kill(pid, SIGCONT);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
      }
      if (caught) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " " << status;
        EXPECT_TRUE(Entries().empty()) << sig << ": " << *Entries().begin();
      }
      std::remove(path.c_str());
    }
    EXPECT_TRUE(caught) << "the writer was never caught mid-write";
  }
}

// Only a regular file is read, and only up to the cap: a FIFO without a
// writer is refused at once rather than waited on, a device or a larger file
// (sparse, so it costs no disk) without reading it whole.
TEST_F(DiskEnvTest, ReadsOnlyRegularFilesUpToTheCap) {
  ASSERT_EQ(mkfifo((dir_ + "/fifo").c_str(), 0600), 0);
  const std::string sparse = dir_ + "/sparse";
  {
    const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kMaxReadBytes) + 1), 0);
    close(fd);
  }
  std::ofstream(dir_ + "/plain") << "text\n";
  const struct {
    std::string path;
    const char* says;  // empty: read
  } cases[] = {
      {dir_ + "/plain", ""},
      {dir_ + "/fifo", ": not a regular file"},
      {"/dev/zero", ": not a regular file"},
      {dir_, ": not a regular file"},
      {sparse, ": larger than the 256 MiB a file may have here"},
      {dir_ + "/none", ": No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string bytes = "old";
    const Status s = env_.ReadFile(c.path, &bytes);
    if (*c.says == '\0') {
      EXPECT_TRUE(s.ok()) << s.message();
      EXPECT_EQ(bytes, "text\n");
      continue;
    }
    EXPECT_FALSE(s.ok()) << c.path;
    EXPECT_EQ(s.message(), "cannot read " + c.path + c.says);
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

// A folder's lock: one exclusive holder, or any number of shared ones; the
// refused one learns who holds it, and the lock goes with its holder.
TEST_F(DiskEnvTest, AFolderLockRefusesOthersNamingItsHolder) {
  std::unique_ptr<FolderLock> first, second, third;
  ASSERT_TRUE(env_.LockFolder(dir_, "zolv sweep --run p.json", false, &first).ok());
  const std::string said =
      dir_ + " is in use by zolv sweep --run p.json (process " + std::to_string(getpid()) + ")";
  for (bool shared : {false, true}) {
    const Status refused = env_.LockFolder(dir_, "zolv verify", shared, &second);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message().rfind(said, 0), 0u) << refused.message();
    EXPECT_EQ(second, nullptr);
  }
  first.reset();
  ASSERT_TRUE(env_.LockFolder(dir_, "task 1", true, &first).ok());
  ASSERT_TRUE(env_.LockFolder(dir_, "task 2", true, &second).ok());
  EXPECT_FALSE(env_.LockFolder(dir_, "zolv sweep --run p.json", false, &third).ok());
  first.reset();
  second.reset();
  EXPECT_TRUE(env_.LockFolder(dir_, "zolv sweep --run p.json", false, &third).ok());
  EXPECT_FALSE(env_.LockFolder(dir_ + "/none", "x", false, &first).ok());
}

TEST_F(DiskEnvTest, FoldersAreMadeListedAndRemovedWhole) {
  std::string temp;
  ASSERT_TRUE(env_.MakeTempFolder("zolv-env-test-", &temp).ok());
  EXPECT_NE(temp.find("/zolv-env-test-"), std::string::npos);
  ASSERT_TRUE(env_.MakeFolder(temp + "/a/b").ok());
  ASSERT_TRUE(env_.MakeFolder(temp + "/a/b").ok());
  ASSERT_TRUE(write_file(env_, temp + "/a/b/log", "line\n").ok());
  ASSERT_TRUE(write_file(env_, temp + "/x.xml", "<x/>").ok());
  EXPECT_FALSE(env_.MakeFolder(temp + "/x.xml").ok());
  std::string text;
  ASSERT_TRUE(env_.ReadFile(temp + "/a/b/log", &text).ok());
  EXPECT_EQ(text, "line\n");
  std::vector<std::string> names;
  ASSERT_TRUE(env_.ListFolder(temp, &names).ok());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{"a", "x.xml"}));
  ASSERT_TRUE(env_.RemoveFile(temp + "/x.xml").ok());
  const Status missing = env_.ReadFile(temp + "/x.xml", &text);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find(temp + "/x.xml"), std::string::npos);
  // A link inside goes, never what it points at.
  ASSERT_EQ(symlink(dir_.c_str(), (temp + "/a/outside").c_str()), 0);
  ASSERT_TRUE(env_.RemoveFolder(temp).ok());
  EXPECT_NE(access(temp.c_str(), F_OK), 0);
  EXPECT_EQ(access(dir_.c_str(), F_OK), 0);
  EXPECT_TRUE(env_.RemoveFolder(temp).ok());
  std::uint64_t memory = 0;
  ASSERT_TRUE(env_.AvailableMemory(&memory).ok());
  EXPECT_GT(memory, 0u);
}

// The engine's threads follow these processors: taskset's mask and a Slurm
// task's count narrow them, a count that is no number or is larger does not.
TEST(DiskEnvCpus, UsableCpusFollowTheAffinityAndASlurmTask) {
  Env& env = disk_env();
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int mask = CPU_COUNT(&all);
  ASSERT_EQ(unsetenv("SLURM_CPUS_PER_TASK"), 0);
  EXPECT_EQ(env.UsableCpus(), mask);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(env.UsableCpus(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  struct Case {
    const char* slurm;
    int cpus;
  };
  const Case cases[] = {{"1", 1}, {"0", mask}, {"2x", mask}, {"", mask}, {"100000", mask}};
  for (const Case& c : cases) {
    ASSERT_EQ(setenv("SLURM_CPUS_PER_TASK", c.slurm, 1), 0);
    EXPECT_EQ(env.UsableCpus(), c.cpus) << c.slurm;
  }
  ASSERT_EQ(unsetenv("SLURM_CPUS_PER_TASK"), 0);
}

}  // namespace
}  // namespace zolv
