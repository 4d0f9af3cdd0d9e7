#pragma once

#include <QRect>
#include <QString>

class ProfileFile;

// Where the user left the program: the window's place and size, the search
// mode, the word and the page shown. Kept in a section of their own, apart
// from the controls' values, so the walk over the controls never reads or
// writes them (a game may not take that section's name).
struct WindowPlace
{
    // The window's frame position and its client size (the size it has when
    // not maximised); invalid when unknown.
    QRect geometry;
    bool maximized = false;
    int mode = 0;
    QString word;
    int page = 0;
};

namespace windowplace {

// The keys, in the place section.
QString leftKey();
QString topKey();
QString widthKey();
QString heightKey();
QString maximizedKey();
QString modeKey();
QString wordKey();
QString pageKey();

// The stored place; missing or unreadable values give those of a first
// start (no geometry, mode 0, no word, first page). A mode or page outside
// 0..modeCount-1 / 0..pageCount-1 counts as missing.
WindowPlace read(const ProfileFile &file, int modeCount, int pageCount);
// Stores the place; raises ProfileError when the file cannot be written.
void write(ProfileFile &file, const WindowPlace &place);

} // namespace windowplace
