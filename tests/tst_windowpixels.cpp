// Both windows, grabbed on first show, against reference pictures: a change
// to how the windows are built (how their pictures are decoded, when their
// fonts are chosen) must leave every pixel as it was.
//
// The references were grabbed on Debian 12 with Qt 6.4 and fonts-nanum, on
// Qt's offscreen platform. Other fonts, another Qt or another platform draw
// other pixels, so this test means something only there.
//
// On a difference, or when a reference is missing, the grab is written to the
// test's working folder (as form2.png, form3.png) for a look.

#include "form2.h"
#include "form3.h"

#include <QApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// The first pixel that differs, or none; both images in one format.
std::optional<QPoint> firstDifference(const QImage &actual, const QImage &expected)
{
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] != e[x])
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

int differingPixels(const QImage &actual, const QImage &expected)
{
    int count = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x)
            count += actual.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// Shows the window as the program does and waits until it stands active.
bool showAndSettle(Form &form)
{
    ShowNewForm(form);
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
}

void compareWithReference(QWidget &window, const QString &name)
{
    const QImage actual = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString file = name + QStringLiteral(".png");
    const QImage reference(QStringLiteral(MORVESSA_REFERENCE_DIR "/") + file);
    const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || expected.size() != actual.size()
        || firstDifference(actual, expected)) {
        actual.save(file);
    }
    QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference ") + file));
    QCOMPARE(actual.size(), expected.size());
    if (const auto at = firstDifference(actual, expected)) {
        QFAIL(qPrintable(QStringLiteral("%1: %2 pixels differ, the first at (%3, %4)")
                             .arg(file)
                             .arg(differingPixels(actual, expected))
                             .arg(at->x())
                             .arg(at->y())));
    }
}

} // namespace

class TestWindowPixels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void calculatorWindow();
    void helpWindow();
};

void TestWindowPixels::initTestCase()
{
    // A caret that blinks would be in the grab or not by chance; one that
    // does not blink stands in the focused box, as on first show.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // As the program starts: its font is the application's.
    QApplication::setFont(DefaultFont());
}

void TestWindowPixels::calculatorWindow()
{
    FormInstanceSlot helpWindow;
    std::unique_ptr<Form2> form(new Form2(helpWindow));
    QVERIFY(showAndSettle(*form));
    QCOMPARE(QApplication::focusWidget(), FormControl<QWidget>(*form, "T1"));
    compareWithReference(*form, QStringLiteral("form2"));
}

void TestWindowPixels::helpWindow()
{
    std::unique_ptr<Form> form(BuildForm3());
    QVERIFY(showAndSettle(*form));
    compareWithReference(*form, QStringLiteral("form3"));
}

QTEST_MAIN(TestWindowPixels)
#include "tst_windowpixels.moc"
