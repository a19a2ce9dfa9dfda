#pragma once
// The file an export writes: opened under a temporary name beside its target and
// renamed over it only when complete (voltooi), so the target always holds one whole
// file, the old one or the new one. Dropped without voltooi, the temporary file is
// removed again. The open bookkeeping itself is never a target.
//
//   ExportDoelbestand uit(u"/data/Firma.adf"_s);
//   uit.regel(u"CLAIR1.00.00..."_s);   // Windows-1252, ended by CR LF
//   uit.voltooi();                     // throws EInOutError when the disk refuses

#include "platform/db/BestandVervangen.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ExportDoelbestand {
public:
    explicit ExportDoelbestand(const QString &doel);
    ~ExportDoelbestand();
    ExportDoelbestand(const ExportDoelbestand &) = delete;
    ExportDoelbestand &operator=(const ExportDoelbestand &) = delete;

    // One text line in Windows-1252 with CR LF.
    void regel(const QString &tekst);
    // Raw bytes (the XML writer's stream).
    void schrijf(QByteArrayView bytes);
    // Writes over bytes written before, from `positie` on: a header whose figures
    // are known only after the lines below it.
    void overschrijf(qint64 positie, const QByteArray &bytes);
    QIODevice *apparaat() { return &m_bestand; }
    // Flushes, closes and renames into place; throws EInOutError on any failure.
    void voltooi();
    const QString &doel() const { return m_doel; }

private:
    void leeg();
    QString m_doel;
    VeiligBestand m_bestand;
    QByteArray m_buffer;
};

// Throws EInOutError when the file cannot be an export target: the open bookkeeping,
// or a folder that does not exist.
void ControleerExportDoel(const QString &doel);
