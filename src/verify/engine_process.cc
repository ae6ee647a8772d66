/*
 * Looks a program up through the process runner and adds an install hint to the message when that
 * fails.
 */
#include "verify/engine_process.h"

namespace zolv {

Status find_program(ProcessRunner& processes, const std::string& program, std::string* path) {
  Status found = processes.FindProgram(program, path);
  if (found.ok()) return found;
  return Status::Error(found.message() +
                       "; the full-wave check needs openEMS (Debian package openems)");
}

}  // namespace zolv
