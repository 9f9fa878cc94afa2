// Both windows on Windows itself, as the window system sees them: a fixed
// single border, a title bar with the close button and no other, the window
// icon, the client area of the window's definition, and the place that Windows gives any new
// window (Qt would centre them). And the buttons in the native style, which
// pads captions more than others do. Runs on the real Windows platform.

#include "captionink.h"
#include "form2.h"
#include "form3.h"

#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <windows.h>

#include <memory>

namespace {

HWND handle(const QWidget &window) { return reinterpret_cast<HWND>(window.winId()); }

// Where Windows puts a new overlapped window for which the program gives no
// place: asked of a hidden window of the test's own.
QPoint systemPlaceForNewWindow()
{
    HWND probe = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                 CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    RECT frame{};
    GetWindowRect(probe, &frame);
    DestroyWindow(probe);
    return {frame.left, frame.top};
}

QPoint framePlace(const QWidget &window)
{
    RECT frame{};
    GetWindowRect(handle(window), &frame);
    return {frame.left, frame.top};
}

// The calculator as the program opens it, and the help window as its
// "도움말" button opens it.
struct Windows
{
    FormInstanceSlot helpSlot;
    std::unique_ptr<Form2> calculator = std::make_unique<Form2>(helpSlot);

    Form *help()
    {
        if (!helpSlot || !helpSlot->window())
            FormControl<QPushButton>(*calculator, "Command1")->click();
        return helpSlot ? helpSlot->window() : nullptr;
    }
};

} // namespace

class WindowFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void place();
    void helpButtonShowsWholeCaption();
};

void WindowFrameTest::frame_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");
    QTest::newRow("calculator") << false << "Quorvel Vol. 1.3" << QSize(4740 / 15, 8265 / 15);
    QTest::newRow("help") << true << QString::fromUtf16(u"도움말") << QSize(8115 / 15, 5250 / 15);
}

void WindowFrameTest::frame()
{
    QFETCH(bool, help);
    QFETCH(QString, title);
    QFETCH(QSize, client);

    Windows windows;
    ShowNewForm(*windows.calculator);
    QWidget *window = help ? windows.help() : windows.calculator.get();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const LONG_PTR style = GetWindowLongPtrW(handle(*window), GWL_STYLE);
    QVERIFY(style & WS_CAPTION);
    QVERIFY(style & WS_SYSMENU);     // the title bar's close button
    QVERIFY(!(style & WS_MINIMIZEBOX));
    QVERIFY(!(style & WS_MAXIMIZEBOX));
    QVERIFY(!(style & WS_THICKFRAME)); // a border that does not resize
    const LONG_PTR exStyle = GetWindowLongPtrW(handle(*window), GWL_EXSTYLE);
    QVERIFY(!(exStyle & WS_EX_TOOLWINDOW));

    wchar_t caption[64]{};
    GetWindowTextW(handle(*window), caption, 64);
    QCOMPARE(QString::fromWCharArray(caption), title);

    RECT area{};
    GetClientRect(handle(*window), &area);
    QCOMPARE(QSize(area.right - area.left, area.bottom - area.top), client);

    // The window icon reaches Windows (after the first paint), as the title
    // bar's small icon and the big one of Alt+Tab and the taskbar.
    QTRY_VERIFY(SendMessageW(handle(*window), WM_GETICON, ICON_SMALL, 0) != 0);
    QVERIFY(SendMessageW(handle(*window), WM_GETICON, ICON_BIG, 0) != 0);
}

void WindowFrameTest::place()
{
    Windows windows;
    const QPoint before = systemPlaceForNewWindow();
    ShowNewForm(*windows.calculator);
    QVERIFY(QTest::qWaitForWindowExposed(windows.calculator.get()));
    const QPoint calculatorPlace = framePlace(*windows.calculator);
    Form *help = windows.help();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QPoint helpPlace = framePlace(*help);
    const QPoint after = systemPlaceForNewWindow();

    // Windows may cascade new windows down and to the right, one step for
    // each: each of ours lies on that way, between the two probes.
    for (const QPoint &place : {calculatorPlace, helpPlace}) {
        QVERIFY2(place.x() >= before.x() && place.x() <= after.x() && place.y() >= before.y()
                     && place.y() <= after.y(),
                 qPrintable(QStringLiteral("(%1, %2) is not where Windows puts a new window,"
                                           " (%3, %4) to (%5, %6)")
                                .arg(place.x()).arg(place.y()).arg(before.x()).arg(before.y())
                                .arg(after.x()).arg(after.y())));
    }
}

// The help button is 17 pixels high, and the window cuts off its last two.
void WindowFrameTest::helpButtonShowsWholeCaption()
{
    Windows windows;
    ShowNewForm(*windows.calculator);
    QVERIFY(QTest::qWaitForWindowExposed(windows.calculator.get()));
    const auto *button = FormControl<QPushButton>(*windows.calculator, "Command1");
    QVERIFY(button);
    qInfo("style %s", qPrintable(button->style()->name()));
    const QSize free = freeCaptionInk(*button);
    const QRect shown = shownCaptionInk(*windows.calculator, *button);
    QVERIFY2(shown.height() >= free.height() - 1 && shown.width() >= free.width() - 1,
             qPrintable(QStringLiteral("the caption shows %1 x %2 pixels of its %3 x %4")
                            .arg(shown.width()).arg(shown.height())
                            .arg(free.width()).arg(free.height())));
}

QTEST_MAIN(WindowFrameTest)
#include "tst_windowframe.moc"
