/*
 * Runs scripts whose lines hold fields separated by "|", the first field being the command.
 * RunScript() makes sure a page edit is open and feeds the lines to RunScriptLine(), which lends
 * the drawing state to the surface, lets execute() carry out the command and takes the state back.
 * Fonts, pens and brushes set by one line therefore hold for the next, and a failing line does not
 * stop the script. Overlay lines go through RunScriptLine() too, possibly while another line is
 * still running.
 */
#include "interpreter.h"

#include "conversions.h"
#include "pagestore.h"
#include "textutils.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>

ScriptInterpreter::ScriptInterpreter(PageStore &store, PageSetupValues &setup, ScriptHost *host)
    : FDrawState(initialDrawState())
    , m_store(store)
    , m_setup(setup)
    , m_host(host ? host : &m_nullHost)
{
}

DrawState ScriptInterpreter::initialDrawState()
{
    DrawState s;
    s.font.name = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    s.font.size = 8;
    s.font.color = ColorFromValue(0xFF000008u); // clWindowText
    return s;
}

void ScriptInterpreter::RunScriptLine(const QString &line)
{
    // The fields belong to this line: a line run meanwhile (an overlay line
    // at a page end this line causes) has its own.
    QStringList args;
    TextUtils::SplitByChars(line, args, true, TextUtils::CharSet{u'|'});
    FArgs = args;
    // FDrawState keeps the state between lines; commands change the copy on the surface, not this
    // member.
    m_store.surface().state = FDrawState;
    try {
        execute(args);
    } catch (...) {
        // A failing command ends here; what it already did stays.
    }
    // This also runs after an error, so state changed before the failing field is kept. The
    // surface is asked for again because the command may have made another one current.
    FDrawState = m_store.surface().state;
}

void ScriptInterpreter::RunScript(const QString &text)
{
    QString script = text;
    script.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // After the replacement both "\r\n" and a lone "\r" separate lines, while a lone "\n" stays
    // inside its line.
    const QStringList lines = script.split(u'\r');
    FScriptLines = lines;
    m_host->showWait();
    m_host->showProgress();
    m_host->setProgressMax(int(lines.size()));
    // Each run decides for itself whether it opened the edit, so a nested
    // run joining the edit cannot make the outer run leave it open.
    const bool keepEdit = m_store.state() == PageStore::Editing;
    FKeepEdit = keepEdit;
    if (!keepEdit)
        m_store.beginPageEdit(m_store.currentPageNo());
    for (int i = 0; i < lines.size(); ++i) {
        // Progress counts from 1, so the last line reaches the maximum set above.
        m_host->setProgress(i + 1);
        RunScriptLine(lines.at(i));
    }
    // Errors inside a command do not leave RunScriptLine(), so the edit is closed and the wait
    // display hidden after a failing line too.
    if (!keepEdit)
        m_store.endPageEdit(false);
    m_host->hideWait();
}

void ScriptInterpreter::RunOverlayLines()
{
    // The loop runs over its own copy, so it stays valid if FOverlayLines changes while a line is
    // running.
    const QStringList lines = FOverlayLines;
    for (const QString &line : lines)
        RunScriptLine(line);
}

// Command names must match exactly, in upper case. An unknown command does nothing and surplus
// fields are ignored, but a missing or malformed field throws and ends the command where it is
// read, so the order of reading decides what has already taken effect.
void ScriptInterpreter::execute(const QStringList &args)
{
    if (args.isEmpty())
        return;
    const auto field = [&args](int i) -> const QString & {
        if (i >= args.size())
            throw ScriptError{};
        return args.at(i);
    };
    const auto intField = [&field](int i) { return StrToIntField(field(i)); };
    const auto boolField = [&field](int i) { return StrToBoolField(field(i)); };
    const auto readBitmap = [](const QString &file) {
        QImage image;
        // The format is fixed, so a file of another image type fails to load and ends the command.
        if (!image.load(file, "BMP"))
            throw ScriptError{};
        return image;
    };
    // A folder counts as a missing file.
    const auto isFile = [](const QString &file) { return QFileInfo(file).isFile(); };
    const QString &cmd = args.first();
    Surface &surface = m_store.surface();

    if (cmd == u"BEGINDOC") {
        m_store.startDocument();
        // The surface is fetched anew because starting a document may replace the one referred to
        // above. RunScriptLine() then carries the clear brush over to the following lines.
        m_store.surface().state.brush.style = bsClear;
    } else if (cmd == u"ENDDOC") {
        m_store.endDocument();
    } else if (cmd == u"PAGENEW") {
        m_store.startNewPage();
    } else if (cmd == u"USEPRINT") {
        m_store.setUsePrinterOptions(boolField(1));
    } else if (cmd == u"METRIC") {
        m_store.setUnits(StrToUnits(field(1)));
    } else if (cmd == u"HEIGHT" || cmd == u"WIDTH") {
        // Units and printer option are applied before the size is read: "HEIGHT|x|Pixel|True"
        // still switches to pixels and then stops at "x". The store gets the number in the
        // script's units, m_setup gets it in hundredths of a millimetre.
        const TUnits units = StrToUnits(field(2));
        m_store.setUnits(units);
        m_store.setUsePrinterOptions(boolField(3));
        const int value = intField(1);
        if (cmd == u"HEIGHT") {
            m_store.setPaperHeight(value);
            m_setup.pageHeight = ToHundredthsOfMm(value, units);
        } else {
            m_store.setPaperWidth(value);
            m_setup.pageWidth = ToHundredthsOfMm(value, units);
        }
    } else if (cmd == u"PAGE") {
        // Each margin is stored as soon as it is read, so "PAGE|10|20|x" changes left and right
        // and leaves top and bottom alone.
        m_setup.marginLeft = intField(1);
        m_setup.marginRight = intField(2);
        m_setup.marginTop = intField(3);
        m_setup.marginBottom = intField(4);
    } else if (cmd == u"RTF") {
        if (isFile(field(1)))
            m_host->renderRtfCommand(field(1));
    } else if (cmd == u"RTFEXT") {
        if (isFile(field(1))) {
            // The fields are two corners, not a corner and a size: 100, 50, 300, 200 gives a
            // rectangle 200 wide and 150 high.
            const QRectF rect(QPointF(intField(2), intField(3)), QPointF(intField(4), intField(5)));
            m_host->renderRtfExtCommand(field(1), rect);
        }
    } else if (cmd == u"IMGEXT") {
        if (isFile(field(1))) {
            const QImage image = readBitmap(field(1));
            m_store.drawPicture(intField(2), intField(3), image);
        }
    } else if (cmd == u"IMGEXTEX") {
        // There is no file check as in IMGEXT; a missing file fails in readBitmap(), and again
        // nothing is drawn.
        const QImage image = readBitmap(field(1));
        const QRectF rect(QPointF(intField(2), intField(3)), QPointF(intField(4), intField(5)));
        const bool proportional = boolField(6);
        const bool shrinkOnly = boolField(7);
        const bool center = boolField(8);
        m_store.drawPictureFitted(rect, image, proportional, shrinkOnly, center);
    } else if (cmd == u"LINE") {
        const int x1 = intField(1);
        const int y1 = intField(2);
        // The position moves before the end point is read, so "LINE|10|20|x" draws nothing but has
        // already moved to 10, 20.
        surface.moveTo(x1, y1);
        const int x2 = intField(3);
        const int y2 = intField(4);
        surface.lineTo(x2, y2);
    } else if (cmd == u"ELLIPSE" || cmd == u"RECTANGLE") {
        // Reading into variables first fixes the order, which C++ leaves open for call arguments,
        // and a bad coordinate ends the command before anything is drawn.
        const int x1 = intField(1), y1 = intField(2), x2 = intField(3), y2 = intField(4);
        if (cmd == u"ELLIPSE")
            surface.ellipse(x1, y1, x2, y2);
        else
            surface.rectangle(x1, y1, x2, y2);
    } else if (cmd == u"ROUNDRECT") {
        const int x1 = intField(1), y1 = intField(2), x2 = intField(3), y2 = intField(4);
        const int w = intField(5), h = intField(6);
        surface.roundRect(x1, y1, x2, y2, w, h);
    } else if (cmd == u"TEXTOUT") {
        const QString &text = field(1);
        const int x = intField(2), y = intField(3);
        surface.textOut(x, y, text);
    } else if (cmd == u"TEXTROTATE") {
        const QString &text = field(1);
        const int x = intField(2), y = intField(3), angle = intField(4);
        surface.textRotate(x, y, text, angle);
    } else if (cmd == u"FONTNAME") {
        surface.state.font.name = field(1);
    } else if (cmd == u"FONTCOLOR") {
        surface.state.font.color = StrToColorField(field(1));
    } else if (cmd == u"FONTSIZE") {
        surface.state.font.size = intField(1);
    } else if (cmd == u"FONTSTYLE") {
        // A token switches one attribute and leaves the others, so "+B" followed by "+I" gives
        // bold italic; other tokens change nothing.
        const QString &token = field(1);
        DrawFont &font = surface.state.font;
        if (token == u"+B")
            font.bold = true;
        else if (token == u"-B")
            font.bold = false;
        else if (token == u"+I")
            font.italic = true;
        else if (token == u"-I")
            font.italic = false;
        else if (token == u"+U")
            font.underline = true;
        else if (token == u"-U")
            font.underline = false;
        else if (token == u"+S")
            font.strikeOut = true;
        else if (token == u"-S")
            font.strikeOut = false;
    } else if (cmd == u"PENCOLOR") {
        surface.state.pen.color = StrToColorField(field(1));
    } else if (cmd == u"PENSIZE") {
        surface.state.pen.width = intField(1);
    } else if (cmd == u"PENSTYLE") {
        // An unknown style name gives psClear instead of an error, whereas an unreadable colour or
        // width ends the command and keeps the old value.
        surface.state.pen.style = StrToPenStyle(field(1));
    } else if (cmd == u"PENMODE") {
        surface.state.pen.mode = StrToPenMode(field(1));
    } else if (cmd == u"BRUSHCOLOR") {
        surface.state.brush.color = StrToColorField(field(1));
    } else if (cmd == u"BRUSHSTYLE") {
        surface.state.brush.style = StrToBrushStyle(field(1));
    } else if (cmd == u"PAPERCOLOR") {
        // The three page colours go to the store and are not part of the drawing state that is
        // copied back after each line.
        m_store.setPaperColor(StrToColorField(field(1)));
    } else if (cmd == u"BORDERCOLOR") {
        m_store.setBorderColor(StrToColorField(field(1)));
    } else if (cmd == u"SHADOWCOLOR") {
        m_store.setShadowColor(StrToColorField(field(1)));
    }
}
