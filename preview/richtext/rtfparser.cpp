/*
 * Reads RTF tokens, keeps a stack of groups and hands each token to the destination of the
 * innermost group. A group starts as a copy of its parent, so formatting set inside it vanishes
 * when it closes, while the destination object is shared until a control word starts a new one.
 * Text is gathered first as raw bytes with their code page, then as decoded characters, and is
 * flushed before anything that could change its style or destination. Document content leaves
 * through the sink, and the parser tells it when a table begins or ends.
 */
#include "rtfparser.h"

#include "rtfdestination.h"
#include "rtfsink.h"

#include <QImage>
#include <QSet>
#include <QSizeF>

namespace {

// Destinations whose content is not part of the shown text.
const QSet<QByteArray> &skippedDestinations()
{
    // These are skipped even without a preceding \*. An unlisted word is skipped as a destination
    // only when it is starred; otherwise it is treated as an ordinary control word.
    static const QSet<QByteArray> words = {
        "aftncn",
        "aftnsep",
        "aftnsepc",
        "annotation",
        "atnauthor",
        "atndate",
        "atnicn",
        "atnid",
        "atnparent",
        "atnref",
        "atntime",
        "atrfend",
        "atrfstart",
        "author",
        "bkmkend",
        "bkmkstart",
        "buptim",
        "category",
        "colorschememapping",
        "comment",
        "company",
        "creatim",
        "datafield",
        "datastore",
        "defchp",
        "defpap",
        "do",
        "doccomm",
        "docvar",
        "falt",
        "fchars",
        "ffdeftext",
        "ffentrymcr",
        "ffexitmcr",
        "ffformat",
        "ffhelptext",
        "ffl",
        "ffname",
        "ffstattext",
        "file",
        "filetbl",
        "fldinst",
        "footer",
        "footerf",
        "footerl",
        "footerr",
        "footnote",
        "formfield",
        "ftncn",
        "ftnsep",
        "ftnsepc",
        "generator",
        "header",
        "headerf",
        "headerl",
        "headerr",
        "hlinkbase",
        "info",
        "keycode",
        "keywords",
        "latentstyles",
        "lchars",
        "levelnumbers",
        "leveltext",
        "lfolevel",
        "list",
        "listlevel",
        "listname",
        "listoverride",
        "listoverridetable",
        "listpicture",
        "liststylename",
        "listtable",
        "manager",
        "mmathPr",
        "nesttableprops",
        "nextfile",
        "nonesttables",
        "nonshppict",
        "objalias",
        "objclass",
        "objdata",
        "object",
        "objname",
        "objsect",
        "objtime",
        "oldcprops",
        "oldpprops",
        "oldsprops",
        "oldtprops",
        "operator",
        "panose",
        "password",
        "pgdsctbl",
        "pn",
        "pnseclvl",
        "pntxta",
        "pntxtb",
        "printim",
        "private",
        "propname",
        "protend",
        "protstart",
        "protusertbl",
        "pxe",
        "revtbl",
        "revtim",
        "rsidtbl",
        "rxe",
        "shpinst",
        "stylesheet",
        "subject",
        "tc",
        "template",
        "themedata",
        "title",
        "txe",
        "ud",
        "upr",
        "userprops",
        "wgrffmtfilter",
        "windowcaption",
        "writereservation",
        "writereservhash",
        "xe",
        "xform",
        "xmlattrname",
        "xmlattrvalue",
        "xmlclose",
        "xmlname",
        "xmlnstbl",
        "xmlopen",
    };
    return words;
}

// Destinations read as ordinary document text (lists written as text,
// field results, the picture of a shape).
const QSet<QByteArray> &textDestinations()
{
    // startDestination() looks here before it considers the star, so the content of {\*\shppict
    // ...} is read although \* would otherwise cause it to be skipped.
    static const QSet<QByteArray> words = {
        "field", "fldrslt", "listtext", "pntext", "result", "shppict", "shprslt",
    };
    return words;
}

} // namespace

RtfParser::RtfParser(RtfSink *sink)
    : m_sink(sink)
{
}

RtfParser::~RtfParser() = default;

// Reads until the outer group closes or the data ends. m_done, the fonts and the colours are not
// reset here, so one parser object serves one document.
void RtfParser::parse(const QByteArray &data)
{
    RtfTokenizer tokenizer(data);
    while (!m_done) {
        const RtfToken token = tokenizer.next();
        if (token.type == RtfToken::EndOfInput)
            break;
        if (m_groups.empty() && token.type != RtfToken::OpenGroup)
            continue; // nothing before the outer group
        switch (token.type) {
        case RtfToken::OpenGroup: openGroup(); break;
        case RtfToken::CloseGroup: closeGroup(); break;
        case RtfToken::ControlWord: controlWord(token); break;
        case RtfToken::ControlSymbol: controlSymbol(token); break;
        case RtfToken::Text: text(token); break;
        case RtfToken::Binary:
            flushText();
            if (m_skip > 0) {
                --m_skip;
            } else if (!m_groups.back().destination->ignoresContent()) {
                m_groups.back().destination->binary(token.data);
            }
            break;
        case RtfToken::EndOfInput: break;
        }
    }
    // Truncated data: close what is still open.
    while (!m_done && !m_groups.empty()) {
        // Groups beyond the depth limit have no entry on the stack; forgetting them makes each
        // call close a real group, so finish() runs for each destination still open.
        m_ignoredDepth = 0;
        closeGroup();
    }
}

RtfCharFormat &RtfParser::charFormat()
{
    return m_groups.back().chars;
}

RtfParagraphFormat &RtfParser::paragraphFormat()
{
    return m_groups.back().paragraph;
}

// Looks up the innermost group's indexes in the font and colour tables at the time of the call. An
// index outside its table leaves the family or colour unset.
RtfTextStyle RtfParser::textStyle() const
{
    const RtfCharFormat &chars = m_groups.back().chars;
    RtfTextStyle style;
    // A font number of -1 means none was chosen, so the default font applies.
    const auto font = m_fonts.constFind(chars.font >= 0 ? chars.font : m_defaultFont);
    if (font != m_fonts.constEnd())
        style.fontFamily = font->name;
    style.pointSize = chars.halfPoints / 2.0;
    style.bold = chars.bold;
    style.italic = chars.italic;
    style.underline = chars.underline;
    style.strike = chars.strike;
    // Foreground 0 is looked up like any other entry, while background 0 means no background.
    if (chars.foreground >= 0 && chars.foreground < m_colors.size())
        style.foreground = m_colors.at(chars.foreground);
    if (chars.background > 0 && chars.background < m_colors.size())
        style.background = m_colors.at(chars.background);
    style.verticalAlignment = chars.verticalAlignment;
    return style;
}

void RtfParser::resetCharFormat()
{
    m_groups.back().chars = RtfCharFormat();
}

void RtfParser::setDocumentCodePage(int codePage)
{
    // An unknown code page leaves the previous one in force.
    if (RtfCodePage::isKnown(codePage))
        m_documentCodePage = codePage;
}

void RtfParser::setGroupCodePage(int codePage)
{
    // Groups opened inside this one inherit the value by copy, and it is gone when the group
    // closes.
    m_groups.back().codePage = codePage;
}

void RtfParser::appendColor(const QColor &color)
{
    m_colors.append(color);
}

void RtfParser::resetRowDefinition()
{
    m_row = RtfTableRow();
    m_cellBackground = 0;
}

void RtfParser::appendCellEdge(int twips)
{
    // A row of a few thousand cells is already absurd.
    if (m_row.cellEdges.size() < 4096) {
        // Edges and backgrounds are appended together so that both lists keep one entry per cell.
        // The colour index is resolved now, so a colour table read later does not affect it.
        m_row.cellEdges.append(twips);
        m_row.cellBackgrounds.append(
            m_cellBackground > 0 && m_cellBackground < m_colors.size() ? m_colors.at(m_cellBackground) : QColor());
    }
    // A background applies to one cell, the one whose edge follows it.
    m_cellBackground = 0;
}

// Compares the paragraph's table flag with the table state of the sink and opens or closes a table
// to match. It must run before content is sent, or the content would land on the wrong side of the
// boundary.
void RtfParser::prepareContent()
{
    const bool wanted = m_groups.back().paragraph.inTable;
    if (wanted && !m_inTable) {
        m_sink->beginTable(m_row);
        m_inTable = true;
    } else if (!wanted && m_inTable) {
        m_sink->endTable();
        m_inTable = false;
    }
}

void RtfParser::endCell()
{
    // A cell mark opens a table even if no content came before it and the paragraph is not flagged
    // as being in one.
    if (!m_inTable) {
        m_sink->beginTable(m_row);
        m_inTable = true;
    }
    m_sink->endCell(paragraphFormat(), textStyle());
}

void RtfParser::endRow()
{
    if (m_inTable)
        m_sink->endRow(m_row);
}

void RtfParser::appendImage(const QImage &image, const QSizeF &size)
{
    prepareContent();
    m_sink->appendImage(image, size, textStyle());
}

void RtfParser::openGroup()
{
    flushText();
    m_skip = 0;
    if (m_groups.empty()) {
        Group root;
        root.destination = std::make_shared<RtfTextDestination>(*this);
        root.ownsDestination = true;
        m_groups.push_back(root);
        return;
    }
    // Deeper groups are only counted, which bounds the stack. Their content is handled as part of
    // the deepest group that was kept.
    if (int(m_groups.size()) >= MaxDepth) {
        ++m_ignoredDepth;
        return;
    }
    Group group = m_groups.back();
    group.ownsDestination = false;
    group.starred = false;
    m_groups.push_back(std::move(group));
}

void RtfParser::closeGroup()
{
    flushText();
    m_skip = 0;
    // Uncounted groups are the innermost ones, so closing marks use up this count before a group
    // is taken off the stack.
    if (m_ignoredDepth > 0) {
        --m_ignoredDepth;
        return;
    }
    if (m_groups.empty())
        return;
    // finish() runs while the group is still on the stack, so the destination can still use its
    // formats.
    if (m_groups.back().ownsDestination)
        m_groups.back().destination->finish();
    m_groups.pop_back();
    if (m_groups.empty())
        m_done = true; // the outer group is closed: the rest is not RTF
}

// Returns true when the word started a destination and is thereby used up; false passes it on to
// the current destination as a plain control word.
bool RtfParser::startDestination(const QByteArray &word, bool starred)
{
    if (m_groups.size() < 2)
        return false; // the outer group stays the document text
    Group &group = m_groups.back();
    std::shared_ptr<RtfDestination> destination;
    if (word == "fonttbl")
        destination = std::make_shared<RtfFontTableDestination>(*this);
    else if (word == "colortbl")
        destination = std::make_shared<RtfColorTableDestination>(*this);
    else if (word == "pict")
        destination = std::make_shared<RtfPictureDestination>(*this);
    else if (textDestinations().contains(word))
        return false;
    else if (starred || skippedDestinations().contains(word))
        destination = std::make_shared<RtfSkipDestination>(*this);
    else
        return false;
    // Replaces the pointer in this group alone; the parent keeps its own, so the earlier
    // destination is back in effect when this group closes.
    group.destination = std::move(destination);
    group.ownsDestination = true;
    return true;
}

void RtfParser::controlWord(const RtfToken &token)
{
    Group &group = m_groups.back();
    if (group.destination->ignoresContent())
        return;
    // A control word counts as one skipped character, as a symbol or a single text byte does.
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    if (token.name == "u" && token.hasParameter && !takesBytes()) {
        flushBytes();
        int code = token.parameter;
        if (code < 0)
            code += 65536;
        // Symbol fonts are written with their glyph numbers in the
        // private use area U+F020..U+F0FF.
        if (code >= 0xf020 && code <= 0xf0ff && currentCodePage() == RtfCodePage::Symbol)
            m_pendingText.append(RtfCodePage::symbolChar(currentFontName(), uchar(code & 0xff)));
        else if (code >= 0 && code <= 0xffff)
            m_pendingText.append(QChar(char16_t(code)));
        m_skip = group.unicodeSkip;
        return;
    }
    if (token.name == "uc") {
        group.unicodeSkip = token.hasParameter ? qMax(0, token.parameter) : 1;
        return;
    }
    // Text takes its style when it is flushed, so this must come before the word changes a
    // property.
    flushText();
    const bool starred = group.starred;
    // The star applies to the next control word alone.
    group.starred = false;
    if (startDestination(token.name, starred))
        return;
    group.destination->controlWord(token.name, token.hasParameter, token.parameter);
}

void RtfParser::controlSymbol(const RtfToken &token)
{
    Group &group = m_groups.back();
    if (group.destination->ignoresContent())
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    const char symbol = token.name.isEmpty() ? 0 : token.name.at(0);
    if (symbol == '*') {
        group.starred = true;
        return;
    }
    if (symbol == '\'') {
        if (!token.hasParameter)
            return;
        if (takesBytes()) {
            return; // a picture has no use for escaped bytes
        }
        // Bytes are collected rather than decoded one by one, because a double-byte character may
        // be written as two escapes.
        appendBytes(QByteArray(1, char(token.parameter)));
        return;
    }
    flushText();
    group.destination->controlSymbol(symbol);
}

void RtfParser::text(const RtfToken &token)
{
    Group &group = m_groups.back();
    if (group.destination->ignoresContent())
        return;
    QByteArray data = token.data;
    // The skip may end inside a token or run past it: with 1 left, "?abc" becomes "abc"; with 3
    // left, "ab" is dropped and 1 remains.
    if (m_skip > 0) {
        const qsizetype dropped = qMin<qsizetype>(m_skip, data.size());
        data.remove(0, dropped);
        m_skip -= int(dropped);
    }
    if (data.isEmpty())
        return;
    if (takesBytes()) {
        group.destination->bytes(data);
        return;
    }
    appendBytes(data);
}

void RtfParser::appendBytes(const QByteArray &bytes)
{
    const int codePage = currentCodePage();
    const QString fontName = codePage == RtfCodePage::Symbol ? currentFontName() : QString();
    // Bytes are decoded as one run while the code page stays the same. The font name matters only
    // for symbol fonts, whose characters depend on it, so it is left empty for the others.
    if (!m_pendingBytes.isEmpty() && (codePage != m_pendingCodePage || fontName != m_pendingFontName))
        flushBytes();
    m_pendingCodePage = codePage;
    m_pendingFontName = fontName;
    m_pendingBytes.append(bytes);
}

QString RtfParser::currentFontName() const
{
    const Group &group = m_groups.back();
    return m_fonts.value(group.chars.font >= 0 ? group.chars.font : m_defaultFont).name;
}

// The group's own code page wins over that of its font, and the document's is the last resort.
int RtfParser::currentCodePage() const
{
    const Group &group = m_groups.back();
    if (group.codePage > 0)
        return group.codePage;
    const auto font = m_fonts.constFind(group.chars.font >= 0 ? group.chars.font : m_defaultFont);
    if (font != m_fonts.constEnd() && font->codePage > 0)
        return font->codePage;
    return m_documentCodePage;
}

bool RtfParser::takesBytes() const
{
    return m_groups.back().destination->takesBytes();
}

void RtfParser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // Uses the code page and font noted when the bytes came in, since the current ones may have
    // changed. Symbol bytes map to characters one at a time.
    if (m_pendingCodePage == RtfCodePage::Symbol) {
        for (const char byte : std::as_const(m_pendingBytes))
            m_pendingText.append(RtfCodePage::symbolChar(m_pendingFontName, uchar(byte)));
    } else {
        m_pendingText.append(m_codec.decode(m_pendingCodePage, m_pendingBytes));
    }
    m_pendingBytes.clear();
}

void RtfParser::flushText()
{
    flushBytes();
    if (m_pendingText.isEmpty() || m_groups.empty())
        return;
    QString text;
    // Emptying the buffer before the destination is called leaves it ready for the next run.
    text.swap(m_pendingText);
    // A lone surrogate (a broken pair) cannot be shown.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // D83D followed by DE00 is a valid pair and is kept, with the index stepping over its
        // second half; either one alone becomes U+FFFD.
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    m_groups.back().destination->text(text);
}
