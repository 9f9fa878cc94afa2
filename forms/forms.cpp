#include "forms.h"

#include "keycodes.h"
#include "windowplacement.h"

#include <QApplication>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int kDefaultPointSize = 9;
constexpr const char *kIndexProperty = "index";

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), text.size()); }

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

int pixels(int twips) { return twips / kTwipsPerPixel; }

QRect pixelRect(const ControlDefinition &control)
{
    return {pixels(control.left), pixels(control.top), pixels(control.width),
            pixels(control.height)};
}

QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// A part of a picture, in the picture's own pixels.
struct PictureKey
{
    QString path;
    QRect part;

    friend bool operator==(const PictureKey &, const PictureKey &) = default;
    friend size_t qHash(const PictureKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.path, key.part.x(), key.part.y(), key.part.width(),
                          key.part.height());
    }
};

// Decoded pictures, held by the application so they go with it.
class PictureCache final : public QObject
{
public:
    using QObject::QObject;
    QHash<PictureKey, QPixmap> pictures;
    QHash<QString, QIcon> icons;

    static PictureCache &instance()
    {
        static QPointer<PictureCache> cache;
        if (!cache)
            cache = new PictureCache(qApp);
        return *cache;
    }
};

QSize clientSize(const FormDefinition &definition)
{
    return {pixels(definition.clientWidth), pixels(definition.clientHeight)};
}

// The part of a picture control's picture that the client area shows, in the
// picture's own pixels; the control holds the picture at its natural size.
QRect shownPart(const QRect &place, const QSize &clientSize)
{
    const QRect shown = place & QRect(QPoint(), clientSize);
    if (shown.isEmpty())
        return {};
    return shown.translated(-place.topLeft());
}

QPixmap decodePart(const QString &path, const QRect &part)
{
    QImageReader reader(path);
    // The JPEG reader stops after the clip's last row and keeps only the
    // clip's columns: the rows below cost no time, and nothing outside the
    // clip costs memory.
    if (part != QRect(QPoint(), reader.size()))
        reader.setClipRect(part);
    return QPixmap::fromImage(reader.read());
}

QWidget *buildLabel(const ControlDefinition &control, QWidget &form)
{
    auto *label = new QLabel(toQString(control.caption), &form);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    if (control.foreColor != kDefaultColor) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, fromBgr(control.foreColor));
        label->setPalette(palette);
    }
    return label;
}

// The label sizes were laid out for a narrower font than any free Korean one;
// rather than cut a "%" off a caption, a label grows to the right to show its
// whole caption. Its height, and so the clip of the small "=" squares, stays.
void widenToCaption(QLabel &label)
{
    const int captionWidth = label.fontMetrics().horizontalAdvance(label.text());
    if (captionWidth > label.width())
        label.resize(captionWidth, label.height());
}

// The control keeps its whole place, the picture's natural size, but holds
// only the part of the picture that the client area shows: its contents
// rectangle is where that part lies in the picture.
QWidget *buildImage(const ControlDefinition &control, const QSize &clientSize, QWidget &form)
{
    auto *image = new QLabel(&form);
    image->setFocusPolicy(Qt::NoFocus);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect place = pixelRect(control);
    const QRect part = shownPart(place, clientSize);
    if (part.isEmpty())
        return image;
    image->setContentsMargins(part.left(), part.top(), place.width() - 1 - part.right(),
                              place.height() - 1 - part.bottom());
    image->setPixmap(SharedPicture(control.picture, part));
    return image;
}

QWidget *buildTextBox(const ControlDefinition &control, QWidget &form)
{
    auto *box = new TextBox(&form);
    if (control.maxLength > 0)
        box->setMaxLength(control.maxLength);
    return box;
}

// A button whose caption line is taller than the room the style leaves inside
// its border draws the caption centred in the part of the button that the
// window shows, without that padding. Otherwise the style clips the caption:
// in the Windows style the 17-pixel help button, cut off by the window's
// bottom edge, lost the top of its glyphs.
class CaptionFitStyle final : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButtonLabel || !button || !widget
            || option->fontMetrics.height() <= option->rect.height()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QRect shown = widget->rect();
        if (const QWidget *parent = widget->parentWidget())
            shown &= QRect(-widget->pos(), parent->size());
        QStyleOptionButton fitted = *button;
        fitted.rect.setTop(shown.top());
        fitted.rect.setBottom(shown.bottom());
        QProxyStyle::drawControl(element, &fitted, painter, widget);
    }

    // One for the application, over its own style, going with it.
    static QStyle *instance()
    {
        static QPointer<CaptionFitStyle> style;
        if (!style) {
            style = new CaptionFitStyle;
            style->setParent(qApp);
        }
        return style;
    }
};

QWidget *buildButton(const ControlDefinition &control, QWidget &form)
{
    auto *button = new QPushButton(toQString(control.caption), &form);
    button->setStyle(CaptionFitStyle::instance());
    // Enter and Space press the button that has the focus; no button is the
    // window's default, so Enter elsewhere presses nothing.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget *buildControl(const ControlDefinition &control, const QSize &clientSize, QWidget &form)
{
    switch (control.kind) {
    case ControlKind::Label:
        return buildLabel(control, form);
    case ControlKind::TextBox:
        return buildTextBox(control, form);
    case ControlKind::CommandButton:
        return buildButton(control, form);
    case ControlKind::Image:
        return buildImage(control, clientSize, form);
    }
    Q_UNREACHABLE();
}

} // namespace

QFont DefaultFont()
{
    QFont font;
    // The Nanum faces come with Debian's fonts-nanum; NanumBarunGothic is the
    // narrowest of them, closest to the faces the label sizes were made for.
    font.setFamilies({QStringLiteral("NanumBarunGothic"), QStringLiteral("NanumGothic"),
                      QStringLiteral("Malgun Gothic"), QStringLiteral("Gulim"),
                      QStringLiteral("Apple SD Gothic Neo"), QStringLiteral("AppleGothic")});
    font.setPointSize(kDefaultPointSize);
    return font;
}

QPixmap SharedPicture(std::string_view resource, const QRect &part)
{
    QHash<PictureKey, QPixmap> &pictures = PictureCache::instance().pictures;
    const PictureKey key{toQString(resource), part};
    auto found = pictures.constFind(key);
    if (found == pictures.cend())
        found = pictures.insert(key, decodePart(key.path, part));
    return *found;
}

QIcon SharedIcon(std::string_view resource)
{
    QHash<QString, QIcon> &icons = PictureCache::instance().icons;
    const QString path = toQString(resource);
    auto found = icons.constFind(path);
    if (found == icons.cend())
        found = icons.insert(path, QIcon(path));
    return *found;
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // Composed input (a Korean input method, say) would type text that never
    // passes keyPress, and a dropped text likewise; the boxes take neither.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    const auto typed = TypedCharCode(event->key(), event->modifiers(), event->text());
    if (!typed || !keyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    qint16 code = *typed;
    keyPress(code);
    if (code == 0) {
        event->accept(); // discarded, along with whatever the key would have done
        return;
    }
    // The key acts itself only when it types exactly the code left behind: an
    // event carrying more text ("1a") types just the code, and a Backspace
    // code from another key (Ctrl+H) deletes as Backspace does.
    constexpr qint16 kBackspace = 8;
    const bool actsItself = code == *typed
                            && (code == kBackspace ? event->key() == Qt::Key_Backspace
                                                   : event->text().size() == 1);
    if (actsItself) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString replacement{QChar(char16_t(code))};
    QKeyEvent replaced(QEvent::KeyPress, code == kBackspace ? Qt::Key_Backspace : Qt::Key_unknown,
                       Qt::NoModifier, replacement);
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query, argument);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

Form::Form(const FormDefinition &definition)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(toQString(definition.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(definition.caption));
    icon_ = definition.icon; // handed over after the first paint: see event()
    const QSize client = clientSize(definition);
    setFixedSize(client);
    setFont(DefaultFont());

    // Later siblings draw above earlier ones, so build from the back.
    std::vector<std::pair<int, QWidget *>> focusable; // by tab index
    for (auto it = definition.controls.rbegin(); it != definition.controls.rend(); ++it) {
        QWidget *widget = buildControl(*it, client, *this);
        widget->setObjectName(toQString(it->name));
        if (it->index != kNoIndex)
            widget->setProperty(kIndexProperty, it->index);
        widget->setGeometry(pixelRect(*it));
        if (it->kind == ControlKind::Label)
            widenToCaption(*static_cast<QLabel *>(widget));
        if (widget->focusPolicy() != Qt::NoFocus)
            focusable.emplace_back(it->tabIndex, widget);
    }
    std::sort(focusable.begin(), focusable.end());
    for (std::size_t i = 1; i < focusable.size(); ++i)
        setTabOrder(focusable[i - 1].second, focusable[i].second);
}

bool Form::event(QEvent *event)
{
    // Decoding the icon's nine images and handing them to the window system
    // takes milliseconds that the first paint does not need, so the icon
    // follows it: an event posted from the first paint comes once that paint
    // is done and on screen.
    static const auto setIcon = QEvent::Type(QEvent::registerEventType());
    if (event->type() == QEvent::Paint && !iconPosted_) {
        iconPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(setIcon));
    } else if (event->type() == setIcon) {
        setWindowIcon(SharedIcon(icon_));
        return true;
    }
    return QWidget::event(event);
}

QWidget *ArrayElement(const QWidget &form, std::string_view arrayName, int index)
{
    const QString name = toQString(arrayName);
    const auto children = form.findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QVariant element = child->property(kIndexProperty);
        if (element.isValid() && element.toInt() == index)
            return child;
    }
    return nullptr;
}

void SetFontBold(QWidget &control, bool bold)
{
    QFont font = control.font();
    font.setBold(bold);
    control.setFont(font);
}

void SetFontSize(QWidget &control, float points)
{
    QFont font = control.font();
    font.setPointSizeF(points);
    control.setFont(font);
}

FormInstance::FormInstance(FormBuilder build, QObject *parent) : QObject(parent), build_(build) {}

FormInstance::~FormInstance() { delete window_.data(); }

// The application deletes its children only after it has torn down what
// widgets need to be deleted, so an instance whose window is still open must
// go before that: post routines run first thing in the application's
// destructor. (Routines run once; each application gets its own.)
static void deleteFormInstances()
{
    qDeleteAll(qApp->findChildren<FormInstance *>(Qt::FindDirectChildrenOnly));
}

void CreateFormInstance(FormBuilder build, FormInstanceSlot &slot)
{
    Q_ASSERT(slot.isNull());
    slot = new FormInstance(build, qApp);
    qRemovePostRoutine(deleteFormInstances);
    qAddPostRoutine(deleteFormInstances);
}

void ShowNewForm(Form &form)
{
    form.load();
    PlaceAsNewSystemWindow(form);
    form.show();
}

void Show(FormInstance &instance)
{
    // A closed window is hidden until the event loop releases it; a click
    // that arrives before then must still open a window, so it gets a new one.
    if (instance.window_ && !instance.window_->isVisible()) {
        instance.window_->deleteLater();
        instance.window_ = nullptr;
    }
    if (instance.window_) {
        // Raising alone leaves a minimized window out of sight.
        instance.window_->setWindowState(instance.window_->windowState() & ~Qt::WindowMinimized);
        instance.window_->raise();
        instance.window_->activateWindow();
        return;
    }
    instance.window_ = instance.build_();
    ShowNewForm(*instance.window_);
}
