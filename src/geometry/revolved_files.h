// A RevolvedShell as a solid model: its section turned about z in
// kRevolvedSegments wedges as a binary STL (stl_file.h's format), and as an
// OpenSCAD script that turns the same section polygon with rotate_extrude.
#ifndef ZOLV_GEOMETRY_REVOLVED_FILES_H_
#define ZOLV_GEOMETRY_REVOLVED_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "geometry/revolved_shell.h"

namespace zolv {

// The wedges' corners lie on the true surface, the first on +x.
std::string revolved_stl_file(const RevolvedShell& shell, std::string_view header);

// `comment` lines (separated by '\n') head the script as // comments.
std::string revolved_scad_file(const RevolvedShell& shell, std::string_view comment);

// A section as text, as zolv passes it to the STEP helper: a line "r z" a
// point, each number as it reads back to the same double.
std::string section_text(const std::vector<SectionPoint>& section);
// Fails on a line that is not two finite numbers, or on fewer than 3 points.
Status read_section_text(std::string_view text, std::vector<SectionPoint>* section);

}  // namespace zolv

#endif  // ZOLV_GEOMETRY_REVOLVED_FILES_H_
