#pragma once

// Whether a button shows its whole caption: the caption's ink (its dark
// pixels) in the window as it shows the button, against the same caption
// drawn freely in the button's font. A style that clips the caption, or a
// window edge that cuts it, leaves fewer rows or columns of ink.

#include <QImage>
#include <QPainter>
#include <QPushButton>

// The bounds of the pixels darker than mid grey, leaving out `margin`
// columns on each side (where a rounded button corner shows the dark ground).
inline QRect inkBounds(const QImage &image, int margin = 0)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = margin; x < image.width() - margin; ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline QSize freeCaptionInk(const QPushButton &button)
{
    const QFontMetrics metrics(button.font());
    constexpr int kPad = 4;
    QImage image(metrics.horizontalAdvance(button.text()) + 2 * kPad, metrics.height() + 2 * kPad,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(button.font());
    painter.setPen(Qt::black);
    painter.drawText(kPad, kPad + metrics.ascent(), button.text());
    painter.end();
    return inkBounds(image).size();
}

// The caption's ink as the window shows the button (cut by the window's edges).
inline QRect shownCaptionInk(QWidget &window, const QPushButton &button)
{
    constexpr int kCornerColumns = 3;
    const QRect shown = button.geometry() & window.rect();
    return inkBounds(window.grab(shown).toImage(), kCornerColumns);
}
