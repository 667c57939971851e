#include "sim/text_lines.h"

#include <fstream>

namespace sim {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool ReadTrimmedLines(const std::string& posixPath, std::vector<std::string>* lines) {
    std::ifstream in(posixPath, std::ios::binary);
    if (!in) return false;
    lines->clear();
    std::string line;
    while (std::getline(in, line)) lines->push_back(Trim(line));
    return true;
}

}  // namespace sim
