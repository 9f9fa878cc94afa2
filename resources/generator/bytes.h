#pragma once

#include <QByteArray>

#include <cstdint>

// Little-endian field writers for the Windows file formats.
inline void putU8(QByteArray &out, int value) { out.append(static_cast<char>(value & 0xff)); }

inline void putU16(QByteArray &out, int value)
{
    putU8(out, value);
    putU8(out, value >> 8);
}

inline void putU32(QByteArray &out, std::uint32_t value)
{
    putU16(out, static_cast<int>(value & 0xffff));
    putU16(out, static_cast<int>(value >> 16));
}

// Big-endian, as PNG wants it.
inline void putU32BigEndian(QByteArray &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        putU8(out, static_cast<int>(value >> shift));
}
