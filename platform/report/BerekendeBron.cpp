#include "platform/report/BerekendeBron.h"

#include "platform/db/Fouten.h"

#include <algorithm>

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
    const int eigen = m_bron->velden().aantal();
    const int breedte = int(namen.size());
    // A query reads its rows afresh at every opening, so its rows are taken over and
    // each grows into the room the query left after it; rows kept in memory stay
    // with their source and are copied.
    const bool overnemen = dynamic_cast<SqlBron *>(m_bron.get()) != nullptr;
    QList<Rij> rijen = overnemen ? neemRijen(*m_bron) : m_bron->rijen();
    Rijopslag opslag(breedte);
    for (Rij &rij : rijen) {
        if (overnemen && rij.m_blok && rij.m_aantal + rij.m_ruimte >= breedte) {
            rij.m_ruimte -= breedte - rij.m_aantal;
            rij.m_aantal = breedte;
            rij.m_velden = velden;
        } else {
            QVariant *vakken = opslag.nieuweRij();
            const std::span<const QVariant> bron = rij.waarden();
            std::copy_n(bron.begin(), std::min<size_t>(bron.size(), size_t(eigen)), vakken);
            rij = opslag.laatsteRij(velden, breedte);
        }
        // A computation sees the fields computed before it; the later ones are null yet.
        QVariant *vakken = rij.m_blok->data() + rij.m_begin;
        for (size_t k = 0; k < berekeningen.size(); ++k)
            vakken[eigen + qsizetype(k)] = berekeningen[k](rij);
    }
    m_velden = std::move(velden);
    m_rijen = std::move(rijen);
}
