// The chosen feed of `zolv dish` as its layouts give it: where its aperture
// sits, its design's warnings, the block that closes the table and the
// command lines that make it.
#ifndef ZOLV_REPORT_DISH_CHOSEN_H_
#define ZOLV_REPORT_DISH_CHOSEN_H_

#include <string>
#include <vector>

#include "dish/dish_band.h"
#include "dish/dish_feed.h"

namespace zolv {

inline constexpr const char* kModelTail = "-o feed.stl";
inline constexpr const char* kDrawingTail = "--units mm -o feed.pdf";

// "zolv COMMAND ARGS... TAIL".
std::string command_line(const char* command, const std::vector<std::string>& args,
                         const char* tail);

// Where a feed's aperture `distance` cm from the focal point sits, for the
// reader: from the focal point, the vertex and (offset) the parent's axis,
// the last two as `place` gives them.
std::string place_text(const DishReport& r, float distance, const FeedPlace& place);

// The trust warnings of the chosen horn's design.
std::vector<std::string> chosen_warnings(const DishReport& r);

// The lines on the chosen horn: its sides and lengths, its place, its
// warnings and the lines that make it; none when no horn is chosen.
std::vector<std::string> chosen_block(const DishReport& r);
// What "as built" means for the chosen horn across a band, in two lines:
// its sides and length, and the place the design frequency gave it.
std::vector<std::string> band_lines(const DishReport& r, const DishBand& b);

}  // namespace zolv

#endif  // ZOLV_REPORT_DISH_CHOSEN_H_
