/*
 * Reads the description lines after one MT940 ":61:" line into the counter account (as number,
 * text and IBAN), its name, six description lines and the payment reference, with each bank code
 * in its own layout. OmschrijvingOntleden checks the line range and hands it to Ontleding, whose
 * lees picks one bank reader by bankcode. Most readers run standaard over the lines, some with a
 * hook for each ":86:" line, and then search the collected pieces or their joined text for keys.
 * The readers hold views into the file's lines and copy text only into the slots they keep, so
 * those lines must live through the call.
 */
#include "banking/OmschrijvingOntleden.h"

#include "common/StandFnk.h"
#include "platform/db/Currency.h"

#include <QVarLengthArray>
#include <functional>

namespace {

// The parser works on views into the file's lines and makes text only for what it keeps.

const QString Sleutel86 = QStringLiteral(":86:");
// Default key for betalingskenmerk, 14 characters long: an offset of 15 takes the reference from
// the second character after it, and 16 from the third.
const QString Betalingskenmerk = QStringLiteral("BETALINGSKENM.");

// Characters a to b (counted from 1), as far as the text reaches.
QStringView tekens(QStringView tekst, int van, int tot)
{
    // Empty when the start lies outside the text or the end comes before the start. A range
    // running past the end is cut there, so tekens("ABC", 2, 10) gives "BC".
    if (van < 1 || van > tekst.size() || tot < van)
        return {};
    return tekst.mid(van - 1, std::min<qsizetype>(tot - van + 1, tekst.size() - van + 1));
}

// Without the blanks at both ends (the blank only, as TrimSpaties).
QStringView trim(QStringView t)
{
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.mid(b, e - b);
}

// The text before the first `x`, or the whole text when there is none.
QStringView totAan(QStringView tekst, QStringView x)
{
    const qsizetype i = tekst.indexOf(x);
    return i < 0 ? tekst : tekst.left(i);
}

// `aantal` characters from position `positie` (counted from 1).
QStringView vanaf(QStringView tekst, qsizetype positie, qsizetype aantal)
{
    if (positie < 1 || positie > tekst.size())
        return {};
    return tekst.mid(positie - 1, std::min<qsizetype>(aantal, tekst.size() - positie + 1));
}

QString zonderPunten(QStringView tekst)
{
    return tekst.toString().remove(u'.');
}

bool isCijfer(QStringView tekst, int positie)
{
    return positie >= 1 && positie <= tekst.size() && tekst[positie - 1] >= u'0' && tekst[positie - 1] <= u'9';
}

QChar teken(QStringView tekst, int positie)
{
    return positie >= 1 && positie <= tekst.size() ? tekst[positie - 1] : QChar();
}

qint64 getal(QStringView tekst)
{
    // Account numbers are digits only: read them without building a text.
    if (!tekst.isEmpty() && tekst.size() <= 18) {
        // Eighteen digits always fit in qint64, whose largest value is above 9.2e18. n goes on
        // growing past a non-digit, but it is then not used.
        qint64 n = 0;
        bool cijfers = true;
        for (const QChar c : tekst) {
            cijfers = cijfers && c >= u'0' && c <= u'9';
            n = n * 10 + (c.unicode() - u'0');
        }
        if (cijfers)
            return n;
    }
    // Longer or non-digit text is read as a Dutch amount, and only its whole part is kept, by
    // integer division of the raw value by Currency::Scale.
    return Currency::parseDutch(tekst).value_or(Currency()).raw() / Currency::Scale;
}

// Whole characters only: a view cut out of a line by positions may end in the first
// half of a character outside the BMP (an emoji) or begin in its second half; that
// half goes, so the text is stored as it was read.
QStringView heel(QStringView v)
{
    if (!v.isEmpty() && v.front().isLowSurrogate())
        v = v.mid(1);
    if (!v.isEmpty() && v.back().isHighSurrogate())
        v.chop(1);
    return v;
}

// A slot of the fields, filled from a view or a text.
class Slot : public QString {
public:
    // A view goes through heel before it is copied, so a slot never begins or ends in half a
    // surrogate pair; a QString is taken as it is.
    Slot &operator=(QStringView v)
    {
        QString::operator=(heel(v).toString());
        return *this;
    }
    Slot &operator=(const QString &t)
    {
        QString::operator=(t);
        return *this;
    }
};

// The slots of OmschrijvingVelden while one block is read: 0 the counter account
// as a number, 1 its text, 2 the name, 3..8 the description lines, 9 the payment
// reference, 10 the counter IBAN.
class Ontleding {
public:
    Ontleding(const Mt940Bestand &bestand, int eerste, int laatste) : m_b(bestand), m_eerste(eerste), m_laatste(laatste) {}

    OmschrijvingVelden lees(const QString &transactietype)
    {
        // Codes 4 and 9 share the SNS reader; any other code, 0 included, is read by standaard
        // without a hook.
        switch (m_b.bankcode) {
        case 1: ing(); break;
        case 2: rabobank(); break;
        case 3: abnAmro(); break;
        case 4:
        case 9: sns(); break;
        case 5: cenE(); break;
        case 6: postbank(transactietype); break;
        case 7: triodos(); break;
        case 8: vanLanschot(); break;
        case 10: knab(); break;
        default: standaard(); break;
        }
        // Runs after every reader, also on a number taken from an IBAN. A rejected number becomes
        // 0, while the account text and IBAN slots stay.
        if (m_nummer > 0 && !ElfproefRekening(double(m_nummer)))
            m_nummer = 0;
        OmschrijvingVelden v;
        v.Tegenrekening = m_nummer;
        v.TegenrekeningTekst = m_slot[1];
        v.TegenrekeningNaam = m_slot[2];
        for (int i = 0; i < 6; ++i)
            v.Omschrijving[i] = m_slot[3 + i];
        v.Betalingskenmerk = m_slot[9];
        v.TegenrekeningIBAN = m_slot[10];
        return v;
    }

private:
    QStringView regel(int p) const { return trim(m_b.regels->at(p)); }
    const QString &ruw(int p) const { return m_b.regels->at(p); }

    void verzamel(QStringView stuk)
    {
        // Only the view is stored. The joined text is built again on the next verzameld call, so
        // several searches after the last piece join it once.
        m_stukken.append(stuk);
        m_verzameldKlaar = false;
    }
    // The collected pieces joined without separators.
    const QString &verzameld()
    {
        if (!m_verzameldKlaar) {
            m_verzameld.clear();
            for (QStringView stuk : std::as_const(m_stukken))
                m_verzameld += stuk;
            m_verzameldKlaar = true;
        }
        return m_verzameld;
    }
    // A description line goes to slot (count + 2); a seventh and later line only
    // into the collected text.
    void omschrijving(QStringView tekst)
    {
        // m_aantal already counts this line, so the first counted line goes to slot 3 and the
        // sixth to slot 8. A seventh would reach slot 9, the payment reference, and is left out.
        const int slot = m_aantal + 2;
        if (slot >= 3 && slot <= 8)
            m_slot[slot] = tekst;
    }

    // Every ":86:" line counts, is collected and sets description line 1 (then the
    // bank reads it); every later non-empty line is a description line of its own.
    void standaard(const std::function<void(QStringView)> &lees86 = {})
    {
        for (int p = m_eerste; p <= m_laatste; ++p) {
            const QStringView r = regel(p);
            if (r.startsWith(Sleutel86)) {
                ++m_aantal;
                verzamel(r);
                m_slot[3] = trim(tekens(r, 5, 69));
                if (lees86)
                    lees86(r);
            } else if (p > m_eerste && !r.isEmpty()) {
                ++m_aantal;
                verzamel(r);
                omschrijving(r);
            }
        }
    }

    void ibanLezing(const QString &t)
    {
        // An invalid IBAN leaves slot 10 and the number as they were. A valid one sets both, the
        // number from its characters 9 to 18.
        if (IBANGeldig(t)) {
            m_slot[10] = t;
            m_nummer = RekeningVanIBAN(t);
        }
    }

    // The 16 characters `verschuiving` places after the key, from the collected piece
    // that holds it.
    void betalingskenmerk(int verschuiving, bool hoofdletters = false, const QString &sleutel = Betalingskenmerk)
    {
        for (QStringView stuk : std::as_const(m_stukken)) {
            const qsizetype i = stuk.indexOf(sleutel, 0, hoofdletters ? Qt::CaseInsensitive : Qt::CaseSensitive);
            if (i >= 0) {
                m_slot[9] = trim(vanaf(stuk, i + verschuiving + 1, 16));
                return;
            }
        }
    }

    void knRegel()
    {
        if (m_slot[2].startsWith(QLatin1String("KN:")) && !m_slot[4].isEmpty())
            m_slot[2] = m_slot[4];
    }

    // "/NAME/name/" and "/IBAN/iban/" in the collected text (KNAB, Van Lanschot SEPA).
    void naamEnIbanSleutels()
    {
        qsizetype p = verzameld().indexOf(QLatin1String("/NAME/"));
        if (p >= 0)
            m_slot[2] = totAan(QStringView(verzameld()).mid(p + 6, 70), QStringLiteral("/"));
        p = verzameld().indexOf(QLatin1String("/IBAN/"));
        if (p < 0)
            return;
        m_slot[1] = totAan(QStringView(verzameld()).mid(p + 6, 34), QStringLiteral("/"));
        // A text after "/IBAN/" that is no valid IBAN still fills the account text, but the number
        // is cleared.
        if (IBANGeldig(m_slot[1]))
            ibanLezing(m_slot[1]);
        else
            m_nummer = 0;
    }

    // The counter party after a key such as "/CNTP/": account, BIC, name.
    void tegenpartijNa(qsizetype p)
    {
        // p is the position of a six-character key. Trace: "/CNTP/ACCOUNT/BIC/NAME/" gives account
        // text ACCOUNT; the field after the next slash is skipped, and NAME becomes the name. A
        // non-IBAN account is read by getal.
        QStringView rest = QStringView(verzameld()).mid(p + 6, 200);
        m_slot[1] = totAan(rest, QStringLiteral("/"));
        if (IBANGeldig(m_slot[1]))
            ibanLezing(m_slot[1]);
        else
            m_nummer = getal(m_slot[1]);
        rest = rest.mid(m_slot[1].size() + 1);
        const qsizetype q = rest.indexOf(u'/');
        if (q < 0)
            return;
        rest = rest.mid(q + 1);
        m_slot[2] = totAan(rest, QStringLiteral("/"));
    }

    // An old account at characters 5..14, "P" before a giro number.
    void ingRekening(QStringView r)
    {
        // A "P" at character 5 marks a giro number, read from 6 to 14 without dots. A digit there
        // reads 5 to 14, and anything else clears the number.
        if (teken(r, 5) == u'P')
            m_nummer = getal(zonderPunten(trim(tekens(r, 6, 14))));
        else if (isCijfer(r, 5))
            m_nummer = getal(trim(tekens(r, 5, 14)));
        else
            m_nummer = 0;
    }

    void ing()
    {
        const QStringView r20 = m_b.eersteRegel20;
        // The first ":20:" line of the file picks the layout. "MPBZ" at characters 5 to 8 comes
        // first, then the ingVariant flag (the first file line naming INGBNL2AB), then any line
        // without "INGEB" at 5, and last the INGEB layout below.
        if (tekens(r20, 5, 8) == u"MPBZ") {
            standaard([this](QStringView r) {
                if (!r.contains(QLatin1String("Europese Incasso"))) {
                    // Without "NL" at characters 5 and 6, the line holds an old account and the
                    // name from 15. With it, the IBAN runs to the first blank, and a valid one
                    // puts the name at 33, which is 28 past its start.
                    if (tekens(r, 5, 6) != u"NL") {
                        ingRekening(r);
                        m_slot[1] = trim(tekens(r, 5, 14));
                        m_slot[2] = trim(tekens(r, 15, 64));
                    } else {
                        m_slot[1] = totAan(tekens(r, 5, 38), QStringLiteral(" "));
                        if (IBANGeldig(m_slot[1])) {
                            ibanLezing(m_slot[1]);
                            m_slot[2] = tekens(r, 33, 102);
                        } else {
                            m_slot[2] = tekens(r, 53, 88);
                        }
                    }
                } else {
                    // In a direct debit line the first "NL" anywhere is taken as the IBAN's start.
                    // q is its position counted from 1, and 0 when there is none, so such a line
                    // is passed over.
                    const int q = int(r.indexOf(u"NL")) + 1;
                    if (q > 0) {
                        m_slot[1] = totAan(tekens(r, q, q + 33), QStringLiteral(" "));
                        if (IBANGeldig(m_slot[1])) {
                            ibanLezing(m_slot[1]);
                            m_slot[2] = vanaf(r, q + 28, 70);
                        } else {
                            m_slot[2] = vanaf(r, q, 36);
                        }
                    }
                }
            });
            // Offset 15: the ING layouts take the reference from the second character after the
            // key, while the other banks take it from the third.
            betalingskenmerk(15);
            knRegel();
            return;
        }
        if (m_b.ingVariant) {
            standaard();
            const qsizetype p = verzameld().indexOf(QLatin1String("/CNTP/"));
            if (p >= 0)
                tegenpartijNa(p);
            return;
        }
        if (tekens(r20, 5, 9) != u"INGEB") {
            standaard();
            qsizetype p = verzameld().indexOf(QLatin1String("/BENM/"));
            if (p < 0)
                p = verzameld().indexOf(QLatin1String("/ORDP/"));
            if (p < 0)
                p = verzameld().indexOf(QLatin1String("/CNTP/"));
            if (p >= 0)
                tegenpartijNa(p);
            return;
        }
        for (int p = m_eerste; p <= m_laatste; ++p) {
            const QStringView r = regel(p);
            // Only the first ":86:" line reads account and name. A later one counts as a
            // description line with its key cut off, keeping characters 5 to 204.
            if (r.startsWith(Sleutel86) && m_aantal == 0) {
                m_aantal = 1;
                verzamel(r);
                m_slot[3] = trim(tekens(r, 5, 69));
                ingRekening(r);
                m_slot[1] = trim(tekens(r, 5, 14));
                m_slot[2] = m_nummer != 0 ? trim(tekens(r, 15, 64)) : trim(tekens(r, 5, 54));
            } else if (p > m_eerste && !r.isEmpty()) {
                ++m_aantal;
                const QStringView stuk = r.startsWith(Sleutel86) ? tekens(r, 5, 204) : r;
                verzamel(stuk);
                omschrijving(trim(stuk));
            }
        }
        betalingskenmerk(15);
        knRegel();
    }

    void rabobank()
    {
        for (int p = m_eerste; p <= m_laatste; ++p) {
            const QStringView r = regel(p);
            if (m_b.gestructureerd && p == m_eerste && !r.startsWith(Sleutel86)) {
                // The counter account on its own line right after ":61:".
                m_slot[1] = r;
                if (IBANGeldig(m_slot[1]))
                    ibanLezing(m_slot[1]);
                else
                    m_nummer = isCijfer(r, 1) ? getal(trim(tekens(r, 1, 10))) : 0;
            } else if (r.startsWith(Sleutel86)) {
                ++m_aantal;
                verzamel(r);
                omschrijving(trim(tekens(r, 5, 69)));
            } else if (p > m_eerste && !r.isEmpty()) {
                ++m_aantal;
                verzamel(r);
                omschrijving(r);
            }
        }
        betalingskenmerk(16);
        if (m_b.gestructureerd) {
            // Only the structured layout has the "/NAME/" key; for the older one, MutatieToevoegen
            // takes the name from the ":61:" line.
            const qsizetype p = verzameld().indexOf(QLatin1String("/NAME/"));
            if (p >= 0)
                m_slot[2] = totAan(QStringView(verzameld()).mid(p + 6, 70), QStringLiteral("/"));
        }
    }

    void abnAmro()
    {
        const QString &kop = ruw(m_eerste);
        bool sepa = false;
        for (const char *s : {"SEPA OVERBOEKING", "SEPA INCASSO", "SEPA ACCEPTGIROBETALING", "SEPA IDEAL", "SEPA PERIODIEKE"})
            sepa = sepa || kop.contains(QLatin1String(s));
        if (sepa) {
            standaard();
            const bool trtp = verzameld().contains(QLatin1String("/TRTP/"));
            // With "/TRTP/" the fields are slash keys; otherwise they are worded keys, each ending
            // at the next key. All four keys are five characters, so p + 6 also skips the one
            // character after them.
            const QString naamSleutel = trtp ? QStringLiteral("/NAME") : QStringLiteral("NAAM:");
            const QString naamEinde = trtp ? QStringLiteral("/") : QStringLiteral("OMSCHRIJVING:");
            const QString ibanSleutel = trtp ? QStringLiteral("/IBAN") : QStringLiteral("IBAN:");
            const QString ibanEinde = trtp ? QStringLiteral("/") : QStringLiteral("BIC:");
            qsizetype p = verzameld().indexOf(naamSleutel);
            if (p >= 0) {
                m_slot[2] = totAan(QStringView(verzameld()).mid(p + 6, 150), naamEinde);
                // In the worded layout the name is padded with blanks up to the next key.
                if (!trtp)
                    m_slot[2] = trim(m_slot[2]);
            }
            p = verzameld().indexOf(ibanSleutel);
            if (p < 0)
                return;
            const QStringView t = trim(QStringView(verzameld()).mid(p + 6, 27));
            // An IBAN is one word: the blanks before the next key are not part of it.
            m_slot[1] = totAan(trim(totAan(t, ibanEinde)), QStringLiteral(" "));
            if (IBANGeldig(m_slot[1]))
                ibanLezing(m_slot[1]);
            else
                m_nummer = 0;
            return;
        }
        standaard([this](QStringView r) {
            // Lines without "GIRO" at 5 to 8 read an account from 5 to 17 without dots when
            // character 5 is a digit. A blank at 18 puts the name at 37 instead.
            if (tekens(r, 5, 8) != u"GIRO") {
                if (isCijfer(r, 5)) {
                    m_nummer = getal(zonderPunten(trim(tekens(r, 5, 17))));
                    m_slot[1] = trim(tekens(r, 5, 16));
                    m_slot[2] = teken(r, 18) != u' ' ? trim(tekens(r, 18, 36)) : trim(tekens(r, 37, 68));
                } else {
                    m_nummer = 0;
                }
            } else if (teken(r, 19) != u' ' && !isCijfer(r, 19)) {
                m_nummer = getal(trim(tekens(r, 9, 18)));
                m_slot[1] = trim(tekens(r, 5, 18));
                m_slot[2] = trim(tekens(r, 19, 37));
            } else {
                m_nummer = getal(trim(tekens(r, 9, 19)));
                m_slot[1] = trim(tekens(r, 5, 19));
                m_slot[2] = teken(r, 21) != u' ' ? trim(tekens(r, 21, 39)) : trim(tekens(r, 38, 69));
            }
        });
        betalingskenmerk(16);
    }

    // SNS and ASN; Postbank reads the same way with the name elsewhere.
    void snsOfPostbank(const std::function<void(QStringView)> &lees86)
    {
        for (int p = m_eerste; p <= m_laatste; ++p) {
            const QStringView r = regel(p);
            // A bare ":86:" of four characters is not read by the bank's hook; after the first
            // line, it counts as an ordinary description line.
            if (r.startsWith(Sleutel86) && r.size() > 4) {
                ++m_aantal;
                verzamel(r);
                m_slot[3] = trim(tekens(r, 5, 69));
                lees86(r);
            } else if (p > m_eerste && !r.isEmpty()) {
                ++m_aantal;
                verzamel(r);
                omschrijving(r);
            }
        }
        betalingskenmerk(16, true);
    }

    void sns()
    {
        snsOfPostbank([this](QStringView r) {
            // Old accounts give the name from 16. A valid Dutch IBAN from 5 ends at 22, so the
            // name starts at 24, past a blank. Otherwise the name is read from 68.
            if (tekens(r, 5, 6) != u"NL") {
                m_nummer = isCijfer(r, 5) ? getal(trim(tekens(r, 5, 14))) : 0;
                m_slot[1] = trim(tekens(r, 5, 14));
                m_slot[2] = trim(tekens(r, 16, 65));
            } else {
                m_slot[1] = totAan(tekens(r, 5, 38), QStringLiteral(" "));
                if (IBANGeldig(m_slot[1])) {
                    ibanLezing(m_slot[1]);
                    m_slot[2] = tekens(r, 24, 93);
                } else {
                    m_slot[2] = tekens(r, 68, 103);
                }
            }
        });
    }

    void postbank(const QString &transactietype)
    {
        snsOfPostbank([this, &transactietype](QStringView r) {
            m_nummer = isCijfer(r, 5) ? getal(trim(tekens(r, 5, 14))) : 0;
            m_slot[1] = trim(tekens(r, 5, 14));
            m_slot[2] = transactietype == u"NBA" ? trim(tekens(r, 24, 73)) : trim(tekens(r, 16, 65));
        });
    }

    void cenE()
    {
        standaard([this](QStringView r) {
            if (tekens(r, 5, 6) != u"NL") {
                const bool giro = teken(r, 5) == u'P';
                // Outside NL, a digit at 5 with a blank at 15 is a ten-digit account, and "P"
                // followed by a digit is a giro number. Otherwise there is no number and the name
                // starts at 5.
                if (!giro && isCijfer(r, 5) && teken(r, 15) == u' ') {
                    m_nummer = getal(trim(tekens(r, 5, 14)));
                    m_slot[2] = trim(tekens(r, 16, 51));
                } else if (giro && isCijfer(r, 6)) {
                    m_nummer = getal(zonderPunten(trim(tekens(r, 6, 14))));
                    m_slot[2] = trim(tekens(r, 16, 51));
                } else {
                    m_nummer = 0;
                    m_slot[2] = trim(tekens(r, 5, 40));
                }
            } else {
                // The text up to the first blank fills slot 10 and gives the number without an
                // IBANGeldig test; lees still clears a number that ElfproefRekening rejects.
                m_slot[10] = totAan(tekens(r, 5, 38), QStringLiteral(" "));
                m_nummer = RekeningVanIBAN(m_slot[10]);
                m_slot[2] = tekens(r, 53, 88);
            }
            m_slot[1] = trim(tekens(r, 5, 14));
        });
        betalingskenmerk(16);
    }

    void triodos()
    {
        for (int p = m_eerste; p <= m_laatste; ++p) {
            const QStringView r = regel(p);
            if (r.startsWith(Sleutel86)) {
                ++m_aantal;
                m_slot[3] = trim(tekens(r, 11, 75));
                m_nummer = isCijfer(r, 11) ? getal(trim(tekens(r, 11, 20))) : 0;
                m_slot[1] = trim(tekens(r, 11, 20));
            } else if (p > m_eerste && !r.isEmpty()) {
                ++m_aantal;
                // Later lines lose their first three characters. One starting ">20" gives the name
                // as what follows, up to the next ">".
                const QStringView stuk = tekens(r, 4, 203);
                verzamel(stuk);
                omschrijving(trim(stuk));
                if (r.startsWith(QLatin1String(">20"))) {
                    const qsizetype q = stuk.indexOf(u'>');
                    if (q >= 0)
                        m_slot[2] = stuk.left(q);
                }
            }
        }
        betalingskenmerk(16, false, QStringLiteral(">BETALINGSKENM."));
    }

    void vanLanschot()
    {
        if (ruw(m_eerste).contains(QLatin1String("/TRTP/"))) {
            standaard();
            naamEnIbanSleutels();
            return;
        }
        standaard([this](QStringView r) {
            if (isCijfer(r, 5)) {
                m_nummer = getal(zonderPunten(trim(tekens(r, 5, 14))));
                m_slot[1] = trim(tekens(r, 5, 16));
                if (teken(r, 16) != u' ')
                    m_slot[2] = trim(tekens(r, 16, 34));
            } else {
                m_nummer = 0;
            }
        });
        betalingskenmerk(16);
    }

    void knab()
    {
        standaard();
        naamEnIbanSleutels();
    }

    const Mt940Bestand &m_b;
    int m_eerste;
    int m_laatste;
    qint64 m_nummer = 0;
    Slot m_slot[11];
    int m_aantal = 0;
    QVarLengthArray<QStringView, 8> m_stukken;
    QString m_verzameld;
    bool m_verzameldKlaar = false;
};

} // namespace

QString Tekens(const QString &tekst, int van, int tot)
{
    // Like tekens, but returns a copied QString. QString::mid cuts a range past the end, so
    // Tekens("ABC", 2, 10) gives "BC".
    if (van < 1 || van > tekst.size() || tot < van)
        return QString();
    return tekst.mid(van - 1, tot - van + 1);
}

qint64 GetalVanTekst(const QString &tekst)
{
    return VeiligStrToCurr(tekst).raw() / Currency::Scale;
}

qint64 RekeningVanIBAN(const QString &iban)
{
    // Characters 9 to 18 of a Dutch IBAN are its ten-digit account number after the country code,
    // check digits and bank code, so "NL00BANK0123456789" gives 123456789.
    return GetalVanTekst(Tekens(iban, 9, 18));
}

OmschrijvingVelden OmschrijvingOntleden(const Mt940Bestand &bestand, int eerste, int laatste, const QString &transactietype)
{
    // No line list, a reversed range, or one reaching outside the list gives empty fields without
    // parsing.
    if (!bestand.regels || eerste > laatste || eerste < 0 || laatste >= bestand.regels->size())
        return OmschrijvingVelden{};
    return Ontleding(bestand, eerste, laatste).lees(transactietype);
}
