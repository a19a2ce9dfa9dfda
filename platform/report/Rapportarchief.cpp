#include "platform/report/Rapportarchief.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

constexpr qsizetype KenmerkLengte = sizeof(Rapportarchief::Kenmerk) - 1;
constexpr qsizetype KopLengte = KenmerkLengte + 4 + 8 + 2;
// The fewest bytes one element takes in the stream: kind, rect, two empty strings,
// size, bold, alignment, pen width.
constexpr qsizetype KleinsteElement = 1 + 32 + 4 + 4 + 8 + 1 + 1 + 8;

QString naamVan(const QString &bestand)
{
    return QFileInfo(bestand).fileName().isEmpty() ? bestand : QFileInfo(bestand).fileName();
}

[[noreturn]] void beschadigd(const QString &bestand)
{
    throw EInOutError(QStringLiteral("Het rapportarchief %1 is beschadigd").arg(naamVan(bestand)));
}

void schrijfModel(QDataStream &uit, const PaginaModel &model)
{
    uit << model.titel << model.papier << quint32(model.paginas.size());
    for (const Pagina &pagina : model.paginas) {
        uit << quint32(pagina.elementen.size());
        for (const PaginaElement &e : pagina.elementen) {
            uit << quint8(e.soort) << e.rect << e.tekst << e.lettertype << e.punten << e.vet << quint8(e.uitlijning)
                << e.lijndikte;
        }
    }
}

PaginaModel leesModel(QDataStream &in, qsizetype lengte, const QString &bestand)
{
    PaginaModel model;
    quint32 aantalPaginas = 0;
    in >> model.titel >> model.papier >> aantalPaginas;
    if (in.status() != QDataStream::Ok || aantalPaginas > quint32(lengte / 4))
        beschadigd(bestand);
    model.paginas.reserve(aantalPaginas);
    for (quint32 p = 0; p < aantalPaginas; ++p) {
        quint32 aantal = 0;
        in >> aantal;
        if (in.status() != QDataStream::Ok || aantal > quint32(lengte / KleinsteElement))
            beschadigd(bestand);
        Pagina pagina;
        pagina.elementen.reserve(aantal);
        for (quint32 i = 0; i < aantal; ++i) {
            PaginaElement e;
            quint8 soort = 0;
            quint8 uitlijning = 0;
            in >> soort >> e.rect >> e.tekst >> e.lettertype >> e.punten >> e.vet >> uitlijning >> e.lijndikte;
            if (in.status() != QDataStream::Ok || soort > quint8(PaginaElement::Soort::Kader)
                || uitlijning > quint8(Uitlijning::Midden))
                beschadigd(bestand);
            e.soort = PaginaElement::Soort(soort);
            e.uitlijning = Uitlijning(uitlijning);
            pagina.elementen.append(e);
        }
        model.paginas.append(pagina);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        beschadigd(bestand);
    return model;
}

} // namespace

QByteArray ArchiefInhoud(const PaginaModel &model)
{
    QByteArray inhoud;
    {
        QDataStream uit(&inhoud, QIODevice::WriteOnly);
        uit.setVersion(QDataStream::Qt_6_0);
        schrijfModel(uit, model);
    }
    QByteArray archief;
    QDataStream kop(&archief, QIODevice::WriteOnly);
    kop.setVersion(QDataStream::Qt_6_0);
    kop.writeRawData(Rapportarchief::Kenmerk, int(KenmerkLengte));
    kop << Rapportarchief::Versie << quint64(inhoud.size()) << qChecksum(inhoud);
    kop.writeRawData(inhoud.constData(), int(inhoud.size()));
    return archief;
}

PaginaModel ArchiefUitInhoud(const QByteArray &archief, const QString &bestand)
{
    if (archief.size() < KenmerkLengte
        || std::memcmp(archief.constData(), Rapportarchief::Kenmerk, size_t(KenmerkLengte)) != 0)
        throw EInOutError(QStringLiteral("Het bestand %1 is geen rapportarchief").arg(naamVan(bestand)));
    if (archief.size() < KopLengte)
        beschadigd(bestand);

    QDataStream kop(archief);
    kop.setVersion(QDataStream::Qt_6_0);
    kop.skipRawData(int(KenmerkLengte));
    quint32 versie = 0;
    quint64 lengte = 0;
    quint16 controle = 0;
    kop >> versie >> lengte >> controle;
    if (versie != Rapportarchief::Versie) {
        throw EInOutError(QStringLiteral("Het bestand %1 is een rapportarchief van een onbekende versie (%2)")
                              .arg(naamVan(bestand))
                              .arg(versie));
    }
    if (lengte != quint64(archief.size() - KopLengte))
        beschadigd(bestand);
    const QByteArray inhoud = archief.mid(KopLengte);
    if (qChecksum(inhoud) != controle)
        beschadigd(bestand);

    QDataStream in(inhoud);
    in.setVersion(QDataStream::Qt_6_0);
    return leesModel(in, inhoud.size(), bestand);
}

void SchrijfArchief(const PaginaModel &model, const QString &bestand)
{
    const QByteArray archief = ArchiefInhoud(model);
    VeiligBestand uit(bestand);
    if (!uit.open(QIODevice::WriteOnly) || uit.write(archief) != archief.size() || !uit.commit()) {
        throw EInOutError(QStringLiteral("Het bestand %1 kan niet worden geschreven (%2)")
                              .arg(naamVan(bestand), uit.errorString()));
    }
}

PaginaModel LeesArchief(const QString &bestand)
{
    QFile in(bestand);
    if (!in.open(QIODevice::ReadOnly)) {
        throw EInOutError(
            QStringLiteral("Het bestand %1 kan niet worden gelezen (%2)").arg(naamVan(bestand), in.errorString()));
    }
    // An archive of a report is a few megabytes at most; anything far larger is not one.
    constexpr qint64 Grootste = qint64(1) << 30;
    if (in.size() > Grootste)
        throw EInOutError(QStringLiteral("Het bestand %1 is geen rapportarchief").arg(naamVan(bestand)));
    const QByteArray archief = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        throw EInOutError(
            QStringLiteral("Het bestand %1 kan niet worden gelezen (%2)").arg(naamVan(bestand), in.errorString()));
    }
    return ArchiefUitInhoud(archief, bestand);
}
