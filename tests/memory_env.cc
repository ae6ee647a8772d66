/*
 * Keeps file contents in shared strings: the environment's map and the writer it hands out point
 * to the same string, so what a writer appends is readable at once and outlives the writer.
 * Folders are a plain set of paths, and a file can be created only where its folder is already in
 * that set or its path names none. Scratch files stay out of the map and report through counters
 * shared with the environment. Folder locks work alike: each lock object shares the table of
 * holders and takes itself out of it when destroyed.
 */
#include "memory_env.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace zolv {
namespace {

class MemoryFile : public ScratchFile {
 public:
  MemoryFile(std::shared_ptr<std::string> data, std::shared_ptr<std::size_t> read)
      : data_(std::move(data)), read_(std::move(read)) {}
  Status Append(std::string_view data) override {
    data_->append(data);
    return Status();
  }
  Status Flush() override { return Status(); }
  Status Close() override { return Status(); }
  Status Read(std::uint64_t offset, std::size_t size, std::string* data) override {
    // A read may finish exactly at the end: of 10 bytes, offset 6 with size 4 passes and size 5
    // fails. A refused read leaves the count and the caller's string as they were.
    if (offset + size > data_->size()) return Status::Error("read past the end");
    *read_ += size;
    data->assign(*data_, static_cast<std::size_t>(offset), size);
    return Status();
  }

 private:
  std::shared_ptr<std::string> data_;
  std::shared_ptr<std::size_t> read_;  // bytes read back, shared by the env's scratch files
};

class MemoryScratch : public MemoryFile {
 public:
  MemoryScratch(std::shared_ptr<std::string> data, std::shared_ptr<std::size_t> read,
                std::shared_ptr<int> live)
      : MemoryFile(std::move(data), std::move(read)), live_(std::move(live)) {
    ++*live_;
  }
  ~MemoryScratch() override { Gone(); }
  // A closed scratch file is gone.
  Status Close() override {
    Gone();
    return Status();
  }

 private:
  void Gone() {
    // Close and the destructor both come here, so the flag lets a file that is closed and then
    // destroyed lower the live count once.
    if (!gone_) --*live_;
    gone_ = true;
  }

  std::shared_ptr<int> live_;
  bool gone_ = false;
};

// "/tmp/x1" gives "/tmp", while "/tmp" and a bare "x1" both give an empty string, which callers
// take as the top.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool is_inside(const std::string& path, const std::string& folder) {
  // The length is tested first, which keeps the index below in range and asks for at least one
  // character after the slash. The slash itself keeps "ab/c" out of folder "a".
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

Status MemoryEnv::NeedFolderOf(const std::string& path) const {
  const std::string folder = folder_of(path);
  if (folder.empty() || folders_.count(folder) != 0) return Status();
  return Status::Error("cannot create " + path + ": No such file or directory");
}

Status MemoryEnv::CreateFile(const std::string& path, std::unique_ptr<WritableFile>* file) {
  // Tested before anything changes, so a file already at the path keeps its contents.
  if (failing_.count(path) != 0) return Status::Error("cannot create " + path);
  ZOLV_RETURN_IF_ERROR(NeedFolderOf(path));
  auto data = std::make_shared<std::string>();
  // A new string replaces the old one instead of emptying it, so an earlier writer of this path
  // goes on with its own string, no longer seen through the map.
  files_[path] = data;
  special_.erase(path);
  *file = std::make_unique<MemoryFile>(data, std::make_shared<std::size_t>(0));
  return Status();
}

Status MemoryEnv::CreateScratch(std::unique_ptr<ScratchFile>* file) {
  last_scratch_ = std::make_shared<std::string>();
  *file = std::make_unique<MemoryScratch>(last_scratch_, scratch_read_, live_scratch_);
  return Status();
}

Status MemoryEnv::WriteOutput(const std::string& path, std::string_view bytes) {
  if (failing_.count(path) != 0) {
    return Status::Error("cannot write " + path + ": No space left on device");
  }
  ZOLV_RETURN_IF_ERROR(NeedFolderOf(path));
  files_[path] = std::make_shared<std::string>(bytes);
  special_.erase(path);
  return Status();
}

Status MemoryEnv::ReadFile(const std::string& path, std::string* bytes) {
  const auto file = files_.find(path);
  if (file == files_.end()) {
    return Status::Error("cannot read " + path + ": No such file or directory");
  }
  // A special path has an entry in the file map too, so it passes the lookup and has to be refused
  // here.
  if (special_.count(path) != 0)
    return Status::Error("cannot read " + path + ": not a regular file");
  *bytes = *file->second;
  return Status();
}

namespace {

class MemoryLock : public FolderLock {
 public:
  MemoryLock(std::shared_ptr<std::map<std::string, MemoryEnv::Holders>> locks, std::string folder)
      : locks_(std::move(locks)), folder_(std::move(folder)) {}
  ~MemoryLock() override {
    int& n = (*locks_)[folder_].count;
    // An exclusive -1 becomes 0, and a shared 3 becomes 2. At 0 the entry must go, since
    // LockFolder refuses an exclusive lock wherever it finds one.
    n = n < 0 ? 0 : n - 1;
    if (n == 0) locks_->erase(folder_);
  }

 private:
  std::shared_ptr<std::map<std::string, MemoryEnv::Holders>> locks_;
  std::string folder_;
};

}  // namespace

Status MemoryEnv::LockFolder(const std::string& folder, const std::string& holder, bool shared,
                             std::unique_ptr<FolderLock>* lock) {
  if (folders_.count(folder) == 0) return Status::Error("cannot lock the folder " + folder);
  const auto held = locks_->find(folder);
  // An exclusive holder shuts out everyone; shared holders shut out only a caller who wants the
  // folder exclusively.
  if (held != locks_->end() && (held->second.count < 0 || !shared)) {
    return Status::Error(folder + " is in use by " + held->second.last +
                         "; wait for it to end, or give another folder");
  }
  // The first shared holder makes the count 1, the next 2; an exclusive one is reached only when
  // nobody holds the folder.
  const int count = shared ? (held == locks_->end() ? 0 : held->second.count) + 1 : -1;
  (*locks_)[folder] = {count, holder};
  *lock = std::make_unique<MemoryLock>(locks_, folder);
  return Status();
}

Status MemoryEnv::MakeTempFolder(const std::string& prefix, std::string* path) {
  folders_.insert("/tmp");
  *path = "/tmp/" + prefix + std::to_string(++temp_folders_);
  folders_.insert(*path);
  return Status();
}

Status MemoryEnv::MakeFolder(const std::string& path) {
  if (files_.count(path) != 0) return Status::Error("cannot make the folder " + path);
  // Adds the parents as well: "a/b/c" inserts "a/b/c", "a/b" and "a", then stops at the empty
  // string.
  for (std::string folder = path; !folder.empty(); folder = folder_of(folder)) {
    folders_.insert(folder);
  }
  return Status();
}

Status MemoryEnv::ListFolder(const std::string& path, std::vector<std::string>* names) {
  if (folders_.count(path) == 0) return Status::Error("cannot read the folder " + path);
  names->clear();
  for (const auto& [file, data] : files_) {
    // Comparing the parent exactly lists direct children only: in "a", "a/b" gives "b" and "a/b/c"
    // is passed over.
    if (folder_of(file) == path) names->push_back(file.substr(path.size() + 1));
  }
  for (const std::string& folder : folders_) {
    if (folder_of(folder) == path) names->push_back(folder.substr(path.size() + 1));
  }
  return Status();
}

Status MemoryEnv::RemoveFile(const std::string& path) {
  special_.erase(path);
  if (files_.erase(path) == 0) return Status::Error("cannot remove " + path);
  return Status();
}

Status MemoryEnv::RemoveFolder(const std::string& path) {
  // Takes everything below the folder at any depth; removing a folder that does not exist succeeds
  // and changes nothing.
  std::erase_if(files_, [&](const auto& file) { return is_inside(file.first, path); });
  std::erase_if(special_, [&](const std::string& f) { return is_inside(f, path); });
  std::erase_if(folders_, [&](const std::string& f) { return f == path || is_inside(f, path); });
  return Status();
}

Status MemoryEnv::AvailableMemory(std::uint64_t* bytes) {
  *bytes = memory_;
  return Status();
}

std::vector<std::string> MemoryEnv::file_paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, data] : files_) paths.push_back(path);
  return paths;
}

}  // namespace zolv
