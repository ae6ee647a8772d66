// The order in which a run writes to its four outputs, which no single
// transcript shows: a design block goes to the console, then the design
// report, then its horn-list line; a failure line goes to the design report,
// then the console.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/run_files.h"
#include "driver/run_program.h"

namespace zolv {
namespace {

// Every output in the order it happens, adjacent outputs to one place merged:
// console 'C', design report 'D', analysis report 'A', horn list 'H'.
using Journal = std::vector<std::pair<char, std::string>>;

void add_event(Journal& j, char where, std::string_view text) {
  if (text.empty()) return;
  if (!j.empty() && j.back().first == where) {
    j.back().second += text;
  } else {
    j.emplace_back(where, std::string(text));
  }
}

class JournalEnv : public Env {
 public:
  explicit JournalEnv(Journal* journal) : journal_(journal) {}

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
    Report(Journal* j, char where) : journal_(j), where_(where) {}
    Status Append(std::string_view data) override {
      add_event(*journal_, where_, data);
      return Status();
    }
    Status Flush() override { return Status(); }

   private:
    Journal* journal_;
    char where_;
  };

  class Scratch : public ScratchFile {
   public:
    explicit Scratch(Journal* j) : journal_(j) {}
    Status Append(std::string_view data) override {
      contents_ += data;
      add_event(*journal_, 'H', data);
      return Status();
    }
    Status Flush() override { return Status(); }
    Status ReadAll(std::string* contents) override {
      *contents = contents_;
      return Status();
    }

   private:
    Journal* journal_;
    std::string contents_;
  };

  Journal* journal_;
};

class JournalBuf : public std::streambuf {
 public:
  explicit JournalBuf(Journal* journal) : journal_(journal) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) add_event(*journal_, 'C', std::string(1, static_cast<char>(c)));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    add_event(*journal_, 'C', std::string_view(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  Journal* journal_;
};

TEST(OutputOrderTest, BlocksBeforeTheirHornLineFailuresReportFirst) {
  // Equal angles: the series design for S = 0.2 has no solution. Then S =
  // 0.001 is designed and S = 0 has no solution.
  Journal journal;
  JournalEnv env(&journal);
  JournalBuf buf(&journal);
  std::ostream out(&buf);
  std::istringstream in("10\n10\n10\n10\n3\nY\n0.001\nY\n0\nN\n");
  ASSERT_TRUE(run_program(in, out, env).ok());

  std::string places;
  for (const auto& [where, text] : journal) places += where;
  // The dialogue, then the headers, the analysis report's first.
  const std::string start = "CADADADADADA";
  // S = 0.1 solved, 0.2 not, 0.3 to 1.0 solved.
  std::string series = "CDH" + std::string("DC") + "DH";
  for (int i = 4; i <= 10; ++i) series += "CDH";
  // S = 0.001 solved; S = 0 not.
  const std::string more = "CDH" + std::string("CDC");
  // The closing line and the last console line.
  const std::string end = "DC";
  EXPECT_EQ(places, start + series + more + end);

  const std::string failure = "\r\n    CANNOT FIND A SOLUTION FOR THE S=  .2 HORN\r\n";
  bool seen = false;
  for (std::size_t i = 0; i + 1 < journal.size(); ++i) {
    if (journal[i] == std::pair<char, std::string>('D', failure)) {
      seen = true;
      EXPECT_TRUE(
          journal[i + 1].second.starts_with("\n\n   CANNOT FIND A SOLUTION FOR THE S=  .2 HORN"))
          << journal[i + 1].second;
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace zolv
