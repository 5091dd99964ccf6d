#pragma once

// Running the real program in a tmux pane, and reading what it left.

#include <fstream>
#include <sstream>
#include <string>

#include "tmux_pane.h"

namespace velto::e2e {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Runs velto in the pane on `home`, noting the terminal modes before and after
// and the exit status, which the script prints as "status=N".
inline std::string veltoScript(const TempHome& home) {
    const std::string dir = shellQuote(home.path().string());
    return "cd " + dir + " && stty -g > before && HOME=" + dir + " sh -c 'echo $$ > pid; exec " +
           VELTO_BINARY + "'; code=$?; stty -g > after; echo status=$code";
}

// Runs `command` (shell code naming velto as "$VELTO") in the pane on `home`, then
// prints "status=N" with its exit status.
inline std::string script(const TempHome& home, const std::string& command) {
    const std::string dir = shellQuote(home.path().string());
    return "cd " + dir + " && export HOME=" + dir + " VELTO=" + VELTO_BINARY + " && " + command +
           "; echo status=$?";
}

inline bool hasLine(const std::string& screen, const std::string& line) {
    std::istringstream lines(screen);
    for (std::string l; std::getline(lines, l);) {
        if (l == line)
            return true;
    }
    return false;
}

inline const std::string menuTitle = "Your Velto Commands";

// Whether a plain capture shows a whole frame of `width` by `height` cells: as many
// rows, the last one the frame's bottom edge. Rows are drawn top to bottom, so the
// frame under it is complete.
inline auto frameDrawn(int width, int height) {
    return [=](const std::string& screen) {
        std::istringstream lines(screen);
        std::string line, last;
        int rows = 0;
        while (std::getline(lines, line)) {
            if (!line.empty())
                last = line, ++rows;
        }
        return rows == height && last.starts_with("╚") && last.ends_with("╝") &&
               last.size() == 2 * 3 + static_cast<std::size_t>(width - 2) * 3;
    };
}

} // namespace velto::e2e
