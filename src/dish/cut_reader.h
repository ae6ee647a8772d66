// Reading a feed pattern in the cut layout that `zolv pattern --format cut`
// writes (see report/cut_file.h): blocks of a text line, a line
// "V_INI V_INC V_NUM C ICOMP ICUT NCOMP" and V_NUM lines
// "Re(co) Im(co) Re(cx) Im(cx)". Only polar cuts (ICUT 1) of linear co- and
// cross-polar components (ICOMP 3, NCOMP 2) carry what a feed needs. Blank
// lines between blocks are passed over, so a block's text line is not blank.
#ifndef ZOLV_DISH_CUT_READER_H_
#define ZOLV_DISH_CUT_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "dish/feed_profile.h"

namespace zolv {

// The cuts of `text`, read from the file `name`. A failure says
// "NAME:LINE: what is wrong".
Status read_cuts(std::string_view name, std::string_view text, std::vector<FeedCut>* cuts);

}  // namespace zolv

#endif  // ZOLV_DISH_CUT_READER_H_
