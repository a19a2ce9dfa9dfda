#include "banking/AfschriftBestand.h"

#include "common/Logboek.h"
#include "platform/codec/Windows1252.h"
#include "platform/meldingen/Foutvertaling.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Account numbers of up to ten digits; anything longer is no Dutch account.
constexpr qint64 GrootsteRekeningnummer = 9999999999LL;

// A line that holds nothing but blanks.
bool alleenSpaties(const QString &regel)
{
    for (const QChar c : regel) {
        if (c != u' ')
            return false;
    }
    return true;
}

// The bytes at the end of a text that begin a UTF-8 character without finishing it.
qsizetype afgebrokenTeken(const QByteArray &inhoud)
{
    const qsizetype n = inhoud.size();
    qsizetype volg = 0;
    while (volg < 3 && volg < n && (static_cast<unsigned char>(inhoud[n - 1 - volg]) & 0xC0) == 0x80)
        ++volg;
    if (volg == n)
        return 0;
    const unsigned char begin = static_cast<unsigned char>(inhoud[n - 1 - volg]);
    const qsizetype lengte = (begin & 0xE0) == 0xC0 ? 2 : (begin & 0xF0) == 0xE0 ? 3 : (begin & 0xF8) == 0xF0 ? 4 : 1;
    return lengte > volg + 1 ? volg + 1 : 0;
}

// The text of a bank file (see AfschriftBestandRegels).
QString afschriftTekst(const QByteArray &inhoud)
{
    bool ascii = true;
    for (const char b : inhoud) {
        if (static_cast<unsigned char>(b) > 127) {
            ascii = false;
            break;
        }
    }
    QString tekst;
    if (ascii) {
        tekst = QString::fromLatin1(inhoud);
    } else {
        // A download cut short may end inside a character: UTF-8 all the same.
        const qsizetype heel = inhoud.size() - afgebrokenTeken(inhoud);
        QStringDecoder utf8(QStringConverter::Utf8);
        tekst = utf8(QByteArrayView(inhoud.constData(), heel));
        if (utf8.hasError())
            tekst = Windows1252NaarTekst(inhoud);
        else if (tekst.startsWith(QChar(0xFEFF)))
            tekst.remove(0, 1);
    }
    // Bank programs end a file with the DOS end-of-file character, and files joined by
    // a copy carry it between their parts: it is no text, and what follows it is read.
    constexpr QChar EindeBestand(26);
    if (tekst.contains(EindeBestand))
        tekst.remove(EindeBestand);
    return tekst;
}

// Calls regel(begin, length) for every line of the text; lines end at CR LF, LF or CR.
template <typename F> void perRegel(const QString &tekst, F &&regel)
{
    const QChar *d = tekst.constData();
    const qsizetype n = tekst.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        // Nearly every character lies above both line ends: one comparison passes it.
        if (c > u'\r' || (c != u'\n' && c != u'\r'))
            continue;
        regel(begin, i - begin);
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < n)
        regel(begin, n - begin);
}

// The number of the digits tekst[van..van+aantal); -1 when one is no digit.
int cijfers(QStringView tekst, qsizetype van, qsizetype aantal)
{
    int n = 0;
    for (qsizetype i = van; i < van + aantal; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + int(c - u'0');
    }
    return n;
}

} // namespace

QStringList AfschriftBestandRegels(const QByteArray &inhoud)
{
    const QString tekst = afschriftTekst(inhoud);
    QStringList regels;
    perRegel(tekst, [&](qsizetype begin, qsizetype lengte) { regels << tekst.mid(begin, lengte); });
    return regels;
}

QString Citaat(QStringView tekst)
{
    constexpr qsizetype Maximum = 80;
    return tekst.size() <= Maximum ? tekst.toString() : tekst.left(Maximum).toString() + QStringLiteral("...");
}

bool BruikbareRekening(qint64 rekeningnummer)
{
    return rekeningnummer > 0 && rekeningnummer <= GrootsteRekeningnummer;
}

qint64 CijfersVan(const QString &tekst, bool *teLang)
{
    qint64 n = 0;
    int aantal = 0;
    for (const QChar c : tekst) {
        if (c.unicode() < '0' || c.unicode() > '9')
            continue;
        if (n == 0 && c == u'0')
            continue;
        if (++aantal > 18) {
            *teLang = true;
            return 0;
        }
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

void AfschriftBestand::laden(const QString &bestandsnaam)
{
    naam = bestandsnaam;
    QFile bestand(bestandsnaam);
    QByteArray inhoud;
    if (bestand.open(QIODevice::ReadOnly))
        inhoud = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError) {
        // The system's own words go to the log; the user reads why in Dutch.
        const Foutvertaling fout = VertaalBestandsfout(bestand, Onderwerp::bestand(bestandsnaam), Handeling::Lezen);
        SchrijfLogboek(fout.logtekst());
        throw EInOutError(fout.tekst);
    }
    bestand.close();
    const QString tekst = afschriftTekst(inhoud);
    // One pass keeps the lines that hold more than blanks, with their line numbers, and
    // finds control characters other than the tab: those mean no text file of a bank.
    m_regels.clear();
    m_bestandsregels.clear();
    m_regels.reserve(tekst.size() / 50);
    m_bestandsregels.reserve(tekst.size() / 50);
    int nummer = 0;
    int foutRegel = 0;
    char16_t foutTeken = 0;
    perRegel(tekst, [&](qsizetype begin, qsizetype lengte) {
        ++nummer;
        const QStringView regel(tekst.constData() + begin, lengte);
        // Without branches, so the scan of a long file stays quick.
        const char16_t *d = reinterpret_cast<const char16_t *>(regel.data());
        bool gevuld = false;
        bool stuurteken = false;
        for (qsizetype i = 0; i < lengte; ++i) {
            gevuld |= d[i] != u' ';
            stuurteken |= d[i] < 0x20 && d[i] != u'\t';
        }
        if (stuurteken && foutRegel == 0) {
            foutRegel = nummer;
            for (qsizetype i = 0; i < lengte && foutTeken == 0; ++i) {
                if (d[i] < 0x20 && d[i] != u'\t')
                    foutTeken = d[i];
            }
        }
        if (gevuld) {
            m_regels << regel.toString();
            m_bestandsregels << nummer;
        }
    });
    if (foutRegel > 0)
        throw AfschriftBestandFout(QStringLiteral("Fout in regel %1 van %2: het bestand is geen tekstbestand (teken %3)")
                                       .arg(foutRegel)
                                       .arg(QFileInfo(naam).fileName())
                                       .arg(int(foutTeken)));
    if (m_regels.isEmpty())
        throw AfschriftBestandFout(QStringLiteral("Bestand %1 bevat geen regels").arg(QFileInfo(naam).fileName()));
}

void AfschriftBestand::zetRegels(const QStringList &bestandsregels)
{
    m_regels.clear();
    m_bestandsregels.clear();
    for (int i = 0; i < bestandsregels.size(); ++i) {
        if (alleenSpaties(bestandsregels[i]))
            continue;
        m_regels << bestandsregels[i];
        m_bestandsregels << i + 1;
    }
}

int AfschriftBestand::bestandsregel(int positie) const
{
    return positie >= 0 && positie < m_bestandsregels.size() ? m_bestandsregels[positie] : positie + 1;
}

void AfschriftBestand::weiger(int positie, const QString &reden) const
{
    throw AfschriftBestandFout(QStringLiteral("Fout in regel %1 van %2: %3")
                                   .arg(bestandsregel(positie))
                                   .arg(QFileInfo(naam).fileName(), reden));
}

QDate AfschriftBestand::jjmmdd(QStringView tekst, int positie) const
{
    if (tekst.size() == 6) {
        const int jj = cijfers(tekst, 0, 2);
        const int mm = cijfers(tekst, 2, 2);
        const int dd = cijfers(tekst, 4, 2);
        const QDate d(jj >= 50 ? 1900 + jj : 2000 + jj, mm, dd);
        if (jj >= 0 && mm >= 0 && dd >= 0 && d.isValid())
            return d;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldige datum").arg(Citaat(tekst)));
}

QDate AfschriftBestand::jjjjmmdd(QStringView tekst, int positie) const
{
    if (tekst.size() == 8) {
        const int jjjj = cijfers(tekst, 0, 4);
        const int mm = cijfers(tekst, 4, 2);
        const int dd = cijfers(tekst, 6, 2);
        const QDate d(jjjj, mm, dd);
        if (jjjj >= 0 && mm >= 0 && dd >= 0 && d.isValid())
            return d;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldige datum").arg(Citaat(tekst)));
}

Currency AfschriftBestand::mt940Bedrag(QStringView tekst, int positie) const
{
    // "1234,56" and "1234.56" are the same amount; "1.234,56" cannot be read and is
    // refused rather than stored as 0.
    // The common form, digits with a decimal comma, is read at once.
    // Up to 14 whole digits the ten-thousandths cannot overflow; longer amounts go
    // through the checked parser, which refuses what the money type cannot hold.
    qint64 eenheden = 0;
    qint64 centen = 0;
    int decimalen = -1;
    int cijfers = 0;
    bool eenvoudig = !tekst.isEmpty() && tekst.size() <= 15 && tekst[0] != u',';
    for (const QChar c : tekst) {
        if (c == u',' && decimalen < 0) {
            decimalen = 0;
        } else if (c >= u'0' && c <= u'9' && decimalen < 2) {
            if (decimalen < 0) {
                eenheden = eenheden * 10 + (c.unicode() - u'0');
                eenvoudig = eenvoudig && ++cijfers <= 14;
            } else {
                centen = centen * 10 + (c.unicode() - u'0');
                ++decimalen;
            }
        } else {
            eenvoudig = false;
        }
    }
    if (eenvoudig)
        return Currency::fromCents(eenheden * 100 + (decimalen == 1 ? centen * 10 : centen));
    const qsizetype scheidingen = tekst.count(u',') + tekst.count(u'.');
    if (scheidingen <= 1 && !tekst.startsWith(u',') && !tekst.startsWith(u'.')) {
        const auto b = tekst.contains(u'.') ? Currency::parse(tekst, u'.') : Currency::parseDutch(tekst);
        if (b)
            return *b;
    }
    weiger(positie, QStringLiteral("'%1' is geen geldig bedrag").arg(Citaat(tekst)));
}
