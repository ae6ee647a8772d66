// zolv: design and analysis of smooth-walled pyramidal horns. With no
// argument the interactive dialogue; with a subcommand, that command. The one
// place where the program ends with a failure status.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "base/disk_env.h"
#include "cli/run_command.h"
#include "dialogue/console.h"
#include "dialogue/run_program.h"

namespace {

constexpr char kUsage[] =
    "Usage: zolv\n"
    "       zolv COMMAND [OPTIONS]   (zolv COMMAND --help for its options)\n"
    "Designs smooth-walled pyramidal horns from a wanted edge taper at given H- and\n"
    "E-plane angles, a frequency and an input waveguide, and analyses the horns it\n"
    "designed. With no argument it asks its questions on the console, and the\n"
    "answers may be piped in from a file, one answer a line.\n"
    "Files written in the working directory (replaced if present):\n"
    "  SYNTZLV.TXT  design report\n"
    "  ANALZLV.TXT  analysis report\n"
    "Commands:\n"
    "  design  the designs of a run as a table, CSV or JSON\n"
    "  pattern  the E- and H-plane patterns of one design: CSV, JSON, SVG, cut file\n"
    "  drawing  a dimensioned SVG drawing of one design\n"
    "  model  a solid model of one design: binary STL or OpenSCAD\n"
    "Exit status: 0 after the answer N or a command that succeeded, 1 when an\n"
    "answer, a file or a computation fails, 2 for a wrong argument.\n";

bool is(const char* arg, const char* long_name, const char* short_name) {
  return std::strcmp(arg, long_name) == 0 || std::strcmp(arg, short_name) == 0;
}

int finish_stdout() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && is(argv[1], "--help", "-h")) {
    std::fputs(kUsage, stdout);
    return finish_stdout();
  }
  if (argc == 2 && is(argv[1], "--version", "-V")) {
    std::fputs("zolv " ZOLV_VERSION "\n", stdout);
    return finish_stdout();
  }
  if (argc > 1) {
    zolv::CommandContext context;
    context.out = &std::cout;
    context.err = &std::cerr;
    context.env = &zolv::disk_env();
    const int status = zolv::run_command(argc, argv, context);
    std::cout.flush();
    return status == 0 && !std::cout ? 1 : status;
  }
  std::ios::sync_with_stdio(false);
  zolv::Console console(std::cin, std::cout, isatty(STDIN_FILENO) == 1);
  const zolv::Status status = zolv::run_program(console, zolv::disk_env());
  if (!status.ok()) {
    std::fprintf(stderr, "zolv: %s\n", status.message().c_str());
    return 1;
  }
  return 0;
}
