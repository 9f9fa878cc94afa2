#include "conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the accepted grammar and copies the number into `out` as plain
// ASCII without a leading "+", ready for std::from_chars (which takes no
// "+", no white space, and would take "inf", "nan" and friends that we refuse).
bool normalizeNumber(QStringView text, std::string &out)
{
    // trimmed() drops what QChar::isSpace calls space, which is Unicode's
    // White_Space: "\t", "\n", "\r", U+00A0, U+2028, U+3000 and the rest.
    const QStringView number = text.trimmed();

    out.clear();
    out.reserve(static_cast<std::size_t>(number.size()));
    for (const QChar qc : number) {
        const char16_t c = qc.unicode();
        if (c > 0x7f)
            return false;
        out.push_back(static_cast<char>(c));
    }

    std::size_t i = 0;
    if (!out.empty() && out.front() == '+')
        out.erase(0, 1); // one sign only: "+-1" is left starting with "-" at i == 0
    else if (!out.empty() && out.front() == '-')
        i = 1;

    std::size_t mantissaDigits = 0;
    while (i < out.size() && isDigit(out[i]))
        ++i, ++mantissaDigits;
    if (i < out.size() && out[i] == '.') {
        ++i;
        while (i < out.size() && isDigit(out[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < out.size() && (out[i] == 'e' || out[i] == 'E')) {
        ++i;
        if (i < out.size() && (out[i] == '+' || out[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < out.size() && isDigit(out[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == out.size();
}

// Whether a number of the accepted grammar is below one in magnitude (and not
// zero), judged from its digits and exponent alone. Huge exponents saturate.
bool belowOne(std::string_view number)
{
    constexpr long long kSaturated = 1'000'000'000;
    std::size_t i = number.front() == '-' ? 1 : 0;
    // The power of ten of the first digit that is not zero.
    long long leading = 0;
    bool found = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (found)
            ++leading;
        else if (number[i] != '0')
            found = true;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (!found) {
                --leading;
                found = number[i] != '0';
            }
        }
    }
    if (!found)
        return false;
    long long exponent = 0;
    if (i < number.size()) {
        ++i; // "e" or "E"
        const bool negative = number[i] == '-';
        if (number[i] == '-' || number[i] == '+')
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), kSaturated);
        if (negative)
            exponent = -exponent;
    }
    return leading + exponent < 0;
}

template <typename Number>
std::optional<Number> textToNumber(QStringView text)
{
    std::string ascii;
    if (!normalizeNumber(text, ascii))
        return std::nullopt;
    Number value{};
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (end != ascii.data() + ascii.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range && belowOne(ascii)) {
        // std::from_chars says "out of range" for a value that rounds to zero
        // as well as for one too large; the first is zero to the type, with
        // its sign.
        return ascii.front() == '-' ? -Number{0} : Number{0};
    }
    if (ec != std::errc{})
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> TextToDouble(QStringView text) { return textToNumber<double>(text); }

std::optional<float> TextToSingle(QStringView text) { return textToNumber<float>(text); }

QString DoubleToText(double value)
{
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    Q_ASSERT(ec == std::errc{});
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString FormatByPicture(const float &value, QStringView picture)
{
    // Only digit-place pictures are in use; they all mean "a whole number".
    Q_ASSERT(!picture.isEmpty() && picture.count(u'#') == picture.size());
    Q_UNUSED(picture);

    Q_ASSERT(std::isfinite(value));
    const double whole = std::round(static_cast<double>(value)); // halves away from zero
    if (whole == 0.0)
        return QStringLiteral("0"); // also for -0.4, which rounds to -0
    // A float holds at most 39 integer digits.
    std::array<char, 48> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole,
                                         std::chars_format::fixed, 0);
    Q_ASSERT(ec == std::errc{});
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

qint16 CharCode(QStringView text)
{
    return text.isEmpty() ? qint16{0} : static_cast<qint16>(text.front().unicode());
}
