// The calculator window as a user meets it: its layout, its first show, the
// focus order, and "계산" filling the fourteen result labels.

#include "captionink.h"
#include "form2.h"
#include "healing.h"
#include "pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// One result row of the window: the caption label (by control name, plus an array index or
// kPlain), its expected text, left edge and width in twips, which Label9 element draws its equals
// sign, the result label and its index, and the text colour that caption and result share.
struct RowLayout
{
    int top;
    const char *caption; // control name
    int captionIndex;
    const char16_t *text;
    int left, width;
    int equalsIndex;     // element of Label9
    const char *result;
    int resultIndex;
    QRgb color;
};

// Marks a control found by name alone; control() looks up any other index as an element of a
// control array.
constexpr int kPlain = -1;

// The result rows, in twips, as laid out on the window (colours as RGB).
const RowLayout kRows[] = {
    {3000, "Label12", kPlain, u"옵션 없음", 720, 855, 13, "La13", kPlain, 0xFFFF80},
    {3240, "Label4", 1, u"7%", 1200, 255, 0, "L1", 1, 0xFF8080},
    {3480, "Label5", 1, u"9.1%", 1080, 375, 2, "L2", 1, 0xFFC080},
    {3720, "Label6", 1, u"18.2%", 960, 495, 1, "L3", 1, 0x8080FF},
    {3960, "Label7", 1, u"27.3%", 960, 495, 3, "L4", 1, 0xFF80FF},
    {4680, "Label17", 1, u"7% + 9.1%", 600, 855, 6, "L5", 3, 0xFF8080},
    {4920, "Label18", 1, u"7% + 18.2%", 480, 975, 5, "L6", 3, 0xFFC080},
    {5160, "Label19", 1, u"7% + 27.3%", 480, 975, 4, "L7", 3, 0x8080FF},
    {5880, "Label20", 1, u"14% + 9.1%", 600, 975, 9, "L8", 2, 0xFF8080},
    {6120, "Label21", 1, u"14% + 18.2%", 480, 1095, 8, "L9", 2, 0xFFC080},
    {6360, "Label22", 1, u"14% + 27.3%", 480, 1095, 7, "L10", 2, 0x8080FF},
    {7080, "Label23", 1, u"21% + 9.1%", 600, 975, 12, "L11", 0, 0xFF8080},
    {7320, "Label24", 1, u"21% + 18.2%", 480, 1095, 11, "L12", 0, 0xFFC080},
    {7560, "Label25", 1, u"21% + 27.3%", 480, 1095, 10, "L13", 0, 0x8080FF},
};

// Twips become pixels at 15 to one with integer division, so top 3240 gives 216 and height 255
// gives 17; any remainder is dropped.
QRect pixels(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

QWidget *control(const QWidget &form, const char *name, int index)
{
    return index == kPlain ? FormControl<QWidget>(form, name) : ArrayElement(form, name, index);
}

// Labels draw their text in the WindowText role, so the colour checks read that palette entry.
QColor textColor(const QWidget *widget) { return widget->palette().color(QPalette::WindowText); }

// A label's caption may run wider than its place; everything else is exact.
void checkLabelPlace(const QWidget *label, const QRect &expected)
{
    QVERIFY(label);
    QCOMPARE(label->pos(), expected.topLeft());
    QCOMPARE(label->height(), expected.height());
    QVERIFY(label->width() >= expected.width());
}

// The labels that show each case's result, in the order of the cases.
QList<QLabel *> resultLabels(const QWidget &form)
{
    QList<QLabel *> labels;
    // The list keeps kRows order, so element 0 is La13 and element 13 is L13(0); every expected
    // caption list in these tests follows that order.
    for (const RowLayout &row : kRows)
        labels << qobject_cast<QLabel *>(control(form, row.result, row.resultIndex));
    return labels;
}

QStringList resultTexts(const QWidget &form)
{
    QStringList texts;
    for (const QLabel *label : resultLabels(form))
        texts << label->text();
    return texts;
}

// Whether a window had an icon when its first paint began.
class FirstPaintWatch final : public QObject
{
public:
    // As an event filter it sees each event before the window handles it, so it must be
    // constructed before the window is shown if it is to catch the first paint.
    explicit FirstPaintWatch(QWidget &window) : window_(window) { window.installEventFilter(this); }

    bool painted = false;
    bool hadIcon = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first Paint is recorded; later paints, after the icon is set, leave hadIcon as
        // it was.
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            hadIcon = !window_.windowIcon().isNull();
        }
        // Returning false passes every event on, so the watch never stops the window from
        // painting.
        return false;
    }

private:
    QWidget &window_;
};

} // namespace

// QtTest calls init before each test slot and cleanup after it, so every test starts with a newly
// shown, active window whose boxes and results are empty.
class TestCalculatorWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frame();
    void iconFollowsFirstPaint();
    void resultRowsLayout();
    void otherControlsLayout();
    void stackingOrder();
    void firstShow();
    void captionsHaveTheirGlyphs();
    void buttonsShowWholeCaptions_data();
    void buttonsShowWholeCaptions();
    void tabCyclesTheFourControls();
    void noButtonIsDefault();

    void workedExampleThroughTheWindow();
    void keyboardPressesTheFocusedButton();
    void secondClickReplacesEveryCaption();
    void badInputShowsNoResult_data();
    void badInputShowsNoResult();
    void pastedNumbers_data();
    void pastedNumbers();
    void goodInputAfterBadFillsAgain();

private:
    void typeInto(const char *box, const QString &text);
    void pasteInto(const char *box, const QString &text);
    void clickCalculate();
    QLineEdit *box(const char *name) const { return FormControl<QLineEdit>(*form_, name); }

    FormInstanceSlot helpWindow_;
    // A QPointer turns null if the form is destroyed during a test, so the delete in cleanup then
    // does nothing.
    QPointer<Form2> form_;
};

void TestCalculatorWindow::init()
{
    form_ = new Form2(helpWindow_);
    ShowNewForm(*form_);
    // Waiting for exposure and activation makes key clicks and focusWidget() checks act on this
    // window rather than on none.
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QApplication::setActiveWindow(form_);
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void TestCalculatorWindow::cleanup()
{
    delete form_.data();
    delete helpWindow_.data();
}

void TestCalculatorWindow::typeInto(const char *name, const QString &text)
{
    QLineEdit *target = box(name);
    // Select all plus Backspace empties the box through the keyboard, and keyClicks then types the
    // text one key at a time, so the box sees exactly what a user would press.
    target->setFocus();
    target->selectAll();
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, text);
}

// Text that is not typed reaches a box by pasting.
void TestCalculatorWindow::pasteInto(const char *name, const QString &text)
{
    // Selecting everything first makes the paste replace the old contents rather than insert into
    // them.
    box(name)->selectAll();
    QApplication::clipboard()->setText(text);
    box(name)->paste();
    // An empty text is cleared directly instead of pasting nothing. The compare then proves the
    // box holds exactly the pasted text, so a length limit or filter that changed it fails here
    // rather than in the result check.
    if (text.isEmpty())
        box(name)->clear();
    QCOMPARE(box(name)->text(), text);
}

void TestCalculatorWindow::clickCalculate()
{
    QTest::mouseClick(FormControl<QPushButton>(*form_, "Co1"), Qt::LeftButton);
}

void TestCalculatorWindow::buttonsShowWholeCaptions_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("계산") << "Co1";
    // 17 pixels high and cut off by the window's bottom edge.
    QTest::newRow("도움말") << "Command1";
}

void TestCalculatorWindow::buttonsShowWholeCaptions()
{
    QFETCH(QString, button);
    const auto *control = FormControl<QPushButton>(*form_, button.toStdString());
    QVERIFY(control);
    const QSize free = freeCaptionInk(*control);
    // An empty free size would let the next comparison pass trivially, so it is refused first.
    QVERIFY(!free.isEmpty());
    const QRect shown = shownCaptionInk(*form_, *control);
    // free is the caption's full ink and shown is what the form lets show of it, as the message
    // says. One pixel short in each direction is tolerated, so 15 × 12 shown of 16 × 13 passes but
    // 15 × 11 does not.
    QVERIFY2(shown.height() >= free.height() - 1 && shown.width() >= free.width() - 1,
             qPrintable(QStringLiteral("the caption shows %1 x %2 pixels of its %3 x %4")
                            .arg(shown.width()).arg(shown.height())
                            .arg(free.width()).arg(free.height())));
}

void TestCalculatorWindow::frame()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quorvel Vol. 1.3"));
    QCOMPARE(form_->size(), QSize(316, 551));
    // Equal minimum and maximum sizes fix the 316 × 551 window so it cannot be resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The icon comes right after the first paint.
    QTRY_VERIFY(!form_->windowIcon().isNull());
    // 55 is the length of the front-to-back list in stackingOrder, which holds one entry per
    // direct child widget.
    QCOMPARE(form_->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 55);
}

void TestCalculatorWindow::iconFollowsFirstPaint()
{
    // This test builds a form of its own because init's form has already painted; the watch is set
    // up before ShowNewForm so that the first paint is seen.
    FormInstanceSlot helpWindow;
    std::unique_ptr<Form2> form(new Form2(helpWindow));
    const FirstPaintWatch watch(*form);
    ShowNewForm(*form);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(!form->windowIcon().isNull());
    QVERIFY(watch.painted);
    // The window had no icon when painting began, so the icon arrives afterwards, which the
    // QTRY_VERIFY above waits for.
    QVERIFY(!watch.hadIcon);
    // The very icon of the icon file, at each of its sizes.
    const QIcon file(QString::fromUtf8(kWindowIcon.data(), qsizetype(kWindowIcon.size())));
    // The reference is a QIcon loaded from the file name held in kWindowIcon's UTF-8 bytes. At
    // each size, for example 48, the window's pixmap must match it pixel for pixel and be exactly
    // 48 × 48.
    for (const int size : {16, 32, 48, 256}) {
        QCOMPARE(form->windowIcon().pixmap(size).toImage(), file.pixmap(size).toImage());
        QCOMPARE(form->windowIcon().pixmap(size).size(), QSize(size, size));
    }
}

void TestCalculatorWindow::resultRowsLayout()
{
    for (const RowLayout &row : kRows) {
        const QString name = QString::fromLatin1(row.caption);
        auto *caption = qobject_cast<QLabel *>(control(*form_, row.caption, row.captionIndex));
        // Every caption is 255 twips high; for Label4 the expected place is (80, 216), with height
        // 17 and a width of at least 17.
        checkLabelPlace(caption, pixels(row.left, row.top, row.width, 255));
        QCOMPARE(caption->text(), QString::fromUtf16(row.text));
        QCOMPARE(textColor(caption), QColor(row.color));

        auto *equals = qobject_cast<QLabel *>(ArrayElement(*form_, "Label9", row.equalsIndex));
        QVERIFY2(equals, qPrintable(name));
        // Every equals sign is a 9 × 9 pixel label at x 112 (1680 twips), level with its row's
        // top.
        QCOMPARE(equals->geometry(), pixels(1680, row.top, 135, 135));
        QCOMPARE(equals->text(), QStringLiteral("="));
        QCOMPARE(textColor(equals), QColor(0xE0E0E0));

        auto *result = qobject_cast<QLabel *>(control(*form_, row.result, row.resultIndex));
        QVERIFY2(result, qPrintable(name));
        // Result labels are checked exactly: x 136, width 161 and height 17 pixels, from 2040,
        // 2415 and 255 twips.
        QCOMPARE(result->geometry(), pixels(2040, row.top, 2415, 255));
        QCOMPARE(textColor(result), QColor(row.color));
    }
}

void TestCalculatorWindow::otherControlsLayout()
{
    struct Expected
    {
        const char *name;
        int index;
        const char16_t *caption;
        QRect place;
        QRgb color;
    };
    const Expected labels[] = {
        {"La1", 0, u"Quorvel", pixels(240, 240, 2655, 255), 0xFF8000},
        {"Label1", kPlain, u"회복탄 회복량", pixels(480, 1080, 1215, 255), 0xC0C0C0},
        {"Label2", kPlain, u"무기 회복 성능", pixels(480, 1560, 1215, 255), 0xC0C0C0},
        {"Label3", kPlain, u"결과", pixels(240, 2160, 375, 255), 0x80FF80},
        {"Label8", kPlain, u"단일 옵션", pixels(360, 2640, 855, 255), 0xC0C0C0},
        {"Label10", kPlain, u"복합 옵션 1", pixels(360, 4320, 975, 255), 0xC0C0C0},
        {"Label11", kPlain, u"복합 옵션 2", pixels(360, 5520, 975, 255), 0xC0C0C0},
        {"Label15", kPlain, u"복합 옵션 3", pixels(360, 6720, 975, 255), 0xC0C0C0},
    };
    for (const Expected &expected : labels) {
        auto *label = qobject_cast<QLabel *>(control(*form_, expected.name, expected.index));
        checkLabelPlace(label, expected.place);
        QCOMPARE(label->text(), QString::fromUtf16(expected.caption));
        QCOMPARE(textColor(label), QColor(expected.color));
        // Top-left alignment and no filled background let these labels show the Image1 picture
        // behind them.
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!label->autoFillBackground());
    }

    QCOMPARE(box("T1")->geometry(), pixels(2040, 1080, 1215, 270));
    QCOMPARE(box("T2")->geometry(), pixels(2040, 1560, 1215, 270));
    // A longer paste is cut to ten characters, and pasteInto's compare would catch that.
    QCOMPARE(box("T1")->maxLength(), 10);
    QCOMPARE(box("T2")->maxLength(), 10);

    auto *calculate = FormControl<QPushButton>(*form_, "Co1");
    QCOMPARE(calculate->geometry(), pixels(3600, 1080, 855, 735));
    QCOMPARE(calculate->text(), QStringLiteral("계산"));
    auto *help = FormControl<QPushButton>(*form_, "Command1");
    QCOMPARE(help->geometry(), pixels(3960, 8040, 855, 255));
    QCOMPARE(help->text(), QStringLiteral("도움말"));
    // The help button reaches past the client area, cut off at right and bottom.
    QVERIFY(help->geometry().right() >= form_->width());
    QVERIFY(help->geometry().bottom() >= form_->height());

    auto *background = FormControl<QLabel>(*form_, "Image1");
    // In pixels the control starts at (-248, -40) with size 1796 × 958, so it begins left of and
    // above the window and covers it, which the next line checks.
    QCOMPARE(background->geometry(), pixels(-3720, -600, 26940, 14370));
    QVERIFY(background->geometry().contains(form_->rect()));
    // The control holds only what the window shows of the picture, columns
    // 248 to 563 and rows 40 to 590, where it lies in the picture.
    const QRect shown(QPoint(248, 40), QPoint(563, 590));
    // The shown rect is 563 - 248 + 1 = 316 wide and 590 - 40 + 1 = 551 high, the window's own
    // size, and its corner at 248, 40 undoes the control's -248, -40 offset.
    QCOMPARE(background->contentsRect(), shown);
    QCOMPARE(background->pixmap().size(), shown.size());
}

void TestCalculatorWindow::stackingOrder()
{
    // Front to back; Qt paints later siblings on top.
    const QStringList frontToBack = QStringLiteral(
        "Command1 Co1 T2 T1 La13 Label9(13) Label12 L7(3) L10(2) L13(0) L6(3) L9(2) L12(0) "
        "L5(3) L8(2) L11(0) Label9(12) Label9(11) Label9(10) Label15 Label25(1) Label24(1) "
        "Label23(1) Label9(9) Label9(8) Label9(7) Label11 Label22(1) Label21(1) Label20(1) "
        "Label10 Label9(6) Label9(5) Label9(4) Label19(1) Label18(1) Label17(1) Label9(3) "
        "Label9(2) Label9(1) Label9(0) Label8 L4(1) Label7(1) L3(1) Label6(1) L2(1) Label5(1) "
        "L1(1) La1(0) Label4(1) Label3 Label2 Label1 Image1").split(u' ');
    QStringList painted;
    // children() runs back to front, so prepending each widget builds the list front to back.
    // Non-widget children are skipped, and a widget whose index property is set is written as
    // Name(index).
    for (const QObject *child : form_->children()) {
        if (!child->isWidgetType())
            continue;
        const QVariant index = child->property("index");
        painted.prepend(index.isValid()
                            ? QStringLiteral("%1(%2)").arg(child->objectName()).arg(index.toInt())
                            : child->objectName());
    }
    QCOMPARE(painted, frontToBack);

    // Rows lie 16 pixels apart and labels are 17 high: in the shared line the
    // label listed earlier (row 1's result) covers the later one (row 2's).
    const QPoint strip = pixels(2040, 3240, 0, 0).topLeft() + QPoint(5, 0);
    QVERIFY(FormControl<QWidget>(*form_, "La13")->geometry().contains(strip));
    QVERIFY(ArrayElement(*form_, "L1", 1)->geometry().contains(strip));
    // childAt returns the topmost widget at a point, so finding La13 there proves it is painted
    // over L1(1).
    QCOMPARE(form_->childAt(strip), FormControl<QWidget>(*form_, "La13"));
}

void TestCalculatorWindow::firstShow()
{
    auto *title = ArrayElement(*form_, "La1", 0);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSizeF(), 10.0);
    QVERIFY(box("T1")->text().isEmpty());
    QVERIFY(box("T2")->text().isEmpty());
    for (const QString &text : resultTexts(*form_))
        QVERIFY(text.isEmpty());
    // Focus starts in T1 without any click or key press.
    QCOMPARE(QApplication::focusWidget(), box("T1"));
    // Only the title label changes its font.
    QVERIFY(!FormControl<QWidget>(*form_, "Label1")->font().bold());
    QCOMPARE(FormControl<QWidget>(*form_, "Label1")->font().pointSize(), 9);
}

void TestCalculatorWindow::captionsHaveTheirGlyphs()
{
    // A caption in a font without Hangul would draw as empty boxes.
    const auto widgets = form_->findChildren<QWidget *>();
    int captions = 0;
    for (const QWidget *widget : widgets) {
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<const QPushButton *>(widget))
            text = button->text();
        if (text.isEmpty())
            continue;
        ++captions;
        // QRawFont::fromFont resolves the widget's font to one concrete font, whose character
        // table is then asked about each code point.
        const QRawFont font = QRawFont::fromFont(widget->font());
        QVERIFY(font.isValid());
        for (const char32_t c : text.toUcs4()) {
            // Spaces are exempt; any other missing code point fails at once, naming the widget,
            // its text, the code in hex and the font family.
            if (c != U' ' && !font.supportsCharacter(c))
                QFAIL(qPrintable(QStringLiteral("%1 (%2) lacks %3 in %4")
                                     .arg(widget->objectName(), text, QString::number(c, 16),
                                          font.familyName())));
        }
    }
    QCOMPARE(captions, 50 - 14 + 2); // every label but the empty results, and both buttons
}

void TestCalculatorWindow::tabCyclesTheFourControls()
{
    const QList<QWidget *> order = {box("T1"), box("T2"), FormControl<QWidget>(*form_, "Co1"),
                                    FormControl<QWidget>(*form_, "Command1")};
    // From T1, Tab steps 1 to 8 go round twice: step 3 reaches Co1, step 4 wraps to T1 because 4 %
    // 4 = 0, and step 8 ends on T1.
    for (int step = 1; step <= 8; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[step % 4]);
    }
    // Shift+Backtab then walks back from step 7, which is Command1, to step 0, which is T1, so the
    // reverse order also wraps.
    for (int step = 7; step >= 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[step % 4]);
    }
}

void TestCalculatorWindow::noButtonIsDefault()
{
    for (const char *name : {"Co1", "Command1"})
        QVERIFY(!FormControl<QPushButton>(*form_, name)->isDefault());
}

void TestCalculatorWindow::workedExampleThroughTheWindow()
{
    typeInto("T1", QStringLiteral("1995"));
    typeInto("T2", QStringLiteral("1003"));
    clickCalculate();
    // The first caption is 1995 + 1003 × 2.464 = 4466.392, shown as 4466; the other thirteen
    // follow the remaining cases in kRows order.
    QCOMPARE(resultTexts(*form_),
             QStringList({"4466", "4639", "4873", "5279", "5686", "5062", "5484", "5906", "5250",
                          "5688", "6126", "5439", "5898", "6346"}));
}

void TestCalculatorWindow::keyboardPressesTheFocusedButton()
{
    // Zeros give results known without any arithmetic, so only the click count and one caption
    // need checking.
    typeInto("T1", QStringLiteral("0"));
    typeInto("T2", QStringLiteral("0"));
    auto *calculate = FormControl<QPushButton>(*form_, "Co1");
    QSignalSpy clicks(calculate, &QPushButton::clicked);
    calculate->setFocus();
    // Each of the three keys must click the focused button once, and the spy counts the clicks.
    QTest::keyClick(calculate, Qt::Key_Space);
    QTest::keyClick(calculate, Qt::Key_Return);
    QTest::keyClick(calculate, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(resultTexts(*form_).first(), QStringLiteral("0"));
}

void TestCalculatorWindow::secondClickReplacesEveryCaption()
{
    typeInto("T1", QStringLiteral("1995"));
    typeInto("T2", QStringLiteral("1003"));
    clickCalculate();
    typeInto("T1", QStringLiteral("1"));
    typeInto("T2", QStringLiteral("1"));
    clickCalculate();
    // Inputs of 1 and 1 give 1 + 1 × 2.464 = 3.464, so the first caption drops from 4466 to 3, and
    // none of the old fourteen remains.
    QCOMPARE(resultTexts(*form_),
             QStringList({"3", "4", "4", "4", "4", "4", "4", "5", "4", "5", "5", "4", "5", "5"}));
}

void TestCalculatorWindow::badInputShowsNoResult_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("focus"); // the box to correct
    QTest::newRow("first box empty") << "" << "1003" << "T1";
    QTest::newRow("second box empty") << "1995" << "" << "T2";
    QTest::newRow("both empty") << "" << "" << "T1";
    QTest::newRow("pasted words") << "1995" << "abc" << "T2";
    QTest::newRow("pasted separator in both") << "1,995" << "1,003" << "T1";
    QTest::newRow("pasted overflow") << "0" << "1e308" << "T2";
    QTest::newRow("beyond a float") << "3e38" << "0" << "T1";
    // A float holds it, but its 31 digits do not fit the result label.
    QTest::newRow("too many digits") << "1e30" << "0" << "T1";
}

void TestCalculatorWindow::badInputShowsNoResult()
{
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, focus);

    typeInto("T1", QStringLiteral("1995"));
    typeInto("T2", QStringLiteral("1003"));
    clickCalculate();
    // Filling the results first means an empty list afterwards proves the bad input erased them,
    // not that they were never filled.
    QCOMPARE(resultTexts(*form_).first(), QStringLiteral("4466"));

    pasteInto("T1", t1);
    pasteInto("T2", t2);
    // Focus leaves the boxes first, so landing in the named box shows the click put it there.
    FormControl<QPushButton>(*form_, "Co1")->setFocus();
    clickCalculate();

    for (const QString &text : resultTexts(*form_))
        QVERIFY2(text.isEmpty(), qPrintable(text));
    QCOMPARE(QApplication::focusWidget(), box(qPrintable(focus)));
    // The window stays open after refusing the input.
    QVERIFY(form_->isVisible());
}

void TestCalculatorWindow::pastedNumbers_data()
{
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QStringList>("captions"); // none where there is no result
    QTest::addColumn<QString>("focus");        // where the cursor is after the click

    const QStringList workedExample{"4466", "4639", "4873", "5279", "5686", "5062", "5484",
                                    "5906", "5250", "5688", "6126", "5439", "5898", "6346"};
    // Fourteen zeros are what inputs too small to register give in every case.
    const QStringList zeros(14, QStringLiteral("0"));
    const QStringList none;

    // Copied from a spreadsheet cell, a terminal line or a web page.
    QTest::newRow("line feed after") << "1995\n" << "1003" << workedExample << "Co1";
    QTest::newRow("CR LF after both") << "1995\r\n" << "1003\r\n" << workedExample << "Co1";
    QTest::newRow("no-break spaces")
        << QString::fromUtf16(u"\u00A01995") << QString::fromUtf16(u"1003\u00A0")
        << workedExample << "Co1";
    QTest::newRow("tabs") << "\t1995\t" << "\t1003" << workedExample << "Co1";
    QTest::newRow("ideographic space") << QString::fromUtf16(u"1995\u3000") << "1003"
                                       << workedExample << "Co1";
    QTest::newRow("blank inside refused") << "19 95" << "1003" << none << "T1";
    QTest::newRow("line break inside refused") << "1995" << "10\n03" << none << "T2";
    QTest::newRow("no-break space inside refused")
        << "1995" << QString::fromUtf16(u"1\u00A0003") << none << "T2";

    // Too small for a float on the way to the label, or for a double.
    QTest::newRow("too small for a float") << "1e-50" << "0" << zeros << "Co1";
    // Both inputs underflow to zero, one of them negative, and every caption still shows a plain
    // 0.
    QTest::newRow("too small for a double") << "1e-400" << "-1e-400" << zeros << "Co1";
    QTest::newRow("a float subnormal") << "1e-40" << "1e-41" << zeros << "Co1";
    // 7 × 1.091 = 7.637, × 1.182 = 8.274, × 1.183 = 8.281, × 1.273 = 8.911.
    QTest::newRow("weapon too small for a double")
        << "7" << "1e-400"
        << QStringList{"7", "7", "8", "8", "9", "8", "8", "9", "8", "8", "9", "8", "8", "9"}
        << "Co1";

    // Too large to show: the cursor goes to the box with the larger share of
    // the largest case, |t1| against |t2| × 1.21 × 2.464.
    QTest::newRow("too many digits from the weapon") << "1995" << "1e30" << none << "T2";
    QTest::newRow("too many digits from the skill") << "1e30" << "1995" << none << "T1";
    // 3.4e29 × 1.21 × 2.464 = 1.0137e30, 3.3e29 × 1.21 × 2.464 = 9.839e29.
    QTest::newRow("weapon share just larger") << "1e30" << "3.4e29" << none << "T2";
    QTest::newRow("weapon share just smaller") << "1e30" << "3.3e29" << none << "T1";
    QTest::newRow("negative skill, larger") << "-1e30" << "3.3e29" << none << "T1";
    // T1's trailing line feed is accepted, so the failure and the focus come from T2 alone.
    QTest::newRow("beyond a float from the weapon") << "1995\n" << "1e38" << none << "T2";
    // (1e30 × 1.21) × 2.464 rounds to the very double of 2.98144e30.
    QTest::newRow("tie: the first box") << "2.98144e30" << "1e30" << none << "T1";
    QTest::newRow("tie beyond a float: the first box") << "2.98144e38" << "1e38" << none << "T1";
}

void TestCalculatorWindow::pastedNumbers()
{
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QStringList, captions);
    QFETCH(QString, focus);

    // Results from before, which no outcome may leave standing.
    typeInto("T1", QStringLiteral("4"));
    typeInto("T2", QStringLiteral("4"));
    clickCalculate();
    // Inputs of 4 and 4 give 4 + 4 × 2.464 = 13.856, shown as 14.
    QCOMPARE(resultTexts(*form_).first(), QStringLiteral("14"));

    pasteInto("T1", t1);
    pasteInto("T2", t2);
    clickCalculate();

    // An empty captions list stands for fourteen empty results.
    QCOMPARE(resultTexts(*form_), captions.isEmpty() ? QStringList(14, QString()) : captions);
    // Comparing object names lets a failure report which control holds the focus, including Co1.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestCalculatorWindow::goodInputAfterBadFillsAgain()
{
    // With both boxes empty the click is refused, and focus lands in T1 instead of staying on the
    // button.
    clickCalculate(); // both boxes empty
    QCOMPARE(QApplication::focusWidget(), box("T1"));
    typeInto("T1", QStringLiteral("1995"));
    typeInto("T2", QStringLiteral("1003"));
    clickCalculate();
    // 6346 is the worked example's last caption, so a refused click leaves the next good one
    // working.
    QCOMPARE(resultTexts(*form_).last(), QStringLiteral("6346"));
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculatorwindow.moc"
