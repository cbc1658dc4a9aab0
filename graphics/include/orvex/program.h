// What belongs to the program rather than to the layer: its window's title
// and icon, where its data and fonts are found, and how its window ends.
// Each is set before the program's first mode; a host that cannot show one
// (the headless host, the page) ignores it.
#pragma once

namespace dos {

// The OS window's title. Default: the executable's name.
void setProgramTitle(const char* title);

// The OS window's icon: width x height palette indices (a row after
// another), and the palette's colours as red, green, blue bytes (0 to 255),
// colours of them; the pixels of index transparent (-1: none) are
// see-through. The layer keeps a copy. Default: none (the desktop's own).
void setProgramIcon(const unsigned char* pixels, int width, int height, const unsigned char* palette, int colours,
                    int transparent = -1);

// The program's data folder: an absolute path, or one relative to the
// folder that holds the program's executable (symbolic links resolved), so
// that a moved installation keeps finding it. Default: none.
void setProgramDataFolder(const char* folder);

// The folders _registerfonts tries, in order, for a bare font file name
// (one without a '/'; such a name is opened as given): separated by ':',
// each absolute or relative to the current directory. A file found but
// refused is not looked for further. Default: the current directory, then
// the data folder when one is set.
void setFontSearchPath(const char* folders);

// Whether the OS window of a program that ends by itself stays open on its
// last screen until a key, a click or the close request. Default: no. The
// environment variable ORVEX_HOLD, when set and not empty, decides instead
// (0: no, anything else: yes).
void setHoldLastScreen(bool hold);

// Why the program is ending after a failure, shown in the title of the
// held window ("NAME (ended: REASON; press a key to close)"); null or empty
// for none. May be called at any time before the end.
void setEndReason(const char* reason);

}  // namespace dos
