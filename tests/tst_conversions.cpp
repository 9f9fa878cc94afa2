// The runtime's number <-> text conversions, which decide every caption the
// calculator shows.

#include "conversions.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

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
    QTest::newRow("no integer part") << ".25" << 0.25;
    QTest::newRow("no fraction digits") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("signed exponent") << "2.5E-1" << 0.25;
    QTest::newRow("near the top") << "1.7e308" << 1.7e308;
}

void TestConversions::textToDoubleAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const auto value = TextToDouble(text);
    QVERIFY(value.has_value());
    QCOMPARE(*value, expected);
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
    QTest::newRow("far beyond a double") << "-9e99999";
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
    QTest::newRow("2^24 + 1 rounds to even") << "16777217" << true << 16777216.0f;
    QTest::newRow("33554435 rounds up") << "33554435" << true << 33554436.0f;
    QTest::newRow("largest float") << "3.4028234e38" << true << FLT_MAX;
    QTest::newRow("beyond a float") << "3.5e38" << false << 0.0f;
    QTest::newRow("not a number") << "abc" << false << 0.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
}

void TestConversions::textToSingle()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(float, expected);
    const auto value = TextToSingle(text);
    QCOMPARE(value.has_value(), accepted);
    if (accepted)
        QCOMPARE(*value, expected);
}

void TestConversions::doubleToTextIsShortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("worked example row 1") << 1995.0 + 1003.0 * 2.464 << "4466.392";
    QTest::newRow("whole") << 33554435.0 << "33554435";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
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
    QTest::newRow("half away from zero") << 2.5f << "3";
    QTest::newRow("another half") << 0.5f << "1";
    QTest::newRow("negative half") << -2.5f << "-3";
    QTest::newRow("negative") << -1234.4f << "-1234";
    QTest::newRow("zero shows") << 0.0f << "0";
    QTest::newRow("small negative is no minus zero") << -0.4f << "0";
    QTest::newRow("more digits than places") << 50683731968.0f << "50683731968";
    QTest::newRow("largest float, every digit") << FLT_MAX
                                                << "340282346638528859811704183484516925440";
}

void TestConversions::formatByPicture()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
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
    QTest::newRow("Hangul is negative") << QString::fromUtf16(u"\uAC00") << 0xAC00 - 0x10000;
    QTest::newRow("full-width one") << QString::fromUtf16(u"\uFF11") << 0xFF11 - 0x10000;
    QTest::newRow("last positive") << QString::fromUtf16(u"\u7FFF") << 0x7FFF;
}

void TestConversions::charCode()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(CharCode(text)), expected);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
