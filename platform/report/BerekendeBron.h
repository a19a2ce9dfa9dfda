#pragma once
// A source whose rows are those of another source with computed fields added after
// its own: a debtor's name as a letter writes it, the name of a mutation's code, an
// ageing bucket. The computations run once per row when the source is opened, so a
// report that prints a row twice (a group footer) reads the same values.
//
//   BerekendeBron bron(std::make_unique<SqlBron>(db, sql, parameters, soorten));
//   bron.voegToe(u"calcSoort"_s, [](const Rij &r) { return MutatieSoortNaam(r.waarde(u"Kode"_s).toInt()); });
//
// A computation sees the row with the fields computed before it (the later ones
// null). For many rows, a computation can find its fields once per opening instead
// of by name on every row:
//
//   bron.voegToe(u"calcSoort"_s, [](const Veldlijst &velden) -> BerekendeBron::Berekening {
//       const int kode = velden.index(u"Kode"_s);
//       return [kode](const Rij &r) { return MutatieSoortNaam(r.waarde(kode).toInt()); };
//   });

#include "platform/report/Databron.h"

#include <functional>
#include <memory>
#include <vector>

class BerekendeBron : public Databron {
public:
    using Berekening = std::function<QVariant(const Rij &rij)>;
    // Called at every opening with the fields of the rows (the source's and the
    // computed ones); the computation it gives may keep state for that opening.
    using Voorbereiding = std::function<Berekening(const Veldlijst &velden)>;

    explicit BerekendeBron(std::unique_ptr<Databron> bron);

    BerekendeBron &voegToe(const QString &veld, Berekening berekening);
    BerekendeBron &voegToe(const QString &veld, Voorbereiding voorbereiding);

    void open() override;

private:
    std::unique_ptr<Databron> m_bron;
    std::vector<std::pair<QString, Voorbereiding>> m_berekeningen;
};
