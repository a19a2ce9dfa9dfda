#pragma once
// The program's exceptions. The exception handler decides by klasse() what to
// show and whether the program goes on, so each kind keeps the name it is known by:
// EDAOError for any database engine error, EConvertError for text that does not
// convert, EDBEditError for a value a data-aware edit cannot accept, EAbort for
// the silent abort that cancels a post after its message was shown.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString melding) : m_melding(std::move(melding)), m_utf8(m_melding.toStdString()) {}
    virtual QString klasse() const { return QStringLiteral("Exception"); }
    const QString &melding() const { return m_melding; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_melding;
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

#undef NORVEK_EXCEPTION_CLASS
