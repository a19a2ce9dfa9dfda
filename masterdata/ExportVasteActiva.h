#pragma once
// The fixed assets of a range of depreciation groups as a semicolon file
// ("ExpVasteActiva.csv"; format in CsvBestand.h): one line per asset, in group and
// purchase-date order, with its group's name, accounts, method and rate in front.
// Amounts have two decimals and no thousands separator: an asset bought for
// 1.234,50 is written "1234,50"; yes/no as "J" or "N"; dates "dd-mm-yyyy".
//
//   ExporterenVasteActiva(100, 199, ExportBestandBijBoekhouding(u"ExpVasteActiva.csv"_s), &dialoog);
//
// Assets whose group does not exist are not exported. The closing status is
// "Exporteren vaste activa is gereed" or "... is afgebroken".

#include "common/Voortgang.h"

#include <QString>
#include <QStringList>

extern const QStringList VasteActivaExportKolommen; // the 52 columns

bool ExporterenVasteActiva(qint64 van, qint64 tm, const QString &bestand, Voortgang *voortgang = nullptr,
                           QString *fout = nullptr);
