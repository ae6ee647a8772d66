// What a whole run must show and store, built step by step from the record
// layouts and the reference computation, alongside the answers that drive it.
// Every output goes into one journal in the order the program must produce
// it: console ('C'), design report ('D'), analysis report ('A'), horn list
// ('H'); adjacent outputs to the same place are merged.
#ifndef ZOLV_TESTS_EXPECTED_RUN_H_
#define ZOLV_TESTS_EXPECTED_RUN_H_

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reference_model.h"
#include "run_harness.h"

namespace zolv::reference {

using Journal = std::vector<std::pair<char, std::string>>;

// Empty text is dropped before the merge test, so it cannot split an entry: console "x", an empty
// report, then console "y" ends as the one entry "xy".
inline void add_event(Journal& j, char where, const std::string& text) {
  if (text.empty()) {
    return;
  }
  if (!j.empty() && j.back().first == where) {
    j.back().second += text;
  } else {
    j.emplace_back(where, text);
  }
}

// Joins the pieces written to one place. How they interleaved with the other places is lost here;
// only the journal itself keeps that.
inline std::string all_of(const Journal& j, char where) {
  std::string out;
  for (const auto& [w, text] : j) {
    if (w == where) {
      out += text;
    }
  }
  return out;
}

// The horn-list line: the record's layout, a too-wide value widening its
// field rather than turning into asterisks.
inline std::string stored_field(float v, int w, int d) {
  // There is no upper width: the loop ends at the first text that does not begin with an asterisk.
  // 12345.678 with 3 decimals needs 9 characters, so widths 7 and 8 are passed over.
  for (int width = w;; ++width) {
    std::string t = fw(v, width, d);
    if (t[0] != '*') {
      return t;
    }
  }
}

// Each field is preceded by two blanks, so a widened one shifts the rest of the line to the right
// instead of running into its neighbour. The line end is added by design().
inline std::string stored_line(const Horn& h) {
  return sp(2) + stored_field(h.s1, 7, 4) + sp(2) + stored_field(h.d1, 7, 3) + sp(2) +
         stored_field(h.alpha1, 5, 2) + sp(2) + stored_field(h.r1, 7, 3) + sp(2) +
         stored_field(h.s2, 7, 4) + sp(2) + stored_field(h.d2, 7, 3) + sp(2) +
         stored_field(h.alpha2, 5, 2) + sp(2) + stored_field(h.r2, 7, 3) + sp(2) +
         stored_field(h.g, 6, 2);
}

// Sends each stored value through its decimal text, since an analysis works from the list and not
// from the computed horn. An S of 0.33333 comes back as 0.3333, so only 0.3333 finds it later.
// Widths and decimals must stay equal to those in stored_line().
inline Horn read_back(const Horn& h) {
  auto back = [](float v, int w, int d) { return std::stof(stored_field(v, w, d)); };
  Horn r = h;
  r.s1 = back(h.s1, 7, 4), r.d1 = back(h.d1, 7, 3), r.alpha1 = back(h.alpha1, 5, 2);
  r.r1 = back(h.r1, 7, 3), r.s2 = back(h.s2, 7, 4), r.d2 = back(h.d2, 7, 3);
  r.alpha2 = back(h.alpha2, 5, 2), r.r2 = back(h.r2, 7, 3), r.g = back(h.g, 6, 2);
  return r;
}

// Each public step adds the typed lines to answers_ and the resulting output to journal_ together,
// so the calls must follow the order of the real dialogue, with end() last. angles() works on the
// horn left in taken_ and therefore belongs after an analyse() that returned true.
class ExpectedRun {
 public:
  // The start-up answers ET, THD, TED, F and a menu option 1 to 5 (standard
  // waveguide) or 6 with a typed width and height. Writes the headers and
  // designs the first series.
  ExpectedRun(const std::vector<std::string>& design_answers, int option, const std::string& a = "",
              const std::string& b = "") {
    // Width and height in cm, indexed by option - 1: option 3 gives 2.286 by 1.016.
    static constexpr float kGuides[5][2] = {{1.57988f, 0.78994f},
                                            {1.905f, 0.9525f},
                                            {2.286f, 1.016f},
                                            {0.8636f, 0.4318f},
                                            {0.56896f, 0.28448f}};
    for (const std::string& x : design_answers) {
      answers_ += x + "\n";
    }
    answers_ += std::to_string(option) + "\n";
    float width = 0;
    float height = 0;
    // Also decides which prompt last_dialogue_prompt() returns, and so where the compared part of
    // the console begins.
    typed_guide_ = option == 6;
    if (typed_guide_) {
      answers_ += a + "\n" + b + "\n";
      width = std::stof(a);
      height = std::stof(b);
    } else {
      width = kGuides[option - 1][0];
      height = kGuides[option - 1][1];
      // Journalled only for a standard guide. With typed sizes the expected console starts right
      // after the height prompt, so there is nothing to add.
      console({{"", sp(5) + "Select imput waveguide", "", ""}});
    }
    // The four answers are taken by position, and std::stof throws on one that is not a number.
    // The setup must exist before headers() and design(), which both read it.
    setup_ = make_setup(std::stof(design_answers[0]), std::stof(design_answers[1]),
                        std::stof(design_answers[2]), std::stof(design_answers[3]), width, height);
    headers();
    // The ten designs of the series match the starting value of nhorn_, which counts attempts,
    // including those without a solution.
    for (int i = 0; i < 10; ++i) {
      design(setup_.curve1_u[i], setup_.curve1_s[i]);
    }
  }

  const Setup& setup() const { return setup_; }
  // The console text just before what console_text() expects.
  const char* last_dialogue_prompt() const {
    return typed_guide_ ? "b(cm): " : "OPTION (Integer 1,2,...,6): ";
  }
  const std::string& answers() const { return answers_; }
  const Journal& journal() const { return journal_; }
  std::string console_text() const { return all_of(journal_, 'C'); }
  std::string design_report() const { return all_of(journal_, 'D'); }
  std::string analysis_report() const { return all_of(journal_, 'A'); }
  int blocks() const { return blocks_; }
  int failures() const { return failures_; }

  // One answer to the command question, with nothing else following.
  void command(const std::string& line) {
    console({{"", "", sp(5) + "More S values? (Y/N/A-Analysis): "}, true});
    answer(line);
  }

  // "Y" and a typed S of the first plane.
  void more(const std::string& typed) {
    command("Y");
    // Counted before the design is tried, so an S without a solution raises nhorn_ while horns_
    // stays as it is.
    ++nhorn_;
    console(
        {{"", sp(5) + "PHASE ERROR IN " + upper(true) + " PLANE S" + lower(true) + ": "}, true});
    answer(typed);
    const float s = std::stof(typed);
    // A typed S has no entry in the series, so its u is derived by typed_u() instead of being read
    // from curve1_u.
    design(typed_u(setup_, s), s);
  }

  // "A" and the typed S values until one is found (or, with an empty horn
  // list, the one attempt). Returns whether a horn was taken.
  bool analyse(const std::vector<std::string>& typed) {
    command("A");
    for (const std::string& t : typed) {
      std::vector<std::string> only(25, "");
      only.insert(only.end(), {" ONLY PREVIOUSLY DESIGNED HORNS CAN BE ANALIZED", ""});
      console({only});
      console({{" ONLY PREVIOUSLY USED S VALUES SHOULD BE INPUT"}});
      std::vector<std::string> prompt(10, "");
      prompt.push_back(sp(5) + "PHASE ERROR IN " + upper(true) + " PLANE S" + lower(true) + ": ");
      console({prompt, true});
      answer(t);
      const float s = std::stof(t);
      report('A', {{"", "", "", "", "", "PLEASE FIND HORN DIMENSIONS IN FILE: SYNTZLV.RES"}});
      std::vector<std::string> echo(10, "");
      // The report repeats the prompt with S cut to two decimals, while the search below uses the
      // value as typed: 0.3333 is echoed as 0.33 but looked up as 0.3333.
      echo.push_back(prompt.back() + fw(s, 5, 2));
      report('A', {echo});
      for (std::size_t n = 0; n < horns_.size() && static_cast<int>(n) < nhorn_; ++n) {
        // Exact equality works because both sides are floats parsed from decimal text. With the
        // same S designed twice, the earlier horn is taken.
        if (horns_[n].s1 == s) {
          taken_ = horns_[n];
          phase_centres();
          return true;
        }
      }
      const std::string text = "!! THE USED S VALUE HAS NOT BEEN DESIGNED !!";
      console({{"", "", " " + text, "", ""}});
      report('A', {{"", "", text, "", ""}});
      // With no horn to find, asking again could never succeed, so the dialogue returns to the
      // command question after one answer and any further typed values stay unused.
      if (horns_.empty()) {
        return false;
      }
    }
    return false;
  }

  // One pass of further angles for the horn taken by analyse().
  void angles(const std::string& first, const std::string& second) {
    // Both angles are asked before either result is written; computing the first result between
    // the questions would change the order of the journal.
    const float t1 = ask_angle(true, first);
    const float t2 = ask_angle(false, second);
    const Horn& h = taken_;
    result(true, h.s1, further_angle(*setup_.first_table, h.s1, h.d1, setup_.wl, h.g, t1));
    result(false, h.s2, further_angle(*setup_.second_table, h.s2, h.d2, setup_.wl, h.g, t2));
  }

  void more_angles(const std::string& line) {
    console({{"", "", sp(5) + "MORE TH angles?(Y,N) :   "}, true});
    answer(line);
    // Only the first character counts, and an empty line is echoed as a blank.
    const char c = line.empty() ? ' ' : line[0];
    report('A', {{"", "", sp(5) + "MORE TH Angles? (Y,N) :   " + std::string(1, c)}});
  }

  // "N": the closing line, then the last console line.
  void end() {
    command("N");
    report('D', {{"", sp(25) + std::string(30, '*'), ""}});
    add_event(journal_, 'C', screen_.own_line("Stop - Program terminated."));
  }

 private:
  // "first" means the plane designed first, not the H plane. With h_first false, upper(true) is
  // "E" and upper(false) is "H".
  std::string upper(bool first) const { return (first == setup_.h_first) ? "H" : "E"; }
  std::string lower(bool first) const { return (first == setup_.h_first) ? "h" : "e"; }

  void console(const Lines& r) { add_event(journal_, 'C', screen_.show(r)); }
  void report(char where, const Lines& r) { add_event(journal_, where, file_text({r})); }
  void both(const Lines& r) {
    console(r);
    report('A', r);
  }
  // The typed characters go to the input only; the console receives just what the screen model
  // returns for an entered line.
  void answer(const std::string& line) {
    answers_ += line + "\n";
    add_event(journal_, 'C', screen_.answer());
  }

  void headers() {
    report('A', {{" " + sp(6) + "SMOOTH-WALLED PYRAMIDAL HORN ANALYSIS"}});
    report('A', {{" " + sp(6) + std::string(37, '-')}});
    report('D', {{" " + sp(6) + "SMOOTH-WALLED PYRAMIDAL HORN DESIGN"}});
    report('D', {{" " + sp(6) + std::string(35, '-')}});
    report('A', {{" " + sp(6) + "IMPUT WAVEGUIDE DIMENSIONS"}});
    report('A', {{"", sp(7) + "a=" + fw(setup_.a, 4, 2) + sp(2) + "b=" + fw(setup_.b, 4, 2)}});
    report('A', {{" " + sp(6) + "Modified angles THD,TED"}});
    // The product is formed in double and narrowed once, so the last printed digit does not depend
    // on a float multiplication.
    auto degrees = [](float radians) { return f32(static_cast<double>(kRad) * radians); };
    report('A', {{"", sp(7) + "THDM=" + fw(degrees(setup_.thdm), 6, 2) + sp(5) +
                          "TEDM=" + fw(degrees(setup_.tedm), 6, 2)}});
    const Lines et{{"", "", sp(5) + "Desired Edge Taper (+dB): " + fw(setup_.et, 6, 2)}};
    report('D', et);
    report('A', et);
    const std::pair<const char*, float> rest[] = {{"H-plane angle for this ET (deg): ", setup_.thd},
                                                  {"E-plane angle for this ET (deg): ", setup_.ted},
                                                  {"Frequency (GHz) : ", setup_.f}};
    for (const auto& [text, value] : rest) {
      const Lines line{{"", sp(5) + text + fw(value, 6, 2)}};
      report('D', line);
      report('A', line);
    }
  }

  // A failure is written to the design report before the console, a success to the console first.
  // A failed design adds nothing to the horn list, so it cannot be analysed.
  void design(float u1, float s1) {
    const std::optional<Horn> h = reference::design(setup_, u1, s1);
    if (!h) {
      ++failures_;
      report('D', failure_line(s1));
      console(failure_line(s1));
      return;
    }
    ++blocks_;
    console(design_block(setup_.h_first, *h));
    report('D', design_block(setup_.h_first, *h));
    add_event(journal_, 'H', stored_line(*h) + "\n");
    // The blocks above show the computed values, while later analyses see the rounded copy.
    horns_.push_back(read_back(*h));
  }

  // Goes through the planes in design order. p.known decides between the ratio and length line and
  // the notice that nothing is known; both outcomes go to console and report.
  void phase_centres() {
    const Horn& h = taken_;
    for (const bool first : {true, false}) {
      const bool h_plane = first == setup_.h_first;
      const std::string u = h_plane ? "H" : "E";
      const std::string l = h_plane ? "h" : "e";
      const PhaseCentre p = phase_centre(h_plane, first ? h.s1 : h.s2, first ? h.r1 : h.r2);
      both({{"", sp(3) + "Phase center displacement in " + u + " plane:"}});
      if (p.known) {
        std::string line = sp(5) + "Lp" + l + "/R= " + fw(p.ratio, 6, 4);
        line += sp(10) + "Lp" + l + "= " + fw(p.length, 8, 4) + "cm";
        both({{"", line}});
      } else {
        both({{"", sp(12) + "NO INFORMATION ON PHASE CENTER IN " + u + " PLANE"}});
      }
    }
  }

  float ask_angle(bool first, const std::string& typed) {
    std::vector<std::string> lines(first ? 4 : 2, "");
    lines.push_back(sp(5) + "Desired " + upper(first) + " plane angle (deg): ");
    console({lines, true});
    answer(typed);
    const float degrees = std::stof(typed);
    // Appended only after the prompt was shown and answered, so the console lacks the value and
    // the report has it on the same line.
    lines.back() += fw(degrees, 5, 2);
    report('A', {lines});
    return degrees;
  }

  void result(bool first, float s, const Angle& a) {
    auto level = [](const std::optional<float>& v) {
      // A level that does not exist is formatted as NaN, leaving its appearance in the field to
      // fw().
      return fw(v ? *v : std::numeric_limits<float>::quiet_NaN(), 6, 2);
    };
    std::vector<std::string> lines(first ? 2 : 1, "");
    lines.push_back(sp(3) + "S" + lower(first) + "=" + fw(s, 7, 4) + sp(5) + "Er in " +
                    upper(first) + " plane: " + level(a.er) + "dB" + sp(4) +
                    "Spillover level= " + level(a.spill) + "dBi");
    both({lines});
  }

  Setup setup_{};
  std::string answers_;
  Journal journal_;
  Screen screen_;
  std::vector<Horn> horns_;  // as read back from the horn list
  Horn taken_{};
  bool typed_guide_ = false;
  // Designs attempted so far: the ten of the series plus one for each more().
  int nhorn_ = 10;
  int blocks_ = 0;
  int failures_ = 0;
};

// Runs the program on the answers of `run` and compares the console from the
// end of the start-up dialogue on, both reports, and the horn list's removal.
inline testing::RunOutput expect_program_matches(const ExpectedRun& run) {
  testing::RunOutput out = testing::run_with_answers(run.answers());
  EXPECT_TRUE(out.status.ok()) << out.status.message();
  const std::string tail = run.console_text();
  // Without this guard the unsigned subtraction below would wrap around on a short console.
  if (out.console.size() < tail.size()) {
    ADD_FAILURE() << "console shorter than expected:\n" << out.console;
    return out;
  }
  const std::string head = out.console.substr(0, out.console.size() - tail.size());
  // The start-up dialogue is checked only by its last prompt; everything after that prompt must
  // match exactly.
  EXPECT_TRUE(head.ends_with(run.last_dialogue_prompt())) << head;
  EXPECT_EQ(out.console.substr(head.size()), tail);
  EXPECT_EQ(out.design_report, run.design_report());
  EXPECT_EQ(out.analysis_report, run.analysis_report());
  EXPECT_EQ(out.live_scratch_files, 0);
  return out;
}

}  // namespace zolv::reference

#endif  // ZOLV_TESTS_EXPECTED_RUN_H_
