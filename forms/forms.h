#pragma once

// The forms runtime on Qt Widgets. A Form is a top-level window built from its
// FormDefinition; it owns its controls and is released when the user closes it.
// A FormInstance is the program's lasting handle on a window class whose window
// comes and goes: Show() builds the window whenever the instance has none.
//
// Events reach the program as plain member functions of the form: Load before
// the first show, Click of a button (QPushButton::clicked), and KeyPress of a
// text box, which may rewrite or discard the typed character code.

#include "formdefinition.h"

#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

// Every caption and box draws in this font: a Korean-capable sans at 9 points.
// RunProgram makes it the application's font before the first window is
// built, so that no widget loads the toolkit's own default face first.
QFont DefaultFont();

// Pictures and icons are decoded once per process and shared by every window.
// Of a picture, only `part` is decoded, a rectangle in the picture's own
// pixels: the windows that show the same part share it.
QPixmap SharedPicture(std::string_view resource, const QRect &part);
QIcon SharedIcon(std::string_view resource);

class TextBox final : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent);

    // Gets the code of each typed character before the box acts on it; the
    // box then types the code left behind, and 0 discards the key.
    std::function<void(qint16 &keyCode)> keyPress;

    // Tells input methods the box takes no composition (QLineEdit itself
    // answers Qt::ImEnabled with true whatever WA_InputMethodEnabled says).
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Composed or committed text never passes keyPress, so none is taken.
    void inputMethodEvent(QInputMethodEvent *event) override;
};

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(const FormDefinition &definition);

    // The Load event, raised by the runtime after the controls exist and
    // before the window first shows.
    virtual void load() {}

protected:
    bool event(QEvent *event) override;

private:
    std::string_view icon_;
    bool iconPosted_ = false;
};

// The control of a form by its name (a control that is no array element).
template <typename Control>
Control *FormControl(const QWidget &form, std::string_view name)
{
    return form.findChild<Control *>(QString::fromUtf8(name.data(), name.size()),
                                     Qt::FindDirectChildrenOnly);
}

// Element `index` of the control array `arrayName`; null when there is none.
QWidget *ArrayElement(const QWidget &form, std::string_view arrayName, int index);

template <typename Control>
Control *ArrayElement(const QWidget &form, std::string_view arrayName, int index)
{
    return qobject_cast<Control *>(ArrayElement(form, arrayName, index));
}

// Font properties of a control.
void SetFontBold(QWidget &control, bool bold);
void SetFontSize(QWidget &control, float points);

using FormBuilder = Form *(*)();

class FormInstance final : public QObject
{
    Q_OBJECT
public:
    FormInstance(FormBuilder build, QObject *parent);
    ~FormInstance() override;

    // The open window, or null while the instance has none.
    Form *window() const { return window_; }

private:
    friend void Show(FormInstance &instance);
    FormBuilder build_;
    QPointer<Form> window_;
};

// A program-wide place that holds a form instance once it has been created.
using FormInstanceSlot = QPointer<FormInstance>;

// Creates the instance in an empty slot; it lives as long as the application.
void CreateFormInstance(FormBuilder build, FormInstanceSlot &slot);

// Shows the instance's window modeless and without an owner, building it from
// its definition (and raising Load) when the instance has no window; an open
// window is kept and brought to the front.
void Show(FormInstance &instance);

// Shows a freshly built form: raises Load, then shows it modeless.
void ShowNewForm(Form &form);
