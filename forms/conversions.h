#pragma once

// Number <-> text conversions of the forms runtime. Pure functions: no widgets,
// no locale. The calculator's captions travel through these, so their exact
// behaviour is the program's visible behaviour.

#include <QString>
#include <QStringView>

#include <optional>

// Reads a decimal number: an optional sign, digits with an optional "."
// fraction, an optional exponent, with any white space around it (Unicode's:
// blanks, tabs, line breaks, no-break spaces), as a number copied from a
// spreadsheet, a terminal or a web page comes. Anything else (white space
// inside the number, separators, letters, "inf", "nan", hex, empty text) and
// values beyond the range of a double give no value. A value too small for a
// double reads as the nearest one it holds: a subnormal, or zero.
std::optional<double> TextToDouble(QStringView text);

// As TextToDouble, for single precision: only values beyond the range of a
// float (about 3.4e38) give no value; tiny ones read as a subnormal or zero.
std::optional<float> TextToSingle(QStringView text);

// The shortest text that TextToDouble reads back as the same double.
QString DoubleToText(double value);

// Formats a number by a picture of "#" digit places: the whole number nearest
// to the value (halves away from zero), every digit shown, no separators,
// "-" before negatives and "0" for zero.
QString FormatByPicture(const float &value, QStringView picture);

// The signed 16-bit code of the first UTF-16 unit of the text; 0 for no text.
qint16 CharCode(QStringView text);
