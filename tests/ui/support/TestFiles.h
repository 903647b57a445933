#pragma once

// Files as a test makes and reads them: written whole or the test fails, read back with a
// marker for a file that cannot be read, and junk made from a seed.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <cstddef>
#include <random>

// Sizes of junk and large files, in qsizetype so that their products never overflow an int.
constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * KiB;

// The file's bytes; "<unreadable>" when it cannot be read, so that a missing file never
// passes for an empty one.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Makes or replaces the file with exactly bytes (a failure fails the test).
inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// size bytes of every value from seed, half of them taken from special (the bytes a reader is
// most likely to trip over), the same for the same seed.
template <std::size_t N> QByteArray junk(unsigned seed, qsizetype size, const char (&special)[N]) {
    std::mt19937 random(seed);
    QByteArray theJunk(size, '\0');
    for (char& c : theJunk) {
        const unsigned r = random();
        c = r % 2 ? special[(r >> 1) % N] : static_cast<char>(r >> 8);
    }
    return theJunk;
}
