#pragma once
// The five document items of every screen that shows rows with a Documentnummer
// (journal entry, open items, mutation views): add a new document to the current
// row, link an existing one, view it, change its file, or remove the link (the
// document and its file stay, so the number can be linked again). Adding, linking,
// changing and removing need rights position 1; the items follow the current row.
//
// On a table the menu edits and posts the row itself:
//   auto *menu = new DocumentMenu(&StandJet().TableAGrbM, this);
//   menu->KoppelAanView(grid);            // context menu of the grid
// A screen whose rows are not a table passes how a number is stored in the
// current row (0 removes the link):
//   new DocumentMenu(&query, [&](qint64 n) { return zetDocument(query, n); }, this);

#include <QObject>
#include <QString>
#include <functional>

class Dataset;
class QAbstractItemView;
class QAction;
class QMenu;
class QWidget;
class Tabel;

class DocumentMenu : public QObject {
    Q_OBJECT
public:
    // Stores the number in the current row; answers whether it was stored.
    using Schrijver = std::function<bool(qint64 documentnummer)>;

    DocumentMenu(Tabel *tabel, QWidget *ouder, const QString &veld = QStringLiteral("Documentnummer"));
    DocumentMenu(Dataset *dataset, Schrijver schrijf, QWidget *ouder,
                 const QString &veld = QStringLiteral("Documentnummer"));

    QMenu *menu() const { return m_menu; }
    // When set, a row for which it answers false offers only "Document inzien" (a
    // list row with no stored record behind it, such as an opening row).
    std::function<bool()> RijKanKoppelen;
    QAction *ActieToevoegen = nullptr; // "Document toevoegen"
    QAction *ActieKoppelen = nullptr;  // "Document koppelen"
    QAction *ActieInzien = nullptr;    // "Document inzien"
    QAction *ActieWijzigen = nullptr;  // "Document wijzigen"
    QAction *ActieVerwijderen = nullptr; // "Document verwijderen"

    // Enables the items for the current row; runs whenever the row changes and
    // before the menu shows.
    void KnoppenInstellen();
    // Shows the menu as the view's context menu.
    void KoppelAanView(QAbstractItemView *view);

    // The document of the current row; 0 when it has none or there is no row.
    qint64 HuidigDocument() const;

    void DocumentToevoegen();
    void DocumentKoppelen();
    void DocumentInzien();
    void DocumentWijzigen();
    void DocumentVerwijderen();

private:
    void maakMenu();
    bool heeftRij() const;
    bool schrijf(qint64 nummer);

    Dataset *m_dataset;
    Schrijver m_schrijf;
    QString m_veld;
    QWidget *m_ouder;
    QMenu *m_menu = nullptr;
};
