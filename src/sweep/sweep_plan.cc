/*
 * Validates a sweep plan and derives from it the arguments and file paths of each case.
 * check_sweep_plan returns the first fault it meets: an empty plan, then the shared arguments,
 * then each case's name and own arguments in plan order. The functions after it check nothing
 * themselves: the paths take the name in as it stands, and verify_arguments indexes the cases
 * without a bounds check.
 */
#include "sweep/sweep_plan.h"

#include <set>

namespace zolv {
namespace {

// Options through which a case would pick its own output, which the sweep
// decides (a file outside the folder, or one that the cases share), or would
// not run at all.
constexpr struct {
  const char* option;
  const char* why;
} kSweepOwned[] = {
    {"--format", "is the sweep's to set (each case's result is its JSON)"},
    {"-o", "is the sweep's to set (each case's result is its JSON)"},
    {"--band-plot", "is the sweep's to set (each case's result is its JSON)"},
    {"--keep", "is the sweep's to set (each case's result is its JSON)"},
    {"--cut", "is the sweep's to set (each case's result is its JSON)"},
    {"--help", "would show the help instead of running the case"},
    {"-h", "would show the help instead of running the case"},
};

bool plain_name(const std::string& name) {
  // Refusing a leading '.' also rules out "." and "..", and with '/' not among the letters below,
  // a name cannot lead into another folder.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                    (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

// The option an argument names, without a value attached by '=' (or, for a
// short option, by juxtaposition).
std::string option_of(const std::string& arg) {
  // "-ofile" becomes "-o", while "--format=json" goes on to the next line and becomes "--format".
  // Without this cut an attached value would hide the option from the comparison with kSweepOwned.
  if (arg.size() > 2 && arg[0] == '-' && arg[1] != '-') return arg.substr(0, 2);
  return arg.substr(0, arg.find('='));
}

Status check_arguments(const std::string& where, const std::vector<std::string>& args) {
  // Every argument is looked at, whether it is an option or the value of one, since the options
  // that take a value are not known here.
  for (const std::string& arg : args) {
    const std::string option = option_of(arg);
    for (const auto& owned : kSweepOwned) {
      if (option == owned.option) {
        std::string message = where;
        message += ": ";
        message += option;
        message += " ";
        message += owned.why;
        return Status::Error(message);
      }
    }
  }
  return Status();
}

}  // namespace

Status check_sweep_plan(const std::string& file, const SweepPlan& plan) {
  if (plan.cases.empty()) return Status::Error(file + ": \"cases\": the plan has no case");
  ZOLV_RETURN_IF_ERROR(check_arguments(file + ": \"shared\"", plan.shared_args));
  std::set<std::string> names;
  for (std::size_t k = 0; k < plan.cases.size(); ++k) {
    const SweepCase& c = plan.cases[k];
    // Cases are counted from 1 in messages, so index 0 reads "case 1".
    const std::string where = file + ": case " + std::to_string(k + 1);
    if (!plain_name(c.name)) {
      return Status::Error(where + ": \"name\" \"" + c.name +
                           "\": give 1 to 100 letters, digits, '.', '_' or '-', not starting "
                           "with '.' (it names the case's files)");
    }
    // Two cases of one name would share their result, log and failure mark. The comparison is
    // exact, so "a" and "A" count as two names.
    if (!names.insert(c.name).second) {
      return Status::Error(where + ": \"name\" \"" + c.name + "\" is taken by an earlier case");
    }
    ZOLV_RETURN_IF_ERROR(check_arguments(where + " (" + c.name + "): \"args\"", c.args));
  }
  return Status();
}

std::vector<std::string> verify_arguments(const SweepPlan& plan, std::size_t index) {
  // A copy, so that appending a case's arguments leaves the plan's shared ones as they were for
  // the next case.
  std::vector<std::string> args = plan.shared_args;
  const SweepCase& c = plan.cases[index];
  args.insert(args.end(), c.args.begin(), c.args.end());
  args.push_back("--format");
  args.push_back("json");
  return args;
}

std::string result_path(const std::string& folder, const SweepCase& c) {
  return folder + "/" + c.name + ".json";
}
std::string log_path(const std::string& folder, const SweepCase& c) {
  return folder + "/" + c.name + ".log";
}
std::string failed_path(const std::string& folder, const SweepCase& c) {
  return folder + "/" + c.name + ".failed";
}

}  // namespace zolv
