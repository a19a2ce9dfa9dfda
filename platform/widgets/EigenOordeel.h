#pragma once
// The check of a standalone field that judges its own text (a number edit, a whole-number
// spin box bound to nothing): a text it refuses is told with the field's message, and
// the field takes the focus back with its text selected, to correct. A leave by Tab,
// Backtab, a click or a shortcut is told once the focus change is complete - a box in the
// middle of it would swallow the click that moved the focus - unless whoever took the
// user back to the field in the meantime told it already.

#include <QString>
#include <functional>

class QWidget;

class EigenOordeel {
public:
    EigenOordeel(QWidget *veld, std::function<bool()> geldig, std::function<QString()> melding,
                 std::function<void()> selecteren);

    // Tells a refused text; true when the field's text is taken.
    bool controleer();
    // The field lost the focus for `reden`: a leave with a refused text is told.
    void verlaten(int reden);
    // A refused text is told once the focus change under way is complete (the field's
    // editing finished, for whatever reason).
    void laterMelden();

private:
    void naVerlaten();

    QWidget *m_veld;
    std::function<bool()> m_geldig;
    std::function<QString()> m_melding;
    std::function<void()> m_selecteren;
    bool m_melden = false; // a leave waits to be told
};
