// Little-endian numbers for the file headers the generators write (BMP, WAV, ICO).
#pragma once

#include <QByteArray>

inline void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

inline void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}
