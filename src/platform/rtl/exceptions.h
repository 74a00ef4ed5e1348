#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The exception classes of the platform's run-time library. Every exception the
// program raises derives from Exception, whose Message is what the standard
// error box shows.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &msg) : Message(msg), m_utf8(msg.toUtf8()) {}
    ~Exception() override = default;

    const char *what() const noexcept override { return m_utf8.constData(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

    QString Message;

private:
    QByteArray m_utf8;
};

#define LW_EXCEPTION_CLASS(Name, Base)                                                   \
    class Name : public Base                                                             \
    {                                                                                    \
    public:                                                                              \
        using Base::Base;                                                                \
        QString ClassName() const override { return QStringLiteral(#Name); }             \
    }

LW_EXCEPTION_CLASS(EConvertError, Exception);
LW_EXCEPTION_CLASS(EListError, Exception);
LW_EXCEPTION_CLASS(EInvalidCast, Exception);
LW_EXCEPTION_CLASS(EInvalidOperation, Exception);
LW_EXCEPTION_CLASS(EInOutError, Exception);
LW_EXCEPTION_CLASS(EStreamError, Exception);
LW_EXCEPTION_CLASS(EFCreateError, EStreamError);
LW_EXCEPTION_CLASS(EFOpenError, EStreamError);
LW_EXCEPTION_CLASS(EReadError, EStreamError);
LW_EXCEPTION_CLASS(EWriteError, EStreamError);
LW_EXCEPTION_CLASS(EComponentError, Exception);
LW_EXCEPTION_CLASS(EOSError, Exception);
