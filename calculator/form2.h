#pragma once

// The calculator window: two number boxes, "계산" filling the fourteen
// result labels, and "도움말" opening the help window.

#include "forms.h"

class QLabel;

class Form2 final : public Form
{
    Q_OBJECT
public:
    // `helpWindow` is the program-wide place of the help window's instance.
    explicit Form2(FormInstanceSlot &helpWindow = ProgramHelpWindow());

    static FormInstanceSlot &ProgramHelpWindow();

    void load() override;

private:
    void co1Click();
    void command1Click();
    void t1KeyPress(qint16 &keyCode);
    void t2KeyPress(qint16 &keyCode);

    QLabel *resultLabel(std::size_t row) const;

    FormInstanceSlot &helpWindow_;
};

extern const FormDefinition kForm2Definition;
