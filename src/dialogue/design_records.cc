/*
 * Turns computed values into records and writes nothing itself. Both planes share one helper that
 * picks its labels by plane, so either plane order gets the same layout.
 */
#include "dialogue/design_records.h"

#include <utility>

namespace zolv {
namespace {

struct PlaneLabels {
  const char* s;
  const char* side;
  const char* alpha;
  const char* r;
};

PlaneLabels labels(Plane p) {
  if (p == Plane::kH) return {"Sh=", "A=", "AlphaH=", "Rh="};
  return {"Se=", "B=", "AlphaE=", "Re="};
}

// Fixed takes width, then decimals: a side of 7.5 in (7, 3) prints as "  7.500", keeping the
// columns aligned.
void plane_group(Record& r, Plane p, float s, float side, float alpha, float slant) {
  const PlaneLabels l = labels(p);
  r.NewLine().Blanks(10).Text(l.s).Fixed(s, 7, 4);
  r.NewLine().Blanks(10).Text(l.side).Fixed(side, 7, 3).Text("cm");
  r.Blanks(7).Text(l.alpha).Fixed(alpha, 5, 2).Text("deg");
  r.Blanks(7).Text(l.r).Fixed(slant, 7, 3).Text("cm");
}

}  // namespace

Record design_block(Plane first, const HornDesign& design) {
  const HornRecord& h = design.horn;
  const Plane second = other(first);
  Record r;
  // The opening NewLine leaves an empty first line. On the console the first of the 25 blanks is
  // the line's control character, so 24 show.
  r.NewLine().Blanks(25).Text("******************************");
  plane_group(r, first, h.s1, h.d1, h.alpha1, h.r1);
  r.NewLine();
  plane_group(r, second, h.s2, h.d2, h.alpha2, h.r2);
  r.NewLine();
  r.NewLine().Blanks(11).Text("G= ").Fixed(h.g, 6, 2).Text("dB");
  r.Blanks(10).Text("Spillover level=").Fixed(design.spillover, 6, 2).Text("dBi");
  return r;
}

Record failure_line(float s1) {
  Record r;
  // One decimal only: an s1 of 1.26 prints as " 1.3".
  r.NewLine().Blanks(4).Text("CANNOT FIND A SOLUTION FOR THE S=").Fixed(s1, 4, 1).Text(" HORN");
  return r;
}

Question phase_error_question(Plane first) {
  Record r;
  r.NewLine().Blanks(5).Text("PHASE ERROR IN ").Letter(upper_letter(first));
  r.Text(" PLANE S").Letter(lower_letter(first)).Text(": ").PromptEnd();
  return Question(std::move(r));
}

}  // namespace zolv
