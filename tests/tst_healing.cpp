// The fourteen cases of the healing computation, from box texts to values and
// on to the whole numbers the window shows.

#include "conversions.h"
#include "healing.h"

#include <QTest>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

using healing::Box;
using healing::Status;

namespace {

using Captions = std::array<const char *, healing::kCaseCount>;

// What a label ends up showing for a value: the value's text read back as a
// float and shown as a whole number.
QString captionOf(double value)
{
    return FormatByPicture(*TextToSingle(DoubleToText(value)), u"##########");
}

QByteArray hex(double value)
{
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                   std::chars_format::hex).ptr;
    return (std::signbit(value) ? "-0x" : "0x") + QByteArray(buffer.data(), end - buffer.data());
}

} // namespace

class TestHealing : public QObject
{
    Q_OBJECT
private slots:
    void workedExampleValues();
    void captions_data();
    void captions();
    void weaponFactorMultipliesBeforeTheScale();
    void everyOperationRoundedInOrder_data();
    void everyOperationRoundedInOrder();
    void badInput_data();
    void badInput();
    void tooLargeBy_data();
    void tooLargeBy();
};

void TestHealing::workedExampleValues()
{
    // 1995 and 1003, the values to four decimals.
    constexpr std::array<double, healing::kCaseCount> expected{
        4466.3920, 4639.3894, 4872.8337, 5279.2753, 5685.7170, 5061.5739, 5483.7583,
        5905.9428, 5250.3141, 5688.2413, 6126.1685, 5439.0543, 5897.7097, 6346.3942};
    const healing::Result result = healing::Compute(u"1995", u"1003");
    QCOMPARE(result.status, Status::Ok);
    for (std::size_t row = 0; row < healing::kCaseCount; ++row) {
        const double rounded = std::round(result.values[row] * 1e4) / 1e4;
        QVERIFY2(qFuzzyCompare(rounded, expected[row]), qPrintable(QString::number(row + 1)));
    }
    // "21% + 18.2%" uses 1.183; with 1.182 it would be 5892.7243.
    QVERIFY(std::abs(result.values[12] - 5892.7243) > 1.0);
}

void TestHealing::captions_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<Captions>("expected");
    QTest::newRow("worked example")
        << "1995" << "1003"
        << Captions{"4466", "4639", "4873", "5279", "5686", "5062", "5484",
                    "5906", "5250", "5688", "6126", "5439", "5898", "6346"};
    QTest::newRow("zeros") << "0" << "0"
                           << Captions{"0", "0", "0", "0", "0", "0", "0",
                                       "0", "0", "0", "0", "0", "0", "0"};
    // Beyond 2^24 a float holds only some whole numbers: 33554435 shows as
    // its nearest float, 33554436.
    QTest::newRow("beyond float precision")
        << "33554435" << "0"
        << Captions{"33554436", "33554436", "36607888", "39661344", "42714796",
                    "36607888", "39661344", "42714796", "36607888", "39661344",
                    "42714796", "36607888", "39694896", "42714796"};
    QTest::newRow("ten nines in both")
        << "9999999999" << "9999999999"
        << Captions{"34639998976", "36364800000", "37792239616", "40944480256",
                    "44096720896", "39673995264", "42983194624", "46292389888",
                    "41555755008", "45021908992", "48488058880", "43437510656",
                    "47100436480", "50683731968"};
    QTest::newRow("ones") << "1" << "1"
                          << Captions{"3", "4", "4", "4", "4", "4", "4",
                                      "5", "4", "5", "5", "4", "5", "5"};
    QTest::newRow("leading zeros") << "0001995" << "0001003"
                                   << Captions{"4466", "4639", "4873", "5279", "5686", "5062", "5484",
                                               "5906", "5250", "5688", "6126", "5439", "5898", "6346"};
    QTest::newRow("line breaks and no-break spaces around")
        << "1995\r\n" << QString::fromUtf16(u"\u00A01003\n")
        << Captions{"4466", "4639", "4873", "5279", "5686", "5062", "5484",
                    "5906", "5250", "5688", "6126", "5439", "5898", "6346"};
    // Too small for a float on the way to the label (and, 1e-400, for a
    // double): zero.
    QTest::newRow("tiny values show as zero")
        << "1e-50" << "0"
        << Captions{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("tiny negative values show as zero")
        << "-1e-50" << "-1e-400"
        << Captions{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    // 7 × 1.091 = 7.637, × 1.182 = 8.274, × 1.183 = 8.281, × 1.273 = 8.911.
    QTest::newRow("weapon too small for a double")
        << "7" << "1e-400"
        << Captions{"7", "7", "8", "8", "9", "8", "8", "9", "8", "8", "9", "8", "8", "9"};
}

void TestHealing::captions()
{
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(Captions, expected);
    const healing::Result result = healing::Compute(t1, t2);
    QCOMPARE(result.status, Status::Ok);
    for (std::size_t row = 0; row < healing::kCaseCount; ++row)
        QCOMPARE(captionOf(result.values[row]), QString::fromLatin1(expected[row]));
}

void TestHealing::weaponFactorMultipliesBeforeTheScale()
{
    // (t2 × w) × 2.464 and t2 × (w × 2.464) differ in the last bit for some
    // inputs; the first is the one the calculator uses.
    for (int t2 = 1; t2 < 5000; ++t2) {
        for (const auto &option : healing::kCases) {
            double expected = t2;
            if (option.weaponFactor)
                expected *= *option.weaponFactor;
            expected = 7.0 + expected * 2.464;
            if (option.healingFactor)
                expected *= *option.healingFactor;
            QCOMPARE(healing::CaseValue(7.0, t2, option), expected);
        }
    }
}

void TestHealing::everyOperationRoundedInOrder_data()
{
    // Inputs for which one fused multiply-add for "t1 + p × 2.464" (a single
    // rounding) gives another v than rounding the product and the sum each;
    // found, and the values worked out in exact arithmetic, by
    // tests/tools/fused_cases.py. test.sh runs this once more from a build
    // with FMA code generation.
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("expected");
    QTest::newRow("옵션 없음: 14, 99") // fused: 0x1.01ef9db22d0e5p+8
        << 1 << 14.0 << 99.0 << 0x1.01ef9db22d0e6p+8;
    QTest::newRow("옵션 없음: 9988058973, 3961712193") // fused: 0x1.264b31ce2353fp+34
        << 1 << 9988058973.0 << 3961712193.0 << 0x1.264b31ce23540p+34;
    QTest::newRow("7%: 2, 1") // fused: 0x1.28bc169c23b79p+2
        << 2 << 2.0 << 1.0 << 0x1.28bc169c23b7ap+2;
    QTest::newRow("7%: 9992737061, 9499355150") // fused: 0x1.050ce99fdbe77p+35
        << 2 << 9992737061.0 << 9499355150.0 << 0x1.050ce99fdbe76p+35;
    QTest::newRow("9.1%: 14, 99") // fused: 0x1.19687e38eb031p+8
        << 3 << 14.0 << 99.0 << 0x1.19687e38eb032p+8;
    QTest::newRow("9.1%: 9988058973, 3961712193") // fused: 0x1.41130fae76ed4p+34
        << 3 << 9988058973.0 << 3961712193.0 << 0x1.41130fae76ed5p+34;
    QTest::newRow("18.2%: 14, 99") // fused: 0x1.30e15ebfa8f7dp+8
        << 4 << 14.0 << 99.0 << 0x1.30e15ebfa8f7ep+8;
    QTest::newRow("18.2%: 9988058973, 3961712193") // fused: 0x1.5bdaed8eca868p+34
        << 4 << 9988058973.0 << 3961712193.0 << 0x1.5bdaed8eca86ap+34;
    QTest::newRow("27.3%: 14, 99") // fused: 0x1.485a3f4666ec9p+8
        << 5 << 14.0 << 99.0 << 0x1.485a3f4666ecap+8;
    QTest::newRow("27.3%: 9988058973, 3961712193") // fused: 0x1.76a2cb6f1e1fdp+34
        << 5 << 9988058973.0 << 3961712193.0 << 0x1.76a2cb6f1e1fep+34;
    QTest::newRow("7% + 9.1%: 2, 1") // fused: 0x1.43bcd202ec997p+2
        << 6 << 2.0 << 1.0 << 0x1.43bcd202ec998p+2;
    QTest::newRow("7% + 9.1%: 9992737061, 9499355150") // fused: 0x1.1cce57f8e6f49p+35
        << 6 << 9992737061.0 << 9499355150.0 << 0x1.1cce57f8e6f48p+35;
    QTest::newRow("7% + 18.2%: 2, 1") // fused: 0x1.5ebd8d69b57b4p+2
        << 7 << 2.0 << 1.0 << 0x1.5ebd8d69b57b5p+2;
    QTest::newRow("7% + 18.2%: 9992737061, 9499355150") // fused: 0x1.348fc651f201bp+35
        << 7 << 9992737061.0 << 9499355150.0 << 0x1.348fc651f201ap+35;
    QTest::newRow("7% + 27.3%: 2, 1") // fused: 0x1.79be48d07e5d2p+2
        << 8 << 2.0 << 1.0 << 0x1.79be48d07e5d3p+2;
    QTest::newRow("7% + 27.3%: 9992737061, 9499355150") // fused: 0x1.4c5134aafd0edp+35
        << 8 << 9992737061.0 << 9499355150.0 << 0x1.4c5134aafd0ebp+35;
    QTest::newRow("14% + 9.1%: 24, 39") // fused: 0x1.2367a61700779p+7
        << 9 << 24.0 << 39.0 << 0x1.2367a6170077ap+7;
    QTest::newRow("14% + 9.1%: 9994855002, 4904106178") // fused: 0x1.827007f0c6b15p+34
        << 9 << 9994855002.0 << 4904106178.0 << 0x1.827007f0c6b14p+34;
    QTest::newRow("14% + 18.2%: 24, 39") // fused: 0x1.3bb5fbfae2b4bp+7
        << 10 << 24.0 << 39.0 << 0x1.3bb5fbfae2b4cp+7;
    QTest::newRow("14% + 18.2%: 9994855002, 4904106178") // fused: 0x1.a2ab97089d12bp+34
        << 10 << 9994855002.0 << 4904106178.0 << 0x1.a2ab97089d12ap+34;
    QTest::newRow("14% + 27.3%: 24, 39") // fused: 0x1.540451dec4f1dp+7
        << 11 << 24.0 << 39.0 << 0x1.540451dec4f1ep+7;
    QTest::newRow("14% + 27.3%: 9994855002, 4904106178") // fused: 0x1.c2e7262073741p+34
        << 11 << 9994855002.0 << 4904106178.0 << 0x1.c2e7262073740p+34;
    QTest::newRow("21% + 9.1%: 8, 3") // fused: 0x1.27c7b159ffa5cp+4
        << 12 << 8.0 << 3.0 << 0x1.27c7b159ffa5bp+4;
    QTest::newRow("21% + 9.1%: 1995, 1003") // fused: 0x1.53f0de62766ccp+12
        << 12 << 1995.0 << 1003.0 << 0x1.53f0de62766cbp+12;
    QTest::newRow("21% + 9.1%: 9988058973, 3961712193") // fused: 0x1.62669b84e0489p+34
        << 12 << 9988058973.0 << 3961712193.0 << 0x1.62669b84e048ap+34;
    QTest::newRow("21% + 18.2%: 8, 3") // fused: 0x1.40b8dad27400bp+4
        << 13 << 8.0 << 3.0 << 0x1.40b8dad27400ap+4;
    QTest::newRow("21% + 18.2%: 1995, 1003") // fused: 0x1.709b5aba8bacap+12
        << 13 << 1995.0 << 1003.0 << 0x1.709b5aba8bac9p+12;
    QTest::newRow("21% + 18.2%: 9988058973, 3961712193") // fused: 0x1.80493f46df045p+34
        << 13 << 9988058973.0 << 3961712193.0 << 0x1.80493f46df046p+34;
    QTest::newRow("21% + 27.3%: 8, 3") // fused: 0x1.591f357a60436p+4
        << 14 << 8.0 << 3.0 << 0x1.591f357a60435p+4;
    QTest::newRow("21% + 27.3%: 1995, 1003") // fused: 0x1.8ca64ecdee5ffp+12
        << 14 << 1995.0 << 1003.0 << 0x1.8ca64ecdee5fdp+12;
    QTest::newRow("21% + 27.3%: 9988058973, 3961712193") // fused: 0x1.9d85918fc7844p+34
        << 14 << 9988058973.0 << 3961712193.0 << 0x1.9d85918fc7845p+34;
}

void TestHealing::everyOperationRoundedInOrder()
{
    QFETCH(int, row);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, expected);
    const double value = healing::CaseValue(t1, t2, healing::kCases[std::size_t(row - 1)]);
    QVERIFY2(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected),
             hex(value) + " is not " + hex(expected));
}

void TestHealing::badInput_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<Status>("expected");
    QTest::addColumn<Box>("toCorrect");
    QTest::newRow("first box empty") << "" << "1003" << Status::T1NotNumber << Box::T1;
    QTest::newRow("second box empty") << "1995" << "" << Status::T2NotNumber << Box::T2;
    QTest::newRow("both empty: the first is named") << "" << "" << Status::T1NotNumber << Box::T1;
    QTest::newRow("pasted words") << "1995" << "abc" << Status::T2NotNumber << Box::T2;
    QTest::newRow("pasted separator") << "1,995" << "1003" << Status::T1NotNumber << Box::T1;
    QTest::newRow("line break inside") << "1995" << "10\n03" << Status::T2NotNumber << Box::T2;
    QTest::newRow("beyond a double") << "1e400" << "0" << Status::T1NotNumber << Box::T1;
    QTest::newRow("overflow in the scale") << "0" << "1e308" << Status::OutOfRange << Box::T2;
    // 1.7e308 against 1e308 × 1.21 × 2.464 = 2.98e308 (beyond a double):
    // the weapon's share is the larger.
    QTest::newRow("overflow in the sum") << "1.7e308" << "1e308" << Status::OutOfRange << Box::T2;
    // 3e38 fits a float, but × 1.273 does not.
    QTest::newRow("beyond a float") << "3e38" << "0" << Status::OutOfRange << Box::T1;
    QTest::newRow("beyond a float from the weapon") << "1995\n" << "1e38" << Status::OutOfRange
                                                    << Box::T2;
}

void TestHealing::badInput()
{
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(Status, expected);
    QFETCH(Box, toCorrect);
    const healing::Result result = healing::Compute(t1, t2);
    QCOMPARE(result.status, expected);
    QCOMPARE(result.toCorrect, toCorrect);
}

void TestHealing::tooLargeBy_data()
{
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<Box>("expected");
    // (1e30 × 1.21) × 2.464, each rounded to double, is the double nearest
    // to 2.98144e30.
    constexpr double share = 2.98144e30;
    QTest::newRow("weapon only") << 0.0 << 1e30 << Box::T2;
    QTest::newRow("skill only") << 1e30 << 0.0 << Box::T1;
    QTest::newRow("tie: the first box") << share << 1e30 << Box::T1;
    QTest::newRow("tie, negative skill") << -share << 1e30 << Box::T1;
    QTest::newRow("tie, negative weapon") << share << -1e30 << Box::T1;
    QTest::newRow("one step below the tie") << std::nextafter(share, 0.0) << 1e30 << Box::T2;
    QTest::newRow("one step above the tie") << std::nextafter(share, 1e31) << 1e30 << Box::T1;
    // 3.4e29 × 1.21 × 2.464 = 1.0137e30: the 21% option tips it to the weapon
    // (3.4e29 × 2.464 alone is only 8.4e29).
    QTest::newRow("weapon with its 21% share") << 1e30 << 3.4e29 << Box::T2;
    QTest::newRow("weapon just short") << 1e30 << 3.3e29 << Box::T1;
    QTest::newRow("the sizes, not the signs") << -1e30 << 3.3e29 << Box::T1;
    QTest::newRow("worked example") << 1995.0 << 1003.0 << Box::T2;
}

void TestHealing::tooLargeBy()
{
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(Box, expected);
    QCOMPARE(healing::TooLargeBy(t1, t2), expected);
}

QTEST_GUILESS_MAIN(TestHealing)
#include "tst_healing.moc"
