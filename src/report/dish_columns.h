// The pieces every layout of `zolv dish` shares: the columns of a feed's
// figures (one list for the table, the CSV and the band's layouts), the
// lines that describe the dish, and the words and codes of the reasons a
// feed is set aside.
#ifndef ZOLV_REPORT_DISH_COLUMNS_H_
#define ZOLV_REPORT_DISH_COLUMNS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dish/dish_feed.h"

namespace zolv {

// A number at `decimals`, "-" where there is none or it is not finite.
std::string fixed_or_dash(const std::optional<float>& v, int decimals);
// `s` right-aligned in `width`, or after one blank when it is as wide.
std::string dish_pad(const std::string& s, std::size_t width);
// 10 log10 of a power fraction; none when that is not finite.
std::optional<float> fraction_db(float fraction);

// The columns of a row, for the table and the CSV alike.
struct Column {
  const char* table_head;
  const char* csv_head;
  int decimals;
  std::optional<float> (*value)(const DishRow&);
  // Whether the table shows it for this dish (the CSV has every column).
  bool (*shown)(const DishReport&) = nullptr;
};

std::span<const Column> dish_columns();
// The columns of a feed's figures in the dish, not of its design or place.
std::vector<const Column*> band_columns();
bool shown(const Column& c, const DishReport& r);
bool is_offset(const DishReport& r);

// A row no reason rules out but a better feed.
bool may_choose(const DishRow& row);

// "prime-focus paraboloid", "offset paraboloid", "Cassegrain".
const char* kind_name(ReflectorKind k);
// The dish's kind and size, its angles and lengths, and the feed: the lines
// that head the table.
std::vector<std::string> dish_lines(const DishReport& r);

// The CSV's and JSON's code of a reason ("taper_missed"), the table's short
// words for it, and the JSON's sentence: the short words with what lies
// behind them.
const char* reason_code(SetAside why);
std::string reason_short(const DishRow& row, const SetAsideReason& x);
std::string reason_text(const DishRow& row, const SetAsideReason& x);

}  // namespace zolv

#endif  // ZOLV_REPORT_DISH_COLUMNS_H_
