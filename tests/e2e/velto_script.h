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

inline bool hasLine(const std::string& screen, const std::string& line) {
    std::istringstream lines(screen);
    for (std::string l; std::getline(lines, l);) {
        if (l == line)
            return true;
    }
    return false;
}

inline const std::string menuTitle = "Your Velto Commands";

} // namespace velto::e2e
