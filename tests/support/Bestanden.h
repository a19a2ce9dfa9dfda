#pragma once
// Files in tests: the whole content of a file (empty when it cannot be read), a
// file written with its folders made first, what a folder holds, and the text of a
// PDF as pdftotext reads it (layout kept, UTF-8; empty when it cannot).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

inline QByteArray LeesBestand(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void SchrijfBestand(const QString &pad, const QByteArray &inhoud)
{
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// The files and folders in `map` by name, without the lock files ("Boek.mdb.lck")
// that every connection to a bookkeeping leaves beside it.
inline QStringList BestandenIn(const QString &map)
{
    QStringList namen = QDir(map).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    namen.removeIf([](const QString &naam) { return naam.endsWith(QLatin1String(".lck")); });
    return namen;
}

// Empties the folder, lock files included.
inline void MapLegen(const QString &map)
{
    for (const QFileInfo &f : QDir(map).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir() && !f.isSymLink())
            QDir(f.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(f.absoluteFilePath());
    }
}

inline QString PdfTekst(const QString &pdf)
{
    QProcess proces;
    proces.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!proces.waitForFinished(60000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}
