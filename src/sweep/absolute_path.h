// Paths spelt whole, for what runs elsewhere (a Slurm task, maybe in another
// directory) and for telling two spellings of one file apart.
#ifndef ZOLV_SWEEP_ABSOLUTE_PATH_H_
#define ZOLV_SWEEP_ABSOLUTE_PATH_H_

#include <string>

#include "base/status.h"

namespace zolv {

// `path` made absolute against the working directory (it need not exist).
Status absolute_path(const std::string& path, std::string* absolute);

}  // namespace zolv

#endif  // ZOLV_SWEEP_ABSOLUTE_PATH_H_
