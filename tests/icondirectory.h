/*
 * Reads an icon file's directory from bytes held in memory. readIconDirectory takes the entry
 * count from the 16-bit little-endian field at byte 4, then reads one IconEntry for each 16 bytes
 * after the 6-byte header. iconImageBytes cuts one entry's image out of the file by its offset and
 * length.
 */
#pragma once

// Reading the program's icon file in the resource tests.

#include <QByteArray>
#include <QList>
#include <QtEndian>

inline quint16 readU16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

inline quint32 readU32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

inline constexpr qsizetype IconHeaderSize = 6;
inline constexpr qsizetype IconEntrySize = 16;

// One directory entry as stored (sizes of 256 are stored as 0).
struct IconEntry
{
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int reserved = 0;
    int planes = 0;
    int bitsPerPixel = 0;
    quint32 bytes = 0;
    quint32 offset = 0;
};

inline QList<IconEntry> readIconDirectory(const QByteArray &file)
{
    QList<IconEntry> entries;
    const int count = readU16(file, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = IconHeaderSize + i * IconEntrySize;
        // A short file ends the list early: a 38-byte file that claims 3 entries yields two, since
        // the third would need bytes 38 to 53.
        if (at + IconEntrySize > file.size())
            break;
        entries.append({ static_cast<quint8>(file[at]), static_cast<quint8>(file[at + 1]),
                         static_cast<quint8>(file[at + 2]), static_cast<quint8>(file[at + 3]),
                         readU16(file, at + 4), readU16(file, at + 6), readU32(file, at + 8),
                         readU32(file, at + 12) });
    }
    return entries;
}

inline QByteArray iconImageBytes(const QByteArray &file, const IconEntry &entry)
{
    return file.mid(entry.offset, entry.bytes);
}
