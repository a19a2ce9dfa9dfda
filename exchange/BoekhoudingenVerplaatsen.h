#pragma once
// Moving the bookkeeping files ("*.mdb" but the empty template) and report layouts
// ("*.rtm") of one folder to another: each file is copied (never over an existing
// one, complete on disk before it gets its name) and only then is the source renamed
// to "<name>.oud", so there are never two live copies. The open bookkeeping, a
// bookkeeping another workstation holds open (its lock file) and a file with an
// SQLite journal beside it ("-journal", "-wal") stay where they are: a journal of a
// write running now, or one that holds what the file needs to be whole - the user
// is told to open that bookkeeping once, never to delete or move the journal - or a
// journal with nothing left to play back, which the user is told may be removed.
// Nor is a file written in the target folder beside a journal under its name, which
// SQLite would play into it: told as "Boekhouding Nieuw" tells it for that name.
//
// A folder with "Administratie leeg.mdb", Boek1.mdb and Factuur.rtm moves Boek1.mdb
// and Factuur.rtm, renames the sources Boek1.mdb.oud and Factuur.rtm.oud and ends
// "Verplaatsen is gereed (1/1)".

#include <QString>

class Voortgang;

struct VerplaatsUitkomst {
    int boekhoudingen = 0;
    int layouts = 0;
};

// The folder the dialog proposes as the target: "Bestanden" in the program's data
// folder, made when missing. The program's own folder is not writable here, and the
// data folder itself holds the program's databases, which must never be moved with
// the bookkeepings. Empty when it cannot be made.
QString BoekhoudingenVerplaatsenDoel();

VerplaatsUitkomst BoekhoudingenVerplaatsen(const QString &van, const QString &naar, Voortgang *voortgang = nullptr);
