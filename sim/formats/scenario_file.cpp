// Scenario files: blocks and free lines kept as they stand, the ship list and the focus parsed.
//
//   BEGIN_DESC ... END_DESC            kept verbatim (any BEGIN_x ... END_x block)
//   BEGIN_FOCUS / Ship NAME / END_FOCUS
//   BEGIN_SHIPS
//   NAME:CLASS                         one block per vessel, its lines, then END
//     STATUS Landed Earth
//   END
//   END_SHIPS
#include "sim/formats/scenario_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "host/text.h"
#include "sim/formats/text_lines.h"

namespace sim {
namespace {

const char* const kVesselIndent = "  ";

// --- lines ---------------------------------------------------------------------------------

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsKeyword(std::string_view keyword, std::string_view expected) {
    if (keyword.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
        if (AsciiLower(keyword[i]) != AsciiLower(expected[i])) return false;
    return true;
}

// --- the file as a whole --------------------------------------------------------------------

const char* const kUtf8Mark = "\xEF\xBB\xBF";

std::string LineOf(const std::string& text, size_t offset) {
    return std::to_string(1 + std::count(text.begin(), text.begin() + offset, '\n'));
}

bool IsUtf16Mark(const std::string& text) {
    if (text.size() < 2) return false;
    return (text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF');
}

// Whether any of the eight bytes at `bytes` lies below 0x20, tested all at once: the check
// below looks at every byte of every scenario read.
bool AnyControlByte(const char* bytes) {
    constexpr uint64_t kEachByte = 0x0101010101010101ULL;
    uint64_t word;
    memcpy(&word, bytes, sizeof word);
    return ((word - kEachByte * 0x20) & ~word & kEachByte * 0x80) != 0;
}

// Text the reader can take line by line as it stands: single-byte or UTF-8, no zero bytes (a
// line would end there on the host), no other control characters but tab, FF and the CR of a
// CR LF line end. A leading UTF-8 mark is taken off and remembered.
bool CheckText(const std::string& path, std::string* text, bool* hadMark, std::string* error) {
    if (IsUtf16Mark(*text)) {
        *error = path + ":1: UTF-16 text; save the scenario as ANSI or UTF-8";
        return false;
    }
    *hadMark = text->compare(0, 3, kUtf8Mark) == 0;
    if (*hadMark) text->erase(0, 3);
    const size_t size = text->size();
    const char* const bytes = text->data();
    for (size_t i = 0; i < size; ++i) {
        if (size - i >= 8 && !AnyControlByte(bytes + i)) {
            i += 7;  // eight printable or high bytes at once
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 || c == '\n' || c == '\t' || c == '\f') continue;
        // A carriage return only ends a line (CR LF): one anywhere else would not read back
        // the same once the line is saved again.
        if (c == '\r' && (i + 1 == size || bytes[i + 1] == '\n')) continue;
        std::string where = path + ":" + LineOf(*text, i) + ": ";
        if (c == '\r')
            *error = where + "carriage return inside the line";
        else if (c == 0)
            *error = where + "zero byte in the line (a binary or UTF-16 file?)";
        else
            *error =
                where + "control character " + std::to_string(c) + " in the line (a binary file?)";
        return false;
    }
    return true;
}

// --- reading -------------------------------------------------------------------------------

// The first word of a trimmed line and what follows it, trimmed.
void SplitKeyword(std::string_view trimmed, std::string_view* keyword, std::string_view* rest) {
    size_t cut = 0;
    while (cut < trimmed.size() && !IsBlank(trimmed[cut])) ++cut;
    *keyword = trimmed.substr(0, cut);
    *rest = TrimmedView(trimmed.substr(cut));
}

// The file's lines one after another, each looked at in place in the file's text, without its
// line end ("\n" or "\r\n"; a last line without one counts).
struct Reader {
    const std::string& path;
    std::string_view text;
    ScenarioFile* scenario;
    std::string* error;
    std::string_view line = {};  // the current line
    size_t index = 0;            // its index in the file
    size_t next = 0;             // where the line after it begins
    // A vessel's lines and their numbers while its block is read, so that its own lists are
    // made once at their size.
    std::vector<std::string_view> vesselLines = {};
    std::vector<int> vesselLineNumbers = {};

    bool AtEnd() const { return line.data() == nullptr; }
    // Makes the line that begins at `begin` the current one (none past the end).
    void Take(size_t begin) {
        if (begin >= text.size()) {
            line = std::string_view();
            return;
        }
        const void* end = memchr(text.data() + begin, '\n', text.size() - begin);
        size_t stop = end ? static_cast<const char*>(end) - text.data() : text.size();
        next = end ? stop + 1 : stop;
        if (stop > begin && text[stop - 1] == '\r') --stop;
        line = text.substr(begin, stop - begin);
    }
    void Advance() {
        ++index;
        Take(next);
    }

    static int LineNumber(size_t index) { return static_cast<int>(index) + 1; }

    bool Fail(size_t at, const std::string& message) {
        *error = path + ":" + std::to_string(LineNumber(at)) + ": " + message;
        return false;
    }
};

// Free lines outside any block gather in one block until the next BEGIN_x.
void AddFreeLine(ScenarioFile* scenario, std::string_view line, bool* inFreeRun) {
    if (!*inFreeRun) scenario->blocks.push_back(ScenarioBlock());
    scenario->blocks.back().lines.emplace_back(line);
    *inFreeRun = true;
}

// A NAME:CLASS line: its first word holds the ':'. Inside a vessel's block it means that the
// block lacks its END.
bool LooksLikeVesselHeader(std::string_view trimmed) {
    size_t colon = trimmed.find(':');
    return colon != std::string_view::npos && colon > 0 && trimmed.find_first_of(" \t") > colon;
}

// The vessel's lines, trimmed, and their numbers, as gathered.
void KeepVesselLines(Reader* reader, ScenarioVessel* vessel) {
    vessel->lines.reserve(reader->vesselLines.size());
    for (std::string_view line : reader->vesselLines) vessel->lines.emplace_back(line);
    vessel->lineNumbers = reader->vesselLineNumbers;
}

// A vessel's block, from the line after NAME:CLASS up to its END.
bool ReadVessel(Reader* reader, size_t headerIndex, ScenarioVessel* vessel) {
    reader->vesselLines.clear();
    reader->vesselLineNumbers.clear();
    for (; !reader->AtEnd(); reader->Advance()) {
        const std::string_view line = TrimmedView(reader->line);
        if (line.empty()) continue;
        if (IsKeyword(line, "END")) {
            reader->Advance();
            KeepVesselLines(reader, vessel);
            return true;
        }
        if (IsKeyword(line, "END_SHIPS")) break;
        if (LooksLikeVesselHeader(line))
            return reader->Fail(reader->index, "vessel block '" + vessel->name +
                                                   "' has no END before the vessel line " +
                                                   QuotedLine(std::string(line)));
        reader->vesselLines.push_back(line);
        reader->vesselLineNumbers.push_back(Reader::LineNumber(reader->index));
    }
    return reader->Fail(headerIndex, "vessel block '" + vessel->name + "' has no END");
}

bool ReadVesselHeader(Reader* reader, std::string_view line, ScenarioVessel* vessel) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return reader->Fail(reader->index, "vessel line without ':' (NAME:CLASS)");
    vessel->name = TrimmedView(line.substr(0, colon));
    vessel->className = TrimmedView(line.substr(colon + 1));
    if (vessel->name.empty()) return reader->Fail(reader->index, "vessel without a name");
    if (vessel->className.empty()) return reader->Fail(reader->index, "vessel without a class");
    // A form feed may stand in other lines, but no saved vessel line could carry it.
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
    if (std::any_of(line.begin(), line.end(), control))
        return reader->Fail(reader->index, "control character in the vessel line (NAME:CLASS)");
    vessel->firstLine = Reader::LineNumber(reader->index);
    return true;
}

// BEGIN_SHIPS is the current line; reads up to and including END_SHIPS.
bool ReadShips(Reader* reader) {
    const size_t beginIndex = reader->index;
    ScenarioBlock block;
    block.lines.emplace_back(reader->line);
    for (reader->Advance(); !reader->AtEnd();) {
        const std::string_view line = TrimmedView(reader->line);
        if (line.empty()) {
            reader->Advance();
            continue;
        }
        if (IsKeyword(line, "END_SHIPS")) {
            block.lines.emplace_back(reader->line);
            reader->Advance();
            reader->scenario->shipsBlock = static_cast<int>(reader->scenario->blocks.size());
            reader->scenario->blocks.push_back(std::move(block));
            return true;
        }
        ScenarioVessel vessel;
        if (!ReadVesselHeader(reader, line, &vessel)) return false;
        const size_t headerIndex = reader->index;
        reader->Advance();
        if (!ReadVessel(reader, headerIndex, &vessel)) return false;
        reader->scenario->vessels.push_back(std::move(vessel));
    }
    return reader->Fail(beginIndex, "BEGIN_SHIPS has no END_SHIPS");
}

// Any other BEGIN_x block, up to its END_x, kept verbatim; the focus block also sets `focus`.
bool ReadBlock(Reader* reader, std::string_view beginKeyword, bool isFocus) {
    const size_t beginIndex = reader->index;
    const std::string endKeyword = "END_" + std::string(beginKeyword.substr(strlen("BEGIN_")));
    ScenarioBlock block;
    block.lines.emplace_back(reader->line);
    bool focusSeen = false;
    for (reader->Advance(); !reader->AtEnd();) {
        const std::string_view raw = reader->line;
        reader->Advance();
        block.lines.emplace_back(raw);
        std::string_view keyword, rest;
        SplitKeyword(TrimmedView(raw), &keyword, &rest);
        if (IsKeyword(keyword, endKeyword)) {
            if (isFocus)
                reader->scenario->focusBlock = static_cast<int>(reader->scenario->blocks.size());
            reader->scenario->blocks.push_back(std::move(block));
            return true;
        }
        if (isFocus && !focusSeen && IsKeyword(keyword, "Ship")) {
            reader->scenario->focus = rest;
            focusSeen = true;
        }
    }
    return reader->Fail(beginIndex, std::string(beginKeyword) + " has no " + endKeyword);
}

bool StartsWithBegin(std::string_view keyword) {
    return keyword.size() >= strlen("BEGIN_") &&
           IsKeyword(keyword.substr(0, strlen("BEGIN_")), "BEGIN_");
}

bool ReadTopLevel(Reader* reader) {
    bool inFreeRun = false;
    while (!reader->AtEnd()) {
        std::string_view keyword, rest;
        SplitKeyword(TrimmedView(reader->line), &keyword, &rest);
        bool ok = true;
        if (IsKeyword(keyword, "BEGIN_SHIPS")) {
            if (reader->scenario->shipsBlock >= 0)
                return reader->Fail(reader->index, "second BEGIN_SHIPS");
            ok = ReadShips(reader);
        } else if (IsKeyword(keyword, "BEGIN_FOCUS")) {
            if (reader->scenario->focusBlock >= 0)
                return reader->Fail(reader->index, "second BEGIN_FOCUS");
            ok = ReadBlock(reader, "BEGIN_FOCUS", true);
        } else if (StartsWithBegin(keyword)) {
            ok = ReadBlock(reader, keyword, false);
        } else if (IsKeyword(keyword, "END_SHIPS")) {
            return reader->Fail(reader->index, "END_SHIPS without BEGIN_SHIPS");
        } else {
            AddFreeLine(reader->scenario, reader->line, &inFreeRun);
            reader->Advance();
            continue;
        }
        if (!ok) return false;
        inFreeRun = false;
    }
    return true;
}

// --- writing -------------------------------------------------------------------------------

void AppendLine(std::string* text, std::string_view line) {
    text->append(line);
    text->push_back('\n');
}

bool IsFocusShipLine(const std::string& line) {
    std::string_view keyword, rest;
    SplitKeyword(TrimmedView(line), &keyword, &rest);
    return IsKeyword(keyword, "Ship");
}

// The focus block as read, with its Ship line naming the current focus (none when empty).
void WriteFocus(std::string* text, const ScenarioBlock* block, const std::string& focus) {
    std::string shipLine = std::string(kVesselIndent) + "Ship " + focus;
    if (!block || block->lines.size() < 2) {
        AppendLine(text, "BEGIN_FOCUS");
        if (!focus.empty()) AppendLine(text, shipLine);
        AppendLine(text, "END_FOCUS");
        return;
    }
    bool written = false;
    for (size_t i = 0; i < block->lines.size(); ++i) {
        bool isLast = i + 1 == block->lines.size();
        if (i > 0 && !isLast && IsFocusShipLine(block->lines[i])) {
            if (!written && !focus.empty()) AppendLine(text, shipLine);
            written = true;
            continue;
        }
        if (isLast && !written && !focus.empty()) AppendLine(text, shipLine);
        AppendLine(text, block->lines[i]);
    }
}

void WriteVessel(std::string* text, const ScenarioVessel& vessel) {
    text->append(vessel.name).push_back(':');
    AppendLine(text, vessel.className);
    for (const std::string& line : vessel.lines) {
        text->append(kVesselIndent);
        AppendLine(text, line);
    }
    AppendLine(text, "END");
}

void WriteShips(std::string* text, const ScenarioBlock* block,
                const std::vector<ScenarioVessel>& vessels) {
    bool asRead = block && block->lines.size() >= 2;
    AppendLine(text, asRead ? std::string_view(block->lines.front()) : "BEGIN_SHIPS");
    for (const ScenarioVessel& vessel : vessels) WriteVessel(text, vessel);
    AppendLine(text, asRead ? std::string_view(block->lines.back()) : "END_SHIPS");
}

// A vessel that could not be read back: no name, no class, or a ':' in its name; or one of its
// lines.
bool CheckVessels(const std::string& path, const std::vector<ScenarioVessel>& vessels,
                  std::string* error) {
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
    for (const ScenarioVessel& vessel : vessels) {
        const std::string& name = vessel.name;
        const std::string& className = vessel.className;
        if (name.empty() || className.empty() || name.find(':') != std::string::npos ||
            std::any_of(name.begin(), name.end(), control) ||
            std::any_of(className.begin(), className.end(), control)) {
            *error = path + ": cannot write vessel '" + name + ":" + className + "'";
            return false;
        }
        for (const std::string& line : vessel.lines) {
            const char* cause = UnwritableLineCause(line);
            if (!cause) continue;
            *error = path + ": cannot write the line " + QuotedLine(line) + " of vessel '" + name +
                     "': " + cause;
            return false;
        }
    }
    return true;
}

// What the written text will hold, at least: its room is taken once.
size_t WrittenSize(const ScenarioFile& scenario) {
    size_t size = 64;  // the focus block and the ship list's ends, when written anew
    for (const ScenarioBlock& block : scenario.blocks)
        for (const std::string& line : block.lines) size += line.size() + 1;
    for (const ScenarioVessel& vessel : scenario.vessels) {
        size += vessel.name.size() + vessel.className.size() + 2 + 4;
        for (const std::string& line : vessel.lines) size += line.size() + 3;
    }
    return size + scenario.focus.size();
}

std::string FormatScenario(const ScenarioFile& scenario) {
    const int blockCount = static_cast<int>(scenario.blocks.size());
    bool focusPlaced = scenario.focusBlock >= 0 && scenario.focusBlock < blockCount;
    bool shipsPlaced = scenario.shipsBlock >= 0 && scenario.shipsBlock < blockCount;
    std::string text;
    text.reserve(WrittenSize(scenario) + 3);
    if (scenario.byteOrderMark) text = kUtf8Mark;
    for (int i = 0; i < blockCount; ++i) {
        const ScenarioBlock& block = scenario.blocks[i];
        if (focusPlaced && i == scenario.focusBlock) {
            WriteFocus(&text, &block, scenario.focus);
        } else if (shipsPlaced && i == scenario.shipsBlock) {
            if (!focusPlaced && !scenario.focus.empty()) WriteFocus(&text, nullptr, scenario.focus);
            WriteShips(&text, &block, scenario.vessels);
        } else {
            for (const std::string& line : block.lines) AppendLine(&text, line);
        }
    }
    // A scenario put together in memory: the focus and the ships go at the end, in that order.
    if (!focusPlaced && !shipsPlaced && !scenario.focus.empty())
        WriteFocus(&text, nullptr, scenario.focus);
    if (!shipsPlaced && !scenario.vessels.empty()) WriteShips(&text, nullptr, scenario.vessels);
    return text;
}

}  // namespace

// One look at each byte: no control character but tab and FF; then the line without the blanks
// and tabs around it (no line end is left in it) is not empty, not END or END_SHIPS, and its
// first word holds no ':' after its first character.
const char* UnwritableLineCause(std::string_view line) {
    const char* const bytes = line.data();
    const size_t size = line.size();
    for (size_t i = 0; i < size; ++i) {
        if (size - i >= 8 && !AnyControlByte(bytes + i)) {
            i += 7;  // eight printable or high bytes at once
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\f') return "it holds a control character";
    }
    size_t first = 0;
    size_t end = size;
    while (first < end && IsBlank(bytes[first])) ++first;
    while (end > first && IsBlank(bytes[end - 1])) --end;
    if (first == end) return "it is empty";
    const std::string_view trimmed(bytes + first, end - first);
    if (IsKeyword(trimmed, "END") || IsKeyword(trimmed, "END_SHIPS"))
        return "it would end the block";
    size_t stop = 0;
    while (stop < trimmed.size() && !IsBlank(trimmed[stop]) && trimmed[stop] != ':') ++stop;
    // A ':' first is no vessel's header (no name).
    if (stop > 0 && stop < trimmed.size() && trimmed[stop] == ':') return "it would start a vessel";
    return nullptr;
}

std::string UnwritableLineReason(const std::string& line) {
    const char* cause = UnwritableLineCause(line);
    return cause ? cause : "";
}

bool ReadScenarioFile(const std::string& path, ScenarioFile* scenario, std::string* error) {
    std::string text;
    if (!ReadTextFile(path, &text, error)) return false;
    *scenario = ScenarioFile();
    if (!CheckText(path, &text, &scenario->byteOrderMark, error)) return false;
    Reader reader{path, text, scenario, error};
    reader.Take(0);
    return ReadTopLevel(&reader);
}

bool WriteScenarioFile(const std::string& path, const ScenarioFile& scenario, std::string* error,
                       const std::vector<std::string>* within) {
    if (!CheckVessels(path, scenario.vessels, error)) return false;
    return WriteTextFile(path, FormatScenario(scenario), error, within);
}

}  // namespace sim
