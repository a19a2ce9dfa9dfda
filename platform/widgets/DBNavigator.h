#pragma once
// Record navigator over a table cursor: first, prior, next, last, insert, delete,
// edit, post, cancel and refresh. Each button acts on the cursor; a failure is
// handed to the exception handler. Buttons follow the cursor's state (post and
// cancel only while editing).

#include <QWidget>
#include <functional>

class Tabel;
class QToolButton;

class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Knop { Eerste, Vorige, Volgende, Laatste, Toevoegen, Verwijderen, Wijzigen, Opslaan, Annuleren, Verversen };

    explicit TDBNavigator(QWidget *parent = nullptr);
    void setTabel(Tabel *tabel);
    Tabel *tabel() const { return m_tabel; }
    void setKnopZichtbaar(Knop knop, bool zichtbaar);
    QToolButton *knop(Knop knop) const { return m_knoppen[knop]; }
    // Asked before a delete; false keeps the row. Default: no question.
    std::function<bool()> bevestigVerwijderen;
    // Asked before a post; false keeps the record in edit, the hook having told why
    // (a typed date that is no date). Default: nothing asked.
    std::function<bool()> voorOpslaan;

public Q_SLOTS:
    void werkKnoppenBij();

private:
    void voerUit(Knop knop);

    Tabel *m_tabel = nullptr;
    QToolButton *m_knoppen[10] = {};
};
