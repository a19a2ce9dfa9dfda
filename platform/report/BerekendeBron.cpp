#include "platform/report/BerekendeBron.h"

#include "platform/db/Fouten.h"

BerekendeBron::BerekendeBron(std::unique_ptr<Databron> bron) : m_bron(std::move(bron)) {}

BerekendeBron &BerekendeBron::voegToe(const QString &veld, Berekening berekening)
{
    m_berekeningen.emplace_back(veld, std::move(berekening));
    return *this;
}

void BerekendeBron::open()
{
    m_bron->open();
    QStringList namen = m_bron->velden().namen();
    for (const auto &[veld, berekening] : m_berekeningen) {
        if (namen.contains(veld, Qt::CaseInsensitive))
            throw Exception(QStringLiteral("Gegevensbron: het veld %1 bestaat al").arg(veld));
        namen << veld;
    }
    auto velden = std::make_shared<const Veldlijst>(namen);
    const int eigen = m_bron->velden().aantal();
    QList<Rij> rijen;
    rijen.reserve(m_bron->rijen().size());
    for (const Rij &bronRij : m_bron->rijen()) {
        QVariantList waarden = bronRij.waarden();
        waarden.reserve(namen.size());
        while (waarden.size() < eigen)
            waarden.append(QVariant());
        for (const auto &[veld, berekening] : m_berekeningen) {
            Q_UNUSED(veld);
            const Rij tussenstand(velden, waarden);
            waarden.append(berekening(tussenstand));
        }
        rijen.append(Rij(velden, std::move(waarden)));
    }
    m_velden = std::move(velden);
    m_rijen = std::move(rijen);
}
