/*
 * Cuts the input into tokens with one position that only moves forward. next() looks at a single
 * byte and returns a brace itself or passes on to readControl() or readText(), which leave
 * m_position just behind what they consumed. The caller repeats next() until it gets EndOfInput.
 */
#include "rtftokenizer.h"

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(const QByteArray &data)
    : m_data(data)
{
}

RtfToken RtfTokenizer::next()
{
    RtfToken token;
    // Line breaks between tokens carry no meaning.
    while (m_position < m_data.size() && (m_data[m_position] == '\r' || m_data[m_position] == '\n'))
        ++m_position;
    token.position = m_position;
    // A fresh token has type EndOfInput, so further calls at the end keep returning that.
    if (m_position >= m_data.size())
        return token;

    const char c = m_data[m_position];
    if (c == '{') {
        ++m_position;
        token.type = RtfToken::OpenGroup;
        return token;
    }
    if (c == '}') {
        ++m_position;
        token.type = RtfToken::CloseGroup;
        return token;
    }
    if (c == '\\')
        return readControl(m_position);
    return readText(m_position);
}

RtfToken RtfTokenizer::readControl(qsizetype start)
{
    RtfToken token;
    token.position = start;
    m_position = start + 1;
    if (m_position >= m_data.size())
        return token; // a lone backslash at the end: nothing

    const char c = m_data[m_position];
    if (!isLetter(c)) {
        ++m_position;
        if (c == '\r' || c == '\n') {
            // A backslash before a line break is a paragraph mark.
            token.type = RtfToken::ControlWord;
            token.name = "par";
            return token;
        }
        token.type = RtfToken::ControlSymbol;
        token.name = QByteArray(1, c);
        if (c == '\'') {
            // "\'e9" gives 14 * 16 + 9 = 233. In "\'4}" the loop stops at the brace: hasParameter
            // stays false, parameter is 4, and the brace is left for the next token.
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_position < m_data.size()) {
                const int v = hexValue(m_data[m_position]);
                if (v < 0)
                    break;
                value = value * 16 + v;
                ++digits;
                ++m_position;
            }
            token.hasParameter = digits == 2;
            token.parameter = value;
        }
        return token;
    }

    token.type = RtfToken::ControlWord;
    const qsizetype nameStart = m_position;
    while (m_position < m_data.size() && isLetter(m_data[m_position]))
        ++m_position;
    token.name = m_data.mid(nameStart, m_position - nameStart);

    bool negative = false;
    // A minus sign belongs to the word only when a digit follows: "\li-360" has the parameter
    // -360, but in "\b-x" the "-x" is left as text.
    if (m_position + 1 < m_data.size() && m_data[m_position] == '-' && isDigit(m_data[m_position + 1])) {
        negative = true;
        ++m_position;
    }
    if (m_position < m_data.size() && isDigit(m_data[m_position])) {
        qint64 value = 0;
        while (m_position < m_data.size() && isDigit(m_data[m_position])) {
            // Testing before the multiplication keeps the value far inside 64 bits. Once it is too
            // large, the remaining digits are still consumed, so they do not show up as text, and
            // the value is clamped below.
            if (value <= MaxParameter)
                value = value * 10 + (m_data[m_position] - '0');
            ++m_position;
        }
        if (value > MaxParameter)
            value = MaxParameter;
        token.hasParameter = true;
        token.parameter = int(negative ? -value : value);
    }
    // One space ends a control word and is part of it; a second space is text. For \bin this must
    // happen before the data is cut out, or the space would count as its first byte.
    if (m_position < m_data.size() && m_data[m_position] == ' ')
        ++m_position;

    if (token.name == "bin") {
        qsizetype length = token.hasParameter && token.parameter > 0 ? token.parameter : 0;
        // A length beyond the input is cut to what is left. The bytes are taken unread, so braces
        // and backslashes among them do not become tokens.
        length = qMin(length, m_data.size() - m_position);
        token.type = RtfToken::Binary;
        token.data = m_data.mid(m_position, length);
        m_position += length;
    }
    return token;
}

RtfToken RtfTokenizer::readText(qsizetype start)
{
    RtfToken token;
    token.type = RtfToken::Text;
    token.position = start;
    qsizetype end = start;
    while (end < m_data.size()) {
        const char c = m_data[end];
        if (c == '\\' || c == '{' || c == '}')
            break;
        ++end;
    }
    token.data.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) {
        const char c = m_data[i];
        // A run of NUL bytes gives a Text token with empty data. The position still advances,
        // because next() calls this only on a byte that belongs to text.
        if (c != '\r' && c != '\n' && c != '\0')
            token.data.append(c);
    }
    m_position = end;
    return token;
}
