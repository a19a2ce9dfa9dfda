#pragma once
// A new .xlsx workbook through libxlsxwriter: sheets in the order they are added,
// cells as texts or numbers, an amount format ("#,##0.00", which a Dutch spreadsheet
// shows as 1.234,50) and a text format, column widths. Rows are written in order per
// sheet, one sheet after the other, so even sheets of 50,000 rows stay small in
// memory. The file is written where it is told; the caller chooses a temporary name.
//
//   XlsxWerkmap w(u"/tmp/x.xlsx"_s);
//   int blad = w.blad(u"NvekParam"_s);
//   w.tekst(blad, 0, 0, u"Periode"_s);
//   w.bedrag(blad, 3, 2, 1234.5);
//   w.sluit();                       // throws EInOutError when the file cannot be written

#include <QString>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxWerkmap {
public:
    explicit XlsxWerkmap(const QString &bestand);
    ~XlsxWerkmap();
    XlsxWerkmap(const XlsxWerkmap &) = delete;
    XlsxWerkmap &operator=(const XlsxWerkmap &) = delete;

    int blad(const QString &naam);
    void tekst(int blad, int rij, int kolom, const QString &waarde, bool tekstOpmaak = false);
    void getal(int blad, int rij, int kolom, double waarde);
    void bedrag(int blad, int rij, int kolom, double waarde);
    void kolombreedte(int blad, int eerste, int laatste, double breedte);
    void sluit();

private:
    void controle(int fout, const QString &wat) const;
    QString m_bestand;
    lxw_workbook *m_boek = nullptr;
    std::vector<lxw_worksheet *> m_bladen;
    lxw_format *m_bedrag = nullptr;
    lxw_format *m_tekst = nullptr;
};
