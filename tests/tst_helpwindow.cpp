// The help window as a user meets it through the calculator's "도움말" button:
// its layout, that it stays one window which comes and goes, that it leaves
// the calculator usable, and that the application ends with its last window.

#include "form2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>


namespace {

// Caption colours as 0xRRGGBB; each becomes a QColor with full alpha when compared with a label's
// WindowText colour, so only the red, green and blue parts matter.
constexpr QRgb kMagenta = 0xFF00FF;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kOrange = 0xFF8000;
constexpr QRgb kLightGrey = 0xE0E0E0;

// Left edges of the two label columns in twips; pixels() turns them into 32 and 336 pixels.
constexpr int kLeftColumn = 480;
constexpr int kRightColumn = 5040;
// Every label is 255 twips high, which pixels() truncates to 17 pixels; labelsLayout compares the
// height exactly.
constexpr int kLabelHeight = 255;

// One expected label for labelsLayout_data: its object name, place in twips, text colour and
// caption.
struct LabelLayout
{
    const char *name;
    // The width is a lower bound only, since labelsLayout lets a label grow to fit its caption.
    int left, top, width; // twips
    QRgb color;
    const char16_t *caption;
};

// Every label of the help window, column by column from the top.
const LabelLayout kLabels[] = {
    {"Label7", kLeftColumn, 240, 1095, kMagenta, u"HP 회복 성능"},
    {"Label8", kLeftColumn, 480, 3135, kBlue, u"(Lv.22) 악마 조종자의 마법봉 : 361"},
    {"Label9", kLeftColumn, 720, 3135, kBlue, u"(Lv.27) 파수견의 마법봉 : 476"},
    {"Label10", kLeftColumn, 960, 3135, kOrange, u"(Lv.27) 베르베로스의 마법봉 : 503"},
    {"Label11", kLeftColumn, 1200, 3135, kBlue, u"(Lv.38) 테르카시아의 마법봉 : 1003"},
    {"Label14", kLeftColumn, 1440, 3135, kBlue, u"(Lv.38) 갈란의 마법봉 : 1003"},
    {"Label12", kLeftColumn, 1680, 3135, kBlue, u"(Lv.38) 이계의 마법봉 : 1003"},
    {"Label13", kLeftColumn, 1920, 3135, kOrange, u"(Lv.38) 미혹의 마법봉 : 996"},
    {"Label16", kLeftColumn, 2160, 3135, kBlue, u"(Lv.44) 포효의 마법봉 : 1505"},
    {"Label15", kLeftColumn, 2400, 3375, kOrange, u"(Lv.44) 사로잡힌 카이둔의 마법봉 : 1600"},
    {"Label18", kLeftColumn, 2640, 3255, kOrange, u"(Lv.44) 크루얼 미스트의 마법봉 : 1600"},
    {"Label17", kLeftColumn, 2880, 3135, kOrange, u"(Lv.44) 베르크라마의 마법봉 : 1495"},
    {"Label19", kLeftColumn, 3120, 3135, kBlue, u"(Lv.50) 미궁 군주의 마법봉 : 2258"},
    {"Label26", kLeftColumn, 3360, 4815, kOrange, u"(Lv.50) 광택나는 판노니아 정예병의 4급 마법봉 : 1831"},
    {"Label25", kLeftColumn, 3600, 4095, kOrange, u"(Lv.50) 판노니아 정예병의 4급 마법봉 : 1960"},
    {"Label24", kLeftColumn, 3840, 3615, kOrange, u"(Lv.50) 광택나는 금빛서리의 마법봉 : 1960"},
    {"Label23", kLeftColumn, 4080, 3135, kOrange, u"(Lv.50) 금빛 서리의 마법봉 : 2096"},
    {"Label21", kLeftColumn, 4320, 3135, kOrange, u"(Lv.50) 황금 미궁의 마법봉 : 2400"},
    {"Label20", kLeftColumn, 4560, 3135, kOrange, u"(Lv.50) 게르곤의 마법봉 : 2400"},
    {"Label22", kLeftColumn, 4800, 3135, kOrange, u"(Lv.50) 폭군 바라코스의 마법봉 : 2243"},

    {"Label1", kRightColumn, 360, 2535, kLightGrey, u"회복탄 I 회복량 : 1088 (Lv.18)"},
    {"Label2", kRightColumn, 600, 2535, kLightGrey, u"회복탄 II 회복량 : 1378 (Lv.24)"},
    {"Label3", kRightColumn, 840, 2535, kLightGrey, u"회복탄 III 회복량 : 1690 (Lv.30)"},
    {"Label4", kRightColumn, 1080, 2655, kLightGrey, u"회복탄 IV 회복량 : 1995 (Lv.36)"},
    {"Label5", kRightColumn, 1320, 2655, kLightGrey, u"회복탄 V 회복량 : 2263 (Lv.42)"},
    {"Label6", kRightColumn, 1560, 2655, kLightGrey, u"회복탄 VI 회복량 : 2464 (Lv.48)"},
    {"Label29", kRightColumn, 2160, 2775, kLightGrey, u"7% = HP 회복 성능 7% 증가 옵션"},
    {"Label30", kRightColumn, 2400, 2775, kLightGrey, u"9.1% = 회복량 9.1% 증가 옵션"},
    {"Label31", kRightColumn, 2640, 3135, kLightGrey, u"18.2% = 회복량 9.1% 증가 옵션 * 2"},
    {"Label32", kRightColumn, 2880, 3135, kLightGrey, u"27.3% = 회복량 9.1% 증가 옵션 * 3"},
    {"Label28", 5160, 4680, 2775, kLightGrey, u"심심해서 만들어본 계산기 입니다."},
};

// kLabels must hold exactly kLabelCount entries, which the static_assert enforces. The two picture
// labels, Image1 and Image2, are counted apart, so frame() expects 33 direct child widgets.
constexpr int kLabelCount = 31;
constexpr int kPictureCount = 2;
static_assert(std::size(kLabels) == kLabelCount);

// Far more than anyone clicks, so that anything a cycle leaves behind adds up.
constexpr int kReopenCycles = 100;

// An event loop that a test leaves by mistake must not hang the run.
constexpr int kEventLoopLimitMs = 10000;
// The exit code the limit timer passes to exec(), so a loop ended by the timer shows up as a
// status other than 0.
constexpr int kNotQuitByEventLoopLimit = 99;

// Converts twips to pixels at 15 twips per pixel, truncating: 4320, 360, 600, 600 gives 288, 24,
// 40, 40.
QRect pixels(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

// QLabel draws its text in the WindowText role, so this is the colour the caption appears in.
QColor textColor(const QWidget *widget) { return widget->palette().color(QPalette::WindowText); }

// Windows with WA_DeleteOnClose are only destroyed by a posted DeferredDelete event, so this
// delivers those events at once; counts and QPointers checked afterwards then see closed windows
// as gone.
void releaseClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The help windows that exist, open or not yet released.
int helpWindowCount()
{
    // Counts by object name, so a help window that is hidden but not yet deleted still counts.
    const auto windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("Form3");
    }));
}

// What the user sees of each control: its name, place and caption, back to front.
QStringList appearance(const QWidget &form)
{
    // Only QLabel children count, in children() order. Comparing two snapshots therefore catches a
    // moved, resized, hidden, re-captioned or reordered label.
    QStringList controls;
    for (const QObject *child : form.children()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        if (!label)
            continue;
        const QRect place = label->geometry();
        controls << QStringLiteral("%1 %2,%3 %4x%5 visible=%6 \"%7\"")
                        .arg(label->objectName())
                        .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                        .arg(label->isVisible())
                        .arg(label->text());
    }
    return controls;
}

// The close button of a window frame reaches the widget as a close event on
// its native window, as if from the platform.
void closeAsFromCloseButton(QWidget &window)
{
    // Unlike closeByCall, the event goes to the QWindow from windowHandle(), which exists once the
    // window has been shown, rather than through QWidget::close().
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

// The program's own way of closing the window, for comparison with closeAsFromCloseButton.
void closeByCall(QWidget &window) { window.close(); }

using CloseAction = void (*)(QWidget &);

} // namespace

// Lets a plain function pointer serve as a QTest data column for closeAndReopen.
Q_DECLARE_METATYPE(CloseAction)

class TestHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    // init and cleanup run around every test function, so each test starts with a fresh calculator
    // and no help window.
    void init();
    void cleanup();

    void frame();
    void labelsLayout_data();
    void labelsLayout();
    void picturesLayout();
    void stackingOrder();
    void captionsHaveTheirGlyphs();
    void keysChangeNothing_data();
    void keysChangeNothing();
    void clicksChangeNothing_data();
    void clicksChangeNothing();

    void noHelpWindowBeforeFirstClick();
    void clicksKeepOneWindow_data();
    void clicksKeepOneWindow();
    void clickBringsOpenWindowForward();
    void clickRestoresMinimizedWindow();
    void modelessWithoutOwner();
    void closeAndReopen_data();
    void closeAndReopen();
    void clickRightAfterCloseOpensAgain();
    void reopenedWindowSharesDecodedPictures();
    void calculatorWorksWhileOpen_data();
    void calculatorWorksWhileOpen();
    void closingCalculatorLeavesHelpOpen();
    void reopenCyclesLeaveNothingBehind();
    void applicationEndsWithLastWindow_data();
    void applicationEndsWithLastWindow();

private:
    void clickHelp();
    // Null both before the first click, while the slot is still empty, and after the window has
    // closed while the instance remains.
    Form *help() const { return helpWindow_ ? helpWindow_->window() : nullptr; }
    Form *openHelp();
    void activate(QWidget *window);
    void typeInto(const char *box, const QString &text);

    // The slot handed to the calculator; the first help click fills it with a FormInstance, which
    // outlives the windows it opens.
    FormInstanceSlot helpWindow_;
    // A QPointer, so tests in which the calculator closes itself leave form_ null and cleanup
    // deletes nothing.
    QPointer<Form2> form_;
};

void TestHelpWindow::init()
{
    // The calculator gets this test's own slot instead of the program-wide one, so the tests never
    // share a help window.
    form_ = new Form2(helpWindow_);
    ShowNewForm(*form_);
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    activate(form_);
}

void TestHelpWindow::cleanup()
{
    // form_ goes first, then the instance; both may already be null, and deleting a null pointer
    // does nothing.
    delete form_.data();
    delete helpWindow_.data(); // along with its window
    releaseClosedWindows();
    // Fails the test if a help window would otherwise leak into the next test function.
    QCOMPARE(helpWindowCount(), 0);
}

void TestHelpWindow::activate(QWidget *window)
{
    // Waits until the window manager has made the window active, so later key presses and clicks
    // reach it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestHelpWindow::clickHelp()
{
    // Command1 is the button that opens help, as openHelp relies on.
    QTest::mouseClick(FormControl<QPushButton>(*form_, "Command1"), Qt::LeftButton);
}

// Opens the help window through the button; null (and a failure) if none shows.
Form *TestHelpWindow::openHelp()
{
    // The window is looked up through the slot after the click, so this works whether the click
    // created the instance or reused it.
    clickHelp();
    Form *window = help();
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        // qFail records the failure; the caller still has to check for null and return, which is
        // why every caller runs QVERIFY on the result.
        QTest::qFail("the help button shows no help window", __FILE__, __LINE__);
        return nullptr;
    }
    return window;
}

void TestHelpWindow::typeInto(const char *name, const QString &text)
{
    // Select all and Backspace clear earlier text; the text is then typed one key at a time so the
    // box gets the same edits a user would make.
    auto *box = FormControl<QLineEdit>(*form_, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void TestHelpWindow::frame()
{
    Form *window = openHelp();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("Form3"));
    QCOMPARE(window->windowTitle(), QStringLiteral("도움말"));
    // 541 by 350 is also the size of the background part that picturesLayout expects the window to
    // show.
    QCOMPARE(window->size(), QSize(541, 350));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Closing releases the window instead of keeping it hidden.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));

    const Qt::WindowFlags flags = window->windowFlags();
    // A plain top-level window, not a dialog or tool window, with only a close button.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The icons come right after the first paint.
    QTRY_VERIFY(!window->windowIcon().isNull());
    QTRY_VERIFY(!form_->windowIcon().isNull());
    // The same cacheKey means both windows use one icon pixmap, not two copies of it.
    QCOMPARE(window->windowIcon().cacheKey(), form_->windowIcon().cacheKey());

    // Pictures are QLabels too; they are the ones holding a pixmap, so exactly two of the labels
    // must have one.
    const auto controls = window->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(),
             kLabelCount + kPictureCount);
    const auto pictures = std::count_if(controls.cbegin(), controls.cend(), [](const QLabel *control) {
        return !control->pixmap().isNull();
    });
    QCOMPARE(int(pictures), kPictureCount);
}

void TestHelpWindow::labelsLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("caption");
    // One data row per kLabels entry, named after the label, with the place already converted to
    // pixels.
    for (const LabelLayout &label : kLabels) {
        QTest::newRow(label.name) << QString::fromLatin1(label.name)
                                  << pixels(label.left, label.top, label.width, kLabelHeight)
                                  << QColor(label.color) << QString::fromUtf16(label.caption);
    }
}

void TestHelpWindow::labelsLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QColor, color);
    QFETCH(QString, caption);

    Form *window = openHelp();
    QVERIFY(window);
    // Looked up by object name, so renaming a control in the form breaks this test.
    const auto *label = FormControl<QLabel>(*window, name.toStdString());
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), place.topLeft());
    QCOMPARE(label->height(), place.height());
    // A label may grow to show its whole caption, never shrink.
    QVERIFY2(label->width() >= place.width(), qPrintable(QString::number(label->width())));
    // QColor(label.color) has full alpha, so a caption drawn with any transparency fails here.
    QCOMPARE(textColor(label), color);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // A label that filled its background would hide the picture behind it.
    QVERIFY(!label->autoFillBackground());
    QVERIFY(label->pixmap().isNull());
    QVERIFY(label->isVisible());
}

void TestHelpWindow::picturesLayout()
{
    Form *window = openHelp();
    QVERIFY(window);

    const auto *skill = FormControl<QLabel>(*window, "Image1");
    QVERIFY(skill);
    // Both forms describe the same place: 4320, 360 and 600 twips give 288, 24 and 40 pixels.
    QCOMPARE(skill->geometry(), QRect(288, 24, 40, 40));
    QCOMPARE(skill->geometry(), pixels(4320, 360, 600, 600));
    QCOMPARE(skill->pixmap().size(), QSize(40, 40));

    const auto *background = FormControl<QLabel>(*window, "Image2");
    QVERIFY(background);
    // The background starts 48 pixels left of the window and is larger than it, so it covers the
    // whole client area.
    QCOMPARE(background->geometry(), QRect(-48, 0, 1796, 958));
    QVERIFY(background->geometry().contains(window->rect()));
    // The control holds only what the window shows of the picture, columns
    // 48 to 588 and rows 0 to 349, where it lies in the picture.
    const QRect shown(QPoint(48, 0), QPoint(588, 349));
    // Control columns 48 to 588 are window columns 0 to 540, which makes shown 541 by 350, the
    // window's own size.
    QCOMPARE(background->contentsRect(), shown);
    QCOMPARE(background->pixmap().size(), shown.size());
}

void TestHelpWindow::stackingOrder()
{
    Form *window = openHelp();
    QVERIFY(window);
    // Label27 is left out: the five labels from 32 to 28 and the 26 from 26 to 1 make the 31 in
    // kLabels.
    QStringList frontToBack{"Label32", "Label31", "Label30", "Label29", "Label28"};
    for (int number = 26; number >= 1; --number)
        frontToBack << QStringLiteral("Label%1").arg(number);
    frontToBack << "Image1" << "Image2";

    // Qt paints later siblings on top.
    QStringList painted;
    for (const QObject *child : window->children()) {
        // Prepending reverses children(), which Qt paints back to front, so the list reads front
        // to back like frontToBack.
        if (child->isWidgetType())
            painted.prepend(child->objectName());
    }
    QCOMPARE(painted, frontToBack);

    // Both pictures lie under the captions: the skill picture's corner is
    // covered by no label, and a label's text is hit before the background.
    QCOMPARE(window->childAt(pixels(4320, 360, 0, 0).topLeft() + QPoint(1, 1)),
             FormControl<QWidget>(*window, "Image1"));
    QCOMPARE(window->childAt(pixels(kRightColumn, 360, 0, 0).topLeft() + QPoint(1, 1)),
             FormControl<QWidget>(*window, "Label1"));
    // No label starts before x = 32, so (2, 2) can only hit the background.
    QCOMPARE(window->childAt(QPoint(2, 2)), FormControl<QWidget>(*window, "Image2"));
}

void TestHelpWindow::captionsHaveTheirGlyphs()
{
    // A caption in a font without Hangul would draw as empty boxes.
    Form *window = openHelp();
    QVERIFY(window);
    const auto labels = window->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    int captions = 0;
    for (const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        ++captions;
        // QRawFont::fromFont resolves the font that the label really uses, so a missing Hangul
        // family shows here rather than as boxes on screen.
        const QRawFont font = QRawFont::fromFont(label->font());
        QVERIFY(font.isValid());
        for (const char32_t c : label->text().toUcs4()) {
            // Spaces are skipped because they draw no glyph, so a font without one still looks
            // right.
            if (c != U' ' && !font.supportsCharacter(c))
                QFAIL(qPrintable(QStringLiteral("%1 (%2) lacks %3 in %4")
                                     .arg(label->objectName(), label->text(),
                                          QString::number(c, 16), font.familyName())));
        }
    }
    // Every caption was checked; 31 equals kLabelCount because the two pictures have no text.
    QCOMPARE(captions, kLabelCount);
}

// Keys that would move the focus, press a default button, toggle a control or close a dialog.
void TestHelpWindow::keysChangeNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers();
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

void TestHelpWindow::keysChangeNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QPointer<Form> window = openHelp();
    QVERIFY(window);
    activate(window);
    const QStringList before = appearance(*window);
    // With no child able to take the focus, no key can reach a control, and the window is left
    // with no focus widget.
    for (const QObject *child : window->children()) {
        if (child->isWidgetType())
            QCOMPARE(static_cast<const QWidget *>(child)->focusPolicy(), Qt::NoFocus);
    }

    for (int press = 0; press < 3; ++press)
        QTest::keyClick(window->windowHandle(), key, modifiers);
    // If a key had closed the window, deleting it here turns window null and the next check fails.
    releaseClosedWindows();

    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(help(), window.data());
    QCOMPARE(window->focusWidget(), nullptr);
    QCOMPARE(appearance(*window), before);
}

void TestHelpWindow::clicksChangeNothing_data()
{
    // Window pixel positions: (40, 20) falls inside Label7, which spans x 32 to 104 and y 16 to
    // 32.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("title label") << QPoint(40, 20) << Qt::LeftButton;
    QTest::newRow("right column label") << QPoint(350, 30) << Qt::LeftButton;
    QTest::newRow("skill picture") << QPoint(300, 40) << Qt::LeftButton;
    QTest::newRow("background") << QPoint(5, 340) << Qt::LeftButton;
    QTest::newRow("right button on a label") << QPoint(40, 100) << Qt::RightButton;
}

void TestHelpWindow::clicksChangeNothing()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);

    QPointer<Form> window = openHelp();
    QVERIFY(window);
    activate(window);
    const QStringList before = appearance(*window);

    // A click and then a double click, so a handler on either one would change the appearance.
    QTest::mouseClick(window->windowHandle(), button, {}, at);
    QTest::mouseDClick(window->windowHandle(), button, {}, at);
    releaseClosedWindows();

    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->focusWidget(), nullptr);
    QCOMPARE(appearance(*window), before);
}

void TestHelpWindow::noHelpWindowBeforeFirstClick()
{
    QVERIFY(helpWindow_.isNull());
    QCOMPARE(helpWindowCount(), 0);
    // The program-wide slot is separate from the test's slot and must stay empty through the whole
    // test.
    FormInstanceSlot &programWide = Form2::ProgramHelpWindow();
    QVERIFY(&programWide != &helpWindow_);
    QVERIFY(programWide.isNull());

    QVERIFY(openHelp());
    QVERIFY(!helpWindow_.isNull());
    QCOMPARE(helpWindowCount(), 1);
    // The calculator opened its help window in the slot it was given.
    QVERIFY(programWide.isNull());
}

void TestHelpWindow::clicksKeepOneWindow_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("seven") << 7;
    QTest::newRow("fifty") << 50;
}

void TestHelpWindow::clicksKeepOneWindow()
{
    QFETCH(int, clicks);
    QPointer<Form> first = openHelp();
    QVERIFY(first);
    // Kept to show that later clicks reuse this very FormInstance rather than replacing it.
    const QPointer<FormInstance> instance = helpWindow_;
    for (int click = 1; click < clicks; ++click) {
        // The calculator is activated first so that each click lands on it, and not on the help
        // window now in front.
        activate(form_);
        clickHelp();
        QCOMPARE(helpWindow_.data(), instance.data());
        QCOMPARE(help(), first.data());
    }
    releaseClosedWindows();
    QCOMPARE(helpWindowCount(), 1);
    QVERIFY(first);
    QVERIFY(first->isVisible());
}

void TestHelpWindow::clickBringsOpenWindowForward()
{
    Form *window = openHelp();
    QVERIFY(window);
    activate(form_);
    // The help window is behind the calculator before the click, so its becoming active comes from
    // the click.
    QCOMPARE(QApplication::activeWindow(), form_.data());
    clickHelp();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window);
}

void TestHelpWindow::clickRestoresMinimizedWindow()
{
    // Some desktops minimize any window, close button only or not.
    QPointer<Form> window = openHelp();
    QVERIFY(window);
    // Set by the program, since the frame has no minimize button.
    window->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(window->isMinimized());
    activate(form_);
    clickHelp();
    QCOMPARE(help(), window.data());
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
}

void TestHelpWindow::modelessWithoutOwner()
{
    Form *window = openHelp();
    QVERIFY(window);
    // No parent widget and no transient parent, so the help window neither follows the calculator
    // nor blocks it.
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowType(), Qt::Window);
    QVERIFY(window->windowHandle());
    QCOMPARE(window->windowHandle()->transientParent(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // No modal widget and an enabled calculator mean the user can still type and calculate.
    QVERIFY(form_->isEnabled());

    // Either window takes the focus back from the other.
    activate(form_);
    activate(window);
    activate(form_);
}

void TestHelpWindow::closeAndReopen_data()
{
    QTest::addColumn<CloseAction>("close");
    // Both rows must end the same way: the window is deleted and the instance kept.
    QTest::newRow("closed by the program") << CloseAction(&closeByCall);
    QTest::newRow("closed by the close button") << CloseAction(&closeAsFromCloseButton);
}

void TestHelpWindow::closeAndReopen()
{
    QFETCH(CloseAction, close);

    QPointer<Form> first = openHelp();
    QVERIFY(first);
    const QPointer<FormInstance> instance = helpWindow_;
    const QStringList before = appearance(*first);
    QPointer<QLabel> caption = FormControl<QLabel>(*first, "Label7");

    close(*first);
    // With delete on close the window is normally still there, hidden, until releaseClosedWindows
    // runs.
    QVERIFY(!first || !first->isVisible());
    releaseClosedWindows();
    // The window and its controls are gone, the instance stays.
    QVERIFY(first.isNull());
    QVERIFY(caption.isNull());
    QCOMPARE(helpWindowCount(), 0);
    QCOMPARE(helpWindow_.data(), instance.data());
    QCOMPARE(help(), nullptr);
    QVERIFY(form_);
    QVERIFY(form_->isVisible());

    activate(form_);
    // The second window comes from the same instance and must look exactly like the first.
    Form *second = openHelp();
    QVERIFY(second);
    QCOMPARE(helpWindow_.data(), instance.data());
    QCOMPARE(helpWindowCount(), 1);
    QCOMPARE(second->windowTitle(), QStringLiteral("도움말"));
    QCOMPARE(second->size(), QSize(541, 350));
    QCOMPARE(appearance(*second), before);
}

void TestHelpWindow::clickRightAfterCloseOpensAgain()
{
    // A click that arrives before the closed window is released still opens one.
    QPointer<Form> first = openHelp();
    QVERIFY(first);
    // The close request is followed at once by a click, with no events processed between them, so
    // the old window is still undeleted.
    closeAsFromCloseButton(*first);
    clickHelp();
    QVERIFY(help());
    QVERIFY(help()->isVisible());
    // Deleting the old window must not take the new one, which help() still returns afterwards.
    releaseClosedWindows();
    QVERIFY(first.isNull());
    QVERIFY(help());
    QVERIFY(QTest::qWaitForWindowExposed(help()));
    QCOMPARE(helpWindowCount(), 1);
}

void TestHelpWindow::reopenedWindowSharesDecodedPictures()
{
    const auto pictureKey = [](const QWidget &window, const char *name) {
        // Equal cacheKeys mean two pixmaps share one decoded image, so reopening does not decode
        // the pictures again.
        return FormControl<QLabel>(window, name)->pixmap().cacheKey();
    };
    // Recorded before help opens, to check that opening and closing it leave the calculator's
    // picture as it was.
    const qint64 calculatorBackground = pictureKey(*form_, "Image1");

    Form *first = openHelp();
    QVERIFY(first);
    const qint64 firstBackground = pictureKey(*first, "Image2");
    const qint64 firstSkill = pictureKey(*first, "Image1");
    first->close();
    releaseClosedWindows();

    Form *second = openHelp();
    QVERIFY(second);
    QCOMPARE(pictureKey(*second, "Image2"), firstBackground);
    // The calculator keeps the part it holds.
    QCOMPARE(pictureKey(*form_, "Image1"), calculatorBackground);
    QCOMPARE(pictureKey(*second, "Image1"), firstSkill);
    // Different keys show that the skill picture and the background are separate images.
    QVERIFY(firstSkill != firstBackground);
}

void TestHelpWindow::calculatorWorksWhileOpen_data()
{
    QTest::addColumn<bool>("openBeforeTyping");
    QTest::newRow("help opened before typing") << true;
    QTest::newRow("help opened between typing and calculating") << false;
}

void TestHelpWindow::calculatorWorksWhileOpen()
{
    QFETCH(bool, openBeforeTyping);

    if (openBeforeTyping)
        QVERIFY(openHelp());
    activate(form_);
    // The boxes are T1 and T2, filled as a user would with the help window open or not.
    typeInto("T1", QStringLiteral("1995"));
    typeInto("T2", QStringLiteral("1003"));
    if (!openBeforeTyping) {
        QVERIFY(openHelp());
        activate(form_);
    }
    QCOMPARE(FormControl<QLineEdit>(*form_, "T1")->text(), QStringLiteral("1995"));
    QCOMPARE(FormControl<QLineEdit>(*form_, "T2")->text(), QStringLiteral("1003"));

    // Co1 runs the calculation; 4466 and 6346 are the first and last captions of the worked
    // example in the healing tests.
    QTest::mouseClick(FormControl<QPushButton>(*form_, "Co1"), Qt::LeftButton);
    // 1995 + 1003 × 2.464 and (1995 + 1003 × 1.21 × 2.464) × 1.273
    QCOMPARE(FormControl<QLabel>(*form_, "La13")->text(), QStringLiteral("4466"));
    QCOMPARE(ArrayElement<QLabel>(*form_, "L13", 0)->text(), QStringLiteral("6346"));
    QVERIFY(help());
    QVERIFY(help()->isVisible());
}

void TestHelpWindow::closingCalculatorLeavesHelpOpen()
{
    QPointer<Form> window = openHelp();
    QVERIFY(window);
    const QStringList before = appearance(*window);

    // close() returns true when the window accepted it; the calculator is expected to be deleted
    // with it, as form_ turning null checks.
    QVERIFY(form_->close());
    releaseClosedWindows();
    QVERIFY(form_.isNull());

    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(helpWindowCount(), 1);
    QCOMPARE(appearance(*window), before);
    // Only the help window is still visible, so the application has not quit on the calculator's
    // close.
    const auto windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](const QWidget *open) { return open->isVisible(); }),
             1);
}

void TestHelpWindow::reopenCyclesLeaveNothingBehind()
{
    qint64 backgroundKey = 0;
    releaseClosedWindows();
    // Taken after pending deletions, so the counts at the end compare like with like.
    const auto widgetsBefore = QApplication::allWidgets().size();
    const auto windowsBefore = QApplication::topLevelWidgets().size();

    QPointer<FormInstance> instance;
    for (int cycle = 0; cycle < kReopenCycles; ++cycle) {
        clickHelp();
        // The instance only exists after the first click, so it is captured then and compared on
        // every later cycle.
        if (cycle == 0)
            instance = helpWindow_;
        // Only the first click creates the instance.
        QVERIFY(instance);
        QCOMPARE(helpWindow_.data(), instance.data());
        Form *window = help();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // Every window shows the background that the first one decoded.
        const qint64 key = FormControl<QLabel>(*window, "Image2")->pixmap().cacheKey();
        if (cycle == 0)
            backgroundKey = key;
        // The same key on every cycle shows that the background decoded by the first window is
        // reused by all the others.
        QCOMPARE(key, backgroundKey);
        QVERIFY(window->close());
        releaseClosedWindows();
        // After the release, help() is null while the instance remains; the next click opens a new
        // window.
        QCOMPARE(help(), nullptr);
    }

    QCOMPARE(helpWindowCount(), 0);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    // Equal counts after 100 cycles mean a close and reopen cycle leaves no widget behind.
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

void TestHelpWindow::applicationEndsWithLastWindow_data()
{
    QTest::addColumn<bool>("openHelp");
    QTest::addColumn<bool>("calculatorFirst");
    // Without help the calculator is the only window, so calculatorFirst does not matter in that
    // row.
    QTest::newRow("help never opened") << false << true;
    QTest::newRow("calculator closed first") << true << true;
    QTest::newRow("help closed first") << true << false;
}

// The application's event loop runs until the last window closes. The windows
// close one per turn of the loop, so a quit after any but the last one ends
// the loop with windows left unclosed.
void TestHelpWindow::applicationEndsWithLastWindow()
{
    QFETCH(bool, openHelp);
    QFETCH(bool, calculatorFirst);

    QPointer<Form> window;
    if (openHelp) {
        window = this->openHelp();
        QVERIFY(window);
    }
    // Held as QPointers, so a window deleted during the loop reads null, which makes
    // othersStayedOpen false.
    QList<QPointer<QWidget>> closingOrder{form_.data()};
    if (window)
        closingOrder.insert(calculatorFirst ? 1 : 0, window.data());

    int closed = 0;
    bool othersStayedOpen = true;
    QTimer step;
    // An interval of 0 fires once per turn of the event loop, so each window closes in its own
    // turn.
    step.setInterval(0);
    connect(&step, &QTimer::timeout, this, [&] {
        if (closed == closingOrder.size()) {
            step.stop(); // the loop keeps running after the last window closed
            return;
        }
        // Before each close, every window from this one to the end must still exist and be
        // visible; an earlier close that took another window with it shows up here.
        for (qsizetype later = closed; later < closingOrder.size(); ++later) {
            const QPointer<QWidget> &open = closingOrder[later];
            othersStayedOpen = othersStayedOpen && open && open->isVisible();
        }
        closingOrder[closed++]->close();
    });
    QTimer limit;
    limit.setSingleShot(true);
    // If the last close never quits the loop, the loop ends after ten seconds with
    // kNotQuitByEventLoopLimit, and the status check fails instead of the run hanging.
    connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kNotQuitByEventLoopLimit); });

    QApplication::setQuitOnLastWindowClosed(true);
    step.start();
    limit.start(kEventLoopLimitMs);
    const int status = QApplication::exec();
    // Both timers are stopped so that neither fires in a later test's event processing.
    step.stop();
    limit.stop();
    releaseClosedWindows();

    QCOMPARE(closed, int(closingOrder.size()));
    QVERIFY(othersStayedOpen);
    // Status 0 means the loop ended by quitting on the last closed window, not by the limit.
    QCOMPARE(status, 0);
    QVERIFY(form_.isNull());
    QVERIFY(window.isNull());
}

// QTEST_MAIN creates the QApplication that every test here shares, including the event loop that
// applicationEndsWithLastWindow runs.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
