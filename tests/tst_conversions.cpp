// The runtime's number <-> text conversions, which decide every caption the
// calculator shows.

#include "conversions.h"

#include <QTest>

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace {

// Hex float text: shows every bit, and the sign of a zero.
template <typename Number>
QByteArray hex(Number value)
{
    // 48 characters hold any double's hex digits and exponent. to_chars writes no 0x prefix, so it
    // is added afterwards, with the sign taken from signbit so that -0.0 shows as -0x0p+0.
    std::array<char, 48> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                   std::chars_format::hex).ptr;
    return (std::signbit(value) ? "-0x" : "0x") + QByteArray(buffer.data(), end - buffer.data());
}

// QCOMPARE takes every tiny number for zero; these must match to the bit.
#define COMPARE_BITS(actual, expected)                                                             \
    QVERIFY2(std::bit_cast<std::uint64_t>(double(actual))                                          \
                 == std::bit_cast<std::uint64_t>(double(expected)),                                \
             hex(actual) + " is not " + hex(expected))

} // namespace

// Each conversion has a _data slot of named rows and a test slot that QtTest runs once per row.
class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void textToDoubleAccepts_data();
    void textToDoubleAccepts();
    void textToDoubleRefuses_data();
    void textToDoubleRefuses();
    void textToSingle_data();
    void textToSingle();
    void doubleToTextIsShortest_data();
    void doubleToTextIsShortest();
    void doubleToTextReadsBack_data();
    void doubleToTextReadsBack();
    void formatByPicture_data();
    void formatByPicture();
    void charCode_data();
    void charCode();
};

void TestConversions::textToDoubleAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("digits") << "1995" << 1995.0;
    QTest::newRow("ten nines") << "9999999999" << 9999999999.0;
    QTest::newRow("leading zeros") << "0000001003" << 1003.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("blanks around") << "  12\t" << 12.0;
    QTest::newRow("plus") << "+5" << 5.0;
    QTest::newRow("minus") << "-5" << -5.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    // A point needs digits on only one side: .25 and 5. are numbers, while a lone point is
    // refused.
    QTest::newRow("no integer part") << ".25" << 0.25;
    QTest::newRow("no fraction digits") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("signed exponent") << "2.5E-1" << 0.25;
    QTest::newRow("near the top") << "1.7e308" << 1.7e308;
    QTest::newRow("largest double") << "1.7976931348623158e308" << DBL_MAX;

    // Copied from a spreadsheet, a terminal or a web page: white space of any
    // kind around the number.
    QTest::newRow("line feed after") << "1995\n" << 1995.0;
    QTest::newRow("CR LF after") << "1995\r\n" << 1995.0;
    QTest::newRow("line breaks around") << "\n\n1003\n\n" << 1003.0;
    QTest::newRow("no-break spaces") << QString::fromUtf16(u"\u00A01995\u00A0") << 1995.0;
    QTest::newRow("ideographic space") << QString::fromUtf16(u"1995\u3000") << 1995.0;
    QTest::newRow("line and paragraph separators")
        << QString::fromUtf16(u"\u20281995\u2029") << 1995.0;
    // U+0085, vertical tab, form feed and an em space all count as white space, and the sign and
    // exponent inside still apply.
    QTest::newRow("next line, vertical tab, form feed")
        << QString::fromUtf16(u"\u0085\v\f-2.5e1\u2003") << -25.0;

    // Too small for a double: the nearest double, a subnormal or zero.
    QTest::newRow("subnormal") << "1e-320" << 0x0.00000000007e8p-1022;
    // The two texts straddle half the smallest subnormal: the lower rounds to zero and the upper
    // to 0x1p-1074.
    QTest::newRow("below half the smallest subnormal") << "2.4703282292062327e-324" << 0.0;
    QTest::newRow("above half the smallest subnormal") << "2.4703282292062328e-324" << 0x1p-1074;
    QTest::newRow("near 1.5 smallest subnormals, to even") << "7.4109846876186982e-324"
                                                          << 0x1p-1073;
    QTest::newRow("largest subnormal") << "2.2250738585072011e-308" << 0x0.fffffffffffffp-1022;
    QTest::newRow("smallest normal") << "2.2250738585072012e-308" << DBL_MIN;
    QTest::newRow("underflow to zero") << "1e-400" << 0.0;
    QTest::newRow("underflow keeps the sign") << "-1e-400" << -0.0;
    QTest::newRow("underflow, digits after the point") << "0.000001e-399" << 0.0;
    // The exponent's twenty digits exceed any 64-bit integer, yet the text must still read as zero
    // rather than be refused.
    QTest::newRow("underflow, huge exponent") << "12.5e-99999999999999999999" << 0.0;
    // A zero significand stays zero however large the exponent, instead of counting as beyond a
    // double.
    QTest::newRow("zero, huge exponent") << "0e99999999999999999999" << 0.0;
}

void TestConversions::textToDoubleAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // An empty optional means the text was refused.
    const auto value = TextToDouble(text);
    QVERIFY(value.has_value());
    // Bits are compared so that 0.0 and -0.0, and neighbouring subnormals, are told apart.
    COMPARE_BITS(*value, expected);
}

void TestConversions::textToDoubleRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("thousands separator") << "1,995";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("inner blank") << "1 2";
    // inf, Infinity, nan and 0x10 are refused, although C's strtod reads all four.
    QTest::newRow("inf") << "inf";
    QTest::newRow("infinity") << "Infinity";
    QTest::newRow("nan") << "nan";
    QTest::newRow("hex") << "0x10";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("double minus") << "--1";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent only") << "e5";
    QTest::newRow("full-width digits") << QString::fromUtf16(u"\uFF11\uFF12");
    QTest::newRow("Hangul") << QString::fromUtf16(u"\uAC00");
    QTest::newRow("beyond a double") << "1e309";
    // This text rounds past DBL_MAX, while 1.7976931348623158e308 in the accepted rows rounds down
    // to it.
    QTest::newRow("just beyond a double") << "1.7976931348623159e308";
    QTest::newRow("far beyond a double") << "-9e99999";
    // Leading zeros and a fractional significand still amount to 1e309.
    QTest::newRow("beyond a double, leading zeros") << "0000.001e312";
    // Three hundred and ten nines, about 1e310, with no exponent at all.
    QTest::newRow("beyond a double, digits") << QString(310, u'9');
    QTest::newRow("line feed only") << "\n";
    QTest::newRow("no-break space only") << QString::fromUtf16(u"\u00A0");
    QTest::newRow("line feed inside") << "1995\n1003";
    QTest::newRow("no-break space inside") << QString::fromUtf16(u"1\u00A0995");
    QTest::newRow("tab inside") << "19\t95";
    QTest::newRow("blank after the sign") << "- 5";
    QTest::newRow("blank in the exponent") << "1e 5";
    QTest::newRow("zero-width space is no white space") << QString::fromUtf16(u"1995\u200B");
}

void TestConversions::textToDoubleRefuses()
{
    QFETCH(QString, text);
    QVERIFY(!TextToDouble(text).has_value());
}

void TestConversions::textToSingle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("expected");
    QTest::newRow("whole") << "4466" << true << 4466.0f;
    QTest::newRow("fraction") << "4466.392" << true << 4466.392f;
    // 2^24 + 1 lies halfway between the floats 16777216 and 16777218 and goes to the even one.
    QTest::newRow("2^24 + 1 rounds to even") << "16777217" << true << 16777216.0f;
    // Floats above 2^25 are 4 apart, so 33554435 is 3 above 33554432 and 1 below 33554436, and it
    // rounds up.
    QTest::newRow("33554435 rounds up") << "33554435" << true << 33554436.0f;
    QTest::newRow("largest float") << "3.4028234e38" << true << FLT_MAX;
    QTest::newRow("rounds down to the largest float")
        << "340282356779733661637539395458142568447" << true << FLT_MAX;
    // A halfway value past FLT_MAX counts as overflow and is refused, while one less rounds down
    // to FLT_MAX.
    QTest::newRow("halfway past the largest float, to even: beyond")
        << "340282356779733661637539395458142568448" << false << 0.0f;
    QTest::newRow("beyond a float") << "3.5e38" << false << 0.0f;
    QTest::newRow("far beyond a float") << "-1e39" << false << 0.0f;
    QTest::newRow("not a number") << "abc" << false << 0.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("white space around") << QString::fromUtf16(u"\u00A04466.392\r\n") << true
                                        << 0x1.172646p+12f;
    // White space inside the number is refused for floats just as it is for doubles.
    QTest::newRow("white space inside") << "4466 392" << false << 0.0f;

    // Too small for a float: the nearest float, a subnormal or zero.
    QTest::newRow("subnormal") << "1e-40" << true << 0x1.16c2p-133f;
    QTest::newRow("below half the smallest subnormal") << "7.0064923e-46" << true << 0.0f;
    QTest::newRow("half the smallest subnormal, to even: zero")
        << "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300"
           "743319094181060791015625e-46"
        << true << 0.0f;
    QTest::newRow("above half the smallest subnormal") << "7.0064924e-46" << true << 0x1p-149f;
    QTest::newRow("1.5 smallest subnormals, to even: two")
        << "2.10194769648722560638559437493487419692039291281477365763560242583468662402879090"
           "2229957282543182373046875e-45"
        << true << 0x1p-148f;
    QTest::newRow("below the largest subnormal's midpoint") << "1.17549428e-38" << true
                                                           << 0x1.fffffcp-127f;
    QTest::newRow("midpoint of largest subnormal and smallest normal, to even")
        << "1.17549428075736429172788299103576651332285899275899042768296311842500306496517303"
           "85585324256680905818939208984375e-38"
        << true << FLT_MIN;
    QTest::newRow("underflow to zero") << "1e-50" << true << 0.0f;
    QTest::newRow("underflow keeps the sign") << "-1e-50" << true << -0.0f;
    // This value lies far below the smallest float subnormal, so it reads as a float zero even
    // though a double holds it.
    QTest::newRow("fits a double, not a float") << "2.2250738585072014e-308" << true << 0.0f;
}

void TestConversions::textToSingle()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(float, expected);
    const auto value = TextToSingle(text);
    // Refused rows check only the refusal; their expected 0.0f is never compared.
    QCOMPARE(value.has_value(), accepted);
    if (accepted)
        COMPARE_BITS(*value, expected);
}

void TestConversions::doubleToTextIsShortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Computed in double, 1995 + 1003 × 2.464 prints as 4466.392, the shortest text that reads
    // back to the same double.
    QTest::newRow("worked example row 1") << 1995.0 + 1003.0 * 2.464 << "4466.392";
    QTest::newRow("whole") << 33554435.0 << "33554435";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // 0.1 + 0.2 is not the double nearest 0.3, so seventeen significant digits are needed.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
    // Large values switch to exponent form with a sign, as in 1e+22.
    QTest::newRow("large") << 1e22 << "1e+22";
}

void TestConversions::doubleToTextIsShortest()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(DoubleToText(value), expected);
}

void TestConversions::doubleToTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("largest") << DBL_MAX;
    QTest::newRow("smallest normal") << DBL_MIN;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("row 14 of ten nines") << 50683731194.931595;
    QTest::newRow("a third") << 1.0 / 3.0;
    QTest::newRow("negative") << -123456.789e-7;
}

void TestConversions::doubleToTextReadsBack()
{
    QFETCH(double, value);
    // Text from DoubleToText must read back through TextToDouble, across both ends of the double
    // range and a subnormal.
    const auto back = TextToDouble(DoubleToText(value));
    QVERIFY(back.has_value());
    QCOMPARE(*back, value);
}

void TestConversions::formatByPicture_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rounds down") << 4466.392f << "4466";
    QTest::newRow("rounds up") << 4872.8337f << "4873";
    // Halves round away from zero: 2.5 to 3, 0.5 to 1 and -2.5 to -3, not to the even neighbour.
    QTest::newRow("half away from zero") << 2.5f << "3";
    QTest::newRow("another half") << 0.5f << "1";
    QTest::newRow("negative half") << -2.5f << "-3";
    QTest::newRow("negative") << -1234.4f << "-1234";
    QTest::newRow("zero shows") << 0.0f << "0";
    // -0.4 rounds to zero and shows as 0, not -0.
    QTest::newRow("small negative is no minus zero") << -0.4f << "0";
    // Eleven digits overflow the ten # places, and all of them are shown rather than cut.
    QTest::newRow("more digits than places") << 50683731968.0f << "50683731968";
    // FLT_MAX prints all 39 integer digits of its exact value rather than a rounded form.
    QTest::newRow("largest float, every digit") << FLT_MAX
                                                << "340282346638528859811704183484516925440";
}

void TestConversions::formatByPicture()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    // The picture is ten # signs; 4466.392f gives 4466, the worked example's first caption.
    QCOMPARE(FormatByPicture(value, u"##########"), expected);
}

void TestConversions::charCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("nine") << "9" << 57;
    QTest::newRow("zero") << "0" << 48;
    QTest::newRow("first of several") << "ab" << 97;
    QTest::newRow("empty") << "" << 0;
    // Code units above 0x7FFF come back as negative 16-bit values: U+AC00, which is 44032, gives
    // 44032 - 65536 = -21504.
    QTest::newRow("Hangul is negative") << QString::fromUtf16(u"\uAC00") << 0xAC00 - 0x10000;
    QTest::newRow("full-width one") << QString::fromUtf16(u"\uFF11") << 0xFF11 - 0x10000;
    QTest::newRow("last positive") << QString::fromUtf16(u"\u7FFF") << 0x7FFF;
}

void TestConversions::charCode()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // int() widens the result so it compares against the int column.
    QCOMPARE(int(CharCode(text)), expected);
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, because nothing here draws.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
