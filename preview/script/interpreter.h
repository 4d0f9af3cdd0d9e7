#pragma once

#include "drawstate.h"
#include "pagesetupvalues.h"

#include <QRectF>
#include <QStringList>

class PageStore;

// What the interpreter asks of the window it runs for.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    virtual void showWait() { }
    virtual void showProgress() { }
    virtual void setProgressMax(int) { }
    virtual void setProgress(int) { }
    virtual void hideWait() { }
    // The RTF and RTFEXT commands, for a file that exists.
    virtual void renderRtfCommand(const QString &) { }
    virtual void renderRtfExtCommand(const QString &, const QRectF &) { }
};

// The drawing-script interpreter of one preview window. A script line is a
// command word and pipe-separated fields; a failing command ends quietly,
// keeping the effects it already made.
class ScriptInterpreter
{
public:
    ScriptInterpreter(PageStore &store, PageSetupValues &setup, ScriptHost *host = nullptr);

    // Runs one line; a carriage return inside it belongs to a field.
    void RunScriptLine(const QString &line);
    // Runs a multi-line script inside an edit of the current page (or on the
    // open document, or joining an edit that is already open).
    void RunScript(const QString &text);
    // Runs every overlay line on the page being ended.
    void RunOverlayLines();

    static DrawState initialDrawState();

    QStringList FScriptLines; // lines of the latest run (each run reads its own copy)
    QStringList FArgs; // fields of the latest line
    DrawState FDrawState;
    bool FKeepEdit = false;
    QStringList FOverlayLines;

private:
    void execute(const QStringList &args);

    PageStore &m_store;
    PageSetupValues &m_setup;
    ScriptHost *m_host;
    ScriptHost m_nullHost;
};
