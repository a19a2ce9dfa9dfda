/*
 * Wraps a libxlsxwriter workbook that is written straight to `bestand`. The constructor opens it
 * in constant-memory mode and adds the amount and text formats. `blad` adds a sheet and returns
 * its index into `m_bladen`, which every cell and width method takes. `sluit` closes, and so
 * writes, the workbook, then clears `m_boek` so the destructor does nothing. A workbook never
 * closed is closed and its file removed in the destructor. Each library error goes through
 * `controle` or `VertaalXlsxFout` into an EInOutError that names the file.
 */
#include "platform/xlsx/XlsxWerkmap.h"

#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

XlsxWerkmap::XlsxWerkmap(const QString &bestand) : m_bestand(bestand)
{
    // The temporary files of constant-memory mode go into the target's own folder instead of the
    // system's temporary folder; `opties.tmpdir` points into `map`, so `map` stays in scope while
    // `workbook_new_opt` uses it.
    const QByteArray map = QFile::encodeName(QFileInfo(bestand).absolutePath());
    lxw_workbook_options opties{};
    // In constant-memory mode libxlsxwriter flushes each row once a later one is written, so the
    // cells of a sheet must come row by row in ascending order.
    opties.constant_memory = LXW_TRUE;
    opties.tmpdir = const_cast<char *>(map.constData());
    opties.use_zip64 = LXW_FALSE;
    m_boek = workbook_new_opt(QFile::encodeName(bestand).constData(), &opties);
    if (!m_boek)
        throw EInOutError(VertaalXlsxFout(LXW_ERROR_CREATING_XLSX_FILE, Onderwerp::werkmap(bestand)));
    // Both formats belong to the workbook and live until it is closed: `bedrag` uses `m_bedrag`,
    // and `tekst` uses `m_tekst` only when `tekstOpmaak` is true; "@" is the spreadsheet's text
    // format.
    m_bedrag = workbook_add_format(m_boek);
    format_set_num_format(m_bedrag, "#,##0.00");
    m_tekst = workbook_add_format(m_boek);
    format_set_num_format(m_tekst, "@");
}

XlsxWerkmap::~XlsxWerkmap()
{
    if (m_boek) {
        // Never completed: libxlsxwriter writes on close, so close and drop its file.
        workbook_close(m_boek);
        QFile::remove(m_bestand);
    }
}

void XlsxWerkmap::controle(int fout, const QString &wat) const
{
    if (fout != LXW_NO_ERROR) {
        Foutvertaling f = VertaalXlsxFout(fout, Onderwerp::werkmap(m_bestand));
        // Prefixes the source with the step that failed, e.g. a failing cell gives "cel: "
        // followed by the translated source.
        f.bron = wat + QStringLiteral(": ") + f.bron;
        throw EInOutError(f);
    }
}

int XlsxWerkmap::blad(const QString &naam)
{
    lxw_worksheet *b = workbook_add_worksheet(m_boek, naam.toUtf8().constData());
    // `controle` always throws for this code, so `push_back` is only reached with a real sheet.
    if (!b)
        controle(LXW_ERROR_MEMORY_MALLOC_FAILED, QStringLiteral("blad %1").arg(naam));
    m_bladen.push_back(b);
    // The first sheet gets 0, the second 1, and so on; the cell methods pass this index to
    // `m_bladen.at`, which throws std::out_of_range for an index `blad` never returned.
    return int(m_bladen.size()) - 1;
}

void XlsxWerkmap::tekst(int blad, int rij, int kolom, const QString &waarde, bool tekstOpmaak)
{
    controle(worksheet_write_string(m_bladen.at(size_t(blad)), lxw_row_t(rij), lxw_col_t(kolom), waarde.toUtf8().constData(),
                                    tekstOpmaak ? m_tekst : nullptr),
             QStringLiteral("cel"));
}

void XlsxWerkmap::getal(int blad, int rij, int kolom, double waarde)
{
    controle(worksheet_write_number(m_bladen.at(size_t(blad)), lxw_row_t(rij), lxw_col_t(kolom), waarde, nullptr),
             QStringLiteral("cel"));
}

void XlsxWerkmap::bedrag(int blad, int rij, int kolom, double waarde)
{
    controle(worksheet_write_number(m_bladen.at(size_t(blad)), lxw_row_t(rij), lxw_col_t(kolom), waarde, m_bedrag),
             QStringLiteral("cel"));
}

void XlsxWerkmap::kolombreedte(int blad, int eerste, int laatste, double breedte)
{
    controle(worksheet_set_column(m_bladen.at(size_t(blad)), lxw_col_t(eerste), lxw_col_t(laatste), breedte, nullptr),
             QStringLiteral("kolombreedte"));
}

void XlsxWerkmap::sluit()
{
    lxw_workbook *boek = m_boek;
    // Cleared before closing, so that when this throws, the destructor, run later, neither closes
    // the workbook a second time nor removes the file twice.
    m_boek = nullptr;
    const lxw_error fout = workbook_close(boek);
    if (fout != LXW_NO_ERROR) {
        // Translated before the half-written file goes: removed first, a full disk looks free again.
        const Foutvertaling f = VertaalXlsxFout(fout, Onderwerp::werkmap(m_bestand));
        QFile::remove(m_bestand);
        throw EInOutError(f);
    }
}
