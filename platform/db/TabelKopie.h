#pragma once
// Reading the layout of a table in an attached database ("main", "oud"), for the
// runs that copy a bookkeeping's tables into a new file by column name.

#include <QList>
#include <QString>
#include <QStringList>

class Verbinding;

struct OpgeslagenKolom {
    QString naam;
    QString type; // as declared; may be empty
};

// The table's columns in their order; empty when the schema has no such table.
QList<OpgeslagenKolom> KolommenVan(const Verbinding &v, const QString &schema, const QString &tabel);
QStringList KolomnamenVan(const Verbinding &v, const QString &schema, const QString &tabel);

// Whether the schema has the table (its name in any case).
bool TabelBestaat(const Verbinding &v, const QString &schema, const QString &tabel);

qint64 AantalRijen(const Verbinding &v, const QString &schema, const QString &tabel);

// Drops the indexes of a table in main and gives the statements that build them
// again: a large copy goes in faster without them, and building them afterwards
// checks the unique keys once.
QStringList IndexenVerwijderen(const Verbinding &v, const QString &tabel);
