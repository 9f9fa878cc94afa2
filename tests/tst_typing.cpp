// The number boxes' input filter, proven through real key events on the real
// calculator window: which keys reach the boxes' KeyPress rule and with which
// code, what the rule lets through, and what a discarded key leaves behind
// (nothing: no text, no caret move, no selection change, no clipboard action,
// no undo, no button pressed).

#include "form2.h"
#include "keyfilter.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// What the KeyPress rule of a box was given and what it left behind.
struct Call
{
    // The code as the box's KeyPress handler received it.
    int in;
    // The value the handler left in place: the same code when it passes, 0 when it is discarded.
    int out;
    // Defaulted so that whole Calls lists can be compared element by element, as QCOMPARE does.
    bool operator==(const Call &) const = default;
};

// Gives QCOMPARE failure messages a readable Call, such as 13->0 for a Return that the rule
// discarded.
char *toString(const Call &call)
{
    return QTest::toString(QStringLiteral("%1->%2").arg(call.in).arg(call.out));
}

using Calls = QList<Call>;

// Formats a call list for QVERIFY2 messages. For example, two calls become "[13->0, 13->0]", and
// an empty list gives "[]".
QByteArray describe(const Calls &calls)
{
    QStringList parts;
    for (const Call &call : calls)
        parts << QStringLiteral("%1->%2").arg(call.in).arg(call.out);
    return "[" + parts.join(u", ").toLatin1() + "]";
}

// The calculator window, shown and active, with its two boxes' KeyPress
// handlers observed: each call still runs the window's own handler.
struct Window
{
    // Declared before form because form is built from it, and members are built in declaration
    // order.
    FormInstanceSlot slot;
    Form2 form{slot};
    // Filled by the wrapper that open() installs. value() on a box that has had no calls returns
    // an empty list.
    QHash<QString, Calls> calls; // by box

    // Deletes whatever the slot holds when the test ends, so an object placed there does not
    // outlive the window. enterPressesNoButton expects the slot to stay null.
    ~Window() { delete slot.data(); }

    TextBox *box(const QString &name) const
    {
        return FormControl<TextBox>(form, name.toStdString());
    }
    QPushButton *button(const char *name) const { return FormControl<QPushButton>(form, name); }

    // Wraps each box's keyPress so every call is logged in calls, then shows the form and waits
    // until it is exposed and active. It returns false, which fails OPEN_WINDOW, if a box or its
    // handler is missing or the window never becomes active.
    bool open()
    {
        for (const QString &name : {u"T1"_s, u"T2"_s}) {
            TextBox *target = box(name);
            if (!target || !target->keyPress)
                return false;
            // The original handler is copied into the lambda before keyPress is overwritten.
            // Capturing target->keyPress by reference instead would make the wrapper call itself.
            target->keyPress = [handler = target->keyPress, name, this](qint16 &code) {
                // Saved before the handler runs, because the handler changes code in place. A
                // refused letter is then logged as {'a', 0}.
                const qint16 given = code;
                handler(code);
                // Logged after the handler, so the second value is the rule's result. calls[name]
                // creates the list on the first call.
                calls[name].append({given, code});
            };
        }
        ShowNewForm(form);
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        // Key events sent to the window handle go to the focus widget of the active window, so the
        // Window route needs the form active.
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }
};

// Opens the window or ends the test.
#define OPEN_WINDOW(window)                                                                        \
    Window window;                                                                                 \
    QVERIFY(window.open())

// How a key event reaches the box.
enum class Route {
    Widget, // straight to the box, as QTest delivers to a widget
    Window, // through the window system to the focused box, as a platform delivers
};

// A key: its Qt key code, modifiers and text. A null text lets QTest make up
// the text it gives such a key; any other text is what the event carries.
struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Null and empty differ here: a null text lets QTest supply the key's text, while an empty
    // non-null text is sent as empty.
    QString text;
};

// Sends one press and release. On the Window route the event goes to the form's QWindow, and Qt
// hands it to the focused widget. The box argument is then unused, so the box must already have
// focus for the key to land on it.
void press(Form2 &form, QWidget *box, const Key &key, Route route)
{
    if (route == Route::Widget) {
        if (key.text.isNull())
            QTest::keyClick(box, key.key, key.modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, box, key.key, key.text, key.modifiers);
    } else {
        QWindow *window = form.windowHandle();
        if (key.text.isNull())
            QTest::keyClick(window, key.key, key.modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, window, key.key, key.text, key.modifiers);
    }
}

QString routeName(Route route) { return route == Route::Widget ? u"to box"_s : u"via window"_s; }

// Where the caret is, or what is selected, in a box holding "1234" before a key.
enum class Place { Start, Middle, End, Selection };

// Each place with the label used in row names. The data functions loop over all four places.
const std::pair<Place, const char *> kPlaces[] = {
    {Place::Start, "caret at start"},
    {Place::Middle, "caret in middle"},
    {Place::End, "caret at end"},
    {Place::Selection, "\"23\" selected"},
};

// Box names, looked up through Window::box. Every test runs on both boxes.
const char *const kBoxes[] = {"T1", "T2"};
// Some tests press once per route within a single run; others make one row per route.
const Route kRoutes[] = {Route::Widget, Route::Window};

// Types the digits into the box with real keys (so the box has something to
// undo), then puts the caret or the selection in its place: the middle is
// after the second digit, the selection the second and third.
void prepare(QLineEdit *box, Place place, const QString &digits = u"1234"_s, bool focus = true)
{
    // focus is false only for the plain reference line edits, which are not in the window.
    if (focus)
        box->setFocus();
    // On a window box, each digit passes through the wrapped handler and is logged. Callers
    // therefore clear calls afterwards, unless they count these four as inputMethodTypesNothing
    // does.
    QTest::keyClicks(box, digits);
    switch (place) {
    case Place::Start:
        box->setCursorPosition(0);
        break;
    case Place::Middle:
        // Between "12" and "34".
        box->setCursorPosition(2);
        break;
    case Place::End:
        // After the last typed character: 4 for "1234", or 10 for a full box.
        box->setCursorPosition(int(digits.size()));
        break;
    case Place::Selection:
        // Start 1, length 2: this selects "23" and leaves the caret at 3, just after the
        // selection.
        box->setSelection(1, 2);
        break;
    }
}

// Everything about a box that a key could change.
struct BoxState
{
    QString text;
    int cursor;
    int selectionStart;
    QString selected;
    // Undo and redo availability are included so that an undo or redo step shows even where text
    // and caret would end up alike.
    bool undo;
    bool redo;

    // A snapshot taken before and after a key. COMPARE_STATE checks the two field by field.
    static BoxState of(const QLineEdit *box)
    {
        return {box->text(), box->cursorPosition(), box->selectionStart(), box->selectedText(),
                box->isUndoAvailable(), box->isRedoAvailable()};
    }
};

// Compares two box states field by field, naming the field that differs.
#define COMPARE_STATE(actual, expected)                                                            \
    do {                                                                                           \
        const BoxState a_ = (actual), e_ = (expected);                                             \
        QCOMPARE(a_.text, e_.text);                                                                \
        QCOMPARE(a_.cursor, e_.cursor);                                                            \
        QCOMPARE(a_.selectionStart, e_.selectionStart);                                            \
        QCOMPARE(a_.selected, e_.selected);                                                        \
        QCOMPARE(a_.undo, e_.undo);                                                                \
        QCOMPARE(a_.redo, e_.redo);                                                                \
    } while (false)

// Records the key presses that travel on from a box to the window.
class KeyPressesReaching : public QObject
{
public:
    // Installs itself on target. With the form as target, it sees key events that the box left
    // unaccepted and that propagated up to the form.
    KeyPressesReaching(QWidget *target, Qt::Key key) : key_(key)
    {
        target->installEventFilter(this);
    }
    // Read by the tests after the keys have been sent.
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Counts only presses of the watched key. Releases and other keys are ignored.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key_)
            ++count;
        // Returns false so the event is delivered as usual; the filter only observes.
        return false;
    }

private:
    Qt::Key key_;
};

// In editingKeysWork rows, a cursor of kAsPlain skips the fixed caret check and compares only with
// the reference line edit.
constexpr int kAsPlain = -1; // a caret place left to what a plain QLineEdit does
// 0xAC00 - 0x10000 = 44032 - 65536 = -21504. A character above 0x7FFF reaches the 16-bit code as a
// negative number.
constexpr int kHangulGa = 0xAC00 - 0x10000;       // signed 16-bit code of U+AC00
// 0xFF11 - 0x10000 = 65297 - 65536 = -239.
constexpr int kFullWidthOne = 0xFF11 - 0x10000;   // signed 16-bit code of U+FF11

} // namespace

// Registers the custom column types so that QTest::addColumn and QFETCH can store and read them.
Q_DECLARE_METATYPE(Key)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Route)

class TestTyping : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs each X_data slot first and then runs X once per row. X reads the columns back by
    // name with QFETCH.
    void bothBoxesShareTheRule_data();
    void bothBoxesShareTheRule();

    void digitIsTyped_data();
    void digitIsTyped();

    void keyIsDiscarded_data();
    void keyIsDiscarded();

    void redoKeysAreDiscarded_data();
    void redoKeysAreDiscarded();

    void ctrlHDeletesAsBackspace_data();
    void ctrlHDeletesAsBackspace();
    void severalCharactersTypeOnlyTheFirst_data();
    void severalCharactersTypeOnlyTheFirst();

    void backspaceDeletes_data();
    void backspaceDeletes();
    void backspaceEmptiesTheBox_data();
    void backspaceEmptiesTheBox();

    void eleventhDigitIsRefused_data();
    void eleventhDigitIsRefused();
    void pasteStopsAtTenDigits_data();
    void pasteStopsAtTenDigits();

    void enterPressesNoButton_data();
    void enterPressesNoButton();

    void tabMovesTheFocus_data();
    void tabMovesTheFocus();

    void editingKeysWork_data();
    void editingKeysWork();

    void inputMethodTypesNothing_data();
    void inputMethodTypesNothing();

private:
    // Every test with a box column adds it first, under the name "box" that QFETCH(QString, box)
    // reads.
    static void addBoxColumn() { QTest::addColumn<QString>("box"); }
};

// ---------------------------------------------------------------------------
// The rule itself, as each box's handler applies it: 8 and '0'..'9' pass, all
// else becomes 0.

void TestTyping::bothBoxesShareTheRule_data()
{
    addBoxColumn();
    // One row per box name.
    for (const char *name : kBoxes)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTyping::bothBoxesShareTheRule()
{
    QFETCH(QString, box);
    OPEN_WINDOW(window);
    TextBox *target = window.box(box);
    // code is an int so the loop can reach 32767 and stop; a qint16 counter would wrap to -32768
    // and never end. All 65536 codes are tried.
    for (int code = std::numeric_limits<qint16>::min(); code <= std::numeric_limits<qint16>::max();
         ++code) {
        // Backspace (8) and '0'..'9' (48..57) pass unchanged. For example, 65 ('A') and -21504
        // must both come back as 0.
        const bool passes = code == 8 || (code >= '0' && code <= '9');
        qint16 key = qint16(code);
        // Called directly on the wrapped handler, so calls grows by one entry per code, although
        // nothing here reads it.
        target->keyPress(key);
        if (key != (passes ? code : 0))
            QFAIL(qPrintable(QStringLiteral("code %1 became %2").arg(code).arg(key)));
        qint16 same = qint16(code);
        // Runs FilterDigitKey on a fresh copy of the same code and requires it to leave the same
        // value as the box's handler.
        FilterDigitKey(same);
        QCOMPARE(same, key);
    }
}

// ---------------------------------------------------------------------------
// Digits, top row and keypad, at every caret place and over a selection.

void TestTyping::digitIsTyped_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Route>("route");
    // 2 boxes x 10 digits x 2 keyboards x 4 places x 2 routes = 320 rows.
    for (const char *name : kBoxes) {
        for (int digit = 0; digit <= 9; ++digit) {
            for (const bool keypad : {false, true}) {
                // Qt::Key_0..Key_9 are consecutive, so Key_0 + digit is that digit's key. The
                // keypad modifier marks the keypad variant, and the null text lets QTest supply
                // the digit.
                const Key key{Qt::Key(Qt::Key_0 + digit),
                              keypad ? Qt::KeypadModifier : Qt::NoModifier, QString()};
                for (const auto &[place, placeName] : kPlaces) {
                    for (const Route route : kRoutes) {
                        QTest::addRow("%s %s %d, %s, %s", name, keypad ? "keypad" : "top row",
                                      digit, placeName, qPrintable(routeName(route)))
                            << QString::fromLatin1(name) << key << place << route;
                    }
                }
            }
        }
    }
}

void TestTyping::digitIsTyped()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(Place, place);
    QFETCH(Route, route);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, place);
    // Drops the four calls logged while prepare typed "1234", so only the tested key is checked.
    window.calls.clear();

    // Maps the key back to its character: Key_7 - Key_0 = 7, which gives '7'.
    const QChar digit = QChar(u'0' + (key.key - Qt::Key_0));
    QString expected;
    int cursor = 0;
    // For example, 7 with the caret in the middle gives "12734" and a caret of 3, just after the
    // new digit.
    switch (place) {
    case Place::Start:
        expected = digit + u"1234"_s;
        cursor = 1;
        break;
    case Place::Middle:
        expected = u"12"_s + digit + u"34"_s;
        cursor = 3;
        break;
    case Place::End:
        expected = u"1234"_s + digit;
        cursor = 5;
        break;
    case Place::Selection: // the digit replaces "23"
        expected = u"1"_s + digit + u"4"_s;
        cursor = 2;
        break;
    }

    press(window.form, target, key, route);
    // The rule saw the digit once and passed it unchanged, e.g. {55, 55} for '7'.
    QCOMPARE(window.calls.value(box), Calls({{digit.unicode(), digit.unicode()}}));
    QCOMPARE(target->text(), expected);
    QCOMPARE(target->cursorPosition(), cursor);
    QVERIFY(!target->hasSelectedText());
    // The other box must be untouched: no rule calls, and its text still empty.
    const QString other = box == u"T1" ? u"T2"_s : u"T1"_s;
    QVERIFY(window.calls.value(other).isEmpty());
    QVERIFY(window.box(other)->text().isEmpty());
}

// ---------------------------------------------------------------------------
// Keys whose code the rule turns to 0: nothing about the box changes, and the
// key does not travel on to the window.

void TestTyping::keyIsDiscarded_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("code"); // what the rule is given
    QTest::addColumn<Place>("place");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // QTest makes up a key's text from the key alone: Ctrl+C comes with "c".
    // A real X11 keyboard gives the control character ("\x03"), so those
    // rows are sent with the platform's text as well.
    const QString synthesized;

    // One key to try, with the code the rule should receive for it.
    struct Row
    {
        const char *name;
        Key key;
        // This code is not always the text's first character. Ctrl+A without X11 text is still
        // expected as 1, and Ctrl+Backspace with "\b" as 127.
        int code;
    };
    // Characters outside the 16-bit range are expected as their first 16-bit unit, signed. The
    // emoji row expects the high surrogate 0xD83D as 55357 - 65536 = -10179.
    const Row rows[] = {
        {"Return", {Qt::Key_Return, none, synthesized}, 13},
        {"Return (X11 text)", {Qt::Key_Return, none, u"\r"_s}, 13},
        {"keypad Enter", {Qt::Key_Enter, keypad, synthesized}, 13},
        {"keypad Enter (X11 text)", {Qt::Key_Enter, keypad, u"\r"_s}, 13},
        {"Escape", {Qt::Key_Escape, none, synthesized}, 27},
        {"Escape (X11 text)", {Qt::Key_Escape, none, u"\x1b"_s}, 27},
        {"space", {Qt::Key_Space, none, synthesized}, ' '},
        {"plus", {Qt::Key_Plus, shift, u"+"_s}, '+'},
        {"keypad plus", {Qt::Key_Plus, keypad, u"+"_s}, '+'},
        {"comma", {Qt::Key_Comma, none, u","_s}, ','},
        {"minus", {Qt::Key_Minus, none, u"-"_s}, '-'},
        {"keypad minus", {Qt::Key_Minus, keypad, u"-"_s}, '-'},
        {"period", {Qt::Key_Period, none, u"."_s}, '.'},
        {"keypad decimal", {Qt::Key_Period, keypad, u"."_s}, '.'},
        {"slash", {Qt::Key_Slash, none, u"/"_s}, '/'},
        {"colon (just past 9)", {Qt::Key_Colon, shift, u":"_s}, ':'},
        {"letter a", {Qt::Key_A, none, synthesized}, 'a'},
        {"letter E", {Qt::Key_E, shift, u"E"_s}, 'E'},
        {"exclamation (shift+1)", {Qt::Key_Exclam, shift, u"!"_s}, '!'},
        {"Ctrl+A", {Qt::Key_A, ctrl, synthesized}, 1},
        {"Ctrl+A (X11 text)", {Qt::Key_A, ctrl, u"\x01"_s}, 1},
        {"Ctrl+C", {Qt::Key_C, ctrl, synthesized}, 3},
        {"Ctrl+C (X11 text)", {Qt::Key_C, ctrl, u"\x03"_s}, 3},
        {"Ctrl+V", {Qt::Key_V, ctrl, synthesized}, 22},
        {"Ctrl+V (X11 text)", {Qt::Key_V, ctrl, u"\x16"_s}, 22},
        {"Ctrl+X", {Qt::Key_X, ctrl, synthesized}, 24},
        {"Ctrl+X (X11 text)", {Qt::Key_X, ctrl, u"\x18"_s}, 24},
        {"Ctrl+Z", {Qt::Key_Z, ctrl, synthesized}, 26},
        {"Ctrl+Z (X11 text)", {Qt::Key_Z, ctrl, u"\x1a"_s}, 26},
        {"Ctrl+K", {Qt::Key_K, ctrl, u"\x0b"_s}, 11},
        {"Ctrl+U", {Qt::Key_U, ctrl, u"\x15"_s}, 21},
        {"Ctrl+E", {Qt::Key_E, ctrl, u"\x05"_s}, 5},
        {"Ctrl+D", {Qt::Key_D, ctrl, u"\x04"_s}, 4},
        {"Ctrl+I (tab code)", {Qt::Key_I, ctrl, u"\t"_s}, 9},
        {"Ctrl+M (return code)", {Qt::Key_M, ctrl, u"\r"_s}, 13},
        {"Ctrl+Shift+V", {Qt::Key_V, ctrl | shift, u"\x16"_s}, 22},
        {"Ctrl+Backspace", {Qt::Key_Backspace, ctrl, synthesized}, 127},
        {"Ctrl+Backspace (X11 text)", {Qt::Key_Backspace, ctrl, u"\b"_s}, 127},
        {"Hangul syllable", {Qt::Key_unknown, none, u"\uAC00"_s}, kHangulGa},
        {"full-width digit", {Qt::Key_unknown, none, u"\uFF11"_s}, kFullWidthOne},
        {"Arabic-Indic digit", {Qt::Key_unknown, none, u"\u0661"_s}, 0x0661},
        {"emoji (surrogate pair)", {Qt::Key_unknown, none, u"\U0001F600"_s}, 0xD83D - 0x10000},
        {"AltGr+Q (@ on a German keyboard)", {Qt::Key_Q, ctrl | Qt::AltModifier, u"@"_s}, '@'},
        {"Ctrl+Shift+2 (ZWNJ on Windows)", {Qt::Key_2, ctrl | shift, u"\u200C"_s}, 0x200C},
        {"dead circumflex with its text", {Qt::Key_Dead_Circumflex, none, u"^"_s}, '^'},
        {"two characters, letter first", {Qt::Key_unknown, none, u"a1"_s}, 'a'},
    };
    // Each row runs on both boxes at all four places; the routes are looped inside the test.
    for (const char *name : kBoxes) {
        for (const Row &row : rows) {
            for (const auto &[place, placeName] : kPlaces)
                QTest::addRow("%s %s, %s", name, row.name, placeName)
                    << QString::fromLatin1(name) << row.key << row.code << place;
        }
    }
}

void TestTyping::keyIsDiscarded()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(int, code);
    QFETCH(Place, place);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    // Leaves the box holding "1234", with undo available and the caret or selection in place.
    prepare(target, place);

    // Digits on the clipboard, so that a paste would show.
    const QString clipboard = u"9876"_s;
    QApplication::clipboard()->setText(clipboard);
    const BoxState before = BoxState::of(target);
    QVERIFY(before.undo); // an undo would show too
    QSignalSpy calculate(window.button("Co1"), &QPushButton::clicked);
    QSignalSpy help(window.button("Command1"), &QPushButton::clicked);
    QSignalSpy returnPressed(target, &QLineEdit::returnPressed);
    QSignalSpy editingFinished(target, &QLineEdit::editingFinished);
    QSignalSpy edited(target, &QLineEdit::textEdited);
    // A filter on the form: it counts this key only if the box let the event propagate upward.
    KeyPressesReaching travelledOn(&window.form, key.key);

    // Both routes run against one window. The second press starts from the state the first left,
    // which must still equal before.
    for (const Route route : kRoutes) {
        window.calls.clear();
        press(window.form, target, key, route);
        const QByteArray where = routeName(route).toLatin1();
        // Text, caret, selection and undo/redo all match the state before the key.
        COMPARE_STATE(BoxState::of(target), before);
        // Exactly one call, given the row's code and left as 0. The message lists the calls seen
        // on that route.
        QVERIFY2(window.calls.value(box) == Calls({{code, 0}}),
                 (where + ": the rule was given " + describe(window.calls.value(box))).constData());
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(calculate.count(), 0);
        QCOMPARE(help.count(), 0);
        QCOMPARE(returnPressed.count(), 0);
        QCOMPARE(editingFinished.count(), 0);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(travelledOn.count, 0);
        // The key did not make either button the default button.
        QVERIFY(!window.button("Co1")->isDefault());
        QVERIFY(!window.button("Command1")->isDefault());
    }
}

// Redo (Ctrl+Shift+Z, Ctrl+Y) is discarded as well: a box with something to
// redo keeps it.
void TestTyping::redoKeysAreDiscarded_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("code");
    for (const char *name : kBoxes) {
        const QString box = QString::fromLatin1(name);
        // Ctrl+Shift+Z is still expected as 26, the same code as Ctrl+Z.
        QTest::addRow("%s Ctrl+Shift+Z", name)
            << box << Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString()} << 26;
        QTest::addRow("%s Ctrl+Y", name)
            << box << Key{Qt::Key_Y, Qt::ControlModifier, QString()} << 25;
        QTest::addRow("%s Ctrl+Y (X11 text)", name)
            << box << Key{Qt::Key_Y, Qt::ControlModifier, u"\x19"_s} << 25;
    }
}

void TestTyping::redoKeysAreDiscarded()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(int, code);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, Place::End);
    // Undoing the typed digits leaves something to redo, which a redo key that got through would
    // reapply.
    target->undo();
    const BoxState before = BoxState::of(target);
    QVERIFY(before.redo);
    for (const Route route : kRoutes) {
        window.calls.clear();
        press(window.form, target, key, route);
        // One call per route, each left as 0.
        QCOMPARE(window.calls.value(box), Calls({{code, 0}}));
        COMPARE_STATE(BoxState::of(target), before);
    }
}

// Ctrl+H gives the Backspace code, 8, which passes: the box types what the
// rule leaves behind, so it deletes as Backspace does.
void TestTyping::ctrlHDeletesAsBackspace_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<Place>("place");
    for (const char *name : kBoxes) {
        const QString box = QString::fromLatin1(name);
        for (const auto &[place, placeName] : kPlaces) {
            QTest::addRow("%s Ctrl+H, %s", name, placeName)
                << box << Key{Qt::Key_H, Qt::ControlModifier, QString()} << place;
            QTest::addRow("%s Ctrl+H (X11 text), %s", name, placeName)
                << box << Key{Qt::Key_H, Qt::ControlModifier, u"\b"_s} << place;
        }
    }
}

void TestTyping::ctrlHDeletesAsBackspace()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(Place, place);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    for (const Route route : kRoutes) {
        // Each route starts again from "1234". clear() comes first so that prepare's typing does
        // not append to the previous round's text.
        target->clear();
        prepare(target, place);
        // The reference's result gives the expected text and caret for each place, so the test
        // holds to whatever plain Backspace does there.
        QLineEdit reference; // Backspace in a plain line edit
        prepare(&reference, place, u"1234"_s, false);
        QTest::keyClick(&reference, Qt::Key_Backspace);

        window.calls.clear();
        press(window.form, target, key, route);
        // Ctrl+H reaches the rule as 8, with either QTest's text or "\b", and passes unchanged.
        QCOMPARE(window.calls.value(box), Calls({{8, 8}}));
        QCOMPARE(target->text(), reference.text());
        QCOMPARE(target->cursorPosition(), reference.cursorPosition());
        QVERIFY(!target->hasSelectedText());
    }
}

// A key event that carries more than one character reaches the rule with its
// first; the box types that code alone, never the rest of the text.
void TestTyping::severalCharactersTypeOnlyTheFirst_data()
{
    addBoxColumn();
    QTest::addColumn<QString>("text");
    for (const char *name : kBoxes) {
        QTest::addRow("%s digit then letter", name) << QString::fromLatin1(name) << u"1a"_s;
        QTest::addRow("%s digit then Hangul", name) << QString::fromLatin1(name) << u"1\uAC00"_s;
        QTest::addRow("%s two digits", name) << QString::fromLatin1(name) << u"12"_s;
    }
}

void TestTyping::severalCharactersTypeOnlyTheFirst()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, Place::Middle);
    window.calls.clear();
    // Key_unknown carrying a text of two characters, sent through the window only.
    press(window.form, target, {Qt::Key_unknown, Qt::NoModifier, text}, Route::Window);
    // For "1a", this means one call {'1', '1'} and the text "12134": the 'a' never appears.
    QCOMPARE(window.calls.value(box), Calls({{text[0].unicode(), text[0].unicode()}}));
    QCOMPARE(target->text(), u"12"_s + text[0] + u"34"_s);
    QCOMPARE(target->cursorPosition(), 3);
}

// ---------------------------------------------------------------------------
// Backspace passes as 8 and deletes as the box's own editing does.

void TestTyping::backspaceDeletes_data()
{
    addBoxColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    for (const char *name : kBoxes) {
        const QString box = QString::fromLatin1(name);
        for (const Route route : kRoutes) {
            const QByteArray via = routeName(route).toLatin1();
            // Ten digits fill the box to its limit. Backspace still works there, leaving 9.
            QTest::addRow("%s full box, caret at end, %s", name, via.data())
                << box << u"1234567890"_s << Place::End << route << u"123456789"_s << 9;
            QTest::addRow("%s caret at end, %s", name, via.data())
                << box << u"1234"_s << Place::End << route << u"123"_s << 3;
            // A caret at 2 deletes the '2' and leaves the caret at 1.
            QTest::addRow("%s caret in middle, %s", name, via.data())
                << box << u"1234"_s << Place::Middle << route << u"134"_s << 1;
            // Nothing lies left of the caret, so the box is unchanged, yet the rule is still
            // called with 8.
            QTest::addRow("%s caret at start, %s", name, via.data())
                << box << u"1234"_s << Place::Start << route << u"1234"_s << 0;
            // The selection "23" is removed, and the caret sits at 1.
            QTest::addRow("%s \"23\" selected, %s", name, via.data())
                << box << u"1234"_s << Place::Selection << route << u"14"_s << 1;
        }
    }
}

void TestTyping::backspaceDeletes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(Place, place);
    QFETCH(Route, route);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, place, typed);
    // The box took all that prepare typed, including all ten digits in the full-box row.
    QCOMPARE(target->text(), typed);
    window.calls.clear();
    press(window.form, target, {Qt::Key_Backspace, Qt::NoModifier, QString()}, route);
    QCOMPARE(window.calls.value(box), Calls({{8, 8}}));
    QCOMPARE(target->text(), expected);
    QCOMPARE(target->cursorPosition(), cursor);
    QVERIFY(!target->hasSelectedText());
}

void TestTyping::backspaceEmptiesTheBox_data()
{
    addBoxColumn();
    QTest::addColumn<QString>("text"); // null: QTest's Backspace
    for (const char *name : kBoxes) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString();
        QTest::addRow("%s (X11 text)", name) << QString::fromLatin1(name) << u"\b"_s;
    }
}

void TestTyping::backspaceEmptiesTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    target->setFocus();
    // Ten different digits, so each step's prefix check shows which character went.
    QTest::keyClicks(target, u"9081726354"_s);
    QCOMPARE(target->text(), u"9081726354"_s);
    window.calls.clear();
    const Key backspace{Qt::Key_Backspace, Qt::NoModifier, text};
    // Ten presses. After each one, the text is the first left digits, e.g. "908172635" after the
    // first press.
    for (int left = 9; left >= 0; --left) {
        press(window.form, target, backspace, Route::Window);
        QCOMPARE(target->text(), u"9081726354"_s.left(left));
    }
    QVERIFY(target->text().isEmpty());
    // Backspace in an empty box passes and does nothing.
    press(window.form, target, backspace, Route::Widget);
    QVERIFY(target->text().isEmpty());
    // Ten presses that emptied the box plus one on the empty box: 11 calls, each {8, 8}.
    QCOMPARE(window.calls.value(box), Calls(11, {8, 8}));
    // The emptied box takes digits again.
    QTest::keyClick(target, Qt::Key_7);
    QCOMPARE(target->text(), u"7"_s);
}

// ---------------------------------------------------------------------------
// MaxLength 10.

void TestTyping::eleventhDigitIsRefused_data()
{
    addBoxColumn();
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Route>("route");
    // 2 boxes x 2 keyboards x 2 routes = 8 rows.
    for (const char *name : kBoxes) {
        for (const bool keypad : {false, true}) {
            for (const Route route : kRoutes)
                QTest::addRow("%s %s, %s", name, keypad ? "keypad" : "top row",
                              qPrintable(routeName(route)))
                    << QString::fromLatin1(name)
                    << Qt::KeyboardModifiers(keypad ? Qt::KeypadModifier : Qt::NoModifier) << route;
        }
    }
}

void TestTyping::eleventhDigitIsRefused()
{
    QFETCH(QString, box);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Route, route);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    target->setFocus();
    const QString ten = u"1234567890"_s;
    for (const QChar digit : ten) {
        // digitValue maps '1' to 1 and so on, and Key_0 plus that value is the key to press.
        const Qt::Key key = Qt::Key(Qt::Key_0 + digit.digitValue());
        press(window.form, target, {key, modifiers, QString()}, route);
    }
    QCOMPARE(target->text(), ten);

    // At the end and in the middle, the eleventh digit passes the rule but
    // finds no room.
    window.calls.clear();
    // The caret is at 10 after the tenth digit.
    press(window.form, target, {Qt::Key_5, modifiers, QString()}, route);
    QCOMPARE(target->text(), ten);
    // The caret sits after "1234". A refused insert must not move it.
    target->setCursorPosition(4);
    press(window.form, target, {Qt::Key_5, modifiers, QString()}, route);
    QCOMPARE(target->text(), ten);
    QCOMPARE(target->cursorPosition(), 4);
    // Both refused keys still reached the rule and passed as '5' (53).
    QCOMPARE(window.calls.value(box), Calls({{'5', '5'}, {'5', '5'}}));

    // Over a selection it replaces, and the box stays at ten.
    target->setSelection(3, 2);
    // Selection (3, 2) is "45", and '0' replaces it: "123" + "0" + "67890" = "123067890", nine
    // digits with the caret at 4.
    press(window.form, target, {Qt::Key_0, modifiers, QString()}, route);
    QCOMPARE(target->text(), u"123067890"_s);
    // The first '9' fills the freed place, giving "1230967890". The second finds the box full
    // again and is refused.
    press(window.form, target, {Qt::Key_9, modifiers, QString()}, route);
    press(window.form, target, {Qt::Key_9, modifiers, QString()}, route);
    QCOMPARE(target->text(), u"1230967890"_s);
}

void TestTyping::pasteStopsAtTenDigits_data()
{
    addBoxColumn();
    for (const char *name : kBoxes)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTyping::pasteStopsAtTenDigits()
{
    QFETCH(QString, box);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    target->setFocus();
    QApplication::clipboard()->setText(u"123456789012"_s);
    // paste() is called directly rather than by a key. The twelve clipboard digits stop at the ten
    // the box holds.
    target->paste();
    QCOMPARE(target->text(), u"1234567890"_s);
    // Typing on refuses the eleventh digit.
    QTest::keyClick(target, Qt::Key_1);
    QCOMPARE(target->text(), u"1234567890"_s);
}

// ---------------------------------------------------------------------------
// Enter presses no button, even after the focus has visited both buttons
// (autoDefault buttons would become the default in a dialog).

void TestTyping::enterPressesNoButton_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("code");
    for (const char *name : kBoxes) {
        const QString box = QString::fromLatin1(name);
        QTest::addRow("%s Return", name)
            << box << Key{Qt::Key_Return, Qt::NoModifier, QString()} << 13;
        QTest::addRow("%s keypad Enter", name)
            << box << Key{Qt::Key_Enter, Qt::KeypadModifier, QString()} << 13;
        QTest::addRow("%s Escape", name)
            << box << Key{Qt::Key_Escape, Qt::NoModifier, QString()} << 27;
    }
}

void TestTyping::enterPressesNoButton()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(int, code);
    OPEN_WINDOW(window);
    QSignalSpy calculate(window.button("Co1"), &QPushButton::clicked);
    QSignalSpy help(window.button("Command1"), &QPushButton::clicked);
    QLineEdit *target = window.box(box);
    // Both boxes hold digits before the keys and must still hold them afterwards.
    window.box(u"T1"_s)->setFocus();
    QTest::keyClicks(window.box(u"T1"_s), u"1995"_s);
    window.box(u"T2"_s)->setFocus();
    QTest::keyClicks(window.box(u"T2"_s), u"1003"_s);
    // Round the whole tab order, through both buttons, back to the box.
    QWindow *handle = window.form.windowHandle();
    // From T2, four Tabs pass Co1, Command1 and T1 and come back to T2.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(handle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.box(u"T2"_s));
    // Focus moves back to the tested box, which for the T1 rows is not where the round ended.
    target->setFocus();
    window.calls.clear();
    // One press per route on the same box.
    for (const Route route : kRoutes)
        press(window.form, target, key, route);
    // Two calls, each the row's code turned to 0, e.g. {13, 0} twice for Return.
    QCOMPARE(window.calls.value(box), Calls(2, {code, 0}));
    QCOMPARE(calculate.count(), 0);
    QCOMPARE(help.count(), 0);
    QVERIFY(window.slot.isNull()); // no help window either
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(window.box(u"T1"_s)->text(), u"1995"_s);
    QCOMPARE(window.box(u"T2"_s)->text(), u"1003"_s);
    // No result was calculated.
    QVERIFY(FormControl<QWidget>(window.form, "La13")->property("text").toString().isEmpty());
}

// ---------------------------------------------------------------------------
// Tab and Shift+Tab move the focus round T1 -> T2 -> Co1 -> Command1 and never
// reach the rule.

void TestTyping::tabMovesTheFocus_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("step"); // along the tab order
    QTest::addColumn<Route>("route");
    const Key tab{Qt::Key_Tab, Qt::NoModifier, QString()};
    const Key tabText{Qt::Key_Tab, Qt::NoModifier, u"\t"_s};
    const Key backtab{Qt::Key_Backtab, Qt::ShiftModifier, QString()};
    // Shift+Tab arrives either as Key_Backtab or as Key_Tab with Shift, and both must step
    // backwards.
    const Key shiftTab{Qt::Key_Tab, Qt::ShiftModifier, u"\t"_s};
    for (const Route route : kRoutes) {
        const QByteArray via = routeName(route).toLatin1();
        QTest::addRow("Tab, %s", via.data()) << tab << 1 << route;
        QTest::addRow("Tab with its text, %s", via.data()) << tabText << 1 << route;
        QTest::addRow("Shift+Tab (Backtab), %s", via.data()) << backtab << -1 << route;
        QTest::addRow("Shift+Tab (Tab key), %s", via.data()) << shiftTab << -1 << route;
    }
}

void TestTyping::tabMovesTheFocus()
{
    QFETCH(Key, key);
    QFETCH(int, step);
    QFETCH(Route, route);
    OPEN_WINDOW(window);
    // Typed straight to each widget before any focus is set.
    QTest::keyClicks(window.box(u"T1"_s), u"12"_s);
    QTest::keyClicks(window.box(u"T2"_s), u"34"_s);
    // Drops the calls logged by that typing.
    window.calls.clear();
    const QList<QWidget *> order = {window.box(u"T1"_s), window.box(u"T2"_s),
                                    window.button("Co1"), window.button("Command1")};
    order.first()->setFocus();
    // Eight presses make two full rounds of the four focus stops.
    for (int i = 1; i <= 8; ++i) {
        QWidget *from = QApplication::focusWidget();
        // The Widget route sends to the current focus widget, so a button can be the receiver too.
        press(window.form, from, key, route);
        // C++ % keeps the sign of the dividend, so the index is made non-negative. Step -1 with i
        // = 1 gives (-1 % 4 + 4) % 4 = 3, Command1; step 1 with i = 5 gives 1, T2.
        QCOMPARE(QApplication::focusWidget(), order[((i * step) % 4 + 4) % 4]);
    }
    QVERIFY(window.calls.value(u"T1"_s).isEmpty());
    QVERIFY(window.calls.value(u"T2"_s).isEmpty());
    QCOMPARE(window.box(u"T1"_s)->text(), u"12"_s);
    QCOMPARE(window.box(u"T2"_s)->text(), u"34"_s);
}

// ---------------------------------------------------------------------------
// Keys that only move or edit never reach the rule and work as the box's own
// editing does.

void TestTyping::editingKeysWork_data()
{
    addBoxColumn();
    QTest::addColumn<Key>("key");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // One key with the text, caret and selection it must leave in a box of "1234".
    struct Row
    {
        const char *name;
        Key key;
        Place place;
        const char16_t *text;
        // The expected caret, or kAsPlain.
        int cursor;
        const char16_t *selected;
    };
    // A null QString, so press lets QTest make the key's text.
    const QString qtest; // QTest's own text for the key
    // For example, Ctrl+Left at the end expects 0 because "1234" is a single word, and Shift alone
    // keeps the "23" selection with the caret at 3.
    const Row rows[] = {
        {"Delete at start", {Qt::Key_Delete, none, qtest}, Place::Start, u"234", 0, u""},
        {"Delete in middle", {Qt::Key_Delete, none, qtest}, Place::Middle, u"124", 2, u""},
        {"Delete at end", {Qt::Key_Delete, none, qtest}, Place::End, u"1234", 4, u""},
        {"Delete on selection", {Qt::Key_Delete, none, qtest}, Place::Selection, u"14", 1, u""},
        {"Delete (X11 text)", {Qt::Key_Delete, none, u"\x7f"_s}, Place::Middle, u"124", 2, u""},
        {"keypad Delete", {Qt::Key_Delete, keypad, qtest}, Place::Start, u"234", 0, u""},
        {"Left at end", {Qt::Key_Left, none, qtest}, Place::End, u"1234", 3, u""},
        {"Left at start", {Qt::Key_Left, none, qtest}, Place::Start, u"1234", 0, u""},
        {"Left on selection", {Qt::Key_Left, none, qtest}, Place::Selection, u"1234", kAsPlain, u""},
        {"Right in middle", {Qt::Key_Right, none, qtest}, Place::Middle, u"1234", 3, u""},
        {"Right at end", {Qt::Key_Right, none, qtest}, Place::End, u"1234", 4, u""},
        {"Right on selection", {Qt::Key_Right, none, qtest}, Place::Selection, u"1234", kAsPlain, u""},
        {"Home at end", {Qt::Key_Home, none, qtest}, Place::End, u"1234", 0, u""},
        {"Home in middle", {Qt::Key_Home, none, qtest}, Place::Middle, u"1234", 0, u""},
        {"End at start", {Qt::Key_End, none, qtest}, Place::Start, u"1234", 4, u""},
        {"End on selection", {Qt::Key_End, none, qtest}, Place::Selection, u"1234", 4, u""},
        {"Shift+Left at end", {Qt::Key_Left, shift, qtest}, Place::End, u"1234", 3, u"4"},
        {"Shift+Right at start", {Qt::Key_Right, shift, qtest}, Place::Start, u"1234", 1, u"1"},
        {"Shift+Home in middle", {Qt::Key_Home, shift, qtest}, Place::Middle, u"1234", 0, u"12"},
        {"Shift+End in middle", {Qt::Key_End, shift, qtest}, Place::Middle, u"1234", 4, u"34"},
        {"Ctrl+Left at end", {Qt::Key_Left, ctrl, qtest}, Place::End, u"1234", 0, u""},
        {"Ctrl+Right at start", {Qt::Key_Right, ctrl, qtest}, Place::Start, u"1234", 4, u""},
        {"Up: nothing", {Qt::Key_Up, none, qtest}, Place::Middle, u"1234", 2, u""},
        {"Insert: nothing", {Qt::Key_Insert, none, qtest}, Place::Middle, u"1234", 2, u""},
        {"F2: nothing", {Qt::Key_F2, none, qtest}, Place::Middle, u"1234", 2, u""},
        {"Shift alone: nothing", {Qt::Key_Shift, shift, qtest}, Place::Selection, u"1234", 3, u"23"},
        {"Ctrl+1 (X11 text): nothing", {Qt::Key_1, ctrl, u"1"_s}, Place::Middle, u"1234", 2, u""},
        {"Ctrl+Space: nothing", {Qt::Key_Space, ctrl, u" "_s}, Place::Middle, u"1234", 2, u""},
    };
    // 2 boxes x 28 rows x 2 routes.
    for (const char *name : kBoxes) {
        for (const Row &row : rows) {
            for (const Route route : kRoutes)
                QTest::addRow("%s %s, %s", name, row.name, qPrintable(routeName(route)))
                    << QString::fromLatin1(name) << row.key << row.place << route
                    << QString::fromUtf16(row.text) << row.cursor
                    << QString::fromUtf16(row.selected);
        }
    }
}

void TestTyping::editingKeysWork()
{
    QFETCH(QString, box);
    QFETCH(Key, key);
    QFETCH(Place, place);
    QFETCH(Route, route);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, selected);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, place);
    window.calls.clear();
    press(window.form, target, key, route);
    // The rule must not have been called. If it was, the message lists the calls.
    QVERIFY2(window.calls.value(box).isEmpty(), describe(window.calls.value(box)).constData());

    // A plain line edit given the same key, as the box's own editing.
    QLineEdit reference;
    // Same maximum length as the box, so the reference edits under the same limit.
    reference.setMaxLength(target->maxLength());
    prepare(&reference, place, u"1234"_s, false);
    // Always the Widget route: the reference edit is not the form's focus widget, so the Window
    // route would never reach it.
    press(window.form, &reference, key, Route::Widget);

    QCOMPARE(target->text(), text);
    QCOMPARE(target->text(), reference.text());
    // kAsPlain rows skip the fixed caret and rely on the reference comparison below.
    if (cursor != kAsPlain)
        QCOMPARE(target->cursorPosition(), cursor);
    QCOMPARE(target->cursorPosition(), reference.cursorPosition());
    QCOMPARE(target->selectedText(), selected);
    QCOMPARE(target->selectedText(), reference.selectedText());
    // No key in the table moves focus out of the box.
    QCOMPARE(QApplication::focusWidget(), target);
}

// ---------------------------------------------------------------------------
// No input-method composition: the box tells the platform it takes none, and
// a commit that reaches it anyway types nothing.

void TestTyping::inputMethodTypesNothing_data()
{
    addBoxColumn();
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    for (const char *name : kBoxes) {
        const QString box = QString::fromLatin1(name);
        // Preedit, then commit. Rows with a null preedit send only the commit.
        QTest::addRow("%s Hangul syllable", name) << box << u"\u3131"_s << u"\uAC00"_s;
        QTest::addRow("%s ASCII digits", name) << box << QString() << u"56"_s;
        QTest::addRow("%s full-width digit", name) << box << QString() << u"\uFF11"_s;
        QTest::addRow("%s letters", name) << box << u"ab"_s << u"ab"_s;
    }
}

void TestTyping::inputMethodTypesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    OPEN_WINDOW(window);
    QLineEdit *target = window.box(box);
    prepare(target, Place::Middle);
    const BoxState before = BoxState::of(target);

    if (!preedit.isEmpty()) {
        // Preedit text with no attributes, sent straight to the box. The box's state must stay as
        // before.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(target, &composing);
        COMPARE_STATE(BoxState::of(target), before);
        QCOMPARE(target->displayText(), before.text);
    }
    // An event that carries only a commit string.
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(target, &committed);
    COMPARE_STATE(BoxState::of(target), before);
    QCOMPARE(window.calls.value(box).size(), 4); // only the four prepared digits

    // What the platform's input method asks of the focus object before it
    // composes anything: the box takes none.
    QVERIFY(!target->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(QApplication::focusObject(), target);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    // First asked of the box itself, then through QGuiApplication::inputMethod, which queries the
    // focus object. Both must report input methods as not enabled.
    QApplication::sendEvent(target, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
    QCOMPARE(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, {}).toBool(), false);
}

// Creates the application object the window needs and runs every private slot. The moc include
// builds the Q_OBJECT class declared in this file.
QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
