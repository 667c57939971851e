// Reading and checking scripts. Every line is checked, and every bad one reported, before
// the run starts.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/cli/file_checks.h"
#include "app/cli/nearest_word.h"
#include "app/cli/text_format.h"
#include "app/script/script.h"
#include "app/script/step_plan.h"
#include "sim/face/sim.h"
#include "sim/formats/text_lines.h"

namespace app {

namespace {

struct Word {
    std::string text;
    size_t end = 0;  // offset in the line just after the word
};

// A command name with the number of words it takes after it.
struct CommandShape {
    const char* name;
    ScriptAction action;
    int minWords;
    int maxWords;  // -1: the rest of the line is one text
    const char* usage;
};

constexpr CommandShape kCommands[] = {
    {"key", ScriptAction::Key, 1, 2, "key KEY [shift|ctrl]"},
    {"focus", ScriptAction::Focus, 1, 1, "focus VESSEL"},
    {"type", ScriptAction::Type, 0, -1, "type TEXT..."},
    {"cancel", ScriptAction::Cancel, 0, 0, "cancel"},
    {"create", ScriptAction::Create, 6, 6, "create NAME CLASS REF X Y Z"},
    {"place", ScriptAction::Place, 5, 5, "place VESSEL REF X Y Z"},
    {"walk", ScriptAction::Walk, 5, 5, "walk VESSEL REF X Y Z"},
    {"action", ScriptAction::Action, 1, 1, "action VESSEL"},
    {"dock", ScriptAction::Dock, 4, 4, "dock VESSEL PORT OTHER PORT"},
    {"undock", ScriptAction::Undock, 2, 2, "undock VESSEL PORT"},
    {"warp", ScriptAction::Warp, 1, 1, "warp FACTOR"},
    {"dump", ScriptAction::Dump, 1, 1, "dump VESSEL"},
    {"areas", ScriptAction::Areas, 0, 0, "areas"},
    {"save", ScriptAction::Save, 1, -1, "save FILE"},
    {"note", ScriptAction::Note, 1, -1, "note TEXT..."},
};

const CommandShape* FindCommand(const std::string& name) {
    for (const CommandShape& shape : kCommands)
        if (name == shape.name) return &shape;
    return nullptr;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line (comments already dropped), each with where it ends.
std::vector<Word> SplitWords(const std::string& line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        size_t begin = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        words.push_back(Word{line.substr(begin, i - begin), i});
    }
    return words;
}

std::string WithoutComment(const std::string& line) {
    size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

// One script line being read: its command words after "at TIME NAME", and what is wrong.
struct LineCheck {
    const SaveFolders* folders = nullptr;
    std::string rest;         // the line after the command name, without outer blanks
    std::vector<Word> words;  // the arguments after the command name
    std::string problem;      // empty while the line is good

    bool Fail(const std::string& what) {
        if (problem.empty()) problem = what;
        return false;
    }
};

bool ReadPoint(LineCheck* check, size_t first, VECTOR3* point) {
    double xyz[3];
    for (size_t i = 0; i < 3; ++i)
        if (!ParseFiniteNumber(check->words[first + i].text, &xyz[i]))
            return check->Fail("'" + check->words[first + i].text + "' is not a number of metres");
    *point = _V(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool ReadPort(LineCheck* check, size_t index, int* port) {
    if (ParseIndex(check->words[index].text, port)) return true;
    return check->Fail("'" + check->words[index].text + "' is not a port number");
}

bool ReadKey(LineCheck* check, ScriptCommand* command) {
    const std::string& name = check->words[0].text;
    if (!sim::KeyCodeByName(name.c_str(), &command->key))
        return check->Fail("unknown key '" + name + "' (a letter, a digit, Esc or 0xNN)");
    if (check->words.size() < 2) return true;
    const std::string& modifier = check->words[1].text;
    if (modifier == "shift") {
        command->modifiers = sim::kShift;
    } else if (modifier == "ctrl") {
        command->modifiers = sim::kCtrl;
    } else {
        return check->Fail("unknown modifier '" + modifier + "' (shift or ctrl)");
    }
    return true;
}

std::string OutsideSaveFolders() {
    return std::string("a script saves only inside its own folder or the tree's ") +
           kScenarioFolder + " folder";
}

// "save FILE": FILE relative to the script's folder, landing in one of the save folders, in
// a folder that exists.
bool ReadSave(LineCheck* check, ScriptCommand* command) {
    namespace fs = std::filesystem;
    const SaveFolders& folders = *check->folders;
    fs::path written(check->rest);
    std::string path = (fs::path(folders.scriptFolder) / written).lexically_normal().string();
    std::string problem =
        written.has_root_path() ? OutsideSaveFolders() : ScriptSaveProblem(path, folders);
    if (!problem.empty()) return check->Fail("cannot save to '" + check->rest + "': " + problem);
    problem = WriteProblem(path);
    if (!problem.empty())
        return check->Fail("cannot write the scenario " + check->rest + ": " + problem);
    command->text = path;
    return true;
}

// The command's own arguments, by command.
bool ReadArguments(LineCheck* check, ScriptCommand* command) {
    const std::vector<Word>& w = check->words;
    switch (command->action) {
        case ScriptAction::Key:
            return ReadKey(check, command);
        case ScriptAction::Focus:
        case ScriptAction::Dump:
        case ScriptAction::Action:
            command->vessel = w[0].text;
            return true;
        case ScriptAction::Type:
        case ScriptAction::Note:
            command->text = check->rest;
            return true;
        case ScriptAction::Cancel:
        case ScriptAction::Areas:
            return true;
        case ScriptAction::Create:
            command->vessel = w[0].text;
            command->className = w[1].text;
            command->reference = w[2].text;
            return ReadPoint(check, 3, &command->point);
        case ScriptAction::Place:
        case ScriptAction::Walk:
            command->vessel = w[0].text;
            command->reference = w[1].text;
            return ReadPoint(check, 2, &command->point);
        case ScriptAction::Dock:
            command->vessel = w[0].text;
            command->reference = w[2].text;
            return ReadPort(check, 1, &command->port) && ReadPort(check, 3, &command->otherPort);
        case ScriptAction::Undock:
            command->vessel = w[0].text;
            return ReadPort(check, 1, &command->port);
        case ScriptAction::Warp:
            if (ParseFiniteNumber(w[0].text, &command->factor) && command->factor >= kLeastWarp &&
                command->factor <= kMostWarp)
                return true;
            return check->Fail("'" + w[0].text + "' is not a time acceleration from 0.1 to 100000");
        case ScriptAction::Save:
            return ReadSave(check, command);
    }
    return check->Fail("unknown command");
}

// A line with words: "at TIME NAME ARGUMENTS...". Empty when good, else what is wrong.
std::string ReadLine(const std::string& line, const std::vector<Word>& words,
                     const SaveFolders& folders, ScriptCommand* command) {
    if (words[0].text != "at" || words.size() < 3) {
        return "expected 'at TIME COMMAND ...'";
    }
    if (!ParseTime(words[1].text, true, &command->time)) {
        return "'" + words[1].text + "' is not a time in seconds from 0 to 1000000000";
    }
    const CommandShape* shape = FindCommand(words[2].text);
    if (!shape) {
        std::vector<std::string> names;
        for (const CommandShape& known : kCommands) names.push_back(known.name);
        return "unknown command '" + words[2].text + "'" + DidYouMean(words[2].text, names);
    }
    command->action = shape->action;
    LineCheck check;
    check.folders = &folders;
    check.rest = sim::Trim(line.substr(words[2].end));
    check.words.assign(words.begin() + 3, words.end());
    command->given = check.rest;
    int given = static_cast<int>(check.words.size());
    if (given < shape->minWords || (shape->maxWords >= 0 && given > shape->maxWords)) {
        return std::string("wrong number of arguments, expected 'at TIME ") + shape->usage + "'";
    }
    ReadArguments(&check, command);
    return check.problem;
}

const char* const kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf16(const std::string& text) {
    return text.size() >= 2 &&
           ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

}  // namespace

// The folder the file goes into, links followed, must be one of the save folders or inside
// one; the file's own name must not be a link, which would lead anywhere.
std::string ScriptSaveProblem(const std::string& path, const SaveFolders& folders) {
    namespace fs = std::filesystem;
    std::error_code failure;
    if (fs::is_symlink(fs::symlink_status(path, failure)))
        return "it is a symbolic link, and a script does not save through links";
    if (!IsInsideFolder(path, folders.scriptFolder) &&
        !IsInsideFolder(path, folders.scenarioFolder))
        return OutsideSaveFolders();
    return "";
}

SaveFolders SaveFoldersOf(const std::string& scriptPath, const std::string& root) {
    namespace fs = std::filesystem;
    SaveFolders folders;
    folders.scriptFolder = fs::path(scriptPath).parent_path().string();
    folders.scenarioFolder = (fs::path(root) / kScenarioFolder).string();
    return folders;
}

bool ParseScript(const std::string& shownPath, const std::string& text, const SaveFolders& folders,
                 Script* script, std::vector<std::string>* errors) {
    script->path = shownPath;
    script->saveFolders = folders;
    script->commands.clear();
    errors->clear();
    if (IsUtf16(text)) {
        errors->push_back(shownPath + ":1: UTF-16 text; save the script as ANSI or UTF-8");
        return false;
    }
    // Editors on Windows begin UTF-8 files with a byte-order mark; it is no part of line 1.
    std::istringstream lines(text.compare(0, 3, kUtf8Mark) == 0 ? text.substr(3) : text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // The commands take their texts as C strings: a NUL byte would cut a note or an
        // answer where it stands, so the line is refused rather than run shortened.
        if (raw.find('\0') != std::string::npos) {
            errors->push_back(shownPath + ":" + std::to_string(lineNumber) +
                              ": a NUL byte in the line (a script is text)");
            continue;
        }
        std::string line = WithoutComment(raw);
        std::vector<Word> words = SplitWords(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        std::string problem = ReadLine(line, words, folders, &command);
        if (problem.empty()) {
            script->commands.push_back(command);
        } else {
            errors->push_back(shownPath + ":" + std::to_string(lineNumber) + ": " + problem);
        }
    }
    std::stable_sort(
        script->commands.begin(), script->commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return errors->empty();
}

bool ReadScript(const std::string& shownPath, const std::string& path, const std::string& root,
                Script* script, std::vector<std::string>* errors) {
    errors->clear();
    std::string text, why;
    if (ReadInputFile(path, &text, &why))
        return ParseScript(shownPath, text, SaveFoldersOf(path, root), script, errors);
    errors->push_back("cannot read the script " + shownPath + ": " + why);
    return false;
}

}  // namespace app
