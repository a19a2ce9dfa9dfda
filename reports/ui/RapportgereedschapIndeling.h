#pragma once
// The layout the report tools share: a file in a titled group, a start button
// centred below it, the rest of the tab empty.

class KnopEdit;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// A group box titled `titel` holding a caption and a file edit with its picker
// (hint `hint`) filling the line, added to `hoofd`.
KnopEdit *BestandGroepToevoegen(QVBoxLayout *hoofd, QWidget *ouder, const QString &titel, const QString &label, const QString &hint);
// The start button centred on its own line, at least `breedte` wide.
QPushButton *StartKnopToevoegen(QVBoxLayout *hoofd, QWidget *ouder, const QString &tekst, int breedte);
