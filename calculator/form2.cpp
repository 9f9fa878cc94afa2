/*
 * Builds the calculator window from a table of controls placed in twips and wires its two buttons
 * and its two digit-filtered boxes. A click on Co1 writes the fourteen results of healing::Compute
 * into their labels. Each result passes through text and a single-precision float before the
 * picture formats it. If the computation fails, or any caption is wider than its label, every
 * result label is cleared and focus goes to the box that healing names. Command1 creates the help
 * window on first use in the FormInstanceSlot passed at construction and shows it.
 */
#include "form2.h"

#include "conversions.h"
#include "form3.h"
#include "healing.h"
#include "keyfilter.h"
#include "pictures.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <ranges>

namespace {

// Each input box takes at most ten characters.
constexpr int kBoxMaxLength = 10;
constexpr std::u16string_view kResultPicture = u"##########";

// Front to back; places and sizes in twips, colours as 0x00BBGGRR.
constexpr ControlDefinition kControls[] = {
    CommandButtonDef("Command1", u"도움말", 3960, 8040, 855, 255, 50),
    CommandButtonDef("Co1", u"계산", 3600, 1080, 855, 735, 5),
    TextBoxDef("T2", 2040, 1560, 1215, 270, 3, kBoxMaxLength),
    TextBoxDef("T1", 2040, 1080, 1215, 270, 1, kBoxMaxLength),
    LabelDef("La13", kNoIndex, u"", 2040, 3000, 2415, 255, 0x0080FFFF, 53),
    LabelDef("Label9", 13, u"=", 1680, 3000, 135, 135, 0x00E0E0E0, 52),
    LabelDef("Label12", kNoIndex, u"옵션 없음", 720, 3000, 855, 255, 0x0080FFFF, 51),
    LabelDef("L7", 3, u"", 2040, 5160, 2415, 255, 0x00FF8080, 49),
    LabelDef("L10", 2, u"", 2040, 6360, 2415, 255, 0x00FF8080, 48),
    LabelDef("L13", 0, u"", 2040, 7560, 2415, 255, 0x00FF8080, 47),
    LabelDef("L6", 3, u"", 2040, 4920, 2415, 255, 0x0080C0FF, 46),
    LabelDef("L9", 2, u"", 2040, 6120, 2415, 255, 0x0080C0FF, 45),
    LabelDef("L12", 0, u"", 2040, 7320, 2415, 255, 0x0080C0FF, 44),
    LabelDef("L5", 3, u"", 2040, 4680, 2415, 255, 0x008080FF, 43),
    LabelDef("L8", 2, u"", 2040, 5880, 2415, 255, 0x008080FF, 42),
    LabelDef("L11", 0, u"", 2040, 7080, 2415, 255, 0x008080FF, 41),
    LabelDef("Label9", 12, u"=", 1680, 7080, 135, 135, 0x00E0E0E0, 40),
    LabelDef("Label9", 11, u"=", 1680, 7320, 135, 135, 0x00E0E0E0, 39),
    LabelDef("Label9", 10, u"=", 1680, 7560, 135, 135, 0x00E0E0E0, 38),
    LabelDef("Label15", kNoIndex, u"복합 옵션 3", 360, 6720, 975, 255, 0x00C0C0C0, 37),
    LabelDef("Label25", 1, u"21% + 27.3%", 480, 7560, 1095, 255, 0x00FF8080, 36),
    LabelDef("Label24", 1, u"21% + 18.2%", 480, 7320, 1095, 255, 0x0080C0FF, 35),
    LabelDef("Label23", 1, u"21% + 9.1%", 600, 7080, 975, 255, 0x008080FF, 34),
    LabelDef("Label9", 9, u"=", 1680, 5880, 135, 135, 0x00E0E0E0, 33),
    LabelDef("Label9", 8, u"=", 1680, 6120, 135, 135, 0x00E0E0E0, 32),
    LabelDef("Label9", 7, u"=", 1680, 6360, 135, 135, 0x00E0E0E0, 31),
    LabelDef("Label11", kNoIndex, u"복합 옵션 2", 360, 5520, 975, 255, 0x00C0C0C0, 30),
    LabelDef("Label22", 1, u"14% + 27.3%", 480, 6360, 1095, 255, 0x00FF8080, 29),
    LabelDef("Label21", 1, u"14% + 18.2%", 480, 6120, 1095, 255, 0x0080C0FF, 28),
    LabelDef("Label20", 1, u"14% + 9.1%", 600, 5880, 975, 255, 0x008080FF, 27),
    LabelDef("Label10", kNoIndex, u"복합 옵션 1", 360, 4320, 975, 255, 0x00C0C0C0, 26),
    LabelDef("Label9", 6, u"=", 1680, 4680, 135, 135, 0x00E0E0E0, 25),
    LabelDef("Label9", 5, u"=", 1680, 4920, 135, 135, 0x00E0E0E0, 24),
    LabelDef("Label9", 4, u"=", 1680, 5160, 135, 135, 0x00E0E0E0, 23),
    LabelDef("Label19", 1, u"7% + 27.3%", 480, 5160, 975, 255, 0x00FF8080, 22),
    LabelDef("Label18", 1, u"7% + 18.2%", 480, 4920, 975, 255, 0x0080C0FF, 21),
    LabelDef("Label17", 1, u"7% + 9.1%", 600, 4680, 855, 255, 0x008080FF, 20),
    LabelDef("Label9", 3, u"=", 1680, 3960, 135, 135, 0x00E0E0E0, 19),
    LabelDef("Label9", 2, u"=", 1680, 3480, 135, 135, 0x00E0E0E0, 18),
    LabelDef("Label9", 1, u"=", 1680, 3720, 135, 135, 0x00E0E0E0, 17),
    LabelDef("Label9", 0, u"=", 1680, 3240, 135, 135, 0x00E0E0E0, 16),
    LabelDef("Label8", kNoIndex, u"단일 옵션", 360, 2640, 855, 255, 0x00C0C0C0, 15),
    LabelDef("L4", 1, u"", 2040, 3960, 2415, 255, 0x00FF80FF, 14),
    LabelDef("Label7", 1, u"27.3%", 960, 3960, 495, 255, 0x00FF80FF, 13),
    LabelDef("L3", 1, u"", 2040, 3720, 2415, 255, 0x00FF8080, 12),
    LabelDef("Label6", 1, u"18.2%", 960, 3720, 495, 255, 0x00FF8080, 11),
    LabelDef("L2", 1, u"", 2040, 3480, 2415, 255, 0x0080C0FF, 10),
    LabelDef("Label5", 1, u"9.1%", 1080, 3480, 375, 255, 0x0080C0FF, 9),
    LabelDef("L1", 1, u"", 2040, 3240, 2415, 255, 0x008080FF, 8),
    LabelDef("La1", 0, u"Quorvel", 240, 240, 2655, 255, 0x000080FF, 7),
    LabelDef("Label4", 1, u"7%", 1200, 3240, 255, 255, 0x008080FF, 6),
    LabelDef("Label3", kNoIndex, u"결과", 240, 2160, 375, 255, 0x0080FF80, 4),
    LabelDef("Label2", kNoIndex, u"무기 회복 성능", 480, 1560, 1215, 255, 0x00C0C0C0, 2),
    LabelDef("Label1", kNoIndex, u"회복탄 회복량", 480, 1080, 1215, 255, 0x00C0C0C0, 0),
    ImageDef("Image1", kBackgroundPicture, -3720, -600, 26940, 14370),
};

// Locates a result label by control name plus an index within a control array, as resultLabel
// resolves it.
struct ResultLabel
{
    std::string_view array; // a plain label where index is kNoIndex
    int index;
};

// The result label of each case, in the order of healing::kCases.
constexpr std::array<ResultLabel, healing::kCaseCount> kResultLabels{{
    {"La13", kNoIndex},
    {"L1", 1}, {"L2", 1}, {"L3", 1}, {"L4", 1},
    {"L5", 3}, {"L6", 3}, {"L7", 3},
    {"L8", 2}, {"L9", 2}, {"L10", 2},
    {"L11", 0}, {"L12", 0}, {"L13", 0},
}};

// A case's value reaches its label as plain number text first, then as the
// whole number that the picture makes of the float read back from that text.
void writeResult(QLabel &label, double value)
{
    // Setting the label and reading its text back makes the label itself hold the intermediate
    // string that TextToSingle parses.
    label.setText(DoubleToText(value));
    const auto single = TextToSingle(label.text());
    Q_ASSERT(single); // healing::Compute has checked that it fits
    // Replaces the plain text, so each click sets every result label twice.
    label.setText(FormatByPicture(*single, kResultPicture));
}

// Whether the label shows its whole caption: pasted input can make results of
// up to 39 digits, more than a result label has room for.
bool showsWhole(const QLabel &label)
{
    // Compares the caption's width in the label's own font with the label's width; any caption
    // wider than the label counts as cut off.
    return label.fontMetrics().horizontalAdvance(label.text()) <= label.width();
}

// Row indices 0 to kCaseCount - 1, the order shared by kResultLabels and result.values.
constexpr auto rows() { return std::views::iota(std::size_t{0}, healing::kCaseCount); }

} // namespace

// The window's frame: caption, a client size of 4740 by 8265 twips, icon, and the control table
// above.
const FormDefinition kForm2Definition{
    .name = "Form2",
    .caption = u"Quorvel Vol. 1.3",
    .clientWidth = 4740,
    .clientHeight = 8265,
    .icon = kWindowIcon,
    .controls = kControls,
};

Form2::Form2(FormInstanceSlot &helpWindow) : Form(kForm2Definition), helpWindow_(helpWindow)
{
    connect(FormControl<QPushButton>(*this, "Co1"), &QPushButton::clicked, this, &Form2::co1Click);
    connect(FormControl<QPushButton>(*this, "Command1"), &QPushButton::clicked, this,
            &Form2::command1Click);
    // The handlers receive each key's code by reference, through the boxes' keyPress hooks.
    FormControl<TextBox>(*this, "T1")->keyPress = [this](qint16 &code) { t1KeyPress(code); };
    FormControl<TextBox>(*this, "T2")->keyPress = [this](qint16 &code) { t2KeyPress(code); };
}

FormInstanceSlot &Form2::ProgramHelpWindow()
{
    // One function-local static slot, created on the first call and shared by every caller.
    static FormInstanceSlot instance;
    return instance;
}

void Form2::load()
{
    // The title label is bold at 10 points from the first paint on.
    SetFontBold(*ArrayElement(*this, "La1", 0), true);
    SetFontSize(*ArrayElement(*this, "La1", 0), 10.0f);
}

// Row 0 is La13, a plain label; every other row is an element of a control array, e.g. row 1 is
// element 1 of L1 and row 11 is element 0 of L11.
QLabel *Form2::resultLabel(std::size_t row) const
{
    const ResultLabel &result = kResultLabels[row];
    return result.index == kNoIndex ? FormControl<QLabel>(*this, result.array)
                                    : ArrayElement<QLabel>(*this, result.array, result.index);
}

void Form2::co1Click()
{
    auto *t1 = FormControl<TextBox>(*this, "T1");
    auto *t2 = FormControl<TextBox>(*this, "T2");
    // Compute gets the raw text of both boxes; its status and toCorrect decide what follows.
    const healing::Result result = healing::Compute(t1->text(), t2->text());

    if (result.status == healing::Status::Ok) {
        // All fourteen labels are written before any width is checked, so the check sees every
        // final caption.
        for (const std::size_t row : rows())
            writeResult(*resultLabel(row), result.values[row]);
        // Returns with the results shown only when no caption overflows; a single overflowing
        // caption sends the click on to clear all of them.
        if (std::ranges::all_of(rows(), [this](std::size_t row) {
                return showsWhole(*resultLabel(row));
            }))
            return;
    }
    // No result at all then: no number from an earlier click may stand beside
    // the new input, and a number cut off at the label's edge would be wrong.
    for (const std::size_t row : rows())
        resultLabel(row)->clear();
    (result.toCorrect == healing::Box::T1 ? t1 : t2)->setFocus();
}

void Form2::command1Click()
{
    // The first click builds Form3 into the slot through BuildForm3; later clicks reuse it for as
    // long as the slot still holds it.
    if (helpWindow_.isNull())
        CreateFormInstance(&BuildForm3, helpWindow_);
    Show(*helpWindow_);
}

// Both boxes apply the same digit filter to each key code.
void Form2::t1KeyPress(qint16 &keyCode) { FilterDigitKey(keyCode); }

void Form2::t2KeyPress(qint16 &keyCode) { FilterDigitKey(keyCode); }
