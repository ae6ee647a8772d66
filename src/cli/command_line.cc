/*
 * Checks the typed arguments against the commands and options registered with CLI11 and rewrites
 * what passes in one spelling per option. The first argument picks the path: an option there can
 * only ask for the program's help or version, and anything else must name a command, whose options
 * are then read in one pass. That pass remembers its first error and carries on, so a request for
 * help further along still wins. Required options are looked for last, once nothing else is wrong.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <map>

#include "cli/nearest_name.h"

namespace zolv {
namespace {

Status syntax_error(const std::string& message) {
  return Status::Usage(message + "\nRun zolv --help or zolv COMMAND --help.");
}

// An option name as typed. A number such as -3 or -.5 is a value, and so are
// "-" (standard output), "--", and -inf or -nan, which the option's reading
// then refuses as numbers.
bool is_option(const std::string& arg) {
  if (arg.size() < 2 || arg[0] != '-' || arg == "--") return false;
  std::string lower;
  // The cast through unsigned char matters because std::tolower is undefined for negative values,
  // which a byte above 127 has where char is signed.
  for (char c : arg.substr(1))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "inf" || lower == "infinity" || lower == "nan") return false;
  return !(std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');
}

Status unknown(const std::string& what, const std::string& typed,
               const std::vector<std::string>& names) {
  const std::optional<std::string> near = nearest_name(typed, names);
  return syntax_error("unknown " + what + " " + typed +
                      (near ? " (did you mean " + *near + "?)" : std::string()));
}

std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
    for (const std::string& s : option->get_snames()) names.push_back("-" + s);
  }
  return names;
}

CLI::App* find_command(CLI::App& app, const std::string& name) {
  for (CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() == name) return command;
  }
  return nullptr;
}

// The options of one command. Asking for its help wins over any error, so
// that the help can be had from a line that is being mended.
Status read_options(CLI::App& app, const std::vector<std::string>& args, CommandLine* line) {
  const CLI::App& command = *line->command;
  Status first_error;
  const auto fail = [&first_error](Status error) {
    if (first_error.ok()) first_error = std::move(error);
  };
  std::map<const CLI::Option*, int> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!is_option(arg)) {
      fail(syntax_error(find_command(app, arg) != nullptr
                            ? arg + " after " + command.get_name() + ": one command at a time"
                            : "unexpected argument " + arg));
      continue;
    }
    // --name=value, -nVALUE, or the name alone.
    std::string name = arg;
    std::optional<std::string> attached;
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      if (equals != std::string::npos) {
        // Splitting at the first equals sign leaves later ones in the value: --output=a=b.csv
        // gives the name --output and the value a=b.csv.
        name = arg.substr(0, equals);
        attached = arg.substr(equals + 1);
      }
    } else if (arg.size() > 2 && command.get_option_no_throw(arg.substr(0, 2)) != nullptr) {
      // A registered one-letter option may have its value joined on: -oa.csv splits into -o and
      // a.csv. Otherwise the whole word stays the name and is looked up as it is.
      name = arg.substr(0, 2);
      attached = arg.substr(2);
    }
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) {
      fail(unknown("option", name, option_names(command)));
      continue;
    }
    const bool takes_value = option->get_items_expected_max() > 0;
    // Help with a value joined on, --help=x, is not taken as a request; it goes on to be refused
    // below as a flag that takes no value.
    if (option == command.get_help_ptr() && !attached) {
      line->help = true;
      continue;
    }
    std::string value;
    if (takes_value) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < args.size() && !is_option(args[i + 1])) {
        // Advancing i consumes the next argument. In --freq --taper 10 the word after --freq is an
        // option, so --freq is left empty, while in --freq -3 the -3 is taken as its value.
        value = args[++i];
      }
      // An option whose value may be left out (--flange [NAME]) stands alone.
      if (value.empty() && (attached || option->get_items_expected_min() > 0)) {
        fail(syntax_error(name + " needs a value"));
        continue;
      }
    } else if (attached) {
      fail(syntax_error(name + " takes no value"));
      continue;
    }
    // Reporting at exactly the second use is enough, as only the first error is kept. An option
    // that accepts more than one item may repeat.
    if (++given[option] == 2 && option->get_items_expected_max() <= 1) {
      fail(syntax_error(name + " given twice"));
    }
    const std::vector<std::string>& long_names = option->get_lnames();
    // Aliases end up under the first long name, so -o a.csv becomes --output=a.csv where one
    // option has both names. The value stays joined to its name, which keeps one beginning with a
    // dash from being read as an option.
    std::string bound = long_names.empty() ? "-" + option->get_snames()[0] : "--" + long_names[0];
    if (takes_value && !value.empty()) bound += (long_names.empty() ? "" : "=") + value;
    line->options.push_back(std::move(bound));
  }
  if (line->help) return Status();
  ZOLV_RETURN_IF_ERROR(first_error);
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_required() && given.count(option) == 0) {
      return Status::Usage("missing " + option->get_name());
    }
  }
  return Status();
}

}  // namespace

Status read_command_line(CLI::App& app, const std::vector<std::string>& args, CommandLine* line) {
  if (args.empty()) return Status::Usage("no command given; zolv --help lists them");
  const std::string& first = args[0];
  if (is_option(first)) {
    const std::string name = first.substr(0, first.find('='));
    line->help = name == "--help" || name == "-h";
    line->version = name == "--version" || name == "-V";
    if (!line->help && !line->version) {
      return unknown("option", name, {"--help", "-h", "--version", "-V"});
    }
    // The tests above looked at the name part alone, so --version=x gets this far and its value is
    // refused here.
    if (name != first) return syntax_error(name + " takes no value");
    if (args.size() > 1) return syntax_error("unexpected argument " + args[1]);
    return Status();
  }
  line->command = find_command(app, first);
  if (line->command == nullptr) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    return unknown("command", first, names);
  }
  return read_options(app, std::vector<std::string>(args.begin() + 1, args.end()), line);
}

}  // namespace zolv
