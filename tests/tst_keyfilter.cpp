// The number boxes' key rule and which key presses count as typed characters.

#include "keycodes.h"
#include "keyfilter.h"

#include <QTest>

#include <limits>

// Tests two functions from the included headers. FilterDigitKey is expected to rewrite its 16-bit
// argument in place. TypedCharCode turns a key, its modifiers and its text into an optional
// character code.
class TestKeyFilter : public QObject
{
    Q_OBJECT
private slots:
    void onlyDigitsAndBackspacePass();
    void typedCharCode_data();
    void typedCharCode();
};

void TestKeyFilter::onlyDigitsAndBackspacePass()
{
    // The counter is an int rather than a qint16, because a qint16 counter would wrap at 32767 and
    // the condition would never end the loop. This way each of the 65,536 values is tried exactly
    // once.
    for (int code = std::numeric_limits<qint16>::min(); code <= std::numeric_limits<qint16>::max();
         ++code) {
        // Only 8 (backspace) and '0' to '9', that is 48 to 57, must come through unchanged.
        const bool passes = code == 8 || (code >= '0' && code <= '9');
        qint16 key = qint16(code);
        FilterDigitKey(key);
        // Every other value must come back as 0. For example, 65 ('A') must read 0 afterwards,
        // while 53 ('5') must still read 53.
        if (key != (passes ? code : 0))
            QFAIL(qPrintable(QStringLiteral("code %1 became %2").arg(code).arg(key)));
    }
}

void TestKeyFilter::typedCharCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: the key types nothing
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << int('5');
    QTest::newRow("keypad digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "5" << int('5');
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << int('a');
    QTest::newRow("shifted") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << "+" << int('+');
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << 32;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << ctrl << "" << 127;
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r" << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    // With Ctrl, a letter yields its position in the alphabet (a gives 1, z gives 26), even when
    // the text is empty. Adding Shift does not change the result.
    QTest::newRow("ctrl+a") << int(Qt::Key_A) << ctrl << "" << 1;
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << ctrl << "\x03" << 3;
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << ctrl << "" << 22;
    QTest::newRow("ctrl+x") << int(Qt::Key_X) << ctrl << "" << 24;
    QTest::newRow("ctrl+z") << int(Qt::Key_Z) << ctrl << "" << 26;
    QTest::newRow("ctrl+shift+z") << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << "" << 26;
    // Ctrl and Alt together, the way AltGr arrives, must yield the typed text '@' rather than a
    // control code.
    QTest::newRow("AltGr character") << int(Qt::Key_Q) << (ctrl | Qt::AltModifier) << "@"
                                     << int('@');
    // Characters above 0x7FFF come back wrapped by 0x10000 into the signed 16-bit range, so 0xAC00
    // (44032) becomes -21504.
    QTest::newRow("Hangul syllable") << int(Qt::Key_unknown) << none
                                     << QString::fromUtf16(u"\uAC00") << 0xAC00 - 0x10000;
    QTest::newRow("full-width digit") << int(Qt::Key_unknown) << none
                                      << QString::fromUtf16(u"\uFF11") << 0xFF11 - 0x10000;
    // Delete carries the text 0x7f yet types nothing, while Ctrl+Backspace yields 127. Tab below
    // likewise types nothing despite its text.
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "\x7f" << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("ctrl+left") << int(Qt::Key_Left) << ctrl << "" << -1;
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "" << -1;
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t" << -1;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << "" << -1;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << -1;
}

void TestKeyFilter::typedCharCode()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, expected);
    const auto code = TypedCharCode(key, modifiers, text);
    // A row expecting -1 demands an empty optional; any other row demands a value that equals
    // expected.
    QCOMPARE(code.has_value(), expected != -1);
    if (code)
        QCOMPARE(int(*code), expected);
}

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKeyFilter)
#include "tst_keyfilter.moc"
