#pragma once
// The report scratch table Overzicht and its reservation. Reports that compute
// their lines first write them, already formatted, into Overzicht (Regelnummer
// 1, 2, 3 ... and Kolom01..Kolom20) and print those rows in Regelnummer order.
// The table lives in the bookkeeping file, so every workstation shares it; the
// flag Controlebestand.OverzichtInGebruik tells the others that a run holds it.
// The flag is advisory: a user may go on past it (also the only way past a flag
// that a crashed run left behind).
//
// A print button runs:
//
//   ui->ButtonStart->setEnabled(false);
//   OverzichtReservering reservering([&] { ui->ButtonStart->setEnabled(true); });
//   ...read and normalise the parameters...
//   if (!reservering.reserveren())    // held by someone: asked, answered Nee
//       return;                       // the guard enables the button again
//   OverzichtRegels regels;
//   regels.regel({{1, u"8000"_s}, {2, u"Omzet"_s}});
//   regels.schrijven();
//   ...print...
//   // leaving the scope frees the flag and enables the button, also when the
//   // fill or the print threw
//
// Take the reservation outside any transaction of the caller: a flag written
// inside one would be undone by its rollback.

#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// "Overzicht is in gebruik. ... Wilt u toch doorgaan ?"
const QString &OverzichtInGebruikVraag();

// The flag as the database holds it now (not as a cursor last read it).
bool OverzichtInGebruik();
// Takes the flag in one test-and-set: true when this call took it from free to
// held, false (changing nothing) when it was held already (by another workstation
// or a run that never ended).
bool OverzichtReserveren();
// Clears the flag.
void OverzichtVrijgeven();
// Deletes every row of Overzicht.
void OverzichtLeegmaken();

// The reservation of one print run, freed when the guard ends.
class OverzichtReservering {
public:
    // knopInschakelen runs when the guard ends, whatever happened: the caller
    // enables its start button there.
    explicit OverzichtReservering(std::function<void()> knopInschakelen = {});
    ~OverzichtReservering();
    OverzichtReservering(const OverzichtReservering &) = delete;
    OverzichtReservering &operator=(const OverzichtReservering &) = delete;

    // Takes the table. When the flag is held the user is asked
    // OverzichtInGebruikVraag() with Nee as the default; Nee gives false and
    // changes nothing, Ja takes the table anyway.
    bool reserveren();
    bool isGereserveerd() const { return m_gereserveerd; }
    // Frees the flag now; a failure is thrown here. The guard's end then only
    // enables the button.
    void vrijgeven();

private:
    std::function<void()> m_knopInschakelen;
    bool m_gereserveerd = false;
};

// The rows of one run, kept in memory until written, so a filler can still
// change a row it wrote earlier (the capital correction does). Columns are
// numbered 1..20 as Kolom01..Kolom20; a row with no cells is an empty printed line.
class OverzichtRegels {
public:
    static constexpr int MaximumRegels = 32767; // Regelnummer is a 16-bit field
    static constexpr int AantalKolommen = 20;
    static constexpr int KolomBreedte = 60;

    // Appends a row and answers its Regelnummer (1 for the first). A report that
    // would grow beyond MaximumRegels is refused with a message (EAbort).
    int regel(std::initializer_list<std::pair<int, QString>> cellen = {});
    void zet(int regelnummer, int kolom, const QString &tekst);
    QString tekst(int regelnummer, int kolom) const;
    int aantal() const { return int(m_regels.size()); }

    // Empties Overzicht and writes the rows with Regelnummer 1..n, all or nothing.
    // A cell longer than the column's 60 characters is cut to them.
    void schrijven() const;

private:
    using Regel = std::array<QString, AantalKolommen>;
    Regel &regelVan(int regelnummer);
    const Regel &regelVan(int regelnummer) const;
    static void kolomControleren(int kolom);

    std::vector<Regel> m_regels;
};
