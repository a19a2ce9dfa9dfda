#pragma once
// The text grid of the column balance and budget views (a string grid): one row
// per line of the overview, amounts as "%12.2n" right-aligned, the name column (and
// the notes column) left-aligned. A notes cell with text is drawn on yellow.
//
// Search: a number above 0 selects the first row, from the top, whose first column
// holds an account number (not empty, no 'X') of at least that number; other text
// selects the first row whose name contains it, whatever the letter case. When
// nothing matches the selection stays. A double click or F3 asks to open the
// current row's account (kiezen()); F4, F5 and F6 are passed on (toets()).

#include "reports/GrootboekOverzichtRegel.h"

#include <QTableWidget>

class OverzichtRaster : public QTableWidget {
    Q_OBJECT
public:
    struct Kolom {
        QString titel;
        int breedte;
        bool links = false;
    };
    OverzichtRaster(std::vector<Kolom> kolommen, QWidget *parent = nullptr);

    // Fills the grid: column 0 number, 1 name, 2.. the amounts, and the notes in the
    // column after them when the grid has one.
    void vul(const GrootboekOverzichtRegels &regels);
    const GrootboekOverzichtRegels &regels() const { return m_regels; }
    int notitiesKolom() const { return m_notitiesKolom; }
    void setNotitiesKolom(int kolom) { m_notitiesKolom = kolom; }

    // The account of the current row: column 0 as a number, 0 when it is none.
    qint64 huidigeRekening() const;
    // Whether a row was found (and selected).
    bool zoek(const QString &tekst);

Q_SIGNALS:
    void kiezen();
    void toets(int toets);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::vector<Kolom> m_kolommen;
    GrootboekOverzichtRegels m_regels;
    int m_notitiesKolom = -1;
};
