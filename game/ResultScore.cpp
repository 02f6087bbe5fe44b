#include "game/ResultScore.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "game/GameState.h"

double ComputeMasteryRate(std::int32_t first, std::int32_t last, std::int32_t count, std::int32_t wrong, GameHost& host)
{
    assert(1 <= first && first <= last && last <= ElementCount);
    assert(1 <= count && count <= MaxQuestionCount);
    assert(wrong >= 0);

    // In 64 bits the base cannot overflow, and its magnitude stays far below 2^53, so the
    // conversion to double below is exact.
    const std::int64_t base = (static_cast<std::int64_t>(last) - first + 10) - static_cast<std::int64_t>(wrong) * 3;
    const int r = host.Rand();
    assert(0 <= r && r <= 32767);

    double rate = (static_cast<double>(r) / 32768.0) * 5.0 + static_cast<double>(base);
    if (rate < 0.0) {
        rate = 1.0;
    }
    rate = (static_cast<double>(count) / 100.0) * rate;
    if (rate > 100.0) {
        rate = 100.0;
    }
    assert(0.0 <= rate && rate <= 100.0);
    return rate;
}

namespace {

// printf's %03d: at least three characters, zero-padded after the sign.
void AppendZeroPadded3(std::string& out, std::int32_t value)
{
    char digits[16];
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    assert(ec == std::errc{});
    const std::size_t length = static_cast<std::size_t>(end - digits);
    std::size_t width = length;
    if (value < 0) {
        out += '-';
        ++width;
    }
    if (width < 3) {
        out.append(3 - width, '0');
    }
    out.append(digits, length);
}

// printf's %3.2f for a rate of 0 to 100, independent of the C locale (the shell may set one with
// a decimal comma): the double's exact value rounded to hundredths, a tie to the even one. The
// double is m × 2^-s with m below 2^53, so its hundredths are m × 100 / 2^s, exact in 64 bits.
void AppendRate(std::string& out, double rate)
{
    assert(0.0 <= rate && rate <= 100.0);
    int exponent = 0;
    const double fraction = std::frexp(rate, &exponent);  // rate = fraction × 2^exponent, fraction in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // at least 46, since rate ≤ 100 < 2^7
    std::uint64_t hundredths = 0;
    if (shift < 64) {
        const std::uint64_t scaled = mantissa * 100;  // below 2^60
        hundredths = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (hundredths & 1) != 0)) {
            ++hundredths;
        }
    }
    // Otherwise the rate is below 2^60 / 2^64 hundredths, which rounds to zero.
    const auto whole = static_cast<std::int32_t>(hundredths / 100);
    const auto cents = static_cast<int>(hundredths % 100);
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, whole);
    assert(ec == std::errc{});
    out.append(digits, end);
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    out += static_cast<char>('0' + cents % 10);
}

}  // namespace

std::string FormatResultText(double rate, std::int32_t first, std::int32_t last, std::int32_t count, std::int32_t wrong)
{
    std::string text = "元素記号修得率 --  ";
    AppendRate(text, rate);
    text += "%\n\n\n元素記号暗記幅 -- ";
    AppendZeroPadded3(text, first);
    text += "～";
    AppendZeroPadded3(text, last);
    text += "\n\n出題数 ----------  ";
    AppendZeroPadded3(text, count);
    text += "\n\n不正解数 --------  ";
    AppendZeroPadded3(text, wrong);
    text += "\n\n";
    return text;
}
