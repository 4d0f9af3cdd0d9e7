#pragma once

#include "pagesetupvalues.h"
#include "pagestore.h"
#include "script/interpreter.h"

#include <QObject>
#include <QTextDocument>

class QPicture;

// Everything of a preview window that needs no widget: its page store, page
// setup values, script interpreter, settings and the two rich texts.
class PreviewDocument : public QObject, public ScriptHost
{
    Q_OBJECT

public:
    explicit PreviewDocument(QObject *parent = nullptr);
    ~PreviewDocument() override;

    PageStore &store() { return m_store; }
    PageSetupValues &pageSetup() { return m_setup; }
    ScriptInterpreter &interpreter() { return m_interpreter; }

    void RunScriptLine(const QString &line) { m_interpreter.RunScriptLine(line); }
    void RunScript(const QString &text) { m_interpreter.RunScript(text); }
    void DrawAdd(const QString &line) { m_interpreter.FOverlayLines.append(line); }
    void DrawClear() { m_interpreter.FOverlayLines.clear(); }
    void SetNbPrint(int copies) { FCopies = copies >= 1 ? copies : 1; }
    void AutoBegin(int flag) { FAutoBegin = quint8(flag & 0xFF); }

    // Rich text into pages inside the margins of the page setup values.
    // While a rich text is being laid out (overlay lines run at its page
    // breaks, and the window's events run meanwhile), another rendering
    // does nothing: it would reload the text under the layout.
    void RenderRichText();
    void RenderRTFStream(const QString &text);
    void RenderRTFFile(const QString &fileName);
    // A control's recorded picture (pixelSize screen pixels) scaled into the
    // sheet less 15 mm margins, lowered by topOffset screen pixels.
    void RenderFormPicture(const QPicture &picture, const QSize &pixelSize, int topOffset);

    // Loads rich text (or plain text when the data is not RTF).
    static void loadRichText(const QByteArray &data, QTextDocument &document);

    QTextDocument &richText() { return m_richEdit1; }
    bool isLayingOutRichText() const { return m_layingOut; }

    int FCopies = 1;
    quint8 FAutoBegin = 1;
    bool FRichTextShown = false;

    // ScriptHost
    void showWait() override { emit waitShown(); }
    void showProgress() override { emit progressShown(); }
    void setProgressMax(int max) override { emit progressMaxChanged(max); }
    void setProgress(int value) override { emit progressChanged(value); }
    void hideWait() override { emit waitHidden(); }
    void renderRtfCommand(const QString &file) override { RenderRTFFile(file); }
    void renderRtfExtCommand(const QString &file, const QRectF &rect) override;

signals:
    void waitShown();
    void progressShown();
    void progressMaxChanged(int max);
    void progressChanged(int value);
    void waitHidden();
    void richTextRendered();
    // Lets the window process pending messages while pages are made.
    void idle();

private:
    PageStore m_store;
    PageSetupValues m_setup;
    ScriptInterpreter m_interpreter;
    QTextDocument m_richEdit1;
    QTextDocument m_reBas;
    bool m_layingOut = false;
};
