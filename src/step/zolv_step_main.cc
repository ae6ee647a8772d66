// zolv-step: the STEP writer that `zolv model --format step` runs as a
// process, so that `zolv` itself stays one static program and starts without
// loading OpenCASCADE. It takes the horn as `zolv model` computed it (the
// geometry's floats, the wall and the flange) and builds the same HornShell:
//
//   zolv-step OUTPUT A B APERTURE_H APERTURE_E FLARE GUIDE WALL FLANGE DESCRIPTION
//
// OUTPUT `-` writes the file to the standard output. Lengths of the geometry in cm as in
// HornGeometry, the wall in mm; FLANGE is `none`, `plate,MARGIN,THICKNESS` (mm) or the name of a
// flange of the table. A horn of revolution comes as its section on the standard input
// (revolved_files.h's section_text):
//
//   zolv-step OUTPUT revolve DESCRIPTION
//
// Exit status 0 when the file is written; else 1 (2 for wrong arguments) with the message on the
// error stream.
#include <unistd.h>

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include "geometry/flanges.h"
#include "geometry/horn_shell.h"
#include "geometry/revolved_files.h"
#include "step/revolved_step.h"
#include "step/step_file.h"

// Under LeakSanitizer: OpenCASCADE keeps some of its allocations to the end
// of the process, in its own libraries; they are not this program's leaks.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime calls it by this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libTK\n"; }

namespace {

bool read_float(const char* text, float* v) {
  char* end = nullptr;
  *v = std::strtof(text, &end);
  return end != text && *end == '\0';
}

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "zolv-step: %s\n", message.c_str());
  return status;
}

// Writes the file to `output`, or through a file of its own to the standard
// output for `-` (the writer wants a path).
int write_output(const std::string& output,
                 const std::function<zolv::Status(const std::string&)>& write) {
  if (output != "-") {
    const zolv::Status s = write(output);
    return s.ok() ? 0 : fail(s.message(), 1);
  }
  char path[] = "/tmp/zolv-step-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return fail("cannot make a temporary file", 1);
  close(fd);
  zolv::Status s = write(path);
  if (s.ok()) {
    std::ifstream in(path, std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!in || !std::cout) s = zolv::Status::Error("cannot copy the STEP file to the output");
  }
  std::remove(path);
  return s.ok() ? 0 : fail(s.message(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[2]) == "revolve") {
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    std::vector<zolv::SectionPoint> section;
    const zolv::Status read = zolv::read_section_text(text, &section);
    if (!read.ok()) return fail(read.message(), 2);
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    const std::string description = argv[3];
    return write_output(argv[1], [&](const std::string& path) {
      return zolv::write_revolved_step_file(section, description, path);
    });
  }
  if (argc != 11) {
    return fail(
        "usage: zolv-step OUTPUT A B APERTURE_H APERTURE_E FLARE GUIDE WALL FLANGE "
        "DESCRIPTION",
        2);
  }
  zolv::HornGeometry g;
  zolv::ShellOptions o;
  float* fields[] = {&g.a,   &g.b, &g.aperture_h, &g.aperture_e, &g.flare_length, &g.guide_length,
                     &o.wall};
  for (int i = 0; i < 7; ++i) {
    if (!read_float(argv[2 + i], fields[i]))
      return fail(std::string("not a number: ") + argv[2 + i], 2);
  }
  const std::string flange = argv[9];
  if (flange.rfind("plate,", 0) == 0) {
    const std::size_t comma = flange.find(',', 6);
    if (comma == std::string::npos ||
        !read_float(flange.substr(6, comma - 6).c_str(), &o.flange_margin) ||
        !read_float(flange.substr(comma + 1).c_str(), &o.flange_thickness)) {
      return fail("plate,MARGIN,THICKNESS wanted: " + flange, 2);
    }
    o.flange = true;
  } else if (flange != "none") {
    o.standard = zolv::find_flange(flange);
    if (o.standard == nullptr) return fail("no flange " + flange, 2);
  }
  // OpenCASCADE's transfer statistics would mix with the file.
  Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
  zolv::HornShell shell;
  zolv::Status s = zolv::make_horn_shell(g, o, &shell);
  if (!s.ok()) return fail(s.message(), s.is_usage() ? 2 : 1);
  const std::string description = argv[10];
  return write_output(argv[1], [&](const std::string& path) {
    return zolv::write_step_file(shell, description, path);
  });
}
