#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failure of the database layer, carrying the server's message (in French)
// and its error number (0 when the failure is the layer's own).
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_code(code)
    {
    }
    const QString &message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

} // namespace db
