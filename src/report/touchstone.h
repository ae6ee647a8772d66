// A one-port's reflection in the Touchstone 1 layout (.s1p) that RF tools
// read: '!' comment lines, the option line "# GHz S RI R 50", then one line a
// frequency, ascending: the frequency in GHz and S11's real and imaginary
// parts. Frequencies whose S11 is not a number are left out.
#ifndef ZOLV_REPORT_TOUCHSTONE_H_
#define ZOLV_REPORT_TOUCHSTONE_H_

#include <complex>
#include <string>
#include <vector>

namespace zolv {

// `comments` one a line, without their '!'.
std::string touchstone_s1p(const std::vector<std::string>& comments,
                           const std::vector<double>& freq_hz,
                           const std::vector<std::complex<double>>& s11);

}  // namespace zolv

#endif  // ZOLV_REPORT_TOUCHSTONE_H_
