// Output files of the subcommands (-o FILE): written whole to a temporary
// file in the same folder and renamed into place, so a failed run leaves no
// half-written file and never spoils an older one.
#ifndef ZOLV_BASE_OUTPUT_FILE_H_
#define ZOLV_BASE_OUTPUT_FILE_H_

#include <string>
#include <string_view>

#include "base/status.h"

namespace zolv {

// Writes `bytes` to `path`; the error names the file.
Status write_output_file(const std::string& path, std::string_view bytes);

// Where the subcommands' -o files go: the disk, or a test's memory.
class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  virtual Status Write(const std::string& path, std::string_view bytes) = 0;
};

// Writes through write_output_file.
OutputFiles& disk_output_files();

}  // namespace zolv

#endif  // ZOLV_BASE_OUTPUT_FILE_H_
