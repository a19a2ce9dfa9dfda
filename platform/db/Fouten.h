#pragma once
// The program's exceptions. The exception handler decides by klasse() what to
// show and whether the program goes on, so each kind keeps the name it is known by:
// EDAOError for any database engine error, EConvertError for text that does not
// convert, EDBEditError for a value a data-aware edit cannot accept, EAbort for
// the silent abort that cancels a post after its message was shown (or a run the user
// stopped), EInvalidOperation for a programming error, which ends the program.
//
// melding() is what the user reads, in Dutch. An exception made from a translated
// failure (platform/meldingen/Foutvertaling.h) also keeps the engine's own text in
// bron(), for the log only: logtekst() holds both.

#include "platform/meldingen/Foutvertaling.h"

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString melding, QString bron = {})
        : m_melding(std::move(melding)), m_bron(std::move(bron)), m_utf8(m_melding.toStdString())
    {
    }
    explicit Exception(const Foutvertaling &fout) : Exception(fout.tekst, fout.bron) { m_oorzaak = fout.oorzaak; }
    virtual QString klasse() const { return QStringLiteral("Exception"); }
    const QString &melding() const { return m_melding; }
    const QString &bron() const { return m_bron; }
    // Onbekend unless the exception was made from a translated failure.
    Foutsoort oorzaak() const { return m_oorzaak; }
    // The message with the engine's text after it: what the action log keeps.
    QString logtekst() const { return m_bron.isEmpty() ? m_melding : m_melding + QStringLiteral(" [") + m_bron + u']'; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_melding;
    QString m_bron;
    Foutsoort m_oorzaak = Foutsoort::Onbekend;
    std::string m_utf8;
};

#define NORVEK_EXCEPTION_CLASS(Name, Base)                                  \
    class Name : public Base {                                              \
    public:                                                                 \
        using Base::Base;                                                   \
        QString klasse() const override { return QStringLiteral(#Name); }   \
    };

NORVEK_EXCEPTION_CLASS(EDAOError, Exception)
NORVEK_EXCEPTION_CLASS(EConvertError, Exception)
NORVEK_EXCEPTION_CLASS(EDBEditError, Exception)
NORVEK_EXCEPTION_CLASS(EAbort, Exception)
NORVEK_EXCEPTION_CLASS(EInOutError, Exception)
// The program used something in a way it never may (a connection while the window
// waits inside a statement of it).
NORVEK_EXCEPTION_CLASS(EInvalidOperation, Exception)

#undef NORVEK_EXCEPTION_CLASS
