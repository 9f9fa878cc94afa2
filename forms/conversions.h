#pragma once

// Number <-> text conversions of the forms runtime. Pure functions: no widgets,
// no locale. The calculator's captions travel through these, so their exact
// behaviour is the program's visible behaviour.

#include <QString>
#include <QStringView>

#include <optional>

// Reads a decimal number: optional surrounding blanks, an optional sign,
// digits with an optional "." fraction, an optional exponent. Anything else
// (separators, letters, "inf", "nan", hex, empty text) and values beyond the
// range of a double give no value.
std::optional<double> TextToDouble(QStringView text);

// As TextToDouble, for single precision: values beyond the range of a float
// give no value.
std::optional<float> TextToSingle(QStringView text);

// The shortest text that TextToDouble reads back as the same double.
QString DoubleToText(double value);

// Formats a number by a picture of "#" digit places: the whole number nearest
// to the value (halves away from zero), every digit shown, no separators,
// "-" before negatives and "0" for zero.
QString FormatByPicture(const float &value, QStringView picture);

// The signed 16-bit code of the first UTF-16 unit of the text; 0 for no text.
qint16 CharCode(QStringView text);
