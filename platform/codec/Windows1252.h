#pragma once
// Windows-1252, the 8-bit character set of the bank files and of the files the
// program exchanges with other packages. Bytes 0x00..0x7F are ASCII, 0xA0..0xFF
// equal Latin-1, and 0x80..0x9F hold the extra signs: 0x80 is the euro sign "€",
// 0x8A "Š", 0x93/0x94 the curly quotes. The five bytes that the character set leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters U+0081 etc.,
// so every byte reads as one character and writes back as the same byte.
//
// Example: the bytes 43 61 66 E9 20 80 31 read as "Café €1"; writing "Zoë ₹5"
// gives 5A 6F EB 20 3F 35 (the rupee sign has no byte and becomes '?').

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Every byte becomes one character; nothing is refused.
QString Windows1252NaarTekst(QByteArrayView bytes);
// Each character (code point) becomes one byte; one that has none becomes '?'.
QByteArray TekstNaarWindows1252(QStringView tekst);
// True when every character of the text has a byte in Windows-1252.
bool TekstIsWindows1252(QStringView tekst);

// The character of one byte, and the byte of one character (nullopt when it has none).
QChar Windows1252Teken(unsigned char byte);
std::optional<unsigned char> Windows1252Byte(char32_t codepunt);
