/*
 * Saves a page model as a binary archive and reads it back. The archive is a header (the raw
 * Kenmerk bytes, Versie, a 64-bit content length and a 16-bit qChecksum) followed by the model
 * serialized with QDataStream in the Qt 6.0 format. Reading checks, in order, the marker, the
 * header length, the version, the exact length and the checksum, and then parses with count limits
 * taken from the content size and range checks on every element. Any mismatch throws EInOutError.
 * Both directions cap the file at GrootsteBestand, and schrijfModel and leesModel must keep the
 * same field order.
 */
#include "platform/report/Rapportarchief.h"

#include "platform/db/BestandVervangen.h"
#include "platform/db/Fouten.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// The terminating null of Kenmerk is not stored, hence the minus one.
constexpr qsizetype KenmerkLengte = sizeof(Rapportarchief::Kenmerk) - 1;
// Marker, then quint32 version, quint64 content length and quint16 checksum.
constexpr qsizetype KopLengte = KenmerkLengte + 4 + 8 + 2;
// The fewest bytes one element takes in the stream: kind, rect, two empty strings,
// size, bold, alignment, pen width.
constexpr qsizetype KleinsteElement = 1 + 32 + 4 + 4 + 8 + 1 + 1 + 8;

// A page is at most a few metres in any direction, a font at most a few hundred points.
constexpr double GrootsteMaat = 10000;   // mm
constexpr double GrootstePunten = 1000;
constexpr double GrootsteLijn = 100;     // mm

QString naamVan(const QString &bestand)
{
    // Falls back to the whole string when it has no file-name part, such as a path ending in a
    // separator.
    return QFileInfo(bestand).fileName().isEmpty() ? bestand : QFileInfo(bestand).fileName();
}

[[noreturn]] void beschadigd(const QString &bestand)
{
    throw EInOutError(QStringLiteral("Het rapportarchief %1 is beschadigd").arg(naamVan(bestand)));
}

bool binnen(double waarde, double laagste, double hoogste)
{
    return waarde >= laagste && waarde <= hoogste;   // false for NaN
}

// The values of a page element that a renderer will trust: finite positions on a
// page of sane size, a font that exists at all and a pen that can be drawn.
bool bruikbaar(const PaginaElement &e)
{
    const QRectF &r = e.rect;
    // Width and height may be negative, since the renderers normalize rects; only the magnitude is
    // bounded.
    return binnen(r.x(), -GrootsteMaat, GrootsteMaat) && binnen(r.y(), -GrootsteMaat, GrootsteMaat)
        && binnen(r.width(), -GrootsteMaat, GrootsteMaat) && binnen(r.height(), -GrootsteMaat, GrootsteMaat)
        && binnen(e.punten, 0, GrootstePunten) && binnen(e.lijndikte, 0, GrootsteLijn);
}

void schrijfModel(QDataStream &uit, const PaginaModel &model)
{
    // Counts go out as quint32, the exact type leesModel reads back.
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
    // Each page takes at least its 4-byte element count, so 100 content bytes hold at most 25
    // pages. A larger count is corruption and is rejected before reserve can allocate for it. The
    // paper must be at least 1 mm on each side.
    if (in.status() != QDataStream::Ok || aantalPaginas > quint32(lengte / 4)
        || !binnen(model.papier.width(), 1, GrootsteMaat) || !binnen(model.papier.height(), 1, GrootsteMaat))
        beschadigd(bestand);
    model.paginas.reserve(aantalPaginas);
    for (quint32 p = 0; p < aantalPaginas; ++p) {
        quint32 aantal = 0;
        in >> aantal;
        // One element takes at least 59 bytes, so 5900 content bytes allow at most 100 elements on
        // a page.
        if (in.status() != QDataStream::Ok || aantal > quint32(lengte / KleinsteElement))
            beschadigd(bestand);
        Pagina pagina;
        pagina.elementen.reserve(aantal);
        for (quint32 i = 0; i < aantal; ++i) {
            PaginaElement e;
            quint8 soort = 0;
            quint8 uitlijning = 0;
            in >> soort >> e.rect >> e.tekst >> e.lettertype >> e.punten >> e.vet >> uitlijning >> e.lijndikte;
            // The kind and alignment bytes are checked before casting, so an out-of-range byte
            // never becomes an enum value.
            if (in.status() != QDataStream::Ok || soort > quint8(PaginaElement::Soort::Kader)
                || uitlijning > quint8(Uitlijning::Midden) || !bruikbaar(e))
                beschadigd(bestand);
            e.soort = PaginaElement::Soort(soort);
            e.uitlijning = Uitlijning(uitlijning);
            pagina.elementen.append(e);
        }
        model.paginas.append(pagina);
    }
    // Bytes left after the last page are treated as corruption, not ignored.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        beschadigd(bestand);
    return model;
}

} // namespace

QByteArray ArchiefInhoud(const PaginaModel &model)
{
    QByteArray inhoud;
    {
        // The scope ends this stream before its byte array is measured and checksummed.
        QDataStream uit(&inhoud, QIODevice::WriteOnly);
        uit.setVersion(QDataStream::Qt_6_0);
        schrijfModel(uit, model);
    }
    QByteArray archief;
    QDataStream kop(&archief, QIODevice::WriteOnly);
    kop.setVersion(QDataStream::Qt_6_0);
    kop.writeRawData(Rapportarchief::Kenmerk, int(KenmerkLengte));
    // The length and checksum cover only the serialized model, not the header.
    kop << Rapportarchief::Versie << quint64(inhoud.size()) << qChecksum(inhoud);
    kop.writeRawData(inhoud.constData(), int(inhoud.size()));
    return archief;
}

PaginaModel ArchiefUitInhoud(const QByteArray &archief, const QString &bestand)
{
    // A wrong marker gets its own "not an archive" message. A file with the right marker that is
    // shorter than the header counts as damaged.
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
    // The version is checked before the length and checksum, so an archive of another version gets
    // a version message rather than "damaged".
    if (versie != Rapportarchief::Versie) {
        throw EInOutError(QStringLiteral("Het bestand %1 is een rapportarchief van een onbekende versie (%2)")
                              .arg(naamVan(bestand))
                              .arg(versie));
    }
    // The length must match exactly: a truncated file and one with extra bytes are both refused.
    if (lengte != quint64(archief.size() - KopLengte))
        beschadigd(bestand);
    const QByteArray inhoud = archief.mid(KopLengte);
    if (qChecksum(inhoud) != controle)
        beschadigd(bestand);

    QDataStream in(inhoud);
    in.setVersion(QDataStream::Qt_6_0);
    // leesModel gets the content size to bound its page and element counts.
    return leesModel(in, inhoud.size(), bestand);
}

void SchrijfArchief(const PaginaModel &model, const QString &bestand)
{
    const QByteArray archief = ArchiefInhoud(model);
    // What could not be read back is not written.
    if (archief.size() > Rapportarchief::GrootsteBestand) {
        throw EInOutError(QStringLiteral("Het rapport is te groot voor een rapportarchief (meer dan %1 MB)")
                              .arg(Rapportarchief::GrootsteBestand >> 20));
    }
    VeiligBestand uit(bestand);
    // A short write counts as failure, so commit is only reached when every byte was accepted.
    if (!uit.open(QIODevice::WriteOnly) || uit.write(archief) != archief.size() || !uit.commit())
        throw EInOutError(VertaalBestandsfout(uit, Onderwerp::bestand(bestand), Handeling::Schrijven).tekst);
}

PaginaModel LeesArchief(const QString &bestand)
{
    QFile in(bestand);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(VertaalBestandsfout(in, Onderwerp::bestand(bestand), Handeling::Lezen).tekst);
    // Read one byte past the bound at most: also a device that never ends is refused.
    const QByteArray archief = in.read(Rapportarchief::GrootsteBestand + 1);
    if (in.error() != QFileDevice::NoError)
        throw EInOutError(VertaalBestandsfout(in, Onderwerp::bestand(bestand), Handeling::Lezen).tekst);
    // Getting more than the bound means at least one byte past it existed, so the file is too
    // large.
    if (archief.size() > Rapportarchief::GrootsteBestand) {
        throw EInOutError(QStringLiteral("Het rapportarchief %1 is te groot (meer dan %2 MB)")
                              .arg(naamVan(bestand))
                              .arg(Rapportarchief::GrootsteBestand >> 20));
    }
    return ArchiefUitInhoud(archief, bestand);
}
