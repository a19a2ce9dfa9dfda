/*
 * Gathers booking lines merged by key and writes them as journal lines. m_index maps each key to
 * its position in m_regels; boek looks entries up through it, and wis clears both together so the
 * stored positions stay valid. schrijf walks the entries in the order they were first made.
 */
#include "journal/Boekingsregels.h"

#include "common/Voortgang.h"
#include "journal/JournaalGenerator.h"
#include "platform/db/Fouten.h"

namespace {

// 0,009 in ten-thousandths: what counts as no amount at all.
constexpr int64_t Verwaarloosbaar = 90;

} // namespace

void Boekingsregels::boek(qint64 rekening, Currency bedrag, qint64 kostenplaats, const QString &omschrijving)
{
    const Sleutel sleutel{rekening, kostenplaats, omschrijving};
    const auto it = m_index.constFind(sleutel);
    if (it != m_index.cend()) {
        m_regels[*it].bedrag += bedrag;
        return;
    }
    // The limit is checked only for a new key, so adding to an existing entry never throws. With
    // maximum 3, the fourth distinct key throws.
    if (m_maximum > 0 && int(m_regels.size()) >= m_maximum)
        throw Exception(QStringLiteral("Meer dan %1 boekingsregels").arg(m_maximum));
    // The index is stored before push_back, so it is the new entry's position.
    m_index.insert(sleutel, m_regels.size());
    m_regels.push_back({rekening, bedrag, kostenplaats, omschrijving});
}

void Boekingsregels::wis()
{
    m_regels.clear();
    m_index.clear();
}

int Boekingsregels::schrijf(int dagboek, int periode, const QDate &einddatum, Voortgang *voortgang) const
{
    const std::optional<qint64> tegenrekening = DagboekTegenrekening(dagboek);
    if (!tegenrekening)
        throw EDAOError(QStringLiteral("Dagboek %1 niet aanwezig").arg(dagboek));
    // Numbering continues after the lines already present: with 4 lines there, the first line
    // written is 5.
    qint64 regelteller = AantalJournaalregels(dagboek, periode);
    const int aantal = int(m_regels.size());
    if (voortgang)
        voortgang->positie(0, aantal);
    JournaalSchrijver schrijver;
    int geschreven = 0;
    int stap = 0;
    for (const Boekingsregel &r : m_regels) {
        if (voortgang)
            voortgang->positie(++stap, aantal);
        // Entries of 0,009 or less either way are skipped without using a number, but the progress
        // still counts them.
        if (r.bedrag.abs().raw() <= Verwaarloosbaar)
            continue;
        JournaalRegel regel =
            GegenereerdeRegel(dagboek, periode, einddatum, ++regelteller, r.rekening, *tegenrekening, r.bedrag);
        regel.Referentienummer = periode;
        regel.Omschrijving = r.omschrijving.left(40);
        regel.Kostenplaats = r.kostenplaats;
        schrijver.schrijf(regel);
        ++geschreven;
    }
    return geschreven;
}
