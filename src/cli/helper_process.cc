#include "cli/helper_process.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace zolv {
namespace {

// Shortest text that reads back as the same float.
std::string exact(float v) {
  char buf[32];
  // Nine significant digits are enough for any 32-bit float to read back unchanged: 0.1f is
  // written as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Beside `self`, the running program, or in the installed layout.
std::string helper_path(const std::string& self, const std::string& name) {
  if (self.empty()) return name;
  std::string dir = self;
  dir.resize(dir.rfind('/') + 1);
  for (const std::string& at : {name, "../libexec/zolv/" + name}) {
    std::string path = dir + at;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return dir + "../libexec/zolv/" + name;
}

}  // namespace

Status run_helper(ProcessRunner& processes, const std::string& name,
                  const std::vector<std::string>& helper_args, std::string_view input,
                  std::string_view signature, std::string* output) {
  std::string self;
  const std::string path = helper_path(processes.OwnProgram(&self).ok() ? self : "", name);
  if (access(path.c_str(), X_OK) != 0) {
    // scripts/start builds zolv alone, for a quick start.
    return Status::Error("the helper program " + path +
                         " is not there (it is built beside zolv: cmake --build --target " + name +
                         " in zolv's build folder)");
  }
  ProcessJob job;
  job.argv = {path};
  job.argv.insert(job.argv.end(), helper_args.begin(), helper_args.end());
  // The helpers read all their input before they write. One that ends
  // without reading it is an error of its own, not a SIGPIPE that ends zolv.
  job.input = input;
  ProcessEnd end;
  output->clear();
  ZOLV_RETURN_IF_ERROR(run_process(processes, job, &end));
  *output = std::move(end.out);
  if (end.ok()) {
    if (output->starts_with(signature)) return Status();
    const std::size_t n = output->size();
    output->clear();
    return Status::Error(name + " ended well but wrote no file of its kind (" + std::to_string(n) +
                         " bytes, not starting with " + std::string(signature) + ")");
  }
  std::string message = end.err;
  while (!message.empty() && message.back() == '\n') message.pop_back();
  // The helper's own name, or the runner's for a helper that could not start.
  for (const std::string& prefix : {name + ": ", std::string("zolv: ")}) {
    if (message.starts_with(prefix)) {
      message.erase(0, prefix.size());
      break;
    }
  }
  if (message.empty()) message = name + " failed";
  return end.killed_by == 0 && end.exit_code == 2 ? Status::Usage(message) : Status::Error(message);
}

Status run_step_writer(ProcessRunner& processes, const HornGeometry& g, const ShellOptions& o,
                       const std::string& description, std::string* bytes) {
  std::string flange = "none";
  if (o.standard != nullptr) {
    flange = std::string(o.standard->name);
  } else if (o.flange) {
    flange = "plate," + exact(o.flange_margin) + "," + exact(o.flange_thickness);
  }
  return run_helper(
      processes, "zolv-step",
      {"-", exact(g.a), exact(g.b), exact(g.aperture_h), exact(g.aperture_e), exact(g.flare_length),
       exact(g.guide_length), exact(o.wall), flange, description},
      "", "ISO-10303-21;", bytes);
}

}  // namespace zolv
