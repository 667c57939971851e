// Scenario files: the host's block format, read into and written from plain records. What a
// vessel's lines mean is the vessels' business (and the host's default parser's); this layer
// only keeps every line and block so that loading then saving changes nothing by itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ScenarioVessel {
    std::string name;
    std::string className;
    std::vector<std::string> lines;  // the block's lines between NAME:CLASS and END, trimmed
    int firstLine = 0;               // line number of NAME:CLASS in the file, for messages
    std::vector<int> lineNumbers;    // the file's line number of each of `lines`, for messages
};

struct ScenarioBlock {
    std::vector<std::string> lines;  // verbatim, BEGIN_x and END_x included
};

struct ScenarioFile {
    // Everything outside BEGIN_SHIPS ... END_SHIPS, in file order: free lines and blocks such
    // as BEGIN_DESC and BEGIN_ENVIRONMENT. The focus block is parsed into `focus` and written
    // back in its place.
    std::vector<ScenarioBlock> blocks;
    int focusBlock = -1;  // index in blocks where BEGIN_FOCUS stood, or -1
    int shipsBlock = -1;  // index in blocks where BEGIN_SHIPS stood, or -1
    std::string focus;    // name of the focus vessel, or empty
    std::vector<ScenarioVessel> vessels;
    bool byteOrderMark = false;  // the file began with a UTF-8 mark; written back the same
};

// False with a message naming the file and line when the file cannot be read faithfully: a
// block without its end (a vessel's END missing before the next NAME:CLASS line included), a
// vessel line without ':', an empty name or class, a zero byte or another control character
// (binary files), UTF-16 text. A leading UTF-8 mark is skipped.
bool ReadScenarioFile(const std::string& path, ScenarioFile* scenario, std::string* error);
// Why a vessel's line would not read back as the same line (it would end the block, start a
// vessel, be skipped, or be refused); none (nullptr) when it can be written. It looks at each
// byte of every line a save writes.
const char* UnwritableLineCause(std::string_view line);
// The same as a text, empty when the line can be written.
std::string UnwritableLineReason(const std::string& line);
// within: as WriteTextFile takes it.
bool WriteScenarioFile(const std::string& path, const ScenarioFile& scenario, std::string* error,
                       const std::vector<std::string>* within = nullptr);

}  // namespace sim
