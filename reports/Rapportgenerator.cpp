/*
 * Builds report generator layouts and runs them. A starting layout spreads the query's fields
 * evenly over the page width. A run first checks the query, then reads the control record and the
 * query's rows from a read-only snapshot. Only after that connection has closed does it lay the
 * rows out, reporting progress and stopping on request while it does.
 */
#include "reports/Rapportgenerator.h"

#include "common/Voortgang.h"
#include "platform/db/Fouten.h"
#include "reports/AlleenLezenSql.h"
#include "reports/DataPrintenDebiteuren.h"

RapportLayout GeneratorStandaardLayout(const QString &titel, const QString &sql, const QStringList &velden)
{
    RapportLayout l;
    l.titel = titel;
    l.bron = GeneratorBron;
    l.sql = sql;
    // Seven or more fields switch to landscape, widening the usable width from 180 to 267.
    l.orientatie = velden.size() > 6 ? Orientatie::Liggend : Orientatie::Staand;
    l.marges = Marges{20, 10, 10, 16};
    const double breedte = l.orientatie == Orientatie::Liggend ? 267 : 180;
    // The width is split evenly. Four portrait fields get 45 each, and each element is 44 wide,
    // leaving a gap of 1. An empty list avoids dividing by zero.
    const double kolom = velden.isEmpty() ? breedte : breedte / velden.size();

    LayoutElement kop;
    kop.rect = QRectF(0, 0, breedte, 7);
    kop.tekst = titel;
    kop.puntgrootte = 14;
    kop.vet = true;
    l.paginaKop.hoogte = 10;
    l.paginaKop.elementen.append(kop);

    l.kolomKop.hoogte = 7;
    l.detail.hoogte = 5;
    for (int i = 0; i < velden.size(); ++i) {
        LayoutElement t;
        t.rect = QRectF(i * kolom, 0, kolom - 1, 5);
        t.tekst = velden.at(i);
        t.vet = true;
        l.kolomKop.elementen.append(t);
        LayoutElement v;
        v.soort = LayoutElement::Soort::Veld;
        v.rect = QRectF(i * kolom, 0, kolom - 1, 5);
        v.veld = velden.at(i);
        l.detail.elementen.append(v);
    }
    LayoutElement streep;
    streep.soort = LayoutElement::Soort::Lijn;
    // The rule sits at 6 within the 7-high caption band, just under the captions.
    streep.rect = QRectF(0, 6, breedte, 0);
    l.kolomKop.elementen.append(streep);

    l.paginaVoet.hoogte = 7;
    LayoutElement moment;
    moment.soort = LayoutElement::Soort::AfdrukMoment;
    moment.rect = QRectF(0, 1, 40, 5);
    LayoutElement blad;
    blad.rect = QRectF(breedte - 30, 1, 30, 5);
    blad.tekst = QStringLiteral("Blad: {pagina}");
    blad.uitlijning = Uitlijning::Rechts;
    l.paginaVoet.elementen = {moment, blad};
    return l;
}

QStringList GeneratorVelden(const QString &sql, const QString &boekhouding)
{
    AlleenLezenVerbinding verbinding(boekhouding);
    return verbinding.kolommen(sql);
}

PaginaModel GeneratorUitvoeren(const RapportLayout &layout, const QString &naam, const QString &boekhouding,
                               Voortgang *voortgang, Stopknop *stop)
{
    // A blank query, whitespace included, is refused before any connection is opened.
    if (layout.sql.trimmed().isEmpty())
        throw EInOutError(LayoutNietGeopend(naam, QStringLiteral("het rapport heeft geen query")));
    std::unique_ptr<RijenBron> rijen;
    Rij controlebestand;
    {
        AlleenLezenVerbinding verbinding(boekhouding, voortgang, stop);
        // The snapshot comes first, so both queries below read the same copy.
        verbinding.momentopname();
        const auto controle = verbinding.voerUit(QStringLiteral("SELECT * FROM Controlebestand ORDER BY rowid LIMIT 1"));
        // Without a control row, an empty row with the table's field names is passed on, so fields
        // of the control record still resolve.
        controlebestand = controle->rijen().isEmpty()
            ? Rij(std::make_shared<const Veldlijst>(controle->velden().namen()), {})
            : controle->rijen().first();
        rijen = verbinding.voerUit(layout.sql);
    }
    if (voortgang)
        voortgang->status(QStringLiteral("Rapport opmaken"));
    Rapport rapport;
    // The callback returns false once the stop button is pressed, and that ends the layout. A null
    // progress or stop object is simply skipped.
    rapport.voortgang = [voortgang, stop](qsizetype gedaan, qsizetype totaal) {
        if (voortgang)
            voortgang->positie(int(gedaan), int(totaal));
        return !(stop && stop->ingedrukt());
    };
    // The control record is offered to the layout under its own source name, beside the query's
    // rows.
    return LayoutOpmaken(rapport, layout, naam, *rijen, {{BronControlebestand, controlebestand}});
}
