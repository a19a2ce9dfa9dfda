#include "platform/report/BerekendeBron.h"

#include "platform/db/Fouten.h"

BerekendeBron::BerekendeBron(std::unique_ptr<Databron> bron) : m_bron(std::move(bron)) {}

BerekendeBron &BerekendeBron::voegToe(const QString &veld, Berekening berekening)
{
    return voegToe(veld, Voorbereiding([berekening = std::move(berekening)](const Veldlijst &) { return berekening; }));
}

BerekendeBron &BerekendeBron::voegToe(const QString &veld, Voorbereiding voorbereiding)
{
    m_berekeningen.emplace_back(veld, std::move(voorbereiding));
    return *this;
}

void BerekendeBron::open()
{
    m_bron->ruimteVoorVelden(int(m_berekeningen.size()));
    m_bron->open();
    QStringList namen = m_bron->velden().namen();
    for (const auto &[veld, voorbereiding] : m_berekeningen) {
        if (namen.contains(veld, Qt::CaseInsensitive))
            throw Exception(QStringLiteral("Gegevensbron: het veld %1 bestaat al").arg(veld));
        namen << veld;
    }
    auto velden = std::make_shared<const Veldlijst>(namen);
    std::vector<Berekening> berekeningen;
    berekeningen.reserve(m_berekeningen.size());
    for (const auto &[veld, voorbereiding] : m_berekeningen)
        berekeningen.push_back(voorbereiding(*velden));
    const qsizetype eigen = m_bron->velden().aantal();
    // A query reads its rows afresh at every opening, so they are taken over and each
    // grows into the room the query left; rows kept in memory stay with their source.
    const bool overnemen = dynamic_cast<SqlBron *>(m_bron.get()) != nullptr;
    QList<Rij> bronRijen = overnemen ? neemRijen(*m_bron) : m_bron->rijen();
    QList<Rij> rijen;
    rijen.reserve(bronRijen.size());
    for (Rij &bronRij : bronRijen) {
        QVariantList waarden = overnemen ? bronRij.neemWaarden() : bronRij.waarden();
        waarden.resize(namen.size());
        for (size_t k = 0; k < berekeningen.size(); ++k) {
            QVariant waarde;
            {
                // The row the computation sees shares the values; it must be gone before
                // the value goes in, or every field would copy the whole row.
                const Rij tussenstand(velden, waarden);
                waarde = berekeningen[k](tussenstand);
            }
            waarden[eigen + qsizetype(k)] = std::move(waarde);
        }
        rijen.append(Rij(velden, std::move(waarden)));
    }
    m_velden = std::move(velden);
    m_rijen = std::move(rijen);
}
