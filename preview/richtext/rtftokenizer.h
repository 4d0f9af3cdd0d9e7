#pragma once

#include <QByteArray>

struct RtfToken
{
    enum Type {
        EndOfInput,
        OpenGroup,
        CloseGroup,
        ControlWord, // name, optional parameter
        ControlSymbol, // name is the one symbol character; \'hh has the byte as parameter
        Text, // data: text bytes, line breaks removed
        Binary, // data: the bytes of \binN
    };

    Type type = EndOfInput;
    QByteArray name;
    QByteArray data;
    bool hasParameter = false;
    int parameter = 0;
    qsizetype position = 0; // offset of the token in the input
};

// Splits RTF data into tokens. Never reads past the end of the data:
// truncated constructs come out as what was there.
class RtfTokenizer
{
public:
    explicit RtfTokenizer(const QByteArray &data);

    RtfToken next();
    bool atEnd() const { return m_position >= m_data.size(); }

    static constexpr int MaxParameter = 0x7fffffff;

private:
    RtfToken readControl(qsizetype start);
    RtfToken readText(qsizetype start);

    QByteArray m_data;
    qsizetype m_position = 0;
};
