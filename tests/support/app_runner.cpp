/*
 * Starts the simulator as a child process in a given folder, waits for it and collects its exit
 * status and output. The arguments first pass through InOwnTree, which may add a root; the output
 * goes to two files with fixed names in the work folder, which are read back and then removed, so
 * runs in one folder must not overlap. Windows and POSIX have separate launchers behind the same
 * RunKeldronSim, and the POSIX one can also give the child a broken standard output or a file size
 * limit. The functions at the end work on the captured text and recognise event lines and the
 * blocks under them.
 */
#include "tests/support/app_runner.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cstdio>
#include <regex>
#include <sstream>

const char* const kBaseScenario = R"(BEGIN_DESC
A hangar for the command-line tests.
END_DESC

BEGIN_ENVIRONMENT
  System Sol
  Date MJD 51982.6
END_ENVIRONMENT

BEGIN_FOCUS
  Ship Base
END_FOCUS

BEGIN_SHIPS
Base:KELDRONBASE2
  STATUS Landed Earth
  POS -80.6700000 28.5200000
  HEADING 0.00
  ALT 0.000
  DOOR5 0 0.4200
  UMMUCREW Capt-Milo_Corvane-41-65-74
  UMMUCREW Eng-Greta_Lumenora-27-67-55
END
END_SHIPS
)";

namespace {

// A run in a test works in a tree of its own, never in the built one that every test reads:
// a run holds its tree while it runs. When the working folder is a tree (it holds host.cfg)
// and the arguments name no root, the working folder is the root.
std::vector<std::string> InOwnTree(std::vector<std::string> args, const std::string& workFolder) {
    if (args.empty() || (args[0] != "run" && args[0] != "demo" && args[0] != "play")) return args;
    // A root given by the caller wins, in either spelling: "--root DIR" or "--root=DIR".
    for (const std::string& arg : args)
        if (arg == "--root" || arg.compare(0, 7, "--root=") == 0) return args;
    // Opened only to learn whether the file exists.
    FILE* config = fopen((workFolder + "/host.cfg").c_str(), "rb");
    if (!config) return args;
    fclose(config);
    args.push_back("--root");
    args.push_back(workFolder);
    return args;
}

}  // namespace

#ifdef _WIN32
namespace {

// One argument as the C runtime's command-line parser reads it back.
std::string QuotedArgument(const std::string& arg) {
    // Blanks and quotes are what force quoting. An empty argument needs it too, or it would vanish
    // from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote. There n of them become 2n + 1, the
        // last one escaping the quote: one backslash and a quote turn into three backslashes and a
        // quote. Before other characters they stay as they are.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so trailing backslashes are doubled; a single one would escape
    // that quote and run this argument into the next.
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

// Closes the gaps in place; kept never passes i, so no unread character is overwritten. Only a
// "\r" directly before "\n" goes, a lone one stays.
std::string WithoutCarriageReturns(std::string text) {
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            text[kept++] = text[i];
    text.resize(kept);
    return text;
}

// The handle must be inheritable, or the child could not write through it. CREATE_ALWAYS empties a
// file left by an earlier run. Failure is INVALID_HANDLE_VALUE, not null.
HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

AppRun RunKeldronSim(const std::vector<std::string>& given, const std::string& workFolder) {
    const std::vector<std::string> args = InOwnTree(given, workFolder);
    std::string program = std::string(KELDRON_BIN_DIR) + "/keldron-sim.exe";
    std::string outPath = workFolder + "/.keldron-sim.out";
    std::string errPath = workFolder + "/.keldron-sim.err";
    std::string commandLine = QuotedArgument(program);
    for (const std::string& arg : args) commandLine += " " + QuotedArgument(arg);

    AppRun run;
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child = {};
    // CreateProcessA takes the command line as a non-const pointer, hence a writable copy with its
    // own terminator.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    bool started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                   CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  workFolder.c_str(), &startup, &child);
    // The child holds its own inherited handles, so the parent's are closed at once, whether or
    // not the start succeeded.
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    if (!started) return run;
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    // A crash ends the process with an exception code (0xC0000005 and the like).
    run.exited = code < 0xC0000000u;
    // An exit code of 3 gives exited and 3; 0xC0000005 gives not exited and -1, the same as a
    // child killed by a signal elsewhere.
    run.status = run.exited ? static_cast<int>(code) : -1;
    // The platform ends the lines of standard output and error with "\r\n".
    run.out = WithoutCarriageReturns(ReadWholeFile(outPath));
    run.err = WithoutCarriageReturns(ReadWholeFile(errPath));
    remove(outPath.c_str());
    remove(errPath.c_str());
    return run;
}
#else
// Forks, lets the child set up its streams and limit and replace itself by the program, then
// gathers the output in the parent. If a pipe, the fork or the wait fails, the result keeps its
// defaults: not exited, status -1.
AppRun RunKeldronSimIn(const std::vector<std::string>& given, const std::string& workFolder,
                       const ChildSetup& setup) {
    const std::vector<std::string> args = InOwnTree(given, workFolder);
    std::string program = std::string(KELDRON_BIN_DIR) + "/keldron-sim";
    std::string outPath = workFolder + "/.keldron-sim.out";
    std::string errPath = workFolder + "/.keldron-sim.err";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Made before the fork: between fork and exec only async-signal-safe calls.
    struct rlimit limit = {};
    if (setup.fileSizeLimit >= 0)
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(setup.fileSizeLimit);

    AppRun run;
    // Under a file size limit standard error goes through a pipe, which the limit leaves alone.
    int errPipe[2] = {-1, -1};
    if (setup.fileSizeLimit >= 0 && pipe(errPipe) != 0) return run;
    int outPipe[2] = {-1, -1};
    if (setup.out == ChildSetup::Output::PipeClosedEarly) {
        if (pipe(outPipe) != 0) return run;
        close(outPipe[0]);  // nobody reads: the child's first write meets a closed pipe
    }
    pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        const char* outName = setup.out == ChildSetup::Output::Full        ? "/dev/full"
                              : setup.out == ChildSetup::Output::Discarded ? "/dev/null"
                                                                           : outPath.c_str();
        int out = outPipe[1] >= 0 ? outPipe[1] : open(outName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = errPipe[1] >= 0 ? errPipe[1]
                                  : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errPipe[0] >= 0) close(errPipe[0]);
        // The output files are opened before the change of folder, so a relative workFolder is
        // still resolved from the parent's folder.
        if (out < 0 || err < 0 || chdir(workFolder.c_str()) != 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
        // Closed only after dup2 has put a file there, so the program starts with no descriptor 1
        // at all.
        if (setup.out == ChildSetup::Output::Closed) close(STDOUT_FILENO);
        // Both the ignored signal and the limit survive exec and so apply to the program itself.
        if (setup.fileSizeLimit >= 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        execv(program.c_str(), argv.data());
        // Reached only when exec fails; the parent then sees a normal exit with status 127.
        _exit(127);
    }
    if (outPipe[1] >= 0) close(outPipe[1]);
    std::string piped;
    if (errPipe[0] >= 0) {
        // The parent's write end has to go first, or read would never report the end. Reading
        // comes before waitpid because a child that fills the pipe blocks until someone empties
        // it, and both would wait forever.
        close(errPipe[1]);
        char chunk[4096];
        ssize_t got;
        while ((got = read(errPipe[0], chunk, sizeof chunk)) > 0) piped.append(chunk, got);
        close(errPipe[0]);
    }
    int wstatus = 0;
    if (waitpid(child, &wstatus, 0) != child) return run;
    run.exited = WIFEXITED(wstatus);
    run.status = run.exited ? WEXITSTATUS(wstatus) : -1;
    // In the other modes standard output was not captured, and run.out stays empty.
    if (setup.out == ChildSetup::Output::File) run.out = ReadWholeFile(outPath);
    // errPipe[0] is closed by now but keeps its number, which still tells that the pipe was used.
    run.err = errPipe[0] >= 0 ? piped : ReadWholeFile(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return run;
}

AppRun RunKeldronSim(const std::vector<std::string>& args, const std::string& workFolder) {
    return RunKeldronSimIn(args, workFolder, ChildSetup());
}
#endif

bool EveryLineStartsWith(const std::string& text, const std::string& prefix) {
    for (const std::string& line : SplitLines(text))
        if (line.compare(0, prefix.size(), prefix) != 0) return false;
    return true;
}

bool IsEventLine(const std::string& line) {
    static const std::regex kEvent("^ *-?[0-9]+\\.[0-9]{3} [A-Z]+( .*)?$");
    // The time fills ten columns, so the space after it is at index 10: "     4.500 DUMP Base"
    // matches. A time of 1000000.000 or more is wider and is not taken for an event line.
    return line.size() > 10 && line[10] == ' ' && std::regex_match(line, kEvent);
}

// Walks the lines with one piece of state, whether a block is open. Any event line ends the open
// block, and a DUMP or AREAS line opens the next. Other lines join the open block if they are
// indented by four spaces, and are otherwise skipped without ending it.
std::vector<DumpBlock> DumpBlocks(const std::string& out) {
    std::vector<DumpBlock> blocks;
    bool inBlock = false;
    for (const std::string& line : SplitLines(out)) {
        if (!IsEventLine(line)) {
            if (inBlock && line.compare(0, 4, "    ") == 0)
                blocks.back().lines.push_back(line.substr(4));
            continue;
        }
        std::istringstream words(line);
        DumpBlock block;
        // Extraction skips the padding before the time and stops before the space after the kind,
        // so that one space is removed from the rest of the line below.
        words >> block.time >> block.kind;
        inBlock = block.kind == "DUMP" || block.kind == "AREAS";
        if (!inBlock) continue;
        std::getline(words, block.text);
        if (!block.text.empty() && block.text[0] == ' ') block.text.erase(0, 1);
        blocks.push_back(block);
    }
    return blocks;
}
