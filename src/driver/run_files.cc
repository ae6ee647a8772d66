/*
 * Creates, fills and closes the files of a run. Records become CR LF text and are flushed one by
 * one, so a failed write is reported at the record that met it. Open has to come first, and
 * nothing may be written after a successful Close, because the writers use the file pointers
 * without checking them.
 */
#include "driver/run_files.h"

#include <string>

namespace zolv {
namespace {

// NewLine comes first, so the record holds an empty line and then the text, which sets each input
// apart in the report.
Record input_line(const char* question, float value) {
  Record r;
  r.NewLine().Blanks(5).Text(question).Fixed(value, 6, 2);
  return r;
}

}  // namespace

// The lines are gathered first, so a record reaches the file in a single Append.
Status write_record(WritableFile& file, const Record& record) {
  std::string text;
  for (const std::string& line : record.lines()) {
    text += line;
    text += "\r\n";
  }
  ZOLV_RETURN_IF_ERROR(file.Append(text));
  return file.Flush();
}

Status RunFiles::Open(Env& env, std::unique_ptr<RunFiles>* files) {
  // The files belong to this local object until all are open. A failure on the way destroys it,
  // which closes those already opened and leaves the caller's pointer as it was.
  auto f = std::unique_ptr<RunFiles>(new RunFiles);
  ZOLV_RETURN_IF_ERROR(env.CreateReport(kDesignReportName, &f->design_));
  // If this fails, the design report has already been created or emptied.
  ZOLV_RETURN_IF_ERROR(env.CreateReport(kAnalysisReportName, &f->analysis_));
  std::unique_ptr<ScratchFile> scratch;
  ZOLV_RETURN_IF_ERROR(env.CreateScratch(&scratch));
  f->horns_ = std::make_unique<HornList>(std::move(scratch));
  *files = std::move(f);
  return Status();
}

Status RunFiles::WriteHeaders(const DesignSetup& setup) {
  const DesignInputs& in = setup.in;
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(FreeFormLine("      SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS")));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(FreeFormLine("      -------------------------------------")));
  ZOLV_RETURN_IF_ERROR(WriteDesign(FreeFormLine("      SMOOTH-WALLED PYRAMIDAL HORN DESIGN")));
  ZOLV_RETURN_IF_ERROR(WriteDesign(FreeFormLine("      -----------------------------------")));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(FreeFormLine("      IMPUT WAVEGUIDE DIMENSIONS")));
  Record guide;
  guide.NewLine().Blanks(7).Text("a=").Fixed(in.a, 4, 2).Blanks(2).Text("b=").Fixed(in.b, 4, 2);
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(guide));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(FreeFormLine("      Modified angles THD,TED")));
  Record angles;
  angles.NewLine().Blanks(7).Text("THDM=").Fixed(to_degrees(setup.thdm()), 6, 2);
  angles.Blanks(5).Text("TEDM=").Fixed(to_degrees(setup.tedm()), 6, 2);
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(angles));

  // The edge taper line has one more empty line before it than the others.
  Record et_design;
  et_design.NewLine().NewLine().Blanks(5).Text("Desired Edge Taper (+dB): ").Fixed(in.et, 6, 2);
  ZOLV_RETURN_IF_ERROR(WriteDesign(et_design));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(et_design));
  const Record thd = input_line("H-plane angle for this ET (deg): ", in.thd);
  ZOLV_RETURN_IF_ERROR(WriteDesign(thd));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(thd));
  const Record ted = input_line("E-plane angle for this ET (deg): ", in.ted);
  ZOLV_RETURN_IF_ERROR(WriteDesign(ted));
  ZOLV_RETURN_IF_ERROR(WriteAnalysis(ted));
  const Record freq = input_line("Frequency (GHz) : ", in.f);
  ZOLV_RETURN_IF_ERROR(WriteDesign(freq));
  return WriteAnalysis(freq);
}

Status RunFiles::Close() {
  Record closing;
  // The second NewLine ends the report with an empty line after the asterisks.
  closing.NewLine().Blanks(25).Text("******************************").NewLine();
  ZOLV_RETURN_IF_ERROR(WriteDesign(closing));
  // Flushed explicitly because destroying the file cannot return a Status.
  ZOLV_RETURN_IF_ERROR(design_->Flush());
  design_.reset();
  // Dropping the list removes the scratch file, and this happens even if the flush of the analysis
  // report then fails.
  horns_.reset();
  ZOLV_RETURN_IF_ERROR(analysis_->Flush());
  analysis_.reset();
  return Status();
}

}  // namespace zolv
