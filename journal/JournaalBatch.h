#pragma once
// One journal batch open for entry: every Journaal line of one day book, period
// and booking date, in line-number order, as the entry grid shows and edits them.
// Lines are appended with their defaults, checked and given their VAT when stored,
// protected once processed, renumbered 1..N after a delete and shifted when a
// line is inserted; the running balance follows every change.
//
//   JournaalOpzoekenBoekhouding opzoeken(StandJet().DAODatabaseKalvor);
//   if (JournaalbestandMagOpenen(opzoeken, 1, 3, QDate(2024, 3, 31))) {
//       JournaalBatch batch(opzoeken, StandJet().DAODatabaseKalvor);
//       batch.openen(1, 3, QDate(2024, 3, 31));  // checks again, marks the day book in use, logs
//       batch.nieuweRegel();                     // a copy of the last line
//       batch.zetTekst(u"Bedrag"_s, u"121,00"_s);
//       if (!batch.opslaan()) ...                 // refused: told once, still in the editor
//       batch.sluiten();                          // clears the in-use mark
//   }
//
// The grid binds to regels() (a Tabel, also a Qt item model): text typed into a cell
// through the model puts a stored line into edit (refused for processed lines) and is
// converted as entry does; "Regel", "V", "Transactietype" and, in a book with a fixed
// contra account, "Tegenr." are read-only. Otherwise edits go through this class:
// wijzigen() before changing a stored line, zetTekst() for typed text, opslaan(),
// annuleren(), verwijderen(), regelInvoegen(); kolomBinnengaan() and kolomVerlaten()
// run the checks and proposals of a grid column.
// The take-over of bank statements and SEPA batches appends through nieuweRegel(),
// zetRegel() and opslaan(), with the status flags ClieOpInlezenBezig or
// AfschriftenInlezenBezig set while it runs.

#include "journal/JournaalInvoer.h"
#include "journal/JournaalOpzoeken.h"
#include "journal/JournaalSaldo.h"
#include "platform/db/Tabel.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Verbinding;

// Whether the batch may be opened: the day book exists, its fixed contra account
// exists, the period is 0..Maximumperiode or 61..66 (period 0 only for an
// opening-balance book or the fixed-entry book, an opening-balance book only in
// period 0) and the date lies in the period. Refusals are silent. A day book marked
// in use asks "Journaalbestand is in gebruik. ..." with "Nee" as the default.
bool JournaalbestandMagOpenen(JournaalOpzoeken &opzoeken, int dagboek, int periode, const QDate &boekingsdatum);
// The typed period: empty is 0, text that is no whole number gives nothing (refuse).
std::optional<int> PeriodeUitTekst(const QString &tekst);

class JournaalBatch : public QObject {
    Q_OBJECT
public:
    JournaalBatch(JournaalOpzoeken &opzoeken, Verbinding &db, QObject *parent = nullptr);
    ~JournaalBatch() override;

    // Opens the lines (the last one becomes VorigeRegel), marks the day book in use,
    // logs "Journaal invoeren: d/p/dd-mm-yyyy" and computes the balance. The caller
    // appends the first new line itself (nieuweRegel). The rules of
    // JournaalbestandMagOpenen are checked once more under the write lock (BEGIN
    // IMMEDIATE) that marks the day book: when the calendar has moved meanwhile (a
    // year-end closing on another workstation) nothing is opened, the user is told,
    // and the answer is false.
    bool openen(int dagboek, int periode, const QDate &boekingsdatum);
    // Discards a line still being edited and clears the day book's in-use mark.
    void sluiten();
    bool isOpen() const { return m_open; }

    Tabel &regels() { return *m_regels; }
    JournaalInvoerStatus &status() { return m_status; }
    const JournaalInvoerStatus &status() const { return m_status; }
    const Dagboekgegevens &dagboek() const { return m_dagboek; }
    JournaalOpzoeken &opzoeken() { return m_opzoeken; }

    // The current line, with its unsaved changes while it is edited.
    JournaalRegel regel() const;
    // Writes the line's values (those that differ) into the line being edited; the
    // batch's day book, period and booking date always stay. Needs edit or insert.
    void zetRegel(const JournaalRegel &regel);
    // Typed text into a field of the line being edited, converted as entry does (see
    // JournaalVeldUitTekst). False when no line is being edited; text a number or amount
    // field cannot hold throws EDBEditError and changes nothing.
    bool zetTekst(const QString &veld, const QString &tekst);

    // Appends a new line with its defaults (a pending line is stored first; false
    // when that store was refused).
    bool nieuweRegel();
    // Puts the current stored line into edit, read again as it now stands; a processed
    // line is refused with a message. `veld` is the field the user changes: when
    // another workstation changed the line since the grid showed it, or deleted it,
    // the change is not taken and the user is told (Tabel::beginWijziging); false.
    bool wijzigen(const QString &veld = QString());
    // Stores the line being edited. A refusal shows the gathered texts once and
    // leaves the line in the editor; foutKolom() then names the column to select.
    bool opslaan();
    void annuleren();
    JournaalKolom foutKolom() const { return m_foutKolom; }
    // Deletes the current line (a line with any processing code is refused with a
    // message) and renumbers the unprocessed lines 1..N, in one transaction: stopped at
    // any moment, the batch is as before or without the line and numbered 1..N.
    bool verwijderen();
    // Inserts an empty line before the current one (F5): the lines from there on move
    // one number up and the new line takes the current line's number, kind, account,
    // cost centre, contra account, reference, date, side and description, with amount
    // 0 (and reference 0 unless it is a "G" line). Refused with the message for a
    // processed line when a processed line would have to move. The current line is
    // taken as the file holds it under the write lock: renumbered meanwhile by another
    // workstation, its new number counts; deleted, the user is told.
    bool regelInvoegen();

    // Entering a grid column of the line being edited, coming from `vorigeKolom`:
    // true when the grid should move on to the next column ("Kostenpl" after "Nummer"
    // of a line that takes no cost centre, "Tegenr." after "Kostenpl" in a book with a
    // fixed contra account). Also proposes the next invoice number on "Referentienr".
    bool kolomBinnengaan(JournaalKolom kolom, JournaalKolom vorigeKolom);
    // Leaving a grid column of the line being edited: its check and proposals. False
    // when the check refused (told): the user stays in the column, but for a VAT value
    // the store would set back to 0, told without holding up a move within the line.
    // Creating a missing account, relation or cost centre (a question and a master-data
    // screen) is the grid's, before this call.
    bool kolomVerlaten(JournaalKolom kolom);
    // Runs a proposal or check on the current line and writes back what it changed,
    // putting a stored line into edit first; answers what the function answered.
    bool bewerkRegel(const std::function<bool(JournaalRegel &)> &wijziging);
    // The same for what the user does to the line other than typing into a cell (a key
    // that sets a field, a menu, a picker's choice): what it changed counts as typed.
    bool gebruikerBewerkt(const std::function<bool(JournaalRegel &)> &wijziging);
    // Whether the user typed into the line being edited (zetTekst, a cell, or
    // gebruikerBewerkt). Only such a line is stored when it is left: a new line is a copy
    // of the last one, and left as the program made it, it is dropped.
    bool getypt() const { return m_regels->isGetypt(); }
    // Whether leaving `kolom` runs its proposals (and asks to create what its number
    // names): the user typed a value into the column since they last ran, other than
    // the one they last ran for. So a column left again, after the user typed over what
    // its proposal filled in elsewhere, overwrites nothing.
    bool voorstelNodig(JournaalKolom kolom) const;
    // Whether the user gave `kolom` its value during this edit: a number that names nothing
    // is offered to be made whenever such a column is left, never for a copied one.
    bool kolomGetypt(JournaalKolom kolom) const;
    // The column's proposals run again when it is left: what its number names was just made.
    void voorstelOpnieuw(JournaalKolom kolom);

    // Every line of the batch as stored, in line-number order.
    QList<JournaalRegel> alleRegels() const;
    const JournaalSaldi &saldi() const { return m_saldi; }
    QString saldoTekst() const { return SaldoTekst(m_saldi); }
    bool saldoRood() const { return SaldoRood(m_saldi, m_dagboek); }
    // Computes the balance again from the stored lines (also after lines were
    // appended by other means).
    void saldoBijwerken();

Q_SIGNALS:
    // A line was stored; nieuw when it was appended or inserted.
    void regelOpgeslagen(bool nieuw);
    void saldoGewijzigd();

private:
    void openRegels();
    void hoogsteRegelnummerLezen();
    void schrijfInGebruik(int dagboek, bool inGebruik);
    void dagboekenVerversen();
    void schrijf(const JournaalRegel &regel);
    // Gives the unprocessed lines of the batch their place 1..N as their numbers, in the
    // caller's transaction.
    void hernummerenInBatch();
    QString batchVoorwaarde() const;
    // The user typed `veld` (or chose it); the entry's own proposal on entering a column
    // counts too, so leaving it proposes what follows from it.
    void aangeraakt(const QString &veld, bool doorGebruiker = true);
    // voorstelNodig, and from now on the column's proposals count as run for its value.
    bool voorstelVerbruiken(JournaalKolom kolom);
    QVariantList batchParameters() const;

    JournaalOpzoeken &m_opzoeken;
    Verbinding &m_db;
    std::unique_ptr<Tabel> m_regels;
    JournaalInvoerStatus m_status;
    Dagboekgegevens m_dagboek;
    JournaalSaldi m_saldiVoorBatch;
    JournaalSaldi m_saldi;
    JournaalKolom m_foutKolom = JournaalKolom::Geen;
    bool m_open = false;
    bool m_postNieuw = false;
    // The highest line number stored or shown in the batch; read again once the lines
    // met another workstation's change.
    qint64 m_hoogsteRegelnummer = 0;
    bool m_hoogsteNalezen = false;
    bool m_hernummerdBijVerwijderen = false;
    // Per column of the line being edited: the value its proposals last ran for, and
    // whether something was typed into it since.
    struct Voorstel {
        std::optional<QVariant> waarde;
        bool aangeraakt = false;
        bool getypt = false;
    };
    QHash<int, Voorstel> m_voorstellen;
};
