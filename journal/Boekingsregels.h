#pragma once
// The booking lines a generator gathers before it writes its batch: one entry per
// account, cost centre and description, amounts on the same entry added up, in the
// order the entries were first made. Writing gives one open journal line per entry
// above 0,009 by the generators' convention (JournaalGenerator.h), with the period
// as Referentienummer.
//
// Example: boek(4000, 10,00, 0, "Afschrijving") and boek(4000, -2,50, 0,
// "Afschrijving") make one entry of 7,50; boek(1200, -7,50, 0, "Afschrijving")
// a second. Written into day book 90, period 3 (which holds 4 lines already): line 5
// 4000 7,50 "D", line 6 1200 7,50 "C", both dated at the end of period 3.

#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class Voortgang;

struct Boekingsregel {
    qint64 rekening = 0;
    Currency bedrag;          // signed: debit positive
    qint64 kostenplaats = 0;
    QString omschrijving;
};

class Boekingsregels {
public:
    // maximum: the number of entries a run may make (0: no limit); one more throws.
    explicit Boekingsregels(int maximum = 0) : m_maximum(maximum) {}

    void boek(qint64 rekening, Currency bedrag, qint64 kostenplaats, const QString &omschrijving);
    void wis();

    const std::vector<Boekingsregel> &regels() const { return m_regels; }
    bool isLeeg() const { return m_regels.empty(); }

    // Appends the lines to the day book's period, dated `einddatum`, numbered after
    // the lines the day book already holds there, against its fixed contra account.
    // Runs inside the caller's transaction; answers the number of lines written.
    int schrijf(int dagboek, int periode, const QDate &einddatum, Voortgang *voortgang = nullptr) const;

private:
    struct Sleutel {
        qint64 rekening;
        qint64 kostenplaats;
        QString omschrijving;
        bool operator==(const Sleutel &) const = default;
    };
    friend size_t qHash(const Sleutel &s, size_t seed)
    {
        return qHashMulti(seed, s.rekening, s.kostenplaats, s.omschrijving);
    }

    int m_maximum;
    std::vector<Boekingsregel> m_regels;
    QHash<Sleutel, size_t> m_index;
};
