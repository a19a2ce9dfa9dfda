#pragma once
// Documents linked to the books. A journal line, ledger mutation, invoice or
// relation mutation names a document by its Documentnummer; table Documenten says
// where that document's file lies. Adding a document copies the file into the
// bookkeeping's documents folder under a name of its own: for client 42 the first
// document "factuur.pdf" becomes ".../Documenten/000042-000001-factuur.pdf", and
// row 1 holds that name, the folder and the date the user gave. Opening a linked
// document hands its file to the desktop's program for the extension, for the
// extensions of ToegestaneExtensies only.
//
// One instance lives with the other data modules: DataDocumenten() in data/DataModules.h.

#include "platform/db/Query.h"
#include "platform/db/Tabel.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>

class TDataDocumenten : public QObject {
    Q_OBJECT
public:
    TDataDocumenten();

    // The editable rows ParVan..ParTm of the change dialog; refuses a number of 0 or less.
    Tabel QueryDocumenten;
    // Every document in number order: the list of the choose dialog.
    Query QueryDocumentenZoeken;
    // Every document in number order, kept open by journal entry to check a typed
    // number; refreshed whenever a document is added.
    Query QueryDocumentenAanwezig;

    // The extensions a document may have, lower case with their dot (".pdf").
    const QStringList ToegestaneExtensies;
    // The number of the document added last; callers clear it before the add dialog
    // and read it afterwards (0: nothing was added).
    qint64 LaatsteDocumentnummer = 0;

    enum class Resultaat {
        Geopend,           // handed to the desktop
        NietGevonden,      // no such document, or its file is not a regular file
        OnbekendeExtensie, // refused with "Het bestand ... heeft een onbekende extensie"
        OngeldigeNaam,     // the stored file name names another folder
        StartMislukt,      // the desktop could not start a program (not reported)
    };

    // Hands an existing file to the desktop; answers whether a program was started.
    // Tests install one that records instead of launching anything.
    using Opener = std::function<bool(const QString &bestand)>;
    Opener InstalleerOpener(Opener opener);
    static bool StandaardOpener(const QString &bestand);

    // Opens QueryDocumenten on the documents ParVan..ParTm (closed first when open).
    void QueryDocumentenOpenen(qint64 parVan, qint64 parTm);

    // Draws the next number (highest + 1; 1 for the first), stores it as a new row
    // and in LaatsteDocumentnummer; 0 when the row could not be written.
    qint64 NieuwDocumentnummer();
    // Stores the file's name and folder (without its trailing '/') and the date in
    // document `nummer`; false when there is no such row.
    bool VulDocument(qint64 nummer, const QString &pad, const QDate &datum);
    // Opens document `nummer`: its file in the documents folder, else in the folder
    // it was linked from. A missing document or file shows nothing.
    Resultaat ToonDocument(qint64 nummer);
    // Opens the file with the desktop's program when its extension is allowed.
    Resultaat StartDocumentBestand(const QString &bestand);
    // The bookkeeping's documents folder, ending in '/': Controlebestand.DirectoryDocumenten
    // (a relative one inside the bookkeeping's folder, MapUitInstelling), else the folder
    // of the open bookkeeping followed by "Documenten/". Empty when the setting names no
    // folder on this computer ("C:\Boekhouding\Documenten") or no bookkeeping is open.
    QString Documentenmap() const;
    // When a folder setting names no folder on this computer, the message that asks
    // the user to set it; empty when the setting is empty or usable.
    static QString DocumentenmapMelding();
    static QString ScanmapMelding();

    // Adds the file as a new document: copies it into the documents folder under
    // its generated name (never over an existing file), fills the row and, with
    // verplaatsen, deletes the source once the copy is complete. Failures are shown
    // and logged. Answers the new number, or 0 when no document was linked.
    qint64 DocumentToevoegen(const QString &bron, const QDate &datum, bool verplaatsen);

    // Whether a document with this number exists (journal entry refuses others).
    bool DocumentAanwezig(qint64 nummer);

    bool ExtensieToegestaan(const QString &bestand) const;
    // A stored name must be a plain file name: no folder separator, not "." or "..".
    static bool BestandsnaamGeldig(const QString &naam);
    // "000042-000001-factuur.pdf"; a long source name is shortened (its extension
    // kept) so the whole fits Documenten.Bestandsnaam.
    static QString DocumentBestandsnaam(qint64 administratienummer, qint64 nummer, const QString &bronnaam);

private:
    bool QueryDocumentenBeforePost(Tabel &t);

    Opener m_opener;
};
