#include "report/touchstone.h"

#include <cmath>
#include <cstdio>

namespace zolv {

std::string touchstone_s1p(const std::vector<std::string>& comments,
                           const std::vector<double>& freq_hz,
                           const std::vector<std::complex<double>>& s11) {
  std::string out;
  for (const std::string& c : comments) out += "! " + c + "\n";
  // S is normalised already; the 50 only completes the line, as readers
  // expect one.
  out += "# GHz S RI R 50\n";
  for (std::size_t k = 0; k < freq_hz.size() && k < s11.size(); ++k) {
    if (!std::isfinite(s11[k].real()) || !std::isfinite(s11[k].imag())) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%.6f %.9e %.9e\n", freq_hz[k] / 1e9, s11[k].real(),
                  s11[k].imag());
    out += line;
  }
  return out;
}

}  // namespace zolv
