// A HornShell as an ISO 10303-21 (STEP AP214) file of one closed solid, made
// with OpenCASCADE: the outer walls lofted through the outer rings, the
// flange (plain or standard, with its holes) joined to them, and the cavity
// lofted through the inner rings cut out; lengths in mm. OpenCASCADE comes as
// shared libraries only, so this library is linked by the zolv-step helper
// program (see zolv_step_main.cc) and the tests, never by the static `zolv`.
#ifndef ZOLV_STEP_STEP_FILE_H_
#define ZOLV_STEP_STEP_FILE_H_

#include <string>

#include "base/status.h"
#include "geometry/horn_shell.h"

class TopoDS_Shape;

namespace zolv {

// The solid of `shell`.
Status step_solid(const HornShell& shell, TopoDS_Shape* solid);

// The one solid of `shape` into `solid`; an error when it holds another
// number of them.
Status only_solid(const TopoDS_Shape& shape, TopoDS_Shape* solid);

// Writes the solid of `shell` to `path`; `description` goes into the file's
// header.
Status write_step_file(const HornShell& shell, const std::string& description,
                       const std::string& path);

// Writes any one solid as write_step_file does.
Status write_step_solid(const TopoDS_Shape& solid, const std::string& description,
                        const std::string& path);

}  // namespace zolv

#endif  // ZOLV_STEP_STEP_FILE_H_
