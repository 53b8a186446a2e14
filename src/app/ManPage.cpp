/*
 * Builds the manual page as one string, in the order a reader sees it. Fixed prose sits in two raw
 * strings that are already roff, while the option list is generated from the same table that feeds
 * the help text, so the two cannot drift apart. Text from that table passes through an escaping
 * helper first; the fixed strings bypass it and carry their own escapes.
 */
#include "app/ManPage.h"

#include <sstream>

#include "app/Options.h"
#include "app/Version.h"

namespace game {

namespace {

/// `text` safe inside a roff line: backslashes and dashes escaped, a leading dot or quote defused.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A dot or an apostrophe at the start of a line would make roff read it as a request. This
    // runs after the loop, so the backslash of the zero-width \& is not itself escaped.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// Written out unescaped, so a literal dash or backslash added here must be escaped by hand, as in
// d\-pad.
constexpr const char* kDescription = R"(.SH DESCRIPTION
A snake climbs the screen without stopping while you steer it sideways.
Numbered boxes bar the way: pressing against one takes a segment of the body per point, and every point
scores one.
Food grows the snake, stars pay for the rocket, bomb and power skills, and suns and hazards end the run.
A black hole set into a wall warps the snake into a bonus field of stars.
.PP
Steer by dragging with a finger or the mouse, with Left and Right (or A and D), or with a gamepad's stick
or d\-pad.
Space or Enter starts a run, P pauses, Escape goes back one step, F11 toggles fullscreen.
.PP
On exit the game prints one JSON line with the frames run, the seconds taken, the late frames, the score and
the best score.
)";

constexpr const char* kFiles = R"(.SH FILES
.TP
.I $XDG_DATA_HOME/snakeclimb/prefs.sqlite3
The saves: best score, gems, snakes bought and chosen, sound switches.
Without \fBXDG_DATA_HOME\fR the folder is \fI~/.local/share/snakeclimb\fR; \fB\-\-data\-dir\fR names another.
.TP
.I $XDG_DATA_HOME/snakeclimb/settings.json
Deployment settings (ad units, server addresses, how often ads fill and how long they load), read at start when
present; \fB\-\-config\fR names another file.
A bad value or an unknown key is reported in one line and keeps its default.
.TP
.I $XDG_DATA_HOME/snakeclimb/prefs.lock
Held while the game runs; a second game on the same folder keeps its changes for its session only.
.TP
.I $XDG_DATA_HOME/snakeclimb/Images/
Pictures from the maker's servers, one file per address.
.SH ENVIRONMENT
.TP
.B XDG_DATA_HOME
Where the data folder lives.
.TP
.BR SDL_VIDEODRIVER ", " SDL_AUDIODRIVER
Which window and sound system SDL uses.
.SH EXIT STATUS
.TP
.B 0
The game ran and quit normally.
.TP
.B 1
No display could be opened, or an output file could not be written.
.TP
.B 2
A bad option or value, an input script that cannot be read, or an output file that cannot be used.
)";

}  // namespace

std::string ManPage() {
    std::ostringstream out;
    out << ".TH SNAKECLIMB 6 \"" << kReleaseDate << "\" \"snakeclimb " << kVersion << "\" \"Games\"\n"
        << ".SH NAME\nsnakeclimb \\- steer a climbing snake through walls of numbered boxes\n"
        << ".SH SYNOPSIS\n.B snakeclimb\n.RI [ options ]\n" << kDescription << ".SH OPTIONS\n";
    for (const Options::Help& row : Options::Table()) {
        // .BI alternates bold and italic and joins its arguments without a gap, so the space
        // between name and value is put inside the quotes: "\-\-frames " N.
        if (row.value.empty())
            out << ".TP\n.B " << Roff(row.name) << '\n';
        else
            out << ".TP\n.BI \"" << Roff(row.name) << " \" " << Roff(row.value) << '\n';
        out << Roff(row.text) << '\n';
    }
    // .PP ends the indentation of the last .TP entry, so this sentence applies to the whole list.
    out << ".PP\nA value may also follow its option after an equals sign: \\fB\\-\\-frames=600\\fR.\n" << kFiles;
    return out.str();
}

}  // namespace game
