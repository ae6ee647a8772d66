// A slow formatter built only on exact decimal arithmetic, independent of
// the program's own: the yardstick of the formatter's tests and fuzzer.
#ifndef ZOLV_TESTS_EXACT_DECIMAL_REFERENCE_H_
#define ZOLV_TESTS_EXACT_DECIMAL_REFERENCE_H_

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace zolv::testing {

// A finite float is m * 2^e; its exact decimal value is m * 2^e for e >= 0
// and m * 5^-e / 10^-e otherwise.
class Exact {
 public:
  explicit Exact(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    negative_ = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    std::uint32_t m = bits & 0x7fffff;
    int e = -149;
    if (biased != 0) {
      m |= 0x800000;
      e = biased - 150;
    }
    digits_ = std::to_string(m);
    if (e >= 0) {
      for (int i = 0; i < e; ++i) Multiply(2);
    } else {
      for (int i = 0; i < -e; ++i) Multiply(5);
      low_ = e;
    }
    const std::size_t nz = digits_.find_first_not_of('0');
    digits_ = nz == std::string::npos ? std::string() : digits_.substr(nz);
  }

  bool zero() const { return digits_.empty(); }
  bool negative() const { return negative_; }
  // Power of ten of the leading digit.
  int lead() const { return low_ + static_cast<int>(digits_.size()) - 1; }
  int digit(int power) const {
    if (power < low_ || power > lead()) return 0;
    return digits_[static_cast<std::size_t>(lead() - power)] - '0';
  }

  // The magnitude divided by 10^cut, rounded half away from zero.
  std::string Rounded(int cut) const {
    std::string n = "0";
    for (int p = lead(); p >= cut; --p) n += static_cast<char>('0' + digit(p));
    if (digit(cut - 1) >= 5) {
      std::size_t i = n.size();
      while (n[i - 1] == '9') n[--i] = '0';
      ++n[i - 1];
    }
    const std::size_t nz = n.find_first_not_of('0');
    return nz == std::string::npos ? std::string() : n.substr(nz);
  }

 private:
  void Multiply(int k) {
    int carry = 0;
    for (std::size_t i = digits_.size(); i-- > 0;) {
      const int x = (digits_[i] - '0') * k + carry;
      digits_[i] = static_cast<char>('0' + x % 10);
      carry = x / 10;
    }
    if (carry != 0) digits_.insert(digits_.begin(), static_cast<char>('0' + carry));
  }

  std::string digits_;
  int low_ = 0;  // power of ten of the last digit
  bool negative_ = false;
};

// The unpadded Fw.d text of a finite float.
inline std::string reference_fixed(const Exact& x, int d) {
  std::string scaled;  // the rounded magnitude times 10^d
  bool sign = false;
  if (!x.zero()) {
    const int cut = std::max(-d, x.lead() - 6);
    scaled = x.Rounded(cut);
    if (!scaled.empty()) scaled.append(static_cast<std::size_t>(cut + d), '0');
    sign = x.negative() && x.lead() >= -(d + 1);
  }
  const auto ud = static_cast<std::size_t>(d);
  if (scaled.size() < ud) scaled.insert(0, ud - scaled.size(), '0');
  const std::size_t split = scaled.size() - ud;
  // Appended piece by piece: GCC 12 warns falsely on operator+ with a literal.
  std::string out;
  if (sign) out += '-';
  out.append(scaled, 0, split);
  out += '.';
  out.append(scaled, split);
  return out;
}

inline std::string reference_free(const Exact& x) {
  std::string text;
  if (!x.zero() && x.lead() >= 0 && x.lead() <= 6) {
    text = reference_fixed(x, 6);
  } else {
    int exponent = 0;
    std::string mantissa = "0000000";
    if (!x.zero()) {
      exponent = x.lead();
      mantissa = x.Rounded(exponent - 6);
      if (mantissa.size() == 8) {
        mantissa.pop_back();
        ++exponent;
      }
    }
    const int e = std::abs(exponent);
    text = std::string(x.negative() && !x.zero() ? "-" : "") + mantissa[0] + "." +
           mantissa.substr(1) + "E" + (exponent < 0 ? "-" : "+") + static_cast<char>('0' + e / 10) +
           static_cast<char>('0' + e % 10);
  }
  return std::string(15 - text.size(), ' ') + text;
}

}  // namespace zolv::testing

#endif  // ZOLV_TESTS_EXACT_DECIMAL_REFERENCE_H_
