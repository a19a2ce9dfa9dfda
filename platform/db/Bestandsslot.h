#pragma once
// The lock file beside a bookkeeping ("Boek.mdb.lck") keeps a run that replaces the
// file from doing so under a workstation that has it open. Every connection to a
// bookkeeping holds a shared lock on it (Verbinding::open takes it); repair,
// conversion, moving and restoring take it exclusively, without waiting, and refuse
// when anyone else holds it, here or on another workstation. The lock file is made
// when missing and left in place; the database file itself is never locked this
// way, so SQLite's own locks are not disturbed (on network file systems too).
//
//   Bestandsslot slot;
//   if (slot.neemExclusief(bestand) != Bestandsslot::Uitkomst::Genomen) {
//       SchrijfLogboek(slot.reden());
//       ToonMelding(QStringLiteral("Hernoemen bestand niet gelukt ") + bestand + slot.toelichting());
//       return;                            // nothing changed
//   }
//   Verbinding v(naam);
//   v.setSlot(Verbinding::Slot::Geen);     // this run holds the lock already
//   ... write the new file beside it and rename it over the bookkeeping ...
//   // the lock is released when `slot` ends

#include <QString>

class Bestandsslot {
public:
    enum class Uitkomst {
        Genomen,
        InGebruik,       // held by another connection in a way that excludes this one
        GeenSlotbestand, // no lock file can be made or locked (read-only folder, no locks)
    };

    Bestandsslot() = default;
    ~Bestandsslot();
    Bestandsslot(Bestandsslot &&ander) noexcept;
    Bestandsslot &operator=(Bestandsslot &&ander) noexcept;
    Bestandsslot(const Bestandsslot &) = delete;
    Bestandsslot &operator=(const Bestandsslot &) = delete;

    // The lock file of a bookkeeping: its real path (links followed) + ".lck".
    static QString Slotbestand(const QString &bestand);

    // Shared, as every connection holds it: refused only while a run holds it
    // exclusively. A connection goes on without it when there is no lock file.
    Uitkomst neemGedeeld(const QString &bestand);
    // Exclusive, for a run that replaces the file: refused while any other
    // connection holds the lock, and when no lock file can be made.
    Uitkomst neemExclusief(const QString &bestand);
    void vrijgeven();
    bool genomen() const { return m_fd >= 0; }
    // Makes the shared lock this object holds exclusive, without waiting, for a run
    // that must be the file's only user while the file stays open here. InGebruik
    // while any other connection holds the lock; the lock is shared again then (it
    // is lost only when another run took it exclusively in that instant).
    Uitkomst maakExclusief();
    // Back to the shared lock after maakExclusief.
    void maakGedeeld();
    // Why the last take failed, in Dutch, naming the lock file and the system's
    // error: for the log.
    const QString &reden() const { return m_reden; }
    // The same for a message, to follow the run's own text: " (het bestand is nog
    // geopend, hier of op een andere werkplek)"; empty after a take that succeeded.
    QString toelichting() const;

private:
    Uitkomst neem(const QString &bestand, bool exclusief);
    Uitkomst neemSlot(const QString &bestand, bool exclusief);
    Uitkomst neemEens(const QString &bestand, bool exclusief);

    int m_fd = -1;
    Uitkomst m_uitkomst = Uitkomst::Genomen;
    QString m_reden;
};
