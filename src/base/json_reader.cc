#include "base/json_reader.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zolv {
namespace {

// Follows the keys and indices down to where a parse fails, so that the
// message can name the field of a value that cannot be held; builds nothing.
class FieldTracker : public nlohmann::json_sax<Json> {
 public:
  std::string field() const {
    std::string name;
    for (const Level& l : levels_) {
      if (l.object) {
        if (!l.key.empty()) name += (name.empty() ? "" : ".") + l.key;
      } else {
        name += "[" + std::to_string(l.index) + "]";
      }
    }
    return name;
  }
  const std::string& error() const { return error_; }
  // A value that the library cannot hold, rather than broken syntax.
  bool out_of_range() const { return out_of_range_; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    levels_.push_back({true, "", 0});
    return true;
  }
  bool key(string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    levels_.push_back({false, "", 0});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = e.what();
    out_of_range_ = e.id >= 400 && e.id < 500;
    return false;
  }

 private:
  struct Level {
    bool object;
    std::string key;
    std::size_t index;
  };
  bool Value() {
    if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    return true;
  }
  bool End() {
    levels_.pop_back();
    return Value();
  }

  std::vector<Level> levels_;
  std::string error_;
  bool out_of_range_ = false;
};

// The library's message without its "[json.exception.…] " tag.
std::string plain(const std::string& what) {
  const std::size_t tag = what.rfind("] ", what.find(' '));
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

}  // namespace

Status parse_json(const std::string& file, std::string_view text, Json* doc) {
  try {
    *doc = Json::parse(text);
    return Status();
  } catch (const Json::exception&) {
    // Read again, to learn where.
  }
  FieldTracker tracker;
  try {
    Json::sax_parse(text, &tracker);
  } catch (const Json::exception& e) {
    return Status::Error(file + ": not JSON: " + plain(e.what()));
  }
  // Broken syntax is placed by its line and column; a value by its field.
  const std::string field = tracker.out_of_range() ? tracker.field() : "";
  const std::string why = plain(tracker.error());
  return Status::Error(file + ": " + (field.empty() ? "not JSON: " : "\"" + field + "\": ") +
                       (why.empty() ? "not JSON" : why));
}

Status json_float(const std::string& file, const std::string& name, const Json& value,
                  float* number) {
  if (value.is_null()) {
    *number = std::numeric_limits<float>::quiet_NaN();
    return Status();
  }
  if (!value.is_number()) return Status::Error(file + ": \"" + name + "\" is not a number");
  const double v = value.get<double>();
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
    return Status::Error(file + ": \"" + name + "\" " + value.dump() +
                         " is beyond the range of a float");
  }
  *number = static_cast<float>(v);
  return Status();
}

}  // namespace zolv
