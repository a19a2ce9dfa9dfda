#pragma once
// The choice of a depreciation group on the asset tabs: "210 Inventaris" per group in
// number order. With nothing chosen it shows the range's end ("0" or "999999"), which
// is then the number used.

#include <QComboBox>

class AfschrijvingGroepKeuze : public QComboBox {
    Q_OBJECT
public:
    // leeg: the number shown and used while no group is chosen.
    AfschrijvingGroepKeuze(qint64 leeg, QWidget *parent = nullptr);

    // The chosen group, or the empty number.
    qint64 nummer() const;
    // Chooses the group; false (nothing chosen) when it is not in the list.
    bool kies(qint64 groep);

private:
    qint64 m_leeg;
};
