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
    if (!gone_) --*live_;
    gone_ = true;
  }

  std::shared_ptr<int> live_;
  bool gone_ = false;
};

}  // namespace

Status MemoryEnv::CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) {
  if (failing_.count(name) != 0) return Status::Error("cannot create " + name);
  auto data = std::make_shared<std::string>();
  files_[name] = data;
  *file = std::make_unique<MemoryFile>(data, std::make_shared<std::size_t>(0));
  return Status();
}

Status MemoryEnv::CreateScratch(std::unique_ptr<ScratchFile>* file) {
  last_scratch_ = std::make_shared<std::string>();
  *file = std::make_unique<MemoryScratch>(last_scratch_, scratch_read_, live_scratch_);
  return Status();
}

}  // namespace zolv
