#pragma once
// What the walks over every field and cell share (tests/app/tst_invoerwegen*.cpp): the
// program as a user with every right finds it, a filled bookkeeping opened afresh in the
// main window, what the file holds before and after a way out, the values a field's
// check refuses and takes, and one place's try of them through one way out:
//
//   WandelOmgeving omgeving;                  // in initTestCase
//   auto w = omgeving.venster();              // a fresh copy of the filled bookkeeping
//   Invoerplek plek{...};                     // how to type into the place, what it shows
//   QStringList fouten = Probeer(omgeving.lezer(), plek, weg, fout, goede);
//
// A value the check refuses must be told, never stored, kept where it was typed, and
// the way out must not go on (the view stays, nothing it would start opens); a good
// value through the same way must be stored once, or used by the view's command.

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class ProgrammaOmgeving;
class QAbstractButton;
class QWidget;
class TNorvekHoofdScherm;
class TestBoekhouding;
class Verbinding;
struct KolomDef;

// The bookkeeping every walk starts from: the journal fixture's books and relations,
// a batch of two lines in bank book 2 (period 3, 14-03-2024: 4500 with cost centre 10,
// 2000), batches ending on an account with a VAT code (bank book 2 of 21-03-2024: 4500,
// 8000 with code 1; sales book 3 of 22-03-2024: debtor 1001 against 8000), lines on
// 4700 with VAT code 7 and 98 (bank book 2 of 15-03-2024 after a payment to creditor 2001,
// also debtor 2001; memorial book 6 of 16-03-2024 on the contra side), cost centre 40,
// every master table, two mandates of debtor 1001, two rows to convert to IBAN, two asset
// items of group 300, the IBANs of day book 2 and creditors 2001 and 2002, invoice 9002 of
// creditor 2002 and invoices 9001 and 9003 of both creditors.
void WandelingVullen(TestBoekhouding &fx);

// The program set up as a user finds it: a users database with user "Alles" who has
// every right, the statement database, every tab sheet and start-up module. Made
// once in initTestCase; venster() opens a fresh copy of the filled bookkeeping.
class WandelOmgeving {
public:
    WandelOmgeving();
    ~WandelOmgeving();
    WandelOmgeving(const WandelOmgeving &) = delete;
    WandelOmgeving &operator=(const WandelOmgeving &) = delete;

    // A copy of the filled bookkeeping in a new main window, as user "Alles" with
    // "/SPECIAL" and the statement database open: every sheet shown; nullptr when it
    // cannot be opened.
    std::unique_ptr<TNorvekHoofdScherm> venster();
    // The file the last window opened, and a connection of its own that reads it.
    QString bestand() const { return m_bestand; }
    Verbinding &lezer();
    // Closes what the last window left open: the bookkeeping, the reader.
    void opruimen();

private:
    std::unique_ptr<ProgrammaOmgeving> m_omgeving;
    QTemporaryDir m_map;
    QString m_sjabloon;
    QString m_bestand;
    int m_teller = 0;
    std::unique_ptr<Verbinding> m_lezer;
};

// Every table of the bookkeeping as text, but the log: what a way out changed.
QMap<QString, QStringList> Inhoud(Verbinding &v);
// The tables whose rows differ.
QStringList Verschil(const QMap<QString, QStringList> &voor, const QMap<QString, QStringList> &na);

// Every modal window that opens while it lives, but `behalve`, is noted and closed, as
// a user who did not expect it would close it: what a way out started.
class Dialogen : public QObject {
public:
    explicit Dialogen(QWidget *behalve = nullptr);
    QStringList geopend;

private:
    QTimer m_klok;
    QPointer<QWidget> m_behalve;
};

void LaatGebeuren();

// A widget the user types a value into: a line edit (not the inner one of a spin box or
// a combo box), a text edit, a spin box, an editable combo box.
bool NeemtInvoer(const QWidget *w);
// The widgets below `houder` that take input, in the order they were made.
QList<QWidget *> InvoerVelden(QWidget *houder);
// The shown button below `houder` with this caption (without '&') or hint.
QAbstractButton *ZoekKnop(QWidget *houder, const QString &naam);
// The ways out of a field that every view has: Tab from where the focus is, and a click
// on the first other field (a date field only when there is no other); false when the
// view has no other field.
void TabVerder(QWidget *veld);
bool KlikOpAnderVeld(QWidget *houder, QWidget *veld);

// What a check refuses and takes.
// A date that does not exist, and digits without separators.
QStringList FouteDatums();
// A date a day after `nu`, or a day in the open period when it holds none.
QString GoedeDatum(const QString &nu);
// A number one more than `nu`.
QString GoedGetal(const QString &nu);
// The amounts a number field takes, typed with thousands separators as a bookkeeper types
// them: "1.234,56" and "12.500,00", the one that differs from `nu` first.
QStringList GoedeGetallen(const QString &nu);
// What a column's own rule refuses, by the column's name and kind: an IBAN whose check
// digits are wrong, a BIC of the wrong length, a bank account number that fails the
// eleven test, a number beyond the column's range, "12.500" (12,5) for a whole number;
// empty when the column has no rule.
QStringList FouteWaardenVoorKolom(const KolomDef &k);
// A value the column's rule takes, other than `nu`.
QString GoedeWaardeVoorKolom(const KolomDef &k, const QString &nu);
// The values a walk tries as good ones, each other than the one before: an amount or
// rate column's GoedeGetallen; a whole-number column's number one more than `nu`, then two
// more typed with thousands separators and zero cents ("1.002,00"); else
// GoedeWaardeVoorKolom.
QStringList GoedeWaardenVoorKolom(const KolomDef &k, const QString &nu);
// How the file holds `tekst` typed into a column of this kind; a number typed with
// thousands separators ("1.234,56") as its value.
QString OpslagVan(const KolomDef &k, const QString &tekst);
bool IsDatumMelding(const QString &tekst);
// Whether a shown text holds the value typed into a column of this kind ("1,00" for "1");
// of a number the column refuses, whether it is the same text as the number edit shows
// it ("12,500" for a typed "12.500").
bool ZelfdeWaarde(const KolomDef &k, const QString &getoond, const QString &getypt);

// One place that takes input, as a walk tries it.
struct Invoerplek {
    // Types `tekst` into the place as a user would (its editor opened, its text
    // replaced); false when the place takes no typing now.
    std::function<bool(const QString &tekst)> typ;
    // What the place shows now: its editor's text, else the text of its cell.
    std::function<QString()> getoond;
    // Whether what it shows is what was typed, shown in the place's own way ("0,00" for
    // "0"); unset: the same text.
    std::function<bool(const QString &getoond, const QString &getypt)> gelijk;
    // The place and the view that holds it are still there (the view not closed).
    std::function<bool()> bestaat;
    // What the file holds for the place, as text; unset when the place stores nothing.
    std::function<QString()> opgeslagen;
    // The stored form of a typed text.
    std::function<QString(const QString &)> opslagVan;
    // The number of records of the place's table (a good value is stored once).
    std::function<int()> aantal;
    // The field's own message for a refused text; empty: any message.
    QString eigenMelding;
    // The place's rule is a rule of the record, judged when the record is stored (an
    // IBAN in a grid's row): a way that stores nothing may leave the telling to the
    // view's store after it. Otherwise the way itself must tell.
    bool oordeelBijOpslaan = false;
};

// A way out: what the user does after typing.
struct Uitweg {
    QString naam;
    // Takes the way; false when it could not be taken (a button disabled).
    std::function<bool()> nemen;
    // The view's store after a way that does not store by itself (Tab, Return, a
    // click within the record); unset when the way stores or ends the view.
    std::function<void()> opslaanNa;
    // The way drops the typing on purpose (Annuleren): a refused value is not stored
    // and nothing is told; a good value is not stored either.
    bool laatVallen = false;
    // The way may put back what the place held before the typing, in sight (Escape in a
    // field or a cell): a value then is neither stored nor told, and the place, still
    // there, shows what it held.
    bool magTerugzetten = false;
    // The way closes the view when it goes on (a page change, the program closed, a
    // dialog's OK), or a command ends or reorders what it shows: a good value then needs
    // the view no more, and only the first good value is tried.
    bool sluit = false;
    // A good value is used by the view's command instead of stored (a run's date): no
    // message of the field's check is told (the run's own rules may still answer).
    bool gebruikt = false;
    // A way back: with what was typed dropped, the place (still there) shows what it held
    // before the typing, the record as stored.
    bool toontOpgeslagen = false;
    // The program may hold up the way as a whole while a record is in edit (a page
    // change before the store, "Wijziging is nog niet opgeslagen"): a good value then
    // told so, kept and not stored passes.
    bool magOphouden = false;
};

// Tries each refused value, then each of `goede` in turn as long as the place is still
// there (a way that closes the view tries the first only), through the way; what went
// wrong, one text each. `lezer` reads the file the view stores into; `dialoog` is the
// view's own window when it is a dialog, which Dialogen then leaves alone.
QStringList Probeer(Verbinding &lezer, const Invoerplek &plek, const Uitweg &weg, const QStringList &fout,
                    const QStringList &goede, QWidget *dialoog = nullptr);

// The text a field that takes input holds (a line edit, a text edit, an editable combo
// box, a spin box), and the user's typing that replaces it.
QString TekstVan(const QWidget *veld);
void TypVervangend(QWidget *veld, const QString &tekst);

// Makes `venster` the active window, as a window manager would after a click on it.
void MaakActief(QWidget *venster);

// The rows of a walk still open, each with what it waits for. A listed row is expected to
// fail, and one that passes fails the walk, so the list follows the program;
// NORVEK_WANDELING_ALLES expects nothing, to show every place still open.
class NogOpen {
public:
    void zet(std::initializer_list<const char *> rijen, const QString &waarop);
    // What the running row waits for; empty when it is not listed.
    QString voorDezeRij() const;

private:
    QHash<QString, QString> m_rijen;
};
