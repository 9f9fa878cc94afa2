#include "conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the accepted grammar and copies the number into `out` as plain
// ASCII without a leading "+", ready for std::from_chars (which takes no
// "+", no blanks, and would take "inf", "nan" and friends that we refuse).
bool normalizeNumber(QStringView text, std::string &out)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t'))
        ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t'))
        --last;

    out.clear();
    out.reserve(static_cast<std::size_t>(last - first));
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = text[i].unicode();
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

template <typename Number>
std::optional<Number> textToNumber(QStringView text)
{
    std::string ascii;
    if (!normalizeNumber(text, ascii))
        return std::nullopt;
    Number value{};
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc{} || end != ascii.data() + ascii.size())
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
