// The three files of a run: the design report SYNTZLV.TXT, the analysis
// report ANALZLV.TXT (both replaced if present, lines ending in CR LF) and the
// horn list. They are open from the end of the design set-up to the end of
// the run. A report keeps whole records in memory and writes them out when
// asked (before the program waits, and at Close) or when more than
// kMaxPending bytes wait.
#ifndef ZOLV_DIALOGUE_RUN_FILES_H_
#define ZOLV_DIALOGUE_RUN_FILES_H_

#include <cstddef>
#include <memory>

#include "base/env.h"
#include "base/record.h"
#include "base/status.h"
#include "dialogue/console.h"
#include "dialogue/horn_list.h"

namespace zolv {

inline constexpr char kDesignReportName[] = "SYNTZLV.TXT";
inline constexpr char kAnalysisReportName[] = "ANALZLV.TXT";

class RunFiles : public PendingOutput {
 public:
  static constexpr std::size_t kMaxPending = Console::kMaxPending;

  // open_run_files: the design report, the analysis report, the horn list.
  static Status Open(Env& env, std::unique_ptr<RunFiles>* files);

  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;
  // Files not closed are dropped with what they did not write out.
  virtual ~RunFiles() = default;

  Status WriteDesign(const Record& record) { return design_.Write(record); }
  Status WriteAnalysis(const Record& record) { return analysis_.Write(record); }
  HornList& horn_list() { return *horns_; }

  // Both reports, as far as written.
  Status WriteOut() override;

  // Design report, horn list (which deletes it) and analysis report are
  // closed in this order; the first failure is returned, all are closed.
  Status Close();

 private:
  class Report {
   public:
    Status Write(const Record& record);
    Status WriteOut();
    std::unique_ptr<WritableFile> file;

   private:
    std::size_t pending_ = 0;
  };

  RunFiles() = default;

  Report design_;
  Report analysis_;
  std::unique_ptr<HornList> horns_;
};

}  // namespace zolv

#endif  // ZOLV_DIALOGUE_RUN_FILES_H_
