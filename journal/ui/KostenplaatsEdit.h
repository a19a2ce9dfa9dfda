#pragma once
// The edit of a cost-centre number in a range ("Kostenplaats: 0 t/m 999999"): its
// button and F4 pick a cost centre by number, its second button "N" and F5 by name,
// and a typed letter opens the search by name with that letter. The chosen number
// goes into the edit.

#include "platform/widgets/KnopEdit.h"

#include <functional>
#include <optional>

class KostenplaatsEdit : public KnopEdit {
    Q_OBJECT
public:
    using Kiezer = std::function<std::optional<qint64>(QWidget *ouder, bool opNaam, const QString &zoektekst)>;

    // standaard: the text it starts with ("0" or "999999").
    KostenplaatsEdit(const QString &standaard, QWidget *parent = nullptr);

    // The picker; KostenplaatsKiezen unless replaced (tests).
    Kiezer kiezer;

    void kies(bool opNaam, const QString &zoektekst);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
