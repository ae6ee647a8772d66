// Whole runs that design horns, checked byte for byte against what the
// record layouts and the separate computation of the reference model give.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_files.h"
#include "driver/run_program.h"
#include "expected_run.h"
#include "run_harness.h"

namespace zolv {
namespace {

namespace ref = reference;

struct DesignRunCase {
  const char* name;
  std::vector<std::string> start;  // ET, THD, TED, F
  int option;                      // standard waveguide
  std::vector<std::string> more;   // typed S values
  bool h_first;
  int blocks, failures;  // the scenario the case is meant to be
};

// Parameters show by name in test output.
void PrintTo(const DesignRunCase& c, std::ostream* os) { *os << c.name; }

class DesignRunTest : public ::testing::TestWithParam<DesignRunCase> {};

TEST_P(DesignRunTest, BlocksAndFailureLinesAsLaidOut) {
  const DesignRunCase& c = GetParam();
  ref::ExpectedRun run(c.start, c.option);
  for (const std::string& s : c.more) {
    run.more(s);
  }
  run.end();
  ASSERT_EQ(run.setup().h_first, c.h_first);
  ASSERT_EQ(run.blocks(), c.blocks);
  ASSERT_EQ(run.failures(), c.failures);
  ref::expect_program_matches(run);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignRunTest,
    ::testing::Values(
        // Ten series designs and one more for S = 0.45.
        DesignRunCase{"EPlaneFirst", {"10", "30", "20", "10"}, 3, {"0.45"}, false, 11, 0},
        DesignRunCase{"HPlaneFirst", {"12", "15", "25", "10"}, 3, {"0.25"}, true, 11, 0},
        // Equal modified angles: E first; the series design for S = 0.2 finds
        // no scan entry.
        DesignRunCase{"EqualAngles", {"10", "10", "10", "10"}, 3, {"0.35"}, false, 10, 1},
        // S = 0 has no value; the horn after it is appended all the same.
        DesignRunCase{"FailingTypedS", {"10", "30", "20", "10"}, 3, {"0", "0.35"}, false, 11, 1},
        DesignRunCase{"SOutsideCurve", {"10", "30", "20", "10"}, 3, {"0.05", "1.2"}, false, 12, 0},
        DesignRunCase{"NarrowGuideAt20GHz", {"15", "20", "40", "20"}, 4, {}, true, 10, 0}),
    [](const auto& info) { return info.param.name; });

TEST(DesignRunTest, ConsoleDropsTheLineControlCharacterFilesKeepIt) {
  ref::ExpectedRun run({"10", "30", "20", "10"}, 3);
  run.end();
  const testing::RunOutput out = testing::run_with_answers(run.answers());
  const std::string stars(30, '*');
  EXPECT_NE(out.console.find("\n" + std::string(24, ' ') + stars + "\n"), std::string::npos);
  EXPECT_NE(out.design_report.find("\r\n" + std::string(25, ' ') + stars + "\r\n"),
            std::string::npos);
  EXPECT_NE(out.console.find("\n         Se=  .1000\n"), std::string::npos);
  EXPECT_NE(out.design_report.find("\r\n          Se=  .1000\r\n"), std::string::npos);
}

// Every output of a run in the order it happens: console, both reports and
// the horn list (its line ends are the program's own affair and dropped).
class JournalEnv : public Env {
 public:
  explicit JournalEnv(ref::Journal* journal) : journal_(journal) {}

  Status CreateReport(const std::string& name, std::unique_ptr<WritableFile>* file) override {
    *file = std::make_unique<Report>(journal_, name == kDesignReportName ? 'D' : 'A');
    return Status();
  }
  Status CreateScratch(std::unique_ptr<ScratchFile>* file) override {
    *file = std::make_unique<Scratch>(journal_);
    return Status();
  }

 private:
  class Report : public WritableFile {
   public:
    Report(ref::Journal* j, char where) : journal_(j), where_(where) {}
    Status Append(std::string_view data) override {
      ref::add_event(*journal_, where_, std::string(data));
      return Status();
    }
    Status Flush() override { return Status(); }
    Status Close() override { return Status(); }

   private:
    ref::Journal* journal_;
    char where_;
  };

  class Scratch : public ScratchFile {
   public:
    explicit Scratch(ref::Journal* j) : journal_(j) {}
    Status Append(std::string_view data) override {
      contents_ += data;
      std::string text(data);
      std::erase(text, '\r');
      ref::add_event(*journal_, 'H', text);
      return Status();
    }
    Status Flush() override { return Status(); }
    Status Close() override { return Status(); }
    Status Read(std::uint64_t offset, std::size_t size, std::string* data) override {
      *data = contents_.substr(static_cast<std::size_t>(offset), size);
      return Status();
    }

   private:
    ref::Journal* journal_;
    std::string contents_;
  };

  ref::Journal* journal_;
};

class JournalBuf : public std::streambuf {
 public:
  explicit JournalBuf(ref::Journal* journal) : journal_(journal) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      ref::add_event(*journal_, 'C', std::string(1, static_cast<char>(c)));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ref::add_event(*journal_, 'C', std::string(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  ref::Journal* journal_;
};

TEST(DesignRunTest, EveryOutputAndTheHornListHoldEachSolvedHorn) {
  // Blocks go to the console and the report, each solved horn to the horn
  // list; failure lines to the report and the console. S = 0.001 gives a
  // slant length too wide for its block field; the horn list keeps its value.
  // (Outputs are written out in batches, so only the order within each is
  // the program's.)
  ref::ExpectedRun run({"10", "10", "10", "10"}, 3);
  run.more("0.001");
  run.more("0");
  run.end();
  ASSERT_EQ(run.failures(), 2);

  ref::Journal journal;
  JournalEnv env(&journal);
  JournalBuf buf(&journal);
  std::ostream out(&buf);
  std::istringstream in(run.answers());
  ASSERT_TRUE(run_program(in, out, env).ok());

  const ref::Journal& expected = run.journal();
  // The expected console begins after the start-up dialogue.
  EXPECT_TRUE(ref::all_of(journal, 'C').ends_with(ref::all_of(expected, 'C')));
  for (const char where : {'D', 'A', 'H'}) {
    EXPECT_EQ(ref::all_of(journal, where), ref::all_of(expected, where)) << where;
  }
  const std::string horn_list = ref::all_of(journal, 'H');
  EXPECT_TRUE(horn_list.starts_with("    .1000  ")) << horn_list;
  EXPECT_NE(horn_list.find("\n    .0010   "), std::string::npos) << horn_list;
}

}  // namespace
}  // namespace zolv
