#include "game/ResultScore.h"

#include <cassert>
#include <charconv>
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

// printf's %3.2f, but independent of the C locale (the shell may set one with a decimal comma).
void AppendRate(std::string& out, double rate)
{
    char digits[400];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, rate, std::chars_format::fixed, 2);
    assert(ec == std::errc{});
    const std::size_t length = static_cast<std::size_t>(end - digits);
    if (length < 3) {
        out.append(3 - length, ' ');
    }
    out.append(digits, length);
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
