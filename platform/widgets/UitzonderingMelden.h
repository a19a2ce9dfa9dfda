#pragma once
// How a widget raises an error from inside its own event handling. An exception
// must never unwind through Qt's event delivery, so a widget that has to raise
// one (a date edit left with "31-02-2024") hands it, with itself as the sender,
// to MeldUitzondering. The program installs its exception handler here, which
// decides by the exception's kind and the sender what the user sees; the date
// edit's EConvertError becomes "De ingevoerde datum is niet correct !".
//
// Without an installed handler the message of the exception is shown as an
// error box (ToonFoutmelding), so nothing is ever lost silently.

#include <QObject>
#include <exception>
#include <functional>

using UitzonderingAfhandelaar = std::function<void(QObject *afzender, const std::exception &fout)>;

// Installs the handler and returns the previous one; an empty function restores
// the fallback.
UitzonderingAfhandelaar InstalleerUitzonderingAfhandelaar(UitzonderingAfhandelaar afhandelaar);

// Hands the exception to the installed handler. An EAbort is dropped: it is the
// silent abort that follows a message already shown.
void MeldUitzondering(QObject *afzender, const std::exception &fout);

// Runs f (a slot's body) and hands whatever it throws to MeldUitzondering,
// so no exception escapes into Qt's signal or event delivery. False when f threw.
template <typename F>
bool UitvoerenMetAfhandeling(QObject *afzender, F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception &fout) {
        MeldUitzondering(afzender, fout);
        return false;
    }
}
