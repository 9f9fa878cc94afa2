// libFuzzer target: whatever text reaches the two boxes (typed, pasted or
// dropped in) and whatever key codes reach their key filter.
//
// Input: the first byte's lowest bit picks how the rest reads as text,
// UTF-8 (0) or UTF-16 little-endian (1); the text up to its first newline is
// the first box, the remainder the second. The same bytes, read as 16-bit
// words, are the key codes.
//
// Checks: nothing crashes or trips a sanitizer; "계산" gives the same answer
// twice; a caption is a whole number within half a unit of the float it shows;
// a box named as wrong really holds no number, and the cursor goes to it;
// otherwise to the box with the larger share of the largest result, worked
// out here apart from the program's code; the key filter leaves only
// Backspace, a digit or nothing.

#include "conversions.h"
#include "healing.h"
#include "keycodes.h"
#include "keyfilter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr std::u16string_view kResultPicture = u"##########";
constexpr qint16 kBackspace = 8;
constexpr int kModifierShift = 25; // Qt::ShiftModifier is bit 25, Keypad bit 29
constexpr int kModifierBits = 0x1F;

void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "invariant broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

QString boxTexts(const std::uint8_t *data, std::size_t size)
{
    if (data[0] & 1) {
        std::u16string units((size - 1) / 2, u'\0');
        std::memcpy(units.data(), data + 1, units.size() * 2);
        return QString::fromStdU16String(units);
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
}

// Optional "-", then digits without a leading zero; "0" alone for zero.
bool isWholeNumber(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    const QStringView digits = QStringView(text).mid(digitsFrom);
    if (digits.isEmpty() || (digits.front() == u'0' && (digits.size() > 1 || digitsFrom == 1)))
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString caption(double value)
{
    const auto single = TextToSingle(DoubleToText(value));
    if (!single)
        fail("a value passed as Ok does not read back as a float", DoubleToText(value));
    const QString text = FormatByPicture(*single, kResultPicture);
    if (!text.isEmpty() && !isWholeNumber(text))
        fail("caption is not a whole number", text);
    // The caption is the float rounded; read back it is within half a unit
    // (and, past 2^53, within the double's own rounding of so many digits).
    const double shown = std::strtod(text.toLatin1().constData(), nullptr);
    const double tolerance = 0.5 + std::abs(double(*single)) * 0x1p-52;
    if (!text.isEmpty() && std::abs(shown - double(*single)) > tolerance)
        fail("caption is not the float it shows", text);
    return text;
}

// The box with the larger share of the largest result, "21% + 27.3%": the
// first box's number against the second's × 1.21 × 2.464, both taken without
// their signs, in long double from the decimal factors. The program works in
// double, whose roundings of the factors and products move the second share
// by at most a relative 2^-51, or a few of the smallest subnormals; where the
// shares are that close, either box is right (the unit tests' tables pin
// the tie).
std::optional<healing::Box> largerShare(double t1, double t2)
{
    const long double first = std::fabs(static_cast<long double>(t1));
    const long double second = std::fabs(static_cast<long double>(t2)) * 1.21L * 2.464L;
    const long double closeness
        = second * 0x1p-50L + 4 * static_cast<long double>(std::numeric_limits<double>::denorm_min());
    if (std::fabs(first - second) <= closeness)
        return std::nullopt;
    return first > second ? healing::Box::T1 : healing::Box::T2;
}

void checkStatus(const healing::Result &result, const QString &t1, const QString &t2)
{
    const bool t1Number = TextToDouble(t1).has_value();
    const bool t2Number = TextToDouble(t2).has_value();
    switch (result.status) {
    case healing::Status::T1NotNumber:
        if (t1Number)
            fail("first box named though it holds a number", t1);
        if (result.toCorrect != healing::Box::T1)
            fail("the cursor goes elsewhere than the first box", t1);
        break;
    case healing::Status::T2NotNumber:
        if (!t1Number || t2Number)
            fail("second box named wrongly", t1 + u'|' + t2);
        if (result.toCorrect != healing::Box::T2)
            fail("the cursor goes elsewhere than the second box", t1 + u'|' + t2);
        break;
    case healing::Status::Ok:
    case healing::Status::OutOfRange:
        if (!t1Number || !t2Number)
            fail("a result from a box without a number", t1 + u'|' + t2);
        if (const auto larger = largerShare(*TextToDouble(t1), *TextToDouble(t2));
            larger && result.toCorrect != *larger)
            fail("the cursor goes elsewhere than the larger share", t1 + u'|' + t2);
        break;
    }
}

void checkCaptions(const QString &t1, const QString &t2)
{
    const healing::Result first = healing::Compute(t1, t2);
    const healing::Result second = healing::Compute(t1, t2);
    checkStatus(first, t1, t2);
    if (first.status != second.status)
        fail("two clicks, two answers", t1 + u'|' + t2);
    if (first.status != healing::Status::Ok)
        return;
    for (std::size_t row = 0; row < healing::kCaseCount; ++row) {
        if (!std::isfinite(first.values[row]))
            fail("an Ok value that is not finite", t1 + u'|' + t2);
        if (caption(first.values[row]) != caption(second.values[row]))
            fail("two clicks, two captions", t1 + u'|' + t2);
    }
}

void checkFilter(qint16 code)
{
    FilterDigitKey(code);
    if (code != 0 && code != kBackspace && (code < '0' || code > '9'))
        fail("the key filter let a code through", QString::number(code));
}

// The documented codes of the keys that type control characters.
void checkTypedCode(int key, Qt::KeyboardModifiers modifiers, std::optional<qint16> typed)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const auto expect = [&](bool ok) {
        if (!ok)
            fail("wrong code for key", QString::number(key, 16));
    };
    if (key == Qt::Key_Backspace)
        expect(typed == (ctrl ? 127 : kBackspace));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        expect(typed == 13);
    else if (key == Qt::Key_Escape)
        expect(typed == 27);
    else if (key == Qt::Key_Tab || key == Qt::Key_Delete || key == Qt::Key_Insert)
        expect(!typed);
}

// Each word once as a character key typing itself, once as a special key.
void checkKeys(const std::uint8_t *data, std::size_t size)
{
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto word = quint16(data[i] | (data[i + 1] << 8));
        checkFilter(qint16(word));
        const QString text{QChar(char16_t(word))};
        const auto modifiers = Qt::KeyboardModifiers(((word >> 11) & kModifierBits) << kModifierShift);
        for (const int key : {int(word), Qt::Key_Escape + (word & 0xFF)}) {
            const std::optional<qint16> typed = TypedCharCode(key, modifiers, text);
            checkTypedCode(key, modifiers, typed);
            if (typed)
                checkFilter(*typed);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString texts = boxTexts(data, size);
    const qsizetype newline = texts.indexOf(u'\n');
    const QString t1 = newline < 0 ? texts : texts.left(newline);
    const QString t2 = newline < 0 ? QString() : texts.mid(newline + 1);
    checkCaptions(t1, t2);
    checkKeys(data, size);
    return 0;
}
