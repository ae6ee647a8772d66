/*
 * Counts the report text that waits in memory and flushes a report when the count passes the limit
 * or on request. Open hands over the set only once the three files exist; after a failure `*files`
 * is unchanged.
 */
#include "dialogue/run_files.h"

#include <utility>

namespace zolv {

Status RunFiles::Report::Write(const Record& record) {
  const std::string_view text = record.file_text();
  ZOLV_RETURN_IF_ERROR(file->Append(text));
  pending_ += text.size();
  return pending_ > kMaxPending ? WriteOut() : Status();
}

Status RunFiles::Report::WriteOut() {
  pending_ = 0;
  return file->Flush();
}

Status RunFiles::Open(Env& env, std::unique_ptr<RunFiles>* files) {
  std::unique_ptr<RunFiles> f(new RunFiles);
  ZOLV_RETURN_IF_ERROR(env.CreateFile(kDesignReportName, &f->design_.file));
  ZOLV_RETURN_IF_ERROR(env.CreateFile(kAnalysisReportName, &f->analysis_.file));
  std::unique_ptr<ScratchFile> scratch;
  ZOLV_RETURN_IF_ERROR(env.CreateScratch(&scratch));
  f->horns_ = std::make_unique<HornList>(std::move(scratch));
  *files = std::move(f);
  return Status();
}

Status RunFiles::WriteOut() {
  // Both run before a status is looked at, so one failing report does not hold back the other.
  Status s = design_.WriteOut();
  Status a = analysis_.WriteOut();
  return s.ok() ? a : s;
}

Status RunFiles::Close() {
  // The elements of a braced list are evaluated left to right, which fixes the closing order.
  Status statuses[] = {design_.file->Close(), horns_->Close(), analysis_.file->Close()};
  for (Status& s : statuses) {
    if (!s.ok()) return s;
  }
  return Status();
}

}  // namespace zolv
