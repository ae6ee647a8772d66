// The three files of a run: the design report SYNTZLV.TXT, the analysis
// report ANALZLV.TXT (both replaced if present, lines ending in CR LF, flushed
// after every record) and the horn list. They are open from the end of the
// design set-up to the end of the run; destroying RunFiles closes them and
// removes the horn list, however the run ends.
#ifndef ZOLV_DRIVER_RUN_FILES_H_
#define ZOLV_DRIVER_RUN_FILES_H_

#include <memory>

#include "base/env.h"
#include "base/record.h"
#include "base/status.h"
#include "design/design_setup.h"
#include "driver/horn_list.h"

namespace zolv {

inline constexpr char kDesignReportName[] = "SYNTZLV.TXT";
inline constexpr char kAnalysisReportName[] = "ANALZLV.TXT";

// Writes every line of `record` with a CR LF line end, then flushes.
Status write_record(WritableFile& file, const Record& record);

class RunFiles {
 public:
  // open_run_files: the design report, the analysis report, the horn list.
  static Status Open(Env& env, std::unique_ptr<RunFiles>* files);

  // write_report_headers, with the modified angles of `setup` in degrees.
  Status WriteHeaders(const DesignSetup& setup);

  // close_run_files: the closing line, then design report, horn list and
  // analysis report are closed in this order.
  Status Close();

  Status WriteDesign(const Record& record) { return write_record(*design_, record); }
  Status WriteAnalysis(const Record& record) { return write_record(*analysis_, record); }
  HornList& horn_list() { return *horns_; }

 private:
  std::unique_ptr<WritableFile> design_;
  std::unique_ptr<WritableFile> analysis_;
  std::unique_ptr<HornList> horns_;
};

}  // namespace zolv

#endif  // ZOLV_DRIVER_RUN_FILES_H_
